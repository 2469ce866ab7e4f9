// The reading side of the playback connection: paced and backup reads of the per-channel rings, playback audio,
// and the passes of the client's worker and audio threads.
#include "client/net/focus/FocusVodLink.h"

#include "client/net/NetLog.h"
#include "client/net/focus/QClientSocketFocus.h"

#include <QDebug>

namespace {

constexpr int kSlotMs = 20;
constexpr qint64 kBackupAudioLagMs = 200;
constexpr qint64 kPlayAudioLagMs = 400;

qint64 timeOf(const STREAM_FRAME_HEADER& h)
{
    return qint64(h.dwSeconds) * 1000 + h.wMilliseconds;
}

// A ring the reader has caught up with is not peeked: the emptiness check of a peek would, after many calls
// that find a channel still waiting, move the reader past an entry the writer completes in the meantime. A wrap
// is followed in the same call, so that a channel at the end of its ring never looks drained.
bool peek(FrameRing& ring, int reader, STREAM_FRAME_HEADER* header, FrameRing::Entry* entry)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ring.GetPendingBytes(reader) <= 0)
            return false;
        if (ring.Peek(reader, header, entry))
            return true;
    }
    return false;
}

bool playing(int state)
{
    return state >= FocusPlayControl::FastBackward && state <= FocusPlayControl::FastForward;
}

bool stepping(int state)
{
    return state == FocusPlayControl::StepForward || state == FocusPlayControl::StepBackward;
}

}

int FocusVodLink::pendingVideo() const
{
    const int reader = FrameRing::kWindowReader;
    int pending = 0;
    for (int c = 0; c < FocusPlayControl::kChannels; ++c)
        if (m_shared.open.load() & (1u << c))
            pending += m_streams[size_t(c)]->videoRing().GetPendingBytes(reader);
    return pending;
}

int FocusVodLink::pendingVideo(int channel) const
{
    if (channel < 0 || channel >= FocusPlayControl::kChannels)
        return 0;
    return m_streams[size_t(channel)]->videoRing().GetPendingBytes(FrameRing::kWindowReader);
}

void FocusVodLink::flowControl()
{
    const int reader = FrameRing::kWindowReader;
    // What the socket holds unread may all be one channel's: it counts against every ring, so that a channel is
    // paused while its ring still has room for what is already on its way.
    const qint64 inFlight = m_inFlight.load();
    for (int c = 0; c < m_cameras.load(); ++c) {
        FrameRing& ring = m_streams[size_t(c)]->videoRing();
        const qint64 unread = ring.GetPendingBytes(reader) + inFlight;
        if (unread < ring.Size() / 3 && m_shared.stream[size_t(c)].load() == 1)
            streamControl({c, FocusPlayControl::ResumeChannel, 0});
        else if (unread > ring.Size() / 6 * 4 && m_shared.stream[size_t(c)].load() != 1)
            streamControl({c, FocusPlayControl::PauseChannel, 0});
    }
}

int FocusVodLink::pacePass(qint64 nowMs, int* sentThisSecond)
{
    const int cameras = m_cameras.load();
    if (cameras == 0)
        return 30;
    bool notified = false;
    const int state = m_shared.state.load();
    if (state == FocusPlayControl::Backup) {
        dropSilentChannels(nowMs);
        // A window that does not take the sound trailing the last picture does not hold the end for long.
        if (m_backupEnding.load() && nowMs - m_backupEndingMs.load() > kEndSoundWaitMs)
            finishBackup();
    } else {
        m_silentSinceMs.fill(0);
    }
    // While stepping, the window reads on only for the pictures its steps still owe.
    const bool owed = stepping(state) && m_steps.owes();
    if (m_shared.play.load() != 0 && (state == FocusPlayControl::Backup || playing(state) || owed)) {
        // Notifications come only while frames wait, so a drained channel whose file has ended would never be
        // read again: the next file is asked for here. One camera is the plain case; several cameras that reach
        // the end of their files together are another.
        // The end flag is looked at before the ring: it is raised after the file's last frame is stored.
        for (int c = 0; c < FocusPlayControl::kChannels; ++c)
            if ((m_shared.open.load() & (1u << c)) && m_endOfFile[size_t(c)].load() && pendingVideo(c) <= 0)
                askNextFileIfDrained(c);
        const int allowed = int(nowMs % 1000 / kSlotMs) * cameras;
        while (*sentThisSecond < allowed && pendingVideo() > 0) {
            // A transport command since the last pass: its effect is read first.
            if (m_commands.exchange(0) > 0)
                break;
            emit m_client.sig_VodReceiveNotifyVideo(m_connection.deviceId);
            ++*sentThisSecond;
            notified = true;
        }
    }
    flowControl();
    return notified ? 1 : 5;
}

