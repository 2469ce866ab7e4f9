/*
 * Puts one simulated recorder behind a serial line and a small HTTP server. Both entrances cut
 * their input into frames that end in 'Y' and pass them to receive(), which asks the shared
 * m_recorder, writes the frame log and saves the settings image after a completed write. Clock
 * commands bypass the recorder and are only checked or logged. Main() reads the options, and
 * Start() must succeed before the event loop brings in data.
 */
#include "tools/recsim/FastrigSim.h"
#include "tools/recsim/LoopbackListen.h"

#include "client/net/QSecretDefaults.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>
#include <QSaveFile>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

namespace {
constexpr int kMaxFastrigRequest = 1 << 20;
}

FastrigSim::FastrigSim(const Options &options)
    : m_options(options),
      m_recorder(options.family, options.modelCode, options.password, options.languages, options.faults)
{
    // Without a readable image file the recorder keeps the settings it was constructed with.
    // receive() later writes to the same path.
    QFile image(options.imageFile);
    if (!options.imageFile.isEmpty() && image.open(QIODevice::ReadOnly))
        m_recorder.SetImage(image.readAll());
}

FastrigSim::~FastrigSim() = default;

// Opens the serial device first, when one is named, and then the HTTP port. On failure it returns
// false with the reason in *error.
bool FastrigSim::Start(QString *error)
{
    if (!m_options.serialPath.isEmpty()) {
        m_serial = std::make_unique<QSerialPort>(m_options.serialPath);
        if (!m_serial->open(QIODevice::ReadWrite)) {
            *error = QStringLiteral("cannot open %1: %2").arg(m_options.serialPath, m_serial->errorString());
            return false;
        }
        m_serial->setBaudRate(115200);
        connect(m_serial.get(), &QSerialPort::readyRead, this, &FastrigSim::onSerial);
    }
    m_server = new QTcpServer(this);
    if (!listenOnLoopback(*m_server, m_options.port)) {
        *error = m_server->errorString();
        return false;
    }
    connect(m_server, &QTcpServer::newConnection, this, &FastrigSim::onConnection);
    return true;
}

// Gives 0 until Start() has created the server. After a start with port 0 this is how the port
// actually chosen is learned.
quint16 FastrigSim::Port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QList<QByteArray> FastrigSim::receive(const QByteArray &frame, const QString &how)
{
    // Taken before Receive(), so that the comparison below shows whether this very frame completed
    // a write.
    const int writes = m_recorder.WritesCompleted();
    const QList<QByteArray> replies = m_recorder.Receive(frame);
    if (!m_options.frameLog.isEmpty()) {
        QFile log(m_options.frameLog);
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write((how + QLatin1Char(' ') + m_recorder.Log().constLast() + QLatin1Char('\n')).toLatin1());
    }
    if (m_recorder.WritesCompleted() != writes && !m_options.imageFile.isEmpty()) {
        // QSaveFile writes to a temporary file and replaces the image on commit(), so an
        // interrupted save leaves the previous image whole.
        QSaveFile image(m_options.imageFile);
        if (image.open(QIODevice::WriteOnly)) {
            image.write(m_recorder.image());
            image.commit();
        }
    }
    return replies;
}

// Opens and closes the log for each line, so a finished line can be read while the simulator runs.
void FastrigSim::logLine(const QString &line)
{
    if (m_options.frameLog.isEmpty())
        return;
    QFile log(m_options.frameLog);
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((line + QLatin1Char('\n')).toLatin1());
}

