#pragma once

#include <QList>
#include <QString>

// What every simulated recorder shares whatever its family: the account, the limits, the
// logging and the faults it stages on each connection.
struct SessionOptions {
    enum class FaultKind { Drop, Stall, Oversize, Garbage, Flood };
    struct Fault {
        FaultKind kind;
        int afterMs; // counted from the login of each connection
    };

    QString user = QStringLiteral("admin");
    QString password;
    int maxClients = 8;
    int motionPeriodMs = 5000;
    int idleTimeoutMs = 60000;
    int splitBytes = 0; // when above 0, everything is sent in writes of at most this many bytes
    QString dumpDir;    // when set, every connection's sent media is written there
    bool verbose = false;
    QList<Fault> faults;

    // "drop@2.5", "stall@0", "oversize@1", "garbage@3" or "flood@1".
    static bool parseFault(const QString& text, Fault* fault);
};
