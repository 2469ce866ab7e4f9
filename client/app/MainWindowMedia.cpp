// The main window's live audio and two-way talk, PTZ commands, snapshots and live AVI recording.
#include "client/app/AppLog.h"
#include "client/app/LiveMediaState.h"
#include "client/app/MainWindow.h"
#include "client/app/MediaFileNames.h"
#include "client/app/PtzCommands.h"
#include "client/app/SnapshotPicture.h"
#include "client/app/Ui_MainWindow.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/QFileDialogExt.h"
#include "client/media/QCodecMgr.h"
#include "client/media/audio/device/CAudioOutputMgr.h"
#include "client/media/audio/device/QAudioInputMgr.h"
#include "client/net/QClientMgr.h"
#include "client/net/StreamFrameHeader.h"
#include "client/net/TextField.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/QPTZControl.h"
#include "client/screen/ScreenEvent.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/UserInfo.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabPageEntry.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabEventView.h"
#include "client/tabs/WidgetTabLive.h"
#include "client/tabs/WidgetTabLiveSingle.h"
#include "platform/ThreadMailbox.h"

#include <QDesktopServices>
#include <QImageWriter>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QComboBox>
#include <QUrl>

#include <array>
#include <cstring>

using namespace settings;
namespace Ptz = app::PtzCommands;
namespace Names = app::MediaFileNames;

namespace {

// Stands for "no tile given": ToggleLiveAudio then takes the selected tile. It lies outside the
// tile range 0 to 63, so it cannot be mistaken for a real one.
constexpr int kNoSelectedTile = 255;
// Size in bytes of the decode buffer in OnLiveReceiveDataNotifyAudio, which holds 64000 / 2 =
// 32000 samples of 16 bits.
constexpr int kPcmBytes = 64000;

// The live page of a view tab: multi-live, single-live or event view, each with its screen.
struct LivePage
{
    int type = -1;
    WidgetTabLive *page = nullptr;
    QDrawScreen *screen = nullptr;

    // A page without a screen counts as no page, so code that has tested the object may use both
    // pointers without further checks.
    explicit operator bool() const { return page && screen; }
};

// Takes the first of the three page pointers that is set. A null entry, or one with no live page,
// gives an object that tests false, though the type may still be filled in.
LivePage livePageOf(const VMTabPageEntry *entry)
{
    LivePage p;
    if (!entry)
        return p;
    p.type = entry->Type;
    if (entry->pWidgetTabLive)
        p.page = entry->pWidgetTabLive;
    else if (entry->pWidgetTabLiveSingle)
        p.page = entry->pWidgetTabLiveSingle;
    else if (entry->pWidgetTabEventView)
        p.page = entry->pWidgetTabEventView;
    p.screen = p.page ? p.page->Screen() : nullptr;
    return p;
}

// The front tab's live page, provided its type is in the list the caller accepts. No right-hand
// pane, no current tab or another type gives an empty LivePage, which cameoAt takes as well, so
// callers need not tell these cases apart.
LivePage currentPage(const MainWindowRight *right, std::initializer_list<int> types)
{
    const VMTabWidget *tabs = right ? right->GetTabWidget() : nullptr;
    const LivePage p = livePageOf(tabs ? tabs->GetTabPageEntry(tabs->GetCurrentTabIndex()) : nullptr);
    return p && std::find(types.begin(), types.end(), p.type) != types.end() ? p : LivePage{};
}

// The cameo of a tile when it names a device and camera the window's tables can hold.
const VMCameoInfo *cameoAt(const LivePage &p, int tile)
{
    // The page is tested first because the next step reads through p.page. Callers pass -1 as the
    // tile when they have no page, and that ends here too.
    if (!p || tile < 0 || tile >= 64)
        return nullptr;
    const VMCameoInfo &c = p.page->Live().Cameo[tile];
    // Callers index device tables and shift channel masks with these two numbers, so a cameo out
    // of range is treated like an empty tile. The pointer returned leads into the page's own table
    // and is not a copy.
    if (c.DeviceID >= DEVICEINFO::kMaxDevices || c.CameraID >= SYSTEMINFO_HEADER::kMaxChannels)
        return nullptr;
    return &c;
}

// The field may fill all 64 bytes with no terminating zero, so the length search stops at the
// field's size.
QString textOf(const std::array<char, 64> &field)
{
    return QString::fromUtf8(field.data(), qsizetype(strnlen(field.data(), field.size())));
}

// Both parts are needed: the requests to the recorder take the network handle, and a handle alone
// does not mean that the login is done.
bool loggedIn(const DEVICEINFO &d)
{
    return DeviceLiveState(d) == 2 && d.pNetworkHandle;
}

// Opens a modal box and returns once it is closed. Events go on being handled meanwhile, so
// callers on a failure path put their state in order first and call this last.
void showMessage(QWidget *parent, const QString &text)
{
    DialogMessageBox box(parent);
    box.SetMessage(text);
    box.exec();
}

} // namespace

