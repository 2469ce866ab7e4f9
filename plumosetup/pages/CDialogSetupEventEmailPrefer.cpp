/*
 * Edits how mail is sent, and opens two sub-pages that are made on first use. LoadValues fills the
 * lists, then reads the stored values; OnValueChanged and OnTextChanged write each edit back at
 * once. ShowItem opens a page by way of OnItemCommand, which makes it if need be and sets its
 * title, before SwitchSubView changes the view.
 */
#include "plumosetup/pages/CDialogSetupEventEmailPrefer.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/CDialogSetupEventEmailPreferTr.h"
#include "plumosetup/pages/CDialogSetupEventEmailPreferUser.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"

namespace {

constexpr int kCycleRow = 0, kServerRow = 2, kPreferPortRow = 3, kSslRow = 5;
constexpr int kServerBytes = 128;

}

CDialogSetupBase* CDialogSetupEventEmailPrefer::SubPage(int rowId) const
{
    if (rowId == kOptionsId)
        return m_options;
    if (rowId == kUserId)
        return m_user;
    return nullptr;
}

void CDialogSetupEventEmailPrefer::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        // Rows 1 and 4 have the ids kOptionsId and kUserId (1003 + row) and lead to sub-pages, so
        // they get no value control.
        const bool opens = row == 1 || row == 4;
        CControlButtonEx* b = CreateRowButton(row, opens);
        if (opens)
            continue;
        if (row == kServerRow) {
            b->setText(QStringLiteral("%1  %2").arg(GetSetupText(kFirstText + row), GetSetupText(1)));
            CreateValueControl(row, CControlSetupItem::TextEntry);
        } else {
            CreateValueControl(row);
        }
    }
}

void CDialogSetupEventEmailPrefer::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    if (m_options)
        m_options->RefreshTexts();
    if (m_user)
        m_user->RefreshTexts();
}

void CDialogSetupEventEmailPrefer::LoadValues()
{
    // The image stores the index in this list, so the order must stay as it is: the 30 minute
    // entry is stored as 2.
    SetChoices(kCycleRow, {GetSetupText(4), QStringLiteral("Event 2 minutes later"), QStringLiteral("30 Min"),
                           QStringLiteral(" 1 Hour"), QStringLiteral(" 2 Hour"), QStringLiteral(" 5 Hour"),
                           QStringLiteral("12 Hour"), QStringLiteral("24 Hour")});
    // 65,535 port numbers made on demand instead of as many strings.
    ValueControl(kPreferPortRow)->SetChoiceRange(1, 65535);
    SetChoices(kSslRow, EventChoices::offOn(*this));
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(kCycleRow)->SelectChoice(int(ImageField::byte(kCycle).read(*parser)));
    ValueControl(kServerRow)->SetText(ImageField::text(kServer, kServerBytes).readText(*parser));
    // The list starts at port 1, so the index is one less than the port: port 25 is choice 24.
    // OnValueChanged adds the 1 back.
    ValueControl(kPreferPortRow)->SelectChoice(int(ImageField{kPort, 2, -1}.read(*parser)) - 1);
    ValueControl(kSslRow)->SelectChoice(int(ImageField::byte(kSsl).read(*parser)));
}

void CDialogSetupEventEmailPrefer::OnValueChanged(CControlSetupItem* item, int index)
{
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    if (item == ValueControl(kCycleRow))
        ImageField::byte(kCycle).write(*parser, quint32(index));
    else if (item == ValueControl(kPreferPortRow))
        ImageField {kPort, 2, -1}.write(*parser, quint32(index + 1));
    else if (item == ValueControl(kSslRow))
        ImageField::byte(kSsl).write(*parser, quint32(index));
}

void CDialogSetupEventEmailPrefer::OnTextChanged(CControlSetupItem* item)
{
    // At most 128 / 2 - 1 = 63 units are written, which leaves one unit of the field for the
    // terminating zero.
    if (CSetupParser* parser = Parser(); parser && item == ValueControl(kServerRow))
        ImageField::text(kServer, kServerBytes).writeText(*parser, item->GetText(), kServerBytes / 2 - 1);
}

void CDialogSetupEventEmailPrefer::OnItemCommand(int rowId)
{
    // The null tests keep it to one page per row; later calls skip the creation and only set the
    // title.
    if (rowId == kOptionsId && !m_options) {
        m_options = new CDialogSetupEventEmailPreferTr;
        CreateSubPage(m_options, CDialogSetupEventEmailPreferTr::kRows);
    } else if (rowId == kUserId && !m_user) {
        m_user = new CDialogSetupEventEmailPreferUser;
        CreateSubPage(m_user, CDialogSetupEventEmailPreferUser::kRows);
    }
    // 138 and 141 are kFirstText plus the rows 1 and 4, so these numbers have to move with
    // kFirstText.
    if (CDialogSetupBase* page = SubPage(rowId))
        TitleSubPage(page, rowId == kOptionsId ? 138 : 141);
}

bool CDialogSetupEventEmailPrefer::ShowItem(int rowId)
{
    OnItemCommand(rowId);
    CDialogSetupBase* next = SubPage(rowId);
    // Passes the id of the page being opened, 0 for id 0, or -1 when another id has no page.
    return SwitchSubView(SubPage(CurrentSubView()), next, next ? rowId : (rowId == 0 ? 0 : -1));
}

void CDialogSetupEventEmailPrefer::ResizeSubPages(int, int width, int height)
{
    for (CDialogSetupBase* page : {SubPage(kOptionsId), SubPage(kUserId)})
        if (page)
            page->setGeometry(0, 0, width, height);
}
