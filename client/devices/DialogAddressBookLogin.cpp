/*
 * Builds the login form and reports one of two accepted outcomes. The text slots mirror the fields
 * in m_user and m_password; OK needs both and closes with CloseOK, while ID Manager closes with
 * CloseManager. Both end as Accepted, so a caller has to look at GetCloseType() to tell them
 * apart; Cancel ends as Rejected.
 */
#include "client/devices/DialogAddressBookLogin.h"

#include "client/devices/AddressBookForms.h"
#include "client/devices/DialogRunner.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace AddressBookForms;

DialogAddressBookLogin::DialogAddressBookLogin(QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogAddressBookLogin"));
    resize(400, 137);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    QGridLayout *grid = nullptr;
    m_groupBox = InformationBox(this, layout, &grid);
    m_label = Label(m_groupBox, "label", 100);
    m_label2 = Label(m_groupBox, "label_2", 100);
    m_lineEditPassword = Field(m_groupBox, "lineEdit_Password", true);
    m_lineEditID = Field(m_groupBox, "lineEdit_ID", false);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_lineEditID, 0, 1);
    grid->addWidget(m_label2, 1, 0);
    grid->addWidget(m_lineEditPassword, 1, 1);

    QBoxLayout *buttons = ButtonRow(layout, 10);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pushButtonOK = Button(this, "pushButton_OK", 120, 100);
    m_pushButtonManager = Button(this, "pushButton_Manager", 120, 100);
    m_pushButtonCancel = Button(this, "pushButton_Cancel", 120, 100);
    // Enter in a text field then presses OK.
    m_pushButtonOK->setDefault(true);
    buttons->addWidget(m_pushButtonOK);
    buttons->addWidget(m_pushButtonManager);
    buttons->addWidget(m_pushButtonCancel);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Puts the user field ahead of the password field, which was created first.
    setTabOrder(m_lineEditID, m_lineEditPassword);
    setTabOrder(m_lineEditPassword, m_pushButtonOK);
    setTabOrder(m_pushButtonOK, m_pushButtonManager);
    setTabOrder(m_pushButtonManager, m_pushButtonCancel);
    retranslateUi();
    // Runs last, since it looks up existing children by object name and links them to the matching
    // on_ slots.
    QMetaObject::connectSlotsByName(this);
}

void DialogAddressBookLogin::retranslateUi()
{
    setWindowTitle(tr("Addressbook Login"));
    m_groupBox->setTitle(tr("Information"));
    m_label->setText(tr("User :"));
    m_label2->setText(tr("Password :"));
    m_pushButtonOK->setText(tr("OK"));
    m_pushButtonManager->setText(tr("ID Manager"));
    m_pushButtonCancel->setText(tr("Cancel"));
}

int DialogAddressBookLogin::exec()
{
    // A runner for this dialog type decides the result without a modal loop. Text it sets in the
    // fields still reaches the textChanged slots.
    if (const auto &runner = DialogRunner<DialogAddressBookLogin>::current()) {
        const int r = runner(*this);
        setResult(r);
        return r;
    }
    return QDialog::exec();
}

void DialogAddressBookLogin::on_pushButton_OK_clicked()
{
    // With a field missing, the dialog stays open and m_closeType keeps its value.
    if (m_user.isEmpty() || m_password.isEmpty()) {
        Message(this, tr("Please, Insert Field"));
        return;
    }
    m_closeType = CloseOK;
    accept();
}

void DialogAddressBookLogin::on_pushButton_Manager_clicked()
{
    // There is no field check here: the account form asks for user and password itself, so both
    // may be empty.
    m_closeType = CloseManager;
    accept();
}

void DialogAddressBookLogin::on_pushButton_Cancel_clicked() { reject(); }
void DialogAddressBookLogin::on_lineEdit_Password_textChanged(const QString &text) { m_password = text; }
void DialogAddressBookLogin::on_lineEdit_ID_textChanged(const QString &text) { m_user = text; }
