#pragma once

#include "plumosetup/ClientEvent.h"
#include "plumosetup/DecodeContinuity.h"
#include "plumosetup/video/CCodecMgr.h"

#include <QObject>

#include <atomic>

class CVideoDispMgr;

// The picture path on its worker thread: continuity, decoding at tile size, storing into the slot.
class LivePicturePath : public QObject
{
    Q_OBJECT
public:
    explicit LivePicturePath(CVideoDispMgr& manager) : m_manager(manager) {}
    int decodedCount() const { return m_decoded.load(); }

public slots:
    void onLiveFrame(const ClientEvent& event);

private:
    CVideoDispMgr& m_manager;
    CCodecMgr m_codecs;
    DecodeContinuity m_continuity;
    std::atomic<int> m_decoded {0};
};
