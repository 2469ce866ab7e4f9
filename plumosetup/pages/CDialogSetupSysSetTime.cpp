/*
 * Edits the date and time formats, the zone and the NTP settings in the setup image, and shows a
 * clock reading that the two pickers can change. LoadValues fills the rows and takes the reading
 * into m_chosen; a picker is made when it is first opened, and its signal replaces the date or the
 * time half of m_chosen, which showChosen puts in the read-only rows. That reading stays on the
 * page, while changes to the other rows go straight to the image. The NTP choice decides whether
 * the clock rows or the server row can be seen.
 */
#include "plumosetup/pages/CDialogSetupSysSetTime.h"

#include "plumosetup/pages/CDialogSetupSysSetTimeDate.h"
#include "plumosetup/pages/CDialogSetupSysSetTimeTime.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupGeometry.h"

#include <QLabel>

namespace {

// A row's number is also its offset from kFirstText in the text table, as captionRows and the
// picker titles use it, so rows and texts have to be reordered together.
constexpr int kClockTimeRow = 0, kDateRow = 1, kZoneRow = 2, kNtpRow = 3, kClockDayRow = 4, kClockRow = 5, kClockApplyRow = 6,
              kServerRow = 7;
// Said when "Apply Date / Time" is pressed (setup text table).
constexpr int kNotSentNote = 410;
// "12 Hour", then "24 Hour".
constexpr int kTwelveHourText = 425;

// One clock serves every instance of the page. It is a static inside the function, so it is built
// on first use and does not depend on the order in which globals are set up.
std::function<QDateTime()>& shownClock()
{
    static std::function<QDateTime()> c = [] { return QDateTime::currentDateTime(); };
    return c;
}

}

// An empty function brings back the computer's clock, since LoadValues calls whatever is stored
// and calling an empty std::function throws. A page already loaded keeps its reading until its
// next LoadValues.
void CDialogSetupSysSetTime::SetClock(std::function<QDateTime()> c)
{
    shownClock() = c ? std::move(c) : std::function<QDateTime()>([] { return QDateTime::currentDateTime(); });
}

// The position in this list is the value stored in the zone byte, so entries must not be moved or
// inserted in between: " Beijing +8" is 12 and " Apia -11" is 19.
QStringList CDialogSetupSysSetTime::Zones()
{
    return {" London +0", " Berlin +1", " Beirut +2", " Moscow +3", " Tehran +3.5", " Dubai +4", " Maldives +5",
            " Colombo +5.5", " Kathmandu +5.7", " Dhaka +6", " Yangon +6.5", " Bangkok +7", " Beijing +8",
            " Tokyo/Osaka +9", " Adelaide +9.5", " Melbourne +10", " Magadan +11", " Auckland +12", " Nuku alofa +13",
            " Apia -11", " Honolulu -10", " Anchorage -9", " Los Angeles -8", " Calgary -7", " Chicago -6",
            " Toronto -5", " Caracas -4.5", " Santiago -4", " Labrador -3.5", " Buenos Aires -3", " South Georgia -2",
            " Azores -1"};
}

void CDialogSetupSysSetTime::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        const bool opens = row == kClockDayRow || row == kClockRow || row == kClockApplyRow;
        CreateRowButton(row, opens);
        // The apply row has a button but no value control, which is why ShowNtpRows tests for one
        // before using it.
        if (row == kClockApplyRow)
            continue;
        const bool readOnly = row == kClockDayRow || row == kClockRow;
        CreateValueControl(row, row == kServerRow ? CControlSetupItem::TextEntry
                                : readOnly          ? CControlSetupItem::ReadOnlyText
                                                    : CControlSetupItem::OptionList);
    }
    captionRows();
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("timeNote"));
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("QLabel { color: #9A4D00; }"));
    m_note->hide();
}

void CDialogSetupSysSetTime::captionRows()
{
    // The rows that open a page carry the arrow after their label.
    for (int row : {kClockDayRow, kClockRow, kClockApplyRow})
        if (CControlButtonEx* b = RowButton(row))
            b->setText(QStringLiteral("%1  %2").arg(GetSetupText(kFirstText + row), GetSetupText(1)));
}

