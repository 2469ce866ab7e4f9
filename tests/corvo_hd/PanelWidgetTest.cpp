/*
 * Runs the panel as real Qt windows: the tests post requests to host windows, click buttons,
 * compare drawn pixels and drive the shared library through its C functions. A modal dialog blocks
 * the click that opens it, so a test first queues a timer callback and then clicks; the callback
 * runs inside the dialog's own event loop. The export tests reach the library's widgets by object
 * name only. Environment variables give the source and build folders, and main creates the
 * QApplication before a test makes its first widget.
 */
#include "corvo_hd/CorvoHdExports.h"
#include "corvo_hd/panel/CConfig_STDlg.h"
#include "corvo_hd/panel/ConfigPage.h"
#include "corvo_hd/panel/HostRequest.h"
#include "corvo_hd/widgets/CEditExt.h"
#include "corvo_hd/widgets/CImageButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLibrary>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

// A top-level window of a host, counting the requests it receives.
class Host : public QWidget
{
public:
    explicit Host(const QString &title) { setWindowTitle(title); }
    QList<int> codes;
    bool event(QEvent *e) override
    {
        // The type check is what makes the cast below valid. The request ends here and is not
        // passed to QWidget, which has no use for it.
        if (e->type() == HostRequestEvent::EventType) {
            codes << static_cast<HostRequestEvent *>(e)->code();
            return true;
        }
        return QWidget::event(e);
    }
};

QColor pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

} // namespace

TEST(PanelRequests, RoutingTable)
{
    // Without toolHosted, a log request reaches both Tessar_PRO and Tessar_PRO_2, but a restart
    // only the first; a window titled Tessar_PRO_1 alone gets nothing. With toolHosted, only
    // HD_CORVO is served, and its case must match.
    const struct {
        int toolHosted;
        QStringList titles;
        int code;
        QList<int> perTitle; // requests each titled window receives
    } rows[] = {
        {0, {"Tessar_PRO", "Tessar_PRO_2"}, HostRequestEvent::SystemLog, {1, 1}},
        {0, {"Tessar_PRO", "Tessar_PRO_2"}, HostRequestEvent::Restart, {1, 0}},
        {0, {"Tessar_PRO_1"}, HostRequestEvent::NtpSync, {0}},
        {1, {"HD_CORVO", "Tessar_PRO"}, HostRequestEvent::SystemLog, {1, 0}},
        {1, {"Tessar_PRO"}, HostRequestEvent::SystemLog, {0}},
        {1, {"HD_CORVO"}, HostRequestEvent::FirmwareUpgrade, {1}},
        {1, {"hd_corvo"}, HostRequestEvent::Restart, {0}},
    };
    for (const auto &r : rows) {
        // Widgets can't be copied or moved, so the vector holds pointers. It is destroyed at the
        // end of each row, which keeps one row's titles from receiving the next row's requests.
        std::vector<std::unique_ptr<Host>> hosts;
        for (const QString &t : r.titles)
            hosts.push_back(std::make_unique<Host>(t));
        PostHostRequest(r.toolHosted, r.code);
        // Posted events reach the windows only when the event loop runs, so the counts are read
        // after this call.
        QCoreApplication::processEvents();
        for (size_t i = 0; i < hosts.size(); ++i)
            EXPECT_EQ(hosts[i]->codes.size(), r.perTitle[qsizetype(i)]) << r.titles.join(',').toStdString() << " code "
                                                                        << r.code;
    }
}

TEST(PanelRequests, HostWaitEndsOnTheAnswerOrTheLimit)
{
    // The answer comes from a timer, so the wait has to keep the event loop running to receive it.
    // The 30 seconds are a limit, not the time the test takes.
    QTimer::singleShot(20, [] { HostWait::Answer(); });
    EXPECT_TRUE(HostWait::Wait(std::chrono::seconds(30)));
    EXPECT_FALSE(HostWait::Waiting());
    // Nobody answers this time: the wait must run out and return false, which also shows that the
    // earlier answer was not carried over.
    EXPECT_FALSE(HostWait::Wait(std::chrono::milliseconds(30)));
}

