// The CGI request reader of the simulated HTTP recorder: whole, partial, pipelined and bad requests.
#include "tools/recsim/HttpRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpRequest, GetAndPostWithDecodedValues)
{
    // Three requests share one inbox: a GET without a body, a POST whose 34 bytes include the
    // final newline, and the start of a third.
    QByteArray inbox = "GET /cgi-bin/webapp.cgi?MODE=0&ID=ADMIN&PW=p%40ss%26w%20rd&CH=FFFF HTTP/1.1\r\nHost: x\r\n\r\n"
                       "POST /cgi-bin/webapp.cgi? HTTP/1.1\r\nContent-Length: 34\r\n\r\nMODE=5&CID=3&OP=3&CH=F&LEN=1&REQ=\n"
                       "GET /cgi";
    HttpRequest get, post, rest;
    ASSERT_EQ(HttpRequest::take(inbox, &get), HttpRequest::Parse::Complete);
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path, "/cgi-bin/webapp.cgi");
    // The values are decoded after the query is split at its ampersands; the other way round, %26
    // would cut the password short.
    EXPECT_EQ(get.params.value("PW"), QStringLiteral("p@ss&w rd"));
    EXPECT_EQ(get.intParam("MODE"), 0);
    EXPECT_EQ(get.headers.value("host"), "x");
    ASSERT_EQ(HttpRequest::take(inbox, &post), HttpRequest::Parse::Complete);
    EXPECT_EQ(post.intParam("OP"), 3);
    EXPECT_EQ(post.params.value("REQ"), QStringLiteral("\n"));
    EXPECT_EQ(HttpRequest::take(inbox, &rest), HttpRequest::Parse::Incomplete);
    // An incomplete request stays in the inbox untouched, so that later bytes can finish it.
    EXPECT_EQ(inbox, "GET /cgi");
}

TEST(HttpRequest, BadRequestsAreRefused)
{
    // The last entry has no line end at all: it must be refused for its length, not held as
    // incomplete.
    const QByteArray bad[] = {
        "HELLO\r\n\r\n",
        "GET /x HTTP/1.1\r\nContent-Length: -4\r\n\r\n",
        "POST /x HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n",
        "GET /x FTP/1.0\r\n\r\n",
        QByteArray(9000, 'a'),
    };
    for (const QByteArray& b : bad) {
        QByteArray inbox = b;
        HttpRequest r;
        EXPECT_EQ(HttpRequest::take(inbox, &r), HttpRequest::Parse::Bad) << b.left(40).toStdString();
    }
}

}
