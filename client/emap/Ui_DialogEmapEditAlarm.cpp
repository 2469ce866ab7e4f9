/*
 * Builds the alarm item editor's form out of shared helper steps and then puts in its texts. The
 * helpers run in the order the form is assembled, between beginForm and finishForm, and
 * retranslateUi sets texts on labels that must exist by then.
 */
#include "client/emap/Ui_DialogEmapEditAlarm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr char kAlarmFormContext[] = "DialogEmapEditAlarm";
}

void Ui_DialogEmapEditAlarm::setupUi(QDialog *d)
{
    beginForm(d, kAlarmFormContext, 350, 306, 300);
    addIconGroup(d);
    addIconFormRows(labImageType, labImageSize);
    addTextGroup(d, "formLayout_2");
    textLayout->setVerticalSpacing(6);
    // The left and right margins are read back and passed on unchanged, so this affects just the
    // top and bottom.
    const QMargins m = textLayout->contentsMargins();
    textLayout->setContentsMargins(m.left(), 9, m.right(), 9);
    horizontalLayout_3 = new QHBoxLayout();
    addButtonRow(d, horizontalLayout_3, "horizontalLayout_3");
    finishForm(d);
}

void Ui_DialogEmapEditAlarm::retranslateUi(QDialog *d)
{
    retranslateShared(d, QCoreApplication::translate("DialogEmapEditAlarm", "Alarm Information"));
    labImageType->setText(QCoreApplication::translate("DialogEmapEditAlarm", "Icon Image :"));
    labImageSize->setText(QCoreApplication::translate("DialogEmapEditAlarm", "Icon Size :"));
}
