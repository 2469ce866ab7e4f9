#pragma once

#include "client/net/velmar/PrtcHeader.h"

#include <QByteArray>
#include <QByteArrayView>

// Builds one whole frame (head, payload, end mark) in one buffer, ready to be written.
namespace PrtcFrame {
QByteArray build(PrtcHeader header, QByteArrayView payload = {});
}
