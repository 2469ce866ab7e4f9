#pragma once

#include "client/tabs/VMTabPage.h"

#include <QImage>
#include <QRect>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class QDrawScreen;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;
class QAction;

// A multi-camera live page: one screen with a column of layout, full-screen and sequence buttons. It keeps
// its tab's name and its copy of the live block, runs the layout buttons and the sequence, filters the
// screen's events by the live right and relays drops and menu choices to the container. The main window
// owns the mapping and writes it back with ReInitializeTab.
//
// Threads: everything runs on the GUI thread except SetTileImage and GetLiveTabInfo, which the clients'
// threads call. The live block they read is an immutable snapshot that ReInitializeTab replaces whole.
class WidgetTabLive : public VMTabPage
{
    Q_OBJECT

public:
    explicit WidgetTabLive(QWidget *parent = nullptr);

    virtual void InitializeTab(const QString &name, const settings::VMTabInfoLive &live, int width, int height);
    virtual void ReInitializeTab(const QString &name, const settings::VMTabInfoLive &live);
    void ChangeLayout(int layout, bool keep, int page) override;
    void SetFullScreen(bool on, int type) override;
    void RequestContextMenu() override;
    void SetLiveAuthority(bool on) override;
    void SetRecordDataAuthority(bool on) override;
    void SetMotionStatus(quint16 device, const MOTION_STATUS_HEADER &h) override;
    void SetVideoLossStatus(quint16 device, const VIDEOLOSS_STATUS_HEADER &h) override;

    // Any thread: the live block in force, never changed once published.
    std::shared_ptr<const settings::VMTabInfoLive> GetLiveTabInfo() const;
    const settings::VMTabInfoLive &Live() const { return m_live; }
    QString TabName() const { return m_name; }
    QDrawScreen *Screen() const { return m_screen; }

    // Layout buttons and sequence. A sequence step shows the next page that has a mapped tile.
    void SwitchLayout(int layout, bool sequenceStep);
    void SetSequenceTime(int seconds) { m_sequenceSeconds = seconds; }
    int SequenceTime() const { return m_sequenceSeconds; }
    bool IsSequence() const { return m_sequence; }
    void ToggleSequence();
    // The menu the tab title's right press opens; built fresh, the caller owns it.
    virtual std::unique_ptr<QMenu> CreateContextMenu();

    QToolButton *LayoutButton(int layout) const;
    QToolButton *FullScreenButton() const { return m_pBtnFullScreen; }
    QToolButton *SequenceButton() const { return m_pBtnSequence; }

    // Tile operations, forwarded to the screen. SetTileImage takes packed RGB32 rows (QImage::Format_RGB32,
    // width * 4 bytes each) and may be called from any thread.
    virtual void SetTileImage(int layout, int tile, int width, int height, const uchar *rgb32, int srcWidth,
                              int srcHeight, int sec, int msec, bool localTime);
    void ClearTileImage(int tile);
    void ClearAllTileImages();
    void InitializeTile(int tile);
    void SetTileColor(int tile, int r, int g, int b);
    void SetTileDeviceName(int tile, const QString &name);
    void SetTileCameraName(int tile, const QString &name);
    void SetTileMotion(int tile, bool on);
    void SetTileVideoLoss(int tile, bool on);
    void SetTileDualStream(int tile, bool on);
    void SetTilePTZ(int tile, bool on);
    void SetTileAudio(int tile, bool on);
    void SetTileAudioPlaying(int tile, bool on);
    void SetTileAviRecording(int tile, bool on);
    void SetTileFreeze(int tile, bool on, const uchar *rgb24, int width, int height);
    bool IsTilePTZ(int tile) const;
    bool IsTileFrozen(int tile) const;
    int GetAudioPlayingTile() const;
    QRect GetTileRect(int tile) const;
    QImage GetTileImage(int tile) const;
    int GetLayout() const;
    int GetPrevLayout() const;
    int GetPageFirstTile() const;
    int GetSelectedTile() const;
    int GetSelectedTilePage(int layout) const;
    int GetZoomMode() const;
    void SetZoomMode(int factor);
    bool IsPTZMode() const;
    void SetPTZMode(bool on);
    void SetDisplayDeviceTitle(bool on);
    void SetDisplayCameraTitle(bool on);
    void SetDisplayCameraStatus(bool on);
    void SetDisplayTime(bool on);
    void SetOSDFontSize(int size);
    void SetDateTimeFormat(const QString &format);

public slots:
    void sl_ScreenEvent(int iEventType, int iValue1, int iValue2, int iValue3);
    void sl_RequestTabMappingDevice(unsigned short wDeviceID, int iMappingCameo);
    virtual void sl_RequestTabMappingCamera(unsigned short wDeviceID, int iCamera, int iMappingCameo);
    void sl_ChangeLayout();
    void sl_SequenceTimeOut();
    void sl_CreateContextManu();
    void sl_RightButtonClick() override;

protected:
    enum class Kind { Multi, Single, Event };
    WidgetTabLive(Kind kind, QWidget *parent);

    // The layout that shows every camera on one page: sequence has nothing to cycle there.
    virtual int LargestLayout() const { return 6; }
    // The tile count the screen pages over.
    virtual int PagingTileCount() const { return 64; }
    void Publish();
    void SetLayoutButtonsEnabled(bool on);
    void changeEvent(QEvent *event) override;

    Kind m_kind;
    QString m_name;
    settings::VMTabInfoLive m_live{};
    QDrawScreen *m_screen = nullptr;
    QHBoxLayout *m_layoutPage = nullptr;
    QVBoxLayout *m_layoutScreen = nullptr;
    QVBoxLayout *m_layoutButtons = nullptr;
    std::array<QToolButton *, 7> m_btnLayout{};
    int m_layoutButtonCount = 7;
    QToolButton *m_pBtnFullScreen = nullptr;
    QToolButton *m_pBtnSequence = nullptr;
    QAction *m_actionRename = nullptr;
    QAction *m_actionInitializeTab = nullptr;
    QAction *m_actionConnect = nullptr;
    QAction *m_actionDisconnect = nullptr;
    bool m_liveRight = false;

private:
    void RetranslateUi();
    bool PageHasMappedTile(int layout, int page) const;

    // Swapped under the lock, read by copying the pointer: a reader keeps its snapshot alive on its own.
    mutable std::mutex m_snapshotLock;
    std::shared_ptr<const settings::VMTabInfoLive> m_snapshot;
    bool m_sequence = false;
    int m_sequenceElapsed = 0;
    int m_sequenceSeconds = 10;
    QTimer m_menuTimer;
    QTimer m_sequenceTimer;
};
