/*
 * Makes test media with ffmpeg, turns it into backup block files, and provides a screen and a
 * speaker that record what they receive. H264Frames supplies the encoded frames for both ways of
 * making a block: WriteRecording sends them through BackupFileWriter, while WriteLaidOutBlock
 * places the bytes itself. ParseBlock and RewriteBlock work as a pair, one reading a block into
 * records, the other writing them back with changes and new offsets. ReferenceDecode decodes a
 * block's channels with ffmpeg to give pictures that PicturePsnr can compare. Streams and tone lie
 * in one temporary directory and are reused once made.
 */
#include "PlayerFixtures.h"

#include "client/media/record/BackupFileWriter.h"
#include "client/media/record/BackupFrameInfo.h"
#include "client/media/record/BackupTarget.h"
#include "client/media/record/LittleEndian.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace playertest {

namespace {

QTemporaryDir &mediaDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The name holds every argument that shapes the stream, since it is both the file on disk and the
// key of the cache in H264Frames. Two streams that differ must never share it.
QString streamName(int width, int height, int frames, int gop)
{
    return mediaDir().filePath(QString("s_%1x%2_%3_%4.h264").arg(width).arg(height).arg(frames).arg(gop));
}

bool makeStream(int width, int height, int frames, int gop)
{
    const QString file = streamName(width, height, frames, gop);
    if (QFile::exists(file))
        return true;
    // Equal -g and -keyint_min with scene-cut detection off put a key frame exactly every gop
    // frames: 0, 10, 20 for gop 10. The block writers below rely on it when they take a frame's
    // group position as its number modulo gop. Without B-frames, decode order is display order,
    // and repeated headers let decoding start at any group.
    return RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=size=%1x%2:rate=10").arg(width).arg(height),
                      "-frames:v", QString::number(frames), "-c:v", "libx264", "-preset", "ultrafast", "-bf", "0",
                      "-g", QString::number(gop), "-keyint_min", QString::number(gop), "-sc_threshold", "0",
                      "-pix_fmt", "yuv420p", "-x264-params", "aud=1:repeat-headers=1", "-f", "h264", file});
}

QByteArray toneBytes(int bytes)
{
    const QString file = mediaDir().filePath("tone.ulaw");
    if (!QFile::exists(file))
        RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=700:sample_rate=8000", "-t", "10", "-ac", "1", "-c:a",
                   "pcm_mulaw", "-f", "mulaw", file});
    return ReadFileBytes(file).left(bytes);
}

} // namespace

const std::vector<VideoFrame> &H264Frames(int width, int height, int frames, int gop)
{
    static std::map<QString, std::vector<VideoFrame>> cache;
    const QString name = streamName(width, height, frames, gop);
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::vector<VideoFrame> f;
        if (makeStream(width, height, frames, gop))
            f = SplitH264(ReadFileBytes(name));
        // A failed encode is cached as an empty vector, so callers compare the frame count with
        // what they asked for. References handed out earlier stay valid, because std::map doesn't
        // move its elements on insertion.
        it = cache.emplace(name, std::move(f)).first;
    }
    return it->second;
}

QByteArray ReferencePictures(int width, int height, int frames, int gop, int w, int h)
{
    if (!makeStream(width, height, frames, gop))
        return {};
    const QString out = mediaDir().filePath(QString("ref_%1x%2_%3_%4_%5x%6.rgb").arg(width).arg(height).arg(frames)
                                                .arg(gop).arg(w).arg(h));
    if (!RunFfmpeg({"-i", streamName(width, height, frames, gop), "-vf",
                    QString("scale=%1:%2:flags=fast_bilinear").arg(w).arg(h), "-pix_fmt", "rgb24", "-f", "rawvideo",
                    out}))
        return {};
    return ReadFileBytes(out);
}

