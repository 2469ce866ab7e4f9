// The picture and sound side of the search window: frames to tiles, status text, time marker, sound, layouts,
// screen events and Save Image.
#include "client/search/WidgetTabSearch.h"
#include "client/search/WidgetTabSearchForm.h"

#include "client/logs/DialogMessageBox.h"
#include "client/media/QCodecMgr.h"
#include "client/media/audio/device/CAudioOutputMgr.h"
#include "client/net/QClientMgr.h"
#include "client/net/StreamFrameHeader.h"
#include "client/screen/QAudioDisplay.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"
#include "client/search/QTimeTable.h"
#include "client/search/SaveImageName.h"
#include "client/search/SearchFrameChecks.h"
#include "client/search/SearchLog.h"
#include "client/search/SearchPlayRules.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QTimeZone>

// Forgets what the filters learned from the previous stream, so that old GOP and sound positions
// are not applied to the next one. The codec manager, the decode buffer and the last frame second
// stay as they are.
void WidgetTabSearch::ClearPlayback()
{
    m_aiGopId.Reset();
    m_gatheredSound.Reset();
    m_rcDrawRect.fill(QRect());
    m_pDrawScreen->ClearAllTileTexts(false, false, false, false, false, true);
    m_pDrawScreen->ClearAllTileImages();
    // Emptied rectangles would keep every tile black until the next resize or layout change.
    UpdateScreenDrawRect();
}

// Must run again whenever the page, the layout or the screen size changes, because the video
// handler takes its decode size from these stored rectangles and does not ask the screen.
void WidgetTabSearch::UpdateScreenDrawRect()
{
    const int first = m_pDrawScreen->GetPageFirstTile();
    for (int n = 0; n < SearchPlayRules::kMaxChannels; ++n) {
        const int position = n - first;
        // Entries before the current page get an empty rectangle. With a first tile of 4, entries
        // 0 to 3 give positions -4 to -1 and are emptied, while entry 4 gives position 0 and takes
        // its real rectangle. The loop limit must not exceed the 16 entries of the array.
        m_rcDrawRect[std::size_t(n)] = position < 0 || position > 63 ? QRect() : m_pDrawScreen->GetTileRect(n);
        qCDebug(lcSearch) << "UpdateScreenDrawRect" << n << m_rcDrawRect[std::size_t(n)];
    }
}

