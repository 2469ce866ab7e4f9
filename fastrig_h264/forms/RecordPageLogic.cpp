/*
 * Keeps the record page's view in step with the record section of the settings. The section is the
 * stored truth, and choices are written there and mirrored in the view. Values per channel live in
 * one block per entry, with the ALL block at the index equal to the channel count. Two budgets,
 * one for normal and one for event recording, supply the rate lists and check the totals. Lists
 * must be filled for the current entry and resolution before a rate is shown, and ApplyAll finally
 * copies the ALL block to the channels.
 */
#include "fastrig_h264/forms/RecordPageLogic.h"

#include "fastrig_h264/H264Settings.h"

namespace {
constexpr int kScheduleBytes = 168;
constexpr int kQualities = 4;
constexpr int kModes = 7;
} // namespace

RecordPageLogic::RecordPageLogic(H264Settings &settings, std::function<void(int)> message,
                                 std::function<void(int)> openSchedule)
    : m_settings(settings), m_message(std::move(message)), m_openSchedule(std::move(openSchedule))
{
    Rebind();
}

// Builds both budgets anew, since channel count, model and video type are fixed when a budget is
// made. The view is not touched, so its lists keep the old items until they are filled again.
void RecordPageLogic::Rebind()
{
    RecordSection &rec = m_settings.record;
    // Rates are stored as one byte per resolution: entry 2 at resolution 1 uses ChannelAt(2) +
    // field + 1. The accessors refer to the section itself, so a budget sees later changes to the
    // bytes without being rebuilt.
    auto reader = [&rec](int field) {
        return [&rec, field](int e, int r) { return int(rec.U8(rec.ChannelAt(e) + field + r)); };
    };
    auto writer = [&rec](int field) {
        return [&rec, field](int e, int r, int k) { rec.SetU8(rec.ChannelAt(e) + field + r, quint8(k)); };
    };
    const int n = m_settings.channels();
    m_record = std::make_unique<FrameRateBudget>(n, m_settings.modelCode(), m_settings.videoType(),
                                                 reader(RecordSection::Fps), writer(RecordSection::Fps));
    m_event = std::make_unique<FrameRateBudget>(n, m_settings.modelCode(), m_settings.videoType(),
                                                reader(RecordSection::FpsEvent), writer(RecordSection::FpsEvent));
}

RecordPageLogic::~RecordPageLogic() = default;

int RecordPageLogic::channels() const { return m_settings.channels(); }
int RecordPageLogic::resolution() const { return m_settings.record.U8(RecordSection::Resolution); }

// Reads a field from the shown entry's block, so an entry must have been chosen first.
int RecordPageLogic::at(int field) const
{
    const RecordSection &rec = m_settings.record;
    return rec.U8(rec.ChannelAt(entry()) + field);
}

int RecordPageLogic::showable(int index, const QStringList &items, int shown)
{
    // An index outside the list keeps the earlier choice: index 7 in a list of 5 items returns
    // what was shown.
    return index >= 0 && index < items.size() ? index : shown;
}

void RecordPageLogic::fillLists()
{
    const int r = resolution();
    if (r > 2)
        return; // a resolution no option shows: the lists stay as they were
    m_view.fpsItems = m_record->Items(entry(), r);
    m_view.fpsEventItems = m_event->Items(entry(), r);
    // A list that was filled again has no choice until one is shown.
    m_view.fps = -1;
    // Callers must set both rates again after this, or the lists stay without a selection.
    m_view.fpsEvent = -1;
    m_view.max = QString::number(m_record->Budget(r));
    m_view.maxEvent = QString::number(m_event->Budget(r));
}

