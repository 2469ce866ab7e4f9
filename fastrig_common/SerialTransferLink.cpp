#include "fastrig_common/SerialTransferLink.h"

#include "fastrig_common/FastrigLog.h"

#include <QSerialPort>

SerialTransferLink::SerialTransferLink(QSerialPort *port, const QByteArray &trailer, QObject *parent)
    : TransferLink(parent), m_port(port), m_trailer(trailer)
{
    connect(m_port, &QSerialPort::readyRead, this, &SerialTransferLink::onReadyRead);
    connect(m_port, &QSerialPort::errorOccurred, this, &SerialTransferLink::onError);
}

bool SerialTransferLink::IsOpen() const
{
    return m_port->isOpen();
}

void SerialTransferLink::Send(const QByteArray &frames)
{
    if (!m_port->isOpen())
        return;
    // Whatever is still on its way goes out first: discarding the output here would cut a frame that the driver
    // has not yet put on the line.
    m_assembler.Clear();
    const QByteArray out = '\n' + frames + m_trailer;
    if (m_port->write(out) != out.size())
        qCDebug(lcFastrig) << "serial write incomplete";
    qCDebug(lcFastrig) << "serial frame sent, command" << frames.mid(1, 2);
}

bool SerialTransferLink::Busy() const
{
    return m_port->isOpen() && m_port->bytesToWrite() > 0;
}

bool SerialTransferLink::InputWaiting() const
{
    // Only bytes not yet taken from the port count: a reply cut off mid-frame sits in the assembler for good, and
    // counting it would keep the watch waiting for ever.
    return m_port->isOpen() && m_port->bytesAvailable() > 0;
}

void SerialTransferLink::DiscardInput()
{
    if (m_port->isOpen()) {
        m_port->clear(QSerialPort::Input);
        m_port->readAll();
    }
    m_assembler.Clear();
}

void SerialTransferLink::DiscardOutput()
{
    // Both the frames still queued here and those the driver holds for a line that does not drain.
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Output);
}

void SerialTransferLink::onReadyRead()
{
    const QByteArray chunk = m_port->readAll();
    for (const QByteArray &frame : m_assembler.Feed(chunk))
        emit ReplyFrame(frame);
}

void SerialTransferLink::onError(QSerialPort::SerialPortError error)
{
    // A hung-up terminal (the adapter pulled, the far end of a pair gone) fails every read, and its notifier fires
    // again on every turn of the event loop: it is as lost as a device that fails a write.
    if (error != QSerialPort::ResourceError && error != QSerialPort::WriteError && error != QSerialPort::ReadError)
        return;
    if (m_dropQueued || !m_port->isOpen())
        return;
    // The port reports from inside its own notifiers; closing it there would delete them while they run.
    m_dropQueued = true;
    QMetaObject::invokeMethod(this, &SerialTransferLink::dropPort, Qt::QueuedConnection);
}

void SerialTransferLink::dropPort()
{
    m_dropQueued = false;
    if (!m_port->isOpen())
        return;
    qCWarning(lcFastrig) << "serial device lost:" << m_port->errorString();
    m_port->clear(QSerialPort::AllDirections);
    m_port->close();
    m_assembler.Clear();
    emit Lost();
}
