// The upgrade dialog with scripted clients: opening files, the table, clicks, and the run driven through its
// slots and a timer that ticks only when the test says so.
#include "client/logs/MessagePresenter.h"
#include "client/logs/QFileDialogExt.h"
#include "client/logs/upgrade/CheckBoxHeader.h"
#include "client/logs/upgrade/DialogUpgrade.h"
#include "client/logs/upgrade/TickTimer.h"
#include "client/logs/upgrade/UpgradeStatus.h"
#include "client/net/QClientFactory.h"
#include "client/net/QClientSocket.h"
#include "client/net/TextField.h"
#include "client/screen/ScreenIcons.h"
#include "tests/tools/Shots.h"
#include "tests/client/ProgramFolder.h"
#include "tests/tools/WatchedFifo.h"

#include <QApplication>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// What the scripted clients were asked, in order, as "connect 1", "disconnect 1", "upgrade 1".
QStringList &Journal()
{
    static QStringList journal;
    return journal;
}

class ScriptedClient : public QClientSocket
{
public:
    void ConnectToServerLive(const DEVICEINFO *d) override
    {
        m_id = d->wDeviceID;
        Journal() << QStringLiteral("connect %1").arg(m_id);
    }
    void DisconnectToServerLive() override { Journal() << QStringLiteral("disconnect %1").arg(m_id); }
    void RequestUpgrade(QString file) override
    {
        Journal() << QStringLiteral("upgrade %1 %2").arg(m_id).arg(QFileInfo(file).fileName());
    }

private:
    int m_id = -1;
};

DEVICEINFO Device(quint16 id, const char *name, int model, int liveState = 0)
{
    DEVICEINFO d;
    d.wDeviceID = id;
    d.btModel = quint8(model);
    d.btState = quint8(liveState << DeviceInfoBits::kLiveStateShift);
    TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QString::fromUtf8(name));
    TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("10.0.0.%1").arg(id));
    TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
    TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("pw%1").arg(id));
    return d;
}

// The check-box pictures where the dialog looks for them, beside the program.
QString PlacePictures()
{
    const QString from = qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/rc/images/Control/CheckBox/");
    const QString to = ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/Control/CheckBox/");
    QDir().mkpath(to);
    for (const char *name : {"UnChecked.png", "Disabled.png", "Checked.png"}) {
        QFile::remove(to + QLatin1String(name));
        QFile::copy(from + QLatin1String(name), to + QLatin1String(name));
    }
    return from;
}

