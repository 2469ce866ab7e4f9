/*
 * Shows and edits one channel's camera settings directly in the setup image behind the parser.
 * LoadValues fills the choice lists, then SelectChannel reads the chosen channel's entries into
 * the rows; OnValueChanged and OnTextChanged write changes back at the same offsets. The channel
 * in m_channel ties these together and is passed to the screen and PTZ sub-pages when they are
 * shown. Both sub-pages are created on first use, so code that touches them has to allow for null.
 */
#include "plumosetup/pages/CDialogSetupCamera.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/CDialogSetupCameraPTZ.h"
#include "plumosetup/pages/CDialogSetupCameraScreen.h"
#include "plumosetup/pages/ImageField.h"
#include "plumosetup/ui/CControlSetupItem.h"

#include <algorithm>

namespace {

constexpr int kCameraChannelRow = 0, kCameraNameRow = 1, kHideRow = 2, kAudioRow = 5, kCameraTimeRow = 6;

}

CDialogSetupCamera::CDialogSetupCamera() : CDialogSetupBase(kFirstText)
{
    SetCurrentSubView(-1);
}

void CDialogSetupCamera::CreateItems()
{
    for (int row = 0; row < kRows; ++row) {
        // Rows 3 and 4 lead to the sub-pages and carry no value, so they get a button but no value
        // control.
        const bool opens = row == 3 || row == 4;
        CreateRowButton(row, opens);
        if (opens)
            continue;
        CreateValueControl(row, row == kCameraNameRow ? CControlSetupItem::TextEntry : CControlSetupItem::OptionList);
    }
}

void CDialogSetupCamera::RefreshTexts()
{
    CDialogSetupBase::RefreshTexts();
    // A sub-page that has not been opened yet does not exist and has no texts to refresh.
    if (m_screen)
        m_screen->RefreshTexts();
    if (m_ptz)
        m_ptz->RefreshTexts();
}

void CDialogSetupCamera::LoadValues()
{
    QStringList channels;
    for (int c = 1; c <= ChannelCount(); ++c)
        channels.append(QStringLiteral("CH %1").arg(c));
    SetChoices(kCameraChannelRow, channels);
    SetChoices(kHideRow, {GetSetupText(4), GetSetupText(3)});
    SetChoices(kAudioRow, {GetSetupText(4), GetSetupText(3)});
    QStringList times;
    // The image stores the position in this list, not the number shown: "10 %1" is entry 4, so 4
    // is written and read back. Reordering the entries would change what stored settings mean.
    for (const char* t : {" 2 %1", " 4 %1", " 6 %1", " 8 %1", "10 %1", "15 %1", "30 %1"})
        times.append(QString::fromLatin1(t).arg(GetSetupText(7)));
    SetChoices(kCameraTimeRow, times);
    for (int row : {kCameraChannelRow, kHideRow, kAudioRow, kCameraTimeRow})
        ValueControl(row)->SelectChoice(0);
    // Comes last because it selects entries in the lists filled above. Without a parser the other
    // rows keep their first entry.
    SelectChannel(0);
}

void CDialogSetupCamera::SelectChannel(int channel)
{
    // The image has 16 entries per setting; a channel beyond them would write into other settings.
    m_channel = std::clamp(channel, 0, 15);
    ValueControl(kCameraChannelRow)->SelectChoice(m_channel);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    // Names lie in consecutive 32-byte slots: channel 3 starts at 8544 + 32 * 3 = 8640.
    ValueControl(kCameraNameRow)->SetText(ImageField::text(kNames + kNameBytes * m_channel, kNameBytes).readText(*parser));
    ValueControl(kHideRow)->SelectChoice(int(ImageField::maskBit(kScreenHide, m_channel).read(*parser)));
    ValueControl(kAudioRow)->SelectChoice(int(ImageField::maskBit(kAudio, m_channel).read(*parser)));
    ValueControl(kCameraTimeRow)->SelectChoice(int(ImageField::byte(kChangeTime).read(*parser)));
}

void CDialogSetupCamera::OnValueChanged(CControlSetupItem* item, int index)
{
    // Choosing a channel is navigation: it reloads the other rows and writes nothing to the image.
    if (item == ValueControl(kCameraChannelRow))
        return SelectChannel(index);
    CSetupParser* parser = Parser();
    if (!parser)
        return;
    // Entry 0 clears the channel's bit and entry 1 sets it, matching how SelectChannel turns the
    // bit into a list position.
    if (item == ValueControl(kHideRow))
        ImageField::maskBit(kScreenHide, m_channel).write(*parser, index > 0);
    else if (item == ValueControl(kAudioRow))
        ImageField::maskBit(kAudio, m_channel).write(*parser, index > 0);
    else if (item == ValueControl(kCameraTimeRow))
        ImageField::byte(kChangeTime).write(*parser, quint32(index));
}

void CDialogSetupCamera::OnTextChanged(CControlSetupItem* item)
{
    CSetupParser* parser = Parser();
    if (parser && item == ValueControl(kCameraNameRow))
        ImageField::text(kNames + kNameBytes * m_channel, kNameBytes).writeText(*parser, item->GetText());
}

CDialogSetupBase* CDialogSetupCamera::subPage(int rowId) const
{
    if (rowId == kScreenRowId)
        return m_screen;
    if (rowId == kPtzRowId)
        return m_ptz;
    return nullptr;
}

void CDialogSetupCamera::OnItemCommand(int rowId)
{
    if (rowId == kScreenRowId && !m_screen) {
        m_screen = new CDialogSetupCameraScreen;
        CreateSubPage(m_screen, CDialogSetupCameraScreen::kRows);
    } else if (rowId == kPtzRowId && !m_ptz) {
        m_ptz = new CDialogSetupCameraPTZ;
        CreateSubPage(m_ptz, CDialogSetupCameraPTZ::kRows);
    }
    // The title is set on each call, also for a page that already exists; other rows give null
    // here and are left alone.
    if (CDialogSetupBase* page = subPage(rowId))
        TitleSubPage(page, rowId == kScreenRowId ? 26 : 27);
}

bool CDialogSetupCamera::ShowItem(int rowId)
{
    // OnItemCommand runs first so that the page exists before it is used. Each sub-page keeps its
    // own channel number, which a change on this page does not touch, so it is brought into line
    // at every opening.
    if (rowId == kScreenRowId || rowId == kPtzRowId) {
        OnItemCommand(rowId);
        if (rowId == kScreenRowId)
            m_screen->SelectChannel(m_channel);
        else
            m_ptz->SelectChannel(m_channel);
    }
    // Rows without a page, and the initial -1, yield null from subPage, which stands for no
    // sub-page on that side of the switch.
    return SwitchSubView(subPage(CurrentSubView()), subPage(rowId), rowId);
}

void CDialogSetupCamera::ResizeSubPages(int, int width, int height)
{
    for (CDialogSetupBase* page : {static_cast<CDialogSetupBase*>(m_screen), static_cast<CDialogSetupBase*>(m_ptz)})
        if (page)
            page->setGeometry(0, 0, width, height);
}
