/*
 * Asks for a new tab name in a single field and keeps OK enabled only while the field holds text.
 * Text changes, typed or made by SetName, reach sl_TextChanged, which sets the button. GetName
 * reads the field itself, so it also returns what was typed when the dialog was cancelled; the
 * result of exec() has to be checked first.
 */
#include "client/tabs/DialogTabRename.h"

#include "client/tabs/DialogTabAdd.h"
#include "client/tabs/TabDialogSeam.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

struct DialogTabRename::Form
{
    QLabel *labRename = nullptr;
    QLineEdit *edtRename = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Cancel = nullptr;

    void setupUi(QDialog *d)
    {
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogTabRename"));
        d->resize(294, 72);
        auto *verticalLayout = new QVBoxLayout(d);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 15, 0, 9);
        auto *formLayout = new QFormLayout();
        formLayout->setObjectName(QStringLiteral("formLayout"));
        formLayout->setContentsMargins(9, 0, 9, 0);
        labRename = new QLabel(d);
        labRename->setObjectName(QStringLiteral("labRename"));
        labRename->setMinimumWidth(100);
        edtRename = new QLineEdit(d);
        edtRename->setObjectName(QStringLiteral("edtRename"));
        // Shares the add dialog's limits, so both dialogs accept the same names; changing them
        // there changes them here too.
        DialogTabAdd::KeepWithinStoredName(edtRename);
        formLayout->addRow(labRename, edtRename);
        verticalLayout->addLayout(formLayout);

        auto *buttons = new QHBoxLayout();
        buttons->setObjectName(QStringLiteral("horizontalLayout"));
        buttons->setContentsMargins(9, 0, 9, 0);
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        // The loop goes over the addresses of the two members, so that the new buttons end up in
        // the form and not in a copy of its pointers.
        for (QPushButton **b : {&pushButton_OK, &pushButton_Cancel}) {
            *b = new QPushButton(d);
            (*b)->setMinimumSize(100, 23);
            (*b)->setMaximumWidth(100);
            buttons->addWidget(*b);
        }
        pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
        pushButton_Cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(buttons);

        d->setWindowTitle(DialogTabRename::tr("Rename"));
        labRename->setText(DialogTabRename::tr("Name :"));
        pushButton_OK->setText(DialogTabRename::tr("OK"));
        pushButton_Cancel->setText(DialogTabRename::tr("Cancel"));
    }
};

DialogTabRename::DialogTabRename(QWidget *parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    // The field starts empty and has emitted no textChanged yet, so OK must be disabled by hand
    // here.
    m_form->pushButton_OK->setEnabled(false);
    connect(m_form->edtRename, &QLineEdit::textChanged, this, &DialogTabRename::sl_TextChanged);
    connect(m_form->pushButton_OK, &QPushButton::clicked, this, &DialogTabRename::on_pushButton_OK_clicked);
    connect(m_form->pushButton_Cancel, &QPushButton::clicked, this, &DialogTabRename::on_pushButton_Cancel_clicked);
}

DialogTabRename::~DialogTabRename() = default;

void DialogTabRename::SetName(const QString &name)
{
    // textChanged comes only when the text differs from what the field shows; a non-empty name
    // given to a fresh dialog thus enables OK at once.
    m_form->edtRename->setText(name);
}

QString DialogTabRename::GetName() const
{
    return m_form->edtRename->text();
}

int DialogTabRename::exec()
{
    return TabDialogSeam::Exec(*this, [](QDialog &d) { return d.QDialog::exec(); });
}

void DialogTabRename::sl_TextChanged(const QString &text)
{
    m_form->pushButton_OK->setEnabled(!text.isEmpty());
}

void DialogTabRename::on_pushButton_OK_clicked()
{
    // No check of the name is needed, since a disabled button emits no clicked signal; code that
    // calls this slot directly gets past that rule.
    accept();
}

void DialogTabRename::on_pushButton_Cancel_clicked()
{
    reject();
}