// The picture a row's check-box column shows is the file of its state.
bool ShowsPicture(const QTableWidgetItem *item, const QString &file)
{
    // Premultiplied on both sides: a pixmap forgets the colour of fully transparent pixels.
    const QImage shown = item->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return !shown.isNull() && shown == QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The program's own style sheet, for pictures of the dialog as operators see it.
void Photograph(QWidget &w, const char *name)
{
    if (ShotsDir().isEmpty())
        return;
    const QString client = qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/");
    QFile css(client + QStringLiteral("rc/qss/StyleSheet.qss"));
    css.open(QIODevice::ReadOnly);
    w.setStyleSheet(QString::fromUtf8(css.readAll()).replace(QStringLiteral("%1"), client));
    SaveShot(&w, QLatin1String(name));
    w.setStyleSheet({});
}

SYSTEMINFO_HEADER Login(int cameras, quint32 version)
{
    SYSTEMINFO_HEADER h;
    h.btCameraCount = quint8(cameras);
    h.dwFirmwareVersion = version;
    return h;
}

class DialogUpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid() && programFolder.isValid());
        qputenv("TESSAR_DOCUMENTS_DIR", dir.path().toUtf8());
        pictures = PlacePictures();
        for (int model : {5, 8})
            QClientFactory::Register(model, [] { return std::make_unique<ScriptedClient>(); });
        QFileDialogExt::SetChooser([this](const QFileDialogExt::Request &) { return answer; });
        Journal().clear();
        // A (1), B (2) and E (5) are MB40NN recorders, C (3) a P6XXD; B stands in two groups; A is live.
        devices = {Device(0, "", 0), Device(1, "A", 5, 2), Device(2, "B", 5), Device(3, "C", 8), Device(4, "", 5),
                   Device(5, "E", 5)};
        GROUPINFO g0, g1;
        g1.btGroupID = 1;
        for (quint16 id : {2, 3, 1})
            g0.awDeviceID[g0.wDeviceCount++] = id;
        for (quint16 id : {5, 2})
            g1.awDeviceID[g1.wDeviceCount++] = id;
        groups = {g0, g1};
        MakeDialog();
    }

    // A new dialog over the devices, in the language installed now.
    void MakeDialog()
    {
        dialog.reset();
        auto owned = std::make_unique<ManualTickTimer>();
        timer = owned.get();
        dialog = std::make_unique<DialogUpgrade>(nullptr, std::move(owned));
        QObject::connect(dialog.get(), &DialogUpgrade::sig_RequestDisconnectDevice,
                         [](unsigned short id) { Journal() << QStringLiteral("main disconnect %1").arg(id); });
        dialog->SetDeviceList(groups, &devices);
    }

    void TearDown() override
    {
        dialog.reset();
        QFileDialogExt::SetChooser({});
        for (int model : {5, 8})
            QClientFactory::Unregister(model);
    }

    QString Write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // An MB40NN image for 4 channels.
    void OpenMB40NN()
    {
        QByteArray image(64, '\0');
        image.replace(0, 4, QByteArray::fromHex("01020304"));
        image[64 - 5] = 4;
        image[64 - 2] = 34;
        answer = Write("mb.kvf", image);
        dialog->on_pushButton_Open_clicked();
    }

    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            timer->fire();
    }

    // The queued requests the dialog sends itself.
    static void Settle() { QCoreApplication::processEvents(); }

    QString Cell(int row, int column) const { return dialog->Table()->item(row, column)->text(); }
    QVariant Data(int row, int column) const { return dialog->Table()->item(row, column)->data(Qt::UserRole); }
    QColor Colour(int row) const { return dialog->Table()->item(row, 2)->foreground().color(); }

    // A version check in which every listed recorder logs in with these camera counts.
    void CheckAll(const std::map<unsigned short, int> &cameras)
    {
        dialog->on_pushButton_CheckVersion_clicked();
        for (auto [id, n] : cameras) {
            const SYSTEMINFO_HEADER h = Login(n, 0x00030201);
            dialog->OnLiveLogInInfoEvent(id, &h);
        }
        Settle();
        for (auto [id, n] : cameras)
            dialog->OnLiveDisconnectedEvent(id);
        Tick();
    }

    TemporaryProgramFolder programFolder;
    QTemporaryDir dir;
    QString pictures;
    QString answer;
    QList<DEVICEINFO> devices;
    QList<GROUPINFO> groups;
    ManualTickTimer *timer = nullptr;
    std::unique_ptr<DialogUpgrade> dialog;
};

} // namespace