void FocusVodLink::dropSilentChannels(qint64 nowMs)
{
    // The backup reader keeps time order by waiting for an entry from every channel, so a channel whose next file
    // was granted and never came (or came empty, again and again) would hold every channel for good. It leaves
    // the backup after a short quiet; the others are written on, and the last one to leave ends the backup.
    const quint32 mask = m_backupMask.load();
    quint32 silent = 0;
    for (int c = 0; c < FocusPlayControl::kChannels; ++c) {
        qint64& since = m_silentSinceMs[size_t(c)];
        if (!(mask & (1u << c)) || pendingVideo(c) > 0) {
            since = 0;
            continue;
        }
        // Between a next file's properties and its first frame neither flag is up: the wait runs on.
        if (since == 0 && (m_endOfFile[size_t(c)].load() || m_nextFileAsked[size_t(c)].load()))
            since = nowMs;
        if (since > 0 && nowMs - since > kSilentFileMs)
            silent |= 1u << c;
    }
    if (silent == 0)
        return;
    qCDebug(lcNet) << "Focus backup: no file came after the end of the last one on channels" << Qt::hex << silent;
    for (int c = 0; c < FocusPlayControl::kChannels; ++c)
        if (silent & (1u << c))
            m_silentSinceMs[size_t(c)] = 0;
    m_soundThrough |= silent;
    if ((m_backupMask.fetch_and(~silent) & ~silent) == 0)
        endBackup();
}

void FocusVodLink::askNextFileIfDrained(int channel)
{
    // The channel's file has ended and its ring is drained: on to the next file, once.
    if (m_endOfFile[size_t(channel)] && !m_nextFileAsked[size_t(channel)].exchange(true))
        streamControl({channel, FocusPlayControl::NextFile, 0});
}

const char* FocusVodLink::readVideo(int reader, STREAM_FRAME_HEADER* header)
{
    if (!m_loggedIn || !header || reader < 0 || reader >= FrameRing::kReaders || m_shared.state.load() == FocusPlayControl::Paused)
        return nullptr;
    if (m_shared.state.load() == FocusPlayControl::Backup)
        return readBackupVideo(reader, header);
    const int state = m_shared.state.load();
    const bool steps = stepping(state);
    std::vector<FocusPlayPacer::Candidate> peeked;
    std::array<FrameRing::Entry, FocusPlayControl::kChannels> entries;
    std::array<STREAM_FRAME_HEADER, FocusPlayControl::kChannels> heads;
    for (int c = 0; c < FocusPlayControl::kChannels; ++c) {
        if (!(m_shared.open.load() & (1u << c)))
            continue;
        FrameRing& ring = m_streams[size_t(c)]->videoRing();
        if (!peek(ring, reader, &heads[size_t(c)], &entries[size_t(c)])) {
            askNextFileIfDrained(c);
            continue;
        }
        const STREAM_FRAME_HEADER& h = heads[size_t(c)];
        // A channel that has not answered the last play of every channel yet waits for that answer (what comes
        // before it is passed over then), and one whose picture for this step has been shown for the next step.
        if ((m_playAnswersDue.load() & (1u << c))
            || (steps && h.btPlayMode == state && m_steps.verdict(c, timeOf(h)) == PlaybackStepGate::Verdict::Wait)) {
            ring.ReleaseReader(reader);
            continue;
        }
        peeked.push_back({c, timeOf(h)});
    }
    const FocusPlayPacer::Decision d = m_pacer.decide(peeked, state, m_shared.speed.load(), m_clock());
    const char* out = nullptr;
    for (size_t i = 0; i < peeked.size(); ++i) {
        FrameRing& ring = m_streams[size_t(peeked[i].channel)]->videoRing();
        if (int(i) != d.index || d.verdict == FocusPlayPacer::Verdict::Hold) {
            ring.ReleaseReader(reader);
            continue;
        }
        const int c = peeked[i].channel;
        ring.Consume(reader, entries[size_t(c)]);
        const STREAM_FRAME_HEADER& h = heads[size_t(c)];
        // Frames stored before the last change of mode or speed are taken out but not shown, nor are pictures a
        // step comes back to; while stepping neither moves the position the next step starts from.
        const bool current = h.btPlayMode == state && h.btPlaySpeed == m_shared.speed.load();
        if (!current || (steps && m_steps.verdict(c, peeked[i].timeMs) == PlaybackStepGate::Verdict::Skip)) {
            if (!steps)
                m_pacer.delivered(peeked[i].timeMs);
            continue;
        }
        m_pacer.delivered(peeked[i].timeMs);
        if (d.verdict == FocusPlayPacer::Verdict::Deliver) {
            *header = h;
            out = entries[size_t(c)].data;
            played(peeked[i].timeMs);
            m_steps.shown(c, peeked[i].timeMs);
        }
    }
    return out;
}