TEST(PanelWindow, ButtonsKeysAndBackground)
{
    QWidget host;
    QTemporaryDir dir;
    // Declared after its parent on the stack, so it is destroyed first and removes itself from the
    // host. In the other order the host would delete an object that lives on the stack.
    CConfig_STDlg panel(&host, dir.path());
    host.resize(720, 430);
    host.show();
    panel.show();
    EXPECT_EQ(g_pConfigPanel, &panel);
    // The panel keeps its own size and does not follow the host's 720 by 430.
    EXPECT_EQ(panel.size(), QSize(700, 408));
    EXPECT_FALSE(panel.button(CConfig_STDlg::IdBackup)->isEnabled());
    EXPECT_TRUE(panel.button(CConfig_STDlg::IdCamera)->isEnabled());
    EXPECT_EQ(panel.button(CConfig_STDlg::IdInfo)->geometry(), QRect(522, 198, 121, 145));

    // Neither key may end the panel: it is embedded in the host's window, and closing it is left
    // to the host.
    QTest::keyClick(&panel, Qt::Key_Escape);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_TRUE(panel.isVisible());

    // A registered category opens modally from its button.
    int opened = 0;
    // The map goes from button id to a factory, and the panel runs the dialog it returns. The zero
    // timer fires once that dialog's loop is running and rejects it, so the click below can
    // return.
    CConfig_STDlg::Categories()[CConfig_STDlg::IdNetwork] = [&opened](CConfig_STDlg *p) {
        ++opened;
        auto *d = new QDialog(p);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    };
    QTest::mouseClick(panel.button(CConfig_STDlg::IdNetwork), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // The factory holds a reference to the local counter, so it must leave the shared map before
    // this test returns.
    CConfig_STDlg::Categories().clear();

    const QImage shot = panel.grab().toImage();
    // The point near the corner shows the plain background; the second lies on the camera button
    // and must differ from it.
    EXPECT_EQ(pixel(shot, 3, 3), QColor(22, 50, 104));
    EXPECT_NE(pixel(shot, 90, 120), QColor(22, 50, 104)) << "the camera picture is drawn";
}

TEST(PanelWidgets, DrawnButtonPixels)
{
    // Tab colours: background, face, active face, border.
    const QColor background(0x10, 0x30, 0x62), face(0x31, 0x59, 0x9c), active(0x1f, 0x69, 0xf7),
        border(0x04, 0x1c, 0x32);
    CImageButton b;
    b.resize(80, 30);
    // These numbers hold blue in the high byte and red in the low one: 0x623010 is red 0x10, green
    // 0x30, blue 0x62. The arguments come in the same order as the colours above.
    b.SetFlatColors(0x623010, 0x9c5931, 0xf7691f, 0x321c04);
    QImage img = b.grab().toImage();
    EXPECT_EQ(pixel(img, 40, 15), face);
    EXPECT_EQ(pixel(img, 0, 0), background) << "outside a round corner";
    // The border is one row at each end; in a button 30 high those are rows 0 and 29.
    EXPECT_EQ(pixel(img, 40, 0), border);
    EXPECT_EQ(pixel(img, 40, 29), border);

    b.SetCorners(1, 0, 1, 1, 1); // square bottom-left, join below
    img = b.grab().toImage();
    EXPECT_EQ(pixel(img, 0, 29), border) << "square corner";
    EXPECT_EQ(pixel(img, 40, 29), border) << "joined only when checked";
    // Checking the button changes two pixels compared here: the middle takes the active colour,
    // and the bottom row, border until now, becomes face.
    b.SetChecked(true);
    img = b.grab().toImage();
    EXPECT_EQ(pixel(img, 40, 15), active);
    EXPECT_EQ(pixel(img, 40, 29), active) << "the face runs through the bottom edge";

    // At half the first button's height, the middle row 7 must still show plain face colour.
    // 0x887d70 reads as red 0x70, green 0x7d, blue 0x88.
    CImageButton low;
    low.resize(60, 15);
    low.SetFlatColors(0x9c5931, 0x887d70, 0xf7691f, 0x321c04);
    img = low.grab().toImage();
    EXPECT_EQ(pixel(img, 30, 7), QColor(0x70, 0x7d, 0x88));
}

TEST(PanelWidgets, ImageButtonFollowsPressAndHover)
{
    CImageButton b;
    b.resize(72, 33);
    // Only the second picture number differs from the others, so a changed image while pressed can
    // only come from that picture.
    b.LoadBitmaps(4021, 4018, 4021, 4021);
    b.show();
    const QImage normal = b.grab().toImage();
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(b.isPressedDown());
    EXPECT_NE(b.grab().toImage(), normal);
    // The move is built by hand to carry the left button as still held. Its point (200, 200) lies
    // well outside the 72 by 33 button.
    QMouseEvent away(QEvent::MouseMove, QPointF(200, 200), QPointF(200, 200), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&b, &away);
    EXPECT_EQ(b.grab().toImage(), normal) << "dragged off: the normal picture at once";
    // Releasing outside ends the press that mousePress began.
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 200));

    CImageButton empty;
    empty.resize(40, 20);
    empty.showText = 1;
    empty.setText(QStringLiteral("X"));
    empty.LoadBitmaps(1, 2, 3, 4); // no such pictures: nothing is painted, not even the text
    // A grab may hold the widget's background instead of transparent pixels, so the look of an
    // untouched button, scaled to the same 40 by 20, counts as unpainted too.
    EXPECT_TRUE(empty.grab().toImage().pixelColor(20, 10).alpha() == 0
                || empty.grab().toImage() == CImageButton().grab().toImage().scaled(40, 20));
}