TEST_F(DialogUpgradeTest, OpeningAFileListsItsFamilyOnceGreyAndNotSelectable)
{
    EXPECT_EQ(dialog->Table()->rowCount(), 0) << "no file chosen yet";
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, false, false}));

    OpenMB40NN();
    EXPECT_EQ(dialog->FirmwareFamily(), 5);
    EXPECT_EQ(dialog->FieldText("lineEdit_DeviceType"), "KVN-MB40NN");
    EXPECT_EQ(dialog->FieldText("lineEdit_FirmwareVersion"), "1,2,3,4");
    EXPECT_EQ(dialog->FieldText("lineEdit_ChannelCount"), "4");
    EXPECT_EQ(dialog->FieldText("lineEdit_UpgradeFile"), answer);
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, true, false}));
    ASSERT_EQ(dialog->Table()->rowCount(), 3) << "B once although it stands in two groups";
    const char *names[] = {"B", "A", "E"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Cell(r, 1), "KVN-MB40NN");
        EXPECT_EQ(Cell(r, 2), names[r]);
        EXPECT_EQ(Data(r, 0).toInt(), UpgradeRow::NotSelectable);
        EXPECT_EQ(Colour(r), QColor(125, 125, 125));
        EXPECT_TRUE(ShowsPicture(dialog->Table()->item(r, 0), pictures + "Disabled.png")) << r;
    }
    EXPECT_EQ(Data(1, 1).toInt(), 1) << "column 1 keeps the device id";

    // The copies carry the connection fields, cut to fit and zero-terminated.
    EXPECT_STREQ(dialog->DeviceCopy(2).szPassword, "pw2");
    EXPECT_EQ(dialog->DeviceCopy(2).wDeviceID, 2);

    // Another family replaces the table.
    answer = Write("p6.bin", QByteArray::fromHex("0173707501020304") + QByteArray(400, '\0'));
    dialog->on_pushButton_Open_clicked();
    ASSERT_EQ(dialog->Table()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 2), "C");
    EXPECT_EQ(dialog->FieldText("lineEdit_DeviceType"), "KVN-P6XXD");

    // A cancelled chooser changes nothing.
    answer.clear();
    dialog->on_pushButton_Open_clicked();
    EXPECT_EQ(dialog->Table()->rowCount(), 1);
    EXPECT_EQ(dialog->FirmwareFamily(), 8);

    // A file of no family empties fields and table and says so; the path stays.
    ScriptedMessages messages({{1, false}});
    answer = Write("junk.bin", QByteArray(100, 'x'));
    dialog->on_pushButton_Open_clicked();
    EXPECT_EQ(messages.messages(), QStringList {"This firmware is not supported."});
    EXPECT_EQ(dialog->Table()->rowCount(), 0);
    EXPECT_EQ(dialog->FieldText("lineEdit_DeviceType"), "");
    EXPECT_EQ(dialog->FieldText("lineEdit_FirmwareVersion"), "");
    EXPECT_EQ(dialog->FirmwarePath(), answer);
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, true, false}));
    OpenMB40NN();
    Photograph(*dialog, "upgrade-opened.png");
}

// A FIFO typed into the real file chooser is turned away at once: the window is never held waiting on it.
TEST_F(DialogUpgradeTest, AFifoTypedIntoTheChooserIsNotSupportedAndHoldsNothing)
{
    QFileDialogExt::SetChooser({});
    const QString path = dir.filePath("firmware.bin");
    WatchedFifo fifo(path, std::chrono::seconds(10));
    ASSERT_TRUE(fifo.made());
    ScriptedMessages messages({{1, false}});
    dialog->show();
    auto *open = dialog->findChild<QPushButton *>("pushButton_Open");
    ASSERT_TRUE(open);
    // The operator types the path into the chooser's name field and presses Enter (again, should a
    // completion have taken the first one). A list that is late to follow the typing can offer a completion of
    // what was typed before, which the Enter takes: the chooser goes to that folder and empties the name, and the
    // operator types the path again.
    bool typed = false;
    QTimer hand;
    hand.setInterval(50);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *name = chooser ? chooser->findChild<QLineEdit *>("fileNameEdit") : nullptr;
        if (!name)
            return;
        if (!typed || name->text().isEmpty()) {
            name->clear();
            QTest::keyClicks(name, path);
            typed = true;
        }
        // A completion list that comes up late (the chooser reads the folder on a thread of its own, slowly on a
        // busy machine) takes the keyboard, as it does the operator's: the line edit then ignores Enter, and the
        // list takes it.
        QCompleter *completer = name->completer();
        QWidget *keyboard = completer && completer->popup() && completer->popup()->isVisible()
                                ? static_cast<QWidget *>(completer->popup())
                                : name;
        QTest::keyClick(keyboard, Qt::Key_Return);
    });
    hand.start();
    QTest::mouseClick(open, Qt::LeftButton);
    hand.stop();
    EXPECT_TRUE(typed) << "no chooser came up";
    EXPECT_FALSE(fifo.waitedOn()) << "the window waited on the FIFO";
    EXPECT_EQ(messages.messages(), QStringList {"This firmware is not supported."});
    EXPECT_EQ(dialog->FirmwarePath(), path);
    EXPECT_EQ(dialog->Table()->rowCount(), 0);
    EXPECT_TRUE(fifo.inPlace());
}

