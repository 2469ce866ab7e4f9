#include "MediaFixtures.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cmath>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Both ends close on exec; the child's copy is put in place by the spawn's file actions.
bool makePipe(int fds[2])
{
    return ::pipe2(fds, O_CLOEXEC) == 0;
}

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

// Started with posix_spawn rather than QProcess: QProcess starts its child with clone(CLONE_VM | CLONE_VFORK),
// which ThreadSanitizer handles as a fork of the calling thread, and the child's side of that bookkeeping lands
// in the parent's memory. From then on the checker no longer sees that thread's locks and atomics, and every
// hand-over between the test's thread and a thread under test is reported as a race.
ToolRun RunTool(const QString &program, const QStringList &args, const QByteArray &input, int timeoutMs)
{
    ToolRun run;
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString &a : args)
        words.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
    if (!makePipe(in) || !makePipe(out) || !makePipe(err)) {
        for (int *p : {in, out, err}) {
            closeFd(p[0]);
            closeFd(p[1]);
        }
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The test ignores SIGPIPE (a tool that stops reading must not kill it); the tool gets the default back.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    std::signal(SIGPIPE, SIG_IGN);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    closeFd(in[0]);
    closeFd(out[1]);
    closeFd(err[1]);
    if (spawned != 0) {
        closeFd(in[1]);
        closeFd(out[0]);
        closeFd(err[0]);
        return run;
    }

    ::fcntl(in[1], F_SETFL, ::fcntl(in[1], F_GETFL) | O_NONBLOCK);
    qsizetype written = 0;
    if (input.isEmpty())
        closeFd(in[1]);
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    char buffer[65536];
    while (out[0] >= 0 || err[0] >= 0) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[3] = {{in[1], POLLOUT, 0}, {out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        if (::poll(fds, 3, int(left)) < 0) {
            if (errno == EINTR)
                continue;
            timedOut = true;
            break;
        }
        if (in[1] >= 0 && fds[0].revents) {
            const ssize_t n = ::write(in[1], input.constData() + written, size_t(input.size() - written));
            if (n > 0)
                written += n;
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                closeFd(in[1]);
        }
        for (int i : {1, 2}) {
            int &fd = i == 1 ? out[0] : err[0];
            if (fd < 0 || !fds[i].revents)
                continue;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                (i == 1 ? run.out : run.err).append(buffer, n);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                closeFd(fd);
        }
    }
    closeFd(in[1]);
    closeFd(out[0]);
    closeFd(err[0]);
    // A tool that closed its output without ending is still bound by the time it was given.
    int status = 0;
    while (!timedOut) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if (ended < 0 && errno != EINTR)
            return run;
        if (clock.elapsed() >= timeoutMs)
            timedOut = true;
        else if (ended == 0)
            ::poll(nullptr, 0, 5);
    }
    if (timedOut) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (!timedOut && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

bool RunFfmpeg(const QStringList &arguments)
{
    return RunTool("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments).exitCode == 0;
}

namespace {

// Offsets of every 3-byte start code 00 00 01 (the position of its first zero).
std::vector<int> startCodes(const QByteArray &s)
{
    std::vector<int> out;
    const auto *p = reinterpret_cast<const uchar *>(s.constData());
    for (int i = 0; i + 3 <= s.size(); ++i) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            out.push_back(i);
            i += 2;
        }
    }
    return out;
}

} // namespace

std::vector<VideoFrame> SplitH264(const QByteArray &stream)
{
    std::vector<VideoFrame> frames;
    const auto *p = reinterpret_cast<const uchar *>(stream.constData());
    int frameStart = -1;
    bool key = false;
    for (int sc : startCodes(stream)) {
        const int nalStart = sc + 3;
        if (nalStart >= stream.size())
            break;
        const int type = p[nalStart] & 0x1F;
        // A 4-byte start code owns the zero in front of it.
        const int unitStart = (sc > 0 && p[sc - 1] == 0) ? sc - 1 : sc;
        if (type == 9) {
            if (frameStart >= 0)
                frames.push_back({stream.mid(frameStart, unitStart - frameStart), key});
            frameStart = unitStart;
            key = false;
        } else if (type == 5) {
            key = true;
        }
    }
    if (frameStart >= 0)
        frames.push_back({stream.mid(frameStart), key});
    return frames;
}

std::vector<VideoFrame> SplitMpeg4(const QByteArray &stream)
{
    std::vector<VideoFrame> frames;
    const auto *p = reinterpret_cast<const uchar *>(stream.constData());
    int frameStart = 0;
    bool hasVop = false;
    bool key = false;
    for (int sc : startCodes(stream)) {
        if (sc + 4 >= stream.size())
            break;
        if (hasVop) {
            frames.push_back({stream.mid(frameStart, sc - frameStart), key});
            frameStart = sc;
            hasVop = false;
        }
        if (p[sc + 3] == 0xB6) {
            hasVop = true;
            key = (p[sc + 4] >> 6) == 0;  // vop_coding_type I
        }
    }
    if (hasVop)
        frames.push_back({stream.mid(frameStart), key});
    return frames;
}

QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

double Psnr(const uchar *a, const uchar *b, std::size_t size)
{
    double sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    if (sum == 0 || size == 0)
        return 99;
    const double mse = sum / double(size);
    return 10 * std::log10(255.0 * 255.0 / mse);
}
