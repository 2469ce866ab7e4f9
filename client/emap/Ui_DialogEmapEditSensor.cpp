#include "client/emap/Ui_DialogEmapEditSensor.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr char kContext[] = "DialogEmapEditSensor";
}

void Ui_DialogEmapEditSensor::setupUi(QDialog *d)
{
    beginForm(d, kContext, 350, 306, 350);
    addIconGroup(d);
    addIconFormRows(labImageType, labImageSize);
    cmbImageType->setMaximumWidth(300);
    addTextGroup(d, "formLayout_2");
    horizontalLayout_3 = new QHBoxLayout();
    addButtonRow(d, horizontalLayout_3, "horizontalLayout_3");
    finishForm(d);
}

void Ui_DialogEmapEditSensor::retranslateUi(QDialog *d)
{
    retranslateShared(d, kContext, "Sensor Imformation");
    labImageType->setText(text(kContext, "Icon Image :"));
    labImageSize->setText(text(kContext, "Icon Size :"));
}
