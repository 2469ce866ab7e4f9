#pragma once

#include <QByteArray>

// The readable text of one Focus device log entry, in the operator's language, as UTF-8; empty for a kind or
// code without a text.
namespace FocusLogText {

struct Fields {
    quint32 kind = 0;
    quint32 code = 0;
    qint32 p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;
    QByteArray detail;
};

QByteArray make(const Fields& entry, int cameraCount, int sensorCount);

// The 1-based numbers of the bits set in `bits` below `count`, joined by ",".
QByteArray bitList(quint32 bits, int count);

}
