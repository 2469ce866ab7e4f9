#pragma once

#include "fastrig_h264/forms/FrameRateBudget.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class H264Settings;

// The network page over the network section: addressing by network type, ports, DDNS, PPPoE, the JPEG rate per
// channel and the dual-codec stream with its frame-rate budget. Text boxes are committed through the installers'
// field rules; a refused text keeps the field and reports its message.
class NetworkPageLogic
{
public:
    enum Box { DnsServer1, DnsPort1, DnsAddress, NetworkPort, IpAddress, SubnetMask, Gateway, DhcpPort, PppoePort,
               Id, Password, Boxes };
    enum : int { Static = 0, Dhcp = 1, Pppoe = 2 };

    struct View
    {
        int networkType = -1, ddnsLink = -1, jpegChannel = -1, jpegFps = -1, dualResolution = -1, dualEntry = -1,
            dualAudio = -1, dualQuality = -1, dualFps = -1, bandwidth = -1;
        std::array<QString, Boxes> boxes;
        QStringList jpegItems, dualItems;
        QString dualCurrent, dualMax;
        bool staticShown = true, dhcpShown = false, pppoeShown = false, dnsAddressShown = true;
    };

    NetworkPageLogic(H264Settings &settings, std::function<void(int)> message);
    ~NetworkPageLogic();
    void Rebind();

    const View &view() const { return m_view; }
    void Refresh();
    void ChooseNetworkType(int k);
    void ChooseBandwidth(int k);
    void ChooseDdnsLink(int i);
    void ChooseDualAudio(int i);
    void ChooseJpegChannel(int e);
    void ChooseJpegFps(int k);
    void ChooseDualEntry(int e);
    void ChooseDualResolution(int r);
    void ChooseDualQuality(int k);
    bool CheckDualFrameRate(int k);
    bool CheckDualFrameRate() { return CheckDualFrameRate(m_view.dualFps); }

    // One box left: false (message shown, field kept) when its text is refused.
    bool CommitBox(Box box, const QString &text);
    // The page commit in its fixed order; stops at the first refusal. `refused` names the box.
    bool Commit(const std::array<QString, Boxes> &texts, Box *refused = nullptr);
    // The network part of the copy of the ALL entries.
    void ApplyAll();

private:
    void fillDualList();
    void showBoxes();
    int dualRes() const;

    H264Settings &m_settings;
    std::function<void(int)> m_message;
    std::unique_ptr<FrameRateBudget> m_dual;
    View m_view;
};
