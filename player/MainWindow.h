#pragma once

#include "player/PlayCommand.h"
#include "player/playListWindow.h"
#include "platform/QtCatalogue.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <memory>

class DrawScreenAdapter;
class IAudioDevices;
class QAction;
class QDrawScreen;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

class playThread;

// The player's main window: the screen, the transport tool bar and the position slider. Every user action
// becomes a play command for the playback thread; every result the thread reports sets the controls.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    struct Options
    {
        bool scanProgramFolder = true;
        QString programFolder;                       // empty: the folder of the running program
        std::shared_ptr<IAudioDevices> audioDevices; // empty: the system's sound output
        // Called on the playback thread before each picture meant for a tile is decoded (channel, frame time in
        // ms since 1970); tests hold the thread there.
        std::function<void(int, qint64)> beforeTilePicture;
    };

    explicit MainWindow(QWidget *parent = nullptr);
    MainWindow(QWidget *parent, Options options);
    ~MainWindow() override;

    // Orders, lists and opens files as the open dialog does (also for command-line paths).
    void OpenFiles(QStringList paths, bool pauseFirst);
    long long PrepareFileOpen(const QString &path);
    static void OrderBySourceAndTime(QStringList &paths);
    static QString LoadSaveAviPath();

    QDrawScreen *Screen() const { return m_pScreen; }
    playThread *Thread() const { return m_pPlayThread; }
    playListWindow *PlayList() const { return m_pPlayList; }
    QTimer *NextTimer() const { return m_pNextTimer; }
    QTimer *PrevTimer() const { return m_pPrevTimer; }
    int PlayState() const { return m_iPlayState; }
    int Speed() const { return m_iSpeed; }
    int CurrentLayout() const { return m_iCurLayout; }
    QString LastFolder() const { return m_strLastFolder; }

    // Dialog and shell seams; tests put scripts in their place.
    std::function<QStringList(QWidget *, const QString &)> chooseFiles;
    std::function<QString(QWidget *)> chooseFolder;
    std::function<void(const QUrl &)> openFolder;

signals:
    void sig_playEventEmited(PLAY_COMMAMD command, long long value1, long long value2, QStringList *pstrListFilePath);
    void sig_CameoContextMenu(int tile);

public slots:
    void OnPlayEvent(int command, int value1, int value2, QStringList *pstrListFilePath);
    void OnPlayCommandResult(int iPlayCommand, int iValue);
    void OnScreenEvent(int iEventType, int iValue1, int iValue2, int iValue3);
    void OnCameoContextMenu(int tile);
    void OnfileEventSignal(const QString &strOpenFilePath);
    void NextFrameSlot();
    void PrevFrameSlot();
    void on_pushButton_FileOpen_clicked();
    void on_pushButton_Playlist_clicked();
    void on_pushButton_Max_clicked();
    void on_pushButton_Restore_clicked() { on_pushButton_Max_clicked(); }
    void on_pushButton_Minimize_clicked();
    void on_pushButton_AppExit_clicked();
    void on_pushButton_Audio_Use_clicked();
    void on_pushButton_Audio_NUse_clicked();
    void on_pushButton_Capture_clicked() { on_actionSaveImage_triggered(); }
    void on_actionSaveImage_triggered();
    void on_pushButton_First_clicked();
    void on_pushButton_Last_clicked();
    void on_pushButton_Pause_clicked();
    void on_pushButton_ForwardPlay_clicked();
    void on_pushButton_BackwardPlay_clicked();
    void on_pushButton_ForwardPlay_F_clicked();
    void on_pushButton_BackwardPlay_F_clicked();
    void on_pushButton_SpeedUp_clicked();
    void on_pushButton_SpeedDn_clicked();
    void on_pushButton_Next_pressed();
    void on_pushButton_Next_released();
    void on_pushButton_Pre_pressed();
    void on_pushButton_Pre_released();
    void on_pushButton_Div1x1_clicked() { Send(PC_LAYOUT_1X1); }
    void on_pushButton_Div2x2_clicked();
    void on_pushButton_Div3x3_clicked();
    void on_pushButton_Div4x4_clicked() { Send(PC_LAYOUT_4X4); }
    void on_horizontalSliderPos_valueChanged(int value);
    void on_horizontalSliderPos_sliderReleased();
    void on_horizontalSliderPos_actionTriggered(int action);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void InitSignalSlots();
    QPushButton *Button(const char *name) const;
    void Send(PLAY_COMMAMD command, long long value1 = 0, long long value2 = 0, QStringList *paths = nullptr);
    void SetPlayButtons(std::optional<bool> forward, std::optional<bool> pause, std::optional<bool> backward);
    void UpdateAudioButtons(int channel);
    void NameTiles(const char *format, bool twoDigits);
    void ClearScreen();
    void FollowPosition(int value);
    void FileOpened(int value);
    void FileRefused();
    // Opens the next file of the repeat chain.
    void OpenInChain(const QString &path);
    void RefreshTiles();
    void RedrawTile(int tile);
    void StopThread();
    // Where the play list goes: beside the window, and whole on the window's screen.
    QPoint PlayListPlace() const;
    void StepPressed(QTimer *timer, PLAY_COMMAMD command, const QString &label);
    void StepReleased(QTimer *timer);
    void StepRepeat(QTimer *timer, PLAY_COMMAMD command, const char *button);
    QString ProgramTitle() const;

    Options m_options;
    // Qt's own texts (the file chooser, standard buttons) in the language of the user's locale, which also
    // decides the player's Japanese texts.
    platform::QtCatalogue m_qtTexts;
    QDrawScreen *m_pScreen = nullptr;
    playThread *m_pPlayThread = nullptr;
    std::unique_ptr<DrawScreenAdapter> m_adapter;
    QPointer<playListWindow> m_pPlayList;
    bool m_bRepeat = true;
    QTimer *m_pNextTimer = nullptr;
    QTimer *m_pPrevTimer = nullptr;
    QString m_strLastFolder;
    int m_iPrevLayout = PC_LAYOUT_4X4;
    int m_iCurLayout = PC_LAYOUT_4X4;
    int m_iSelectedChannel = 0;
    int m_iSpeed = 6;
    int m_iPlayState = PC_Pause;
    // The open in flight was sent by the repeat chain: the file it opens plays on.
    bool m_chainOpen = false;

    QLabel *m_labelWindowTitle = nullptr;
    QLabel *m_labelPlaySpeed = nullptr;
    QSlider *m_slider = nullptr;
    QAction *m_actionSaveImage = nullptr;
};
