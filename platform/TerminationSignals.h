#pragma once

#include <QObject>

#include <csignal>
#include <initializer_list>
#include <vector>

class QSocketNotifier;

namespace platform {

// Turns the signals that end a process politely (by default SIGTERM and SIGHUP: the desktop session ends, the
// terminal closes) into a signal of the GUI thread, so that the program can end as it ends on the operator's
// request instead of being cut off mid-write. The handler only writes the signal number into a pipe; the
// notifier reads it in the event loop once listen() was called, so a signal that comes while the program is
// still being set up waits for it. One object at a time; its end gives the signals back their earlier handling.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr) : TerminationSignals({SIGTERM, SIGHUP}, parent) {}
    explicit TerminationSignals(std::initializer_list<int> signalNumbers, QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or the handlers could not be set up; the signals then keep their default action.
    bool isActive() const { return m_notifier != nullptr; }
    // From now on every signal, also one that came before, is reported by arrived().
    void listen();

signals:
    void arrived(int signalNumber);

private:
    void readPipe();

    std::vector<int> m_signals;
    int m_fds[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
