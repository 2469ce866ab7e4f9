/*
 * Builds the account form in code and mirrors the typed text in three strings. The text slots copy
 * each edit into m_user, m_password and m_confirm; Create and Delete both go through closeWith(),
 * which checks these strings, notes the chosen action and accepts. The caller runs exec() and,
 * once it returns Accepted, reads the action and the account from the getters. Slots are connected
 * by object name, so widget names and slot names have to change together.
 */
#include "client/devices/DialogAddressBookCreate.h"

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

DialogAddressBookCreate::DialogAddressBookCreate(QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogAddressBookCreate"));
    resize(400, 189);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    QGridLayout *grid = nullptr;
    m_groupBox = InformationBox(this, layout, &grid);
    m_label = Label(m_groupBox, "label", 150);
    m_label2 = Label(m_groupBox, "label_2", 150);
    m_lineEditPassword = Field(m_groupBox, "lineEdit_Password", true);
    m_lineEditID = Field(m_groupBox, "lineEdit_ID", false);
    m_lineEditPassword2 = Field(m_groupBox, "lineEdit_Password_2", true);
    m_label3 = Label(m_groupBox, "label_3", 150);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_lineEditID, 0, 1);
    grid->addWidget(m_label2, 1, 0);
    grid->addWidget(m_lineEditPassword, 1, 1);
    grid->addWidget(m_label3, 3, 0);
    grid->addWidget(m_lineEditPassword2, 3, 1);

    QBoxLayout *buttons = ButtonRow(layout, 20);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pushButtonCreate = Button(this, "pushButton_Create", 100, 100);
    m_pushButtonDelete = Button(this, "pushButton_Delete", 100, 100);
    m_pushButtonCancel = Button(this, "pushButton_Cancel", 100, 100);
    // Enter in a text field presses Create rather than Delete.
    m_pushButtonCreate->setDefault(true);
    buttons->addWidget(m_pushButtonCreate);
    buttons->addWidget(m_pushButtonDelete);
    buttons->addWidget(m_pushButtonCancel);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The password field is created before the user field, so the default tab order would visit it
    // first; these calls follow the rows on screen.
    setTabOrder(m_lineEditID, m_lineEditPassword);
    setTabOrder(m_lineEditPassword, m_lineEditPassword2);
    setTabOrder(m_lineEditPassword2, m_pushButtonCreate);
    setTabOrder(m_pushButtonCreate, m_pushButtonDelete);
    setTabOrder(m_pushButtonDelete, m_pushButtonCancel);
    retranslateUi();
    // Has to come after the widgets exist: without these connections the strings stay empty and
    // closeWith() refuses.
    QMetaObject::connectSlotsByName(this);
}

void DialogAddressBookCreate::retranslateUi()
{
    setWindowTitle(tr("Create account"));
    m_groupBox->setTitle(tr("Information"));
    m_label->setText(tr("User :"));
    m_label2->setText(tr("Password :"));
    m_label3->setText(tr("Password confirm:"));
    m_pushButtonCreate->setText(tr("Create"));
    m_pushButtonDelete->setText(tr("Delete"));
    m_pushButtonCancel->setText(tr("Cancel"));
}

int DialogAddressBookCreate::exec()
{
    // An installed runner takes the place of the modal loop; its value is stored so that result()
    // agrees with what exec() returns.
    if (const auto &runner = DialogRunner<DialogAddressBookCreate>::current()) {
        const int r = runner(*this);
        setResult(r);
        return r;
    }
    return QDialog::exec();
}

void DialogAddressBookCreate::closeWith(int type)
{
    // Empty fields are refused first, otherwise two empty passwords would pass as equal. A refusal
    // leaves the dialog open, and deletion needs the repeated password just as creation does.
    if (m_user.isEmpty() || m_password.isEmpty() || m_confirm.isEmpty()) {
        Message(this, tr("Please, Insert Field"));
        return;
    }
    if (m_password != m_confirm) {
        Message(this, tr("Different Password"));
        return;
    }
    m_closeType = type;
    accept();
}

void DialogAddressBookCreate::on_pushButton_Create_clicked() { closeWith(CloseCreate); }
void DialogAddressBookCreate::on_pushButton_Delete_clicked() { closeWith(CloseDelete); }
void DialogAddressBookCreate::on_pushButton_Cancel_clicked() { reject(); }
void DialogAddressBookCreate::on_lineEdit_Password_textChanged(const QString &text) { m_password = text; }
void DialogAddressBookCreate::on_lineEdit_ID_textChanged(const QString &text) { m_user = text; }
void DialogAddressBookCreate::on_lineEdit_Password_2_textChanged(const QString &text) { m_confirm = text; }
