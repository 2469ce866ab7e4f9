/*
 * Shows one row per alarm output with a cell that switches between "ON" and "OFF". The captions of
 * the cells hold the edits: clicks and SIGNAL + change only the text, and CommitToModel() hands
 * the texts to AlarmOutRules, which writes the model. RefreshFromModel() goes the other way and
 * replaces the captions.
 */
#include "corvo_hd/system/CConfig_System_AlarmOut.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/system/AlarmOutRules.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

CConfig_System_AlarmOut::CConfig_System_AlarmOut(ConfigModel &model, QWidget *parent) : ConfigPage(model, parent)
{
    setFixedSize(457, 276);
    constexpr int X = 60, Y = 30, W = 170, V = 217, H = 25;
    CImageButton *header = CellStyle::Make(this, 4200, tr("ALARM OUT"), QRect(X, Y, W, H), CellStyle::Header);
    header->setEnabled(false);
    header->SetCorners(1, 0, 0, 0, 0);
    signalAll = CellStyle::Make(this, 4201, tr("SIGNAL +"), QRect(X + W, Y, V, H), CellStyle::Header);
    signalAll->SetCorners(0, 0, 1, 0, 0);
    for (int i = 0; i < 4; ++i) {
        CImageButton *n = number[size_t(i)] =
            CellStyle::Make(this, 4202 + i, QString::number(i + 1), QRect(X, Y + (i + 1) * H, W, H), CellStyle::Header);
        n->setEnabled(false);
        n->SetCorners(0, i == 3, 0, 0, 0);
        CImageButton *v = value[size_t(i)] =
            CellStyle::Make(this, 4215 + i, QStringLiteral("OFF"), QRect(X + W, Y + (i + 1) * H, V, H), CellStyle::Value);
        v->SetCorners(0, 0, 0, i == 3, 0);
        // The button is captured by pointer value, so each cell toggles its own text. An absent
        // output is disabled by RefreshFromModel() and takes no clicks.
        connect(v, &QPushButton::clicked, this, [v] {
            v->setText(AlarmOutRules::Toggled(v->text()));
            v->update();
        });
    }
    connect(signalAll, &QPushButton::clicked, this, &CConfig_System_AlarmOut::OnSignalAll);
}

// Hidden cells are left out because their text may be stale. List position equals output index,
// which Commit() and OnSignalAll() rely on.
QStringList CConfig_System_AlarmOut::shownCaptions() const
{
    QStringList captions;
    for (int i = 0; i < AlarmOutRules::Shown(model()); ++i)
        captions << value[size_t(i)]->text();
    return captions;
}

void CConfig_System_AlarmOut::RefreshFromModel()
{
    const QStringList captions = AlarmOutRules::Load(model());
    for (int i = 0; i < 4; ++i) {
        // With three outputs, rows 0 to 2 are shown and row 3 is hidden and disabled.
        const bool shown = i < captions.size();
        number[size_t(i)]->setVisible(shown);
        value[size_t(i)]->setVisible(shown);
        if (shown)
            value[size_t(i)]->setText(captions[i]);
        // The test of shown must come first, since captions has no entry for a hidden row.
        value[size_t(i)]->setEnabled(shown && captions[i] != AlarmOutRules::Absent());
    }
}

void CConfig_System_AlarmOut::CommitToModel() { AlarmOutRules::Commit(shownCaptions(), model()); }

void CConfig_System_AlarmOut::OnSignalAll()
{
    const QStringList captions = AlarmOutRules::SignalAll(shownCaptions());
    // SignalAll() returns as many captions as it was given, so the loop stays within the shown
    // cells.
    for (int i = 0; i < captions.size(); ++i) {
        value[size_t(i)]->setText(captions[i]);
        value[size_t(i)]->update();
    }
}

void CConfig_System_AlarmOut::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
}

} // namespace corvo
