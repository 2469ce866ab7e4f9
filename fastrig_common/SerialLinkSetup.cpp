/*
 * Parses line settings and opens, switches or closes one serial port, storing the choice in the
 * program settings. OpenCommPort works from the stored values and ChoosePort from a menu number;
 * both use open, which applies m_line to the device. m_number is the last port whose device could
 * be opened, so it tells of an open port only while m_port is open.
 */
#include "fastrig_common/SerialLinkSetup.h"

#include "fastrig_common/ProgramSettings.h"

#include <QStringList>

std::optional<LineSettings> LineSettings::Parse(const QString &text, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(','));
    LineSettings s;
    // ok carries the verdict from stage to stage: the parts are indexed only once there are known
    // to be four, and a failure at any stage ends in the one message below.
    bool ok = parts.size() == 4;
    int baud = 0, data = 0;
    if (ok)
        baud = parts[0].trimmed().toInt(&ok);
    ok = ok && baud >= 50 && baud <= 4000000;
    if (ok) {
        s.baud = baud;
        const QString parity = parts[1].trimmed().toLower();
        if (parity == QLatin1String("n"))
            s.parity = QSerialPort::NoParity;
        else if (parity == QLatin1String("e"))
            s.parity = QSerialPort::EvenParity;
        else if (parity == QLatin1String("o"))
            s.parity = QSerialPort::OddParity;
        else if (parity == QLatin1String("m"))
            s.parity = QSerialPort::MarkParity;
        else if (parity == QLatin1String("s"))
            s.parity = QSerialPort::SpaceParity;
        else
            ok = false;
    }
    if (ok)
        data = parts[2].trimmed().toInt(&ok);
    ok = ok && data >= 5 && data <= 8;
    if (ok) {
        // The enum's values are the bit counts themselves, so 7 becomes Data7; the range test
        // before keeps the cast valid.
        s.dataBits = QSerialPort::DataBits(data);
        const QString stop = parts[3].trimmed();
        if (stop == QLatin1String("1"))
            s.stopBits = QSerialPort::OneStop;
        else if (stop == QLatin1String("1.5"))
            s.stopBits = QSerialPort::OneAndHalfStop;
        else if (stop == QLatin1String("2"))
            s.stopBits = QSerialPort::TwoStop;
        else
            ok = false;
    }
    if (!ok) {
        if (error)
            *error = QObject::tr("Invalid serial settings \"%1\": expected baud,parity,data bits,stop bits "
                                 "such as 115200,n,8,1.").arg(text);
        return std::nullopt;
    }
    return s;
}

SerialLinkSetup::SerialLinkSetup(QSerialPort &port, ProgramSettings &settings, const QString &defaultLine)
    : m_port(port), m_settings(settings)
{
    // A default that does not parse leaves the 115200,n,8,1 of LineSettings in place.
    if (const auto line = LineSettings::Parse(defaultLine, nullptr))
        m_line = *line;
}

int SerialLinkSetup::MessageForPort(int n)
{
    // The ids skip 260, the title of these messages, so they cannot be computed from n.
    switch (n) {
    case 1: return 259;
    case 2: return 261;
    case 3: return 262;
    case 4: return 263;
    default: return 0;
    }
}

bool SerialLinkSetup::open(int n)
{
    if (n < 1 || n > 4)
        return false;
    m_port.setPortName(m_settings.CommDevice(n));
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    m_number = n;
    // The chain stops at the first setting the port refuses; the port is then closed, so it is not
    // left open half set up.
    const bool configured = m_port.setBaudRate(m_line.baud) && m_port.setParity(m_line.parity)
        && m_port.setDataBits(m_line.dataBits) && m_port.setStopBits(m_line.stopBits)
        && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured)
        m_port.close();
    return configured;
}

SerialLinkSetup::Result SerialLinkSetup::OpenCommPort()
{
    Result r;
    const QString line = m_settings.Value(QStringLiteral("Properties"), QStringLiteral("Settings"));
    if (!line.isEmpty()) {
        // Bad stored settings end the call before the port is touched, with errorText filled and
        // both ids 0.
        const auto parsed = LineSettings::Parse(line, &r.errorText);
        if (!parsed)
            return r;
        // Kept in the member because ChoosePort opens with it and does not read the stored line
        // again.
        m_line = *parsed;
    }
    const QString stored = m_settings.Value(QStringLiteral("Properties"), QStringLiteral("CommPort"));
    int n = m_number;
    if (!stored.isEmpty())
        n = stored.toInt();
    // A port already open is kept as it is and n is ignored, which is why m_number and not n is
    // stored below.
    if (!m_port.isOpen() && !open(n)) {
        r.messageId = MessageForPort(n);
        r.titleId = r.messageId ? 260 : 0;
        return r;
    }
    m_settings.SetValue(QStringLiteral("Properties"), QStringLiteral("CommPort"), QString::number(m_number));
    r.ok = true;
    return r;
}

SerialLinkSetup::Result SerialLinkSetup::ChoosePort(int n)
{
    Result r;
    // Noted before closing, as open may overwrite m_number; 0 means there is no port to go back
    // to.
    const int previous = m_port.isOpen() ? m_number : 0;
    if (m_port.isOpen())
        m_port.close();
    if (!open(n)) {
        r.messageId = MessageForPort(n);
        r.titleId = 260;
        // The result reports the failure of n even when the earlier port opens again, and the
        // stored choice stays untouched.
        if (previous)
            open(previous);
        return r;
    }
    m_settings.StoreLinkChoice(true);
    m_settings.SetValue(QStringLiteral("Properties"), QStringLiteral("CommPort"), QString::number(n));
    r.ok = true;
    return r;
}

void SerialLinkSetup::ChooseNetwork()
{
    if (m_port.isOpen())
        m_port.close();
    // The stored port number remains, so OpenCommPort can find it again later.
    m_settings.StoreLinkChoice(false);
}
