#pragma once

#include "client/net/TimeStruct.h"

#include <QByteArray>
#include <QByteArrayView>

// The 36-byte requests of a backup: the index entry of one channel's second, the second's frame header list,
// one frame's data, and the recording size at a time (the same question as the index, asked of a whole range).
namespace BrenikBackupRequests {

constexpr int kRequestBytes = 36;
constexpr int kRecordBytes = 336;
constexpr int kRecordsPerList = 40;

// How many header records to ask for in a channel's list of one second: 40 hold a second of pictures with room
// to spare, and so the sound records of most models (64 ms each). Model code 13 records its sound in blocks of
// 20 ms, fifty of them a second: its sound channel is asked for 60, so that none is left unread.
int recordsPerList(int modelCode, bool soundChannel);

// Time of day as the recorder counts it: (seconds of the day + 32) x 16.
quint32 timeField(int hour, int minute, int second);
quint32 dayField(const TIMESTRUCT& t);

QByteArray index(int unit, int highestChannel, int channel, const TIMESTRUCT& second);
// entry: the channel's 16-byte index entry (storage unit in the top 3 bits of its last byte).
QByteArray headerList(int channel, QByteArrayView entry, int highestChannel, int records = kRecordsPerList);
// record: the frame's 336-byte header record; index: its place in the channel's list; position: its place in the
// time order of the second, from 1; frames: the frames of the second.
QByteArray frameData(int channel, int unit, QByteArrayView record, int frames, int index, int position);
QByteArray size(int unit, int channel, const TIMESTRUCT& day, int hour, int minute, int second);

}
