#pragma once

#include <QtGlobal>

// The speaker as the playback thread sees it: opened with a file's audio format, fed 16-bit PCM (or the
// record's own samples), closed whenever sound is switched off. When play goes on into the next file it is let
// play out instead: it takes no more sound but the sound it holds is still heard, unless a close follows.
class IPlayerSound
{
public:
    struct Format
    {
        int channels = 1;
        int sampleBits = 16;
        int sampleRate = 8000;
        int bufferBytes = 0;
        int sampleType = 1;
    };
    virtual ~IPlayerSound() = default;
    virtual void open(const Format &format) = 0;
    virtual void write(const char *pcm, qint64 bytes) = 0;
    // Silences at once, the sound still playing out included.
    virtual void close() = 0;
    // Stops taking sound (isOpen turns false) and closes once the sound it holds has been heard; an open in the
    // meantime starts a speaker of its own.
    virtual void playOut() = 0;
    virtual bool isOpen() const = 0;
};
