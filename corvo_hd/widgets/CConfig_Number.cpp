/*
 * Lets the user pick a number with a scroll bar, and in the derived dialog also a day mode that
 * pins it to 1. The value field is the result: OnInitDialog copies it to the widgets, and later
 * bar movements reach it through setValue. Signals are blocked during set-up, so opening the
 * dialog does not change the value.
 */
#include "corvo_hd/widgets/CConfig_Number.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

namespace corvo {

CConfig_Number::CConfig_Number(QWidget *parent) : PickerDialog(parent)
{
    setWindowTitle(tr("Dialog"));
    setFixedSize(300, 120);
    bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(QStringLiteral("control1596"));
    bar->setGeometry(50, 40, 200, 18);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    minimumText = new QLabel(this);
    maximumText = new QLabel(this);
    valueText = new QLabel(this);
    minimumText->setGeometry(8, 40, 40, 18);
    minimumText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    maximumText->setGeometry(256, 40, 40, 18);
    valueText->setGeometry(110, 12, 80, 20);
    valueText->setAlignment(Qt::AlignCenter);
    minimumText->setObjectName(QStringLiteral("control1598"));
    maximumText->setObjectName(QStringLiteral("control1599"));
    valueText->setObjectName(QStringLiteral("control1597"));
    addOkCancel(tr("Ok"), tr("Cancel"));
    // Released thumbs and jumps to an end change nothing the bar has not already reported.
    connect(bar, &QScrollBar::valueChanged, this, &CConfig_Number::setValue);
}

void CConfig_Number::OnInitDialog()
{
    setWindowTitle(title);
    minimumText->setText(QString::number(minimum));
    maximumText->setText(QString::number(maximum));
    valueText->setText(QString::number(value));
    // setRange pulls the bar into its range and would report that through setValue. With range 1
    // to 30 and value 0 the bar goes to 1, while value stays 0 until the bar moves.
    const QSignalBlocker quiet(bar);
    bar->setRange(minimum, qMax(minimum, maximum));
    bar->setValue(value);
}

void CConfig_Number::setValue(int v)
{
    value = v;
    valueText->setText(QString::number(v));
}

CConfig_NumberS::CConfig_NumberS(QWidget *parent) : CConfig_Number(parent)
{
    bar->setObjectName(QStringLiteral("control4321"));
    setFixedSize(300, 170);
    dayBox = new QCheckBox(tr("FROM MON TO FRI : 24 HOURS"), this);
    dayBox->setObjectName(QStringLiteral("control1309"));
    dayBox->setGeometry(20, 68, 270, 20);
    auto *weekend = new QLabel(tr("FROM SAT TO SUN : 72 HOURS"), this);
    weekend->setGeometry(40, 90, 250, 20);
    // The base constructor added the buttons at a dialog height of 120; at 170 they move to y =
    // 136.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->move(b->x(), height() - 34);
    connect(dayBox, &QCheckBox::toggled, this, &CConfig_NumberS::OnDayMode);
}

void CConfig_NumberS::OnInitDialog()
{
    CConfig_Number::OnInitDialog();
    // Without the block, ticking the box would run OnDayMode and overwrite the loaded value with
    // 1.
    const QSignalBlocker quiet(dayBox);
    dayBox->setChecked(dayMode == 1);
    bar->setEnabled(dayMode != 1);
}

void CConfig_NumberS::OnDayMode(bool ticked)
{
    dayMode = ticked ? 1 : 0;
    if (ticked) {
        // The bar sends no signal when it already stands at 1, so it is silenced and setValue is
        // called directly. Unticking later leaves the value at 1.
        const QSignalBlocker quiet(bar);
        bar->setValue(1);
        setValue(1);
    }
    bar->setEnabled(!ticked);
}

} // namespace corvo
