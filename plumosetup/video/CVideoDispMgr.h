#pragma once

#include "plumosetup/ClientEvent.h"
#include "plumosetup/video/PictureSlot.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QThread>

#include <array>
#include <memory>
#include <mutex>

class CPlumoScreenWnd;
class LivePicturePath;

// Keeps one picture slot per channel and the video window that shows them. Live frames go to a
// picture path on a worker thread of its own, which decodes them straight into the slots.
class CVideoDispMgr : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSlots = 16;

    explicit CVideoDispMgr(QObject* parent = nullptr);
    // Stops the picture path, waiting at most 10 s.
    ~CVideoDispMgr() override;

    // The window as a hidden child of `owner`, which receives its screen notifications.
    bool CreateVideoWindow(const QRect& rect, QWidget* owner);
    CPlumoScreenWnd* Window() const { return m_window; }

    void ResetPictures();
    void ShowSingleChannel(int channel);
    void EnterZoneEditing();
    void SetZoneMask(const QByteArray& zones);
    QByteArray GetZoneMask() const;
    void SetAllZones(bool on);
    int GetShownChannel() const;
    void ShowVideo(bool show);
    void MoveVideo(const QRect& rect);

    // A live frame from the client (a copy); decoded on the picture path's thread.
    void OnLiveFrame(const ClientEvent& event);
    // The receiving object for queued frames (for a direct connection from the client's thread).
    QObject* PicturePath() const;

    // The slot of a channel, made on first use; null outside 0..15.
    PictureSlot* Slot(int channel);
    // The size a channel's pictures are decoded to: its tile in the current layout.
    QSize TargetSize(int channel) const;
    int DecodedCount() const;

signals:
    void pictureStored(int channel);

private:
    friend class LivePicturePath;
    void updateTargets();

    std::array<std::unique_ptr<PictureSlot>, kSlots> m_slots;
    mutable std::mutex m_slotsLock; // guards making slots and the target sizes
    std::array<QSize, kSlots> m_targets;
    CPlumoScreenWnd* m_window = nullptr;
    QThread m_thread;
    LivePicturePath* m_path;
};