TEST_F(DialogUpgradeTest, CellAndHeaderClicksOnlyMoveSelectableRows)
{
    OpenMB40NN();
    CheckAll({{1, 4}, {2, 4}}); // E never answers
    ASSERT_EQ(Data(0, 0).toInt(), UpgradeRow::Unchecked);
    ASSERT_EQ(Data(2, 0).toInt(), UpgradeRow::NotSelectable);
    EXPECT_EQ(Colour(0), QColor(255, 255, 255));

    dialog->on_cellClicked(2, 0);
    EXPECT_EQ(Data(2, 0).toInt(), UpgradeRow::NotSelectable);
    dialog->on_cellClicked(0, 1);
    EXPECT_EQ(Data(0, 0).toInt(), UpgradeRow::Unchecked) << "only column 0 reacts";
    dialog->on_cellClicked(0, 0);
    EXPECT_EQ(Data(0, 0).toInt(), UpgradeRow::Checked);
    EXPECT_TRUE(ShowsPicture(dialog->Table()->item(0, 0), pictures + "Checked.png"));
    EXPECT_TRUE(ShowsPicture(dialog->Table()->item(1, 0), pictures + "UnChecked.png"));
    dialog->on_cellClicked(0, 0);
    EXPECT_EQ(Data(0, 0).toInt(), UpgradeRow::Unchecked);

    // A press on the header's first section checks every selectable row; the next one clears them.
    auto *header = qobject_cast<CheckBoxHeader *>(dialog->Table()->horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->objectName(), "tableWidget_DeviceList_H");
    dialog->resize(957, 482);
    dialog->show();
    const QPoint first(header->sectionPosition(0) + 5, header->height() / 2);
    const auto click = [header](QPoint at) { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at); };
    click(first);
    EXPECT_TRUE(header->isChecked());
    EXPECT_EQ(Data(0, 0).toInt(), UpgradeRow::Checked);
    EXPECT_EQ(Data(1, 0).toInt(), UpgradeRow::Checked);
    EXPECT_EQ(Data(2, 0).toInt(), UpgradeRow::NotSelectable);
    const QPoint other(header->sectionPosition(3) + 5, header->height() / 2);
    click(other);
    EXPECT_TRUE(header->isChecked()) << "other sections leave the box";
    click(first);
    EXPECT_FALSE(header->isChecked());
    EXPECT_EQ(Data(0, 0).toInt(), UpgradeRow::Unchecked);
    EXPECT_EQ(Data(1, 0).toInt(), UpgradeRow::Unchecked);
    EXPECT_EQ(Data(2, 0).toInt(), UpgradeRow::NotSelectable);
    dialog->on_cellClicked(1, 0);
    Photograph(*dialog, "upgrade-checked.png");
}