void WidgetTabSearch::OnVodReceiveDataNotifyVideo(unsigned short wDeviceID)
{
    // Notifications for another device, or arriving after the client was released, are ignored
    // before anything is read.
    if (wDeviceID != m_stDeviceInfo.wDeviceID || !Client())
        return;
    STREAM_FRAME_HEADER header;
    // The window's client is its own, not the main window's: reader 0 is the one its pacing follows.
    const char *data = m_pClientMgr->ReadVodVideoFrame(wDeviceID, Client(), 0, &header);
    // The read has already happened here, so a hidden window goes on taking frames from the client
    // and merely discards them. The null test comes first because the header means nothing without
    // data.
    if (!data || !m_bShown || !SearchFrameChecks::VideoFits(header))
        return;
    const int layout = m_pDrawScreen->GetLayout();
    const int first = m_pDrawScreen->GetPageFirstTile();
    const int zoom = m_pDrawScreen->GetZoomMode();
    // A new layout makes the filter start afresh, except for model type 2, whose GOP state is kept
    // across the change.
    if (layout != m_iLayoutIndex) {
        if (DeviceModelType(m_stDeviceInfo) != 2)
            m_aiGopId.Reset();
        m_iLayoutIndex = layout;
    }
    const int channel = header.btChannel;
    if (!m_pCodecMgr) {
        m_pCodecMgr = std::make_unique<QCodecMgr>(m_iZoomWidth, m_iZoomHeight);
        m_pCodecMgr->Initialize(QCodecMgr::kChannels, 0);
    }
    if (channel < SearchPlayRules::kMaxChannels) {
        const QRect rect = m_rcDrawRect[std::size_t(channel)];
        const SearchPlayRules::Size target =
            SearchPlayRules::DecodeTarget(rect.width(), rect.height(), layout, zoom, m_iZoomWidth, m_iZoomHeight);
        // Allocated once, on first need. A zoom size of 1920 x 1080 gives 2073600 * 5 + 32 =
        // 10368032 bytes. Negative sizes are raised to 0 before the cast, since they would
        // otherwise turn into huge unsigned numbers; the extra 32 bytes keep the buffer non-empty
        // even then.
        if (m_pDecodeBuffer.empty())
            m_pDecodeBuffer.assign(std::size_t(qMax(0, m_iZoomWidth)) * std::size_t(qMax(0, m_iZoomHeight)) * 5 + 32,
                                   0);
        // The slot follows the channel's position on the page, not its number: channel 5 on a page
        // starting at tile 4 is position 1. A negative result means there is no slot, and the
        // frame is not decoded.
        const int offset = SearchPlayRules::DecodeSlotOffset(layout, channel - first, target.width, target.height,
                                                             int(m_pDecodeBuffer.size()));
        // Accept stands last on purpose: the filter is consulted only about frames that have a
        // target size and a slot, so frames with nowhere to go do not alter its state.
        if (target.width >= 1 && target.height >= 1 && offset >= 0
            && m_aiGopId.Accept(channel, header.wFrameIndex, header.btGopID)) {
            // The decoder gets a copy of the header that it may write to, so the original keeps
            // its time stamp and play state for the steps below. A source width or height of 0 in
            // the original is replaced by the value found in the copy after decoding.
            const int srcWidth = header.wWidth;
            const int srcHeight = header.wHeight;
            STREAM_FRAME_HEADER decodeHeader = header;
            if (m_pCodecMgr->DecodeVideo(channel, wDeviceID, &decodeHeader, reinterpret_cast<const uchar *>(data),
                                         false, m_pDecodeBuffer.data() + offset, target.width, target.height, false,
                                         true))
                DrawTileFrame(channel, target.width, target.height, offset, srcWidth ? srcWidth : decodeHeader.wWidth,
                              srcHeight ? srcHeight : decodeHeader.wHeight, header);
            else if (DeviceModelType(m_stDeviceInfo) != 2)
                qCDebug(lcSearch) << "Search DecodeVideo Error Ch = " << channel << header.wFrameIndex;
        } else if (target.width >= 1 && target.height >= 1 && offset >= 0) {
            // A frame of a GOP whose key frame was not seen: dropped whole.
            return;
        }
    }
    // Reached also when the frame had no slot or failed to decode, so the status and the marker
    // keep following playback. A frame rejected by the filter has already returned. The state must
    // be updated first, because FollowFrameTime reads m_iPlayState.
    UpdateStatusText(header.btPlayMode, header.btPlaySpeed);
    FollowFrameTime(header);
}

void WidgetTabSearch::DrawTileFrame(int channel, int width, int height, int offset, int srcWidth, int srcHeight,
                                    const STREAM_FRAME_HEADER &header)
{
    if (!IsLoggedIn() || !m_bShown)
        return;
    // The recorder channel is translated to a tile through the tab description; a channel that is
    // not placed on any tile is dropped after decoding.
    const int tile = m_stLiveTabInfo.TileOf(m_stDeviceInfo.wDeviceID, channel);
    if (tile == ScreenTabDescription::kNoTile)
        return;
    m_pDrawScreen->SetTileImage(m_pDrawScreen->GetLayout(), tile, 0, width, height, offset,
                                m_pDecodeBuffer.data() + offset, srcWidth, srcHeight, int(header.dwSeconds),
                                header.wMilliseconds, header.btMarker != 0);
}

// Called for nearly every frame, so it returns early when nothing changed and avoids setting the
// label text again.
void WidgetTabSearch::UpdateStatusText(int playState, int speedIndex)
{
    if (speedIndex == m_iPlaySpeed && playState == m_iPlayState)
        return;
    m_iPlaySpeed = speedIndex;
    // Frames sent before the recorder reacted to a pause may still report playing. With
    // m_iPlayControl at kPause they cannot undo the pause shown; the speed is still taken from
    // them.
    m_iPlayState = m_iPlayControl == SearchPlayRules::kPause ? SearchPlayRules::kPause : playState;
    m_form->label_Status->setText(SearchPlayRules::StatusText(m_iPlayState, m_iPlaySpeed));
}

