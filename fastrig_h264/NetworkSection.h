/*
 * Lays out the network section as a fixed part, a table of channels + 1 four-byte records, and a
 * tail that moves with the table's length. The channel count given at construction sets both the
 * size and the tail offsets.
 */
#pragma once

#include "fastrig_common/ByteRecord.h"

struct H264Defaults;

// Addressing, ports, DDNS, PPPoE, the JPEG stream and the dual-codec records: 4n + 187 bytes.
class NetworkSection : public ByteRecord
{
public:
    explicit NetworkSection(int channels = 4);

    static int Size(int channels) { return 4 * channels + 187; }
    int channels() const { return m_channels; }

    enum : int {
        NetworkType = 0, NetworkTypeCopy = 1, JpegFpsChannel = 2, JpegFps = 3, DnsPort1 = 20, DnsPort2 = 24,
        DdnsLink = 28, NetworkPort = 32, IpAddress = 36, SubnetMask = 40, Gateway = 44, DhcpPort = 48,
        PppoePort = 52, PppoeId = 56, PppoePassword = 88, DualResolution = 104, DualAudioRecord = 105,
        DualRecordChannel = 106, DualRecord = 107
    };
    int DualRecordAt(int entry) const { return DualRecord + 4 * entry; }
    // The tail starts where the record table ends, 107 + 4 * (n + 1): offset 127 for 4 channels.
    // Two 32-byte server names follow this 4-byte address.
    int DnsAddressAt() const { return 4 * m_channels + 111; }
    int DnsServer1At() const { return 4 * m_channels + 115; }
    int DnsServer2At() const { return 4 * m_channels + 147; }
    int BandwidthAt() const { return 4 * m_channels + 179; }

    void SetDefault(const H264Defaults &d);

private:
    int m_channels;
};
