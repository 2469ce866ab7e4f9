#pragma once

#include "corvo_hd/event/EventRowsPage.h"

#include <array>

namespace corvo {

class LimitedEdit;

// What counts as an event of one kind, channel by channel: motion (active, level), alarm input (active,
// name, contact type) or video loss (active).
class EventInputPage : public EventRowsPage
{
    Q_OBJECT
public:
    enum Kind { Motion, AlarmIn, VideoLoss };
    static constexpr int NameLength = 8;

    EventInputPage(ConfigModel &model, QWidget *parent, Kind kind);

    void CommitToModel() override;
    void FillRows(int first) override;

    Kind kind() const { return m_kind; }
    std::array<LimitedEdit *, 4> name{}; // alarm input only

    void OnCell(int column, int row) override;
    void OnHeader(int column) override;

protected:
    void showRow(int row, int channel) override;
    void OnScrolled(int first) override;

private:
    const Kind m_kind;
    bool m_rowsShown = false;
};

} // namespace corvo
