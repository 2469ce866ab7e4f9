/*
 * Feeds arbitrary bytes in small pieces to the reply assembler and the HTTP answer reader, and
 * whole to the body splitter.
 */
#include "fastrig_common/HttpAnswerReader.h"
#include "fastrig_common/HttpReply.h"
#include "fastrig_common/ReplyAssembler.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    ReplyAssembler assembler;
    // Seven and five byte steps cut frames and lines at shifting places; qMin shortens the last
    // piece.
    for (qsizetype i = 0; i < input.size(); i += 7)
        assembler.Feed(QByteArrayView(input).sliced(i, qMin<qsizetype>(7, input.size() - i)));
    HttpReply::Split(input);
    HttpAnswerReader answer(4096);
    for (qsizetype i = 0; i < input.size(); i += 5)
        answer.Feed(QByteArrayView(input).sliced(i, qMin<qsizetype>(5, input.size() - i)));
    answer.Close();
    return 0;
}
