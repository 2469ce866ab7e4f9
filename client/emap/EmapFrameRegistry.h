#pragma once

#include "client/emap/PopupFrameStore.h"

#include <QSize>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

// What the live frame road may know of one E-map: which item shows which camera, at what popup size,
// and the picture store of each popup that currently takes frames. The canvas publishes it on the GUI
// thread after every change; the clients' threads look up targets and hand frames through it under its
// lock, never touching the canvas, its items or the page. The canvas detaches it before any of them go.
class EmapFrameRegistry
{
public:
    static constexpr int kItems = 32;

    struct Entry
    {
        quint16 device = 0xFFFF;
        quint8 channel = 0xFF;
        bool camera = false;
        bool takesFrames = false;   // popup shown, and fixed or open for an event
        bool connected = false;     // the item's connection bits are not 0
        int windowSize = 1;
        std::shared_ptr<PopupFrameStore> store;
    };
    struct Target
    {
        int item = -1;
        QSize size;
        explicit operator bool() const { return item >= 0; }
    };
    // A frame that proved an item's device connected; the canvas takes these on the GUI thread.
    struct ConnectionProof
    {
        int item = -1;
        quint16 device = 0;
        int channel = 0;
    };

    // GUI thread.
    void Publish(const std::array<Entry, kItems> &entries, bool active);
    void SetActive(bool active);
    void Detach();
    std::vector<ConnectionProof> TakeConnectionProofs();

    // Any thread.
    Target TargetFor(quint16 device, int channel) const;
    // False when the frame was dropped: unknown item, not a camera, inactive map or a hidden popup.
    bool Deliver(int item, const uchar *data, int width, int height, PopupFrameStore::PixelFormat format, int sec,
                 int msec, bool localTime);

private:
    mutable std::mutex m_mutex;
    std::array<Entry, kItems> m_entries{};
    bool m_active = false;
    std::vector<ConnectionProof> m_proofs;
};
