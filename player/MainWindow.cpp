/*
 * Ties the player's buttons, slider, video screen and play list to the playback thread. User
 * actions become commands passed through Send into the thread's queue, and the thread's answers
 * arrive in OnPlayCommandResult, which updates the play state, the speed, the slider and the
 * buttons. Opening runs from OpenFiles or OpenInChain through PC_FileOpen to FileOpened or
 * FileRefused, either of which may lead to further commands. The play state also decides whether a
 * layout change or resize redraws the tiles or clears them. The thread has to be stopped before
 * the screen and its adapter go.
 */
#include "player/MainWindow.h"

#include "client/logs/DialogMessageBox.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"
#include "platform/DocumentsFolder.h"
#include "platform/RegularFile.h"
#include "player/DrawScreenAdapter.h"
#include "player/FileOrder.h"
#include "player/FlatButton.h"
#include "player/PlayerLog.h"
#include "player/PlayerSound.h"
#include "player/StillImage.h"
#include "player/TransportState.h"
#include "player/playListWindow.h"
#include "player/playThread.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cstring>
#include <utility>

namespace {

// A held step button waits this long before it starts to repeat, then steps about 33 times a
// second.
constexpr int kFirstRepeatMs = 1000;
constexpr int kRepeatMs = 30;

bool japanese()
{
    return QLocale().language() == QLocale::Japanese;
}

// Screen layout index of a layout command.
int screenLayout(int code)
{
    // PC_LAYOUT_1X1 gives 0. OnScreenEvent does the reverse when the screen reports its layout, so
    // the layout commands must stay consecutive and in the screen's order.
    return code - PC_LAYOUT_1X1;
}

// The largest width and height among the desktop's screens, as Tessar gives its screens: the picture size the
// digital zoom works in, which the screen widget never outgrows.
QSize largestScreenSize()
{
    QSize largest(0, 0);
    // Width and height grow separately: screens of 1920 x 1080 and 1080 x 1920 give 1920 x 1920.
    for (const QScreen *screen : QGuiApplication::screens())
        largest = largest.expandedTo(screen->geometry().size());
    return largest;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : MainWindow(parent, Options{}) {}

MainWindow::MainWindow(QWidget *parent, Options options) : QMainWindow(parent), m_options(std::move(options))
{
    m_qtTexts.Use(QLocale());
    setAcceptDrops(true);
    // The slots reach the dialogs and the folder opener only through these callable members, so
    // another function can be put in their place without touching the slots.
    chooseFiles = [](QWidget *w, const QString &folder) {
        return QFileDialog::getOpenFileNames(w, MainWindow::tr("Open File"), folder,
                                             MainWindow::tr("Data (*.vqb);;Clip File (*.exe);;All (*.*)"));
    };
    chooseFolder = [](QWidget *w) {
        return QFileDialog::getExistingDirectory(w, MainWindow::tr("Open"), QString(), QFileDialog::ShowDirsOnly);
    };
    openFolder = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    // Without a folder in the options, the executable's own folder is the one scanned below.
    if (m_options.programFolder.isEmpty())
        m_options.programFolder = QCoreApplication::applicationDirPath();

    // Has to come before any use of Button, which finds the widgets by the object names given
    // there, and before the use of m_pScreen and the labels.
    BuildForm();
    Button("pushButton_Restore")->hide();
    m_labelPlaySpeed->setText(QStringLiteral("| |"));
    SetPlayButtons(false, true, false);

    // Created without a parent, so it is a window of its own and no parent deletes it: the
    // destructor, closeEvent and the exit button do. It can be gone before this window, hence the
    // tests of m_pPlayList elsewhere.
    m_pPlayList = new playListWindow;
    m_pPlayList->SetOpenDirectory(&m_strLastFolder);

    m_pScreen->setObjectName(QStringLiteral("ScreenWidget"));
    m_pScreen->setMinimumSize(0, 80);
    m_pScreen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without a picture size the wheel's zoom stays off. This also empties every tile, so it comes before the names.
    const QSize full = largestScreenSize();
    m_pScreen->InitializeScreen(QString(), ScreenTabDescription(), full.width(), full.height());
    m_pScreen->SetPlayerMode(true);
    m_pScreen->SetBackgroundColor(0, 0, 0);
    m_pScreen->SetDateTimeFormat(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz"));
    m_pScreen->SetDisplayCameraTitle(true);
    m_pScreen->SetDisplayDeviceTitle(false);
    m_pScreen->SetOSDFontSize(13);
    m_pScreen->SetSearchMode();
    m_pScreen->SetTileCount(16);
    // Two digits here: tile 0 becomes "Camera01" and tile 63 "Camera64". ClearScreen and the
    // opening of a file later name the first 16 without the zero.
    for (int i = 0; i < 64; ++i)
        m_pScreen->SetTileCameraName(i, QStringLiteral("Camera%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    // Made after the screen is set up, because its constructor already publishes the tile
    // rectangles and the zoom.
    m_adapter = std::make_unique<DrawScreenAdapter>(m_pScreen);

    m_pPlayThread = new playThread(this, std::make_unique<PlayerSound>(m_options.audioDevices));
    // The thread gets its screen and picture hook before it starts, so it never runs without them.
    m_pPlayThread->setDrawScreen(m_adapter.get());
    m_pPlayThread->setPictureHook(m_options.beforeTilePicture);
    m_pPlayThread->start();

    m_pNextTimer = new QTimer(this);
    m_pPrevTimer = new QTimer(this);
    // Needs the thread, the play list and both timers to exist, and must itself come before the
    // first Send below: an unconnected signal would drop the command.
    InitSignalSlots();

    qCDebug(lcPlayer) << "Player" << QCoreApplication::applicationFilePath() << QCoreApplication::applicationPid();
    m_labelWindowTitle->setText(ProgramTitle());
    setWindowTitle(ProgramTitle());
    // There is nothing to move through until FileOpened enables the slider and sets its range.
    m_slider->setEnabled(false);
    // With a page step of 0, Qt moves nothing on a click beside the handle;
    // on_horizontalSliderPos_actionTriggered works out the step instead.
    m_slider->setPageStep(0);
    Send(PC_ChangePlaySpeed, 6);
    UpdateAudioButtons(0);
    on_pushButton_Div4x4_clicked();
    m_strLastFolder = LoadSaveAviPath();

    if (m_options.scanProgramFolder) {
        QStringList found;
        const QDir dir(m_options.programFolder);
        // No archive attribute here: every block file beside the program counts.
        for (const QString &name : dir.entryList({QStringLiteral("*.vqb")}, QDir::Files, QDir::Name))
            found << dir.filePath(name);
        // Opened without a pause command first, as dropped files are; OpenFiles then puts the
        // names, sorted here, into the order of their recordings.
        if (!found.isEmpty())
            OpenFiles(found, false);
    }
}

MainWindow::~MainWindow()
{
    // The list goes first: its events call into this window, which passes commands on to the
    // thread.
    delete m_pPlayList.data();
    StopThread();
    // The thread object goes before the screen and its adapter, which the thread drew into: its destructor shows
    // the thread checker the end of the thread, which Qt's wait() does not.
    delete m_pPlayThread;
    m_pPlayThread = nullptr;
}

void MainWindow::StopThread()
{
    // May run twice, from the exit button and again from the destructor; waiting for a thread that
    // has already ended returns at once.
    if (m_pPlayThread) {
        m_pPlayThread->stopThread();
        // The wait is what lets the caller delete things the thread used: stopThread alone does
        // not show that the thread has left its last picture.
        m_pPlayThread->wait();
    }
}

QString MainWindow::ProgramTitle() const
{
    // Only the last suffix is dropped: an executable named "player.v2.exe" gives "player.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QPushButton *MainWindow::Button(const char *name) const
{
    // Gives null for a name no button has, and callers use the result untested. A button renamed
    // in BuildForm must be renamed in every lookup too.
    return findChild<QPushButton *>(QString::fromLatin1(name));
}

void MainWindow::BuildForm()
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(720, 480);
    setMinimumSize(720, 400);
    QFont font(QStringLiteral("Verdana"));
    setFont(font);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    auto *column = new QVBoxLayout(central);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The in-window title bar of the form; the system frame carries the caption instead.
    auto *titleBar = new QWidget(central);
    titleBar->setObjectName(QStringLiteral("widget_TitleBar"));
    titleBar->setFixedHeight(20);
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(0, 0, 0, 0);
    m_labelWindowTitle = new QLabel(titleBar);
    m_labelWindowTitle->setObjectName(QStringLiteral("labelWindowTitle"));
    m_labelWindowTitle->setFixedHeight(18);
    titleRow->addWidget(m_labelWindowTitle, 1);
    for (const char *name : {"pushButton_Minimize", "pushButton_Restore", "pushButton_Max", "pushButton_AppExit"}) {
        QPushButton *b = MakeFlatButton(titleBar, name, 22, QString());
        // Replaces the square size MakeFlatButton has just fixed, so these buttons fit into the 20
        // pixel bar.
        b->setFixedSize(22, 18);
        titleRow->addWidget(b);
    }
    column->addWidget(titleBar);
    // Hidden but still needed: the window title is written to its label, and Button finds its
    // buttons whether they are visible or not.
    titleBar->hide();

    auto *screenGrid = new QGridLayout;
    screenGrid->setObjectName(QStringLiteral("gridLayout_Screen"));
    screenGrid->setSpacing(0);
    screenGrid->setContentsMargins(3, 5, 3, 0);
    m_pScreen = new QDrawScreen(central);
    screenGrid->addWidget(m_pScreen, 0, 0);
    // The stretch of 1 gives the screen the spare height; the tool bar below keeps its fixed 65
    // pixels.
    column->addLayout(screenGrid, 1);

    auto *toolBar = new QWidget(central);
    toolBar->setObjectName(QStringLiteral("widget_ToolBar"));
    toolBar->setFixedHeight(65);
    auto *toolGrid = new QGridLayout(toolBar);
    toolGrid->setObjectName(QStringLiteral("gridLayout_2"));
    toolGrid->setContentsMargins(0, 0, 0, 0);
    toolGrid->setHorizontalSpacing(1);

    auto makeButton = [](QWidget *parent, const char *name, int side, const QString &tip, bool checkable = false) {
        QPushButton *b = MakeFlatButton(parent, name, side, tip);
        b->setCheckable(checkable);
        return b;
    };

    auto *files = new QHBoxLayout;
    files->setObjectName(QStringLiteral("horizontalLayout_File"));
    files->setSpacing(5);
    files->setContentsMargins(10, 0, 0, 0);
    files->addWidget(makeButton(toolBar, "pushButton_FileOpen", 36, tr("File Open")));
    files->addWidget(makeButton(toolBar, "pushButton_Playlist", 36, tr("Play List")));
    files->addWidget(makeButton(toolBar, "pushButton_Audio_Use", 36, tr("Audio On")));
    files->addWidget(makeButton(toolBar, "pushButton_Audio_NUse", 36, tr("Audio Off")));
    files->addWidget(makeButton(toolBar, "pushButton_Capture", 36, tr("Save Image")));
    auto *spacer = new QLabel(toolBar);
    spacer->setObjectName(QStringLiteral("label_temp"));
    spacer->setFixedSize(10, 20);
    files->addWidget(spacer);
    toolGrid->addLayout(files, 0, 0);

    auto *middle = new QVBoxLayout;
    middle->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *progress = new QWidget(toolBar);
    progress->setObjectName(QStringLiteral("widget_Progress"));
    progress->setFixedHeight(20);
    auto *progressGrid = new QGridLayout(progress);
    progressGrid->setObjectName(QStringLiteral("gridLayout_3"));
    progressGrid->setContentsMargins(3, 0, 3, 0);
    progressGrid->addWidget(makeButton(progress, "pushButton_First", 16, tr("First")), 0, 0);
    m_slider = new QSlider(Qt::Horizontal, progress);
    m_slider->setObjectName(QStringLiteral("horizontalSliderPos"));
    m_slider->setMinimumSize(64, 15);
    m_slider->setFocusPolicy(Qt::NoFocus);
    progressGrid->addWidget(m_slider, 0, 2);
    progressGrid->addWidget(makeButton(progress, "pushButton_Last", 16, tr("Last")), 0, 3);
    middle->addWidget(progress);

    auto *transport = new QHBoxLayout;
    transport->setObjectName(QStringLiteral("horizontalLayout_4"));
    auto *speedPanel = new QWidget(toolBar);
    speedPanel->setObjectName(QStringLiteral("widget_PlaySpeed"));
    speedPanel->setFixedSize(69, 19);
    m_labelPlaySpeed = new QLabel(speedPanel);
    m_labelPlaySpeed->setObjectName(QStringLiteral("label_PlaySpeed"));
    m_labelPlaySpeed->setFixedSize(60, 20);
    transport->addWidget(speedPanel);
    auto *buttons = new QWidget(toolBar);
    buttons->setObjectName(QStringLiteral("widget_PlayButton"));
    buttons->setFixedSize(200, 31);
    auto *buttonGrid = new QGridLayout(buttons);
    buttonGrid->setObjectName(QStringLiteral("gridLayout_4"));
    buttonGrid->setContentsMargins(0, 0, 0, 0);
    buttonGrid->setSpacing(0);
    // Left to right as on the bar. The three checkable buttons double as the display of the play
    // state, which SetPlayButtons sets.
    const struct { const char *name; const char *tip; bool checkable; } play[] = {
        {"pushButton_Pre", "Previous", false},          {"pushButton_BackwardPlay_F", "Backward", false},
        {"pushButton_BackwardPlay", "Backward", true},  {"pushButton_Pause", "Pause", true},
        {"pushButton_ForwardPlay", "Forward", true},    {"pushButton_ForwardPlay_F", "Forward", false},
        {"pushButton_Next", "Next", false},
    };
    // The seven buttons take columns 2 to 8.
    int col = 2;
    for (const auto &b : play)
        buttonGrid->addWidget(makeButton(buttons, b.name, 28, tr(b.tip), b.checkable), 0, col++);
    transport->addWidget(buttons);
    auto *spacer2 = new QLabel(toolBar);
    spacer2->setObjectName(QStringLiteral("label_temp_2"));
    spacer2->setFixedSize(50, 20);
    transport->addWidget(spacer2);
    middle->addLayout(transport);
    toolGrid->addLayout(middle, 0, 1);

    auto *division = new QHBoxLayout;
    division->setObjectName(QStringLiteral("horizontalLayout_Division"));
    division->setSpacing(1);
    const char *const divNames[] = {"pushButton_Div1x1", "pushButton_Div2x2", "pushButton_Div3x3", "pushButton_Div4x4"};
    const char *const divTips[] = {"1X1", "2X2", "3X3", "4X4"};
    for (int i = 0; i < 4; ++i) {
        auto *b = makeButton(toolBar, divNames[i], 36, QString::fromLatin1(divTips[i]));
        b->setIconSize(QSize(36, 36));
        division->addWidget(b);
    }
    toolGrid->addLayout(division, 0, 4);

    auto *toolRow = new QHBoxLayout;
    toolRow->setObjectName(QStringLiteral("playButtonLayout"));
    toolRow->setContentsMargins(2, 0, 2, 2);
    toolRow->addWidget(toolBar);
    column->addLayout(toolRow);
    setCentralWidget(central);

    // Belongs to the window and not to a menu, since the context menu is built anew each time and
    // only borrows the action.
    m_actionSaveImage = new QAction(tr("Save Image"), this);
    m_actionSaveImage->setObjectName(QStringLiteral("actionSaveImage"));
}

void MainWindow::InitSignalSlots()
{
    connect(m_pScreen, &QDrawScreen::sig_ScreenEvent, this, &MainWindow::OnScreenEvent);
    // Direct, so OnPlayEvent runs inside the emit, while the path list the signal points to still
    // exists.
    connect(m_pPlayList, &playListWindow::playEventEmited, this, &MainWindow::OnPlayEvent, Qt::DirectConnection);
    // Emitted on the playback thread, this is queued by Qt and handled on the GUI thread, so the
    // slot may touch widgets. It also means an answer is handled some time after its command was
    // sent.
    connect(m_pPlayThread, &playThread::playEventResultSignal, this, &MainWindow::OnPlayCommandResult);
    connect(m_pNextTimer, &QTimer::timeout, this, &MainWindow::NextFrameSlot);
    connect(m_pPrevTimer, &QTimer::timeout, this, &MainWindow::PrevFrameSlot);
    // Direct, so the queue function runs on the sender's thread before Send returns. Callers pass
    // the address of a local path list, which a queued call would find destroyed.
    connect(this, &MainWindow::sig_playEventEmited, m_pPlayThread, &playThread::playCommandQueueAdd,
            Qt::DirectConnection);
    connect(this, &MainWindow::sig_CameoContextMenu, this, &MainWindow::OnCameoContextMenu);
    connect(m_actionSaveImage, &QAction::triggered, this, &MainWindow::on_actionSaveImage_triggered);

    const std::pair<const char *, void (MainWindow::*)()> clicked[] = {
        {"pushButton_Minimize", &MainWindow::on_pushButton_Minimize_clicked},
        {"pushButton_Restore", &MainWindow::on_pushButton_Restore_clicked},
        {"pushButton_Max", &MainWindow::on_pushButton_Max_clicked},
        {"pushButton_AppExit", &MainWindow::on_pushButton_AppExit_clicked},
        {"pushButton_FileOpen", &MainWindow::on_pushButton_FileOpen_clicked},
        {"pushButton_Playlist", &MainWindow::on_pushButton_Playlist_clicked},
        {"pushButton_Audio_Use", &MainWindow::on_pushButton_Audio_Use_clicked},
        {"pushButton_Audio_NUse", &MainWindow::on_pushButton_Audio_NUse_clicked},
        {"pushButton_Capture", &MainWindow::on_pushButton_Capture_clicked},
        {"pushButton_First", &MainWindow::on_pushButton_First_clicked},
        {"pushButton_Last", &MainWindow::on_pushButton_Last_clicked},
        {"pushButton_Pause", &MainWindow::on_pushButton_Pause_clicked},
        {"pushButton_ForwardPlay", &MainWindow::on_pushButton_ForwardPlay_clicked},
        {"pushButton_BackwardPlay", &MainWindow::on_pushButton_BackwardPlay_clicked},
        {"pushButton_ForwardPlay_F", &MainWindow::on_pushButton_ForwardPlay_F_clicked},
        {"pushButton_BackwardPlay_F", &MainWindow::on_pushButton_BackwardPlay_F_clicked},
        {"pushButton_Div1x1", &MainWindow::on_pushButton_Div1x1_clicked},
        {"pushButton_Div2x2", &MainWindow::on_pushButton_Div2x2_clicked},
        {"pushButton_Div3x3", &MainWindow::on_pushButton_Div3x3_clicked},
        {"pushButton_Div4x4", &MainWindow::on_pushButton_Div4x4_clicked},
    };
    // A name in the table without a button would give connect a null sender, and the click would
    // do nothing.
    for (const auto &[name, slot] : clicked)
        connect(Button(name), &QPushButton::clicked, this, slot);
    // Stepping needs the press and the release separately, because holding the button repeats the
    // step.
    connect(Button("pushButton_Next"), &QPushButton::pressed, this, &MainWindow::on_pushButton_Next_pressed);
    connect(Button("pushButton_Next"), &QPushButton::released, this, &MainWindow::on_pushButton_Next_released);
    connect(Button("pushButton_Pre"), &QPushButton::pressed, this, &MainWindow::on_pushButton_Pre_pressed);
    connect(Button("pushButton_Pre"), &QPushButton::released, this, &MainWindow::on_pushButton_Pre_released);
    // Three signals share the work: valueChanged while the handle is dragged, sliderReleased at
    // the end of a drag, and actionTriggered for steps made without dragging.
    connect(m_slider, &QSlider::valueChanged, this, &MainWindow::on_horizontalSliderPos_valueChanged);
    connect(m_slider, &QSlider::sliderReleased, this, &MainWindow::on_horizontalSliderPos_sliderReleased);
    connect(m_slider, &QSlider::actionTriggered, this, &MainWindow::on_horizontalSliderPos_actionTriggered);
}

void MainWindow::Send(PLAY_COMMAMD command, long long value1, long long value2, QStringList *paths)
{
    // Runs playCommandQueueAdd before it returns. What the command did is known only when
    // OnPlayCommandResult is called.
    emit sig_playEventEmited(command, value1, value2, paths);
}

void MainWindow::SetPlayButtons(std::optional<bool> forward, std::optional<bool> pause, std::optional<bool> backward)
{
    // An empty optional leaves its button as it is. setChecked does not emit clicked, so showing a
    // state here never sends a command.
    if (forward)
        Button("pushButton_ForwardPlay")->setChecked(*forward);
    if (pause)
        Button("pushButton_Pause")->setChecked(*pause);
    if (backward)
        Button("pushButton_BackwardPlay")->setChecked(*backward);
}

void MainWindow::UpdateAudioButtons(int channel)
{
    // Asks the thread instead of keeping a copy of the state. One of the two buttons shows at a
    // time, in the same place: Use while the channel's sound is on, NUse while it is off.
    const bool on = m_pPlayThread->isAudioOn(channel);
    Button("pushButton_Audio_Use")->setVisible(on);
    Button("pushButton_Audio_NUse")->setVisible(!on);
}

void MainWindow::NameTiles(const char *format, bool twoDigits)
{
    // `format` must hold a %1 for the number. "Camera%1" names tile 0 "Camera1", or "Camera01"
    // with two digits.
    for (int i = 0; i < 16; ++i)
        m_pScreen->SetTileCameraName(
            i, QString::fromLatin1(format).arg(i + 1, twoDigits ? 2 : 1, 10, QLatin1Char('0')));
}

void MainWindow::ClearScreen()
{
    // What the screen no longer shows is not drawn again at a resize or layout change, nor saved.
    m_pPlayThread->forgetTilePictures();
    m_pScreen->ClearAllTileImages();
    m_pScreen->ClearAllTileTexts(true, true, true, true, true, true);
    // After the texts are cleared, not before, as that would wipe the names again.
    NameTiles("Camera%1", false);
}

QString MainWindow::LoadSaveAviPath()
{
    // Only an installed player reads the main client's settings; a copy on backup media does not.
#ifdef TESSAR_INSTALL_BIN
    const QString installed = QFileInfo(QStringLiteral(TESSAR_INSTALL_BIN)).canonicalFilePath();
    // Canonical paths have their symbolic links resolved, so the same folder reached by two ways
    // compares equal. The installed path is empty when that folder doesn't exist, which counts as
    // not installed.
    if (installed.isEmpty() || QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath() != installed)
        return {};
#else
    return {};
#endif
    const QString folder = platform::DocumentsFolder::path();
    if (folder.isEmpty())
        return {};
    // Read before the window shows: a FIFO or a device at the name is passed over, never waited on.
    QFile file;
    // The name is appended as it is, so the folder's path has to end in a separator.
    if (platform::RegularFile::open(folder + QStringLiteral("Systemsetupinfo.xml"), file,
                                    platform::RegularFile::Links::Followed)
        != platform::RegularFile::Status::Ok)
        return {};
    QXmlStreamReader xml(&file);
    // Another root element, or a file that is not XML, gives an empty path; the file dialog then
    // gets no folder to start in.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("SetupData"))
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("SaveAviPath"))
            return QDir::fromNativeSeparators(xml.readElementText());
        // Steps over the whole element with its children. Without it the next call would go down
        // into that element, and its end would finish the loop early.
        xml.skipCurrentElement();
    }
    return {};
}

long long MainWindow::PrepareFileOpen(const QString &)
{
    // Names left from the file before are replaced before the open is queued. The 0 returned is
    // the start offset that callers send along with PC_FileOpen.
    NameTiles("Camera%1", false);
    return 0;
}

void MainWindow::OrderBySourceAndTime(QStringList &paths)
{
    FileOrder::OrderBySourceAndTime(paths);
}

void MainWindow::OpenFiles(QStringList paths, bool pauseFirst)
{
    for (QString &p : paths)
        p = QDir::fromNativeSeparators(p);
    // Before the list is shown and the first path taken, since the first path after ordering is
    // the file that opens.
    OrderBySourceAndTime(paths);
    if (paths.isEmpty())
        return;
    m_pPlayList->SetFileList(paths);
    // The user chose this file, so if it is refused FileRefused must not go on to the next one by
    // itself.
    m_chainOpen = false;
    const long long offset = PrepareFileOpen(paths.first());
    if (pauseFirst)
        Send(PC_Pause);
    // The first value tells the kinds of PC_FileOpen apart: 1 opens a chosen file, 2 the next one
    // of a repeat chain, 0 closes.
    Send(PC_FileOpen, 1, offset, &paths);
    on_pushButton_Playlist_clicked();
}

void MainWindow::on_pushButton_FileOpen_clicked()
{
    const QStringList chosen = chooseFiles(this, m_strLastFolder);
    // A cancelled dialog gives an empty list; what is playing goes on and the remembered folder
    // stays.
    if (chosen.isEmpty())
        return;
    m_strLastFolder = QFileInfo(QDir::fromNativeSeparators(chosen.first())).absolutePath();
    OpenFiles(chosen, true);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Web addresses carry this format too, so accepting the drag promises nothing yet: dropEvent
    // picks out the local files.
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    // With no local file among the addresses the drop is left unaccepted and the present file
    // plays on.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    OpenFiles(paths, false);
}

void MainWindow::wheelEvent(QWheelEvent *event)
{
    if (event->angleDelta().y() > 0)
        on_pushButton_SpeedUp_clicked();
    else
        on_pushButton_SpeedDn_clicked();
    event->accept();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The list is a window of its own and would stay behind when this one is dragged.
    if (m_pPlayList && m_pPlayList->isVisible())
        m_pPlayList->move(PlayListPlace());
}

QPoint MainWindow::PlayListPlace() const
{
    const QSize list = m_pPlayList->frameGeometry().size();
    const QRect area = screen()->availableGeometry();
    const QRect self = frameGeometry();
    constexpr int gap = 15;
    QPoint at;
    if (isMaximized()) {
        // A maximised window leaves no room beside it, so the list lies over its right end: on a
        // 1920 wide screen a 300 wide list starts at 1920 - 300 - 15 = 1605.
        at = QPoint(self.right() + 1 - list.width() - gap, area.top());
    } else {
        // On the right; on the left where the screen ends first on the right, as at its right edge.
        at = QPoint(self.right() + 1 + gap, y());
        // QRect's right() is the last pixel inside, hence each + 1. On a 1920 wide screen, a
        // window at 1100 that is 720 wide has right() 1819, so a 300 wide list would start at 1835
        // and end at 2135. It goes to 1100 - 15 - 300 = 785 on the left instead.
        if (at.x() + list.width() > area.right() + 1 && self.left() - gap - list.width() >= area.left())
            at.setX(self.left() - gap - list.width());
    }
    // Never off the screen, even where neither side has room: over the window then.
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - list.width())));
    // qMax keeps the upper bound from falling below the lower one: with 700 pixels of height and a
    // list of 800 the bound would be -100, and becomes 0. The top of the list then stays in view.
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - list.height())));
    return at;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Qt ends the application when its last window closes; a play list left open would keep the
    // program running.
    delete m_pPlayList.data();
    event->accept();
}