void CDialogSetupSysSetTime::RefreshTexts()
{
    // The pickers exist only once they have been opened, so either one may be null here and is
    // then passed over.
    CDialogSetupBase::RefreshTexts();
    for (CDialogSetupBase* page : {subPage(kDateId), subPage(kTimeId)})
        if (page)
            page->RefreshTexts();
    captionRows();
    if (m_note && m_note->isVisible())
        m_note->setText(GetSetupText(kNotSentNote));
}

// isHidden looks only at the label's own state, whereas isVisible also needs its parents on
// screen. The note can therefore be read while the page itself is not shown.
QString CDialogSetupSysSetTime::Note() const
{
    return m_note && !m_note->isHidden() ? m_note->text() : QString();
}

// Gives null for a picker not made yet as well as for an id that is no picker; callers use it to
// tell whether there is a page to show.
CDialogSetupBase* CDialogSetupSysSetTime::subPage(int rowId) const
{
    if (rowId == kDateId)
        return m_date;
    if (rowId == kTimeId)
        return m_time;
    return nullptr;
}

// Makes the picker on the first call and reuses it afterwards, so its choice survives closing and
// reopening; the title is set on every call.
void CDialogSetupSysSetTime::OnItemCommand(int rowId)
{
    if (rowId == kDateId && !m_date) {
        m_date = new CDialogSetupSysSetTimeDate;
        CreateSubPage(m_date, CDialogSetupSysSetTimeDate::kRows);
        m_date->SetShownDate(m_chosen.date());
        // Connected after the picker has received its starting date, so nothing it emits during
        // that step reaches m_chosen. setDate leaves the time of day as it was.
        connect(m_date, &CDialogSetupSysSetTimeDate::dateChosen, this, [this](const QDate& d) {
            m_chosen.setDate(d);
            showChosen();
        });
    } else if (rowId == kTimeId && !m_time) {
        m_time = new CDialogSetupSysSetTimeTime;
        CreateSubPage(m_time, CDialogSetupSysSetTimeTime::kRows);
        m_time->SetShownTime(m_chosen.time());
        // The counterpart of the date connection: only the time of day is replaced and the chosen
        // date stays.
        connect(m_time, &CDialogSetupSysSetTimeTime::timeChosen, this, [this](const QTime& t) {
            m_chosen.setTime(t);
            showChosen();
        });
    }
    // The title is the caption of the row that opens the picker: text 279 + 4 = 283 for the date,
    // 279 + 5 = 284 for the time.
    if (CDialogSetupBase* page = subPage(rowId))
        TitleSubPage(page, rowId == kDateId ? kFirstText + kClockDayRow : kFirstText + kClockRow);
}

bool CDialogSetupSysSetTime::ShowItem(int rowId)
{
    if (rowId == kApplyId) {
        // Nothing can carry a date or time to the recorder: say so where the operator looks.
        m_note->setText(GetSetupText(kNotSentNote));
        m_note->show();
        m_note->raise();
        return false;
    }
    // This has to come before the lookup below, because it creates the picker that subPage then
    // finds.
    OnItemCommand(rowId);
    CDialogSetupBase* next = subPage(rowId);
    // The last argument names the view to go to: the picker's id if there is one, 0 for this
    // page's own rows, and -1 for an id that is neither.
    const bool shown = SwitchSubView(subPage(CurrentSubView()), next, next ? rowId : (rowId == 0 ? 0 : -1));
    // Back on the page's own rows, the NTP choice decides again which of the two groups is
    // visible.
    if (rowId == 0)
        ShowNtpRows(ValueControl(kNtpRow)->SelectedIndex() != 0);
    return shown;
}

void CDialogSetupSysSetTime::showChosen()
{
    ValueControl(kClockDayRow)->SetText(m_chosen.toString(QStringLiteral("yyyy / MM / dd")));
    ValueControl(kClockRow)->SetText(m_chosen.toString(QStringLiteral("HH : mm : ss")));
}

