#pragma once

#include "corvo_hd/panel/CategoryDialog.h"

#include <array>

namespace corvo {

class CConfig_Event_Display;
class EventActionPage;
class EventInputPage;

// The recorder's events: which count (motion, alarm input, video loss) and what the recorder then does,
// and how events show on its screen. Pages change the model click by click.
class CConfig_Event : public CategoryDialog
{
    Q_OBJECT
public:
    enum Category { Motion, AlarmIn, VideoLoss, Display };

    CConfig_Event(ConfigPanelState &state, QWidget *parent = nullptr);

    void OnCategory(Category category);
    void OnTab(int tab); // 0 INPUT, 1 ACTION

    std::array<CImageButton *, 4> side{};
    CImageButton *tab1 = nullptr, *tab2 = nullptr;
    std::array<EventInputPage *, 3> input{};
    std::array<EventActionPage *, 3> action{};
    CConfig_Event_Display *display = nullptr;
    Category current = Motion;

protected:
    QList<ConfigPage *> committingPages() const override;
    void paintOverlay(QPainter &painter) override;
};

} // namespace corvo
