/*
 * Passes each recording call to the AVI file of its camera channel and holds what the channels
 * share. The constructor fills every slot, and each slot works on the one set of limits and the
 * one format kept here, so a codec flag given for one channel counts for all. A channel number
 * outside the slots makes a call return a failure value or do nothing. Stopping a file leaves its
 * slot in place for the next open.
 */
#include "client/media/record/AviFileWriter.h"

#include "client/media/record/RecordLog.h"
#include "platform/DiskSpace.h"

#include <QDebug>

using record::AviChannelFile;

AviFileWriter::AviFileWriter(const platform::DiskSpace *space)
    : AviFileWriter(space, record::AviLimits())
{
}

AviFileWriter::AviFileWriter(const platform::DiskSpace *space, record::AviLimits limits)
    : m_space(space ? *space : platform::DiskSpace::system())
    , m_limits(limits)
{
    // RIFF sizes are 32-bit and players read them signed: no part may reach 2 GiB.
    m_limits.partBytes = qMin(m_limits.partBytes, qint64(1) << 31);
    // The slots keep references to m_limits and m_format, so the cap above reaches them too.
    // m_slots is declared last and so is destroyed before the members it refers to.
    for (auto &s : m_slots)
        s = std::make_unique<AviChannelFile>(m_space, m_limits, m_format);
}

AviFileWriter::~AviFileWriter()
{
    StopAll();
}

void AviFileWriter::Initialize()
{
    StopAll();
    // Reset only after the files are closed: the slots share this format by reference, and a file
    // completes its headers on closing.
    m_format = record::AviRecordingFormat();
}

void AviFileWriter::Release()
{
    StopAll();
}

AviChannelFile *AviFileWriter::slot(int channel) const
{
    return channel >= 0 && channel < Channels ? m_slots[channel].get() : nullptr;
}

bool AviFileWriter::OpenAviFile(int channel, const QString &folder, const QString &baseName, int timeLimitMinutes,
                                record::AviStart start)
{
    AviChannelFile *s = slot(channel);
    return s && s->open(folder, baseName, timeLimitMinutes, start);
}

bool AviFileWriter::WriteVideo(int channel, const char *data, int length, int width, int height, int nominalRate,
                               int gopPosition, uint seconds, int milliseconds, int codecFlag)
{
    Q_UNUSED(nominalRate);
    AviChannelFile *s = slot(channel);
    if (!s)
        return false;
    // Set before the write and for the whole writer: the latest flag from any channel applies to
    // all.
    m_format.codecFlag = codecFlag;
    return s->writeVideo(data, length, width, height, gopPosition, seconds, milliseconds);
}

bool AviFileWriter::WriteAudio(int channel, const char *data, int length, uint seconds, int milliseconds,
                               int channels, int sampleRate, int bitsPerSample)
{
    AviChannelFile *s = slot(channel);
    if (!s)
        return false;
    return s->writeAudio(data, length, seconds, milliseconds, channels, sampleRate, bitsPerSample);
}

bool AviFileWriter::IsOpenAviFile(int channel) const
{
    const AviChannelFile *s = slot(channel);
    return s && s->isOpen();
}

int AviFileWriter::GetLastError(int channel) const
{
    const AviChannelFile *s = slot(channel);
    return s ? s->state() : AviChannelFile::NotOpen;
}

void AviFileWriter::StopAviFile(int channel)
{
    if (AviChannelFile *s = slot(channel)) {
        s->stop();
        qCDebug(lcRecord) << "StopAviFile " << channel;
    }
}

void AviFileWriter::StopAll()
{
    for (int c = 0; c < Channels; ++c)
        if (m_slots[c]->isOpen())
            StopAviFile(c);
}

QString AviFileWriter::fileName(int channel) const
{
    const AviChannelFile *s = slot(channel);
    return s && s->isOpen() ? s->fileName() : QString();
}

bool AviFileWriter::HoldsPictures(int channel) const
{
    const AviChannelFile *s = slot(channel);
    return s && s->holdsPictures();
}
