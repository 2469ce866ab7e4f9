#include "player/BackupFileReader.h"
#include "player/SliceNumberRewrite.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

// Every walk of the player's block reader over arbitrary bytes, then the slice rewrite over the payload
// each walk leaves behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("f.vqb");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    BackupFileReader r;
    QFile *f = r.Open(path);
    if (!f)
        return 0;
    int counterA = 0, counterB = 0;
    auto rewrite = [&] {
        const BACKUP_FRAME_HEADER h = r.GetVideoHeader(f);
        const char *buffer = r.GetFrameBuffer(f);
        if (!buffer)
            return;
        std::vector<uint8_t> payload(buffer + BackupFileReader::kPayloadOffset,
                                     buffer + BackupFileReader::kPayloadOffset + h.length);
        SliceNumberRewrite::FirstForm(payload.data(), int(payload.size()), counterA);
        SliceNumberRewrite::SecondForm(payload.data(), int(payload.size()), counterB);
    };
    for (int i = 0; i < 64 && r.ReadNextRecord(f); ++i)
        rewrite();
    r.LoadDataStart(f);
    r.LoadDataLast(f);
    for (int i = 0; i < 32 && r.LoadDataPrev(f) != BackupFileReader::PrevBeginning; ++i)
        rewrite();
    const int count = r.GetIndexCount(f);
    for (int n = 0; n < count && n < 8; ++n) {
        r.LoadDataIndex(f, quint32(n));
        r.LoadDataPosition(f, quint32(n), 0xFFFF);
        rewrite();
    }
    r.LoadDataPosition(f, quint32(count), 0xFFFF);
    // Sound read apart from the pictures: from the start of the records and from where the walks stopped.
    BACKUP_FRAME_HEADER sound;
    QByteArray payload;
    for (qint64 at : {qint64(0), r.GetFrameOffset(f)}) {
        for (int i = 0; i < 64 && r.ReadSound(f, at, sound, payload) != BackupFileReader::SoundRead::End; ++i)
            r.ReadNextRecord(f);
    }
    return 0;
}
