#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// How the simulated PRTC recorder behaves: its accounts, its cameras and the faults it stages.
struct PrtcProfile {
    enum class FaultKind { Drop, Stall, Oversize, Garbage };
    struct Fault {
        FaultKind kind;
        int afterMs; // counted from the login of each connection
    };

    QString user = QStringLiteral("admin");
    QString password;
    QByteArray loginConstant;
    int maxClients = 8;
    quint8 firmware[4] = {1, 0, 0, 4};
    int sensors = 4;
    int alarms = 4;
    int motionPeriodMs = 5000;
    int idleTimeoutMs = 60000;
    QString dumpDir; // when set, every connection's sent media is written there
    bool verbose = false;
    QList<Fault> faults;

    static bool parseFault(const QString& text, Fault* fault);
};
