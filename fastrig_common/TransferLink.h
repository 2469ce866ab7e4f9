#pragma once

#include <QByteArray>
#include <QObject>

// The way frames reach a recorder: the serial port or a form post. The transfer engine hands whole frames to it
// and gets whole reply frames back.
class TransferLink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Serial links send one frame per data tick; the network link posts all data frames at once.
    virtual bool IsSerial() const = 0;
    // A serial port is open, or the network link has an address.
    virtual bool IsOpen() const = 0;
    // Sends one frame, or (network) several frames back to back in one post.
    virtual void Send(const QByteArray &frames) = 0;
    // The previous frame has not yet left the port.
    virtual bool Busy() const { return false; }
    // Received characters wait in the port, not yet read (a partial reply already read does not count).
    virtual bool InputWaiting() const { return false; }
    // Forgets what was received and not yet taken (a new transfer begins).
    virtual void DiscardInput() {}
    // Drops what was sent and has not yet left (a transfer given up: none of it may reach the recorder later).
    virtual void DiscardOutput() {}

signals:
    void ReplyFrame(const QByteArray &frame);
    // The answer could not be read as replies (network: empty, or without "<start>" / "<end>").
    void AnswerUnreadable();
    // The device went away (a pulled adapter): its pending output is dropped and the port closed.
    void Lost();
};