void MainWindow::on_pushButton_Max_clicked()
{
    // Read before the change: the buttons below are set from the state the window was in, so
    // exactly one of Max and Restore is visible.
    const bool maximized = isMaximized();
    if (maximized)
        showNormal();
    else
        showMaximized();
    Button("pushButton_Max")->setVisible(maximized);
    Button("pushButton_Restore")->setVisible(!maximized);
}

void MainWindow::on_pushButton_Minimize_clicked()
{
    // Having no parent, the list would stay on the desktop while the player is minimised.
    if (m_pPlayList)
        m_pPlayList->hide();
    if (!(isMinimized() && isVisible()))
        showMinimized();
}

void MainWindow::on_pushButton_AppExit_clicked()
{
    // The thread ends before the window closes, so no picture is drawn during the closing. The
    // destructor's own call then finds it finished.
    StopThread();
    delete m_pPlayList.data();
    close();
}

void MainWindow::on_pushButton_Playlist_clicked()
{
    if (!m_pPlayList)
        return;
    m_pPlayList->move(PlayListPlace());
    m_pPlayList->raise();
    m_pPlayList->show();
}

void MainWindow::on_pushButton_Audio_Use_clicked()
{
    // This button is visible while the channel's sound is on, so its click asks for off with 0;
    // the other button sends 1.
    Send(PC_AudioUse, m_iSelectedChannel, 0);
}

