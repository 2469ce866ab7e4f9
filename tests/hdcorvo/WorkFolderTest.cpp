#include "ToolWindow.h"
#include "ZipFixture.h"

#include "hdcorvo/app/CDlgFirmwareUpgrade.h"
#include "hdcorvo/app/CZipExtractor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr QFile::Permissions kShared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
    | QFile::ReadGroup | QFile::ReadOther;

// What a file is: "link", "missing", or its mode as ls would write it in octal ("600").
std::string describe(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return "link";
    if (!info.exists())
        return "missing";
    // Qt's flags: owner in the fourth hex digit, group in the second, others in the first.
    const int p = int(info.permissions());
    return QString::number(((p >> 12) & 7) * 64 + ((p >> 4) & 7) * 8 + (p & 7), 8).toStdString();
}

} // namespace

// Another user, or a program, left links at the names of the tool's work files, pointing at files of the
// operator's or at names where nothing is yet. The tool runs its whole road through its window: snapshots,
// download into the panel, a category saved into the working copy, the recorder's log, OK with upload and
// apply. Nothing it writes goes through a link, no mode changes behind one, and what it writes is the
// user's alone; at its end no work file and no link is left.
TEST(HdCorvoWorkFolder, NothingIsWrittenOrChangedThroughALinkAtAWorkFilesName)
{
    const QStringList names {"cam0.bmp", "cam1.bmp", "Download.ini", "TEMP.ini", "Upload.ini", "lumolog0.log",
                             "lumolog1.log"};
    for (const bool targetsExist : {true, false}) {
        const std::string road = targetsExist ? "links to files" : "dangling links";
        QTemporaryDir work, outside;
        const QString folder = work.path() + '/';
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2", "--upload-file", folder + "received.ini"},
                              "secret"));
        for (const QString &name : names) {
            const QString target = outside.path() + '/' + name;
            if (targetsExist) {
                writeFile(target, "the operator's own");
                ASSERT_TRUE(QFile::setPermissions(target, kShared));
            }
            ASSERT_TRUE(QFile::link(target, folder + name));
        }

        ToolWindow window(folder, sim.port());
        QWidget *panel = window.waitForPanel();
        ASSERT_TRUE(panel) << road << ": " << window.messages.join(" | ").toStdString();

        // The operator's hand on the window on top: SAVE in a category, a look at the files and Close in the
        // log viewer, Yes to a question.
        std::map<QString, std::string> whileShown;
        bool logShown = false;
        QTimer hand;
        hand.setInterval(50);
        QObject::connect(&hand, &QTimer::timeout, [&] {
            QWidget *top = QApplication::activeModalWidget();
            if (!top || top == &window.dialog)
                return;
            if (top->objectName() == "4042") {
                for (const QString &name : names)
                    whileShown[name] = describe(folder + name);
                logShown = true;
                static_cast<QDialog *>(top)->reject();
            } else if (auto *question = qobject_cast<QMessageBox *>(top); question && question->button(QMessageBox::Yes)) {
                QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
            } else if (auto *save = top->findChild<QAbstractButton *>("button1")) {
                QTest::mouseClick(save, Qt::LeftButton);
            }
        });
        hand.start();
        QTest::mouseClick(panel->findChild<QAbstractButton *>("button1550"), Qt::LeftButton); // NETWORK, saved
        QTest::mouseClick(panel->findChild<QAbstractButton *>("button1555"), Qt::LeftButton); // SYSTEM LOG
        ASSERT_TRUE(TestLoop::waitFor([&] { return logShown; }, 60000)) << road;
        QTest::mouseClick(window.dialog.findChild<QAbstractButton *>("1"), Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return window.dialog.ended(); }, 60000))
            << road << ": " << window.messages.join(" | ").toStdString();
        hand.stop();

        QFile received(folder + "received.ini");
        ASSERT_TRUE(received.open(QIODevice::ReadOnly)) << road;
        EXPECT_TRUE(received.readAll().contains("HD RECORDER")) << road << ": the upload went through";
        for (const QString &name : names) {
            const std::string what = road + ", " + name.toStdString();
            if (name != "Upload.ini") {
                EXPECT_EQ(whileShown[name], "600") << what;
            }
            EXPECT_EQ(describe(folder + name), "missing") << what;
            const QString target = outside.path() + '/' + name;
            if (!targetsExist) {
                EXPECT_FALSE(QFile::exists(target)) << what << " was written through the link";
                continue;
            }
            QFile kept(target);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << what;
            EXPECT_EQ(kept.readAll(), "the operator's own") << what;
            EXPECT_EQ(describe(target), "644") << what;
        }
    }
}

// A package of more files than any firmware holds is refused as a whole when the recorder wants it repacked:
// nothing of it is unpacked, nothing is sent.
TEST(HdCorvoWorkFolder, AFirmwarePackageOfTooManyFilesIsRefused)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    QStringList entries;
    for (quint64 i = 0; i <= CZipExtractor::EntryLimit; ++i)
        entries << QString("f%1").arg(i);
    const QString package = folder + "dvr_upgrade_many.zip";
    ASSERT_TRUE(pythonZip(package, entries));
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--repack", "--upgrade-log", folder + "sent.txt"}, "secret"));
    ToolWindow window(folder, sim.port());
    ASSERT_TRUE(window.waitForPanel()) << window.messages.join(" | ").toStdString();
    window.dialog.choosePackage = [&] { return package; };
    auto *button = window.dialog.findChild<QAbstractButton *>("1003");
    ASSERT_TRUE(button && button->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window.messages, QStringList {"Upgrade File Error!"});
    EXPECT_FALSE(window.dialog.firmwareDialog().isVisible());
    EXPECT_TRUE(QDir(folder + "TempUpgrade").isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "sent.txt")) << "the recorder got a package";
}