// The toolbar buttons are connected as queued, so the slots, some of which open modal boxes, run
// after the button has finished handling its click.
void MainWindow::makeMediaConnections()
{
    WidgetToolbar *toolbar = m_pMainWindowRight->GetToolbar();
    connect(toolbar->GetBtnAudioControl(), &QPushButton::clicked, this, &MainWindow::OnAudioControl,
            Qt::QueuedConnection);
    connect(toolbar->GetBtnMicControl(), &QPushButton::clicked, this, &MainWindow::OnMicControl,
            Qt::QueuedConnection);
    connect(toolbar->GetBtnImageSave(), &QPushButton::clicked, this, &MainWindow::OnSaveImage,
            Qt::QueuedConnection);
    connect(toolbar->GetBtnAVISave(), &QPushButton::clicked, this, &MainWindow::OnSaveAvi,
            Qt::QueuedConnection);
    // Emitted on a client's receiving thread. The default connection type then queues the call, so
    // the sound output is opened on the window's thread.
    connect(this, &MainWindow::sig_AudioOutputStart, this, &MainWindow::OnAudioOutputStart);
    // Queued even for an emit on the window's own thread: StartAVISave emits first and cleans up
    // afterwards, and the modal box must not open between the two.
    connect(this, &MainWindow::sig_AVISaveErrorMessage, this, &MainWindow::OnAVISaveErrorMessage,
            Qt::QueuedConnection);
    connect(ui->menuTools, &QMenu::aboutToShow, this, &MainWindow::OnMenuSave_AviShow);
    connect(m_pPTZControl, &QPTZControl::ptzClickSignal, this, &MainWindow::OnPTZControlClickEvent);
    connect(m_pPTZControl, &QPTZControl::ptzMoveSignal, this, &MainWindow::OnPTZControlMoveEvent);
    // The preset buttons share one slot, which finds out through sender() which of them was
    // clicked.
    for (QPushButton *button : m_apPushButtonPreset)
        connect(button, &QPushButton::clicked, this, &MainWindow::OnPresetMove);
    // The menu's (and tile menu's) actions and the preset panel's Move button reach the same slots.
    connect(ui->pushButton_PresetMove, &QPushButton::clicked, this, &MainWindow::OnPresetMove);
    connect(ui->actionSaveImage, &QAction::triggered, this, &MainWindow::OnSaveImage);
    connect(ui->actionSaveAvi, &QAction::triggered, this, &MainWindow::OnSaveAvi);
}

void MainWindow::SetAudioDevices(std::shared_ptr<IAudioDevices> devices)
{
    // Sound and microphone are stopped while the old output manager still exists, because
    // StopLiveAudio calls stop() on it. Deleting it first would leave that call with a dangling
    // pointer.
    StopLiveAudio();
    StopMicrophone();
    // Copied here and moved from two lines below, so the microphone code and the new output
    // manager share the same devices. The two steps cannot change places.
    m_media->devices = devices;
    delete m_pAudioOutputMgr;
    m_pAudioOutputMgr = new CAudioOutputMgr(this, std::move(devices));
    // A setting of the manager object, so it has to be made again for each new one.
    m_pAudioOutputMgr->setDropsWhatDoesNotFit(true);
}

int MainWindow::LiveAudioDevice() const { return m_media->audioDevice.load(); }
int MainWindow::LiveAudioChannel() const { return m_media->audioChannel.load(); }
int MainWindow::TwoWayAudioDevice() const { return m_bTwoWayAudioOn ? m_media->talkDevice : -1; }
quint32 MainWindow::RecordedCameraMask(ushort wDeviceID) const { return m_media->avi.CameraMask(wDeviceID); }

bool MainWindow::IsCameraRecording(ushort wDeviceID, int iCamera) const
{
    return m_media->avi.IsRecording(wDeviceID, iCamera);
}

// ---- Teardown ----

void MainWindow::StopDeviceMedia(ushort wDeviceID)
{
    // Live audio is stopped only when this recorder is the one being heard; the sound of another
    // recorder plays on.
    if (m_media->audioDevice.load() == int(wDeviceID))
        StopLiveAudio();
    // Talk runs with one recorder only; any disconnection ends it, and a recorder still connected is told so.
    if (m_bTwoWayAudioOn || m_media->microphone) {
        endTalk(wDeviceID);
        m_media->talkDevice = -1;
        m_pMainWindowRight->GetToolbar()->SetMicLevel(0);
    }
    // The result is a mask with one bit for each channel that was recording: 5 (binary 101) means
    // channels 0 and 2. StopAVISave then runs for those channels, which removes the recording
    // marks from their tiles.
    const quint32 recorded = m_media->avi.StopDevice(wDeviceID);
    for (int ch = 0; ch < SYSTEMINFO_HEADER::kMaxChannels; ++ch)
        if (recorded & (1u << ch))
            StopAVISave(wDeviceID, ch);
    // Mouse PTZ of a tile whose camera is gone would steer nothing.
    const LivePage p = currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE, TAB_TYPE_SINGLE_LIVE});
    // Only the selected tile of the front tab is looked at, and its PTZ mode is left alone when it
    // shows a camera of another recorder.
    const VMCameoInfo *cameo = cameoAt(p, p ? p.screen->GetSelectedTile() : -1);
    if (cameo && cameo->DeviceID == wDeviceID && p.screen->IsPTZMode())
        p.screen->SetPTZMode(false);
}

// Ends what is heard and spoken. The AVI recordings are not touched here, since they belong to a
// camera and not to a tab.
void MainWindow::StopTabMedia()
{
    StopLiveAudio();
    endTalk(0xFFFF);
    m_media->talkDevice = -1;
    m_pMainWindowRight->GetToolbar()->SetMicLevel(0);
}

// ---- Live audio ----

void MainWindow::ToggleTileAudio(int iTile)
{
    // The range is tested before the cast, because a plain cast would wrap: 256 would become tile
    // 0. So 5 stays 5, while -1 and 64 become 255 and mean the selected tile.
    ToggleLiveAudio(static_cast<uchar>(iTile >= 0 && iTile < 64 ? iTile : kNoSelectedTile));
}

