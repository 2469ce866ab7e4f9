#include "plumosetup/pages/CDialogSetupSysSetTime.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupGeometry.h"

namespace {

constexpr int kTimeRow = 0, kDateRow = 1, kZoneRow = 2, kNtpRow = 3, kDayRow = 4, kClockRow = 5, kApplyRow = 6,
              kServerRow = 7;

std::function<QDateTime()>& shownClock()
{
    static std::function<QDateTime()> c = [] { return QDateTime::currentDateTime(); };
    return c;
}

}

void CDialogSetupSysSetTime::SetClock(std::function<QDateTime()> c)
{
    shownClock() = c ? std::move(c) : std::function<QDateTime()>([] { return QDateTime::currentDateTime(); });
}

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
        if (row == kApplyRow)
            continue; // would store nothing and send nothing
        CreateRowButton(row, false);
        const bool readOnly = row == kDayRow || row == kClockRow;
        CreateValueControl(row, row == kServerRow ? CControlSetupItem::TextEntry
                                : readOnly          ? CControlSetupItem::ReadOnlyText
                                                    : CControlSetupItem::OptionList);
    }
}

bool CDialogSetupSysSetTime::ShowItem(int rowId)
{
    if (rowId == 0) {
        SetRowsVisible(true);
        ShowNtpRows(ValueControl(kNtpRow)->SelectedIndex() != 0);
    }
    return false;
}

void CDialogSetupSysSetTime::ShowNtpRows(bool on)
{
    for (int row : {kDayRow, kClockRow}) {
        RowButton(row)->setVisible(!on);
        ValueControl(row)->setVisible(!on);
    }
    RowButton(kServerRow)->setVisible(on);
    ValueControl(kServerRow)->setVisible(on);
}

void CDialogSetupSysSetTime::LoadValues()
{
    SetChoices(kTimeRow, {QStringLiteral("12 Hour"), QStringLiteral("24 Hour")});
    SetChoices(kDateRow, {QStringLiteral("YYYY/MM/DD"), QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY")});
    SetChoices(kZoneRow, Zones());
    SetChoices(kNtpRow, EventChoices::offOn(*this));
    const QDateTime now = shownClock()();
    ValueControl(kDayRow)->SetText(now.toString(QStringLiteral("yyyy / MM / dd")));
    ValueControl(kClockRow)->SetText(now.toString(QStringLiteral("HH : mm : ss")));
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(kTimeRow)->SelectChoice(int(ImageField::byte(kTimeFormat).read(*parser)));
    ValueControl(kDateRow)->SelectChoice(int(ImageField::byte(kDateFormat).read(*parser)));
    ValueControl(kZoneRow)->SelectChoice(int(ImageField::byte(kZone).read(*parser)));
    ValueControl(kServerRow)->SetText(ImageField::text(kServer, kServerBytes).readText(*parser));
    const bool ntp = ImageField::byte(kNtp).read(*parser) != 0;
    ValueControl(kNtpRow)->SelectChoice(ntp ? 1 : 0);
    ShowNtpRows(ntp);
}

void CDialogSetupSysSetTime::ResizeSubPages(int, int width, int height)
{
    // The server row stands in the place of row 4; the two are never shown together.
    if (RowButton(kServerRow)) {
        RowButton(kServerRow)->setGeometry(SetupGeometry::rowButton(kDayRow, width, height));
        ValueControl(kServerRow)->setGeometry(SetupGeometry::rowValue(kDayRow, width, height));
    }
}

void CDialogSetupSysSetTime::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(kTimeRow)) {
        ImageField::byte(kTimeFormat).write(*parser, quint32(index));
    } else if (item == ValueControl(kDateRow)) {
        ImageField::byte(kDateFormat).write(*parser, quint32(index));
    } else if (item == ValueControl(kZoneRow)) {
        ImageField::byte(kZone).write(*parser, quint32(index));
    } else if (item == ValueControl(kNtpRow)) {
        ShowNtpRows(index != 0);
        ImageField::byte(kNtp).write(*parser, quint32(index));
    }
}

void CDialogSetupSysSetTime::OnTextChanged(CControlSetupItem* item)
{
    if (CSetupParser* parser = Parser(); parser && item == ValueControl(kServerRow))
        ImageField::text(kServer, kServerBytes).writeText(*parser, item->GetText());
}