void MainWindow::on_pushButton_Audio_NUse_clicked()
{
    Send(PC_AudioUse, m_iSelectedChannel, 1);
}

void MainWindow::on_pushButton_First_clicked()
{
    // Sets off valueChanged, but that slot ignores changes made while the handle isn't held, so
    // PC_First is the only command sent.
    m_slider->setValue(0);
    Send(PC_First);
}

void MainWindow::on_pushButton_Last_clicked()
{
    Send(PC_Last);
}

void MainWindow::on_pushButton_Pause_clicked()
{
    Send(PC_Pause);
    Send(PC_ChangePlaySpeed, 6);
}

void MainWindow::on_pushButton_ForwardPlay_clicked()
{
    // A new direction starts out of a pause and at speed 6, so the speed reached in the other
    // direction is not carried over.
    Send(PC_Pause);
    Send(PC_ChangePlaySpeed, 6);
    Send(PC_ForwardPlay);
}

void MainWindow::on_pushButton_BackwardPlay_clicked()
{
    Send(PC_Pause);
    Send(PC_ChangePlaySpeed, 6);
    Send(PC_BackwardPlay);
}

void MainWindow::on_pushButton_ForwardPlay_F_clicked()
{
    // Speeds up only play that already runs forward. m_iSpeed is not raised here: it follows when
    // the thread reports the change, which keeps the label and the thread in step.
    if (m_pPlayThread->getPlayCommand() == PC_ForwardPlay && m_iSpeed < TransportState::kFastestSpeed)
        Send(PC_ChangePlaySpeed, m_iSpeed + 1);
}

