/*
 * Leads a recorder connection from login to the configuration download as a chain in which each
 * answer triggers the next request. The order is login, model information, five name lists,
 * storage, camera status, one picture per present camera, then the configuration. m_handle is -1
 * while there is no link, and handlers check it so that late events are dropped. A request the
 * library refuses ends the link, because no answer would move the chain on. Transfer, log,
 * firmware and NTP events are passed on as signals for others to handle.
 */
#include "hdcorvo/app/DeviceConversation.h"

#include "hdcorvo/app/SnapshotFile.h"
#include "hdcorvo/dec/DeviceDecoder.h"


#include <algorithm>
#include <QLoggingCategory>

// Warnings and above are logged by default, so the info line about a missing snapshot appears only
// when the category is enabled.
Q_LOGGING_CATEGORY(lcConversation, "tessar.hdcorvo.device", QtWarningMsg)

namespace {
// These numbers are matched against NetEvent::code and have to agree with what the network library
// sends.
enum Event { Login = 0, DvrInfo = 1, Status = 2, LiveFrame = 3, Disconnected = 5, NameList = 8, Transfer = 22,
             LogFile = 24, Firmware = 26, Storage = 45, NtpDone = 49 };
}

// The frame and transfer buffers are allocated once and handed to the library with a request, to
// be read when its event arrives. They must not be resized while an answer is outstanding.
DeviceConversation::DeviceConversation(IDeviceNet &net, DeviceDecoder &decoder, View &view, const QString &workFolder,
                                       QObject *parent)
    : QObject(parent)
    , m_net(net)
    , m_decoder(decoder)
    , m_view(view)
    , m_workFolder(workFolder)
    , m_frameBuffers(Channels, std::vector<char>(DeviceEventData::FrameBufferSize))
    , m_decodeBuffer(DecodeBufferSize)
    , m_transferBuffer(TransferBufferSize)
    , m_dvrInfoBlock(DvrInfoBlockSize, '\0')
    , m_storageBlock(DeviceEventData::StorageBlockSize, '\0')
{
    // True means that no frame is awaited from the channel, so nothing is pending before the first
    // status answer.
    m_snapshotDone.fill(true);
    m_snapshotWait.setSingleShot(true);
    m_snapshotWait.setInterval(SnapshotWaitMs);
    connect(&m_snapshotWait, &QTimer::timeout, this, &DeviceConversation::snapshotWaitExpired);
}

DeviceConversation::~DeviceConversation() = default;

// Adds no separator, so workFolder has to end in one.
QString DeviceConversation::snapshotPath(const QString &workFolder, int channel)
{
    return workFolder + QStringLiteral("cam%1.bmp").arg(channel);
}

// Codes without a case are ignored, and the result is 0 for every event.
int DeviceConversation::OnDeviceNetworkEvent(const NetEvent &event)
{
    switch (event.code) {
    case Login: onLogin(event); break;
    case DvrInfo: onDvrInfo(event); break;
    case NameList: onNameList(event); break;
    case Storage: onStorage(event); break;
    case Status: onStatus(event); break;
    case LiveFrame: onLiveFrame(event); break;
    case Transfer: emit transferResult(event); break;
    case LogFile: emit logFileReceived(event); break;
    case Firmware: emit firmwareEvent(event); break;
    case Disconnected: onDisconnected(); break;
    case NtpDone: emit ntpSynced(); break;
    default: break;
    }
    return 0;
}

void DeviceConversation::onLogin(const NetEvent &event)
{
    const auto result = DeviceEventData::loginResult(event.data);
    if (!result)
        return;
    // m_handle has not been set at this point, so there is no link to end and the window is closed
    // directly.
    if (*result == -1) {
        m_view.disableDialog();
        m_view.hideStatus();
        m_view.showMessage(tr("Login Failed!\nClose Program.."));
        m_view.closeWithCleanup();
        return;
    }
    // Set before the first request, because checkRequest does nothing while the handle is -1.
    m_handle = event.handle;
    m_dvrType = 0;
    // Cleared for each login; otherwise requestConfiguration would take an earlier link's download
    // for this one's.
    m_configRequested = false;
    m_view.showStatus(tr("Connect HD DVR : Success!!"));
    m_view.showStatus(tr("Request Model Information : Please Wait..."));
    checkRequest(m_net.RequestDVRInfo(m_handle, 0));
}