// While sound is on, a call switches it off, whichever tile is passed. Moving the sound to another
// tile therefore takes two calls, one to stop and one to start.
void MainWindow::ToggleLiveAudio(unsigned char tile)
{
    const LivePage p = currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE, TAB_TYPE_SINGLE_LIVE, TAB_TYPE_EVENT_VIEW});
    if (!p)
        return;
    const int chosen = tile == kNoSelectedTile ? p.screen->GetSelectedTile() : tile;
    // Read before StopLiveAudio, which clears the mark this is read from. Afterwards the camera
    // that was playing could no longer be found.
    const int playing = p.screen->GetAudioPlayingTile();
    if (m_media->liveAudioOn.load()) {
        StopLiveAudio();
        // StopLiveAudio works only on this side, so the recorder is asked here to stop sending:
        // channel mask 0 means no channel.
        if (const VMCameoInfo *cameo = cameoAt(p, playing)) {
            DEVICEINFO d{};
            if (GetDeviceInfo(cameo->DeviceID, &d) && loggedIn(d))
                m_pClientMgr->RequestLiveAudio(d.wDeviceID, d.pNetworkHandle, 0);
            m_pCodecMgr->SetAudioValue(0);
        }
        // StopLiveAudio clears the mark only on multi-live and single-live pages. On an event view
        // page it is this line that clears it.
        if (playing >= 0 && playing < 64)
            p.screen->SetTileAudioPlaying(playing, false);
        return;
    }
    const VMCameoInfo *cameo = cameoAt(p, chosen);
    if (!cameo)
        return;
    // Device and channel are stored before liveAudioOn is set. The receiving thread tests that
    // flag first, so once it sees the flag it also finds the camera that goes with it.
    m_media->audioDevice = cameo->DeviceID;
    m_media->audioChannel = cameo->CameraID;
    m_media->liveAudioOn = true;
    m_bLiveAudioOn = true;
    DEVICEINFO d{};
    // The request carries a mask with a single channel: camera 3 gives 1 << 3 = 8.
    if (GetDeviceInfo(cameo->DeviceID, &d) && loggedIn(d))
        m_pClientMgr->RequestLiveAudio(d.wDeviceID, d.pNetworkHandle, 1 << cameo->CameraID);
    m_pCodecMgr->SetAudioValue(200);
    m_pMainWindowRight->GetToolbar()->SetAudioChecked(true);
    p.screen->SetTileAudioPlaying(chosen, true);
}

// Switches live audio off in the window and closes the sound output, but sends nothing to the
// recorder; ToggleLiveAudio does that. It may be called with no audio on.
void MainWindow::StopLiveAudio()
{
    // Taken before the reset below, because the tile to unmark is looked up by device and channel.
    const int device = m_media->audioDevice.load();
    const int channel = m_media->audioChannel.load();
    const LivePage p = currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE, TAB_TYPE_SINGLE_LIVE});
    if (p && device >= 0 && device < DEVICEINFO::kMaxDevices && channel >= 0 && channel < kMaxCameras) {
        const int tile = p.page->Live().TileIndex[device][channel];
        // A table value of 64 or more is no tile number: the camera is not shown on this page.
        if (tile < 64)
            p.screen->SetTileAudioPlaying(tile, false);
    }
    m_pMainWindowRight->GetToolbar()->SetAudioChecked(false);
    m_media->audioDevice = -1;
    m_media->audioChannel = -1;
    // The flags tested by the receiving thread are cleared before the output is stopped, so frames
    // arriving from now on are turned away before they reach writeData.
    m_media->liveAudioOn = false;
    m_bLiveAudioOn = false;
    m_media->outputRunning = false;
    m_pAudioOutputMgr->stop();
    // Lets the next audio ask for an output again. If it stayed true, OnLiveReceiveDataNotifyAudio
    // would never emit sig_AudioOutputStart a second time and the sound would stay off.
    m_media->outputStartAsked = false;
    m_media->shownAudioLevel = -1;
    m_pMainWindowRight->GetToolbar()->SetAudioLevel(0);
}

void MainWindow::OnAudioControl()
{
    ToggleLiveAudio(kNoSelectedTile);
}

void MainWindow::OnAudioOutputStart(unsigned char btAudioChannels, unsigned char btBitsPerSample,
                                    unsigned short wSamplesPerSec, unsigned short wAudioBufferSize,
                                    unsigned char btSampleType)
{
    qCDebug(lcApp) << "AudioOutputStart   " << m_media->audioChannel.load() << btAudioChannels << btBitsPerSample
                   << wSamplesPerSec << wAudioBufferSize << btSampleType;
    // The call comes through the event queue, so the user may have switched the sound off since
    // the frame that asked for it. The state is therefore tested again here.
    if (!m_pAudioOutputMgr || m_media->outputRunning.load() || !m_media->liveAudioOn.load())
        return;
    // A recorder states the format of what it sends; one the sound devices cannot take is not opened.
    if (!app::IsPlayableFormat(btAudioChannels, btBitsPerSample, wSamplesPerSec)) {
        qCWarning(lcApp) << "live audio format refused:" << btAudioChannels << "channels" << btBitsPerSample
                         << "bits" << wSamplesPerSec << "Hz";
        failLiveAudio();
        return;
    }
    // A former output is stopped before the new format is set. The running flag follows what
    // start() returns, and the receiving thread begins to write only once the flag is true.
    m_pAudioOutputMgr->stop();
    m_pAudioOutputMgr->initialize(btAudioChannels, btBitsPerSample, wSamplesPerSec, wAudioBufferSize, btSampleType);
    m_media->outputRunning = m_pAudioOutputMgr->start() != nullptr;
    if (!m_media->outputRunning.load()) {
        qCWarning(lcApp) << "no sound output for live audio";
        failLiveAudio();
    }
}

void MainWindow::failLiveAudio()
{
    // Audio Control must not stay checked over silence: the sound is switched off as the button would, the
    // recorder is asked for none, and the operator is told once.
    if (m_media->liveAudioOn.load())
        ToggleLiveAudio(kNoSelectedTile);
    // ToggleLiveAudio returns without doing anything when the front tab is not a live page. The
    // sound is still on in that case and is stopped directly.
    if (m_media->liveAudioOn.load())
        StopLiveAudio();
    showMessage(this, tr("The sound output could not be started, so live audio was stopped."));
}

