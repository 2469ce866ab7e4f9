/*
 * Builds the complete request bytes for a recorder as text; sending them is up to the caller.
 * Stream requests and the record list put their parameters in the URL through Query() and Get(),
 * while channel changes, stops and PTZ put them in a form body through Post(). The login goes into
 * the requests that open a stream; the later ones name that stream by its id in CID. An audio
 * stream's CID is the id passed in plus kAudioStreamOffset.
 */
#include "client/net/pellam/PellamRequests.h"

#include <QUrl>

namespace PellamRequests {

namespace {

const QByteArray kPath = "/cgi-bin/webapp.cgi";

QByteArray Num(int v) { return QByteArray::number(v); }
// The cast to unsigned keeps a minus sign out of the text. Hex() writes 0xA00 as "A00", LowHex()
// as "a00".
QByteArray Hex(int v) { return QByteArray::number(uint(v), 16).toUpper(); }
QByteArray LowHex(int v) { return QByteArray::number(uint(v), 16); }

// yymmddhhmmss; the year modulo 100.
QByteArray Stamp(const TIMESTRUCT &t)
{
    // 5 March 2024, 07:08:09 becomes 240305070809. The order and the two-digit padding give each
    // field its fixed place.
    return QString::asprintf("%02d%02d%02d%02d%02d%02d", t.wYear % 100, t.btMonth, t.btDay, t.btHour, t.btMinute,
                             t.btSecond)
        .toLatin1();
}

// Begins with '&', so it must follow a first parameter. A password "a&b" is sent as a%26b and
// stays one value.
QByteArray Credentials(const Target &t)
{
    // The record's texts are UTF-8 already: their bytes are encoded once, as the recorder decodes them.
    return "&ID=" + QUrl::toPercentEncoding(t.user) + "&PW=" + QUrl::toPercentEncoding(t.password) + "&VER="
           + Num(kVersion);
}

QByteArray Query(const QByteArray &params) { return kPath + "?" + params; }

} // namespace

int LiveVideoMode(int dualStreamMode) { return dualStreamMode == 2 ? 0 : 9; }
// Both functions must test the same mode, so that sound and picture are requested from the same
// pair: 0 and 1, or 9 and 10.
int LiveAudioMode(int dualStreamMode) { return dualStreamMode == 2 ? 1 : 10; }

QByteArray Get(const Target &t, const QByteArray &path)
{
    // The port is part of the Host value even when it is the HTTP default of 80.
    const QByteArray host = QStringLiteral("%1:%2").arg(t.address, QString::number(t.port)).toUtf8();
    return "GET " + path + " HTTP/1.1\r\nUser-Agent: HTTPCONNECT\r\nHost: " + host
           + "\r\nCache-Control: no-cache\r\n\r\n";
}

QByteArray Post(const Target &t, const QByteArray &body)
{
    const QByteArray host = QStringLiteral("%1:%2").arg(t.address, QString::number(t.port)).toUtf8();
    // The parameters travel in the body, so the path ends in a bare '?'. Content-Length counts the
    // body's bytes, including the newline some callers put at its end.
    return "POST " + kPath + "? HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "User-Agent: MPEGCGITEST\r\nHost: " + host + "\r\nContent-Length: " + Num(int(body.size()))
           + "\r\nCache-Control: no-cache\r\n\r\n" + body;
}

QByteArray LiveVideo(const Target &t, int dualStreamMode)
{
    // FFFF sets the bits of 16 channels; LiveChannels() can name another mask for the stream
    // later.
    return Get(t, Query("MODE=" + Num(LiveVideoMode(dualStreamMode)) + Credentials(t) + "&CH=" + Hex(0xFFFF)));
}

QByteArray LiveAudio(const Target &t, int dualStreamMode, int channelMask, int liveStreamId)
{
    // With liveStreamId 7 the request carries CID=107. The id belongs to the video stream, so that
    // stream's id has to be known first.
    return Get(t, Query("MODE=" + Num(LiveAudioMode(dualStreamMode)) + Credentials(t) + "&CH=" + LowHex(channelMask)
                        + "&CID=" + Num(liveStreamId + kAudioStreamOffset)));
}

QByteArray PlaybackVideo(const Target &t, const TIMESTRUCT &from)
{
    return Get(t, Query("MODE=2&STARTTIME=" + Stamp(from) + Credentials(t) + "&CH=" + Hex(0xFFFF)));
}

QByteArray PlaybackRange(const Target &t, const TIMESTRUCT &from, const TIMESTRUCT &to)
{
    // Same as PlaybackVideo() but with an end time, placed between the start time and the login.
    return Get(t, Query("MODE=2&STARTTIME=" + Stamp(from) + "&ENDTIME=" + Stamp(to) + Credentials(t) + "&CH="
                        + Hex(0xFFFF)));
}

QByteArray PlaybackAudio(const Target &t, int playbackStreamId)
{
    return Get(t, Query("MODE=3" + Credentials(t) + "&CH=" + Hex(0xFFFF) + "&CID="
                        + Num(playbackStreamId + kAudioStreamOffset)));
}

QByteArray RecordList(const Target &t) { return Get(t, Query("MODE=7")); }

QByteArray Transport(const Target &t, int playbackStreamId, int req)
{
    // A GET, although the other MODE=5 requests are POSTs, so the parameters go through Query()
    // and not into a body.
    return Get(t, Query("MODE=5&CID=" + Num(playbackStreamId) + "&OP=8&LEN=1&REQ=" + Num(req)));
}

QByteArray LiveChannels(const Target &t, int liveStreamId, int channelMask)
{
    return Post(t, "MODE=5&CID=" + Num(liveStreamId) + "&OP=3&CH=" + Hex(channelMask) + "&LEN=1&REQ=\n");
}

QByteArray LiveAudioChannel(const Target &t, int liveStreamId, int channelMask)
{
    return Post(t, "MODE=5&CID=" + Num(liveStreamId + kAudioStreamOffset) + "&OP=3&CH=" + Hex(channelMask)
                       + "&LEN=1&REQ=");
}

QByteArray StopLiveAudio(const Target &t, int liveStreamId)
{
    // OP=5 stops the stream that CID names; the offset makes it the sound, and StopLiveVideo()
    // sends the plain id for the picture.
    return Post(t, "MODE=5&CID=" + Num(liveStreamId + kAudioStreamOffset) + "&OP=5");
}

QByteArray StopLiveVideo(const Target &t, int liveStreamId)
{
    return Post(t, "MODE=5&CID=" + Num(liveStreamId) + "&OP=5");
}

QByteArray PlaybackChannels(const Target &t, int playbackStreamId, int channelMask)
{
    return Post(t, "MODE=5&CID=" + Num(playbackStreamId) + "&OP=3&CH=" + LowHex(channelMask) + "&LEN=1&REQ=\n");
}

QByteArray PlaybackAudioChannels(const Target &t, int playbackStreamId, int channelMask)
{
    return Post(t, "MODE=5&CID=" + Num(playbackStreamId + kAudioStreamOffset) + "&OP=3&CH=" + LowHex(channelMask)
                       + "&LEN=1&REQ=\n");
}

QByteArray Ptz(const Target &t, int liveStreamId, int camera, const QByteArray &ptzText)
{
    // CH is the camera as a decimal number here, not a hexadecimal mask. The text goes in
    // unencoded, which suits the digits and letters PellamPtz::Command() makes.
    return Post(t, "MODE=5&CID=" + Num(liveStreamId) + "&OP=7&CH=" + Num(camera) + "&LEN=1&REQ=" + ptzText);
}

} // namespace PellamRequests
