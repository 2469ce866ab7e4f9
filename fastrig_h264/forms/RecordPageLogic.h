#pragma once

#include "fastrig_h264/forms/FrameRateBudget.h"

#include <QStringList>

#include <functional>
#include <memory>

class H264Settings;

// The record page over the record section: the shown entry (a channel or ALL), its quality, rates and mode, and the
// record and event frame-rate budgets. The page's widgets show View() and report each choice here.
class RecordPageLogic
{
public:
    enum : int { ContEvent = 5, ScheduleMode = 6, BudgetMessage = 287 };

    struct View
    {
        int resolution = -1, audio = -1, timeOverlay = -1, entry = -1;
        int quality = -1, qualityEvent = -1, fps = -1, fpsEvent = -1, mode = -1;
        QStringList fpsItems, fpsEventItems;
        QString current, max, currentEvent, maxEvent;
        bool eventFrameVisible = false;
    };

    // `message` shows a language text; `openSchedule` opens the schedule dialog for an entry.
    RecordPageLogic(H264Settings &settings, std::function<void(int)> message,
                    std::function<void(int entry)> openSchedule = {});
    ~RecordPageLogic();

    // The budgets follow the model and video type again (a settings file may bring others).
    void Rebind();

    const View &view() const { return m_view; }
    // While a read or a file open fills the settings, choosing SCHEDULE opens no dialog.
    void SetScheduleBlocked(bool blocked) { m_scheduleBlocked = blocked; }

    void Refresh();
    void ChooseResolution(int r);
    void ChooseAudio(int i);
    void ChooseTimeOverlay(int i);
    void ChooseEntry(int e);
    void ChooseQuality(int k);
    void ChooseQualityEvent(int k);
    bool CheckRecordFrameRate(int k);
    bool CheckEventFrameRate(int k);
    bool CheckRecordFrameRate() { return CheckRecordFrameRate(m_view.fps); }
    bool CheckEventFrameRate() { return CheckEventFrameRate(m_view.fpsEvent); }
    void ChooseMode(int m);
    // The record part of the copy of the ALL entries.
    void ApplyAll();

    int channels() const;
    int resolution() const;
    FrameRateBudget &recordBudget() { return *m_record; }

private:
    int entry() const { return m_view.entry; }
    int at(int field) const;
    void fillLists();
    void showEntryValues(bool check);
    void showTotals();
    static int showable(int index, const QStringList &items, int shown);

    H264Settings &m_settings;
    std::function<void(int)> m_message;
    std::function<void(int)> m_openSchedule;
    std::unique_ptr<FrameRateBudget> m_record;
    std::unique_ptr<FrameRateBudget> m_event;
    View m_view;
    bool m_scheduleBlocked = false;
};
