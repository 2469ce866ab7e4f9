#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

#include <QByteArray>

// Motion detection per channel: sensitivity, pop-up, pop-down time, and the trip to the zone
// editor; zones coming back are stored for one channel or for all.
class CDialogSetupEventMotion : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kFirstText = 97;
    static constexpr int kSensitivity = 10816;
    static constexpr int kZones = 10848;
    static constexpr int kZoneBytes = 80;
    static constexpr int kPopup = 13400;
    static constexpr int kPopdown = 13404;
    static constexpr int kAreaId = 1005;

    CDialogSetupEventMotion() : CDialogSetupBase(kFirstText), m_zones(16 * kZoneBytes, '\0') {}
    void LoadChannel(int channel);
    // `channel` 255: every channel below the channel count.
    void SetZones(int channel, const QByteArray& block);
    int Channel() const;

    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnValueChanged(CControlSetupItem* item, int index) override;

private:
    QByteArray m_zones;
    int m_channel = 0;
};
