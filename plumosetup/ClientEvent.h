#pragma once

#include <QByteArray>
#include <QMetaType>

// What the setup client reports to its owner. Types and values are those of the recorder family's
// client events, so the dialog can switch on them as it always has.
enum ClientEventType : int {
    CE_LOGIN_INFO = 1,
    CE_DEVICE_INFO = 2,
    CE_LIVE_VIDEO = 3,
    CE_VIDEO_LOSS = 5,
    CE_MOTION = 7,
    CE_MONTH_MAP = 9,
    CE_DAY_MAP = 10,
    CE_CLOSED = 11,
    CE_SETUP_RESULT = 19,
    CE_SETUP_DATA = 22,
};

// Why the connection ended (the value of CE_CLOSED).
enum SetupEndState : int {
    END_BY_CLIENT = 0,
    END_CLIENT_LIMIT = 1,
    END_UNKNOWN_USER = 2,
    END_WRONG_PASSWORD = 3,
    END_FAILED = 4,
    END_NO_RIGHTS = 255,
    END_REFUSED = 256,
    // An answer or live pictures were awaited and nothing came for SetupClientCore::kAnswerSeconds.
    END_SILENT = 257,
};

// One event as it crosses threads: everything is a copy, nothing points back into the client.
struct ClientEvent {
    int type = 0;
    quint32 value = 0;  // end state, setup result, or the mask of a status event
    QByteArray record;  // the event record (connection record, device block, live frame record, ...)
    QByteArray data;    // live video: the compressed frame; setup data: the client's image
};
Q_DECLARE_METATYPE(ClientEvent)
