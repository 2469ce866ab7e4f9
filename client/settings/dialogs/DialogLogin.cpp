/*
 * Builds the account prompt in code and lets the return value of a signal decide whether it
 * closes. The owner calls SetUserList first and SetLoginMode after it, because the latter can only
 * select a name the list already holds. OK copies both fields into members, emits the signal, then
 * either accepts the dialog or starts a wait. The length of the wait lives in the shared
 * LoginThrottle; the dialog's own timer merely turns the button back on.
 */
#include "client/settings/dialogs/DialogLogin.h"

#include "client/logs/DialogMessageBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


DialogLogin::DialogLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogLogin"));
    QFont font(QStringLiteral("Verdana"));
    setFont(font);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);

    auto *layout = new QVBoxLayout(this);
    m_pGroupBox = new QGroupBox(this);
    m_pGroupBox->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(m_pGroupBox);
    m_pLabelUser = new QLabel(m_pGroupBox);
    m_pLabelUser->setObjectName(QStringLiteral("label"));
    m_pComboUser = new QComboBox(m_pGroupBox);
    m_pComboUser->setObjectName(QStringLiteral("comboBox_User"));
    m_pLabelPassword = new QLabel(m_pGroupBox);
    m_pLabelPassword->setObjectName(QStringLiteral("label_2"));
    m_pLinePassword = new QLineEdit(m_pGroupBox);
    m_pLinePassword->setObjectName(QStringLiteral("lineEdit_Password"));
    m_pLinePassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_pLabelUser, 0, 0);
    grid->addWidget(m_pComboUser, 0, 1);
    grid->addWidget(m_pLabelPassword, 1, 0);
    grid->addWidget(m_pLinePassword, 1, 1);
    layout->addWidget(m_pGroupBox);

    auto *buttons = new QHBoxLayout;
    m_pButtonOK = new QPushButton(this);
    m_pButtonOK->setObjectName(QStringLiteral("pushButton_OK"));
    m_pButtonCancel = new QPushButton(this);
    m_pButtonCancel->setObjectName(QStringLiteral("pushButton_Cancel"));
    for (QPushButton *b : {m_pButtonOK, m_pButtonCancel}) {
        b->setFlat(true);
        b->setFixedSize(100, 23);
    }
    m_pButtonOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_pButtonOK);
    buttons->addWidget(m_pButtonCancel);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_retryTimer.setObjectName(QStringLiteral("retryTimer"));
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, m_pButtonOK, [this] { m_pButtonOK->setEnabled(true); });
    // A delay earned in an earlier dialog still holds: Cancel and reopening must not skip it.
    if (const int wait = settings::LoginThrottle::shared().remainingMs(); wait > 0) {
        m_pButtonOK->setEnabled(false);
        m_retryTimer.start(wait);
    }

    retranslateUi();
    // Ties the on_..._clicked slots to the buttons by object name, so the names must be set before
    // this call and match the slot names.
    QMetaObject::connectSlotsByName(this);
}

void DialogLogin::retranslateUi()
{
    // Reads the stored mode, so a language change keeps the title SetLoginMode chose.
    setWindowTitle(m_bLoginMode ? tr("Login") : tr("Logout"));
    m_pGroupBox->setTitle(tr("Information"));
    m_pLabelUser->setText(tr("User :"));
    m_pLabelPassword->setText(tr("Password :"));
    m_pButtonOK->setText(tr("OK"));
    m_pButtonCancel->setText(tr("Cancel"));
}

void DialogLogin::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void DialogLogin::SetUserList(const QList<settings::USERINFO> &users)
{
    m_pComboUser->clear();
    for (const settings::USERINFO &u : users)
        m_pComboUser->addItem(QString::fromUtf8(u.name()));
    // Index -1 means no selection, which makes currentText() empty.
    m_pComboUser->setCurrentIndex(users.isEmpty() ? -1 : 0);
}

void DialogLogin::SetLoginMode(bool login, const QString &user)
{
    m_bLoginMode = login;
    setWindowTitle(login ? tr("Login") : tr("Logout"));
    m_strUserID = user;
    if (user.isEmpty())
        return;
    // A name that is not in the list gives -1: the box then stays open for choice, and m_strUserID
    // keeps the given name until OK overwrites it.
    const int index = m_pComboUser->findText(user, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    m_pComboUser->setCurrentIndex(index);
    m_pComboUser->setEnabled(false);
}

void DialogLogin::on_pushButton_OK_clicked()
{
    if (!m_pButtonOK->isEnabled())
        return;
    m_strUserID = m_pComboUser->currentText();
    m_strPassword = m_pLinePassword->text();
    // The result is what the connected slot returns; with no slot connected it is false, so the
    // login is refused.
    const bool accepted = emit sig_CheckUserAccount(m_strUserID, m_strPassword);
    // The member holds the password only while the check runs.
    m_strPassword.clear();
    if (accepted) {
        settings::LoginThrottle::shared().succeed();
        accept();
        return;
    }
    // OK stays off for a growing while; the timer runs on the event loop, so the dialog stays responsive.
    m_pButtonOK->setEnabled(false);
    // Started before the message box opens: exec() runs its own event loop, so the wait also
    // passes while the message is on screen.
    m_retryTimer.start(settings::LoginThrottle::shared().fail());
    DialogMessageBox box(this);
    box.resize(250, 100);
    box.SetMessage(tr("Authentification Failed"));
    box.exec();
}

void DialogLogin::on_pushButton_Cancel_clicked()
{
    reject();
}
