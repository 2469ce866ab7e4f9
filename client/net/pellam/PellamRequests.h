#pragma once

#include <QByteArray>
#include <QString>

#include "client/net/TimeStruct.h"

// The raw HTTP requests of a Pellam recorder's CGI. Every request goes to one path and is written by us on a
// plain socket, because the reply bytes of the stream connections are parsed by the client, never by an HTTP
// layer. User and password are percent-encoded (unreserved characters kept), so a password holding '&', '#' or
// a space cannot add or cut off a parameter.
namespace PellamRequests {

// What every request names: the device and the login.
struct Target
{
    QString address;
    quint16 port = 0;
    QByteArray user;
    QByteArray password; // never logged
};

constexpr int kVersion = 3000;
constexpr int kAudioStreamOffset = 100;

// MODE of the live streams: a device in dual-stream mode 2 takes 0 (video) and 1 (audio), every other 9 and 10.
int LiveVideoMode(int dualStreamMode);
int LiveAudioMode(int dualStreamMode);

// Request 1, 2, 4, 5 and 6: the GETs that open a stream.
QByteArray LiveVideo(const Target &t, int dualStreamMode);
QByteArray LiveAudio(const Target &t, int dualStreamMode, int channelMask, int liveStreamId);
QByteArray PlaybackVideo(const Target &t, const TIMESTRUCT &from);
QByteArray PlaybackRange(const Target &t, const TIMESTRUCT &from, const TIMESTRUCT &to);
QByteArray PlaybackAudio(const Target &t, int playbackStreamId);
// Request 3 and 7: GETs on the command connection.
QByteArray RecordList(const Target &t);
QByteArray Transport(const Target &t, int playbackStreamId, int req);
// Requests 8 to 14: POSTs on the command connection.
QByteArray LiveChannels(const Target &t, int liveStreamId, int channelMask);
QByteArray LiveAudioChannel(const Target &t, int liveStreamId, int channelMask);
QByteArray StopLiveAudio(const Target &t, int liveStreamId);
QByteArray StopLiveVideo(const Target &t, int liveStreamId);
QByteArray PlaybackChannels(const Target &t, int playbackStreamId, int channelMask);
QByteArray PlaybackAudioChannels(const Target &t, int playbackStreamId, int channelMask);
QByteArray Ptz(const Target &t, int liveStreamId, int camera, const QByteArray &ptzText);

// The framing alone (tests): a GET of path, a form POST of body.
QByteArray Get(const Target &t, const QByteArray &path);
QByteArray Post(const Target &t, const QByteArray &body);

}
