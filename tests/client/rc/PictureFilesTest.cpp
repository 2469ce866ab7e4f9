#include "client/devices/DeviceTreeRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Every picture the programs load from "rc/images" beside them is shipped in client/rc/images, unless the
// code draws a stand-in of its own when the file is missing. The names are read from the sources, so that a
// picture named in a new place is checked without anyone listing it here.
namespace {

QString SourceDir() { return qEnvironmentVariable("TESSAR_SOURCE_DIR"); }
QString ImagesDir() { return SourceDir() + QStringLiteral("/client/rc/images/"); }

// Pictures whose absence the code covers with a drawing (or written text) of its own.
const char *const kDrawnStandIns[] = {
    "ScreenWindow/Live/",                     // tile status marks: ScreenIcons::DrawStatus
    "Control/PTZ/PTZ_Cursor_",                // PTZ mouse cursors: ScreenIcons::DrawArrow
    "Control/Calendar/calender_bg_week.png",  // the calendar writes the weekday names in the interface language
};

bool HasStandIn(const QString &path)
{
    for (const char *prefix : kDrawnStandIns)
        if (path.contains(QLatin1String(prefix)))
            return true;
    return false;
}

// Paths below client/rc/images of every file shipped there.
QSet<QString> ShippedPictures()
{
    QSet<QString> files;
    QDirIterator it(ImagesDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next().mid(ImagesDir().size()));
    return files;
}

struct NamedPicture
{
    QString source;    // the file that names it
    QString name;      // "Folder/File.png" below rc/images, or a bare file name, "%n" for a part filled in
    QStringList folders;  // for a bare name: the rc/images folders the same source names
};

QList<NamedPicture> PicturesNamedInSources()
{
    static const QRegularExpression withFolder(QStringLiteral(R"(rc/images/([A-Za-z0-9_/%\-.]+?\.(?:png|jpg)))"));
    static const QRegularExpression folderOnly(QStringLiteral(R"(rc/images/([A-Za-z0-9_/\-]+/))"));
    static const QRegularExpression bare(QStringLiteral(R"re("([A-Za-z0-9_%\-]+\.(?:png|jpg))")re"));
    QList<NamedPicture> named;
    QDirIterator it(SourceDir() + QStringLiteral("/client"), {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                               QStringLiteral("*.qss")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        QStringList folders;
        for (const auto &m : folderOnly.globalMatch(text))
            folders << m.captured(1);
        for (const auto &m : withFolder.globalMatch(text))
            named.append({path, m.captured(1), {}});
        for (const auto &m : bare.globalMatch(text))
            named.append({path, m.captured(1), folders});
    }
    return named;
}

// "%1" and the like stand for any part of a name.
QRegularExpression Pattern(const QString &name)
{
    QStringList parts = name.split(QRegularExpression(QStringLiteral(R"(%\d)")));
    for (QString &part : parts)
        part = QRegularExpression::escape(part);
    return QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))));
}

bool Shipped(const QSet<QString> &files, const NamedPicture &picture)
{
    const QRegularExpression pattern = Pattern(picture.name);
    for (const QString &file : files) {
        if (picture.name.contains(QLatin1Char('/'))) {
            if (pattern.match(file).hasMatch())
                return true;
            continue;
        }
        const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
        const QString folder = file.left(slash + 1);
        if (pattern.match(file.mid(slash + 1)).hasMatch()
            && (picture.folders.isEmpty() || picture.folders.contains(folder)))
            return true;
    }
    return false;
}

}  // namespace

TEST(Pictures, EveryPictureTheSourcesNameIsShippedOrDrawn)
{
    ASSERT_FALSE(SourceDir().isEmpty());
    const QSet<QString> files = ShippedPictures();
    const QList<NamedPicture> named = PicturesNamedInSources();
    // A scan that finds next to nothing has lost its way, not proven the pictures complete.
    ASSERT_GT(named.size(), 100);
    for (const NamedPicture &picture : named) {
        const bool standIn = HasStandIn(picture.name)
            || std::any_of(picture.folders.begin(), picture.folders.end(),
                           [&](const QString &folder) { return HasStandIn(folder + picture.name); });
        if (!standIn) {
            EXPECT_TRUE(Shipped(files, picture))
                << picture.name.toStdString() << " named in " << picture.source.mid(SourceDir().size()).toStdString();
        }
    }
}

// Names put together at run time, which no scan of the sources sees whole.
TEST(Pictures, NamesBuiltAtRunTimeAreShipped)
{
    QStringList wanted;
    for (int digit = 0; digit < 10; ++digit)   // the throughput graph's figure
        wanted << QStringLiteral("MainFrame/%1.png").arg(digit);
    wanted << QStringLiteral("MainFrame/point.png");
    using DeviceTreeRules::DeviceIcon;
    for (int model : {2, 3, 4, 5, 8})
        for (bool eventView : {false, true})
            for (DeviceIcon state : {DeviceIcon::Disconnect, DeviceIcon::Connecting, DeviceIcon::Connect})
                wanted << QStringLiteral("Control/VMTree/") + DeviceTreeRules::DeviceIconFile(model, eventView, state);
    for (const QString &path : wanted)
        EXPECT_TRUE(QFile::exists(ImagesDir() + path)) << path.toStdString();
}

// A new E-map opens on this plan: it must read as the JPEG its name says.
TEST(Pictures, TheDefaultPlanReadsAsAJpeg)
{
    QImageReader reader(ImagesDir() + QStringLiteral("ScreenWindow/Emap/Default_Image.jpg"));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage plan = reader.read();
    EXPECT_GE(plan.width(), 640) << reader.errorString().toStdString();
}

// E-map item names are written white with a thin black edge: on the floor of the shipped plan (its median
// luminance; walls are thin lines) they must stand out plainly, at a contrast of at least 7 to 1.
TEST(Pictures, WhiteItemNamesReadOnTheDefaultPlan)
{
    const QImage plan(ImagesDir() + QStringLiteral("ScreenWindow/Emap/Default_Image.jpg"));
    ASSERT_FALSE(plan.isNull());
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    std::vector<double> luminance;
    for (int y = 0; y < plan.height(); y += 4)
        for (int x = 0; x < plan.width(); x += 4) {
            const QRgb p = plan.pixel(x, y);
            luminance.push_back(0.2126 * linear(qRed(p)) + 0.7152 * linear(qGreen(p)) + 0.0722 * linear(qBlue(p)));
        }
    std::sort(luminance.begin(), luminance.end());
    const double floor = luminance[luminance.size() / 2];
    EXPECT_GE(1.05 / (floor + 0.05), 7.0) << "the plan's floor has a luminance of " << floor;
}
