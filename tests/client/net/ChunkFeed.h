#pragma once

// Test and fuzz helpers of the receive paths: bytes handed to a receiver as a socket would, in notifications of
// at most `chunk` bytes, each read in as many reads as the receiver makes.
#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <functional>

namespace ChunkFeed {

using ReadFn = std::function<qint64(char*, qint64)>;

// receive(read, budget) takes one notification's bytes and returns how many it took; feeding stops when a
// notification takes nothing (the receiver has given up the stream).
template <class Receive>
void Feed(QByteArrayView bytes, qsizetype chunk, Receive receive)
{
    for (qsizetype pos = 0; pos < bytes.size();) {
        const qsizetype end = std::min(bytes.size(), pos + std::max<qsizetype>(chunk, 1));
        qsizetype at = pos;
        const ReadFn read = [&](char* dest, qint64 n) {
            const qint64 take = std::min<qint64>(n, end - at);
            std::memcpy(dest, bytes.data() + at, size_t(take));
            at += take;
            return take;
        };
        receive(read, qint64(end - pos));
        if (at == pos)
            return;
        pos = at;
    }
}

}
