#pragma once

#include "corvo_hd/event/EventRowsPage.h"

namespace corvo {

// What the recorder does on an event of one kind, channel by channel: record, alarm output, buzzer, PTZ
// preset and e-mail.
class EventActionPage : public EventRowsPage
{
    Q_OBJECT
public:
    enum Column { Record, Alarm, Buzzer, Preset, Email };

    EventActionPage(ConfigModel &model, QWidget *parent, int kind);

    int kind() const { return m_kind; }
    QString recordTitle() const;

    void OnCell(int column, int row) override;
    void OnHeader(int column) override;

protected:
    void showRow(int row, int channel) override;

private:
    const int m_kind; // 0 motion, 1 alarm input, 2 video loss
};

} // namespace corvo