void RecordPageLogic::showEntryValues(bool check)
{
    const int r = resolution();
    m_view.quality = at(RecordSection::Quality) < kQualities ? at(RecordSection::Quality) : m_view.quality;
    m_view.qualityEvent = at(RecordSection::QualityEvent) < kQualities ? at(RecordSection::QualityEvent)
                                                                        : m_view.qualityEvent;
    // The rate fields hold bytes for resolutions 0 to 2, so a larger value must not be used as an
    // offset.
    if (r <= 2) {
        m_view.fps = showable(at(RecordSection::Fps + r), m_view.fpsItems, m_view.fps);
        m_view.fpsEvent = showable(at(RecordSection::FpsEvent + r), m_view.fpsEventItems, m_view.fpsEvent);
        if (check) {
            CheckRecordFrameRate();
            CheckEventFrameRate();
        }
    }
    // ChooseMode stores the same mode again, sets the event group's visibility and, for the
    // schedule mode, can open the dialog. This is why loading settings needs the schedule block.
    if (at(RecordSection::RecordMode) < kModes)
        ChooseMode(at(RecordSection::RecordMode));
}

void RecordPageLogic::Refresh()
{
    RecordSection &rec = m_settings.record;
    const int n = channels();
    if (rec.U8(RecordSection::Resolution) <= 2)
        m_view.resolution = rec.U8(RecordSection::Resolution);
    if (rec.U8(RecordSection::AudioRecord) <= 1)
        m_view.audio = rec.U8(RecordSection::AudioRecord);
    if (rec.U8(RecordSection::RecordChannel) <= n)
        m_view.entry = rec.U8(RecordSection::RecordChannel);
    // Without an entry there is no channel block to read, so the rest of the page stays as it was.
    if (m_view.entry < 0)
        return;
    if (rec.U8(RecordSection::TimeOverlay) <= 1)
        m_view.timeOverlay = rec.U8(RecordSection::TimeOverlay);
    fillLists();
    // The rate lists are shown once, with their checks: a refresh reports an over-budget total at most once.
    showEntryValues(true);
    // Runs last because the checks above write the same total texts.
    showTotals();
}

void RecordPageLogic::showTotals()
{
    const int r = resolution();
    if (r > 2)
        return;
    const int n = channels();
    auto total = [&](const FrameRateBudget &b, const QString &max) {
        if (entry() != n)
            return b.Total(r);
        // For ALL, the total is its rate times the channel count, limited to the maximum: 4
        // channels at rate 30 give 120, and a maximum of 100 shows 100. The maximum is read from
        // the view's text, so fillLists must have run.
        const int t = n * b.RateOf(b.Stored(n, r));
        return t > max.toInt() ? max.toInt() : t;
    };
    m_view.current = QString::number(total(*m_record, m_view.max));
    m_view.currentEvent = QString::number(total(*m_event, m_view.maxEvent));
}

void RecordPageLogic::ChooseResolution(int r)
{
    if (r < 0 || r > 2)
        return;
    // The resolution is stored first because fillLists and the checks read it back from the
    // section.
    m_settings.record.SetU8(RecordSection::Resolution, quint8(r));
    m_view.resolution = r;
    if (entry() < 0)
        return;
    fillLists();
    // Each resolution has its own stored rate, so the new one's rate is shown in place of the
    // selection fillLists cleared.
    m_view.fps = showable(at(RecordSection::Fps + r), m_view.fpsItems, m_view.fps);
    m_view.fpsEvent = showable(at(RecordSection::FpsEvent + r), m_view.fpsEventItems, m_view.fpsEvent);
    CheckRecordFrameRate();
    CheckEventFrameRate();
}

void RecordPageLogic::ChooseAudio(int i)
{
    m_settings.record.SetU8(RecordSection::AudioRecord, quint8(i));
    m_view.audio = i;
}

void RecordPageLogic::ChooseTimeOverlay(int i)
{
    m_settings.record.SetU8(RecordSection::TimeOverlay, quint8(i));
    m_view.timeOverlay = i;
}

void RecordPageLogic::ChooseEntry(int e)
{
    // An entry equal to the channel count is accepted, as it is the ALL entry.
    if (e < 0 || e > channels())
        return;
    // Set before the lists are filled, because their items and all later reads depend on the shown
    // entry.
    m_view.entry = e;
    fillLists();
    m_settings.record.SetU8(RecordSection::RecordChannel, quint8(e));
    showEntryValues(true);
    showTotals();
}