void MainWindow::on_pushButton_BackwardPlay_F_clicked()
{
    if (m_pPlayThread->getPlayCommand() == PC_BackwardPlay && m_iSpeed < TransportState::kFastestSpeed)
        Send(PC_ChangePlaySpeed, m_iSpeed + 1);
}

void MainWindow::on_pushButton_SpeedUp_clicked()
{
    // Reached from the wheel; unlike the fast play buttons it works in either direction and also
    // while paused.
    if (m_iSpeed < TransportState::kFastestSpeed)
        Send(PC_ChangePlaySpeed, m_iSpeed + 1);
}

void MainWindow::on_pushButton_SpeedDn_clicked()
{
    if (m_iSpeed > TransportState::kSlowestSpeed)
        Send(PC_ChangePlaySpeed, m_iSpeed - 1);
}

void MainWindow::StepPressed(QTimer *timer, PLAY_COMMAMD command, const QString &label)
{
    // The first step goes out at once, so a short click moves exactly one frame; the timer matters
    // only when the button stays down.
    Send(command);
    timer->setSingleShot(true);
    timer->start(kFirstRepeatMs);
    m_labelPlaySpeed->setText(label);
}

void MainWindow::StepReleased(QTimer *timer)
{
    // Stopping the timer is what ends the repetition. The label and buttons show the pause at
    // once, without waiting for an answer from the thread.
    timer->stop();
    m_labelPlaySpeed->setText(QStringLiteral("| |"));
    SetPlayButtons(false, true, false);
}

