#pragma once

#include <QObject>

#include <array>

class QSocketNotifier;

// Turns the signals that end a process politely (SIGTERM from the main client or a session's end,
// SIGHUP when the terminal goes, SIGINT from Ctrl+C) into a Qt signal on the GUI thread, so that the
// tool can end as it does on any other road. The handler itself only writes the signal's number into
// a pipe; the event loop reads it. While an instance lives those signals no longer end the process.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or a handler could not be set up: the signals then keep their default action.
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    static void handler(int signalNumber);
    void readPending();

    std::array<int, 2> m_pipe {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
