/*
 * Builds the device manager's window: two panes side by side, each with a row of buttons, above a
 * bottom row with the dialog's own buttons. setupUi creates the widgets from the outside in, using
 * the small helpers for buttons, gaps and panes, then calls retranslateUi for the visible texts
 * and finally connects slots by name. That order matters, because retranslateUi dereferences the
 * members and the connection step looks objects up by their names. Widgets belong to their Qt
 * parents, so the form deletes none of them.
 */
#include "client/devices/Ui_DialogDeviceManager.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a named button of fixed size. The caller still has to add it to a layout, since the
// parent alone gives it no position.
QPushButton *button(QWidget *parent, const char *name, int width, int height, const QFont *font)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(width, height);
    // A null font leaves the button with the font it inherits from its parent.
    if (font)
        b->setFont(*font);
    return b;
}

// Makes a gap that takes up free width. The layout it is added to owns it, and several gaps in one
// row share the free width between them.
QSpacerItem *spacer() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

// Creates a group box whose share of the row's width comes from its size policy, so the addWidget
// call needs no stretch argument.
QGroupBox *pane(QDialog *dialog, const char *name, int stretch)
{
    auto *box = new QGroupBox(dialog);
    box->setObjectName(QLatin1String(name));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The two panes pass 30 and 70: of 700 pixels to share they get about 210 and 490, as long as
    // their minimum sizes allow it. Qt accepts stretch values from 0 to 255.
    policy.setHorizontalStretch(stretch);
    box->setSizePolicy(policy);
    return box;
}

} // namespace

