/*
 * Feeds word lists to ParseCommandLine and compares the window title and camera name it returns,
 * printing the words of a failing row.
 */
#include "websetup/WebSetupCommandLine.h"

#include <gtest/gtest.h>

using websetup::ParseCommandLine;

TEST(WebSetupCommandLine, WordTable)
{
    // A second -T replaces the earlier title, so "A B" becomes "C", but a -T with nothing after it
    // keeps "X". Lower-case -t is ordinary text.
    const struct {
        QStringList words;
        QString title;
        QString name;
    } rows[] = {
        {{"-T", "RemoteSetup", "-N", "Front", "Door"}, "RemoteSetup", "Front Door"},
        {{"-T", "RemoteSetup", "-N", "Front   Door"}, "RemoteSetup", "Front Door"},
        {{"Hello", "-N", "Cam"}, " Hello", "Cam"},
        {{"-T"}, "", ""},
        {{"-N", "Cam", "-T"}, "", "Cam"},
        {{"-T", "X", "-N", "Cam", "-T"}, "X", "Cam"},
        {{"-N", "A", "-T", "B"}, "B", "A"},
        {{"-T", "A", "-t", "b", "-N", "C", "-n", "d"}, "A -t b", "C -n d"},
        {{"-T", "A", "B", "-T", "C"}, "C", ""},
        {{}, "", ""},
    };
    for (const auto &r : rows) {
        const auto got = ParseCommandLine(r.words);
        EXPECT_EQ(got.title, r.title) << r.words.join('|').toStdString();
        EXPECT_EQ(got.name, r.name) << r.words.join('|').toStdString();
    }
}