// Answers OK only when path, mode, operation, ID, length and password all match, otherwise NG. LEN
// has to state the size of REQ after percent decoding, and that size must be 12. The caller sends
// both answers with HTTP status 200.
QByteArray FastrigSim::clockAnswer(const QByteArray &target)
{
    const QUrl url(QString::fromLatin1(target));
    // The query is split while still encoded and the values are decoded afterwards, so a password
    // containing %26 is not cut at the ampersand.
    const QUrlQuery q(url.query(QUrl::FullyEncoded));
    const QString req = q.queryItemValue(QStringLiteral("REQ"), QUrl::FullyDecoded);
    const bool whole = url.path() == QLatin1String("/cgi-bin/webapp.cgi")
        && q.queryItemValue(QStringLiteral("MODE")) == QLatin1String("5")
        && q.queryItemValue(QStringLiteral("OP")) == QLatin1String("19")
        && q.queryItemValue(QStringLiteral("ID")) == QLatin1String("ADMIN")
        && q.queryItemValue(QStringLiteral("LEN")).toInt() == req.size() && req.size() == 12;
    const bool password = q.queryItemValue(QStringLiteral("PW"), QUrl::FullyDecoded).toLatin1() == m_options.password;
    // The password itself is never logged, only whether it matched.
    logLine(QStringLiteral("clock http REQ=%1 password=%2").arg(req, password ? QStringLiteral("ok") : QStringLiteral("bad")));
    return whole && password ? QByteArrayLiteral("OK") : QByteArrayLiteral("NG");
}

// Bytes arrive in arbitrary pieces, so the position in the stream lives in members: m_between
// gathers what precedes a frame, m_serialText the frame itself, and m_inFrame tells which of them
// is being filled.
void FastrigSim::onSerial()
{
    const QByteArray chunk = m_serial->readAll();
    for (char c : chunk) {
        // A clock line between frames: "settimestr yyyy MM dd hh mm ss" and a line feed.
        if (!m_inFrame && c == '\n' && m_between.trimmed().startsWith("settimestr ")) {
            logLine(QStringLiteral("clock serial %1").arg(QString::fromLatin1(m_between.trimmed())));
            m_between.clear();
            continue;
        }
        // Only an 'X' outside a frame opens one; inside, it is ordinary content. Of the bytes
        // between frames the first 64 are kept, enough for a clock line of 30 characters.
        if (!m_inFrame) {
            if (c == 'X') {
                m_inFrame = true;
                m_serialText = "X";
            } else if (m_between.size() < 64) {
                m_between.append(c);
            }
            continue;
        }
        m_serialText.append(c);
        // A frame ends at 'Y' or at 4096 bytes. At the limit it goes to the recorder as it is,
        // which keeps the buffer bounded when no 'Y' comes.
        if (c != 'Y' && m_serialText.size() < 4096)
            continue;
        // The log shows what stood between the previous frame and this one: its trailing byte and the line feed.
        const QString how = QStringLiteral("serial pre=%1").arg(QString::fromLatin1(m_between.toHex()));
        m_inFrame = false;
        m_between.clear();
        for (const QByteArray &reply : receive(m_serialText, how))
            m_serial->write(reply + "\r\n");
    }
}