TEST(PanelWidgets, EditTakesLettersAndDigitsOnly)
{
    CEditExt edit;
    QStringList messages;
    // Replacing the hook collects the messages in a list, so no one has to answer them.
    CEditExt::showMessage = [&messages](QWidget *, const QString &text) { messages << text; };
    edit.show();
    // The dash and the space are dropped as they are typed, leaving a1B. Backspace is no letter or
    // digit either but must still edit.
    QTest::keyClicks(&edit, QStringLiteral("a-1 B"));
    EXPECT_EQ(edit.text(), QStringLiteral("a1B"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("a1"));

    // An input method delivers finished text in one event and not as key presses, so a filter on
    // keys alone would not see it. The edit drops everything it held, "a1" included, and gives one
    // message.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("가"));
    QApplication::sendEvent(&edit, &composed);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Enter only english.")});
}

// The exports as a host sees them: the library loaded by file name, every function resolved by name.
// Every page that lists channels four at a time, in every category: its scroll bar and its cells lie inside
// the page, so that every channel can be reached and every column read.
TEST(PanelWindow, PagedPagesKeepTheirBarAndCellsInside)
{
    QWidget host;
    QTemporaryDir work;
    CConfig_STDlg panel(&host, work.path() + QLatin1Char('/'));
    ConfigPanelState::LoadArguments args;
    args.iniPath = qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/tests/corvo_hd/data/Config16.ini");
    args.model = 101;
    ASSERT_TRUE(panel.state.LoadConfig(args));
    int paged = 0;
    for (const auto &[id, factory] : CConfig_STDlg::Categories()) {
        // The factory builds the category without running it, so its layout can be measured with
        // no modal loop. The pointer deletes it at the end of each round, before the panel it was
        // made for goes.
        std::unique_ptr<QDialog> category(factory(&panel));
        ASSERT_TRUE(category) << id;
        for (ConfigPage *page : category->findChildren<ConfigPage *>()) {
            // Pages without a channel bar don't page their channels and are left out of the count.
            if (!page->channelBar())
                continue;
            ++paged;
            const QString name = QString::fromLatin1(page->metaObject()->className());
            // A child's geometry is relative to its parent's top left corner, so it is compared
            // with the page's size placed at (0, 0), not with the page's own geometry.
            EXPECT_TRUE(QRect(QPoint(), page->size()).contains(page->channelBar()->geometry()))
                << name.toStdString() << " bar " << page->channelBar()->geometry().right();
            EXPECT_TRUE(category->rect().contains(page->geometry())) << name.toStdString();
            // Direct children only: a button nested deeper has its position relative to another
            // parent, and the comparison with this page would mean nothing.
            for (CImageButton *cell : page->findChildren<CImageButton *>(Qt::FindDirectChildrenOnly)) {
                EXPECT_TRUE(QRect(QPoint(), page->size()).contains(cell->geometry()))
                    << name.toStdString() << " cell " << cell->property("controlId").toInt() << " "
                    << cell->text().toStdString() << " right " << cell->geometry().right();
            }
        }
    }
    // Without a lower bound the test would pass even if the loops found no page to check.
    EXPECT_GE(paged, 8);
}

TEST(PanelExports, ExportTable)
{
    QLibrary library(qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/corvo_hd/libCorvo_HD.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    // A name resolves to a bare address, and the cast supplies the signature from the exports
    // header. The compiler can't check the two against each other, so they must be changed
    // together.
    const auto create = reinterpret_cast<CreateConfigDlgFn>(library.resolve("CreateConfigDlg"));
    const auto show = reinterpret_cast<ShowConfigDlgFn>(library.resolve("ShowConfigDlg"));
    const auto load = reinterpret_cast<LoadConfigFn>(library.resolve("LoadConfig"));
    const auto save = reinterpret_cast<SaveConfigFn>(library.resolve("SaveConfig"));
    const auto close = reinterpret_cast<OnCloseConfigDlgFn>(library.resolve("OnCloseConfigDlg"));
    const auto release = reinterpret_cast<ReleaseConfigDlgFn>(library.resolve("ReleaseConfigDlg"));
    const auto log = reinterpret_cast<LoadSystemLogFn>(library.resolve("LoadSystemLog"));
    const auto ntp = reinterpret_cast<SetNTPResultFn>(library.resolve("SetNTPResult"));
    const auto storage = reinterpret_cast<SetStorageInstallFn>(library.resolve("SetStorageInstall"));
    ASSERT_TRUE(create && show && load && save && close && release && log && ntp && storage);
    EXPECT_FALSE(library.resolve("GetConfigPanel")) << "only the C interface is visible";

    QTemporaryDir first, second;
    const QByteArray ini = first.filePath(QStringLiteral("Default.ini")).toUtf8();
    {
        QFile f(QString::fromUtf8(ini));
        f.open(QIODevice::WriteOnly);
        f.write("[SYSINFO]\r\nmaxChan=4\r\n");
    }
    // Passes every list and block as null with length 0, which leaves the ini path and model 101
    // as the only real input.
    const auto loadIni = [&](const QByteArray &path) {
        return load(path.constData(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                    0, 0, 0, 101);
    };
    // No panel exists yet, so each call must return 0 instead of touching one. Creating one
    // without a host window fails the same way.
    EXPECT_EQ(show(5), 0);
    EXPECT_EQ(loadIni(ini), 0);
    EXPECT_EQ(save(ini.constData()), 0);
    EXPECT_EQ(close(), 0);
    EXPECT_EQ(release(), 0);
    EXPECT_EQ(log(0), 0);
    EXPECT_EQ(ntp(0), 0);
    EXPECT_EQ(storage(0), 0);
    const QPoint at(10, 10);
    EXPECT_EQ(create(nullptr, &at, first.path().toUtf8().constData()), 0);

    QWidget host;
    EXPECT_EQ(create(&host, &at, first.path().toUtf8().constData()), 1);
    // A second create reports success but does not move the panel to the new work folder, as the
    // place of TEMP.ini shows after the load.
    EXPECT_EQ(create(&host, &at, second.path().toUtf8().constData()), 1);
    EXPECT_EQ(loadIni(ini), 1);
    EXPECT_TRUE(QFile::exists(first.filePath(QStringLiteral("TEMP.ini")))) << "the first work folder stays";
    EXPECT_FALSE(QFile::exists(second.filePath(QStringLiteral("TEMP.ini"))));

    const QByteArray upload = first.filePath(QStringLiteral("Upload.ini")).toUtf8();
    EXPECT_EQ(save(upload.constData()), 1);
    // Saving must give a byte for byte copy of the working file, line ends included.
    QFile a(first.filePath(QStringLiteral("TEMP.ini"))), b(QString::fromUtf8(upload));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    // The target folder does not exist, so the save has to report 0.
    EXPECT_EQ(save(first.filePath(QStringLiteral("missing/Upload.ini")).toUtf8().constData()), 0);

    EXPECT_EQ(ntp(5), 1);
    // A failed format is told in a message box of the library's own: answered here as a user would.
    QTimer answer;
    // The call below returns only when its box is closed. The timer repeats because the box may
    // not be up at the first tick, when there is no modal widget to close.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    answer.start(10);
    EXPECT_EQ(storage(1), 1);
    // Still running, this timer could close the log viewer before the next callback has read its
    // title.
    answer.stop();
    // The viewer is modal: close it once it shows, and see that it was the log viewer.
    QString viewerTitle;
    // Queued before the call, since the log function returns only after the viewer has closed. The
    // title is copied out first, while the window is still there.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            viewerTitle = modal->windowTitle();
            modal->close();
        }
    });
    EXPECT_EQ(log(0), 1);
    EXPECT_EQ(viewerTitle, "SYSTEM LOG");
    EXPECT_EQ(show(5), 1);
    EXPECT_EQ(close(), 1);
    EXPECT_EQ(release(), 1);
}