TEST_F(DialogUpgradeTest, VersionCheckTicksTimesOutAndShowsRunningVersions)
{
    OpenMB40NN();
    dialog->on_pushButton_CheckVersion_clicked();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(Journal(), (QStringList {"connect 2", "connect 1", "connect 5"}));
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {false, false, false}));
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Checking);
    EXPECT_EQ(Cell(0, 6), "Version Check");
    Tick(3);
    EXPECT_EQ(Cell(0, 6), "Version Check...");

    const SYSTEMINFO_HEADER h = Login(4, 0x09030201);
    dialog->OnLiveLogInInfoEvent(1, &h);
    EXPECT_EQ(Cell(1, 4), "1.2.3") << "three parts below family 8";
    EXPECT_EQ(Cell(1, 5), "4");
    Settle();
    EXPECT_EQ(Journal().last(), "disconnect 1") << "the check connection ends once the version is read";
    dialog->OnLiveDisconnectedEvent(1);
    Tick();
    EXPECT_EQ(Cell(1, 6), "Version Check Success");
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, true, true}));

    // B loses its connection, E never answers: 21 ticks after Check Version it has failed and is ended.
    dialog->OnLiveSocketErrorEvent(2, "refused", "");
    Settle();
    EXPECT_EQ(Journal().last(), "disconnect 2");
    dialog->OnLiveDisconnectedEvent(2);
    Journal().clear();
    Tick(16);
    EXPECT_EQ(Cell(0, 6), "Can not connect");
    EXPECT_EQ(Cell(2, 6), "Version Check");
    EXPECT_TRUE(Journal().isEmpty());
    Tick();
    Settle();
    EXPECT_EQ(Journal(), QStringList {"disconnect 5"});
    Tick();
    EXPECT_EQ(Cell(2, 6), "Can not connect");
    EXPECT_EQ(Data(2, 0).toInt(), UpgradeRow::NotSelectable);

    // A login that still arrives fills the columns but leaves the failure.
    dialog->OnLiveLogInInfoEvent(5, &h);
    Tick();
    EXPECT_EQ(Cell(2, 4), "1.2.3");
    EXPECT_EQ(Cell(2, 6), "Can not connect");

    // Family 8 shows four parts.
    answer = Write("p6.bin", QByteArray::fromHex("0173707501020304") + QByteArray(400, '\0'));
    dialog->on_pushButton_Open_clicked();
    dialog->on_pushButton_CheckVersion_clicked();
    dialog->OnLiveLogInInfoEvent(3, &h);
    EXPECT_EQ(Cell(0, 4), "1.2.3.9");
}

TEST_F(DialogUpgradeTest, UpgradeRunsCheckedRowsAfterTheMainWindowLetsGo)
{
    devices.append(Device(6, "F", 5));
    groups[1].awDeviceID[groups[1].wDeviceCount++] = 6;
    dialog->SetDeviceList(groups, &devices);
    OpenMB40NN();
    CheckAll({{1, 4}, {2, 4}, {5, 8}, {6, 4}}); // rows B, A, E, F; E has 8 cameras
    ASSERT_EQ(dialog->RunMode(), UpgradeTick::Idle);

    // Nothing checked: the confirmation changes nothing.
    ScriptedMessages messages({{1, false}, {0, false}, {1, false}});
    Journal().clear();
    dialog->on_pushButton_UpgradeStart_clicked();
    EXPECT_EQ(messages.messages(), QStringList {"Do you want to proceed it surely"});
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, true, true}));

    dialog->on_sectionClicked(true);
    dialog->on_cellClicked(3, 0); // F stays out
    dialog->on_pushButton_UpgradeStart_clicked(); // answered Cancel
    EXPECT_TRUE(Journal().isEmpty());
    dialog->on_pushButton_UpgradeStart_clicked();
    EXPECT_EQ(Journal(), (QStringList {"main disconnect 1", "connect 2", "connect 1"}))
        << "the main window lets go of A before any upgrade connection starts; E is not connected";
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Upgrading);
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {false, false, false}));
    Tick();
    EXPECT_EQ(Cell(2, 6), "Different channels Error");

    // B logs in and its upload is asked for; A's recorder refuses.
    const SYSTEMINFO_HEADER h = Login(4, 0x00030201);
    dialog->OnLiveLogInInfoEvent(2, &h);
    EXPECT_EQ(Journal().last(), "upgrade 2 mb.kvf");
    dialog->OnLiveLogInInfoEvent(1, &h);
    dialog->OnLiveUpgradeStatus(1, 104);
    Tick();
    EXPECT_EQ(Cell(0, 6), "Connected");
    EXPECT_EQ(Cell(1, 6), "Already upgrade Error");
    dialog->OnLiveUpgradeStatus(2, 5);
    Tick(2);
    EXPECT_EQ(Cell(0, 6), "Transferring files..");
    dialog->OnLiveUpgradeStatus(2, 6);
    Tick();
    EXPECT_EQ(Cell(0, 6), "Writing to memory.");
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Upgrading);
    Photograph(*dialog, "upgrade-running.png");
    dialog->OnLiveUpgradeStatus(2, 7);
    Tick();
    EXPECT_EQ(Cell(0, 6), "Upgrade success");
    EXPECT_EQ(Cell(3, 6), "Version Check Success") << "F was not part of the run";
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Idle);
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, true, false}));

    // B's upgrade connection is still logged in; the next check connects anew instead of waiting for a login
    // that already happened.
    Journal().clear();
    dialog->on_pushButton_CheckVersion_clicked();
    EXPECT_EQ(Journal(), (QStringList {"connect 2", "connect 1", "connect 5", "connect 6"}));
}

