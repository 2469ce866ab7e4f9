#pragma once

#include "client/emap/Ui_DialogEmapEdit.h"

// The sensor item editor's form: icon picture and size, text size and font.
class Ui_DialogEmapEditSensor : public Ui_DialogEmapEdit
{
public:
    QLabel *labImageType = nullptr;
    QLabel *labImageSize = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;

    void setupUi(QDialog *dialog) override;
    void retranslateUi(QDialog *dialog) override;
};