void Ui_DialogDeviceManager::setupUi(QDialog *dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DialogDeviceManager"));
    dialog->resize(755, 488);
    dialog->setFont(QFont(QStringLiteral("Verdana")));
    const QFont paneFont(QStringLiteral("Verdana"), 9);

    // Passing the dialog makes this its top-level layout. The layouts created without a parent
    // below get theirs when addLayout puts them into another layout.
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(3);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(20);

    groupBox_Group = pane(dialog, "groupBox_Group", 30);
    verticalLayout_2 = new QVBoxLayout(groupBox_Group);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(3);
    pushButton_Group_Add = button(groupBox_Group, "pushButton_Group_Add", 50, 25, &paneFont);
    pushButton_Group_Edit = button(groupBox_Group, "pushButton_Group_Edit", 50, 25, &paneFont);
    pushButton_Group_Delete = button(groupBox_Group, "pushButton_Group_Delete", 50, 25, &paneFont);
    pushButton_Group_Up = button(groupBox_Group, "pushButton_Group_Up", 25, 25, &paneFont);
    pushButton_Group_Dn = button(groupBox_Group, "pushButton_Group_Dn", 25, 25, &paneFont);
    horizontalLayout_4->addWidget(pushButton_Group_Add);
    horizontalLayout_4->addWidget(pushButton_Group_Edit);
    horizontalLayout_4->addWidget(pushButton_Group_Delete);
    // Two gaps in a row push Up and Dn to the right edge, while Add, Edit and Delete stay on the
    // left.
    horizontalLayout_4->addItem(spacer());
    horizontalLayout_4->addItem(spacer());
    horizontalLayout_4->addWidget(pushButton_Group_Up);
    horizontalLayout_4->addWidget(pushButton_Group_Dn);
    verticalLayout_2->addLayout(horizontalLayout_4);
    horizontalLayout_3->addWidget(groupBox_Group);

    groupBox_Device = pane(dialog, "groupBox_Device", 70);
    verticalLayout_3 = new QVBoxLayout(groupBox_Device);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(3);
    pushButton_Device_Add = button(groupBox_Device, "pushButton_Device_Add", 50, 25, &paneFont);
    pushButton_Device_Edit = button(groupBox_Device, "pushButton_Device_Edit", 50, 25, &paneFont);
    pushButton_Device_Delete = button(groupBox_Device, "pushButton_Device_Delete", 50, 25, &paneFont);
    pushButton_Device_Up = button(groupBox_Device, "pushButton_Device_Up", 25, 25, &paneFont);
    pushButton_Device_Dn = button(groupBox_Device, "pushButton_Device_Dn", 25, 25, &paneFont);
    // Here one gap stands before Add and one after Delete, so these three buttons float in the
    // free width instead of sitting at the left edge.
    horizontalLayout_5->addItem(spacer());
    horizontalLayout_5->addWidget(pushButton_Device_Add);
    horizontalLayout_5->addWidget(pushButton_Device_Edit);
    horizontalLayout_5->addWidget(pushButton_Device_Delete);
    horizontalLayout_5->addItem(spacer());
    horizontalLayout_5->addWidget(pushButton_Device_Up);
    horizontalLayout_5->addWidget(pushButton_Device_Dn);
    verticalLayout_3->addLayout(horizontalLayout_5);
    horizontalLayout_3->addWidget(groupBox_Device);
    verticalLayout->addLayout(horizontalLayout_3);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(3);
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    // The empty label is as wide as the Address Book button at the other end of the row. With
    // equal gaps on both sides, OK, Apply and Cancel therefore stay in the middle.
    label->setFixedSize(120, 25);
    horizontalLayout->addWidget(label);
    horizontalLayout->addItem(spacer());
    // Read after setFont above, so the bottom buttons get the Verdana family at the dialog's own
    // size and not the 9 points of the pane buttons.
    const QFont dialogFont = dialog->font();
    pushButton_OK = button(dialog, "pushButton_OK", 120, 25, &dialogFont);
    pushButton_Apply = button(dialog, "pushButton_Apply", 120, 25, &dialogFont);
    pushButton_Cancel = button(dialog, "pushButton_Cancel", 120, 25, &dialogFont);
    pushButton_AddressBook = button(dialog, "pushButton_AddressBook", 120, 25, &dialogFont);
    horizontalLayout->addWidget(pushButton_OK);
    horizontalLayout->addWidget(pushButton_Apply);
    horizontalLayout->addWidget(pushButton_Cancel);
    horizontalLayout->addItem(spacer());
    horizontalLayout->addWidget(pushButton_AddressBook);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(dialog);
    // Matches slots of the dialog named on_objectName_signal with its children, so renaming an
    // object silently breaks such a connection.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts and nothing else, so it can be called again after a language change. The context
// string has to match the one in the translation files.
void Ui_DialogDeviceManager::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DialogDeviceManager", "Device Manager"));
    groupBox_Group->setTitle(QCoreApplication::translate("DialogDeviceManager", "Group"));
    groupBox_Device->setTitle(QCoreApplication::translate("DialogDeviceManager", "Device"));
    for (QPushButton *b : {pushButton_Group_Add, pushButton_Device_Add})
        b->setText(QCoreApplication::translate("DialogDeviceManager", "Add"));
    for (QPushButton *b : {pushButton_Group_Edit, pushButton_Device_Edit})
        b->setText(QCoreApplication::translate("DialogDeviceManager", "Edit"));
    for (QPushButton *b : {pushButton_Group_Delete, pushButton_Device_Delete})
        b->setText(QCoreApplication::translate("DialogDeviceManager", "Delete"));
    // The arrow buttons carry no caption in any language.
    for (QPushButton *b : {pushButton_Group_Up, pushButton_Group_Dn, pushButton_Device_Up, pushButton_Device_Dn})
        b->setText(QString());
    label->setText(QString());
    pushButton_OK->setText(QCoreApplication::translate("DialogDeviceManager", "OK"));
    pushButton_Apply->setText(QCoreApplication::translate("DialogDeviceManager", "Apply"));
    pushButton_Cancel->setText(QCoreApplication::translate("DialogDeviceManager", "Cancel"));
    pushButton_AddressBook->setText(QCoreApplication::translate("DialogDeviceManager", "Address Book"));
}
