#include "client/emap/EmapFrameRegistry.h"

#include "client/emap/EmapGeometry.h"

void EmapFrameRegistry::Publish(const std::array<Entry, kItems> &entries, bool active)
{
    const std::lock_guard lock(m_mutex);
    m_entries = entries;
    m_active = active;
}

void EmapFrameRegistry::SetActive(bool active)
{
    const std::lock_guard lock(m_mutex);
    m_active = active;
}

void EmapFrameRegistry::SetConnectedSink(QObject *receiver, ConnectedSink sink)
{
    const std::lock_guard lock(m_mutex);
    m_receiver = receiver;
    m_sink = std::move(sink);
}

void EmapFrameRegistry::Detach()
{
    const std::lock_guard lock(m_mutex);
    m_entries = {};
    m_active = false;
    m_receiver = nullptr;
    m_sink = nullptr;
}

EmapFrameRegistry::Target EmapFrameRegistry::TargetFor(quint16 device, int channel) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_active)
        return {};
    for (int i = 0; i < kItems; ++i) {
        const Entry &e = m_entries[i];
        if (e.camera && e.device == device && e.channel == channel)
            return {i, EmapGeometry::PopupSize(e.windowSize)};
    }
    return {};
}

bool EmapFrameRegistry::Deliver(int item, const uchar *data, int width, int height,
                                PopupFrameStore::PixelFormat format, int sec, int msec, bool localTime)
{
    std::shared_ptr<PopupFrameStore> store;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_active || item < 0 || item >= kItems || !m_entries[item].camera)
            return false;
        Entry &e = m_entries[item];
        if (!e.connected && m_receiver && m_sink) {
            // The item list belongs to the GUI thread: the change travels there. The receiver is alive while
            // it is attached, and a posted call dies with it.
            e.connected = true;
            QMetaObject::invokeMethod(m_receiver, [sink = m_sink, item, device = e.device, ch = e.channel] {
                sink(item, device, ch);
            }, Qt::QueuedConnection);
        }
        if (!e.takesFrames || !e.store)
            return false;
        store = e.store;
    }
    // The copy runs outside the registry lock; the store lives on while this thread holds it.
    store->SetFrame(data, width, height, format, sec, msec, localTime);
    return true;
}
