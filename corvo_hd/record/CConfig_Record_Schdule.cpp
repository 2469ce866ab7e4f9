/*
 * Lays out the weekly plan page: a ScheduleGrid with day labels on its left, hour labels above it
 * and four mode buttons below. A mode button only sets grid->mode and the checked state; the grid
 * itself writes the model when a cell is pressed. Refreshing from the model repaints the grid and
 * leaves the mode alone.
 */
#include "corvo_hd/record/CConfig_Record_Schdule.h"

#include "corvo_hd/record/ScheduleGrid.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QLabel>
#include <QPainter>

namespace corvo {

namespace {

constexpr int GX = 56, GY = 34;

} // namespace

CConfig_Record_Schdule::CConfig_Record_Schdule(ConfigModel &model, QWidget *parent) : ConfigPage(model, parent)
{
    setFixedSize(470, 276);
    grid = new ScheduleGrid(model, this);
    grid->move(GX, GY);
    const char *days[8] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT", "HOL"};
    const int dayIds[8] = {4183, 4188, 4189, 4190, 4191, 4192, 4515, 4516};
    // The label order must match the grid rows, where row 0 is SUN and row 7 is HOL, since each
    // label sits at the height of its row.
    for (int r = 0; r < 8; ++r) {
        auto *l = new QLabel(tr(days[r]), this);
        l->setObjectName(QStringLiteral("control%1").arg(dayIds[r]));
        l->setGeometry(GX - 44, GY + r * ScheduleGrid::CellH, 40, ScheduleGrid::CellH);
        l->setStyleSheet(QStringLiteral("color: white; background: #31599c;"));
        l->setAlignment(Qt::AlignCenter);
    }
    // One label spans three hour columns, 3 * 16 = 48 pixels; h = 6 stands at x = 56 + 96 = 152.
    for (int h = 0; h < 24; h += 3) {
        auto *l = new QLabel(QString::number(h), this);
        l->setObjectName(QStringLiteral("control%1").arg(4517 + h / 3));
        l->setGeometry(GX + h * ScheduleGrid::CellW, GY - 20, 3 * ScheduleGrid::CellW, 18);
        l->setStyleSheet(QStringLiteral("color: white; background: #31599c;"));
    }
    const int ids[4] = {4514, 1038, 1039, 1040};
    const char *captions[4] = {"REC 1", "REC 2", "REC 3", "NONE"};
    for (int k = 0; k < 4; ++k) {
        CImageButton *b = modeButton[size_t(k)] =
            CellStyle::Make(this, ids[k], tr(captions[k]), QRect(20 + k * 108, GY + 8 * ScheduleGrid::CellH + 14, 84, 26),
                            CellStyle::Tab);
        b->SetCorners(1, 1, 1, 1, 0);
        connect(b, &QPushButton::clicked, this, [this, k] { OnMode(k); });
    }
    // Comes last because OnMode touches the grid and all four buttons, which must exist by then.
    OnMode(0);
}

// The grid reads the model on each paint and keeps no copy of the plan, so a repaint is enough.
void CConfig_Record_Schdule::RefreshFromModel() { grid->update(); }

void CConfig_Record_Schdule::OnMode(int mode)
{
    grid->mode = mode;
    for (int k = 0; k < 4; ++k)
        modeButton[size_t(k)]->SetChecked(k == mode);
}

void CConfig_Record_Schdule::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4078);
    // NONE is mode 3 but is stored as -1, so k = 3 has to ask for picture -1.
    for (int k = 0; k < 4; ++k) // the picture of each mode beside its button
        p.drawPixmap(20 + k * 108 + 88, GY + 8 * ScheduleGrid::CellH + 17, ScheduleGrid::Picture(k < 3 ? k : -1));
}

} // namespace corvo