// Handles one audio frame on the receiving thread of its client. The frame may go to the AVI file,
// to the sound output, to both or to neither. Widgets are not touched from here: what they need
// goes out as a signal or through guiCalls.
void MainWindow::OnLiveReceiveDataNotifyAudio(unsigned short wDeviceID)
{
    if (wDeviceID >= DEVICEINFO::kMaxDevices)
        return;
    // The socket pointer is shared between threads, hence the atomic load. Null means there is no
    // live connection to read from.
    QClientSocket *client = m_liveClients[wDeviceID].load(std::memory_order_acquire);
    if (!client)
        return;
    STREAM_FRAME_HEADER h;
    const char *data = m_pClientMgr->ReadLiveAudioFrame(wDeviceID, client, 0, &h);
    // The rings count channels up to 31; the masks and tables below hold 16.
    if (!data || h.btChannel >= SYSTEMINFO_HEADER::kMaxChannels)
        return;
    const int channel = h.btChannel;
    // The channel must match as well as the device, because a recorder may send sound of a channel
    // that is recorded but not listened to.
    const bool selected = m_media->liveAudioOn.load() && m_media->audioDevice.load() == wDeviceID
                          && m_media->audioChannel.load() == channel;
    // Brings the channel's bit down to the lowest place: with mask 8, channel 3 gives 1 and
    // channel 2 gives 0.
    const bool recorded = (m_media->avi.CameraMask(wDeviceID) >> channel) & 1;
    // Leaves before the decoding, which would be wasted on a frame nobody hears or records.
    if (!selected && !recorded)
        return;

    // Several clients' threads decode at once, so each has its own PCM buffer.
    thread_local std::array<qint16, kPcmBytes / 2> pcm;
    // Frames of other audio types go on as they arrived, one block of wBlockSize bytes. For types
    // 2 to 7 both values are replaced by the decoded sound below.
    const char *out = data + h.wDataOffset;
    int length = h.wBlockSize;
    if (h.btAudioType >= 2 && h.btAudioType <= 7) {
        const auto *block = reinterpret_cast<const uchar *>(out);
        length = 0;
        // length counts bytes but pcm holds 16-bit samples, hence length / 2. If two blocks
        // decoded to 640 bytes each, length is 1280, the third is written from sample 640 on and
        // has 62720 bytes left. Blocks that come after the buffer is full are dropped.
        for (int i = 0; i < h.wBlockCount && length < kPcmBytes; ++i, block += h.wBlockSize)
            length += m_pCodecMgr->DecodeAudio(channel, pcm.data() + length / 2, kPcmBytes - length, block,
                                               h.wBlockSize, h.btAudioType, int(h.dwSeconds), h.wMilliseconds);
        out = reinterpret_cast<const char *>(pcm.data());
    }
    // Comes before the test for the selected camera, so a recorded camera gets its sound into the
    // file even when another one is being heard.
    if (recorded)
        m_media->avi.WriteAudio(wDeviceID, channel, out, length, h);
    if (!selected || length <= 0)
        return;
    // The first frame asks for an output in its own format. exchange() lets just one frame emit
    // the signal, and frames that arrive until the output runs are not played.
    if (!m_media->outputRunning.load()) {
        if (!m_media->outputStartAsked.exchange(true))
            emit sig_AudioOutputStart(h.btAudioChannels, h.btBitsPerSample, h.wSamplesPerSec, h.wAudioBufferSize,
                                      h.btASampleType);
        return;
    }
    m_pAudioOutputMgr->writeData(out, length);
    const int meter = app::LevelMeterValue(m_pAudioOutputMgr->level());
    // The meter is a widget: its value goes to the GUI thread, and only when it changes.
    if (m_media->shownAudioLevel.exchange(meter) != meter)
        m_media->guiCalls->post([this, meter] {
            // Tested again on the GUI thread: the sound may have been stopped after the post, and
            // a late value would then raise the meter that StopLiveAudio has set to 0.
            if (m_media->liveAudioOn.load())
                m_pMainWindowRight->GetToolbar()->SetAudioLevel(meter);
        });
}

// ---- Two-way talk ----

void MainWindow::OnMicControl()
{
    // Capturing stops at once, but talkDevice and the talk flag keep their values until the
    // recorder's answer reaches OnLiveTwoWayAudioDisconnectedEvent, which clears them.
    if (m_bTwoWayAudioOn) {
        // The talk belongs to the recorder it was opened with, whatever tile is selected now.
        StopMicrophone();
        DEVICEINFO d{};
        if (GetDeviceInfo(quint16(m_media->talkDevice), &d) && d.pNetworkHandle)
            m_pClientMgr->RequestLiveTwoWayAudioDisconnect(d.wDeviceID, d.pNetworkHandle);
        return;
    }
    const LivePage p = currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE, TAB_TYPE_SINGLE_LIVE});
    const VMCameoInfo *cameo = cameoAt(p, p ? p.screen->GetSelectedTile() : -1);
    DEVICEINFO d{};
    // The click may already have changed the button's look, so it is set back when there is no
    // camera or no connection to talk to.
    if (!cameo || !GetDeviceInfo(cameo->DeviceID, &d) || !d.pNetworkHandle) {
        m_pMainWindowRight->GetToolbar()->SetMicChecked(false);
        return;
    }
    // This only asks for the talk. The microphone is opened in OnLiveTwoWayAudioConnectedEvent,
    // once the recorder has agreed.
    m_pClientMgr->RequestLiveTwoWayAudioConnect(d.wDeviceID, d.pNetworkHandle);
}