// After the first second of a held button, one command every 30 ms.
void MainWindow::StepRepeat(QTimer *timer, PLAY_COMMAMD command, const char *button)
{
    // The timer's mode is the memory here: single-shot means the first second has just passed, and
    // that timeout only starts the repetition. A button held for 1.1 seconds steps at 0, 1030,
    // 1060 and 1090 ms, four times in all. StepPressed sets single-shot again for the next press.
    if (!timer->isSingleShot()) {
        Send(command);
    } else if (Button(button)->isDown()) {
        timer->setSingleShot(false);
        timer->start(kRepeatMs);
    }
}

void MainWindow::on_pushButton_Next_pressed()
{
    StepPressed(m_pNextTimer, PC_Next, QStringLiteral("| >"));
}

void MainWindow::on_pushButton_Next_released()
{
    StepReleased(m_pNextTimer);
}

void MainWindow::on_pushButton_Pre_pressed()
{
    StepPressed(m_pPrevTimer, PC_Previous, QStringLiteral("< l"));
}

void MainWindow::on_pushButton_Pre_released()
{
    StepReleased(m_pPrevTimer);
}

void MainWindow::NextFrameSlot()
{
    StepRepeat(m_pNextTimer, PC_Next, "pushButton_Next");
}

void MainWindow::PrevFrameSlot()
{
    StepRepeat(m_pPrevTimer, PC_Previous, "pushButton_Pre");
}

