#pragma once

#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/PlumoCommandLine.h"
#include "plumosetup/ClientEvent.h"
#include "plumosetup/SetupClientCore.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class CClientMgr;
class CDialogSetupMain;
class CVideoDispMgr;
class QLabel;

// PlumoSetup's one window: logs in to the recorder, shows the setup menu and its pages, switches to
// the live video for drawing motion zones, and asks before changes go to the recorder.
class CPlumoSetupDlg : public QDialog
{
    Q_OBJECT
public:
    // The answers of the questions; tests script them. Apply: Yes/No. Close: Yes/No/Cancel.
    enum class Answer { Yes, No, Cancel };
    using AskFn = std::function<Answer(const QString& text, bool withCancel)>;
    // A note the operator must see (a box with OK); tests take it.
    using TellFn = std::function<void(const QString& text)>;
    static constexpr int kResultWaitMs = 10000;

    CPlumoSetupDlg(const PlumoCommandLine& target, QString password, QWidget* parent = nullptr);
    ~CPlumoSetupDlg() override;

    // An empty function puts the real boxes back.
    void SetAsk(AskFn ask);
    void SetTell(TellFn tell);
    // The client's clock (seconds), set before Start; tests run it faster to reach the answer limit sooner.
    void SetClientClock(SetupClientCore::ClockFn clock) { m_clientClock = std::move(clock); }
    // Creates the video window and starts the connection; the login goes on asynchronously.
    void Start();

    CDialogSetupMain* Menu() const { return m_menu; }
    CVideoDispMgr& Video() const { return *m_video; }
    CClientMgr& Client() const { return *m_client; }
    QString StatusText() const;
    bool Connected() const { return m_connected; }
    int Port() const { return m_target.port; }

    // The words for an end state of the connection.
    static QString EndStateText(int endState);

    // Esc goes the way of closing the window, so unsent edits are asked about.
    void reject() override { close(); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void onClientEvent(const ClientEvent& event);
    void onNotify(int code, int high, int lParam);
    void onScreen(int code, int value);
    void showStatus(const QString& text);
    void showMenu();
    void askApply();
    // An image is on its way: the status line says so, the answer is awaited for a bounded time, and the editor
    // takes no edits meanwhile. The end gives the editor back, with the focus where it was.
    void startResultWait(const QByteArray& image);
    void endResultWait();
    void setEditorEnabled(bool enabled);
    // The recorder refused the image sent, did not answer, or the connection ended first: its edits are pending
    // again, and a close that waited for the answer is called off, so the window keeps them.
    void applyNotTaken();
    struct SentImage
    {
        QByteArray image;
        bool closing = false; // a close waited for its answer
    };
    // The answer to an image whose wait had ended: the status line says what became of it, and a close that was
    // called off for want of it goes on as it would have.
    void lateAnswer(const SentImage& sent, quint32 value);
    // False when a password the operator chose to store was not confirmed and stays typed (only with
    // keepUnconfirmed; otherwise it is dropped).
    bool settleTypedPasswords(bool keepUnconfirmed = false);
    // Zones drawn in the open zone editor go into the image, as "End" puts them there.
    void storeEditorZones();
    // Edits the recorder has not received: a changed image, a typed password, zones still in the editor.
    bool hasUnappliedEdits() const;
    // A text of the setup tables in the menu's language.
    QString setupText(int id) const;
    void sendImage(const QByteArray& image);
    void setApplyEnabled(bool enabled);
    QRect contentRect() const;

    PlumoCommandLine m_target;
    QString m_password;
    DeviceInfoBlock m_info;
    std::unique_ptr<CVideoDispMgr> m_video;
    std::unique_ptr<CClientMgr> m_client;
    CDialogSetupMain* m_menu = nullptr;
    QLabel* m_status = nullptr;
    QString m_statusText;
    AskFn m_ask;
    TellFn m_tell;
    SetupClientCore::ClockFn m_clientClock;
    bool m_changed = false;
    bool m_connected = false;
    bool m_closeAfterResult = false;
    bool m_appliedShown = false; // the status line says "Settings applied."
    bool m_editsWaitShown = false; // the status line says that later changes are not applied yet
    // Images sent whose wait ended before their answer came, oldest first. The recorder answers in the order it
    // was sent images, so the next answers belong to these and not to the image now awaited.
    std::deque<SentImage> m_overdue;
    QByteArray m_awaited; // the image whose answer the wait is for
    QTimer m_resultWait;
    QPointer<QWidget> m_focusBeforeWait;
    QByteArray m_zoneBytes;
};
