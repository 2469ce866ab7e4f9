#pragma once

#include <QLocalServer>
#include <QObject>

#include <memory>

namespace platform { class SingleInstance; }

// One tool per user: the first instance holds the lock and listens on a local socket of its own; a
// second one only asks the first to come to the front, then ends. The socket carries nothing else.
class InstanceGuard : public QObject
{
    Q_OBJECT
public:
    explicit InstanceGuard(QObject *parent = nullptr);
    ~InstanceGuard() override;

    // True when this process is the first: it then listens for raise requests.
    bool acquire();
    // From a second instance: asks the first to raise its window; false when it could not be reached.
    bool raiseFirst();

signals:
    void raiseRequested();

private:
    static QString serverName();

    std::unique_ptr<platform::SingleInstance> m_lock;
    QLocalServer m_server;
};
