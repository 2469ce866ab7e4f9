#pragma once

#include "fastrig_common/ReplyAssembler.h"
#include "fastrig_common/TransferLink.h"

class QSerialPort;

// Frames over a serial port: each sent frame is preceded by one line feed (and followed by `trailer`, when the
// profile has one); replies are gathered from "X" to "Y".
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

private:
    void onReadyRead();

    QSerialPort *m_port;
    QByteArray m_trailer;
    ReplyAssembler m_assembler;
};
