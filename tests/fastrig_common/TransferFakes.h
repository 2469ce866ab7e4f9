#pragma once

#include "fastrig_common/TransferLink.h"
#include "fastrig_common/TransferUi.h"

#include <QList>
#include <QStringList>

// A link that keeps what the engine sends; replies are fed by the test.
class FakeLink : public TransferLink
{
public:
    explicit FakeLink(bool serial) : m_serial(serial) {}
    bool IsSerial() const override { return m_serial; }
    bool IsOpen() const override { return open; }
    void Send(const QByteArray &frames) override { sent.append(frames); }
    bool Busy() const override { return busy; }
    void DiscardOutput() override { ++outputDropped; }
    void Reply(const QByteArray &frame) { emit ReplyFrame(frame); }

    bool open = true;
    bool busy = false; // the last frame never leaves the port
    int outputDropped = 0;
    QList<QByteArray> sent;

private:
    bool m_serial;
};

// The windows of a transfer, scripted: records what they are asked to show.
class ScriptUi : public TransferUi
{
public:
    void SetCaption(int id) override { captions.append(id); }
    void ShowProgress(int value, int maximum) override { progress = value, progressMax = maximum; }
    void CloseTransfer() override { ++closed; events.append(QStringLiteral("close")); }
    void ShowMessage(int id) override { messages.append(id); events.append(QString::number(id)); }
    void ShowText(const QString &text) override { texts.append(text); events.append(text); }
    bool AskYesNo(int a, int b, int c) override
    {
        questions.append({a, b, c});
        return answerYes;
    }

    QList<int> captions, messages;
    QStringList texts, events;
    QList<QList<int>> questions;
    int progress = -1, progressMax = -1, closed = 0;
    bool answerYes = true;
};
