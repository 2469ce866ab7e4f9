/*
 * Moves PCM from any writing thread into the sound output. initialize() settles the device format
 * and creates the sink, start() obtains the stream that writeData() needs, and stop() discards
 * stream, queue and sink. A block goes straight to the stream when nothing is ahead of it;
 * otherwise it waits in pending_ until flush() writes it on the owner's thread. The retry timer
 * calls flush() again while bytes are left over.
 */
#include "client/media/audio/device/CAudioOutputMgr.h"

#include "platform/ThreadMailbox.h"

#include <QIODevice>
#include <QThread>

CAudioOutputMgr::CAudioOutputMgr(QObject* parent, std::shared_ptr<IAudioDevices> devices)
    : QObject(parent)
    , devices_(devices ? std::move(devices) : IAudioDevices::system())
    , calls_(new ThreadMailbox(this))
    , retry_(new QTimer(this))
{
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMs);
    connect(retry_, &QTimer::timeout, this, &CAudioOutputMgr::flush);
}

CAudioOutputMgr::~CAudioOutputMgr() { stop(); }

bool CAudioOutputMgr::isAvailable() const { return devices_->hasOutput(); }

void CAudioOutputMgr::initialize(uint8_t channels, uint8_t sampleSize, uint16_t sampleRate, uint16_t bufferSize,
                                 uint8_t sampleType)
{
    PcmFormat f;
    f.channels = channels;
    f.sampleBits = sampleSize;
    f.sampleRate = sampleRate;
    f.sampleType = PcmFormat::sampleTypeFromCode(sampleType);
    initialize(f, bufferSize);
}

void CAudioOutputMgr::initialize(const PcmFormat& format, uint16_t bufferSize)
{
    stop();
    format_ = format;
    device_ = QtPcmFormat::map(format);
    if (!device_.qt.isValid() || !devices_->isOutputFormatSupported(device_.qt)) {
        // As the sound system would: play in the device's own format. The bytes are not resampled, so an
        // unplayable recorder format sounds wrong rather than not at all.
        const QAudioFormat preferred = devices_->preferredOutputFormat();
        // The empty conversion leaves the bytes untouched, and format_ follows the device so that
        // levels are read the way the bytes will be played. Without a valid preferred format, the
        // mapped one stays in use.
        if (preferred.isValid()) {
            device_ = QtPcmFormat {preferred, {}};
            format_ = QtPcmFormat::fromQt(preferred);
        }
    }
    // A format without a known magnitude, such as float, yields 0 here and leaves the earlier
    // maximum in place.
    if (const uint16_t max = format_.maxAmplitude())
        maxAmplitude_ = max;
    if (!device_.qt.isValid())
        return;
    sink_ = devices_->createSink(device_.qt);
    if (sink_)
        sink_->setBufferSize(bufferSize);
}

QIODevice* CAudioOutputMgr::start()
{
    if (!sink_)
        return nullptr;
    QIODevice* push = sink_->start();
    std::lock_guard guard(pushLock_);
    push_ = push;
    pending_.clear();
    return push;
}

void CAudioOutputMgr::stop()
{
    retry_->stop();
    {
        std::lock_guard guard(pushLock_);
        // Cleared before the sink goes, since the stream belongs to it; from here on writers get
        // 0. A flush already posted still runs, finds no stream and only resets its bookkeeping.
        push_ = nullptr;
        pending_.clear();
    }
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
}

bool CAudioOutputMgr::isRunning() const
{
    if (!sink_)
        return false;
    const QAudio::State s = sink_->state();
    // Idle counts as running: the output has nothing to play at the moment but still accepts data.
    return s == QAudio::ActiveState || s == QAudio::IdleState;
}

bool CAudioOutputMgr::isPlayedOut() const
{
    {
        std::lock_guard guard(pushLock_);
        if (!pending_.isEmpty())
            return false;
    }
    return !sink_ || sink_->state() != QAudio::ActiveState;
}

qint64 CAudioOutputMgr::writeData(const char* data, qint64 len)
{
    if (!data || len <= 0)
        return 0;
    // Measured before the stream is checked, so the meter also moves when nothing can play.
    level_.store(PeakLevel(format_, maxAmplitude_, data, len));

    const bool ownerThread = QThread::currentThread() == thread();
    std::unique_lock guard(pushLock_);
    if (!push_ || !push_->isWritable())
        return 0;
    // Each condition protects order or format: a direct write must not overtake queued bytes or
    // those a flush is writing, and it skips the conversion.
    if (ownerThread && pending_.isEmpty() && writing_ == 0 && device_.conversion.isIdentity()) {
        const qint64 written = push_->write(data, len);
        if (written < 0)
            return 0;
        if (written == len || dropsWhatDoesNotFit_)
            return written;
        // The output is full: the rest plays once it has room, before anything written later.
        const qint64 kept = qMin<qint64>(len - written, kMaxPending);
        // If the output accepts 1000 of 4000 bytes, the other 3000 are queued and the call reports
        // all 4000 as taken.
        pending_.append(data + written, kept);
        guard.unlock();
        retry_->start();
        return written + kept;
    }
    // A block is refused whole, never split. With 260000 bytes waiting, another 4000 would make
    // 264000, above the bound of 262144. writing_ counts because a flush may put those bytes back.
    if (pending_.size() + writing_ + len > kMaxPending)
        return 0;
    const qsizetype at = pending_.size();
    pending_.append(data, len);
    // Converts only the new tail; what lies before it is already in the device's format, and a
    // second pass would undo that.
    device_.conversion.toDevice(pending_.data() + at, len);
    if (ownerThread) {
        // flush() takes the same non-recursive mutex, so holding it here would deadlock.
        guard.unlock();
        flush();
    } else if (!flushPosted_) {
        // One posted flush serves all blocks queued before it runs. flush() clears the flag under
        // the lock as it takes the queue, so a later block posts a new one.
        flushPosted_ = true;
        calls_->post([this] { flush(); });
    }
    return len;
}

void CAudioOutputMgr::flush()
{
    // Runs on the owner's thread only, where stop() also runs, so push_ cannot vanish during the write.
    QByteArray block;
    QIODevice* push = nullptr;
    {
        std::lock_guard guard(pushLock_);
        flushPosted_ = false;
        // Swapping the queue out lets the device write run without the lock, so writers on other
        // threads need not wait for it.
        block.swap(pending_);
        writing_ = block.size();
        push = push_;
    }
    if (!push || block.isEmpty()) {
        std::lock_guard guard(pushLock_);
        writing_ = 0;
        return;
    }
    // A device that fails takes nothing more: what it was given is dropped, as a write after stop() is.
    const qint64 written = push->write(block);
    const qsizetype taken = written < 0 ? block.size() : qsizetype(written);
    bool waiting = false;
    {
        std::lock_guard guard(pushLock_);
        writing_ = 0;
        // Blocks queued meanwhile come after what the output had no room for.
        if (taken < block.size() && !dropsWhatDoesNotFit_)
            pending_.prepend(block.constData() + taken, block.size() - taken);
        waiting = !pending_.isEmpty();
    }
    // Starting an active QTimer begins its interval anew, which would put the retry off.
    if (waiting && !retry_->isActive())
        retry_->start();
}
