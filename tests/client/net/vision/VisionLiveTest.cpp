// The client against the Vision simulator on 127.0.0.1: login, motion, and frames ffprobe decodes.
#include "client/net/TextField.h"
#include "client/net/vision/QClientSocketVision.h"
#include "tests/tools/RecSimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Makes the application object once per process. The result is null when another test has already
// made one, so call this for its effect and do not use the pointer.
QCoreApplication* App()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app;
}

// Runs the event loop until done() or a generous guard (a hung client fails the test instead of the run).
template <class Done>
bool Wait(Done done)
{
    QElapsedTimer guard;
    guard.start();
    // The 50 ms limit ends a pass even if events keep coming, so that done() and the guard are
    // looked at again.
    while (!done() && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more, so that a condition met in the last pass before the guard ran out still
    // counts.
    return done();
}
} // namespace

TEST(VisionLive, PulledFramesDecodeForEachCodec)
{
    App();
    // First the name given to the simulator, then the codec name ffprobe must print.
    const std::pair<const char*, const char*> codecs[] = {{"mjpeg", "mjpeg"}, {"h264", "h264"}, {"mpeg4", "mpeg4"}};
    for (const auto& [codec, ffName] : codecs) {
        SCOPED_TRACE(codec);
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "vision", "--event-port", "0", "--event-period", "1", "--user", "admin",
                               "--codec", codec},
                              "secret"))
            << sim.errors().toStdString();
        // The event port was requested as 0, so the real number has to come from the simulator
        // before the device can be given it.
        ASSERT_NE(sim.eventPort(), 0) << sim.banner().toStdString();

        DEVICEINFO device;
        device.wDeviceID = 5;
        TextField::Set(device.szAddress, sizeof device.szAddress, QStringLiteral("127.0.0.1"));
        device.wLivePort = sim.port();
        device.wEventPort = sim.eventPort();
        TextField::Set(device.szUser, sizeof device.szUser, QStringLiteral("admin"));
        TextField::Set(device.szPassword, sizeof device.szPassword, QStringLiteral("secret"));

        QClientSocketVision client;
        QByteArray stream;
        int frames = 0;
        int motion = 0;
        bool loggedIn = false;
        quint8 codecSeen = 0;
        QObject::connect(&client, &QClientSocket::sig_LiveLogInInfoEvent, [&] { loggedIn = true; });
        QObject::connect(&client, &QClientSocket::sig_LiveReceiveNotifyMotion, [&] { ++motion; });
        QObject::connect(&client, &QClientSocket::sig_LiveReceiveNotifyVideo, [&] {
            STREAM_FRAME_HEADER h;
            // Reads until no frame is left, so one notification may cover several frames. The
            // bytes are joined without any framing, which gives ffprobe a raw stream.
            while (const char* data = client.ReadLiveVideoFrame(0, &h)) {
                stream.append(data, int(h.dwDataSize));
                codecSeen = h.btVideoCodec;
                ++frames;
            }
        });
        client.ConnectToServerLive(&device);
        ASSERT_TRUE(Wait([&] { return loggedIn; }));
        client.RequestLiveVideo(0, 1);
        // The motion part relies on the simulator's event period set above; video alone does not
        // end this wait.
        ASSERT_TRUE(Wait([&] { return frames >= 30 && motion >= 1; })) << frames << " frames, motion " << motion;
        client.DisconnectToServerLive();
        // No event loop is run by the test in between, so the client must already count as
        // disconnected when the call returns.
        EXPECT_FALSE(client.IsLiveConnected());

        QTemporaryDir dir;
        const QString path = dir.filePath("stream.bin");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stream);
        // Closing flushes the buffered bytes, so ffprobe sees the whole stream.
        file.close();
        QProcess ffprobe;
        // A raw stream carries no frame count, so -count_frames makes ffprobe decode it all and
        // count. The QByteArray makes this a comparison of text, not of pointers. Only mpeg4 needs
        // another name here, as its raw format is called m4v.
        ffprobe.start("ffprobe", {"-v", "error", "-f", codec == QByteArray("mpeg4") ? "m4v" : codec, "-count_frames",
                                  "-show_entries", "stream=codec_name,nb_read_frames", "-of", "csv=p=0", path});
        // Also false when ffprobe cannot be started, so the test needs it on the path.
        ASSERT_TRUE(ffprobe.waitForFinished(30000));
        const QString out = QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
        EXPECT_TRUE(out.startsWith(ffName)) << out.toStdString();
        // For output such as "h264,42" the section after the comma is "42". Text that is not a
        // number gives 0 and fails.
        EXPECT_GE(out.section(',', 1).toInt(), 30) << out.toStdString();
        EXPECT_NE(codecSeen, 0);
    }
}