void MainWindow::on_pushButton_Div2x2_clicked()
{
    // With 3x3 disabled, a click while 2x2 is already shown would bring nothing new and is
    // dropped; in other cases it is sent even if the layout is the same.
    if (!Button("pushButton_Div3x3")->isEnabled() && m_iCurLayout == PC_LAYOUT_2X2)
        return;
    Send(PC_LAYOUT_2X2);
}

void MainWindow::on_pushButton_Div3x3_clicked()
{
    if (!Button("pushButton_Div4x4")->isEnabled() && m_iCurLayout == PC_LAYOUT_3X3)
        return;
    Send(PC_LAYOUT_3X3);
}

void MainWindow::on_horizontalSliderPos_valueChanged(int value)
{
    // The value also changes when the program moves the handle, as on_pushButton_First_clicked
    // does. Without this test such a move would be sent back to the thread as a seek.
    if (!m_slider->isSliderDown())
        return;
    ClearScreen();
    Send(PC_PlayPosMove, value);
}

void MainWindow::on_horizontalSliderPos_sliderReleased()
{
    ClearScreen();
    // Ends the drag: the moves sent on the way are followed by one final place, which the thread
    // answers with the place its pictures show.
    Send(PC_PlayPosMoveStop, m_slider->value());
}

void MainWindow::on_horizontalSliderPos_actionTriggered(int action)
{
    const std::optional<int> to = TransportState::PageStep(m_slider->value(), m_slider->minimum(), m_slider->maximum(), action);
    // No value means the action is not a step to handle here, and Qt's own treatment of it stands.
    if (!to)
        return;
    // The handle goes to the place asked for at once, so the next click steps on from there; the thread's
    // result then puts it where the pictures are.
    m_slider->setSliderPosition(*to);
    ClearScreen();
    // The handle isn't held, so valueChanged sends nothing; move and stop are both sent here, in
    // the order a drag would give them.
    Send(PC_PlayPosMove, *to);
    Send(PC_PlayPosMoveStop, *to);
}

void MainWindow::OnPlayEvent(int command, int value1, int, QStringList *pstrListFilePath)
{
    if (command == PC_FileOpen) {
        // An open or close asked for in the list ends a running chain, as OpenFiles does.
        m_chainOpen = false;
        if (value1 == 1) {
            if (!pstrListFilePath || pstrListFilePath->isEmpty())
                return;
            const long long offset = PrepareFileOpen(pstrListFilePath->first());
            Send(PC_FileOpen, 1, offset, pstrListFilePath);
        } else {
            // The pictures of the file on their way from the thread are refused before the close is queued.
            m_pPlayThread->closeTiles();
            Send(PC_FileOpen, 0, 0, pstrListFilePath);
            ClearScreen();
        }
        SetPlayButtons(false, true, false);
    } else if (command == PC_RotationMode) {
        // Only stored: it is read when forward play runs out and when a file of the chain is
        // refused.
        m_bRepeat = value1 != 0;
    }
}

void MainWindow::OnfileEventSignal(const QString &strOpenFilePath)
{
    m_chainOpen = false;
    QStringList one{strOpenFilePath};
    Send(PC_FileOpen, 1, 0, &one);
}

void MainWindow::FollowPosition(int value)
{
    // A handle the user holds is left alone, or it would jump away under the mouse. The signals
    // are blocked because this move comes from the thread and must not set off the slots again.
    if (!m_slider->isSliderDown() && m_slider->value() != value) {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(value);
    }
}

