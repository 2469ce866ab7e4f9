/*
 * Fills the network section with its defaults, taking the PPPoE password and DDNS servers from the
 * given defaults and the frame rates from the model tables. Fields behind the dual-codec records
 * are reached through functions, as their offsets grow with the channel count.
 */
#include "fastrig_h264/NetworkSection.h"

#include "fastrig_h264/H264Defaults.h"
#include "fastrig_h264/H264Model.h"

NetworkSection::NetworkSection(int channels) : ByteRecord(Size(channels)), m_channels(channels) {}

void NetworkSection::SetDefault(const H264Defaults &d)
{
    SetU8(NetworkType, 0);
    SetU8(NetworkTypeCopy, 0);
    SetU32(DnsPort1, 7100);
    SetU32(DnsPort2, 7100);
    SetU8(DdnsLink, 0);
    SetU32(NetworkPort, 80);
    SetBytes(IpAddress, QByteArray::fromHex("C0A801C8"));
    SetBytes(SubnetMask, QByteArray::fromHex("FFFFFF00"));
    SetBytes(Gateway, QByteArray::fromHex("C0A80101"));
    SetU32(DhcpPort, 80);
    SetU32(PppoePort, 80);
    SetText(PppoeId, 32, QStringLiteral("dvr"));
    SetText(PppoePassword, 13, d.pppoePassword);
    SetU32(DnsAddressAt(), 0);
    SetText(DnsServer1At(), 32, d.ddnsServer1);
    SetText(DnsServer2At(), 32, d.ddnsServer2);
    SetU8(BandwidthAt(), 0);
    SetU8(JpegFpsChannel, 0);
    const int jpeg = H264Model::GetDefaultFrameRate(d.modelCode, d.videoType, 1);
    // The table has 17 bytes, offsets 3 to 19, before DnsPort1 at 20. The second limit keeps a
    // larger channel count from writing into the port.
    for (int e = 0; e <= m_channels && e < 17; ++e)
        SetU8(JpegFps + e, quint8(jpeg));
    SetU8(DualResolution, 1);
    SetU8(DualAudioRecord, 0);
    SetU8(DualRecordChannel, 0);
    for (int e = 0; e <= m_channels; ++e) {
        SetU8(DualRecordAt(e), 2);
        // One rate index per resolution follows the record's first byte: 9, 10 and 6 for a
        // 16-channel NTSC model.
        for (int r = 0; r < 3; ++r)
            SetU8(DualRecordAt(e) + 1 + r, quint8(H264Model::GetDefaultFrameRate(d.modelCode, d.videoType, r)));
    }
}