void FastrigSim::onConnection()
{
    // One newConnection signal can stand for several waiting clients, so the queue is emptied.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onHttpData(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// A request may come in several pieces. They are gathered in a property of the socket, and each
// call examines the whole text again, returning without an answer until the request is complete.
void FastrigSim::onHttpData(QTcpSocket *socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    // Checked before the search result is used, so a head that never ends is cut off too once it
    // passes 1 MiB.
    if (request.size() > kMaxFastrigRequest) {
        socket->abort();
        return;
    }
    if (headerEnd < 0)
        return;
    // Comes before the split into GET and POST, so the fault applies to both as soon as the head
    // is complete.
    if (m_options.faults.endlessAnswer)
        return answerEndlessly(socket);
    if (request.startsWith("GET ")) {
        // From "GET /path HTTP/1.1" this takes the second word. If it is missing, value(1) is
        // empty and clockAnswer() says NG.
        const QByteArray target = request.left(request.indexOf('\n')).split(' ').value(1);
        const QByteArray body = clockAnswer(target);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the written answer has been sent, unlike abort() above.
        socket->disconnectFromHost();
        return;
    }
    // Without a Content-Length line the body counts as empty. Splitting at the line feed leaves a
    // carriage return, which trimmed() removes before the conversion.
    qsizetype length = 0;
    for (const QByteArray &line : request.left(headerEnd).split('\n'))
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    if (request.size() < headerEnd + 4 + length)
        return;
    const QByteArray body = request.mid(headerEnd + 4, length);
    QByteArray answer = "<start>\n";
    const QByteArray prefix = "MODE=5&OP=16&LEN= ";
    const qsizetype req = body.indexOf("&REQ=");
    // LEN must equal the number of bytes after "&REQ=". In "MODE=5&OP=16&LEN= 7&REQ=XabcdeY" the
    // body has 31 bytes and "&REQ=" starts at 19, so 31 - 19 - 5 = 7 fits. A form that fails gets
    // an answer with nothing between the start and end marks.
    const bool formOk = request.startsWith("POST /cgi-bin/webapp.cgi ") && body.startsWith(prefix) && req > 0
        && body.mid(prefix.size(), req - prefix.size()).toLongLong() == body.size() - req - 5;
    if (formOk) {
        // The frames of one POST share this number in the log, which shows that they came
        // together. Refused forms are not counted.
        const QString how = QStringLiteral("http#%1").arg(++m_posts);
        const QByteArray frames = body.mid(req + 5);
        qsizetype pos = 0;
        // One body may hold several frames: "X1YX2Y" is cut into "X1Y" and "X2Y". Text after the
        // last 'Y' is dropped.
        while (pos < frames.size()) {
            const qsizetype end = frames.indexOf('Y', pos);
            if (end < 0)
                break;
            for (const QByteArray &reply : receive(frames.mid(pos, end - pos + 1), how))
                answer += reply + "\n";
            pos = end + 1;
        }
    }
    answer += "<end>\n";
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                  + QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
    socket->disconnectFromHost();
}

void FastrigSim::answerEndlessly(QTcpSocket *socket)
{
    // More data from the client calls onHttpData() again. Without this mark each call would send
    // another head and connect the handlers a second time.
    if (socket->property("endless").toBool())
        return;
    socket->setProperty("endless", true);
    logLine(QStringLiteral("http answered without end"));
    // Tests follow when the client lets go of the answer.
    connect(socket, &QTcpSocket::disconnected, this,
            [this] { logLine(QStringLiteral("http answer closed by the client")); });
    // With no Content-Length and "Connection: close", an HTTP client takes the body to last until
    // the connection closes.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n<start>\n");
    // A bounded backlog, topped up as the client takes it, until the client closes.
    const auto topUp = [socket] {
        static const QByteArray junk(64 * 1024, 'J');
        // Adds 64 KiB while less than 256 KiB waits, so the backlog stays below 320 KiB. The state
        // test matters as well: a closed socket takes no bytes, and the loop would not end.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * junk.size())
            socket->write(junk);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    topUp();
}

// Looks through the raw arguments, so it needs no QCoreApplication. It accepts "--profile=name"
// and "--profile name" and returns the first of the two known names it finds, or an empty string.
QString FastrigSim::ProfileOf(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        QString value;
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--profile=")))
            value = arg.mid(10);
        else if (arg == QLatin1String("--profile") && i + 1 < argc)
            value = QString::fromLocal8Bit(argv[i + 1]);
        if (value == QLatin1String("fastrig-h264") || value == QLatin1String("fastrig-m4"))
            return value;
    }
    return QString();
}

// Returns 2 for a bad fault, model code or language list and when Start() fails, otherwise the
// result of the event loop.
int FastrigSim::Main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Simulated recorder of the installers (serial and HTTP)."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("profile"), QStringLiteral("fastrig-h264 or fastrig-m4"), QStringLiteral("name")},
        {QStringLiteral("port"), QStringLiteral("HTTP port on 127.0.0.1 (0: any free port)."), QStringLiteral("port"),
         QStringLiteral("0")},
        {QStringLiteral("password-stdin"), QStringLiteral("Read the recorder's password from standard input.")},
        {QStringLiteral("model-code"), QStringLiteral("Model code: 12..21 (fastrig-h264, default 12) or 3..5 "
                                                      "(fastrig-m4, default 3)."), QStringLiteral("n")},
        {QStringLiteral("languages"), QStringLiteral("Menu language letters reported."), QStringLiteral("letters"),
         QStringLiteral("E")},
        {QStringLiteral("serial"), QStringLiteral("Serial device (one end of a socat pair)."), QStringLiteral("path")},
        {QStringLiteral("frame-log"), QStringLiteral("Append every received frame to this file."),
         QStringLiteral("file")},
        {QStringLiteral("image-file"), QStringLiteral("Settings image loaded at start and saved after each write."),
         QStringLiteral("file")},
        {QStringLiteral("fault"),
         QStringLiteral("refuse-read=R, refuse-write=S, ready-status=S, bad-ready-sum, bad-end-sum, "
                        "bad-language-sum, drop-block=K, double-block=K, corrupt-block=K, wrong-count=N, "
                        "silence-after=K, cut-after=K (the next reply stops half-way), fail-write, endless-answer (every "
                        "HTTP request answered 200 with a body without end). Repeatable."),
         QStringLiteral("fault")},
    });
    // Ends the program by itself on --help or an unknown option.
    p.process(app);
    Options o;
    // Every profile other than fastrig-m4, a missing one included, runs as H264.
    const bool m4 = ProfileOf(argc, argv) == QLatin1String("fastrig-m4");
    o.family = m4 ? FastrigSimRecorder::Family::M4 : FastrigSimRecorder::Family::H264;
    // Text that is not a number becomes 0, which the range check below refuses for both families.
    o.modelCode = p.isSet(QStringLiteral("model-code")) ? p.value(QStringLiteral("model-code")).toInt() : (m4 ? 3 : 12);
    o.password = QSecretDefaults().InstallerPassword(m4 ? QStringLiteral("Fastrig_M4") : QStringLiteral("Fastrig_H264"),
                                                     QStringLiteral("Admin"));
    // The first line of standard input replaces the default password, even when that line is
    // empty.
    if (p.isSet(QStringLiteral("password-stdin")))
        o.password = QTextStream(stdin).readLine().toLatin1();
    o.languages = p.value(QStringLiteral("languages")).toLatin1();
    o.serialPath = p.value(QStringLiteral("serial"));
    o.port = quint16(p.value(QStringLiteral("port")).toUInt());
    o.frameLog = p.value(QStringLiteral("frame-log"));
    o.imageFile = p.value(QStringLiteral("image-file"));
    for (const QString &f : p.values(QStringLiteral("fault"))) {
        if (!o.faults.Parse(f)) {
            QTextStream(stderr) << "recsim: bad fault \"" << f << "\"" << Qt::endl;
            return 2;
        }
    }
    if ((m4 ? (o.modelCode < 3 || o.modelCode > 5) : (o.modelCode < 12 || o.modelCode > 21)) || o.languages.size() > 255) {
        QTextStream(stderr) << "recsim: bad model code or language list" << Qt::endl;
        return 2;
    }
    FastrigSim sim(o);
    QString error;
    if (!sim.Start(&error)) {
        QTextStream(stderr) << "recsim: " << error << Qt::endl;
        return 2;
    }
    // Reports the real port, which the caller cannot know after asking for port 0. Qt::endl
    // flushes, so a process reading through a pipe gets the line before exec() blocks.
    QTextStream(stdout) << "recsim: " << (m4 ? "M4" : "H264") << " installer recorder (model " << o.modelCode << ", "
                        << FastrigSimRecorder::ChannelsOf(o.family, o.modelCode) << " channels) listening on 127.0.0.1:"
                        << sim.Port() << Qt::endl;
    return app.exec();
}
