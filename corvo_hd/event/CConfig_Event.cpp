/*
 * Builds the event setup dialog and decides which of its seven pages is on show. Three categories
 * have an input and an action page chosen by two tabs, while the display category has a single
 * page and no tabs. A side button leads to OnCategory(), which goes on to OnTab() except for the
 * display category. A page is refreshed from the model just before it is shown, so it picks up
 * changes made elsewhere.
 */
#include "corvo_hd/event/CConfig_Event.h"

#include "corvo_hd/event/CConfig_Event_Alarm_Action.h"
#include "corvo_hd/event/CConfig_Event_Alarm_Input.h"
#include "corvo_hd/event/CConfig_Event_Display.h"
#include "corvo_hd/event/CConfig_Event_Motion_Action.h"
#include "corvo_hd/event/CConfig_Event_Motion_Input.h"
#include "corvo_hd/event/CConfig_Event_Videoloss_Action.h"
#include "corvo_hd/event/CConfig_Event_Videoloss_Input.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"

#include <QPainter>

namespace corvo {

CConfig_Event::CConfig_Event(ConfigPanelState &state, QWidget *parent)
    : CategoryDialog(state, ConfigCategory::Event, tr("EVENT SETUP"), parent)
{
    setObjectName(QStringLiteral("CConfig_Event"));
    const int ids[4] = {1555, 1050, 1006, 1038};
    const char *captions[4] = {"MOTION", "ALARM IN", "VIDEO LOSS", "DISPLAY"};
    for (int k = 0; k < 4; ++k) {
        CImageButton *b = side[size_t(k)] =
            CellStyle::Make(this, ids[k], tr(captions[k]), QRect(20, 62 + 44 * k, 136, 36), CellStyle::Side);
        b->fontHeight = 13;
        // Copied into the lambda by value, because k has moved on by the time a button is clicked.
        const auto which = Category(k);
        connect(b, &QPushButton::clicked, this, [this, which] { OnCategory(which); });
    }
    tab1 = CellStyle::Make(this, 4211, tr("INPUT"), QRect(185, 62, 130, 32), CellStyle::Tab);
    tab2 = CellStyle::Make(this, 4212, tr("ACTION"), QRect(315, 62, 130, 32), CellStyle::Tab);
    connect(tab1, &QPushButton::clicked, this, [this] { OnTab(0); });
    connect(tab2, &QPushButton::clicked, this, [this] { OnTab(1); });

    ConfigModel &m = state.model;
    // The order here and in action must follow Category, whose value is used as the index.
    input = {new CConfig_Event_Motion_Input(m, this), new CConfig_Event_Alarm_Input(m, this),
             new CConfig_Event_Videoloss_Input(m, this)};
    action = {new CConfig_Event_Motion_Action(m, this), new CConfig_Event_Alarm_Action(m, this),
              new CConfig_Event_Videoloss_Action(m, this)};
    display = new CConfig_Event_Display(m, this);
    for (int k = 0; k < 3; ++k) {
        addPage(input[size_t(k)], QPoint(170, 96));
        addPage(action[size_t(k)], QPoint(170, 96));
    }
    // Sits 34 pixels higher than the other pages, in the space of the tabs that are hidden with
    // it.
    addPage(display, QPoint(170, 62));
    readSections();
    for (int k = 0; k < 3; ++k) {
        input[size_t(k)]->RefreshFromModel();
        action[size_t(k)]->RefreshFromModel();
    }
    // Comes last because it uses the side buttons, tabs and pages created above.
    OnCategory(Motion);
}

// Names the alarm input page alone; the other six pages are not returned.
QList<ConfigPage *> CConfig_Event::committingPages() const { return {input[AlarmIn]}; }

void CConfig_Event::OnCategory(Category category)
{
    current = category;
    for (CImageButton *b : side)
        b->SetChecked(b == side[size_t(category)]);
    if (category == Display) {
        display->RefreshFromModel();
        showPage(display);
        tab1->hide();
        tab2->hide();
        return;
    }
    OnTab(0);
}

void CConfig_Event::OnTab(int tab)
{
    // Display has the value 3, which would index past the three input and action pages.
    if (current == Display)
        return;
    // The cast gives both branches a common type, as the two page classes differ.
    ConfigPage *page = tab == 0 ? static_cast<ConfigPage *>(input[size_t(current)]) : action[size_t(current)];
    page->RefreshFromModel();
    showPage(page);
    tab1->show();
    tab2->show();
    tab1->SetChecked(tab == 0);
    tab2->SetChecked(tab == 1);
}

void CConfig_Event::paintOverlay(QPainter &painter)
{
    // QRect built from two points includes both corners, so this is a bar 464 pixels wide and 3
    // high, starting right under the tabs.
    painter.fillRect(QRect(QPoint(175, 94), QPoint(638, 96)), ColorRef(0x321c04));
}

} // namespace corvo
