/*
 * Edits a channel bit mask through sixteen check boxes. OnInitDialog spreads channelMask over the
 * boxes and OnOK gathers them again, so the caller sets the public fields before opening and reads
 * them afterwards. DEFAULT is reported apart from the mask and locks the channel boxes while
 * ticked.
 */
#include "corvo_hd/widgets/CConfig_Channel.h"

#include "corvo_hd/panel/ConfigModel.h"

#include <QCheckBox>

namespace corvo {

CConfig_Channel::CConfig_Channel(int maxChan, QWidget *parent)
    : PickerDialog(parent), m_maxChan(qBound(0, maxChan, ConfigModel::Channels))
{
    setWindowTitle(tr("Dialog"));
    setFixedSize(300, 196);
    for (int i = 0; i < Boxes; ++i) {
        box[size_t(i)] = new QCheckBox(QString::number(i + 1), this);
        box[size_t(i)]->setObjectName(QStringLiteral("control%1").arg(1309 + i));
        box[size_t(i)]->setGeometry(16 + (i % 4) * 56, 12 + (i / 4) * 28, 52, 24);
    }
    allButton = new QPushButton(tr("ALL"), this);
    allButton->setObjectName(QStringLiteral("control4172"));
    allButton->setGeometry(240, 12, 50, 26);
    defaultBox = new QCheckBox(tr("DEFAULT"), this);
    defaultBox->setObjectName(QStringLiteral("control1325"));
    defaultBox->setGeometry(16, 128, 120, 24);
    addOkCancel(tr("Save"), tr("Cancel"));
    connect(allButton, &QPushButton::clicked, this, &CConfig_Channel::OnAll);
    connect(defaultBox, &QCheckBox::toggled, this, &CConfig_Channel::OnDefault);
}

void CConfig_Channel::OnInitDialog()
{
    for (int i = 0; i < Boxes; ++i) {
        // Boxes beyond m_maxChan are ticked too, though disabled: OnOK reads them back, which is
        // how their bits survive. Mask 5 ticks boxes 1 and 3.
        box[size_t(i)]->setChecked((channelMask >> i) & 1);
        box[size_t(i)]->setEnabled(i < m_maxChan);
    }
    setWindowTitle(title.isEmpty() ? tr("CHANNEL") : title);
    defaultBox->setVisible(showDefault != 0);
    // If the box was left ticked, this runs OnDefault, which clears defaultChecked and enables the
    // channels again.
    defaultBox->setChecked(false);
}

// One ticked channel is enough to make the button clear them; it ticks them when none is.
void CConfig_Channel::OnAll()
{
    bool any = false;
    for (int i = 0; i < m_maxChan; ++i)
        any = any || box[size_t(i)]->isChecked();
    for (int i = 0; i < m_maxChan; ++i)
        box[size_t(i)]->setChecked(!any);
}

void CConfig_Channel::OnDefault(bool ticked)
{
    defaultChecked = ticked ? 1 : 0;
    for (int i = 0; i < m_maxChan; ++i)
        box[size_t(i)]->setEnabled(!ticked);
    allButton->setEnabled(!ticked);
}

void CConfig_Channel::OnOK()
{
    int mask = 0;
    for (int i = 0; i < Boxes; ++i)
        if (box[size_t(i)]->isChecked())
            mask |= 1 << i;
    channelMask = mask;
}

} // namespace corvo