void WidgetTabSearch::FollowFrameTime(const STREAM_FRAME_HEADER &header)
{
    // At 25 frames a second, 24 of them stop here, as do frames of other channels stamped with the
    // same second.
    if (header.dwSeconds == m_dwLastFrameSeconds)
        return;
    // The marker decides how the seconds are read: 1 means a point in time shown in this
    // computer's zone, other values are shown unshifted as UTC. On a computer two hours ahead of
    // UTC, a stamp that reads 01:00 without the marker reads 03:00 with it.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(header.dwSeconds),
                                                       header.btMarker == 1 ? QTimeZone::systemTimeZone()
                                                                            : QTimeZone::utc());
    const QDate date = at.date();
    // With no day known, the frame's own date becomes the table day, so the comparison below finds
    // no difference and no request is sent from this frame.
    if (m_stTableDay.wYear == 0) {
        m_stTableDay.wYear = std::uint16_t(date.year());
        m_stTableDay.btMonth = std::uint8_t(date.month());
        m_stTableDay.btDay = std::uint8_t(date.day());
    }
    const bool otherDay = date.year() != m_stTableDay.wYear || date.month() != m_stTableDay.btMonth
                          || date.day() != m_stTableDay.btDay;
    if (otherDay) {
        // Sends one request per change of day. If the table shows 5 March and a frame stamped 6
        // March 00:00:02 arrives, the table of 6 March is requested and the flag set; the
        // following frames of that day find the flag set and send nothing.
        if (!m_bNewDay) {
            m_stRequestDay = TIMESTRUCT {};
            m_stRequestDay.wYear = std::uint16_t(date.year());
            m_stRequestDay.btMonth = std::uint8_t(date.month());
            m_stRequestDay.btDay = std::uint8_t(date.day());
            m_stRequestDay.btHour = std::uint8_t(at.time().hour());
            m_stRequestDay.btMinute = std::uint8_t(at.time().minute());
            m_stRequestDay.btSecond = std::uint8_t(at.time().second());
            m_bNewDay = true;
            m_pClientMgr->RequestVodRecHours(m_stDeviceInfo.wDeviceID, Client(), m_stRequestDay);
        }
    }
    // Once the table day equals the requested day the wait is over. Clearing the flag lets the
    // next change of day send its own request.
    if (m_bNewDay && m_stRequestDay.wYear == m_stTableDay.wYear && m_stRequestDay.btMonth == m_stTableDay.btMonth
        && m_stRequestDay.btDay == m_stTableDay.btDay) {
        m_stRequestDay = m_stTableDay;
        m_bNewDay = false;
    }
    // 13:45 becomes 13 * 60 + 45 = 825, the same scale as GetCurrentMinute.
    const int minute = at.time().hour() * 60 + at.time().minute();
    if (SearchPlayRules::MarkerMoves(m_iPlayState, minute, m_pTimeTable->GetCurrentMinute()))
        emit sig_TimeTableEvent(2, minute);
    m_dwLastFrameSeconds = header.dwSeconds;
}

void WidgetTabSearch::OnVodReceiveDataNotifyAudio(unsigned short wDeviceID)
{
    if (wDeviceID != m_stDeviceInfo.wDeviceID || !Client())
        return;
    STREAM_FRAME_HEADER header;
    const char *data = m_pClientMgr->ReadVodAudioFrame(wDeviceID, Client(), 0, &header);
    // Runs before the speed test, so blocks that are not going to be played still pass through the
    // trimmer and its record of the sound stays continuous.
    if (data && DeviceModelType(m_stDeviceInfo) == 2)
        m_gatheredSound.Trim(header);
    // The codec manager is made by the video handler alone, so sound arriving before the first
    // usable picture is dropped.
    if (!data || m_iPlaySpeed != SearchPlayRules::kNormalSpeed || !m_pCodecMgr)
        return;
    // Decoding comes before the channel test, so blocks of channels not being heard also go
    // through the decoder. The buffer is refilled from its start for each block and must be
    // consumed before the next one.
    const int bytes =
        SearchFrameChecks::DecodeAudio(*m_pCodecMgr, header, data, m_pAudioBuffer.data(), kAudioBufferSize);
    if (m_iAudioChannel == -1 || m_iAudioChannel != header.btChannel)
        return;
    if (m_pAudioOutputMgr->isRunning()) {
        qCDebug(lcSearch) << "Search Audio SetBuffer Time = " << header.dwSeconds << header.wMilliseconds
                          << "ReceiveDataHeader.u.aud.btChannel = " << header.btChannel << "Size = " << bytes;
        m_pAudioOutputMgr->writeData(m_pAudioBuffer.data(), bytes);
        m_pAudioDisplay->SetLevel(SearchPlayRules::MeterValue(m_pAudioOutputMgr->level()));
    } else {
        // The block that finds the output stopped is not written; it supplies the format, and
        // sound begins with a later block.
        emit sig_AudioOutputStart(header.btAudioChannels, header.btBitsPerSample, header.wSamplesPerSec,
                                  header.wAudioBufferSize, header.btASampleType);
    }
}