// A download that arrives while the operator has a category open: that category read the offline values
// when it opened, and its SAVE would write them over the recorder's.
TEST(PanelExports, ADownloadEndsTheOpenCategoryBeforeItLoads)
{
    QLibrary library(qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/corvo_hd/libCorvo_HD.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto create = reinterpret_cast<CreateConfigDlgFn>(library.resolve("CreateConfigDlg"));
    const auto load = reinterpret_cast<LoadConfigFn>(library.resolve("LoadConfig"));
    const auto save = reinterpret_cast<SaveConfigFn>(library.resolve("SaveConfig"));
    ASSERT_TRUE(create && load && save);

    QTemporaryDir work;
    // Writes a text into the work folder and returns the path. The file closes as the function
    // returns, so the content is on disk before a caller uses the path.
    const auto file = [&](const char *name, const QByteArray &text) {
        QFile f(work.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName().toUtf8();
    };
    const QByteArray offline = file("Default.ini", "[SYSINFO]\r\nmaxChan=4\r\n");
    // Unit 7 and the account are not in the offline file, so finding them in the upload proves
    // which values were saved.
    const QByteArray download = file("Download.ini", "[SYSINFO]\r\nmaxChan=4\r\n[GENERAL]\r\nunitId=7\r\n"
                                                     "[PASSWORD]\r\nid0=ADMIN\r\npasswd0=4f2a\r\nperm0=1\r\n");
    const auto loadIni = [&](const QByteArray &path) {
        return load(path.constData(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                    0, 0, 0, 101);
    };
    QWidget host;
    host.resize(720, 430);
    const QPoint at(10, 10);
    ASSERT_EQ(create(&host, &at, (work.path() + QLatin1Char('/')).toUtf8().constData()), 1);
    ASSERT_EQ(loadIni(offline), 1);
    host.show();
    // Widget classes inside the library are not visible to this program, so the panel and its
    // buttons are found by object name and handled through their Qt base classes.
    auto *panel = host.findChild<QWidget *>(QStringLiteral("CConfig_STDlg"));
    ASSERT_TRUE(panel);
    auto *system = panel->findChild<QAbstractButton *>(QStringLiteral("button1547"));
    ASSERT_TRUE(system);
    // SAVE of the open category; a missing one fails the test without leaving a modal loop running.
    const auto saveOpenCategory = [] {
        QWidget *category = QApplication::activeModalWidget();
        auto *button = category ? category->findChild<QAbstractButton *>(QStringLiteral("button1")) : nullptr;
        if (!button) {
            ADD_FAILURE() << "no category open";
            if (category)
                category->close();
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    };

    // The System category is open, with the unit address picker over it, when the download arrives;
    // whatever is still open afterwards is closed and the category gets SAVE.
    bool pickerShown = false, leftOpen = true;
    // Queued before the click on System further down: that click blocks until the category ends,
    // and this runs inside its loop.
    QTimer::singleShot(0, [&] {
        // The guarded pointer turns null if the widget is deleted, which the load below may cause
        // while this callback is still in use.
        const QPointer<QWidget> category = QApplication::activeModalWidget();
        auto *unit = category ? category->findChild<QAbstractButton *>(QStringLiteral("control1622")) : nullptr;
        if (!unit) {
            ADD_FAILURE() << "no System category with its unit address";
            if (category)
                category->close();
            return;
        }
        // The same order one level deeper: the unit button's click blocks in the picker, so the
        // download has to be queued first. It then arrives with two modal loops running.
        QTimer::singleShot(0, [&, category] {
            const QPointer<QWidget> picker = QApplication::activeModalWidget();
            // Had no picker opened, the active modal widget would be the category itself, so the
            // two are compared.
            pickerShown = picker && picker != category;
            EXPECT_EQ(loadIni(download), 1);
            leftOpen = category && category->isVisible();
            // Reached with the picker open only when the load did not end it. It is closed before
            // the category because it lies on top and blocks it.
            if (picker && picker->isVisible() && picker != category)
                picker->close();
            if (leftOpen)
                QTimer::singleShot(0, saveOpenCategory);
        });
        QTest::mouseClick(unit, Qt::LeftButton);
    });
    // Returns once the category has ended, so both flags are settled by the checks below.
    QTest::mouseClick(system, Qt::LeftButton);
    EXPECT_TRUE(pickerShown);
    EXPECT_FALSE(leftOpen);

    // Opened again after the download, it shows and saves the recorder's accounts.
    QTimer::singleShot(0, saveOpenCategory);
    QTest::mouseClick(system, Qt::LeftButton);
    // Creates the upload as an empty file, so whatever is read from it later was written by the
    // save.
    const QByteArray upload = file("Upload.ini", {});
    ASSERT_EQ(save(upload.constData()), 1);
    QFile sent(QString::fromUtf8(upload));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    const QByteArray text = sent.readAll();
    // The three account lines must stand together and in this order, with their CRLF line ends;
    // the unit is checked apart because it belongs to another section.
    EXPECT_TRUE(text.contains("id0=ADMIN\r\npasswd0=4f2a\r\nperm0=1\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("unitId=7\r\n"));
}

// The host ends the open category while a question of one of its pages is up: the question is a window
// of its own, parented to the page, and ends with the category (no Yes can be given to it afterwards).
TEST(PanelExports, ClosingTheOpenCategoryEndsTheQuestionOverIt)
{
    QLibrary library(qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/corvo_hd/libCorvo_HD.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto create = reinterpret_cast<CreateConfigDlgFn>(library.resolve("CreateConfigDlg"));
    const auto load = reinterpret_cast<LoadConfigFn>(library.resolve("LoadConfig"));
    const auto close = reinterpret_cast<OnCloseConfigDlgFn>(library.resolve("OnCloseConfigDlg"));
    ASSERT_TRUE(create && load && close);
    QTemporaryDir work;
    const QByteArray offline = work.filePath(QStringLiteral("Default.ini")).toUtf8();
    {
        QFile f(QString::fromUtf8(offline));
        f.open(QIODevice::WriteOnly);
        f.write("[SYSINFO]\r\nmaxChan=4\r\n");
    }
    QWidget host;
    host.resize(720, 430);
    const QPoint at(10, 10);
    ASSERT_EQ(create(&host, &at, (work.path() + QLatin1Char('/')).toUtf8().constData()), 1);
    ASSERT_EQ(load(offline.constData(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                   0, 0, 0, 101), 1);
    host.show();
    auto *system = host.findChild<QAbstractButton *>(QStringLiteral("button1547"));
    ASSERT_TRUE(system);

    // System › ACCOUNT, then the first empty slot's ID: "Are you sure you want to make account ?".
    QString question;
    QStringList leftOpen;
    QTimer::singleShot(0, [&] {
        // findChild also finds hidden widgets, so the account slot can be looked up before its
        // page is shown.
        QWidget *category = QApplication::activeModalWidget();
        auto *account = category ? category->findChild<QAbstractButton *>(QStringLiteral("control1038")) : nullptr;
        auto *slot = category ? category->findChild<QAbstractButton *>(QStringLiteral("control4289")) : nullptr;
        if (!account || !slot) {
            ADD_FAILURE() << "no System category with its accounts";
            if (category)
                category->close();
            return;
        }
        // This click only changes the page and returns at once, so the slot can be clicked
        // straight after it.
        QTest::mouseClick(account, Qt::LeftButton);
        // Queued before the slot is clicked, because that click blocks in the question until it is
        // answered or ended.
        QTimer::singleShot(0, [&, category] {
            // The text is read before the close, after which the box may no longer exist.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                question = box->text();
            EXPECT_EQ(close(), 1);
            // Whatever is still open is closed here, so that the test ends.
            while (QWidget *top = QApplication::activeModalWidget()) {
                leftOpen << QString::fromLatin1(top->metaObject()->className());
                static_cast<QDialog *>(top)->reject();
                if (top == category)
                    break;
            }
        });
        QTest::mouseClick(slot, Qt::LeftButton);
    });
    // Comes back only after the loops of the question and the category have both ended, so the
    // results can be checked here.
    QTest::mouseClick(system, Qt::LeftButton);
    EXPECT_EQ(question, "Are you sure you want to make account ?");
    EXPECT_TRUE(leftOpen.isEmpty()) << leftOpen.join(QStringLiteral(", ")).toStdString();
}

TEST(PanelExports, PanelDrawsInsideAHostThatLoadedTheLibrary)
{
    QTemporaryDir work;
    const QString shot = work.filePath(QStringLiteral("host.png"));
    QProcess host;
    // Starts the test host as a process of its own, so the library is loaded and drawn by another
    // program. The picture it saves is all this test sees of it.
    host.start(qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/tools/corvo_testhost/corvo_testhost"),
               {QStringLiteral("--library"), qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/corvo_hd/libCorvo_HD.so"),
                QStringLiteral("--work"), work.path(), QStringLiteral("--screenshot"), shot});
    // False if the program could not start or needs more than a minute, so a stuck host fails the
    // test instead of blocking it.
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // (5, 5) lies outside a panel placed at (10, 10) and must show the window colour, taken here
    // from this process's own palette. (15, 15) lies five pixels inside the panel.
    EXPECT_EQ(image.pixelColor(5, 5), QWidget().palette().color(QPalette::Window)) << "the host's own margin";
    EXPECT_EQ(image.pixelColor(15, 15), QColor(22, 50, 104)) << "the panel at (10, 10)";
}

int main(int argc, char **argv)
{
    // Widgets need the application object, so it comes before any test. It also takes Qt's own
    // options out of the arguments before the test framework reads the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