TEST_F(DialogUpgradeTest, RestartedAndLostConnectionsFinishTheRun)
{
    OpenMB40NN();
    CheckAll({{1, 4}, {2, 4}, {5, 4}});
    dialog->on_sectionClicked(true);
    ScriptedMessages messages({{1, false}});
    dialog->on_pushButton_UpgradeStart_clicked();
    const SYSTEMINFO_HEADER h = Login(4, 0x00030201);
    for (unsigned short id : {1, 2, 5})
        dialog->OnLiveLogInInfoEvent(id, &h);
    dialog->OnLiveUpgradeStatus(2, 6);
    dialog->OnLiveUpgradeStatus(1, 5);
    dialog->OnLiveUpgradeStatus(2, 8); // B restarted after writing and closes
    dialog->OnLiveDisconnectedEvent(2);
    dialog->OnLiveDisconnectedEvent(1); // A's connection drops during the transfer
    Tick();
    EXPECT_EQ(Cell(0, 6), "Restarted");
    EXPECT_EQ(Cell(1, 6), "Can not connect");
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Upgrading) << "E is still connected";
    dialog->OnLiveUpgradeStatus(5, 7);
    Tick();
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Idle);

    // The next check shows the version the restarted recorder runs now.
    dialog->on_pushButton_CheckVersion_clicked();
    const SYSTEMINFO_HEADER after = Login(4, 0x00040201);
    dialog->OnLiveLogInInfoEvent(2, &after);
    EXPECT_EQ(Cell(0, 4), "1.2.4");
}