void MainWindow::OnLiveTwoWayAudioConnectedEvent(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return;
    // One talk at a time: a recorder talked to before is told the talk ended.
    if (m_bTwoWayAudioOn && m_media->talkDevice != wDeviceID)
        endTalk(wDeviceID);
    if (!StartAudioInput(wDeviceID)) {
        // A talk nobody can speak into is closed on the recorder again, and the operator is told why.
        if (d.pNetworkHandle)
            m_pClientMgr->RequestLiveTwoWayAudioDisconnect(wDeviceID, d.pNetworkHandle);
        // The talk state takes two bits of btState, and this clears both while leaving the others.
        // d is a copy, so the change counts only after SetDeviceInfo.
        d.btState &= quint8(~(3 << DeviceInfoBits::kTalkStateShift));
        SetDeviceInfo(wDeviceID, &d);
        m_bTwoWayAudioOn = false;
        m_media->talkDevice = -1;
        m_pMainWindowRight->GetToolbar()->SetMicChecked(false);
        m_pMainWindowRight->GetToolbar()->SetMicLevel(0);
        showMessage(this, tr("The microphone could not be opened, so two-way audio was closed."));
        return;
    }
    // The two bits are emptied before 2 is put in. A plain OR would turn an old state 1 into 3.
    d.btState = quint8((d.btState & ~(3 << DeviceInfoBits::kTalkStateShift)) | (2 << DeviceInfoBits::kTalkStateShift));
    SetDeviceInfo(wDeviceID, &d);
    // The microphone is already running here. With no talk on before, the blocks it delivered so
    // far were dropped by On_AudioInputRead, which waits for the flag set below; by then the
    // device to send to is known.
    m_media->talkDevice = wDeviceID;
    m_media->talkAudioType = d.stSystemInfo.btAudioType;
    m_bTwoWayAudioOn = true;
    m_pMainWindowRight->GetToolbar()->SetMicChecked(true);
}

// Opens the microphone in the format the recorder states in its system information. The new
// objects are handed to m_media only when everything has worked, so a failure after StopMicrophone
// leaves no microphone open.
bool MainWindow::StartAudioInput(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (!GetDeviceInfo(wDeviceID, &d))
        return false;
    StopMicrophone();
    const SYSTEMINFO_HEADER &s = d.stSystemInfo;
    if (!app::IsPlayableFormat(s.btAudioChannels, s.btBitsPerSample, s.wSamplesPerSec)) {
        qCWarning(lcApp) << "two-way audio format refused:" << s.btAudioChannels << "channels" << s.btBitsPerSample
                         << "bits" << s.wSamplesPerSec << "Hz";
        return false;
    }
    PcmFormat format;
    format.channels = s.btAudioChannels;
    format.sampleBits = s.btBitsPerSample;
    format.sampleRate = s.wSamplesPerSec;
    format.sampleType = PcmFormat::sampleTypeFromCode(s.btASampleType);
    // The system's devices are the fallback when SetAudioDevices has supplied none. They are kept
    // for later talks.
    if (!m_media->devices)
        m_media->devices = IAudioDevices::system();
    auto microphone = std::make_unique<QAudioInputMgr>(format);
    // An unsupported format is only logged. Whether a microphone can be had is decided by
    // createSource below.
    if (!m_media->devices->isInputFormatSupported(microphone->deviceFormat()))
        qCDebug(lcApp) << "Default format not supported - trying to use nearest";
    auto source = m_media->devices->createSource(microphone->deviceFormat());
    if (!source) {
        qCWarning(lcApp) << "no microphone for two-way audio";
        return false;
    }
    // A direct connection, because the signal carries a bare pointer to the sound data. The slot
    // uses it while the sender is still inside its emit; a queued call might find the buffer
    // reused.
    connect(microphone.get(), &QAudioInputMgr::update, this, &MainWindow::On_AudioInputRead, Qt::DirectConnection);
    // The receiving end is started before the source that writes into it, so the first block finds
    // it ready.
    microphone->start();
    source->start(microphone.get());
    m_media->microphone = std::move(microphone);
    m_media->microphoneSource = std::move(source);
    return true;
}

void MainWindow::StopMicrophone()
{
    // The source goes first because it was started with a pointer to the microphone object and
    // writes into it. Both parts are tested, so calling this with nothing open does nothing.
    if (m_media->microphoneSource) {
        m_media->microphoneSource->stop();
        m_media->microphoneSource.reset();
    }
    if (m_media->microphone) {
        m_media->microphone->stop();
        disconnect(m_media->microphone.get(), nullptr, this, nullptr);
        m_media->microphone.reset();
    }
}

void MainWindow::On_AudioInputRead(const char *data, qint64 len)
{
    if (!m_bTwoWayAudioOn || !data || len <= 0)
        return;
    DEVICEINFO d{};
    // Without a live connection the block is dropped and not kept for later, as speech that
    // arrives late is of no use in a talk.
    if (!GetDeviceInfo(quint16(m_media->talkDevice), &d) || !m_pClientMgr->IsLiveConnected(d.wDeviceID, d.pNetworkHandle))
        return;
    // The source may deliver a block while StartAudioInput has not yet handed the microphone over,
    // so the pointer can still be null here.
    if (m_media->microphone)
        m_pMainWindowRight->GetToolbar()->SetMicLevel(app::LevelMeterValue(m_media->microphone->level()));
    const int type = d.stSystemInfo.btAudioType;
    // Type 1 is sent just as it was captured; for other types the codec manager encodes the block
    // and cuts it into packets. The mask keeps the 64-bit length within a positive int and changes
    // nothing below 2 GB.
    if (type == 1) {
        m_pClientMgr->SendLiveTwoWayAudioSendData(d.wDeviceID, d.pNetworkHandle, reinterpret_cast<const short *>(data),
                                                  int(len & 0x7FFFFFFF));
        return;
    }
    // Each send fits the recorder's 2048-byte two-way block, however long the microphone block is.
    for (const QByteArray &packet : m_pCodecMgr->EncodeMicrophone(data, len, type))
        m_pClientMgr->SendLiveTwoWayAudioSendData(d.wDeviceID, d.pNetworkHandle,
                                                  reinterpret_cast<const short *>(packet.constData()),
                                                  int(packet.size()));
}

