/*
 * Sorts the frames of one connection by type and passes them to the client together with the link
 * itself, so that the client can tell live from playback. The link stores no frame data: media
 * goes where openMediaEntry() points.
 */
#include "client/net/velmar/VelmarLink.h"

#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/QClientSocketVelmar.h"

// The receiver is declared before m_client and m_kind and so is built before them; the sink
// methods can be used only once this constructor is done.
VelmarLink::VelmarLink(QClientSocketVelmar& client, Kind kind)
    : receiver(*this), m_client(client), m_kind(kind)
{
}

PrtcReceiver::Route VelmarLink::route(const PrtcHeader& header)
{
    using Route = PrtcReceiver::Route;
    switch (header.type()) {
    // These replies are accepted on either connection. The groups below belong to one kind of link
    // and are skipped on the other, so playback frames cannot enter the rings through the live
    // link.
    case VLM_COMM_RSP_LOGIN:
    case VLM_COMM_RSP_STATUS:
    case VLM_COMM_RSP_DVR_STATUS:
    case VLM_COMM_RSP_UNNAMED:
    case VLM_COMM_RSP_LOG_LIST:
        return Route::Control;
    case VLM_COMM_RSP_SETUP_INFO:
    case VLM_COMM_RSP_UPGRADE_INFO:
    case VLM_COMM_RSP_UPGRADE_END:
    case VLM_COMM_RSP_AUDIO_OPEN:
        return m_kind == Kind::Live ? Route::Control : Route::Skip;
    case VLM_COMM_RSP_MONTH_OF_DAY:
    case VLM_COMM_RSP_DAY_OF_HOURS:
    case VLM_COMM_RSP_PLAY_INFO:
    case VLM_COMM_RSP_PLAY_LOGIN:
        return m_kind == Kind::Vod ? Route::Control : Route::Skip;
    case VLM_COMM_RSP_LIVE_VIDEO:
    case VLM_COMM_RSP_LIVE_AUDIO:
        return m_kind == Kind::Live ? Route::Media : Route::Skip;
    case VLM_COMM_RSP_PLAY_VIDEO:
    case VLM_COMM_RSP_PLAY_AUDIO:
        return m_kind == Kind::Vod ? Route::Media : Route::Skip;
    default:
        return Route::Skip;
    }
}

char* VelmarLink::mediaBuffer(const PrtcHeader& header)
{
    return m_client.openMediaEntry(*this, header);
}

bool VelmarLink::holdMedia(const PrtcHeader& header)
{
    return m_client.holdMediaEntry(*this, header);
}

void VelmarLink::mediaComplete(const PrtcHeader& header)
{
    m_client.commitMediaEntry(*this, header);
}

void VelmarLink::controlFrame(const PrtcHeader& header, QByteArrayView payload)
{
    m_client.dispatch(*this, header, payload);
}

void VelmarLink::protocolError(const QString& reason)
{
    m_client.linkFailed(*this, reason);
}
