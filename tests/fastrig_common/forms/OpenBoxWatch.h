#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <functional>

// Holds the first real message box that opens (no MessageScript installed) until `held` comes true while it is
// open, or `limitMs` passes, and then presses its first button. It watches from a timer, so it runs inside the
// box's own event loop, wherever that loop was started from.
class OpenBoxWatch
{
public:
    explicit OpenBoxWatch(std::function<bool()> held, int limitMs = 10000)
        : m_held(std::move(held)), m_limitMs(limitMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(10);
    }

    bool Opened() const { return m_opened; }
    bool Closed() const { return m_closed; }
    // `held` came true while the box was open.
    bool HeldWhileOpen() const { return m_heldWhileOpen; }
    QString Text() const { return m_text; }

private:
    void tick()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || m_closed)
            return;
        if (!m_opened) {
            m_opened = true;
            m_text = box->text();
            m_open.start();
        }
        m_heldWhileOpen = m_heldWhileOpen || m_held();
        if (!m_heldWhileOpen && m_open.elapsed() < m_limitMs)
            return;
        m_closed = true;
        m_timer.stop();
        if (!box->buttons().isEmpty())
            box->buttons().first()->click();
    }

    std::function<bool()> m_held;
    int m_limitMs;
    QTimer m_timer;
    QElapsedTimer m_open;
    bool m_opened = false;
    bool m_closed = false;
    bool m_heldWhileOpen = false;
    QString m_text;
};
