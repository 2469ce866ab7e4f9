#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigIo.h"
#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

int SwapSerialValue(int value, int cpuTypeSwap)
{
    const quint16 low = quint16(value);
    return cpuTypeSwap == 1 ? int(quint16((low << 8) | (low >> 8))) : int(low);
}

namespace {

template <typename IO> void walkNetwork(ConfigModel &m, IO &io)
{
    ConfigModel::NetworkSection &n = m.network;
    const auto serial = [&m](int v) { return SwapSerialValue(v, m.cpuTypeSwap); };

    io.t("NETWORK", "hostname", n.hostname);
    io.t("NETWORK", "domain", n.domain);
    io.i("NETWORK", "DHCP", n.DHCP, 0);
    io.i("NETWORK", "ipAddr", n.ipAddr, 0);
    io.i("NETWORK", "subnetMask", n.subnetMask, 0);
    io.i("NETWORK", "gateway", n.gateway, 0);
    io.i("NETWORK", "dnsServer", n.dnsServer, 0);
    io.i("CLIENT_NETWORK", "entireIp", n.entireIp, 0);
    for (int r = 0; r < ConfigModel::ClientRanges; ++r) {
        io.i("CLIENT_NETWORK", Key("ipRangeBegin%d", r), n.ipRangeBegin[r], 0);
        io.i("CLIENT_NETWORK", Key("ipRangeEnd%d", r), n.ipRangeEnd[r], 0);
    }
    io.i("CLIENT_NETWORK", "csTcpPort", n.csTcpPort, 0);
    io.i("CLIENT_NETWORK", "csWebServerPort", n.csWebServerPort, 0);
    io.i("CLIENT_NETWORK", "csReboot", n.csReboot, 0);
    io.i("CLIENT_NETWORK", "csConfig", n.csConfig, 0);
    // The unit address belongs to the System category too; read here as well, so that a Network save
    // writes back the file's value and never the model's value from before this category opened.
    io.i("GENERAL", "unitId", m.general.unitId, 0);
    io.i("SERIAL", "rs232Mode", n.rs232Mode, 0);
    io.i("SERIAL", "ctlrModel232", n.ctlrModel232, 0);
    io.ic("SERIAL", "baudRate232", n.baudRate232, serial);
    io.ic("SERIAL", "dataBit232", n.dataBit232, serial);
    io.ic("SERIAL", "parity232", n.parity232, serial);
    io.ic("SERIAL", "stopBit232", n.stopBit232, serial);
    io.i("SERIAL", "rs485Mode", n.rs485Mode, 0);
    io.i("SERIAL", "ctlrModel485", n.ctlrModel485, 0);
    io.ic("SERIAL", "baudRate485", n.baudRate485, serial);
    io.ic("SERIAL", "dataBit485", n.dataBit485, serial);
    io.ic("SERIAL", "parity485", n.parity485, serial);
    io.ic("SERIAL", "stopBit485", n.stopBit485, serial);
    io.t("DDNS", "ddnsServer", n.ddnsServer);
    io.t("DDNS", "ddnsHost", n.ddnsHost);
    io.t("DDNS", "ddnsUsername", n.ddnsUsername);
    io.t("DDNS", "ddnsPasswd", n.ddnsPasswd);
    // Stored as it is both ways: swapping on write only would change it at every save.
    io.i("DDNS", "ddnsPIR", n.ddnsPIR, 0);
    io.i("EMAIL", "sendEmailOn", n.sendEmailOn, 0);
    io.i("EMAIL", "emailSchedule", n.emailSchedule, 0);
    io.i("EMAIL", "emailFrom", n.emailFrom, 0);
    io.i("EMAIL", "emailTo", n.emailTo, 0);
    for (int a = 0; a < ConfigModel::EmailAddresses; ++a)
        io.t("EMAIL", Key("address%d", a), n.emailAddress[a]);
    io.i("EMAILSERVER", "useSMTP", n.useSMTP, 0);
    if constexpr (!IO::Reading)
        n.userName = n.userEmail; // the recorder logs in to the mail server with the sender address
    io.t("EMAILSERVER", "userName", n.userName);
    io.t("EMAILSERVER", "userEmail", n.userEmail);
    io.t("EMAILSERVER", "serverAddr", n.serverAddr);
    io.t("EMAILSERVER", "serverPort", n.serverPort);
    if constexpr (IO::Reading)
        io.t("EMAILSERVER", "loginID", n.loginID); // read for the page; the file keeps its own text
    io.t("EMAILSERVER", "loginPwd", n.loginPwd);
    for (int c = 0; c < m.channels(); ++c) {
        io.i("NETWORK", Key("netFrameFPS%d", c), n.netFrameFPS[c], 0);
        io.i("NETWORK", Key("netFrameQuality%d", c), n.netFrameQuality[c], 0);
    }
}

} // namespace

void ReadNetworkSections(ConfigModel &m, const IniFile &ini)
{
    IniRead io{ini};
    walkNetwork(m, io);
}

void WriteNetworkSections(ConfigModel &m, IniFile &ini)
{
    IniWrite io{ini};
    walkNetwork(m, io);
}

} // namespace corvo
