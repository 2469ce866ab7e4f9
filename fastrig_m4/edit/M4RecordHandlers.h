#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class M4Settings;

// The record page's entry list, resolution options, frame-rate list and record mode over the current variant's
// record. The page shows view() after each call. The frame-rate list's items come from the page's lists (the
// all-channels list on "ALL", else the single-channel one); an item's rate is the number its text reads.
class M4RecordHandlers
{
public:
    enum : int { ScheduleMode = 5, BudgetMessage = 287 };

    struct Lists
    {
        std::function<QStringList(int entry, int resolution)> fpsItems;
        std::function<int(int resolution)> budget;
    };

    struct View
    {
        int entry = -1, resolution = -1, quality = -1, fps = -1, mode = -1;
        QStringList fpsItems;
        QString current, max;
    };

    // `message` shows a language text; `openSchedule` runs the schedule dialog for an entry.
    M4RecordHandlers(M4Settings &settings, Lists lists, std::function<void(int textId)> message,
                     std::function<void(int entry)> openSchedule);

    const View &view() const { return m_view; }
    // While a read or a file open fills the pages, a shown SCHEDULE opens no dialog.
    void SetScheduleBlocked(bool blocked) { m_scheduleBlocked = blocked; }

    // Combo_RecordChannel: the list for the entry, then its quality, frame rate (with the budget test) and mode.
    void ChooseEntry(int entry);
    // Resolution: the list and "Max" follow, then the entry's rate for it is shown and tested.
    void ChooseResolution(int resolution);
    void ChooseQuality(int quality);
    // Combo_RecordMode: SCHEDULE opens the schedule dialog unless blocked.
    void ChooseMode(int mode);
    // Combo_FPS chosen or left: stores the item for the shown entry and tests the budget; message 287 and false
    // when a channel's choice takes the total over it. `chosen` < 0 tests what is stored.
    bool CheckFrameRateBudget(int chosen);
    bool CheckFrameRateBudget() { return CheckFrameRateBudget(m_view.fps); }

private:
    int n() const;
    int entryAt(int field) const;
    void showMode(int mode, bool fromList);

    M4Settings &m_settings;
    Lists m_lists;
    std::function<void(int)> m_message;
    std::function<void(int)> m_openSchedule;
    View m_view;
    bool m_scheduleBlocked = false;
};