void WidgetTabSearch::OnAudioOutputStart(unsigned char btAudioChannels, unsigned char btBitsPerSample,
                                         unsigned short wSamplesPerSec, unsigned short wAudioBufferSize,
                                         unsigned char btASampleType)
{
    qCDebug(lcSearch) << "AudioOutputStart   " << m_iAudioChannel << btAudioChannels << btBitsPerSample
                      << wSamplesPerSec << wAudioBufferSize;
    // Happens on every call, even if the output is already running, so pictures have to pass the
    // GOP filter from a fresh start after a sound request.
    m_aiGopId.Reset();
    // Checked again here because the request travels as a signal: one that finds the output
    // running must not reinitialise it in the middle of playback.
    if (!m_pAudioOutputMgr->isRunning()) {
        m_pAudioOutputMgr->initialize(btAudioChannels, btBitsPerSample, wSamplesPerSec, wAudioBufferSize,
                                      btASampleType);
        m_pAudioOutputMgr->start();
    }
}

// ---- zoom, layouts and screen events ----

namespace {
// Choosing the factor already in force switches zoom off: at 3, choosing 3 gives 0, while choosing
// 2 gives 2.
void toggleZoom(QDrawScreen *screen, int factor)
{
    screen->SetZoomMode(screen->GetZoomMode() == factor ? 0 : factor);
}
} // namespace

void WidgetTabSearch::on_actionZoom_mode_x_1_triggered() { m_pDrawScreen->SetZoomMode(0); }
void WidgetTabSearch::on_actionZoom_mode_x_2_triggered() { toggleZoom(m_pDrawScreen, 2); }
void WidgetTabSearch::on_actionZoom_mode_x_3_triggered() { toggleZoom(m_pDrawScreen, 3); }
void WidgetTabSearch::on_actionZoom_mode_x_4_triggered() { toggleZoom(m_pDrawScreen, 4); }

void WidgetTabSearch::OnCameoContextMenu(int iCameo)
{
    const unsigned short id = m_stDeviceInfo.wDeviceID;
    // The range tests stand before TileOf so that it is never asked about a camera or device
    // number beyond its limits. No menu appears for a camera without a tile or without a login.
    if (iCameo < 0 || iCameo >= ScreenTabDescription::kCameras || id >= ScreenTabDescription::kDevices
        || m_stLiveTabInfo.TileOf(id, iCameo) == ScreenTabDescription::kNoTile || !IsLoggedIn())
        return;
    const int zoom = m_pDrawScreen->GetZoomMode();
    QMenu menu(this);
    for (int i = 0; i < 4; ++i) {
        QAction *a = m_form->zoom[std::size_t(i)];
        // Factors 2 to 4 tick the entry with i + 1 equal to the factor, so zoom 3 ticks entry 2.
        // Other values, including 0 for no zoom, tick entry 0.
        a->setChecked(zoom >= 2 && zoom <= 4 ? i + 1 == zoom : i == 0);
        // QMenu does not take ownership of an action added this way, so the form's actions outlive
        // this local menu and can be added again next time.
        menu.addAction(a);
    }
    qCDebug(lcSearch) << "MenuScreen = " << QCursor::pos();
    menu.exec(QCursor::pos());
}

