/*
 * Runs a dialog of three click-to-cycle values on a working copy. A subclass supplies pointers
 * into the model, the step to the next value and its text; open copies the model into values,
 * OnClick steps one entry, and OnSave writes all three back. Until then the model keeps its old
 * values.
 */
#include "corvo_hd/info/ThreeValueDialog.h"

#include "corvo_hd/info/InfoCells.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/ColorRef.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int DialogX = 80, DialogY = 90, DialogLabelW = 217, DialogValueW = 260, DialogH = 25;

} // namespace

ThreeValueDialog::ThreeValueDialog(ConfigPanelState &state, ConfigCategory category, const QString &title,
                                   const std::array<QString, Count> &captions, QWidget *parent)
    : CategoryDialog(state, category, title, parent)
{
    const int labelIds[Count] = {4200, 4207, 4206};
    const int valueIds[Count] = {4319, 4324, 4326};
    for (int k = 0; k < Count; ++k) {
        const QRect cell(DialogX, DialogY + DialogH * k, DialogLabelW, DialogH);
        label[size_t(k)] = InfoCells::Label(this, labelIds[k], captions[size_t(k)], cell, true);
        CImageButton *v = value[size_t(k)] =
            InfoCells::Value(this, valueIds[k], QRect(DialogX + DialogLabelW, cell.y(), DialogValueW, DialogH),
                             InfoCells::BrownFace, false, true);
        // The lambda captures k by value, because the loop variable is gone when the click
        // arrives.
        connect(v, &QPushButton::clicked, this, [this, k] { OnClick(k); });
    }
    label[0]->SetCorners(1, 0, 0, 0, 0);
    label[Count - 1]->SetCorners(0, 1, 0, 0, 0);
    value[0]->SetCorners(0, 0, 1, 0, 0);
    value[Count - 1]->SetCorners(0, 0, 0, 1, 0);
}

// Cannot run from this class's constructor, since modelValues and text are pure virtual until the
// subclass is constructed. The section is read first, so that the copies start from what was read.
void ThreeValueDialog::open()
{
    readSections();
    const auto stored = modelValues();
    for (int k = 0; k < Count; ++k)
        values[size_t(k)] = *stored[size_t(k)];
    showValues();
}

void ThreeValueDialog::showValues()
{
    for (int k = 0; k < Count; ++k) {
        value[size_t(k)]->setText(text(k, values[size_t(k)]));
        value[size_t(k)]->update();
    }
}

// Ignores indexes outside 0..2, since the method is public and the index goes straight into
// values.
void ThreeValueDialog::OnClick(int cell)
{
    if (cell < 0 || cell >= Count)
        return;
    values[size_t(cell)] = next(cell, values[size_t(cell)]);
    showValues();
}

bool ThreeValueDialog::OnSave()
{
    // The pointers are asked for again instead of being kept from open, and the values are stored
    // before the base class's save runs.
    const auto stored = modelValues();
    for (int k = 0; k < Count; ++k)
        *stored[size_t(k)] = values[size_t(k)];
    return CategoryDialog::OnSave();
}

void ThreeValueDialog::paintOverlay(QPainter &painter)
{
    const QRect frame(QPoint(50, 70), QPoint(629, 319));
    painter.fillRect(frame, ColorRef(0x9c5931));
    painter.setPen(ColorRef(0x321c04));
    painter.drawRect(frame);
}

} // namespace corvo
