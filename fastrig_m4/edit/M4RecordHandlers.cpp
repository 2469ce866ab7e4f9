/*
 * Keeps the record page's view and the settings record in step: a choice is range-checked, written
 * to the record and mirrored in m_view. ChooseEntry has to come first, since until it sets an
 * entry the quality, mode and budget calls do nothing and ChooseResolution only stores the
 * resolution. Choosing an entry or a resolution refills the rate list before the stored rate is
 * looked up in it, then runs the budget check. Both ways of changing the mode meet in showMode,
 * which decides whether the schedule dialog opens.
 */
#include "fastrig_m4/edit/M4RecordHandlers.h"

#include "fastrig_m4/M4Settings.h"
#include "fastrig_m4/edit/M4FrameRateCheck.h"

namespace {
constexpr int kQualities = 4;
constexpr int kModes = 6;
} // namespace

M4RecordHandlers::M4RecordHandlers(M4Settings &settings, Lists lists, std::function<void(int)> message,
                                   std::function<void(int)> openSchedule)
    : m_settings(settings), m_lists(std::move(lists)), m_message(std::move(message)),
      m_openSchedule(std::move(openSchedule))
{
}

int M4RecordHandlers::n() const { return m_settings.channels(); }

// Reads from the entry held in m_view, so m_view.entry must be set before the call.
int M4RecordHandlers::entryAt(int field) const
{
    const M4RecordRecord &rec = m_settings.record();
    return rec.U8(rec.EntryAt(m_view.entry) + field);
}

void M4RecordHandlers::ChooseEntry(int entry)
{
    // n() itself is accepted as one entry past the channels: with 16 channels, 0..16 pass and 17
    // is ignored.
    if (entry < 0 || entry > n())
        return;
    M4RecordRecord &rec = m_settings.record();
    const int r = rec.U8(M4RecordRecord::Resolution);
    m_view.entry = entry;
    if (r <= 2) {
        m_view.resolution = r;
        m_view.fpsItems = m_lists.fpsItems(entry, r);
        m_view.max = QString::number(m_lists.budget(r));
    }
    rec.SetU8(M4RecordRecord::RecordChannel, quint8(entry));
    const int quality = entryAt(M4RecordRecord::Quality);
    if (quality < kQualities)
        m_view.quality = quality;
    // A stored resolution above 2 leaves the list, "Max" and rate of the view as they were.
    if (r <= 2) {
        const int k = entryAt(M4RecordRecord::FrameRate + r);
        // A stored rate the list does not have shows nothing; the total is still counted from the record.
        m_view.fps = k < m_view.fpsItems.size() ? k : -1;
        CheckFrameRateBudget(m_view.fps);
    }
    const int mode = entryAt(M4RecordRecord::RecordMode);
    if (mode < kModes)
        showMode(mode, false);
}

void M4RecordHandlers::ChooseResolution(int resolution)
{
    if (resolution < 0 || resolution > 2)
        return;
    m_settings.record().SetU8(M4RecordRecord::Resolution, quint8(resolution));
    m_view.resolution = resolution;
    if (m_view.entry < 0)
        return;
    m_view.fpsItems = m_lists.fpsItems(m_view.entry, resolution);
    m_view.max = QString::number(m_lists.budget(resolution));
    // Each resolution has its own rate byte in the entry, so switching from 0 to 2 reads FrameRate
    // + 2 and leaves the rate kept for 0 alone.
    const int k = entryAt(M4RecordRecord::FrameRate + resolution);
    m_view.fps = k < m_view.fpsItems.size() ? k : -1;
    CheckFrameRateBudget(m_view.fps);
}

void M4RecordHandlers::ChooseQuality(int quality)
{
    if (m_view.entry < 0 || quality < 0 || quality >= kQualities)
        return;
    M4RecordRecord &rec = m_settings.record();
    rec.SetU8(rec.EntryAt(m_view.entry) + M4RecordRecord::Quality, quint8(quality));
    m_view.quality = quality;
}

void M4RecordHandlers::ChooseMode(int mode)
{
    if (m_view.entry < 0 || mode < 0 || mode >= kModes)
        return;
    showMode(mode, true);
}

// Reads the old m_view.mode before replacing it. Moving between two entries that both hold mode 5
// opens nothing, while picking 5 from the list opens the dialog even if it was already shown.
void M4RecordHandlers::showMode(int mode, bool fromList)
{
    M4RecordRecord &rec = m_settings.record();
    rec.SetU8(rec.EntryAt(m_view.entry) + M4RecordRecord::RecordMode, quint8(mode));
    // Showing another entry opens the dialog only when the mode shown turns into SCHEDULE.
    const bool turnsToSchedule = mode == ScheduleMode && (fromList || m_view.mode != ScheduleMode);
    m_view.mode = mode;
    if (turnsToSchedule && !m_scheduleBlocked && m_openSchedule)
        m_openSchedule(m_view.entry);
}

bool M4RecordHandlers::CheckFrameRateBudget(int chosen)
{
    if (m_view.entry < 0 || m_view.resolution < 0)
        return true;
    const int r = m_view.resolution;
    // The single-channel list's rates: every all-channels list is a prefix of it.
    QList<int> rates;
    for (const QString &item : m_lists.fpsItems(0, r))
        rates.append(item.toInt());
    const M4FrameRateCheck::Result result =
        M4FrameRateCheck::Check(m_settings.record(), m_view.entry, r, chosen, rates, m_lists.budget(r));
    // A negative `chosen` leaves the shown rate alone; otherwise the view takes it whatever the
    // result.
    if (chosen >= 0)
        m_view.fps = chosen;
    m_view.current = QString::number(result.current);
    if (!result.ok && m_message)
        m_message(BudgetMessage);
    return result.ok;
}