const char* FocusVodLink::readBackupVideo(int reader, STREAM_FRAME_HEADER* header)
{
    // Only the window's reads move the backup on (its channels, its end, the next files, the sound's pace); a
    // spare reader only reads.
    const bool window = reader == FrameRing::kWindowReader;
    quint32 mask = m_backupMask.load();
    std::array<FrameRing::Entry, FocusPlayControl::kChannels> entries;
    std::array<STREAM_FRAME_HEADER, FocusPlayControl::kChannels> heads;
    quint32 peeked = 0;
    auto releaseAll = [&] {
        for (int c = 0; c < FocusPlayControl::kChannels; ++c)
            if (peeked & (1u << c))
                m_streams[size_t(c)]->videoRing().ReleaseReader(reader);
    };
    bool allReady = true;
    for (int c = 0; c < FocusPlayControl::kChannels; ++c) {
        const quint32 bit = 1u << c;
        if (!(mask & bit))
            continue;
        FrameRing& ring = m_streams[size_t(c)]->videoRing();
        // Unread entries are kept for this reader by its position, pinned or not; a ring that moved it on all the
        // same has lost pictures of the backup.
        if (window)
            checkBackupSkips(ring);
        if (!peek(ring, reader, &heads[size_t(c)], &entries[size_t(c)])) {
            if (window)
                askNextFileIfDrained(c);
            allReady = false;
            continue;
        }
        const qint64 t = timeOf(heads[size_t(c)]);
        if (t < m_backupStartMs) {
            // Before the range: one entry skipped per call.
            qCDebug(lcNet) << "tFirstTime > tNextTime" << c;
            ring.Consume(reader, entries[size_t(c)]);
            ring.ReleaseReader(reader);
            releaseAll();
            return nullptr;
        }
        if (t >= m_backupEndMs) {
            ring.ReleaseReader(reader);
            mask &= ~bit;
            continue;
        }
        peeked |= bit;
    }
    if (window && mask != m_backupMask.load())
        m_backupMask &= mask;
    if ((window ? m_backupMask.load() : mask) == 0) {
        releaseAll();
        if (window)
            endBackup();
        return nullptr;
    }
    // Time order across channels needs an entry from every channel still in the range. A channel whose ring is
    // full holds the connection, and with it what the waiting channels still need: it is read on out of order
    // rather than wait for them for good.
    if (!allReady && (!window || !(peeked & m_heldVideo.load()))) {
        releaseAll();
        return nullptr;
    }
    const quint32 choice = allReady ? peeked : peeked & m_heldVideo.load();
    int chosen = -1;
    for (int c = 0; c < FocusPlayControl::kChannels; ++c)
        if ((choice & (1u << c)) && (chosen < 0 || timeOf(heads[size_t(c)]) < timeOf(heads[size_t(chosen)])))
            chosen = c;
    if (chosen < 0) {
        releaseAll();
        return nullptr;
    }
    for (int c = 0; c < FocusPlayControl::kChannels; ++c)
        if ((peeked & (1u << c)) && c != chosen)
            m_streams[size_t(c)]->videoRing().ReleaseReader(reader);
    m_streams[size_t(chosen)]->videoRing().Consume(reader, entries[size_t(chosen)]);
    *header = heads[size_t(chosen)];
    if (window)
        played(timeOf(*header));
    return entries[size_t(chosen)].data;
}

const char* FocusVodLink::readAudio(int reader, STREAM_FRAME_HEADER* header)
{
    const char* out = takeAudio(reader, header);
    m_audioSplit = m_audioGroups[size_t(reader & 1)].pending();
    return out;
}