// Swaps the three clock rows for the server row, which takes the place of the first of them.
// Turning NTP on also hides the note, as the apply button it belongs to disappears. The rows must
// already have been created.
void CDialogSetupSysSetTime::ShowNtpRows(bool on)
{
    for (int row : {kClockDayRow, kClockRow, kClockApplyRow}) {
        RowButton(row)->setVisible(!on);
        if (ValueControl(row))
            ValueControl(row)->setVisible(!on);
    }
    RowButton(kServerRow)->setVisible(on);
    ValueControl(kServerRow)->setVisible(on);
    if (m_note && on)
        m_note->hide();
}

void CDialogSetupSysSetTime::LoadValues()
{
    // The lists are filled before any choice is selected, because the stored bytes are positions
    // in them.
    SetChoices(kClockTimeRow, {GetSetupText(kTwelveHourText), GetSetupText(kTwelveHourText + 1)});
    SetChoices(kDateRow, {QStringLiteral("YYYY/MM/DD"), QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY")});
    SetChoices(kZoneRow, Zones());
    SetChoices(kNtpRow, EventChoices::offOn(*this));
    // Read anew on each load, so a date or time picked earlier is replaced. This and the two
    // picker updates come before the parser test, so the clock is shown even without a setup
    // image.
    m_chosen = shownClock()();
    showChosen();
    if (m_date)
        m_date->SetShownDate(m_chosen.date());
    if (m_time)
        m_time->SetShownTime(m_chosen.time());
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(kClockTimeRow)->SelectChoice(int(ImageField::byte(kTimeFormat).read(*parser)));
    ValueControl(kDateRow)->SelectChoice(int(ImageField::byte(kDateFormat).read(*parser)));
    ValueControl(kZoneRow)->SelectChoice(int(ImageField::byte(kZone).read(*parser)));
    ValueControl(kServerRow)->SetText(ImageField::text(kServer, kServerBytes).readText(*parser));
    // Any value other than 0 counts as on: a stored 3 selects choice 1. The byte itself is not
    // changed by loading.
    const bool ntp = ImageField::byte(kNtp).read(*parser) != 0;
    ValueControl(kNtpRow)->SelectChoice(ntp ? 1 : 0);
    ShowNtpRows(ntp);
}

void CDialogSetupSysSetTime::ResizeSubPages(int, int width, int height)
{
    for (CDialogSetupBase* page : {subPage(kDateId), subPage(kTimeId)})
        if (page)
            page->setGeometry(0, 0, width, height);
    if (m_note) {
        // Row index kRows is the place just below the last row. The note is two rows high and
        // keeps the same margin on the right as on the left.
        const QRect below = SetupGeometry::rowButton(kRows, width, height);
        m_note->setGeometry(below.left(), below.top(), width - 2 * below.left(), 2 * below.height());
    }
    // The server row stands in the place of row 4; the two are never shown together.
    if (RowButton(kServerRow)) {
        RowButton(kServerRow)->setGeometry(SetupGeometry::rowButton(kClockDayRow, width, height));
        ValueControl(kServerRow)->setGeometry(SetupGeometry::rowValue(kClockDayRow, width, height));
    }
}

void CDialogSetupSysSetTime::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(kClockTimeRow)) {
        ImageField::byte(kTimeFormat).write(*parser, quint32(index));
    } else if (item == ValueControl(kDateRow)) {
        ImageField::byte(kDateFormat).write(*parser, quint32(index));
    } else if (item == ValueControl(kZoneRow)) {
        ImageField::byte(kZone).write(*parser, quint32(index));
    } else if (item == ValueControl(kNtpRow)) {
        // The rows change at once with the choice; index 0 is off, in line with the order of
        // EventChoices::offOn.
        ShowNtpRows(index != 0);
        ImageField::byte(kNtp).write(*parser, quint32(index));
    }
}

// The server field of 128 bytes holds 64 UTF-16 units, and writeText cuts a longer name to fit.
void CDialogSetupSysSetTime::OnTextChanged(CControlSetupItem* item)
{
    if (CSetupParser* parser = Parser(); parser && item == ValueControl(kServerRow))
        ImageField::text(kServer, kServerBytes).writeText(*parser, item->GetText());
}
