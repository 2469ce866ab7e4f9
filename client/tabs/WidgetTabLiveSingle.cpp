/*
 * Fits the live page to one device: the channel count picks the largest layout, limits the layout
 * buttons and the paged tiles, and ends a running sequence.
 */
#include "client/tabs/WidgetTabLiveSingle.h"

#include "client/screen/QDrawScreen.h"

#include <QToolButton>

#include <algorithm>

WidgetTabLiveSingle::WidgetTabLiveSingle(QWidget *parent)
    : WidgetTabLive(Kind::Single, parent)
{
    m_screen->SetTileCount(m_channels);
}

void WidgetTabLiveSingle::SetChannelCount(int channels)
{
    channels = std::clamp(channels, 0, 64);
    // 9 channels give layout 2 and 10 give 3, which also serves every higher count.
    m_largest = channels <= 4 ? 1 : channels <= 9 ? 2 : 3;
    m_screen->ChangeLayout(m_largest, true, 0);
    for (int i = 0; i < m_layoutButtonCount; ++i)
        m_btnLayout[std::size_t(i)]->setEnabled(i <= m_largest);
    m_channels = channels;
    if (IsSequence())
        ToggleSequence();
    m_screen->SetTileCount(channels);
    m_pBtnSequence->setEnabled(false);
}
