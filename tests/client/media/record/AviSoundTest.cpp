// Sound in AVI files is placed by its time: whether it comes with its pictures, seconds ahead of them or behind,
// twice, with gaps, or only long after the first picture, and wherever the first key picture lies in its second,
// each second's sound plays with that second's pictures and none of the sound sent after the first picture is lost;
// at fewer pictures a second, the pictures that change inside a second show with their sound; and a recorder that
// stamps its sound blocks coarsely gets one unbroken run of sound. ffprobe reads where the pictures lie; ffmpeg
// decodes the sound.
#include "AviTestMedia.h"
#include "FakeDiskSpace.h"
#include "client/media/record/AviFileWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int Rate = 8000;
constexpr int SoundMs = 40;
constexpr qint64 SeenMs = 99000; // the second the writer sees first and leaves out
constexpr qint64 SoundEndMs = 106000;

// Picture k of a camera at `perSecond` pictures a second: at 30, 99.000, 99.033, 99.066, 99.100, ...
qint64 pictureTime(int k, int perSecond)
{
    return SeenMs + qint64(k) * 1000 / perSecond;
}

// Sample n of a sawtooth that runs on across blocks: every sample is the one before it plus RampStep, or the wrap.
constexpr int RampStep = 30;
constexpr int RampPeriod = 1000;
qint16 rampSample(qint64 n)
{
    return qint16(n % RampPeriod * RampStep - RampPeriod * RampStep / 2);
}

QByteArray rampSound(qint64 ms, int durationMs, int rate)
{
    const qint64 first = ms * rate / 1000;
    QByteArray pcm(rate * durationMs / 1000 * 2, Qt::Uninitialized);
    for (int i = 0; i < pcm.size() / 2; ++i)
        qToLittleEndian<qint16>(rampSample(first + i), pcm.data() + 2 * i);
    return pcm;
}

// Where the sawtooth breaks: silence written into it or a piece cut out of it; -1 when it runs unbroken.
double rampBreak(const std::vector<qint16> &samples, int rate)
{
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const int step = samples[i] - samples[i - 1];
        if (step != RampStep && step != RampStep - RampPeriod * RampStep)
            return double(i) / rate;
    }
    return -1;
}

class AviSound : public ::testing::Test
{
protected:
    static inline QTemporaryDir *fixtures = nullptr;
    static inline QList<QByteArray> h264;

    static void SetUpTestSuite()
    {
        fixtures = new QTemporaryDir;
        h264 = makeFrames(fixtures->path(), QStringLiteral("libx264"), QStringLiteral("264"), 40);
    }
    static void TearDownTestSuite()
    {
        delete fixtures;
        fixtures = nullptr;
    }
    void SetUp() override { ASSERT_EQ(h264.size(), 40) << "ffmpeg could not make the H.264 fixture"; }

    QTemporaryDir out;
    FakeDiskSpace disk;
};

} // namespace