// Asking for the layout already shown turns to the next page; asking for another one opens the
// page that holds the selected tile. The limit is applied first, so a request for 5 while layout 3
// is shown counts as the same layout and turns the page.
void WidgetTabSearch::ChangeSearchLayout(int layout, bool flag)
{
    layout = std::min(layout, 3);
    const int page = layout == m_pDrawScreen->GetLayout() ? m_pDrawScreen->GetNextPage(64)
                                                          : m_pDrawScreen->GetSelectedTilePage(layout);
    m_pDrawScreen->ChangeLayout(layout, flag, page);
}

void WidgetTabSearch::sl_ChangeLayout(QAction *pActionChangeLayout)
{
    if (!pActionChangeLayout)
        return;
    // The action carries its layout number as data. The page is chosen by the same rule as in
    // ChangeSearchLayout, but without the upper limit.
    const int layout = pActionChangeLayout->data().toInt();
    const int page = layout == m_pDrawScreen->GetLayout() ? m_pDrawScreen->GetNextPage(64)
                                                          : m_pDrawScreen->GetSelectedTilePage(layout);
    m_pDrawScreen->ChangeLayout(layout, false, page);
}

void WidgetTabSearch::sl_ChangeLayoutPage(QAction *pActionChangeLayoutPage)
{
    if (!pActionChangeLayoutPage)
        return;
    const int layout = pActionChangeLayoutPage->data().toInt();
    // Guards the index into the four action groups just below.
    if (layout < 0 || layout > 3)
        return;
    const int page = int(m_apActionGroupLayoutPage[std::size_t(layout)]->actions().indexOf(pActionChangeLayoutPage));
    m_pDrawScreen->ChangeLayout(layout, false, page);
}

void WidgetTabSearch::sl_ScreenEvent(int iEventType, int iValue1, int, int)
{
    // Handled ahead of the permission test, since the rectangles must match the screen whatever
    // the user is allowed to do.
    if (iEventType == SME_SCREEN_RESIZE) {
        qCDebug(lcSearch) << "Received SME_SCREEN_RESIZE";
        UpdateScreenDrawRect();
        return;
    }
    if (!m_bPermissionRemoteLive)
        return;
    switch (iEventType) {
    case SME_CONTEXT_MENU:
        emit sig_CameoContextMenu(iValue1);
        break;
    // Switches between a single tile and the layout used before it. Since the current layout
    // differs from 0 in the first branch, ChangeSearchLayout picks the selected tile's page there
    // and does not turn pages.
    case SME_DOUBLECLICK:
        if (m_pDrawScreen->GetLayout() != 0)
            ChangeSearchLayout(0, true);
        else
            ChangeSearchLayout(m_pDrawScreen->GetPrevLayout(), true);
        break;
    case SME_SCREEN_LAYOUT_CHANGED:
        qCDebug(lcSearch) << "Received SME_SCREEN_LAYOUT_CHANGED";
        // Slot offsets depend on the layout, so the old pixels no longer line up with the new
        // slots and are overwritten. Nothing happens if the buffer has not been allocated yet.
        std::fill(m_pDecodeBuffer.begin(), m_pDecodeBuffer.end(), uchar(60));
        UpdateScreenDrawRect();
        m_pDrawScreen->ClearAllTileImages();
        // A request sent while the recorded days are on their way would make the recorder's answer stale.
        if (IsLoggedIn() && m_bDaysReceived)
            SendChannelSelection();
        break;
    case SME_AUDIO_CLICK:
        ToggleTileAudio(iValue1);
        break;
    default:
        break;
    }
}

void WidgetTabSearch::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, then the rectangles are read again. The screen's own
    // SME_SCREEN_RESIZE event refreshes them too, through sl_ScreenEvent.
    QWidget::resizeEvent(event);
    UpdateScreenDrawRect();
    qCDebug(lcSearch) << "WidgetTabSearch::resizeEvent" << width() << height();
}

// ---- Save Image ----