void MainWindow::OnLiveTwoWayAudioDisconnectedEvent(unsigned short wDeviceID)
{
    DEVICEINFO d{};
    if (GetDeviceInfo(wDeviceID, &d)) {
        // Done before the test for the current talk, so the record of a recorder that answers late
        // is cleared as well.
        d.btState &= quint8(~(3 << DeviceInfoBits::kTalkStateShift));
        SetDeviceInfo(wDeviceID, &d);
    }
    // A late answer of a recorder talked to before does not end the talk with another one.
    if (m_bTwoWayAudioOn && m_media->talkDevice != wDeviceID)
        return;
    // Nothing is sent any more, so nothing is captured either.
    StopMicrophone();
    // Also reached when no talk was on, for instance after a refused request. The button is then
    // unchecked, although no microphone had been opened.
    m_bTwoWayAudioOn = false;
    m_media->talkDevice = -1;
    m_pMainWindowRight->GetToolbar()->SetMicChecked(false);
    m_pMainWindowRight->GetToolbar()->SetMicLevel(0);
}

void MainWindow::OnLiveTwoWayAudioErrorEvent(unsigned short wDeviceID, QString, QString strLocalError)
{
    showMessage(this, strLocalError);
    OnLiveTwoWayAudioDisconnectedEvent(wDeviceID);
}

// ---- PTZ ----

int MainWindow::speedSlider() const
{
    // sliderPosition() follows the handle even during a drag with tracking switched off, where
    // value() would lag behind.
    return ui->horizontalSlider_Speed->sliderPosition();
}

// The camera of the selected tile that a PTZ request steers: it needs the operator's PTZ right, a live page and a
// logged-in device whose own account may steer (the operator is told when it may not). Null otherwise.
const VMCameoInfo *MainWindow::ptzCameo(DEVICEINFO *d, QDrawScreen **screen)
{
    // Two rights are checked, that of the operator in this program and, further down, that of the
    // account on the recorder. The constants share a name but live in different namespaces, so the
    // qualifiers matter. Lacking the first right ends the call without a message.
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_PTZ))
        return nullptr;
    const LivePage p = currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE, TAB_TYPE_SINGLE_LIVE});
    const VMCameoInfo *cameo = cameoAt(p, p ? p.screen->GetSelectedTile() : -1);
    // Fills the caller's DEVICEINFO, which is meaningful only when a cameo is returned. The same
    // holds for the screen pointer.
    if (!cameo || !GetDeviceInfo(cameo->DeviceID, d) || !loggedIn(*d))
        return nullptr;
    if (!(d->stSystemInfo.dwUserRights & ::USER_PERMISSION_REMOTE_PTZ)) {
        showMessage(this, tr("You do not have the authority of the device user."));
        return nullptr;
    }
    *screen = p.screen;
    return cameo;
}

// The PTZ buttons, presets and the direction control all send through here, so the checks on
// rights, login and camera stand in one place. A request that fails them sends nothing.
void MainWindow::SendPTZCommand(int iCommand, int iSpeed, int iSpeedScale, int iValue)
{
    DEVICEINFO d{};
    QDrawScreen *screen = nullptr;
    const VMCameoInfo *cameo = ptzCameo(&d, &screen);
    if (!cameo)
        return;
    const int camera = cameo->CameraID;
    // The camera number is checked against the recorder's count, capped at the table size, before
    // it indexes astCamera. With a count of 4, cameras 0 to 3 pass. A camera without PTZ is passed
    // over silently.
    if (camera >= std::min<int>(d.stSystemInfo.btCameraCount, SYSTEMINFO_HEADER::kMaxChannels)
        || !d.stSystemInfo.astCamera[camera].btPTZ)
        return;
    m_pClientMgr->RequestPTZControl(d.wDeviceID, d.pNetworkHandle, iCommand, camera, iSpeed, iSpeedScale, iValue);
}

