/*
 * Edits the recorder's accounts: the password, five rights and the way to the channel page, for
 * the one account in m_account. A typed password is only held in m_pending, with m_edited set,
 * until confirmPassword has it entered a second time and writes it to the setup image; rights are
 * written at once. LeaveAccount settles a pending password before another account is shown, and
 * ShowUser then resets the pending state for the new one. Account 0 has no rights or channel rows.
 */
#include "plumosetup/pages/CDialogSetupSysSetPwUser.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/CDialogSetupSysSetPwUserCh.h"
#include "plumosetup/pages/EventChoices.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include "plumosetup/ui/SetupGeometry.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int kNameRow = 0, kPasswordRow = 1, kChannelRow = 2;
// Rows 3..7: Setup, PTZ, Playback, Network, Backup.
constexpr quint32 kRightBits[5] = {0x10, 0x01, 0x02, 0x04, 0x08};
// The page's own notes, in the setup text tables of every language.
constexpr int kTypedNote = 402, kMismatchNote = 403, kUnconfirmedNote = 404, kLeaveQuestion = 405,
              kDroppedNote = 406, kEmptyAdminNote = 407, kStoredNote = 408, kAgainPrompt = 409;

// A cancelled dialog gives no value, which confirmPassword tells apart from an empty password
// entered on purpose.
std::optional<QString> askAgain(QWidget* parent)
{
    bool ok = false;
    auto* page = qobject_cast<CDialogSetupBase*>(parent);
    const QString prompt = page ? page->GetSetupText(kAgainPrompt) : QStringLiteral("Enter the password again:");
    const QString text = QInputDialog::getText(parent, QString(), prompt,
                                               QLineEdit::Password, QString(), &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

bool askYesNo(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, QString(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

// One function shared by every instance of the page; the reference lets SetConfirm replace it.
CDialogSetupSysSetPwUser::ConfirmFn& confirmFn()
{
    static CDialogSetupSysSetPwUser::ConfirmFn fn = askAgain;
    return fn;
}

CDialogSetupSysSetPwUser::AskFn& askFn()
{
    static CDialogSetupSysSetPwUser::AskFn fn = askYesNo;
    return fn;
}

}

void CDialogSetupSysSetPwUser::SetConfirm(ConfirmFn confirm)
{
    // An empty function brings back the built-in dialog, so confirmFn never holds one that can't
    // be called.
    confirmFn() = confirm ? std::move(confirm) : ConfirmFn(askAgain);
}

void CDialogSetupSysSetPwUser::SetAsk(AskFn ask)
{
    askFn() = ask ? std::move(ask) : AskFn(askYesNo);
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
    // Hidden until showNote has a text; ResizeSubPages gives it its place.
    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("passwordNote"));
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setStyleSheet(QStringLiteral("QLabel { color: #9A4D00; }"));
    m_noteLabel->hide();
}

void CDialogSetupSysSetPwUser::showNote(const QString& note)
{
    m_note = note;
    if (!m_noteLabel)
        return;
    m_noteLabel->setText(note);
    m_noteLabel->setVisible(!note.isEmpty());
    m_noteLabel->raise();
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

// Resets the pending password without asking, so LeaveAccount has to run first where the user
// should be asked.
void CDialogSetupSysSetPwUser::ShowUser(int account)
{
    m_account = std::clamp(account, 0, kAccounts - 1);
    m_pending.fill(QChar(0));
    m_pending.clear();
    m_edited = false;
    showNote(QString());
    const bool rights = m_account != 0;
    // Account 0 hides these rows; the channel row has no value control, hence the null check.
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
    // For example 0x12 has bits 0x10 and 0x02 set, which switches on rows 3 and 5.
    for (int i = 0; rights && i < 5; ++i)
        ValueControl(3 + i)->SelectChoice((value & kRightBits[i]) ? 1 : 0);
}

void CDialogSetupSysSetPwUser::OnValueChanged(CControlSetupItem* item, int index)
{
    if (item == ValueControl(kNameRow)) {
        // Must precede ShowUser: the question and the write both use m_account, which still names
        // the old account here.
        LeaveAccount();
        return ShowUser(index);
    }
    CSetupParser* parser = Parser();
    for (int i = 0; parser && i < 5 && m_account != 0; ++i) {
        if (item != ValueControl(3 + i))
            continue;
        const ImageField field = ImageField::u32(kRights + 4 * m_account);
        // Only the one bit changes: 0x05 with row 3 switched on becomes 0x15, and switched off
        // again 0x05.
        const quint32 value = field.read(*parser);
        field.write(*parser, index == 1 ? (value | kRightBits[i]) : (value & ~kRightBits[i]));
    }
}

void CDialogSetupSysSetPwUser::OnTextChanged(CControlSetupItem* item)
{
    // Kept until confirmed: a password typed once, unseen, is too easily wrong.
    if (item == ValueControl(kPasswordRow)) {
        m_pending = item->GetText();
        // Set on any edit, even one that returns to the stored text.
        m_edited = true;
        showNote(GetSetupText(kTypedNote).arg(QStringLiteral("%1  %2").arg(GetSetupText(kFirstText + kPasswordRow), GetSetupText(1))));
    }
}

// Returns false only when keepUnconfirmed is set, the user wanted to confirm and the password was
// not stored. In every other case nothing is pending afterwards.
bool CDialogSetupSysSetPwUser::LeaveAccount(bool keepUnconfirmed)
{
    if (!m_edited)
        return true;
    CSetupParser* parser = Parser();
    const QString name = parser ? ImageField::text(kNames + kFieldBytes * m_account, kFieldBytes).readText(*parser)
                                : QString();
    if (askFn()(this, GetSetupText(kLeaveQuestion).arg(name.trimmed()))) {
        confirmPassword();
        // confirmPassword clears m_edited only after storing, so this is how success is seen.
        if (!m_edited)
            return true;
        if (keepUnconfirmed)
            return false; // the note says why it was not stored
    }
    m_pending.fill(QChar(0));
    m_pending.clear();
    m_edited = false;
    showNote(GetSetupText(kDroppedNote));
    return true;
}

// Refusal, cancel and mismatch return with m_pending and m_edited untouched, so the user can try
// again.
void CDialogSetupSysSetPwUser::confirmPassword()
{
    CSetupParser* parser = Parser();
    if (!parser || !m_edited)
        return;
    // Account 0 may not get an empty password; the other accounts may.
    if (m_account == 0 && m_pending.isEmpty()) {
        showNote(GetSetupText(kEmptyAdminNote));
        return;
    }
    const std::optional<QString> again = confirmFn()(this);
    if (!again) {
        showNote(GetSetupText(kUnconfirmedNote));
        return;
    }
    if (*again != m_pending) {
        showNote(GetSetupText(kMismatchNote));
        return;
    }
    ImageField::text(kPasswords + kFieldBytes * m_account, kFieldBytes).writeText(*parser, m_pending);
    m_pending.fill(QChar(0));
    m_pending.clear();
    m_edited = false;
    showNote(GetSetupText(kStoredNote));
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
    // Pressing the password row is the confirmation and changes no view.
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
    // One channel page serves all accounts, so it is pointed at the current one on each opening.
    if (next)
        m_channels->ShowUserChannels(m_account);
    // Reloads the account from the image, which also drops an unconfirmed password.
    if (rowId == 0)
        ShowUser(m_account);
    return shown;
}

void CDialogSetupSysSetPwUser::ResizeSubPages(int, int width, int height)
{
    if (m_noteLabel) {
        // Below the last row, across the page.
        const QRect last = SetupGeometry::rowButton(kRows, width, height);
        // Row index kRows is one past the last row. A left edge of 20 in a width of 600 gives a
        // label 560 wide.
        m_noteLabel->setGeometry(last.left(), last.top(), width - 2 * last.left(), 2 * last.height());
    }
    if (m_channels)
        m_channels->setGeometry(0, 0, width, height);
}
