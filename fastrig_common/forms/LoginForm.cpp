/*
 * Asks for the login values of a network or a serial link and gives them out only after an OK. One
 * set of controls serves both links: SetConnectType, called before showing, moves and hides them
 * through layoutFor. OK sends the box texts to LoginValues::Accept and closes the window only when
 * they are accepted, after which the caller reads Values().
 */
#include "fastrig_common/forms/LoginForm.h"

#include "fastrig_common/KeyFilters.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/TextBoxFilter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using FormWindow::Twips;

namespace {
constexpr int kWidth = 4560;
// Text id of the message shown when the values are refused without a message id of their own.
constexpr int kLoginAddressMessage = 289;

QLabel *label(QWidget *parent, const char *name, const QString &text, int tag)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    FormLanguage::SetTag(l, tag);
    return l;
}

QLineEdit *box(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

LoginForm::LoginForm(const Options &options, QWidget *parent) : QDialog(parent), m_options(options)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("Login")); // has no text id: stays in English
    m_addressLabel = label(this, "Label1", tr("DVR Address"), 288);
    m_portLabel = label(this, "Label2", tr("Port"), 191);
    m_passwordLabel = label(this, "Label3", tr("Password"), 168);
    m_address = box(this, "txtAddress", 30);
    m_port = box(this, "txtPort", 4);
    m_password = box(this, "txtPassword", options.passwordLength);
    m_password->setEchoMode(QLineEdit::Password);
    TextBoxFilter::Install(m_address, nullptr);
    TextBoxFilter::Install(m_port, &KeyFilters::IsDigitKey);
    TextBoxFilter::Install(m_password, &KeyFilters::IsTextKey);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmd_ok"));
    FormLanguage::SetTag(m_ok, 233);
    m_ok->setDefault(true); // Enter in any box acts as OK
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmd_cancel"));
    // A button in a dialog becomes the default while it has the focus unless this is off; Enter
    // would then press Cancel instead of OK.
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &LoginForm::cmd_ok_Click);
    connect(m_cancel, &QPushButton::clicked, this, &LoginForm::cmd_cancel_Click);
    FormWindow::SetFormIcon(this);
    // Has to follow the tagging above, since the language is applied to the finished controls.
    // Without a loaded language the tr() captions stay.
    if (m_options.languageLoaded)
        FormLanguage::ApplyLanguage(m_options.languageId, this);
    // Matches the initial m_type of 0, so a caller that never sets a type gets the network form.
    layoutFor(0);
}

void LoginForm::SetConnectType(int type)
{
    m_type = type == 0 ? 0 : 1;
    layoutFor(m_type);
}

void LoginForm::layoutFor(int type)
{
    // On the serial link the password row and the buttons move up by 840 twips (1200 to 360, 1800
    // to 960) into the place of the hidden rows. Hidden boxes keep their text.
    const bool network = type == 0;
    const int height = network ? 2820 : 1920;
    const int passwordTop = network ? 1200 : 360;
    const int buttonTop = network ? 1800 : 960;
    FormWindow::FixAndCentre(this, kWidth, height);
    m_addressLabel->setVisible(network);
    m_portLabel->setVisible(network);
    m_address->setVisible(network);
    m_port->setVisible(network);
    m_addressLabel->setGeometry(Twips(240), Twips(300), Twips(1500), Twips(315));
    m_address->setGeometry(Twips(1800), Twips(240), Twips(2500), Twips(375));
    m_portLabel->setGeometry(Twips(240), Twips(780), Twips(1500), Twips(315));
    m_port->setGeometry(Twips(1800), Twips(720), Twips(1000), Twips(375));
    // The label starts 60 lower than its box and is 60 less high, so both end on the same line:
    // 1260 + 315 and 1200 + 375 are both 1575.
    m_passwordLabel->setGeometry(Twips(240), Twips(passwordTop + 60), Twips(1500), Twips(315));
    m_password->setGeometry(Twips(1800), Twips(passwordTop), Twips(2500), Twips(375));
    m_ok->setGeometry(Twips(1080), Twips(buttonTop), Twips(1500), Twips(495));
    m_cancel->setGeometry(Twips(2760), Twips(buttonTop), Twips(1500), Twips(495));
}

void LoginForm::showEvent(QShowEvent *event)
{
    // Done at every show and not once in the constructor, so a window shown again gets it too.
    FormWindow::KeepOnTop(this, m_options.launchFlag);
    QDialog::showEvent(event);
}

void LoginForm::cmd_ok_Click()
{
    LoginValues v = LoginValues::Accept(m_type, m_address->text(), m_port->text(), m_password->text(),
                                        m_options.passwordLength);
    // A refusal leaves the window open and m_values untouched, so the user can correct the boxes
    // and press OK again.
    if (!v.accepted) {
        const int message = v.messageId ? v.messageId : kLoginAddressMessage;
        FormMessages::Show(this, FormLanguage::Text(message, m_options.languageId));
        m_address->setFocus();
        return;
    }
    // Stored before accept(), because the caller may read Values() as soon as the window closes.
    m_values = v;
    accept();
}

void LoginForm::cmd_cancel_Click()
{
    // Fresh values also wipe those of an earlier OK in the same window.
    m_values = LoginValues();
    reject();
}