TEST_F(AviSound, EachSecondsSoundPlaysWithItsPictures)
{
    struct Case
    {
        const char *what;
        int firstPicture;          // the first picture after the one of the second left out
        qint64 soundFrom, soundTo; // the sound sent
        qint64 gapFrom, gapTo;     // sound not sent
        qint64 leadMs;             // the sound comes this much before its pictures (below 0: after them)
        int copies;                // times each sound frame comes
        int perSecond = 30;        // pictures a second
        int markMs = 0;            // where in its second each second's mark lies
        // Sound blocks of this length stamped as a live Brenik recorder does: a second's first block at the second,
        // the others by their distance from it in tens of milliseconds, so that the stamps give four blocks in most
        // seconds and three in one of about nine. 0: each frame of SoundMs stamped at its time.
        int coarseBlockMs = 0;
    };
    const Case cases[] = {
        {"sound with its pictures", 30, SeenMs, SoundEndMs, 0, 0, 0, 1},
        {"sound seconds ahead of its pictures, from before the first", 30, SeenMs, SoundEndMs, 0, 0, 5000, 1},
        {"the first key picture late in its second", 59, SeenMs, SoundEndMs, 0, 0, 0, 1},
        {"the first key picture late in its second, sound ahead", 59, SeenMs, SoundEndMs, 0, 0, 3000, 1},
        {"sound only from three seconds after the first picture", 30, 103000, SoundEndMs, 0, 0, 0, 1},
        {"a second without sound", 30, SeenMs, SoundEndMs, 102000, 103000, 0, 1},
        {"every sound frame twice", 30, SeenMs, SoundEndMs, 0, 0, 0, 2},
        {"sound seconds behind its pictures", 30, SeenMs, SoundEndMs, 0, 0, -2000, 1},
        {"ten pictures a second, the mark with a picture inside the second", 10, SeenMs, SoundEndMs, 0, 0, 0, 1, 10,
         600},
        {"blocks of 256 ms with coarse stamps", 30, SeenMs + 200, SoundEndMs, 0, 0, 0, 1, 30, 0, 256},
    };
    // Each case on its own: a fault in one does not hide the others.
    const auto check = [this](const Case &c) {
        const int lastPicture = int((SoundEndMs - SeenMs) * c.perSecond / 1000) - 1; // 105.966 at 30 a second
        const int frameMs = c.coarseBlockMs > 0 ? c.coarseBlockMs : SoundMs;
        // The stamp of the sound that begins at t.
        const auto stampOf = [&](qint64 t) {
            if (c.coarseBlockMs == 0)
                return t;
            const qint64 second = t / 1000 * 1000;
            const qint64 firstOfSecond =
                c.soundFrom + std::max<qint64>(0, (second - c.soundFrom + frameMs - 1) / frameMs) * frameMs;
            return second + (t - firstOfSecond) / 10 * 10;
        };
        // What comes, in the order it comes: pictures at their time, sound `leadMs` before its own.
        struct Arrival
        {
            qint64 at;
            bool picture;
            qint64 index; // picture number or sound time
        };
        std::vector<Arrival> arrivals {{pictureTime(0, c.perSecond), true, 0}};
        for (int k = c.firstPicture; k <= lastPicture; ++k)
            arrivals.push_back({pictureTime(k, c.perSecond), true, k});
        for (qint64 t = c.soundFrom; t < c.soundTo; t += frameMs)
            if (t < c.gapFrom || t >= c.gapTo)
                for (int copy = 0; copy < c.copies; ++copy)
                    arrivals.push_back({t - c.leadMs, false, t});
        std::stable_sort(arrivals.begin(), arrivals.end(),
                         [](const Arrival &a, const Arrival &b) { return a.at < b.at; });

        AviFileWriter w(&disk);
        ASSERT_TRUE(w.OpenAviFile(0, out.path(), QString::fromLatin1(c.what).replace(' ', '_'), -1));
        const QString path = w.fileName(0);
        for (const Arrival &a : arrivals) {
            if (a.picture) {
                const int k = int(a.index);
                const int n = k == 0 ? 0 : k - c.firstPicture; // place in the fixture, a key picture every 10
                const qint64 t = pictureTime(k, c.perSecond);
                ASSERT_TRUE(w.WriteVideo(0, h264[n % 40].constData(), int(h264[n % 40].size()), 320, 240, 30, n % 10,
                                         uint(t / 1000), int(t % 1000), 1));
            } else {
                const QByteArray pcm = c.coarseBlockMs > 0 ? rampSound(a.index, frameMs, Rate)
                                                           : markedSound(a.index, frameMs, Rate, c.markMs);
                const qint64 stamp = stampOf(a.index);
                ASSERT_TRUE(w.WriteAudio(0, pcm.constData(), int(pcm.size()), uint(stamp / 1000), int(stamp % 1000),
                                         1, Rate, 16));
            }
        }
        w.StopAll();

        const std::vector<double> pictures = picturesIn(path);
        ASSERT_EQ(pictures.size(), std::size_t(lastPicture - c.firstPicture + 1));
        const std::vector<qint16> sound = soundIn(path, Rate);
        ASSERT_FALSE(sound.empty()) << "no sound in the file";
        const double picturesEnd = probeStreams(path)[0].toObject()[QStringLiteral("duration")].toString().toDouble();
        if (c.coarseBlockMs > 0) {
            // The sound plays on as it was sent, without silence put in or pieces cut out, and ends with the pictures
            // as near as the stamps tell.
            EXPECT_EQ(rampBreak(sound, Rate), -1) << "the sound breaks at this second of the file";
            EXPECT_NEAR(double(sound.size()) / Rate, picturesEnd, c.coarseBlockMs / 1000.0);
            return;
        }
        // Each second whose mark was sent after the first picture: the mark plays with the picture of its time.
        const qint64 firstPictureMs = pictureTime(c.firstPicture, c.perSecond);
        std::vector<double> expected;
        for (qint64 second = SeenMs / 1000 + 1; second * 1000 < SoundEndMs; ++second) {
            const qint64 ms = second * 1000 + c.markMs;
            const int k = int((ms - SeenMs) * c.perSecond / 1000);
            if (ms >= firstPictureMs && ms >= c.soundFrom && ms < c.soundTo && (ms < c.gapFrom || ms >= c.gapTo))
                expected.push_back(pictures[std::size_t(k - c.firstPicture)]);
        }
        const std::vector<double> marks = marksIn(sound, Rate);
        ASSERT_EQ(marks.size(), expected.size());
        for (std::size_t i = 0; i < marks.size(); ++i)
            EXPECT_NEAR(marks[i], expected[i], 0.1) << "mark " << i;
        // All the sound sent from the first picture on is there, and the stream ends with the pictures.
        qint64 sentMs = 0;
        for (qint64 t = c.soundFrom; t < c.soundTo; t += SoundMs)
            if ((t < c.gapFrom || t >= c.gapTo) && t + SoundMs > firstPictureMs)
                sentMs += std::min<qint64>(SoundMs, t + SoundMs - firstPictureMs);
        EXPECT_NEAR(soundedSeconds(sound, Rate), sentMs / 1000.0, 0.1);
        EXPECT_NEAR(double(sound.size()) / Rate, picturesEnd, 0.1);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}