void WidgetTabSearch::on_actionSaveImageAs_triggered()
{
    // An empty path needs no message here: SaveImage has already reported a failed write, and a
    // missing permission, tile or picture is passed over silently.
    const QString path = SaveImage();
    if (path.isEmpty())
        return;
    DialogMessageBox box(this);
    box.SetMessage(tr("Completed save image\n\n%1\n").arg(QFileInfo(path).fileName()));
    box.AddButton(tr("Open"));
    box.exec();
    if (box.GetResult() == 2 && openFolder)
        openFolder(QUrl::fromLocalFile(SaveImageName::Folder(m_strSaveImagePath)));
}

QString WidgetTabSearch::SaveImage()
{
    if (!m_bPermissionRemoteLive)
        return {};
    const int tile = m_pDrawScreen->GetSelectedTile();
    // The upper limit also protects the name arrays that are indexed with the tile below.
    if (!m_pCodecMgr || tile < 0 || tile >= 64)
        return {};
    const QPixmap picture = m_pCodecMgr->GetLastFramePixmap(tile);
    // The saved image takes the size of the tile's image, and the picture is scaled to it when
    // drawn. A size below 1 would give an image that cannot be painted or written.
    const QSize size = m_pDrawScreen->GetTileImageSize(tile);
    if (picture.isNull() || size.width() < 1 || size.height() < 1)
        return {};
    const QString device = m_stLiveTabInfo.deviceNames[std::size_t(tile)];
    const QString camera = m_stLiveTabInfo.cameraNames[std::size_t(tile)];
    const QString fileName =
        SaveImageName::FileName(device, camera, m_pDrawScreen->GetCurrentPlayTime(tile, QStringLiteral("yyyyMMdd_hhmmss")),
                                m_strSaveImageType);
    // May come back empty when no usable path can be formed; that is reported below, just before
    // anything would be opened.
    const QString path = SaveImageName::FilePath(m_strSaveImagePath, fileName);

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The enclosing block ends the painter before the image is written, so that drawing is
        // finished by then.
        QPainter p(&image);
        p.drawPixmap(image.rect(), picture);
        const QFontMetrics metrics(p.font());
        // Draws the text in black one pixel to the left, right, above and below, then in yellow on
        // top, which keeps it readable on bright and dark pictures. For (100, 20) the black copies
        // lie at (99, 20), (101, 20), (100, 19) and (100, 21).
        const auto outlined = [&p](int x, int y, const QString &text) {
            p.setPen(Qt::black);
            for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                p.drawText(x + d.x(), y + d.y(), text);
            p.setPen(Qt::yellow);
            p.drawText(x, y, text);
        };
        const QString title = QStringLiteral("[ %1 ] %2 ").arg(device, camera);
        const QString time =
            tr("Time( %1 )").arg(m_pDrawScreen->GetCurrentPlayTime(tile, QStringLiteral("yyyy/MM/dd hh:mm:ss")));
        // Centred: a 200 pixel title on a 640 pixel image starts at 220. The y value is the text's
        // baseline, so one font height down keeps the first line inside the image. A text wider
        // than the image starts at a negative x and is cut at both sides.
        outlined((size.width() - metrics.horizontalAdvance(title)) / 2, metrics.height(), title);
        outlined((size.width() - metrics.horizontalAdvance(time)) / 2, size.height() - metrics.height(), time);
    }
    QString error;
    if (path.isEmpty()) {
        error = tr("The image name cannot be used.");
    } else {
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
        // leaves an existing picture of that name untouched.
        QSaveFile file(path);
        QImageWriter writer(&file, m_strSaveImageType.toLatin1());
        // The order matters: each step runs only if the one before succeeded, and commit comes
        // last. UnknownError is the writer's value when it has met no error itself, so failures of
        // open or commit take their text from the file instead.
        if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit())
            error = writer.errorString().isEmpty() || writer.error() == QImageWriter::UnknownError
                        ? file.errorString()
                        : writer.errorString();
    }
    // The error text doubles as the failure flag, so it must not be empty when a step above has
    // failed.
    if (!error.isEmpty()) {
        qCWarning(lcSearch) << "Save Image failed" << path << error;
        DialogMessageBox box(this);
        box.SetMessage(tr("The image could not be saved.\n\n%1\n").arg(error));
        box.exec();
        return {};
    }
    return path;
}