// A file larger than any package of its family has words of its own, beside those of a file of another kind, and
// at the dialog's default size they show whole in their column in every language.
TEST_F(DialogUpgradeTest, AFileTooLargeIsToldInItsOwnWordsWholeInEveryLanguage)
{
    struct Case
    {
        const char *language;
        QString tooLarge;
        QString otherKind;
    };
    const Case cases[] = {
        {"English", "File too large Error", "Different file Error"},
        {"Japanese", QString::fromUtf8("ファイルサイズ超過エラー"), QString::fromUtf8("ファイル不一致エラー")},
        {"Korean", QString::fromUtf8("파일 크기 초과 오류"), QString::fromUtf8("파일 불일치 오류")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(qEnvironmentVariable("TESSAR_BINARY_DIR") + "/client/lang/rc/lang/"
                                    + QLatin1String(c.language) + ".qm"));
        QCoreApplication::installTranslator(&translator);
        MakeDialog();
        dialog->show();
        OpenMB40NN();
        CheckAll({{1, 4}, {2, 4}, {5, 4}});
        dialog->on_sectionClicked(true);
        ScriptedMessages messages({{1, false}});
        dialog->on_pushButton_UpgradeStart_clicked();
        const SYSTEMINFO_HEADER h = Login(4, 0x00030201);
        for (unsigned short id : {1, 2, 5})
            dialog->OnLiveLogInInfoEvent(id, &h);
        dialog->OnLiveUpgradeStatus(2, UpgradeStatus::FileTooLarge);
        dialog->OnLiveUpgradeStatus(1, UpgradeStatus::FileDiffers);
        dialog->OnLiveUpgradeStatus(5, UpgradeStatus::Success);
        Tick();
        EXPECT_EQ(Cell(0, 6), c.tooLarge);
        EXPECT_EQ(Cell(1, 6), c.otherKind);
        EXPECT_EQ(dialog->RunMode(), UpgradeTick::Idle) << "a file too large ends its row";
        QTableWidget *table = dialog->Table();
        for (int row = 0; row < 2; ++row) {
            const QRect cell = table->visualItemRect(table->item(row, 6));
            EXPECT_LE(table->fontMetrics().horizontalAdvance(Cell(row, 6)) + 8, cell.width()) << row;
            EXPECT_LE(cell.right(), table->viewport()->width()) << row;
        }
        Photograph(*dialog, qPrintable(QStringLiteral("upgrade-file-too-large-%1.png").arg(QLatin1String(c.language))));
        dialog->close();
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST_F(DialogUpgradeTest, UpgradeEndAsksWhileRecordersWriteThenEmptiesTheTable)
{
    OpenMB40NN();
    CheckAll({{1, 4}, {2, 4}});
    dialog->on_sectionClicked(true);
    ScriptedMessages messages({{1, false}, {0, false}, {1, false}});
    dialog->on_pushButton_UpgradeStart_clicked();
    const SYSTEMINFO_HEADER h = Login(4, 0x00030201);
    dialog->OnLiveLogInInfoEvent(2, &h);
    dialog->OnLiveUpgradeStatus(2, 6);
    Tick();

    dialog->on_pushButton_UpgradeEnd_clicked(); // Cancel
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.messages()[1].contains("writing the firmware")) << messages.messages()[1].toStdString();
    EXPECT_EQ(Cell(0, 6), "Writing to memory.");
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Upgrading);

    Journal().clear();
    dialog->on_pushButton_UpgradeEnd_clicked();
    Settle();
    EXPECT_EQ(Journal(), (QStringList {"disconnect 2", "disconnect 1", "disconnect 5"}))
        << "both upgrade connections end, and E's check attempt";
    EXPECT_EQ(Data(0, 3).toInt(), 108);
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Idle);
    EXPECT_EQ(dialog->FirmwareFamily(), 0);
    EXPECT_EQ(dialog->FieldText("lineEdit_UpgradeFile"), "");
    EXPECT_EQ(dialog->FieldText("lineEdit_ChannelCount"), "");
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, true, false}));
    dialog->OnLiveDisconnectedEvent(2);
    Tick();
    EXPECT_EQ(dialog->Table()->rowCount(), 0);

    // With nothing running, Upgrade End asks nothing; Check Version on the empty table waits for it.
    dialog->on_pushButton_CheckVersion_clicked();
    Tick();
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {false, false, false}));
    dialog->on_pushButton_UpgradeEnd_clicked();
    EXPECT_EQ(messages.messages().size(), 3);
    EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, true, false}));
}

TEST_F(DialogUpgradeTest, DeviceListIsKeptWhileARunIsOn)
{
    OpenMB40NN();
    dialog->on_pushButton_CheckVersion_clicked();
    QList<DEVICEINFO> other {Device(0, "Z", 5)};
    GROUPINFO g;
    g.awDeviceID[g.wDeviceCount++] = 0;
    dialog->SetDeviceList({g}, &other);
    EXPECT_EQ(dialog->Table()->rowCount(), 3) << "a check is running";
    EXPECT_EQ(Cell(0, 2), "B");
    // Events for ids the dialog has no copy of change nothing.
    const SYSTEMINFO_HEADER h = Login(4, 1);
    dialog->OnLiveLogInInfoEvent(900, &h);
    dialog->OnLiveUpgradeStatus(900, 7);
    dialog->OnLiveDisconnectedEvent(900);
    dialog->on_pushButton_UpgradeEnd_clicked();
    Tick();
    OpenMB40NN();
    dialog->SetDeviceList({g}, &other);
    ASSERT_EQ(dialog->Table()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 2), "Z");
}
