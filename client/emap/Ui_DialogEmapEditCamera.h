/*
 * Declares the camera form's widgets and hands three of them out through overrides of the base
 * form. Code that holds just a Ui_DialogEmapEdit can thus reach the direction, event popup and
 * popup size controls without knowing the camera class.
 */
#pragma once

#include "client/emap/Ui_DialogEmapEdit.h"

class QSpacerItem;

// The camera item editor's form: icon picture, size and direction, text size and font, event popup.
class Ui_DialogEmapEditCamera : public Ui_DialogEmapEdit
{
public:
    // These pointers stay null until setupUi has run.
    QVBoxLayout *verticalLayout_3 = nullptr;
    QFormLayout *formLayout_5 = nullptr;
    QLabel *label = nullptr;
    QFormLayout *formLayout_6 = nullptr;
    QLabel *label_2 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QLabel *labRotation = nullptr;
    QComboBox *cmbRotation = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QGroupBox *groupPopup = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QCheckBox *chkEventPopup = nullptr;
    QGroupBox *groupPopupSize = nullptr;
    QFormLayout *formLayout_2 = nullptr;
    QLabel *labPopupSize = nullptr;
    QComboBox *cmbPopupSize = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;

    void setupUi(QDialog *dialog) override;
    void retranslateUi(QDialog *dialog) override;

    // Like the two accessors below, returns null before setupUi.
    QComboBox *rotation() const override { return cmbRotation; }
    QCheckBox *eventPopup() const override { return chkEventPopup; }
    QComboBox *popupSize() const override { return cmbPopupSize; }
};