void RecordPageLogic::ChooseQuality(int k)
{
    // With ALL shown this changes the ALL block alone; the channels get the value in ApplyAll.
    m_settings.record.SetU8(m_settings.record.ChannelAt(entry()) + RecordSection::Quality, quint8(k));
    m_view.quality = k;
}

void RecordPageLogic::ChooseQualityEvent(int k)
{
    m_settings.record.SetU8(m_settings.record.ChannelAt(entry()) + RecordSection::QualityEvent, quint8(k));
    m_view.qualityEvent = k;
}

bool RecordPageLogic::CheckRecordFrameRate(int k)
{
    // With no entry, or a resolution without rates, there is nothing to check and the result
    // counts as accepted.
    if (entry() < 0 || resolution() > 2)
        return true;
    // The view keeps the chosen rate even when the total is refused; the caller learns of it from
    // the message and the result.
    m_view.fps = k;
    const FrameRateBudget::Check c = m_record->Choose(entry(), resolution(), k);
    m_view.current = QString::number(c.shownTotal);
    if (!c.ok && m_message)
        m_message(BudgetMessage);
    return c.ok;
}

bool RecordPageLogic::CheckEventFrameRate(int k)
{
    if (entry() < 0 || resolution() > 2)
        return true;
    m_view.fpsEvent = k;
    // The event rates have a budget of their own and do not add to the record total.
    const FrameRateBudget::Check c = m_event->Choose(entry(), resolution(), k);
    m_view.currentEvent = QString::number(c.shownTotal);
    if (!c.ok && m_message)
        m_message(BudgetMessage);
    return c.ok;
}

void RecordPageLogic::ChooseMode(int m)
{
    if (entry() < 0)
        return;
    m_settings.record.SetU8(m_settings.record.ChannelAt(entry()) + RecordSection::RecordMode, quint8(m));
    m_view.mode = m;
    if (m == ScheduleMode) {
        // While blocked, the mode is stored but the event group's visibility stays as it was and
        // no dialog opens.
        if (m_scheduleBlocked)
            return;
        m_view.eventFrameVisible = false;
        if (m_openSchedule)
            m_openSchedule(entry());
        return;
    }
    // Mode 5 shows the event group; the other modes that reach this line hide it.
    m_view.eventFrameVisible = m == ContEvent;
}

void RecordPageLogic::ApplyAll()
{
    const int n = channels();
    // The copy is made only while ALL is the shown entry, so leaving ALL for a single channel
    // protects the channels' own values.
    if (entry() != n)
        return;
    CheckRecordFrameRate();
    CheckEventFrameRate();
    RecordSection &rec = m_settings.record;
    const int r = resolution();
    const int all = rec.ChannelAt(n);
    for (int c = 0; c < n; ++c) {
        const int ch = rec.ChannelAt(c);
        rec.SetU8(ch + RecordSection::Quality, rec.U8(all + RecordSection::Quality));
        // Only the current resolution's rates are copied: at resolution 1 the channels' rates for
        // 0 and 2 stay unchanged.
        if (r <= 2) {
            rec.SetU8(ch + RecordSection::Fps + r, rec.U8(all + RecordSection::Fps + r));
            rec.SetU8(ch + RecordSection::FpsEvent + r, rec.U8(all + RecordSection::FpsEvent + r));
        }
        rec.SetU8(ch + RecordSection::QualityEvent, rec.U8(all + RecordSection::QualityEvent));
        rec.SetU8(ch + RecordSection::RecordMode, rec.U8(all + RecordSection::RecordMode));
        // The schedule is copied as one block whatever the mode, so a channel switched to the
        // schedule mode later already has the ALL schedule.
        rec.SetBytes(ch + RecordSection::Schedule, rec.Bytes(all + RecordSection::Schedule, kScheduleBytes));
    }
}
