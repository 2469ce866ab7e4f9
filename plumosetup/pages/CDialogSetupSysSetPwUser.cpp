#include "plumosetup/pages/CDialogSetupSysSetPwUser.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/CDialogSetupSysSetPwUserCh.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <QInputDialog>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int kNameRow = 0, kPasswordRow = 1, kChannelRow = 2;
// Rows 3..7: Setup, PTZ, Playback, Network, Backup.
constexpr quint32 kRightBits[5] = {0x10, 0x01, 0x02, 0x04, 0x08};

CDialogSetupSysSetPwUser::ConfirmFn& confirmFn()
{
    static CDialogSetupSysSetPwUser::ConfirmFn fn = [](QWidget* parent) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, QString(), QObject::tr("Enter the password again:"),
                                                   QLineEdit::Password, QString(), &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    return fn;
}

}

void CDialogSetupSysSetPwUser::SetConfirm(ConfirmFn confirm)
{
    confirmFn() = std::move(confirm);
}

void CDialogSetupSysSetPwUser::CreateItems()
{
    CreateRowButton(kNameRow, false);
    CreateValueControl(kNameRow);
    CreateRowButton(kPasswordRow, true); // pressing it confirms the typed password
    CreateValueControl(kPasswordRow, CControlSetupItem::TextEntry, 0, {}, true);
    CreateRowButton(kChannelRow, true);
    for (int row = 3; row < kRows; ++row) {
        CreateRowButton(row, false);
        CreateValueControl(row);
    }
}

void CDialogSetupSysSetPwUser::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    if (m_channels)
        m_channels->RefreshTexts();
}

void CDialogSetupSysSetPwUser::LoadValues()
{
    QStringList names;
    CSetupParser* parser = Parser();
    for (int u = 0; u < kAccounts; ++u)
        names.append(parser ? ImageField::text(kNames + kFieldBytes * u, kFieldBytes).readText(*parser) : QString());
    SetChoices(kNameRow, names);
    ValueControl(kNameRow)->SelectChoice(0);
    for (int row = 3; row < kRows; ++row)
        SetChoices(row, EventChoices::offOn(*this));
    ShowUser(0);
}

void CDialogSetupSysSetPwUser::ShowUser(int account)
{
    m_account = std::clamp(account, 0, kAccounts - 1);
    m_pending.clear();
    m_edited = false;
    const bool rights = m_account != 0;
    for (int row = kChannelRow; row < kRows; ++row) {
        RowButton(row)->setVisible(rights);
        if (ValueControl(row))
            ValueControl(row)->setVisible(rights);
    }
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    ValueControl(kPasswordRow)->SetText(ImageField::text(kPasswords + kFieldBytes * m_account, kFieldBytes).readText(*parser));
    const quint32 value = ImageField::u32(kRights + 4 * m_account).read(*parser);
    for (int i = 0; rights && i < 5; ++i)
        ValueControl(3 + i)->SelectChoice((value & kRightBits[i]) ? 1 : 0);
}

void CDialogSetupSysSetPwUser::OnValueChanged(CControlSetupItem* item, int index)
{
    if (item == ValueControl(kNameRow))
        return ShowUser(index);
    CSetupParser* parser = Parser();
    for (int i = 0; parser && i < 5 && m_account != 0; ++i) {
        if (item != ValueControl(3 + i))
            continue;
        const ImageField field = ImageField::u32(kRights + 4 * m_account);
        const quint32 value = field.read(*parser);
        field.write(*parser, index == 1 ? (value | kRightBits[i]) : (value & ~kRightBits[i]));
    }
}

void CDialogSetupSysSetPwUser::OnTextChanged(CControlSetupItem* item)
{
    // Kept until confirmed: a password typed once, unseen, is too easily wrong.
    if (item == ValueControl(kPasswordRow)) {
        m_pending = item->GetText();
        m_edited = true;
    }
}

void CDialogSetupSysSetPwUser::confirmPassword()
{
    CSetupParser* parser = Parser();
    if (!parser || !m_edited)
        return;
    if (m_account == 0 && m_pending.isEmpty()) {
        m_note = tr("The administrator's password cannot be empty.");
        return;
    }
    const std::optional<QString> again = confirmFn()(this);
    if (!again || *again != m_pending) {
        m_note = tr("The passwords do not match; nothing was stored.");
        return;
    }
    ImageField::text(kPasswords + kFieldBytes * m_account, kFieldBytes).writeText(*parser, m_pending);
    m_pending.fill(QChar(0));
    m_pending.clear();
    m_edited = false;
    m_note = tr("Password stored.");
}

void CDialogSetupSysSetPwUser::OnItemCommand(int rowId)
{
    if (rowId != kChannelRowId)
        return;
    if (!m_channels) {
        m_channels = new CDialogSetupSysSetPwUserCh;
        CreateSubPage(m_channels, CDialogSetupSysSetPwUserCh::kRows);
    }
    TitleSubPage(m_channels, kFirstText + kChannelRow);
}

bool CDialogSetupSysSetPwUser::ShowItem(int rowId)
{
    if (rowId == kPasswordRowId) {
        confirmPassword();
        return false;
    }
    if (rowId == kChannelRowId && m_account == 0)
        return false;
    OnItemCommand(rowId);
    CDialogSetupBase* next = rowId == kChannelRowId ? m_channels : nullptr;
    const bool shown = SwitchSubView(CurrentSubView() == kChannelRowId ? m_channels : nullptr, next,
                                     next ? rowId : (rowId == 0 ? 0 : -1));
    if (next)
        m_channels->ShowUserChannels(m_account);
    if (rowId == 0)
        ShowUser(m_account);
    return shown;
}

void CDialogSetupSysSetPwUser::ResizeSubPages(int, int width, int height)
{
    if (m_channels)
        m_channels->setGeometry(0, 0, width, height);
}