const char* FocusVodLink::takeAudio(int reader, STREAM_FRAME_HEADER* header)
{
    const int state = m_shared.state.load();
    const int cameras = m_cameras.load();
    if (!m_loggedIn || !header || reader < 0 || reader >= FrameRing::kReaders || state == FocusPlayControl::Paused
        || cameras == 0)
        return nullptr;
    FocusAudioGroup& group = m_audioGroups[size_t(reader)];
    if (group.pending())
        return group.nextSplit(header);
    const bool backup = state == FocusPlayControl::Backup;
    if (!(state == FocusPlayControl::Forward && m_shared.speed.load() == 7) && !(backup && m_backupAudio))
        return nullptr;
    // Once the last picture is out, the sound that trails it is due at once, and the end follows when none is left.
    const bool ending = backup && m_backupEnding.load();
    std::array<FrameRing::Entry, FocusPlayControl::kChannels> entries;
    std::array<STREAM_FRAME_HEADER, FocusPlayControl::kChannels> heads;
    int chosen = -1;
    // Sound a ring held for the backup and that its sound waits for: taken now, whatever the pictures' pace.
    const quint32 held = backup ? m_heldAudio.load() : 0;
    for (int c = 0; c < cameras; ++c) {
        FrameRing& ring = m_streams[size_t(c)]->audioRing();
        if (backup && reader == FrameRing::kWindowReader)
            checkBackupSkips(ring);
        if (held && !(held & (1u << c)))
            continue;
        if (!peek(ring, reader, &heads[size_t(c)], &entries[size_t(c)]))
            continue;
        if (backup)
            m_soundHeard |= 1u << c;
        if (chosen < 0 || timeOf(heads[size_t(c)]) < timeOf(heads[size_t(chosen)])) {
            if (chosen >= 0)
                m_streams[size_t(chosen)]->audioRing().ReleaseReader(reader);
            chosen = c;
        } else {
            ring.ReleaseReader(reader);
        }
    }
    if (chosen < 0) {
        m_audioWaitMs = 0;
        // A drained ring is not the end of the sound: the recorder sends the sound after the last picture behind
        // the first picture past the range, and on a loaded machine it may not have arrived yet.
        if (ending && backupSoundComplete())
            finishBackup();
        return nullptr;
    }
    FrameRing& ring = m_streams[size_t(chosen)]->audioRing();
    const STREAM_FRAME_HEADER& h = heads[size_t(chosen)];
    const qint64 t = timeOf(h);
    if (!ending && !held && t >= m_playedMs.load() - (backup ? kBackupAudioLagMs : kPlayAudioLagMs)) {
        // Audio trails the pictures: not yet.
        ring.ReleaseReader(reader);
        m_audioWaitMs = t;
        return nullptr;
    }
    m_audioWaitMs = 0;
    ring.Consume(reader, entries[size_t(chosen)]);
    if (backup) {
        if (t < m_backupStartMs) {
            ring.ReleaseReader(reader);
            return nullptr; // before the range, like the pictures
        }
        if (t >= m_backupEndMs) {
            // Past the range, like the pictures: this channel's sound of the range is out.
            ring.ReleaseReader(reader);
            m_soundThrough |= 1u << chosen;
            if (ending && backupSoundComplete())
                finishBackup();
            return nullptr;
        }
        *header = h;
        return entries[size_t(chosen)].data;
    }
    const char* data = entries[size_t(chosen)].data;
    if (!(m_audioMask.load() & (1u << chosen))) {
        ring.ReleaseReader(reader);
        return nullptr; // not a channel the window listens to: passed over
    }
    // Regrouped in the link's own buffer; the ring is never written by a reader.
    const char* grouped = group.take(h, data, header);
    ring.ReleaseReader(reader);
    return grouped;
}

bool FocusVodLink::backupSoundComplete() const
{
    quint32 through = m_soundThrough.load();
    // A file's sound runs to its end before its end is told, so a channel at the end of its file has sent it all.
    for (int c = 0; c < FocusPlayControl::kChannels; ++c)
        if (m_endOfFile[size_t(c)].load())
            through |= 1u << c;
    return (m_soundHeard.load() & ~through) == 0;
}

bool FocusVodLink::audioDue() const
{
    const int state = m_shared.state.load();
    const bool backup = state == FocusPlayControl::Backup;
    if (!(backup && m_backupAudio) && !(state == FocusPlayControl::Forward && m_shared.speed.load() == 7))
        return false;
    // After the last picture everything left is due, and one more read finds that nothing is left.
    if (backup && m_backupEnding.load())
        return !m_backupFinished.load();
    if (m_audioSplit || (backup && m_heldAudio.load()))
        return true;
    if (pendingAudio() <= 0)
        return false;
    const qint64 waiting = m_audioWaitMs.load();
    if (waiting == 0)
        return true; // not looked at yet: the read finds out
    // A backup compares whole seconds with a 200 ms lag, playback milliseconds with 400 ms.
    const qint64 played = m_playedMs.load();
    return backup ? waiting / 1000 * 1000 < played - kBackupAudioLagMs : waiting < played - kPlayAudioLagMs;
}

int FocusVodLink::pendingAudio() const
{
    int pending = 0;
    for (int c = 0; c < m_cameras.load(); ++c)
        pending += m_streams[size_t(c)]->audioRing().GetPendingBytes(FrameRing::kWindowReader);
    return pending;
}
