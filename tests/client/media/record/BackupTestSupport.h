/*
 * Shared helpers for the backup tests: they describe where a backup goes, make frames with
 * predictable payloads, and open a finished block for reading. A test passes the target to a
 * writer, feeds it frames, then compares what the reader returns with the payloads kept by the
 * frame maker.
 */
#pragma once

#include "client/media/record/BackupBlockReader.h"
#include "client/media/record/BackupFrameInfo.h"
#include "client/media/record/BackupTarget.h"

#include <QFile>
#include <QList>
#include <memory>

namespace backuptest {

inline BACKUP_TARGET target(const QString &root, const QString &base, quint8 mode = BACKUP_TARGET::SingleBackup)
{
    BACKUP_TARGET t;
    t.folder = QStringLiteral("Backup");
    t.baseName = base;
    t.sourceId = "{0f8fad5b-d9cb-469f-a165-70867728950e}";
    t.mode = mode;
    t.driveCount = 1;
    t.driveMask = 1;
    t.channelCount = 16;
    t.driveRoots[0] = root;
    return t;
}

// Frames whose payload bytes tell their channel and position, so a read-back can be checked byte for byte.
struct FrameMaker
{
    // Owns the bytes that the frames point to, in the order made, so it must outlive their use;
    // growing the list moves the array handles, not their bytes.
    QList<QByteArray> payloads;

    BACKUP_FRAME_INFO video(quint16 channel, quint16 gop, quint32 sec, quint16 ms, int size = 100)
    {
        BACKUP_FRAME_INFO f = base(channel, sec, ms, size);
        f.kind = BACKUP_FRAME_INFO::Video;
        f.coding = 2;
        f.gopPosition = gop;
        f.width = 704;
        f.height = 480;
        f.frameFlags = 0x3;
        return f;
    }
    BACKUP_FRAME_INFO audio(quint16 channel, quint32 sec, quint16 ms, int size = 320)
    {
        BACKUP_FRAME_INFO f = base(channel, sec, ms, size);
        f.kind = BACKUP_FRAME_INFO::Audio;
        f.coding = 0x13; // only the low four bits are stored
        f.audioChannels = 1;
        f.audioSampleType = 1;
        f.bitsPerSample = 16;
        f.sampleRate = 8000;
        f.audioBufferSize = 640;
        return f;
    }
    BACKUP_FRAME_INFO base(quint16 channel, quint32 sec, quint16 ms, int size)
    {
        QByteArray p(size, Qt::Uninitialized);
        // The list's size before the append is the frame's position: channel 1 in the third frame
        // starts at 31 + 14 = 45, and values wrap at a byte.
        for (int i = 0; i < size; ++i)
            p[i] = char(channel * 31 + payloads.size() * 7 + i);
        payloads.append(p);
        BACKUP_FRAME_INFO f;
        f.channel = channel;
        f.seconds = sec;
        f.milliseconds = ms;
        f.length = quint32(size);
        f.eventBits = 8;
        f.payload = payloads.last().constData();
        return f;
    }
};

struct OpenBlock
{
    QFile file;
    record::BackupBlockReader reader;
    bool ok = false;
    explicit OpenBlock(const QString &path) : file(path)
    {
        // The reader is opened only if the file was; it keeps using that file, which is declared
        // first and so destroyed last.
        ok = file.open(QIODevice::ReadOnly) && reader.open(&file);
    }
};

} // namespace backuptest
