#pragma once

#include <QTimer>

#include <functional>

// The repeating timer that drives a window's status display. Windows take it from outside, so that a test can
// hand in one that fires only when the test says so.
class TickTimer
{
public:
    virtual ~TickTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }
    // Runs the handler as a timeout does.
    void fire()
    {
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};

// A QTimer on the thread that makes it.
class QtTickTimer : public TickTimer
{
public:
    QtTickTimer();
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

// Fires only through fire(); for tests.
class ManualTickTimer : public TickTimer
{
public:
    void start(int ms) override
    {
        m_active = true;
        m_interval = ms;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const { return m_interval; }

private:
    bool m_active = false;
    int m_interval = 0;
};
