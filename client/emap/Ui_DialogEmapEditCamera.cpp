/*
 * Builds the camera item editor's form and fills in its texts and fixed choices. The frame, the
 * text section and the button row come from shared helpers, while the icon section is laid out by
 * hand because it has a third row for the direction, and the event popup section exists just for
 * this form. Widgets are created in setupUi and must exist before retranslateUi runs, since that
 * method writes to them without checking for null.
 */
#include "client/emap/Ui_DialogEmapEditCamera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Handed to beginForm, while the translate calls below repeat the same text as a literal, because
// Qt's lupdate tool reads contexts from the source and can't follow a constant. Keep both
// spellings equal or the lookups miss their translations.
constexpr char kCameraFormContext[] = "DialogEmapEditCamera";
}

void Ui_DialogEmapEditCamera::setupUi(QDialog *d)
{
    beginForm(d, kCameraFormContext, 350, 434, 350);

    addIconGroup(d);
    // Passing groupIcon makes this the group's own layout. The row layouts below are made without
    // a parent and get one when addLayout takes them in.
    verticalLayout_3 = new QVBoxLayout(groupIcon);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    formLayout_5 = new QFormLayout();
    formLayout_5->setObjectName(QStringLiteral("formLayout_5"));
    label = fieldLabel(groupIcon, "label");
    cmbImageType = combo(groupIcon, "cmbImageType");
    formLayout_5->addRow(label, cmbImageType);
    verticalLayout_3->addLayout(formLayout_5);
    formLayout_6 = new QFormLayout();
    formLayout_6->setObjectName(QStringLiteral("formLayout_6"));
    label_2 = fieldLabel(groupIcon, "label_2");
    cmbImageSize = combo(groupIcon, "cmbImageSize");
    formLayout_6->addRow(label_2, cmbImageSize);
    verticalLayout_3->addLayout(formLayout_6);
    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    labRotation = fieldLabel(groupIcon, "labRotation");
    cmbRotation = combo(groupIcon, "cmbRotation");
    horizontalLayout_5->addWidget(labRotation);
    // Stretch 1 gives the spare width to the combo box, while the label keeps the width it asks
    // for.
    horizontalLayout_5->addWidget(cmbRotation, 1);
    verticalLayout_3->addLayout(horizontalLayout_5);

    addTextGroup(d, "formLayout");

    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    groupPopup = new QGroupBox(d);
    groupPopup->setObjectName(QStringLiteral("groupPopup"));
    groupPopup->setFlat(false);
    verticalLayout_2 = new QVBoxLayout(groupPopup);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    chkEventPopup = new QCheckBox(groupPopup);
    chkEventPopup->setObjectName(QStringLiteral("chkEventPopup"));
    verticalLayout_2->addWidget(chkEventPopup);
    // A group inside the popup group, so the size choice is drawn as belonging to the event popup
    // and is hidden or disabled together with groupPopup.
    groupPopupSize = new QGroupBox(groupPopup);
    groupPopupSize->setObjectName(QStringLiteral("groupPopupSize"));
    groupPopupSize->setFlat(false);
    formLayout_2 = new QFormLayout(groupPopupSize);
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    formLayout_2->setContentsMargins(3, 3, 3, 3);
    labPopupSize = fieldLabel(groupPopupSize, "labPopupSize");
    cmbPopupSize = combo(groupPopupSize, "cmbPopupSize");
    formLayout_2->addRow(labPopupSize, cmbPopupSize);
    verticalLayout_2->addWidget(groupPopupSize);
    horizontalLayout_3->addWidget(groupPopup);
    // addLayout appends at the end, so the place of this call in setupUi decides where the popup
    // section appears in the dialog.
    verticalLayout->addLayout(horizontalLayout_3);

    horizontalLayout_4 = new QHBoxLayout();
    addButtonRow(d, horizontalLayout_4, "horizontalLayout_4");
    finishForm(d);
}

void Ui_DialogEmapEditCamera::retranslateUi(QDialog *d)
{
    retranslateShared(d, QCoreApplication::translate("DialogEmapEditCamera", "Camera Information"));
    label->setText(QCoreApplication::translate("DialogEmapEditCamera", "Icon Image :"));
    label_2->setText(QCoreApplication::translate("DialogEmapEditCamera", "Icon Size :"));
    labRotation->setText(QCoreApplication::translate("DialogEmapEditCamera", "Icon Direction :"));
    groupPopup->setTitle(QCoreApplication::translate("DialogEmapEditCamera", "Event Popup Setup"));
    chkEventPopup->setText(QCoreApplication::translate("DialogEmapEditCamera", "Popup Event"));
    groupPopupSize->setTitle(QCoreApplication::translate("DialogEmapEditCamera", "Popup Setup"));
    labPopupSize->setText(QCoreApplication::translate("DialogEmapEditCamera", "Popup Size :"));
    // The order counts: the entries go clockwise from East in steps of 45 degrees, the same step
    // and direction in which VMEMapNormal::GetItemPixmap turns a camera icon. Entry 0 is the
    // unturned picture and entry 2, South, fits a turn of 2 * 45 = 90 degrees. QT_TRANSLATE_NOOP
    // merely marks the texts for lupdate, so they arrive at fillFixed untranslated, together with
    // their context.
    fillFixed(cmbRotation, "DialogEmapEditCamera",
              {QT_TRANSLATE_NOOP("DialogEmapEditCamera", "(\u2192) East"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "(\u2198) South East"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "(\u2193) South"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "(\u2199) South West"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "(\u2190) West"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "(\u2196) North West"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "(\u2191) North"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "(\u2197) North East")});
    fillFixed(cmbPopupSize, "DialogEmapEditCamera",
              {QT_TRANSLATE_NOOP("DialogEmapEditCamera", "Small"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "Normal"),
               QT_TRANSLATE_NOOP("DialogEmapEditCamera", "Large")});
}
