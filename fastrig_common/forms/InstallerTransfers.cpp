/*
 * Carries a Read or Write from login to a running transfer. Prepare asks for the login unless the
 * session is a direct link, then gives the engine the serial or HTTP link; Read or Write must
 * follow it. Login results go into the window's own session, which the link choice reads. Closing
 * the transfer window ends the engine's transfer.
 */
#include "fastrig_common/forms/InstallerTransfers.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/LoginForm.h"

namespace {
constexpr int kTransferAddressMessage = 289;
} // namespace

InstallerTransfers::InstallerTransfers(const TransferProfile &profile, TransferImage &image,
                                       InstallerSession &session, QWidget *owner)
    : m_session(session), m_owner(owner), m_passwordLength(profile.passwordLength),
      m_ui(owner, session.launchFlag), m_engine(profile, image, m_ui), m_serial(&m_port, profile.serialTrailer)
{
    m_ui.SetLanguage(session.languageId, session.languageLoaded);
    m_ui.SetOnClosed([this] { m_engine.End(); });
    runLogin = [](LoginForm &form) { return form.exec() == QDialog::Accepted; };
}

// Members are destroyed in reverse order, the links and the port before the engine, so the
// transfer is ended while they still exist.
InstallerTransfers::~InstallerTransfers() { m_engine.End(); }

bool InstallerTransfers::Login(int connectType)
{
    LoginForm::Options o;
    o.passwordLength = m_passwordLength;
    o.launchFlag = m_session.launchFlag;
    o.languageId = m_session.languageId;
    o.languageLoaded = m_session.languageLoaded;
    LoginForm form(o, m_owner);
    form.SetConnectType(connectType);
    // Both are needed: the dialog must be confirmed and the form must itself report a login.
    if (!runLogin(form) || !form.LoggedIn())
        return false;
    const LoginValues &v = form.Values();
    m_session.password = v.password;
    if (passwordChanged)
        passwordChanged(v.password);
    // A serial login asks for no address, so the session keeps the recorder it had.
    if (form.ConnectType() == 0) {
        m_session.dvrAddress = v.address;
        m_session.dvrPort = v.port;
    }
    return true;
}

bool InstallerTransfers::Prepare(bool network)
{
    // A direct link goes straight to the link choice with the address, port and password already
    // in the session.
    if (!m_session.directLink && !Login(network ? 0 : 1))
        return false;
    return chooseLink(network);
}

bool InstallerTransfers::chooseLink(bool network)
{
    if (!network) {
        m_engine.SetLink(&m_serial);
        return true;
    }
    // The command line's address is checked as a typed one is: a bare host name or address.
    if (!m_http.SetAddress(m_session.dvrAddress.trimmed(), m_session.dvrPort)) {
        // A refused address leaves the engine's previous link in place, so the caller must not
        // start a transfer after false.
        FormMessages::Show(m_owner, FormLanguage::Text(kTransferAddressMessage, m_session.languageId));
        return false;
    }
    m_engine.SetLink(&m_http);
    return true;
}

bool InstallerTransfers::Read()
{
    // A read that is already over when StartRead returns gives false here, and no window is opened
    // for it.
    if (!m_engine.StartRead() || !Running())
        return false;
    m_ui.Open();
    return true;
}

bool InstallerTransfers::Write()
{
    // The same rule as in Read: the window opens only for a write still running.
    if (!m_engine.StartWrite() || !Running())
        return false;
    m_ui.Open();
    return true;
}
