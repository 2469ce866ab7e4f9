/*
 * A dialog with three value buttons whose meaning depends on mode. The caller sets mode, title,
 * labels, limits and values before it runs, and reads the values back afterwards. A click changes
 * one value, directly or through a number picker, and showValues() then rewrites the button texts.
 * The values change while the dialog is open, so a caller must copy them only after OK.
 */
#include "corvo_hd/event/CEventAction.h"

#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/Captions.h"

#include <QLabel>

namespace corvo {

CEventAction::CEventAction(QWidget *parent) : PickerDialog(parent)
{
    setFixedSize(330, 120);
    // Addresses of the members, so that the loop can fill button1 to button3 by index.
    CImageButton **buttons[3] = {&button1, &button2, &button3};
    for (int i = 0; i < 3; ++i) {
        m_label[i] = new QLabel(this);
        m_label[i]->setObjectName(QStringLiteral("control%1").arg(4112 + i));
        m_label[i]->setGeometry(10 + i * 106, 10, 100, 20);
        m_label[i]->setAlignment(Qt::AlignCenter);
        CImageButton *b = *buttons[i] = new CImageButton(this);
        b->setObjectName(QStringLiteral("control%1").arg(4172 + i));
        b->setGeometry(10 + i * 106, 34, 100, 28);
        b->SetFlatColors(0xf0f0f0, 0x9c5931, 0xf7691f, 0x321c04);
        b->showText = 1;
    }
    addOkCancel(tr("Ok"), tr("Cancel"));
    connect(button1, &QPushButton::clicked, this, &CEventAction::OnValue1);
    connect(button2, &QPushButton::clicked, this, &CEventAction::OnValue2);
    connect(button3, &QPushButton::clicked, this, &CEventAction::OnValue3);
}

// Texts are taken over here and not in the constructor, because the caller sets them after
// construction.
void CEventAction::OnInitDialog()
{
    setWindowTitle(title);
    m_label[0]->setText(label1);
    m_label[1]->setText(label2);
    m_label[2]->setText(label3);
    showValues();
}

void CEventAction::showValues()
{
    if (mode == 1) {
        button2->setText(QStringLiteral("CAMERA %1").arg(value2 + 1));
        button3->setText(QString::number(value3));
        button1->setText(value1 != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    } else {
        // In mode 0 the second and third values are times, and the first is an output number with
        // 0 for off.
        button2->setText(Captions::Seconds(value2));
        button3->setText(Captions::Seconds(value3));
        button1->setText(value1 == 0 ? QStringLiteral("OFF") : QString::number(value1));
    }
    button1->update();
    button2->update();
    button3->update();
}

void CEventAction::OnValue1()
{
    // Mode 1 toggles between 0 and 1; mode 0 runs 0, 1, 2, 3, 4 and back to 0.
    if (mode == 1)
        value1 = value1 != 0 ? 0 : 1;
    else
        value1 = value1 >= 0 && value1 < 4 ? value1 + 1 : 0; // an output beyond the four steps back to off
    showValues();
}

void CEventAction::OnValue2()
{
    CConfig_Number picker;
    // The limits and the value move together and the result moves back: with a maximum of 15 the
    // picker offers up to 16, and picking 3 stores 2.
    const int shift = mode == 1 ? 1 : 0; // cameras are counted from 1 on screen
    picker.title = mode == 1 ? tr("PRESET CAMERA") : tr("DELAY");
    picker.minimum = minimum2 + shift;
    picker.maximum = maximum2 + shift;
    picker.value = value2 + shift;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    value2 = picker.value - shift;
    showValues();
}

void CEventAction::OnValue3()
{
    CConfig_Number picker;
    // Neither mode shifts this value, so the caller's limits are the numbers shown on screen.
    picker.title = mode == 1 ? tr("PRESET ID") : tr("DURATION");
    picker.minimum = minimum3;
    picker.maximum = maximum3;
    picker.value = value3;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    value3 = picker.value;
    showValues();
}

} // namespace corvo