void MainWindow::OnPlayCommandResult(int iPlayCommand, int iValue)
{
    // Kept so that the label and buttons are touched at the end only if this result changed the
    // state or the speed.
    const int state = m_iPlayState;
    const int speed = m_iSpeed;
    switch (iPlayCommand) {
    case PC_Pause:
        m_iPlayState = PC_Pause;
        break;
    case PC_First:
    case PC_Last:
        NameTiles("Camera%1", false);
        m_iPlayState = PC_Pause;
        FollowPosition(iValue);
        break;
    case PC_Previous:
    case PC_Next:
        m_iPlayState = iPlayCommand;
        FollowPosition(iValue);
        break;
    case PC_BackwardPlay:
    case PC_ForwardPlay:
        // -1 in place of a position means play has run out. With repeat on, forward play goes on
        // into the list's next file; backward play, or a list with no next file, ends in a pause
        // at speed 6.
        if (iValue == -1) {
            if (m_bRepeat && iPlayCommand == PC_ForwardPlay) {
                const QString next = m_pPlayList ? m_pPlayList->GetNextFile() : QString();
                if (!next.isEmpty()) {
                    OpenInChain(next);
                    // Leaves the switch with the play state unchanged, so the buttons go on
                    // showing forward play while the next file opens.
                    break;
                }
            }
            m_iSpeed = 6;
            Send(PC_Pause);
            Send(PC_ChangePlaySpeed, 6);
        } else {
            m_iPlayState = iPlayCommand;
            FollowPosition(iValue);
        }
        break;
    case PC_ChangePlaySpeed:
        m_iSpeed = iValue;
        break;
    case PC_PlayPosMoveStop:
        // The thread cleared the tiles itself, in order with the pictures it hands the screen, and reports after
        // the move with the place its pictures show: a clear here would wipe them. Only the names the clear took
        // are given back, and the handle goes to that place.
        NameTiles("Camera%1", false);
        FollowPosition(iValue);
        break;
    case PC_FileOpen:
        // Any answer of 1 or more is an opened file, and the number tells FileOpened how to start
        // it.
        if (iValue >= 1)
            FileOpened(iValue);
        else
            FileRefused();
        break;
    case PC_LAYOUT_1X1:
        // The single tile is the one layout that asks the screen for its page; the larger ones
        // below start at page 0.
        m_pScreen->ChangeLayout(0, false, m_pScreen->GetNextPage(64));
        UpdateAudioButtons(m_iSelectedChannel);
        break;
    case PC_LAYOUT_2X2:
    case PC_LAYOUT_3X3:
    case PC_LAYOUT_4X4:
        m_pScreen->ChangeLayout(screenLayout(iPlayCommand), false, 0);
        UpdateAudioButtons(m_iSelectedChannel);
        break;
    case PC_AudioUse:
        UpdateAudioButtons(m_iSelectedChannel);
        break;
    default:
        break;
    }
    // ForPlayState turns both values into label and buttons together, so a new speed alone also
    // renews the label.
    if (state != m_iPlayState || speed != m_iSpeed) {
        const TransportState::Controls c = TransportState::ForPlayState(m_iPlayState, m_iSpeed);
        m_labelPlaySpeed->setText(c.label);
        SetPlayButtons(c.forward, c.pause, c.backward);
    }
}

void MainWindow::OpenInChain(const QString &path)
{
    // Set before the command goes out, since the answer to it is where the flag is read.
    m_chainOpen = true;
    QStringList one{path};
    Send(PC_FileOpen, 2, PrepareFileOpen(path), &one);
}

void MainWindow::FileRefused()
{
    // Read and cleared in one step, so the mark covers this one open and a later refusal is not
    // taken for part of the chain.
    const bool inChain = std::exchange(m_chainOpen, false);
    const playThread::Refused refused = m_pPlayThread->getRefused();
    // Without a refused path there is nothing to report, and the window stays as it is.
    if (refused.path.isEmpty())
        return;
    QString reason;
    switch (refused.why) {
    case BackupFileReader::Refusal::NoSlot:
        reason = tr("Too many files are open.");
        break;
    case BackupFileReader::Refusal::NotABackup:
        reason = tr("It is not a backup file.");
        break;
    case BackupFileReader::Refusal::Unfinished:
        reason = tr("The file is incomplete: it was cut short or never finished.");
        break;
    case BackupFileReader::Refusal::BadTrailer:
        reason = tr("The end of the file is damaged or of an unknown version.");
        break;
    case BackupFileReader::Refusal::BadIndex:
        reason = tr("The index of the file is damaged.");
        break;
    case BackupFileReader::Refusal::BadFirstRecord:
        reason = tr("The first record of the file is damaged: there is no picture to start from.");
        break;
    default:
        reason = tr("The file cannot be read.");
        break;
    }
    qCWarning(lcPlayer) << "refused" << refused.path << reason;
    if (m_pPlayList)
        m_pPlayList->SetRefusedFile(refused.path, reason);
    // The playback thread closed the file before this one: nothing plays, and the window says so.
    m_slider->setEnabled(false);
    ClearScreen();
    m_labelWindowTitle->setText(ProgramTitle());
    // Set here, not through a result, so the controls are renewed by hand just below.
    m_iPlayState = PC_Pause;
    const TransportState::Controls c = TransportState::ForPlayState(m_iPlayState, m_iSpeed);
    m_labelPlaySpeed->setText(c.label);
    SetPlayButtons(c.forward, c.pause, c.backward);
    // The box runs its own event loop, in which results and clicks are still handled. The window
    // is therefore brought into its stopped state before the box opens, not after.
    DialogMessageBox box(this);
    box.SetMessage(tr("This file cannot be played.\n\n%1\n\n%2").arg(QDir::toNativeSeparators(refused.path), reason));
    box.exec();
    // Looked up after the box has closed, because repeat may have been switched off or the list
    // deleted meanwhile. Only a refusal within a chain goes on; a file the user chose himself
    // stops here.
    const QString next = inChain && m_bRepeat && m_pPlayList ? m_pPlayList->GetNextFile() : QString();
    if (!next.isEmpty()) {
        OpenInChain(next);
        return;
    }
    m_iSpeed = 6;
    Send(PC_ChangePlaySpeed, 6);
}