void DeviceConversation::onDvrInfo(const NetEvent &event)
{
    const auto info = DeviceEventData::dvrInfo(event.data);
    if (!info || m_handle == -1)
        return;
    m_dvrType = info->typeCode;
    m_view.showStatus(tr("Request Config Data : Please Wait..."));
    m_channelCount = info->channelCount;
    // Three bytes of the answer go to fixed places in the block the panel is given; this handler
    // leaves the other bytes as they are.
    m_dvrInfoBlock[14] = char(info->blockBytes[0]);
    m_dvrInfoBlock[15] = char(info->blockBytes[1]);
    m_dvrInfoBlock[98] = char(info->blockBytes[2]);
    m_view.setFirmwareButtonEnabled(info->firmwareButtonEnabled);
    if (m_dvrType >= 1)
        checkRequest(m_net.RequestListName(m_handle, 1));
}

void DeviceConversation::onNameList(const NetEvent &event)
{
    const auto list = DeviceEventData::nameList(event.data);
    // The range check also guards the array index below. Kind 3 fills slot 2 and asks for kind 4;
    // kind 5 ends the lists and moves on to storage.
    if (!list || list->kind < 1 || list->kind > 5 || m_handle == -1)
        return;
    m_recorderLists[size_t(list->kind - 1)] = list->names;
    if (list->kind < 5)
        checkRequest(m_net.RequestListName(m_handle, list->kind + 1));
    else
        checkRequest(m_net.RequestStorageInfo(m_handle));
}

void DeviceConversation::onStorage(const NetEvent &event)
{
    const auto block = DeviceEventData::storageBlock(event.data);
    if (!block || m_handle == -1)
        return;
    // ConfigTransfer later takes byte 21 of this block as the disk count that decides how the
    // configuration is preprocessed.
    m_storageBlock = *block;
    checkRequest(m_net.RequestDVRStatus(m_handle));
}

// Asks each present camera for live video to get one picture. With bits 0 and 2 set in the mask,
// channels 0 and 2 become pending and the other channels count as done.
void DeviceConversation::onStatus(const NetEvent &event)
{
    const auto present = DeviceEventData::presentChannels(event.data, m_channelCount);
    if (!present || m_handle == -1)
        return;
    bool requested = false;
    for (int n = 0; n < Channels; ++n) {
        m_snapshotDone[size_t(n)] = true;
        // A camera whose live request was refused sends no frame: no snapshot to wait for.
        if ((*present & (1u << n)) && m_net.RequestLiveVideo(m_handle, n, 1, m_frameBuffers[size_t(n)], 3) >= 0) {
            m_snapshotDone[size_t(n)] = false;
            requested = true;
        }
    }
    // The timer bounds the wait for all cameras together. With no camera pending no frame would
    // come to continue the chain, so the configuration is requested at once.
    if (requested)
        m_snapshotWait.start();
    else
        requestConfiguration();
}

void DeviceConversation::onLiveFrame(const NetEvent &event)
{
    const auto frame = DeviceEventData::liveFrame(event.data);
    if (!frame || m_handle == -1)
        return;
    // Frames of other kinds leave the channel waiting, and a channel already done is not decoded
    // again.
    if (!m_snapshotDone[size_t(frame->channel)] && (frame->kind == 1 || frame->kind == 4)) {
        // Marked done before decoding, so a picture that fails to decode is not retried and cannot
        // hold up the download.
        m_snapshotDone[size_t(frame->channel)] = true;
        m_net.RequestLiveVideoStop(m_handle, frame->channel);
        takeSnapshot(frame->channel, frame->length);
    }
    if (allSnapshotsDone())
        requestConfiguration();
}