bool ReferenceDecode::open(const QString &blockPath)
{
    Block block;
    if (!m_dir.isValid() || !ParseBlock(blockPath, block))
        return false;
    std::map<int, QByteArray> streams;
    for (const auto &r : block.records) {
        if (!r.header.isVideo())
            continue;
        // Payload and time are appended together, so the n-th time of a channel belongs to the
        // n-th frame of its stream; picture() turns a time into a picture number that way.
        streams[r.header.channel] += r.payload;
        m_times[r.header.channel].push_back(qint64(r.header.seconds) * 1000 + r.header.milliseconds);
    }
    for (const auto &[channel, bytes] : streams) {
        QFile f(m_dir.filePath(QString("ch%1.h264").arg(channel)));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    return !streams.empty();
}

QImage ReferenceDecode::picture(int channel, qint64 ms, QSize size)
{
    const auto times = m_times.find(channel);
    if (times == m_times.end() || size.isEmpty())
        return {};
    const auto at = std::find(times->second.begin(), times->second.end(), ms);
    if (at == times->second.end())
        return {};
    const auto key = std::make_tuple(channel, size.width(), size.height());
    auto decoded = m_pictures.find(key);
    if (decoded == m_pictures.end()) {
        const QString out = m_dir.filePath(QString("ch%1_%2x%3.rgb").arg(channel).arg(size.width()).arg(size.height()));
        // passthrough keeps ffmpeg from duplicating or dropping pictures to even out the frame
        // rate, which would break the match between picture number and time. The whole channel is
        // decoded once per size; a failure is stored as an empty array, which the size check below
        // turns into a null image.
        const bool ok = RunFfmpeg({"-f", "h264", "-i", m_dir.filePath(QString("ch%1.h264").arg(channel)), "-vf",
                                   QString("scale=%1:%2:flags=fast_bilinear").arg(size.width()).arg(size.height()),
                                   "-fps_mode", "passthrough", "-pix_fmt", "rgb24", "-f", "rawvideo", out});
        decoded = m_pictures.emplace(key, ok ? ReadFileBytes(out) : QByteArray()).first;
    }
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 3;
    const qsizetype from = qsizetype(at - times->second.begin()) * bytes;
    if (decoded->second.size() < from + bytes)
        return {};
    QImage image(size, QImage::Format_RGB888);
    // Rows are copied one by one because QImage aligns scan lines to four bytes while the raw
    // video is packed: 175 pixels take 525 bytes in the file but 528 in the image.
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(image.scanLine(y), decoded->second.constData() + from + qsizetype(y) * size.width() * 3,
                    size_t(size.width()) * 3);
    return image;
}

double PicturePsnr(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    // Gathers the pixel bytes without the padding at the end of each scan line, whose content is
    // undefined and would distort the result.
    QByteArray px, py;
    for (int row = 0; row < x.height(); ++row) {
        px.append(reinterpret_cast<const char *>(x.constScanLine(row)), x.width() * 3);
        py.append(reinterpret_cast<const char *>(y.constScanLine(row)), y.width() * 3);
    }
    return Psnr(reinterpret_cast<const uchar *>(px.constData()), reinterpret_cast<const uchar *>(py.constData()),
                size_t(px.size()));
}

BACKUP_TARGET SingleBackupTarget(const QString &dir, const QString &baseName, const QByteArray &sourceId)
{
    BACKUP_TARGET t;
    t.folder = QStringLiteral("Backup");
    t.baseName = baseName;
    t.sourceId = sourceId;
    t.mode = BACKUP_TARGET::SingleBackup;
    t.driveCount = 1;
    t.driveMask = 1;
    t.channelCount = 4;
    t.driveRoots[0] = dir;
    return t;
}

BACKUP_FRAME_INFO SoundFrame(int channel, quint32 startSeconds, qint64 ms, const QByteArray &payload)
{
    BACKUP_FRAME_INFO f;
    f.kind = BACKUP_FRAME_INFO::Audio;
    f.channel = quint16(channel);
    f.seconds = quint32(startSeconds + ms / 1000);
    f.milliseconds = quint16(ms % 1000);
    f.coding = 3;
    f.audioChannels = 1;
    f.audioSampleType = 1;
    f.bitsPerSample = 16;
    f.sampleRate = 8000;
    f.audioBufferSize = 6400;
    f.length = quint32(payload.size());
    f.payload = payload.constData();
    return f;
}

QString WriteRecording(const QString &dir, const Recording &r)
{
    const std::vector<VideoFrame> &frames = H264Frames(r.width, r.height, r.frames, r.gop);
    if (int(frames.size()) != r.frames)
        return {};
    const QByteArray tone = r.audio ? toneBytes(8000 * (r.frames / 10 + 1)) : QByteArray();
    BACKUP_TARGET t = SingleBackupTarget(dir, r.baseName, r.sourceId);
    BackupFileWriter writer;
    if (writer.Start(t, true) != BackupFileWriter::Written)
        return {};
    // Video every 100 ms per channel, audio every 40 ms, written in time order (audio first on a tie).
    struct Item { qint64 ms; int channel; int frame; };
    std::vector<Item> items;
    // Channel ch runs ch milliseconds late, so frame 3 of channel 1 falls at 301 ms. Channel -1
    // marks a sound block, whose third member then counts blocks instead of video frames.
    for (int i = 0; i < r.frames; ++i) {
        for (int ch = 0; ch < r.channels; ++ch)
            items.push_back({qint64(i) * 100 + ch, ch, i});
    }
    for (int a = 0; r.audio && a * 40 < r.frames * 100; ++a)
        items.push_back({qint64(a) * 40, -1, a});
    std::stable_sort(items.begin(), items.end(), [](const Item &x, const Item &y) { return x.ms < y.ms; });
    for (const Item &it : items) {
        BACKUP_FRAME_INFO f;
        f.seconds = quint32(r.startSeconds + it.ms / 1000);
        f.milliseconds = quint16(it.ms % 1000);
        // Declared outside the branch because a sound frame points into it until WriteFrame has
        // run.
        QByteArray block;
        if (it.channel < 0) {
            block = tone.mid(it.frame * 320, 320);
            f = SoundFrame(0, r.startSeconds, it.ms, block);
        } else {
            f.kind = BACKUP_FRAME_INFO::Video;
            f.channel = quint16(it.channel);
            f.coding = quint32(r.codec);
            f.gopPosition = quint16(it.frame % r.gop);
            f.width = quint16(r.width);
            f.height = quint16(r.height);
            f.length = quint32(frames[it.frame].bytes.size());
            f.payload = frames[it.frame].bytes.constData();
        }
        if (writer.WriteFrame(f) != BackupFileWriter::Written)
            return {};
    }
    const QString path = writer.currentBlockPath();
    if (writer.Close() != BackupFileWriter::Written)
        return {};
    return path;
}

bool ParseBlock(const QString &path, Block &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    record::BackupBlockReader reader;
    // A block without a trailer is rejected here, before anything is stored, so a failure leaves
    // out as it was.
    if (!reader.open(&f) || !reader.hasTrailer())
        return false;
    out.header = reader.header();
    out.trailer = reader.trailer();
    out.indexTrailer = reader.indexTrailer();
    out.entries = reader.entries();
    out.records.clear();
    while (auto r = reader.next())
        out.records.push_back(*r);
    f.seek(0);
    out.bytes = f.readAll();
    return true;
}

QByteArray RewriteBlock(const Block &b, const Rewrite &w)
{
    QByteArray out(BACKUP_FILE_HEADER::Size, '\0');
    b.header.write(out.data());
    std::map<qint64, qint64> moved;
    qint64 last = 0;
    auto put = [&](BACKUP_FRAME_HEADER h, const QByteArray &payload) {
        // Set after the edit callback has run, so a previousOffset changed there is overwritten.
        h.previousOffset = quint32(last);
        last = out.size();
        QByteArray head(BACKUP_FRAME_HEADER::Size, '\0');
        h.write(head.data());
        out += head;
        out += payload;
    };
    for (int i = 0; i < int(b.records.size()); ++i) {
        // Garbage bypasses put, so the chain of previous offsets skips it, whereas an inserted
        // 0xABBC record becomes a link in the chain. The numbers count the parsed records, not the
        // inserted ones, and a number past the last record has no effect.
        if (auto g = w.garbageBefore.find(i); g != w.garbageBefore.end())
            out += g->second;
        if (auto o = w.otherBefore.find(i); o != w.otherBefore.end()) {
            BACKUP_FRAME_HEADER other;
            other.marker = 0xABBC;
            other.length = quint32(o->second);
            put(other, QByteArray(o->second, char(0x5A)));
        }
        // Noted after the inserts and before the record itself, when out.size() is where its
        // header will start. With 100 bytes of garbage put before a first record at 72, the map
        // takes 72 to 172.
        moved[b.records[i].offset] = out.size();
        BACKUP_FRAME_HEADER h = b.records[i].header;
        if (w.edit)
            w.edit(i, h);
        put(h, b.records[i].payload);
    }
    const qint64 copyAt = out.size();
    BACKUP_FILE_TRAILER t = b.trailer;
    t.version = w.version;
    // The parsed block's own copy bit is cleared here and set again below when an index is
    // written. extraFlags is or'ed in after the clearing, so it can set that bit even for a block
    // without a copy.
    t.flags = (t.flags & ~record::backup::TrailerIndexCopied) | w.extraFlags;
    t.indexCopyOffset = 0;
    if (w.index) {
        const int entrySize = w.version == 258 ? 8 : 16;
        QByteArray head(BACKUP_FILE_HEADER::Size, '\0');
        b.header.write(head.data());
        out += head;
        for (BACKUP_INDEX_ENTRY e : b.entries) {
            // An entry with offset 0 refers to no record and stays 0; an offset that matches no
            // parsed record is kept too.
            if (e.offset != 0)
                e.offset = quint32(moved.count(e.offset) ? moved[e.offset] : e.offset);
            char bytes[16];
            e.write(bytes);
            out.append(bytes, entrySize);
        }
        BACKUP_INDEX_TRAILER it = b.indexTrailer;
        it.fileSize = quint32(BACKUP_FILE_HEADER::Size + b.entries.size() * entrySize + BACKUP_INDEX_TRAILER::Size);
        char bytes[BACKUP_INDEX_TRAILER::Size];
        it.write(bytes);
        out.append(bytes, sizeof bytes);
        t.flags |= record::backup::TrailerIndexCopied;
        t.indexCopyOffset = quint32(copyAt);
    }
    t.endOffset = quint32(out.size() + BACKUP_FILE_TRAILER::Size);
    QByteArray tail(BACKUP_FILE_TRAILER::Size, '\0');
    t.write(tail.data());
    out += tail;
    return out;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

namespace {

// Writes the lowest byte first and drops what doesn't fit: 0x6362 in two bytes becomes 62 63. The
// array must already reach at + bytes.
void putLe(QByteArray &out, qsizetype at, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = char((value >> (8 * i)) & 0xFF);
}

void putWide(QByteArray &out, qsizetype at, const QString &text, int fieldBytes)
{
    // The strict comparison keeps at least the last two bytes of the field zero as a terminator,
    // so a 64-byte field takes 31 characters and longer text is cut.
    for (qsizetype i = 0; i < text.size() && 2 * (i + 1) < fieldBytes; ++i)
        putLe(out, at + 2 * i, text.at(i).unicode(), 2);
}

// The 72 bytes that open a block and its index copy: "RXQK", version 256, 0x6362, the source identifier.
QByteArray blockHead(const QByteArray &sourceId)
{
    QByteArray head(72, '\0');
    head.replace(0, 4, "RXQK");
    putLe(head, 4, 256, 2);
    putLe(head, 6, 0x6362, 2);
    // At most 63 bytes go in at offset 8, so byte 71 stays zero and the head keeps its 72 bytes.
    head.replace(8, qMin<qsizetype>(sourceId.size(), 63), sourceId.left(63));
    return head;
}

} // namespace

// Head, records, index copy and trailer are built in file order, because the later parts store
// offsets and counts of the earlier ones. An empty path is the sign of failure; after a failed
// write the other fields are still filled.
LaidOutBlock WriteLaidOutBlock(const QString &dir, const BlockLayout &l)
{
    const int kGop = l.gop;
    LaidOutBlock out;
    const std::vector<VideoFrame> &frames = H264Frames(l.width, l.height, l.lastFrame + 1, kGop);
    if (int(frames.size()) != l.lastFrame + 1 || l.firstFrame > l.lastFrame)
        return out;
    // Ten seconds of a 700 Hz tone, repeated: a whole number of its periods, so the repeats join smoothly.
    const QByteArray tone = l.audio ? toneBytes(80000) : QByteArray();
    // The wrap-around below needs the full length: 80,000 bytes are 250 blocks of 320, so block
    // 250 starts at byte 0 again and no block comes out short.
    if (l.audio && tone.size() != 80000)
        return out;
    out.path = QDir(dir).filePath(l.name);
    auto secondsOf = [](qint64 ms) { return quint32(kBaseSeconds + ms / 1000); };
    auto msOf = [](qint64 ms) { return quint16(ms % 1000); };
    struct Entry { quint16 marker; quint8 kind; quint32 offset; qint64 ms; };
    std::vector<Entry> entries;
    // Video every 100 ms per channel (channel c c ms late), sound every 40 ms, in time order (sound first).
    struct Item { qint64 ms; int channel; int n; };
    std::vector<Item> items;
    for (int i = l.firstFrame; i <= l.lastFrame; ++i)
        for (int c = 0; c < l.channels; ++c) {
            // With higherChannelFirst the channels share one time and the stable sort keeps them
            // as inserted here, so two channels come out as 1, 0.
            const int ch = l.higherChannelFirst ? l.channels - 1 - c : c;
            items.push_back({qint64(i) * 100 + (l.higherChannelFirst ? 0 : ch), ch, i});
        }
    // The division rounds down, so sound can begin just ahead of the pictures: with firstFrame 5
    // at 500 ms, the first sound block is number 12 at 480 ms.
    for (int a = l.firstFrame * 100 / 40; l.audio && a * 40 <= l.lastFrame * 100; ++a)
        items.push_back({qint64(a) * 40, -1, a});
    std::stable_sort(items.begin(), items.end(), [](const Item &x, const Item &y) { return x.ms < y.ms; });
    std::vector<qint64> events = l.eventsMs;
    std::sort(events.begin(), events.end());
    auto event = events.begin();

    QByteArray file = blockHead("{5c3b7a8e-0000-4000-8000-0000000000e1}");
    quint32 previous = 72; // the first record names itself
    // 0x3FFFFF fills the 22 bits left above the ten bits of milliseconds, so records ahead of a
    // channel's first key frame carry all ones there.
    std::vector<quint32> group(size_t(l.channels), 0x3FFFFF); // no key frame of the channel yet
    for (const Item &it : items) {
        // Due events enter the index first, because the record about to be written takes its entry
        // number from the size of entries.
        for (; event != events.end() && *event <= it.ms; ++event)
            entries.push_back({0xABAB, 2, 0, *event});
        const quint32 at = quint32(file.size());
        QByteArray head(24, '\0');
        QByteArray payload;
        if (it.channel < 0) {
            payload = tone.mid((qsizetype(it.n) * 320) % tone.size(), 320);
            putLe(head, 0, 0xABBB, 2);
            putLe(head, 3, 3, 1); // µ-law
            putLe(head, 4, quint32(payload.size()), 4);
            // The low ten bits hold the milliseconds, the rest the number of the latest index
            // entry: 40 ms with three entries so far gives 40 + 2 * 1024 = 2,088.
            putLe(head, 16, msOf(it.ms) | (quint32(entries.empty() ? 0 : entries.size() - 1) << 10), 4);
        } else {
            const int position = it.n % kGop;
            if (position == 0) {
                // The size before the insertion is the number the new entry gets. For a start at
                // frame 4 with an event at 500 ms, the event is entry 0 and frame 10 adds entry 1,
                // so frames 10 to 19 carry 1.
                group[size_t(it.channel)] = quint32(entries.size());
                entries.push_back({0xABAA, 0, at, it.ms});
                out.keys.push_back(at);
            }
            payload = frames[size_t(it.n)].bytes;
            putLe(head, 0, 0xABBA, 2);
            putLe(head, 2, quint32(it.channel), 1);
            putLe(head, 3, 2, 1); // H.264
            // The group position takes the top byte, which leaves 24 bits for the length: 5,000
            // bytes at position 3 give 0x03001388.
            putLe(head, 4, quint32(payload.size()) | (quint32(position & 0xFF) << 24), 4);
            putLe(head, 8, quint32(l.width), 2);
            putLe(head, 10, quint32(l.height), 2);
            putLe(head, 16, msOf(it.ms) | (group[size_t(it.channel)] << 10), 4);
        }
        putLe(head, 12, secondsOf(it.ms), 4);
        putLe(head, 20, previous, 4);
        file += head;
        file += payload;
        out.offsets.push_back(at);
        previous = at;
    }
    for (; event != events.end(); ++event)
        entries.push_back({0xABAB, 2, 0, *event});
    // The index copy: its own head, the entries in the order written, its trailer.
    const quint32 copyAt = quint32(file.size());
    const int entrySize = l.version == 258 ? 8 : 16;
    file += blockHead("{5c3b7a8e-0000-4000-8000-0000000000e1}");
    for (const Entry &e : entries) {
        QByteArray entry(16, '\0');
        putLe(entry, 0, e.marker, 2);
        putLe(entry, 2, 0, 1);
        putLe(entry, 3, e.kind, 1);
        putLe(entry, 4, e.offset, 4);
        putLe(entry, 8, secondsOf(e.ms), 4);
        putLe(entry, 12, msOf(e.ms), 2);
        putLe(entry, 14, e.kind == 2 ? 8 : 0, 2);
        // The 8-byte form ends after the offset and so loses the entry's time.
        file += entry.left(entrySize);
    }
    QByteArray indexTrailer(32, '\0');
    indexTrailer.replace(0, 4, "RXQK");
    putLe(indexTrailer, 4, 256, 2);
    putLe(indexTrailer, 6, 0x6362, 2);
    putLe(indexTrailer, 8, 72 + entrySize * entries.size() + 32, 4);
    putLe(indexTrailer, 12, entries.size(), 4);
    // Needs at least one entry, so the layout must include a key frame or an event.
    putLe(indexTrailer, 16, msOf(entries.front().ms), 2);
    putLe(indexTrailer, 18, msOf(entries.back().ms), 2);
    putLe(indexTrailer, 20, secondsOf(entries.front().ms), 4);
    putLe(indexTrailer, 24, secondsOf(entries.back().ms), 4);
    file += indexTrailer;

    const qint64 firstMs = items.front().ms, lastMs = items.back().ms;
    QByteArray trailer(2788, '\0');
    trailer.replace(0, 4, "RXQK");
    putLe(trailer, 4, l.version, 2);
    putLe(trailer, 6, 0x6362, 2);
    putLe(trailer, 8, quint64(file.size()) + 2788, 4);
    putLe(trailer, 12, 0x3, 4); // finalized, index copied
    putLe(trailer, 16, msOf(firstMs), 2);
    putLe(trailer, 18, msOf(lastMs), 2);
    putLe(trailer, 20, secondsOf(firstMs), 4);
    putLe(trailer, 24, secondsOf(lastMs), 4);
    putWide(trailer, 28, QFileInfo(l.name).completeBaseName() + QStringLiteral(".idx"), 64);
    // Three path fields of 520 bytes follow one another, each with room for 259 characters.
    for (int at : {156, 676, 1196})
        putWide(trailer, at, QDir::toNativeSeparators(out.path), 520);
    putLe(trailer, 1720, 72, 4);
    putLe(trailer, 1724, copyAt, 4);
    putLe(trailer, 1732, quint32(l.recorderChannels), 4); // the recorder's channel count
    putLe(trailer, 1736, (quint64(1) << l.channels) - 1, 4);
    if (l.audio) {
        // Channel 0's sound: mono, 16-bit samples at 8 kHz once decoded, 6,400 bytes of buffer.
        putLe(trailer, 1744 + 4, 1, 1);
        putLe(trailer, 1744 + 5, 1, 1);
        putLe(trailer, 1744 + 6, 16, 2);
        putLe(trailer, 1744 + 8, 8000, 4);
        putLe(trailer, 1744 + 12, 6400, 4);
    }
    file += trailer;
    out.frames = l.lastFrame - l.firstFrame + 1;
    if (!WriteFile(out.path, file))
        out.path.clear();
    return out;
}

EventFirstBlock WriteEventFirstBlock(const QString &dir, int firstFrame, int lastFrame)
{
    BlockLayout l;
    l.firstFrame = firstFrame;
    l.lastFrame = lastFrame;
    // From the default start at frame 4 the event falls at 500 ms, ahead of the first key frame at
    // 1,000 ms; a start on a multiple of ten would put the key frame's entry first. The file name
    // is the layout's default, so a second call with the same dir overwrites the first block.
    l.eventsMs = {qint64(firstFrame + 1) * 100};
    return WriteLaidOutBlock(dir, l);
}

FakeScreen::FakeScreen()
{
    for (int i = 0; i < 4; ++i)
        rects[i] = QRect((i % 2) * 176, (i / 2) * 120, 176, 120);
}

QRect FakeScreen::GetTileRect(int tile) const
{
    return tile >= 0 && tile < 64 ? rects[tile] : QRect();
}

void FakeScreen::SetTileImage(int, int tile, int width, int height, const uchar *rgb24, int, int, int sec,
                              int msec, bool)
{
    QImage image(width, height, QImage::Format_RGB888);
    // The pixels are copied so that a shot doesn't depend on the caller's buffer later, and before
    // locking, so that the lock covers just the append.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), rgb24 + size_t(y) * size_t(width) * 3, size_t(width) * 3);
    std::lock_guard guard(m_lock);
    m_shots.push_back({tile, quint32(sec), msec, image});
}

std::vector<FakeScreen::Shot> FakeScreen::shots() const
{
    std::lock_guard guard(m_lock);
    return m_shots;
}

int FakeScreen::count() const
{
    std::lock_guard guard(m_lock);
    return int(m_shots.size());
}

void CaptureSound::open(const Format &f)
{
    format = f;
    m_open = true;
    ++opens;
    note(Event::Open);
}

void CaptureSound::close()
{
    m_open = false;
    ++closes;
    note(Event::Close);
}

void CaptureSound::playOut()
{
    // Ends the open state as close() does but leaves closes alone, so a test can tell the two
    // apart.
    m_open = false;
    note(Event::PlayOut);
}

void CaptureSound::note(Event::Kind kind, QByteArray pcm)
{
    std::lock_guard guard(m_lock);
    m_events.push_back({kind, clock ? clock->nowMs() : 0, std::move(pcm)});
}

void CaptureSound::write(const char *pcm, qint64 bytes)
{
    {
        // This scope must end before note() is called, because note() locks the same mutex and one
        // thread can't lock a std::mutex twice. m_writes is filled only when a clock is set;
        // m_played and the events get the samples either way.
        std::lock_guard guard(m_lock);
        m_played.append(pcm, bytes);
        if (clock)
            m_writes.push_back({clock->nowMs(), QByteArray(pcm, bytes)});
    }
    note(Event::Pcm, QByteArray(pcm, bytes));
}

std::vector<CaptureSound::Event> CaptureSound::events() const
{
    std::lock_guard guard(m_lock);
    return m_events;
}

std::vector<CaptureSound::Write> CaptureSound::writes() const
{
    std::lock_guard guard(m_lock);
    return m_writes;
}

QByteArray CaptureSound::played() const
{
    std::lock_guard guard(m_lock);
    return m_played;
}

} // namespace playertest
