#pragma once

#include "fastrig_common/HttpTransferLink.h"
#include "fastrig_common/SerialTransferLink.h"
#include "fastrig_common/TransferEngine.h"
#include "fastrig_common/forms/FormTransferUi.h"
#include "fastrig_common/forms/InstallerSession.h"

#include <QSerialPort>

#include <functional>

class LoginForm;
class QWidget;

// The Read and Write commands of an installer's main window once its page is committed: the login window (unless
// the command line named the recorder), the link, the transfer and its window. One transfer runs at a time.
class InstallerTransfers
{
public:
    // `session` is the window's own; a login changes its password, address and port.
    InstallerTransfers(const TransferProfile &profile, TransferImage &image, InstallerSession &session,
                       QWidget *owner);
    ~InstallerTransfers();

    // Runs the login window; true for OK (tests answer it). Defaults to a modal run.
    std::function<bool(LoginForm &)> runLogin;
    // Told the password a login accepted, before a transfer packs it.
    std::function<void(const QString &password)> passwordChanged;

    QSerialPort &Port() { return m_port; }
    TransferEngine &Engine() { return m_engine; }
    FormTransferUi &Ui() { return m_ui; }
    bool Running() const { return m_engine.Running() != TransferEngine::Kind::None; }
    void SetLanguage(int languageId, bool loaded) { m_ui.SetLanguage(languageId, loaded); }

    // The login window for a link (0 network: address, port and password; else the password alone).
    bool Login(int connectType);
    // The login unless the session names the recorder, then the link; false when either refuses.
    bool Prepare(bool network);
    // Start a read or write on the prepared link and show the transfer window while it runs.
    bool Read();
    bool Write();
    void End() { m_engine.End(); }

private:
    bool chooseLink(bool network);

    InstallerSession &m_session;
    QWidget *m_owner;
    int m_passwordLength;
    FormTransferUi m_ui;
    TransferEngine m_engine;
    QSerialPort m_port;
    HttpTransferLink m_http;
    SerialTransferLink m_serial;
};
