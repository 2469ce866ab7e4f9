#pragma once

#include "fastrig_common/ReplyAssembler.h"
#include "fastrig_common/TransferLink.h"

#include <QSerialPort>

// Frames over a serial port: each sent frame is preceded by one line feed (and followed by `trailer`, when the
// profile has one); replies are gathered from "X" to "Y". A port that fails with a resource, read or write error
// (the device went away or hung up), with or without a transfer running, is closed with its output dropped: left
// open, it would retry the failing write, or report the failing read, for ever.
class SerialTransferLink : public TransferLink
{
    Q_OBJECT
public:
    SerialTransferLink(QSerialPort *port, const QByteArray &trailer, QObject *parent = nullptr);

    bool IsSerial() const override { return true; }
    bool IsOpen() const override;
    void Send(const QByteArray &frames) override;
    bool Busy() const override;
    bool InputWaiting() const override;
    void DiscardInput() override;
    void DiscardOutput() override;

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void dropPort();

    QSerialPort *m_port;
    QByteArray m_trailer;
    ReplyAssembler m_assembler;
    bool m_dropQueued = false;
};