// Pressing sends the movement and releasing sends its stop, so a button's two slots must stay a
// pair; both directions share one stop command. The slot names follow Qt's pattern for connecting
// by object name, so renaming a button or a slot would break the link without a compile error.
void MainWindow::on_pushButton_FocusNear_pressed() { SendPTZCommand(Ptz::FocusNear, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_FocusNear_released() { SendPTZCommand(Ptz::FocusStop, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_FocusFar_pressed() { SendPTZCommand(Ptz::FocusFar, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_FocusFar_released() { SendPTZCommand(Ptz::FocusStop, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_ZoomIn_pressed() { SendPTZCommand(Ptz::ZoomIn, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_ZoomIn_released() { SendPTZCommand(Ptz::ZoomStop, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_ZoomOut_pressed() { SendPTZCommand(Ptz::ZoomOut, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_ZoomOut_released() { SendPTZCommand(Ptz::ZoomStop, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_IrisOpen_pressed() { SendPTZCommand(Ptz::IrisOpen, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_IrisOpen_released() { SendPTZCommand(Ptz::IrisStop, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_IrisClose_pressed() { SendPTZCommand(Ptz::IrisClose, speedSlider(), Ptz::kButtonScale, 0); }
void MainWindow::on_pushButton_IrisClose_released() { SendPTZCommand(Ptz::IrisStop, speedSlider(), Ptz::kButtonScale, 0); }

void MainWindow::on_pushButton_PresetSet_clicked()
{
    // The list counts from 0 and the command's presets from 1, so the first entry sends 1.
    SendPTZCommand(Ptz::PresetSet, speedSlider(), Ptz::kButtonScale, ui->comboBox_PresetPosition->currentIndex() + 1);
}

void MainWindow::OnPresetMove()
{
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_REMOTE_PTZ))
        return;
    // sender() gives the object whose signal is being handled, so this slot works only through a
    // connection. Called directly it would find no button.
    const QObject *from = sender();
    int index = -1;
    if (from == ui->pushButton_PresetMove)
        index = ui->comboBox_PresetPosition->currentIndex();
    else
        for (int i = 0; i < kPresetCount; ++i)
            if (m_apPushButtonPreset[i] == from)
                index = i;
    // An index of -1 means that the sender matched no button or that the list has no current
    // entry, and nothing is sent. Otherwise button 4 goes to preset 5.
    if (index >= 0)
        SendPTZCommand(Ptz::PresetGo, speedSlider(), Ptz::kButtonScale, index + 1);
}

void MainWindow::on_pushButton_MenuOpen_clicked()
{
    SendPTZCommand(Ptz::MenuOpen, speedSlider(), Ptz::kButtonScale, ui->comboBox_PresetPosition->currentIndex() + 1);
}

void MainWindow::OnPTZControlClickEvent(unsigned short, int iDirection, bool bPressed)
{
    // The control's own device number is ignored, since SendPTZCommand steers the camera of the
    // selected tile.
    SendPTZCommand(Ptz::ForDirection(iDirection, bPressed), speedSlider(), Ptz::kButtonScale, 0);
}

void MainWindow::OnPTZControlMoveEvent(unsigned short, int iDirection, int iMoveDistance, int)
{
    // A distance of 0 counts as letting go, and any other as a press. The distance itself serves
    // as the speed, with the joystick's scale in place of the slider's: a move of 40 is sent as
    // speed 40.
    SendPTZCommand(Ptz::ForDirection(iDirection, iMoveDistance != 0), iMoveDistance, Ptz::kJoystickScale, 0);
}

void MainWindow::on_actionScreenPTZ_triggered()
{
    DEVICEINFO d{};
    QDrawScreen *screen = nullptr;
    // Goes through the same checks as a command, so mouse steering cannot be switched on for a
    // camera whose recorder refuses PTZ to this account.
    if (ptzCameo(&d, &screen))
        screen->SetPTZMode(!screen->IsPTZMode());
}

// ---- Snapshots ----

void MainWindow::saveSnapshot(bool chooseFolder)
{
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_RECORD_DATA))
        return;
    // Saving to a chosen folder is offered on a multi-live page only; the plain action works on a
    // single-live page too.
    const LivePage p = chooseFolder ? currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE})
                                    : currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE, TAB_TYPE_SINGLE_LIVE});
    const int tile = p ? p.screen->GetSelectedTile() : -1;
    const VMCameoInfo *cameo = cameoAt(p, tile);
    if (!cameo)
        return;
    // Fetched before the folder dialog opens, so the stream running on behind the dialog does not
    // change the picture that is saved.
    const QPixmap picture = m_pCodecMgr->GetLastFramePixmap(tile);
    // Without a picture there is nothing to keep, for either action.
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    QString folder = m_SystemSetupInfo.SaveImagePath;
    if (chooseFolder) {
        // Cancelling the dialog gives an empty path and ends the action without a message.
        folder = QFileDialogExt::getExistingDirectory(this, tr("Open"), QString(), QFileDialog::ShowDirsOnly);
        if (folder.isEmpty())
            return;
    }
    const QString device = textOf(cameo->DeviceName);
    const QString camera = textOf(cameo->CameraName);
    const QString type = m_SystemSetupInfo.SaveImageType;
    const QString name = Names::SnapshotName(device, camera,
                                             p.screen->GetCurrentPlayTime(tile, QStringLiteral("yyyyMMdd_hhmmss")), type);
    const QString title = QStringLiteral("[ %1 ] %2 ").arg(device, camera);
    const QString time =
        QStringLiteral("Time( %1 )").arg(p.screen->GetCurrentPlayTime(tile, QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    // The caption's size is worked out from the picture's width, so it suits small and large
    // pictures alike. The font is handed on only for the plain action; the other passes null.
    QFont captionFont(font().family(), app::SnapshotPicture::CaptionPointSize(picture.width()));
    const QImage image = app::SnapshotPicture::Compose(picture, title, time, chooseFolder ? nullptr : &captionFont,
                                                       !chooseFolder);
    const QString path = Names::PathInFolder(folder, name);
    QImageWriter writer(path, type.toLatin1());
    // With an empty path the write is not tried, and the failure is reported in the same way as
    // one from the writer.
    const bool saved = !path.isEmpty() && writer.write(image);
    if (!saved) {
        qCWarning(lcApp) << "image not saved:" << path << writer.errorString();
        showMessage(this, tr("Failed to save image\n\n%1\n").arg(name));
        return;
    }
    if (chooseFolder)
        return;
    DialogMessageBox box(this);
    box.SetMessage(tr("Completed save image\n\n%1\n").arg(name));
    box.AddButton(tr("Open"));
    box.exec();
    // 2 is the result taken for the added Open button. Any other way of closing the box leaves the
    // folder unopened.
    if (box.GetResult() == 2)
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void MainWindow::OnSaveImage() { saveSnapshot(false); }
void MainWindow::on_actionSaveImageAs_triggered() { saveSnapshot(true); }

void MainWindow::OnAVISaveErrorMessage(unsigned short, int, QString strMessage)
{
    showMessage(this, strMessage);
}

// ---- Live AVI recording ----

void MainWindow::markAviTiles(unsigned short wDeviceID, int iCh, bool on)
{
    // Goes through every tab and tile, because one camera may be shown in several places at once.
    // Tabs other than multi-live and single-live are passed over, and a missing tab widget ends
    // the loop before it starts.
    const VMTabWidget *tabs = m_pMainWindowRight->GetTabWidget();
    for (int i = 0; tabs && i < tabs->GetTabCount(); ++i) {
        const LivePage p = livePageOf(tabs->GetTabPageEntry(i));
        if (!p || (p.type != TAB_TYPE_MULTI_LIVE && p.type != TAB_TYPE_SINGLE_LIVE))
            continue;
        for (int tile = 0; tile < 64; ++tile) {
            const VMCameoInfo &c = p.page->Live().Cameo[tile];
            if (c.DeviceID == wDeviceID && c.CameraID == iCh)
                p.screen->SetTileAviRecording(tile, on);
        }
    }
}

void MainWindow::recordVideoFrame(unsigned short wDeviceID, const STREAM_FRAME_HEADER &header, const char *data)
{
    // A result of 0 needs no action. Any other ends the recording: 4, 5 and 6 also tell the
    // operator why, while the rest end it without a message.
    const int state = m_media->avi.WriteVideo(wDeviceID, header, data);
    if (state == 0)
        return;
    const int channel = header.btChannel;
    if (state == 4)
        emit sig_AVISaveErrorMessage(wDeviceID, channel, tr("AVI file was closed.(Disk full)"));
    else if (state == 6)
        emit sig_AVISaveErrorMessage(wDeviceID, channel, tr("AVI file was closed.(Change Image size)"));
    else if (state == 5)
        emit sig_AVISaveErrorMessage(wDeviceID, channel, tr("AVI file was closed.(Write error)"));
    // The file stops here, under the writer's lock; the tiles are the GUI thread's.
    m_media->avi.Stop(wDeviceID, channel);
    // Values are captured, not references, because the call runs later on the GUI thread, when the
    // frame header may be gone. StopAVISave stops the recording once more and then clears the tile
    // marks.
    m_media->guiCalls->post([this, wDeviceID, channel] { StopAVISave(wDeviceID, channel); });
}

bool MainWindow::StartAVISave(unsigned short wDeviceID, int iCh, const QString &strFolder, const QString &strName)
{
    // Checked first because the channel is used as a shift count below.
    if (wDeviceID >= DEVICEINFO::kMaxDevices || iCh < 0 || iCh >= SYSTEMINFO_HEADER::kMaxChannels)
        return false;
    // -1 is passed when the limit is switched off in the settings.
    const int limit = m_SystemSetupInfo.flag(SYSTEMSETUPINFO::UsedAviLimit) ? m_SystemSetupInfo.SaveAviLimit : -1;
    DEVICEINFO d{};
    // The recording takes the camera's sound: the device's live audio follows the recorded camera.
    if (GetDeviceInfo(wDeviceID, &d) && loggedIn(d))
        m_pClientMgr->RequestLiveAudio(wDeviceID, d.pNetworkHandle, 1 << iCh);
    // Cleaned as a part of a file name first; blanks that remain then become underscores.
    QString name = Names::SafePart(strName);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    const int state = m_media->avi.Start(wDeviceID, iCh, strFolder, name, limit);
    if (state != 0) {
        // Every failed start is reported, a missing or read-only folder as much as a full disk.
        if (state == 4)
            emit sig_AVISaveErrorMessage(wDeviceID, iCh, tr("AVI file was closed.(Disk full)"));
        else if (state == 6)
            emit sig_AVISaveErrorMessage(wDeviceID, iCh, tr("AVI file was closed.(Change Image size)"));
        else
            emit sig_AVISaveErrorMessage(wDeviceID, iCh, tr("Failed to save AVI\n\n%1\n").arg(strFolder));
        // Clears up whatever the failed start left behind and takes the marks off the tiles. The
        // message, being queued, appears after this.
        StopAVISave(wDeviceID, iCh);
        return false;
    }
    markAviTiles(wDeviceID, iCh, true);
    return true;
}

// Belongs on the GUI thread because it changes tiles. recordVideoFrame and StopDeviceMedia call it
// for recordings they have already stopped, so stopping the same channel twice has to remain
// harmless.
void MainWindow::StopAVISave(unsigned short wDeviceID, int iCh)
{
    qCDebug(lcApp) << "StopAVISave";
    m_media->avi.Stop(wDeviceID, iCh);
    markAviTiles(wDeviceID, iCh, false);
}

void MainWindow::saveAvi(bool chooseFolder)
{
    if (!(m_dwUserAuthority & settings::USER_PERMISSION_RECORD_DATA))
        return;
    const LivePage p = chooseFolder ? currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE})
                                    : currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE, TAB_TYPE_SINGLE_LIVE});
    const int tile = p ? p.screen->GetSelectedTile() : -1;
    const VMCameoInfo *cameo = cameoAt(p, tile);
    if (!cameo)
        return;
    QString folder = m_SystemSetupInfo.SaveAviPath;
    if (chooseFolder) {
        folder = QFileDialogExt::getExistingDirectory(this, tr("Open"), QString(), QFileDialog::ShowDirsOnly);
        if (folder.isEmpty())
            return;
    }
    // A tile that shows no image yet has nothing to record.
    if (p.screen->GetTileImage(tile).isNull())
        return;
    // The same command starts and stops: for a camera already being recorded it ends the file and
    // does not begin another.
    if (m_media->avi.IsRecording(cameo->DeviceID, cameo->CameraID)) {
        StopAVISave(cameo->DeviceID, cameo->CameraID);
        return;
    }
    const QString name = Names::AviBaseName(textOf(cameo->DeviceName), cameo->CameraID,
                                            p.screen->GetCurrentPlayTime(tile, QStringLiteral("yyyyMMdd_hhmmss")));
    StartAVISave(cameo->DeviceID, cameo->CameraID, folder, name);
}

void MainWindow::OnSaveAvi() { saveAvi(false); }
void MainWindow::on_actionSaveAviAs_triggered() { saveAvi(true); }

void MainWindow::OnMenuSave_AviShow()
{
    // Worked out anew each time the menu opens, since another tile may have been selected or a
    // recording may have ended by itself, for example on a full disk. The mark is cleared first,
    // so it stays off when no camera is selected.
    ui->actionSaveAvi->setChecked(false);
    const LivePage p = currentPage(m_pMainWindowRight, {TAB_TYPE_MULTI_LIVE, TAB_TYPE_SINGLE_LIVE});
    const VMCameoInfo *cameo = cameoAt(p, p ? p.screen->GetSelectedTile() : -1);
    if (cameo && m_media->avi.IsRecording(cameo->DeviceID, cameo->CameraID))
        ui->actionSaveAvi->setChecked(true);
}
