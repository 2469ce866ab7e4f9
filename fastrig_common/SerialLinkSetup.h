#pragma once

#include <QSerialPort>
#include <QString>

#include <optional>

class ProgramSettings;

// The serial line's settings in the control's notation: "baud,parity,data bits,stop bits", e.g. "115200,n,8,1".
struct LineSettings
{
    qint32 baud = 115200;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;

    // nullopt and a description in `error` for text that is not such a setting.
    static std::optional<LineSettings> Parse(const QString &text, QString *error);
};

// The link choice of the installers: serial ports "Com 1" to "Com 4" (each a device path from the program settings)
// or the network. Opening failures come back as the message to show; nothing is raised.
class SerialLinkSetup
{
public:
    SerialLinkSetup(QSerialPort &port, ProgramSettings &settings, const QString &defaultLine);

    struct Result
    {
        bool ok = false;
        int messageId = 0; // 259, 261, 262 or 263 for ports 1..4 (title 260); 0 with errorText for bad settings
        int titleId = 0;
        QString errorText;
    };

    // At start with the serial link: stored line settings and port, then open.
    Result OpenCommPort();
    // Menu "Com n": closes the open port and opens n; on failure the previous port is opened again.
    Result ChoosePort(int n);
    // Menu "Network": closes the port and stores the choice.
    void ChooseNetwork();

    // The open port's number, 0 when none is open.
    int OpenPort() const { return m_port.isOpen() ? m_number : 0; }
    static int MessageForPort(int n);
    static QString PortText(int n) { return QStringLiteral("Com %1").arg(n); }

private:
    bool open(int n);

    QSerialPort &m_port;
    ProgramSettings &m_settings;
    LineSettings m_line;
    int m_number = 1;
};