void MainWindow::FileOpened(int value)
{
    // A file the chain reached past a refused one plays on like any other in the chain.
    if (std::exchange(m_chainOpen, false))
        value = PC_ForwardPlay;
    // 0 when the recorder's channel count is unknown. The tile count then falls back to 16, while
    // ForChannelCount gets the number as it was read.
    const int channels = int(m_pPlayThread->getTrailerValue());
    // A file that does not say how many channels its recorder had shows the player's 16 tiles.
    m_pScreen->SetTileCount(channels > 0 && channels <= 64 ? channels : 16);
    const TransportState::LayoutChoice choice = TransportState::ForChannelCount(channels);
    m_pScreen->ChangeLayout(choice.screenLayout, true, 0);
    // Both are set to the new layout, so the first double click does not return to a layout of the
    // file before.
    m_iCurLayout = m_iPrevLayout = choice.code;
    const char *const names[] = {"pushButton_Div1x1", "pushButton_Div2x2", "pushButton_Div3x3", "pushButton_Div4x4"};
    for (int i = 0; i < 4; ++i)
        Button(names[i])->setEnabled(choice.enabled[i]);
    UpdateAudioButtons(m_iSelectedChannel);
    if (m_pPlayList)
        m_pPlayList->SetPlayingFile(m_pPlayThread->getFileName());
    m_slider->setEnabled(true);
    // From here on, slider values are places within this duration, and they go to the thread
    // unchanged as PC_PlayPosMove. A change of value caused by the new range sends nothing, as the
    // handle isn't held.
    m_slider->setRange(0, int(m_pPlayThread->getPlayDuration()));
    qCDebug(lcPlayer) << "OnPlayCommandResult Success" << value << m_pPlayThread->getIndexCount() - 1;
    // Play must start from the matching end: the first picture for forward, the last for backward.
    // Any other value clears the tiles and shows the first picture without playing.
    if (value == PC_ForwardPlay) {
        Send(PC_First);
        Send(PC_ForwardPlay);
    } else if (value == PC_BackwardPlay) {
        Send(PC_Last);
        Send(PC_BackwardPlay);
    } else {
        ClearScreen();
        Send(PC_First);
    }
    m_labelWindowTitle->setText(ProgramTitle() + QStringLiteral(" -  ")
                                + QFileInfo(m_pPlayThread->getFileName()).fileName());
}

void MainWindow::OnScreenEvent(int iEventType, int iValue1, int iValue2, int)
{
    switch (iEventType) {
    case SME_RIGHT_PRESS:
    case SME_CONTEXT_MENU:
        emit sig_CameoContextMenu(iValue1);
        break;
    case SME_PRESS:
    case SME_RELEASE:
        // The selected channel is the one the sound buttons act on and show.
        m_iSelectedChannel = iValue1;
        break;
    case SME_DOUBLECLICK:
        // Switches between one tile and the layout before it. From 3x3 the first double click
        // keeps 3x3 as the previous layout and sends 1x1; the second sends 3x3 and keeps 1x1 as
        // the previous one.
        if (m_iCurLayout == PC_LAYOUT_1X1) {
            Send(PLAY_COMMAMD(m_iPrevLayout));
            m_iCurLayout = m_iPrevLayout;
            m_iPrevLayout = PC_LAYOUT_1X1;
        } else {
            m_iPrevLayout = m_iCurLayout;
            m_iCurLayout = PC_LAYOUT_1X1;
            Send(PC_LAYOUT_1X1);
        }
        break;
    case SME_SCREEN_LAYOUT_CHANGED:
        // Published first, so that the thread already finds the new rectangles when the mask
        // brings other channels into view.
        m_adapter->Publish();
        m_pPlayThread->setChannelMask(TransportState::ChannelMask(iValue1, iValue2));
        m_iCurLayout = iValue1 + PC_LAYOUT_1X1;
        RefreshTiles();
        break;
    // The same channels stay on the page at another size, so the mask needs no change.
    case SME_SCREEN_RESIZE:
        m_adapter->Publish();
        RefreshTiles();
        break;
    case SME_ZOOM_CHANGED:
        m_adapter->Publish();
        // During play the next picture brings the new zoom by itself; a still picture has to be
        // drawn again.
        if (m_iPlayState != PC_BackwardPlay && m_iPlayState != PC_ForwardPlay)
            RedrawTile(iValue1);
        break;
    default:
        break;
    }
}

void MainWindow::RefreshTiles()
{
    // A stopped tile would get no new picture, so the last one is drawn again at the new size.
    // During play the old pictures are cleared and the next frames fill the tiles.
    if (m_iPlayState != PC_BackwardPlay && m_iPlayState != PC_ForwardPlay) {
        for (int t = 0; t < 64; ++t)
            RedrawTile(t);
    } else {
        ClearScreen();
    }
}

void MainWindow::RedrawTile(int tile)
{
    const QRect r = m_pScreen->GetTileRect(tile);
    // An empty rectangle means the tile isn't on the current page.
    if (r.isEmpty())
        return;
    m_pPlayThread->redrawTile(tile, r.width(), r.height());
}

void MainWindow::OnCameoContextMenu(int)
{
    QMenu menu(this);
    // Set at each opening, so the text follows the locale in force at that moment.
    m_actionSaveImage->setText(japanese() ? QStringLiteral("イメージ保存") : QStringLiteral("Save Image"));
    menu.addAction(m_actionSaveImage);
    qCDebug(lcPlayer) << "MenuScreen = " << QCursor::pos();
    // Returns only once the menu is closed, which is why the menu can live on the stack.
    menu.exec(QCursor::pos());
}

void MainWindow::on_actionSaveImage_triggered()
{
    const int tile = m_pScreen->GetSelectedTile();
    const QImage picture = m_pPlayThread->getTilePicture(tile);
    // A tile with no picture ends the command without a message, before a folder is asked for.
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return;
    const QString folder = chooseFolder(this);
    if (folder.isEmpty())
        return;
    const TileFrameStore::FrameTime t = m_pScreen->Model().GetTileFrameTime(tile);
    // Widened to 64 bits before the multiplication, which would overflow 32: 1,000,000,000 s and
    // 250 ms give 1,000,000,000,250. The picture's own flag chooses local time or UTC, so the time
    // matches the one recorded with it.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(qint64(t.sec) * 1000 + t.msec, t.local ? Qt::LocalTime : Qt::UTC);
    const QString saved = StillImage::Save(picture, folder, tile, time);
    DialogMessageBox box(this);
    // An empty name means nothing was saved; the message then names the file that was to be
    // written.
    if (saved.isEmpty()) {
        box.SetMessage(tr("Could not save image\n\n%1\n").arg(TransportState::StillImageName(tile, time)));
        box.exec();
        return;
    }
    if (japanese()) {
        box.SetMessage(tr("画像保存完了\n\n%1\n").arg(saved));
        box.AddButton(tr("開く"));
    } else {
        box.SetMessage(tr("Completed save image\n\n%1\n").arg(saved));
        box.AddButton(tr("Open"));
    }
    box.exec();
    if (box.GetResult() == 2)
        openFolder(QUrl::fromLocalFile(folder));
}
