/*
 * Builds the sensor item editor's form with the shared helper steps and sets its texts. Like the
 * alarm form it has two icon rows, and it adds a width limit on the image list.
 */
#include "client/emap/Ui_DialogEmapEditSensor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr char kSensorFormContext[] = "DialogEmapEditSensor";
}

void Ui_DialogEmapEditSensor::setupUi(QDialog *d)
{
    beginForm(d, kSensorFormContext, 350, 306, 350);
    addIconGroup(d);
    addIconFormRows(labImageType, labImageSize);
    // Must follow the helper calls above, which provide the combo box this line dereferences.
    cmbImageType->setMaximumWidth(300);
    addTextGroup(d, "formLayout_2");
    horizontalLayout_3 = new QHBoxLayout();
    addButtonRow(d, horizontalLayout_3, "horizontalLayout_3");
    finishForm(d);
}

void Ui_DialogEmapEditSensor::retranslateUi(QDialog *d)
{
    retranslateShared(d, QCoreApplication::translate("DialogEmapEditSensor", "Sensor Imformation"));
    labImageType->setText(QCoreApplication::translate("DialogEmapEditSensor", "Icon Image :"));
    labImageSize->setText(QCoreApplication::translate("DialogEmapEditSensor", "Icon Size :"));
}
