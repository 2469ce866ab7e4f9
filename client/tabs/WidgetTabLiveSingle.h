#pragma once

#include "client/tabs/WidgetTabLive.h"

// The single-device live page: the cameras of the device selected in the tree, camera n on tile n, in the
// layouts its channel count can fill (2x2 up to 4x4). Drops and "Unmap All" do not reach it.
class WidgetTabLiveSingle : public WidgetTabLive
{
    Q_OBJECT

public:
    explicit WidgetTabLiveSingle(QWidget *parent = nullptr);

    // Chooses the largest layout for the count and shows it; 0 channels page nothing.
    void SetChannelCount(int channels);
    int ChannelCount() const { return m_channels; }

protected:
    int LargestLayout() const override { return m_largest; }
    int PagingTileCount() const override { return m_channels; }

private:
    int m_channels = 16;
    int m_largest = 3;
};
