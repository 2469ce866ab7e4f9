/*
 * Takes a queued frame through the continuity check, the decoder and its channel's slot. A refused
 * frame, or one without a target size, ends before the slot is touched. Continuity and the count
 * hear of a frame only after it has decoded, and pictureStored follows once the slot's lock is
 * free, so a directly connected receiver can take it.
 */
#include "plumosetup/video/LivePicturePath.h"

#include "plumosetup/LiveFrameRecord.h"
#include "plumosetup/video/CVideoDispMgr.h"

void LivePicturePath::onLiveFrame(const ClientEvent& event)
{
    if (event.type != CE_LIVE_VIDEO)
        return;
    const LiveFrameRecord::Fields f = LiveFrameRecord::parse(event.record);
    if (f.channel >= DecodeContinuity::kChannels || !m_continuity.shouldDecode(f.channel, f.position, f.keyCounter))
        return;
    const QSize target = m_manager.TargetSize(f.channel);
    if (target.width() <= 0 || target.height() <= 0)
        return;
    PictureSlot* slot = m_manager.Slot(f.channel);
    bool ok = false;
    {
        std::lock_guard lock(slot->lock);
        if (slot->picture.size() != target)
            slot->picture = QImage(target, QImage::Format_RGB32);
        // RGB32 rows have no padding, which suits the decoder's packed output. Position 0 marks
        // the key frame.
        ok = m_codecs.DecodePicture(f.channel, slot->picture.bits(), reinterpret_cast<const uchar*>(event.data.constData()),
                                    int(event.data.size()), f.width, f.height, target.width(), target.height(),
                                    f.position == 0);
        if (ok) {
            slot->hasPicture = true;
            slot->seconds = f.seconds;
            slot->milliseconds = f.milliseconds;
        }
    }
    if (!ok)
        return;
    m_continuity.decoded(f.channel, f.position, f.keyCounter);
    ++m_decoded;
    emit m_manager.pictureStored(f.channel);
}
