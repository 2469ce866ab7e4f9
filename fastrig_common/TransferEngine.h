#pragma once

#include "fastrig_common/TransferProfile.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

class TransferImage;
class TransferLink;
class TransferUi;

// One read or write of a recorder's settings at a time, driven by reply frames and timers on the GUI thread.
// The login and transfer windows stay thin: they start a transfer and show what it asks for.
//
// A reply watch runs from the first frame until the transfer ends (restarted by every frame sent and every reply,
// so an ignored reply can never leave a transfer waiting for ever); ending a transfer stops the watch and the
// pacing of data frames. On a serial link the data frames restart it as each leaves, so a frame stuck in the port
// ends the write too, as does a link that reports its device lost. A transfer given up (the watch, a lost link, an
// unreadable answer, or End()) drops what it sent and has not yet left, so that none of it reaches the recorder
// after the operator was told the transfer failed; one ended by the recorder's reply lets its last frame go out.
// Frames carry the login password and are never written to a log.
class TransferEngine : public QObject
{
    Q_OBJECT
public:
    enum class Kind { None, Read, Write };

    TransferEngine(const TransferProfile &profile, TransferImage &image, TransferUi &ui, QObject *parent = nullptr);
    ~TransferEngine() override;

    void SetLink(TransferLink *link);
    TransferLink *Link() const { return m_link; }

    // Start a transfer on the current link; false (message 264 for a closed serial port) when it cannot start.
    bool StartRead();
    bool StartWrite();
    // Gives up the running transfer: timers stop, what has not yet left the link is dropped, the transfer window
    // closes, later replies are ignored.
    void End();

    Kind Running() const { return m_kind; }
    bool LanguageChecked() const { return m_languageChecked; }

    // One reply frame from "X" to "Y" (the link's signal comes here).
    void OnReply(const QByteArray &frame);

private:
    void send(const QByteArray &frames);
    void sendCommand(quint8 command);
    void sendEnd();
    // Ends the transfer; `dropOutput` for one given up rather than answered.
    void stop(bool dropOutput);
    // The recorder's reply ends the transfer, with a message when messageId is not 0.
    void finish(int messageId);
    // The transfer is given up: "no answer".
    void giveUp();
    void restartWatch();
    void onWatchTick();
    void onSendTick();
    // An unreadable answer or a lost link: a running transfer ends with "no answer".
    void onAnswerUnreadable();
    void startDataPhase();
    void handleRead(const QByteArray &frame);
    void handleWrite(const QByteArray &frame);
    void languageCheck(const QByteArray &letters);
    int refusalStatus(const QByteArray &frame) const;

    TransferProfile m_profile;
    TransferImage &m_image;
    TransferUi &m_ui;
    QPointer<TransferLink> m_link;
    QTimer m_watch;
    QTimer m_pacing;
    Kind m_kind = Kind::None;
    bool m_languageChecked = false;
    bool m_dataPhase = false;
    int m_networkTicks = 0;
    quint16 m_blockNumber = 0;
    int m_announced = -1;
    QVector<QByteArray> m_blocks;
    int m_blocksPresent = 0;
};
