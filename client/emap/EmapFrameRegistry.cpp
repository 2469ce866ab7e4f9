/*
 * Keeps a locked snapshot of the map's items so that frames can be matched to popups away from the
 * GUI thread. TargetFor gives a client the item index and popup size, and Deliver then takes
 * frames for that index. Deliver also queues connection proofs, which the GUI thread collects with
 * TakeConnectionProofs.
 */
#include "client/emap/EmapFrameRegistry.h"

#include "client/emap/EmapGeometry.h"

#include <utility>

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

void EmapFrameRegistry::Detach()
{
    const std::lock_guard lock(m_mutex);
    m_entries = {};
    m_active = false;
    m_proofs.clear();
}

std::vector<EmapFrameRegistry::ConnectionProof> EmapFrameRegistry::TakeConnectionProofs()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_proofs, {});
}

EmapFrameRegistry::Target EmapFrameRegistry::TargetFor(quint16 device, int channel) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_active)
        return {};
    for (int i = 0; i < kItems; ++i) {
        const Entry &e = m_entries[i];
        // The first match wins if two items show the same camera.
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
        // The index may come from an older snapshot, so it is checked again here.
        if (!m_active || item < 0 || item >= kItems || !m_entries[item].camera)
            return false;
        Entry &e = m_entries[item];
        // Comes before the popup check, so a hidden popup's frame still proves the connection,
        // once until Publish replaces the entry.
        if (!e.connected) {
            // The item list belongs to the GUI thread: the canvas takes the proof there.
            e.connected = true;
            m_proofs.push_back({item, e.device, e.channel});
        }
        if (!e.takesFrames || !e.store)
            return false;
        store = e.store;
    }
    // The copy runs outside the registry lock; the store lives on while this thread holds it.
    store->SetFrame(data, width, height, format, sec, msec, localTime);
    return true;
}
