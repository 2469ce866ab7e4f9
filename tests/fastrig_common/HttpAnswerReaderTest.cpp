/*
 * Drives the HTTP answer reader through complete, cut, oversized and broken answers and checks its
 * state, status and body. The reader is fed pieces of any size and told separately when the peer
 * closes, so the same bytes must give the same end however they are split. A second test feeds
 * answers that are nearly all framing, to show that the limit also covers bytes that never reach
 * the body.
 */
#include "fastrig_common/HttpAnswerReader.h"

#include <gtest/gtest.h>

namespace {

using State = HttpAnswerReader::State;

// One answer and what the reader must report for it. Status and body are also compared for failed
// answers: the status is 0 until a valid status line was read, and the body holds whatever arrived
// before the failure.
struct Case
{
    const char *name;
    QByteArray answer;
    bool closed; // the peer closes the connection after the answer's bytes
    State state;
    int status;
    QByteArray body;
};

// Each answer read whole and read a byte at a time ends the same; a limit of 8 bytes is in force.
TEST(HttpAnswerReader, ReadsRecorderAnswers)
{
    const QByteArray big(20, 'J');
    // With the limit of 8, the chunked case of 3 + 10 bytes ends Overlong with the first eight,
    // "abc01234". Chunked coding outranks a Content-Length, so the 99 in the trailer case is
    // ignored. A 100 answer is skipped and the next one read, but a 101 is refused. Bytes after a
    // complete answer, such as "MORE", don't enter the body.
    const Case cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloMORE", false, State::Done, 200, "hello"},
        {"length, bare line feeds", "HTTP/1.0 200 OK\nContent-length:  3\n\nabc", false, State::Done, 200, "abc"},
        {"to the close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n<end>\n", true, State::Done, 200, "<end>\n"},
        {"to the close, not yet closed", "HTTP/1.1 200 OK\r\n\r\nabc", false, State::Reading, 200, "abc"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=1\r\nabc\r\nA\r\n0123456789\r\n0\r\n\r\n",
         false, State::Overlong, 200, "abc01234"},
        {"chunked, trailer", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 99\r\n\r\n"
                             "2\r\nok\r\n0\r\nX-T: 1\r\n\r\n",
         false, State::Done, 200, "ok"},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false,
         State::Done, 200, "ok"},
        {"error status", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", false, State::Done, 404, "gone"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Done, 204, ""},
        {"flood without a length", "HTTP/1.1 200 OK\r\n\r\n" + big, false, State::Overlong, 200, "JJJJJJJJ"},
        {"flood past its length", "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n" + big, false, State::Overlong, 200,
         "JJJJJJJJ"},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true, State::Malformed, 200, "hel"},
        {"header cut short", "HTTP/1.1 200 OK\r\nContent-", true, State::Malformed, 200, ""},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n", false, State::Malformed, 0, ""},
        {"bad status", "HTTP/1.1 2000 OK\r\n\r\n", false, State::Malformed, 0, ""},
        {"switching protocols", "HTTP/1.1 101 Switching\r\n\r\n", false, State::Malformed, 101, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", false,
         State::Malformed, 200, ""},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, State::Malformed, 200, ""},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::Malformed,
         200, ""},
        {"chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokXX\r\n", false,
         State::Malformed, 200, "ok"},
        {"header line without end", "HTTP/1.1 200 OK\r\nX: " + QByteArray(9000, 'a'), false, State::Malformed, 200,
         ""},
        {"header without end", "HTTP/1.1 200 OK\r\n" + QByteArray("X: a\r\n").repeated(12000), false,
         State::Malformed, 200, ""},
    };
    for (const Case &c : cases) {
        // Single bytes put a piece boundary at each position, also between CR and LF and inside
        // chunk sizes, so a reader that expects a whole line in one call fails here.
        for (bool bytewise : {false, true}) {
            // The reader carries its state from call to call, so each run needs a new one.
            HttpAnswerReader reader(8);
            if (bytewise) {
                for (char ch : c.answer)
                    reader.Feed(QByteArrayView(&ch, 1));
            } else {
                reader.Feed(c.answer);
            }
            // Closing completes an answer that gave no length, but makes one that still owes
            // header or body bytes Malformed.
            if (c.closed)
                reader.Close();
            const std::string what = std::string(c.name) + (bytewise ? " (bytewise)" : "");
            EXPECT_EQ(reader.state(), c.state) << what;
            EXPECT_EQ(reader.Status(), c.status) << what;
            EXPECT_EQ(reader.Body(), c.body) << what;
        }
    }
}

// Framing that carries next to no body, fed until the reader gives up: it does so within the limit and the framing
// room (64 KiB) of bytes read, wherever in the framing the bytes go.
TEST(HttpAnswerReader, FramingCountsAgainstTheLimit)
{
    const QByteArray start = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The first two pieces are valid chunks of about 8000 framing bytes for one body byte; the
    // third is a single trailer line.
    const struct
    {
        const char *name;
        QByteArray repeated;
        State state;
    } cases[] = {
        {"chunk extensions", "1;" + QByteArray(8000, 'e') + "\r\nJ\r\n", State::Overlong},
        {"padded chunk sizes", "1" + QByteArray(8000, ' ') + "\r\nJ\r\n", State::Overlong},
        {"trailer lines", "X-T: " + QByteArray(8000, 't') + "\r\n", State::Malformed},
    };
    constexpr qsizetype kLimit = 1 << 20;
    for (const auto &c : cases) {
        HttpAnswerReader reader(kLimit);
        qint64 fed = start.size();
        reader.Feed(start);
        // Trailer lines can only follow the last chunk, so this case first gets a one-byte chunk
        // and the zero chunk, nine bytes in all.
        if (c.state == State::Malformed) {
            reader.Feed("1\r\nJ\r\n0\r\n");
            fed += 9;
        }
        const QByteArray piece = c.repeated.repeated(8);
        // The 64 MiB bound only stops the loop if the reader never gives up; the state check then
        // fails instead of the test hanging.
        while (reader.state() == State::Reading && fed < (qint64(64) << 20)) {
            reader.Feed(piece);
            fed += piece.size();
        }
        EXPECT_EQ(reader.state(), c.state) << c.name;
        // One piece of slack, because fed grows by whole pieces while the reader may stop anywhere
        // inside the last one.
        EXPECT_LE(fed, kLimit + 64 * 1024 + piece.size()) << c.name;
        // At about 8000 bytes for each body byte, 1 MiB of input carries only some 130 of them, so
        // it is the framing that ends the chunk cases.
        EXPECT_LE(reader.Body().size(), kLimit) << c.name;
    }
}

} // namespace
