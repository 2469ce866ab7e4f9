/*
 * Builds the dialog in which a group is picked from a combo box, with a centred OK and Cancel pair
 * below. setupUi creates and names the objects, then calls retranslateUi for the texts and
 * connects slots by name once the names are in place. The combo box is left empty here.
 */
#include "client/devices/Ui_DialogMoveGroup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void Ui_DialogMoveGroup::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DialogMoveGroup"));
    dialog->resize(400, 93);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    horizontalLayout->addWidget(label);
    comboBox_GroupName = new QComboBox(dialog);
    comboBox_GroupName->setObjectName(QStringLiteral("comboBox_GroupName"));
    // Stretch 1 against the label's 0 gives the combo box the width that is left over.
    horizontalLayout->addWidget(comboBox_GroupName, 1);
    verticalLayout->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // This gap and the one after Cancel are equal, which centres the buttons. The layout owns
    // both, so no member keeps them.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_OK = new QPushButton(dialog);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    pushButton_OK->setFixedSize(100, 25);
    horizontalLayout_2->addWidget(pushButton_OK);
    pushButton_Cancel = new QPushButton(dialog);
    pushButton_Cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
    pushButton_Cancel->setFixedSize(100, 25);
    horizontalLayout_2->addWidget(pushButton_Cancel);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_2);
    // Must come after the widgets are created, since it dereferences the members.
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

// Leaves the combo box entries alone, so repeating it after a language change does not disturb
// them.
void Ui_DialogMoveGroup::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DialogMoveGroup", "Dialog"));
    label->setText(QCoreApplication::translate("DialogMoveGroup", "Group Name"));
    pushButton_OK->setText(QCoreApplication::translate("DialogMoveGroup", "OK"));
    pushButton_Cancel->setText(QCoreApplication::translate("DialogMoveGroup", "Cancel"));
}