// A failure here is only logged, as the configuration download does not depend on the pictures.
void DeviceConversation::takeSnapshot(int channel, int length)
{
    DeviceDecoder::Picture picture;
    const auto outcome = m_decoder.DecodeH264(m_frameBuffers[size_t(channel)].data(), length, m_decodeBuffer, channel,
                                              0, &picture);
    // A decoded picture is not enough: its result code must also be above 300000, and exactly
    // 300000 is turned down.
    if (outcome != DeviceDecoder::Outcome::Picture || DeviceDecoder::ResultCode(picture) <= 300000) {
        qCInfo(lcConversation) << "no snapshot for channel" << channel << "outcome" << int(outcome);
        return;
    }
    // The recorder's 480 x 272 picture carries eight rows of padding at the bottom.
    const int savedHeight = picture.width == 480 && picture.height == 272 ? 264 : picture.height;
    const QString path = snapshotPath(m_workFolder, channel);
    if (!SnapshotFile::Save(path, m_decodeBuffer, picture.width, picture.height, savedHeight))
        qCWarning(lcConversation) << "snapshot of channel" << channel << "could not be written";
}

bool DeviceConversation::allSnapshotsDone() const
{
    return std::all_of(m_snapshotDone.begin(), m_snapshotDone.end(), [](bool done) { return done; });
}

// Gives up on cameras that sent no usable frame in time. Their streams are stopped and the
// download goes on without their pictures.
void DeviceConversation::snapshotWaitExpired()
{
    if (m_handle == -1 || allSnapshotsDone())
        return;
    for (int n = 0; n < Channels; ++n) {
        if (!m_snapshotDone[size_t(n)]) {
            // With the flag set, a frame that still arrives late is not decoded.
            m_snapshotDone[size_t(n)] = true;
            m_net.RequestLiveVideoStop(m_handle, n);
        }
    }
    requestConfiguration();
}

// Reached from the status answer, from a live frame and from the timer; whichever comes first
// sends the request.
void DeviceConversation::requestConfiguration()
{
    // Frames still in flight after the request must not ask a second time.
    if (m_configRequested)
        return;
    m_configRequested = true;
    m_snapshotWait.stop();
    // The answer arrives as a Transfer event, on which ConfigTransfer reads the text from this
    // same buffer.
    checkRequest(m_net.RequestConfigData(m_handle, m_transferBuffer));
}

void DeviceConversation::checkRequest(int result)
{
    // The chain waits for the answer to each request; one the library refused never comes, and the
    // window would wait for ever. It ends as a failed download does.
    if (result >= 0 || m_handle == -1)
        return;
    m_view.hideStatus();
    m_view.showMessage(tr("config download fail..\nRetry Config Program"));
    // Going through endLink marks the end as requested, so no second message about a lost
    // connection follows.
    endLink();
}

// Runs for the library's Disconnected event and directly from endLink when the library refuses to
// disconnect.
void DeviceConversation::onDisconnected()
{
    if (m_handle == -1)
        return;
    // Cleared before the view is called, so a second disconnect arriving meanwhile returns at the
    // check above and the clean-up runs once per link.
    m_handle = -1;
    m_dvrType = 0;
    m_snapshotWait.stop();
    // A category left open would go on working behind the ended tool, and its SAVE would write the
    // working copy (passwords in clear) again after the clean-up deleted it.
    m_view.endPanelDialogs();
    // A requested restart is announced even if the end was also requested; otherwise a requested
    // end stays silent and only an unexpected one is reported as lost.
    if (m_restartRequested)
        m_view.showMessage(tr("System Reboot"));
    else if (!m_endRequested)
        m_view.showMessage(tr("DVR Connection Lost!\nClose Program.."));
    m_view.closeWithCleanup();
}

// Only asks for the disconnect; the closing work is done in onDisconnected when the event arrives.
// Without a link it does nothing.
void DeviceConversation::endLink()
{
    if (m_handle <= -1)
        return;
    // Set before the call, because onDisconnected reads it to tell a wanted end from a lost
    // connection.
    m_endRequested = true;
    // A refused disconnect brings no event, so the closing work is done here instead.
    if (m_net.Disconnect(m_handle) < 0)
        onDisconnected();
}
