// The Focus playback state: channel requests byte by byte, the transport table and the gating by the day's
// recorded channels.
#include "client/net/focus/FocusPlayControl.h"
#include "client/net/focus/FocusPlayPacer.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using C = FocusPlayControl::Command;

TIMESTRUCT at(int h, int m, int s)
{
    TIMESTRUCT t;
    t.wYear = 2024;
    t.btMonth = 3;
    t.btDay = 7;
    t.btHour = quint8(h);
    t.btMinute = quint8(m);
    t.btSecond = quint8(s);
    return t;
}

QStringList heads(const QList<QByteArray>& packets)
{
    QStringList out;
    for (const QByteArray& p : packets)
        out.append(QString::fromLatin1(p.first(8).toHex()) + "/" + QString::number(quint8(p[12 + (p.startsWith(QByteArray::fromHex("0a000002")) ? 3 : 0)])));
    return out;
}

FocusPlayControl playing()
{
    FocusPlayControl play;
    play.setCameras(4, 0xF);
    play.setRecorded(0x5);
    play.selectChannels(false, 0xF);
    play.playTime(at(10, 20, 30), 1000);
    QList<C> resume;
    play.onOpen(1, 0, &resume);
    play.onOpen(1, 2, &resume);
    play.transport(6);
    play.onPlay(1);
    return play;
}

}

TEST(FocusPlayControl, ChannelRequestsAndGating)
{
    EXPECT_EQ(FocusPlayControl::channelOpen(3, true, at(10, 20, 30), 3).toHex(),
              "0a00000200000001" "0000000e" "00000b03" "0134d7b3" "00018e8e" "0003");
    FocusPlayControl play;
    play.setCameras(4, 0xB);
    play.setRecorded(0x7);
    EXPECT_TRUE(play.selectChannels(false, 0xF).isEmpty()) << "nothing opens before a play time";
    EXPECT_EQ(play.playMask(), 0x3u) << "recorded, allowed and wanted";
    const QList<QByteArray> opens = play.playTime(at(10, 20, 30), 5000);
    EXPECT_EQ(heads(opens), QStringList({"0a00000200000001/0", "0a00000200000001/1"}));
    EXPECT_EQ(play.referenceClock(), 5000);
    EXPECT_EQ(play.position() % 60000, 59000) << "not playing forward: second 59";

    // A second-stream change closes what is open and reopens with stream kind 11 (direction known once playing).
    QList<C> resume;
    play.onOpen(1, 0, &resume);
    play.onOpen(1, 1, &resume);
    play.transport(6);
    play.onPlay(1);
    const QList<QByteArray> swap = play.selectChannels(true, 0x3);
    ASSERT_EQ(swap.size(), 4);
    EXPECT_TRUE(swap[0].startsWith(QByteArray::fromHex("0a090000")));
    EXPECT_EQ(quint8(swap[2][14]), 11);

    // A refused open closes the channel and counts as video loss.
    EXPECT_EQ(heads(play.onOpen(5, 1, &resume)), QStringList({"0a09000000000001/1"}));
    EXPECT_EQ(play.videoLossMask(), 0x2u);
    // Per-channel requests only for a recorded channel; an open one without recordings is closed.
    play.onOpen(1, 0, &resume);
    play.setRecorded(0x2);
    EXPECT_EQ(heads(play.streamControl({0, FocusPlayControl::ResumeChannel, 0}, 0)), QStringList({"0a09000000000001/0"}));
    EXPECT_TRUE(play.streamControl({3, FocusPlayControl::ResumeChannel, 0}, 0).isEmpty());
}

TEST(FocusPlayControl, TransportTable)
{
    FocusPlayControl play = playing();
    ASSERT_EQ(play.state(), 6);
    // Fast forward three times: x2 with no request, a fast-play request, then x8 with no request.
    EXPECT_TRUE(play.transport(7).commands.isEmpty());
    EXPECT_EQ(play.speed(), 6);
    EXPECT_EQ(play.transport(7).commands, QList<C>({{-1, FocusPlayControl::FastPlay, 1}}));
    EXPECT_EQ(play.requestedSpeed(), 5);
    play.onFastPlay(1);
    EXPECT_EQ(play.state(), 7);
    EXPECT_EQ(play.speed(), 5);
    EXPECT_TRUE(play.transport(7).commands.isEmpty());
    EXPECT_EQ(play.speed(), 4);

    // The fast-play request carries return code 0, the backward play with the same code 1.
    play.setPosition(play.position());
    const QList<QByteArray> fast = play.streamControl({0, FocusPlayControl::FastPlay, 1}, 0);
    ASSERT_FALSE(fast.isEmpty());
    EXPECT_EQ(fast.last().first(8).toHex(), "0a06000500000000");
    const QList<QByteArray> back = play.streamControl({0, FocusPlayControl::Play, 0}, 0);
    EXPECT_EQ(back.last().first(8).toHex(), "0a06000500000001");

    // Play backward, then fast backward only changes the pacing, down to step 2.
    EXPECT_EQ(play.transport(5).commands, QList<C>({{-1, FocusPlayControl::Play, 0}}));
    play.onPlay(1);
    EXPECT_EQ(play.state(), 5);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(play.transport(4).commands.isEmpty());
    EXPECT_EQ(play.speed(), 2);

    // Step forward while playing forward at normal speed: play forward once, then only reads.
    play.transport(6);
    play.onPlay(1);
    const FocusPlayControl::Transport step = play.transport(8);
    EXPECT_EQ(step.commands, QList<C>({{-1, FocusPlayControl::Play, 1}}));
    EXPECT_TRUE(step.notifyVideo);
    const FocusPlayControl::Transport again = play.transport(8);
    EXPECT_TRUE(again.commands.isEmpty());
    EXPECT_TRUE(again.notifyVideo);

    // Pause while stepping sends nothing but still pauses.
    EXPECT_TRUE(play.transport(1).commands.isEmpty());
    EXPECT_EQ(play.state(), 1);
}

TEST(FocusPlayPacer, DueTimesDirectionReanchorAndFarFrames)
{
    using V = FocusPlayPacer::Verdict;
    FocusPlayPacer pacer;
    const qint64 base = 1'700'000'000'000;
    pacer.anchor(base, 10'000);
    // Forward at step 4 (x8): 800 ms ahead is due once more than 100 ms have passed.
    const std::vector<FocusPlayPacer::Candidate> one {{2, base + 800}};
    EXPECT_EQ(pacer.decide(one, 6, 4, 10'100).verdict, V::Hold) << "x1 in state 6";
    EXPECT_EQ(pacer.decide(one, 7, 4, 10'100).verdict, V::Hold);
    EXPECT_EQ(pacer.decide(one, 7, 4, 10'101).verdict, V::Deliver);
    EXPECT_EQ(FocusPlayPacer::factor(7, 5), 4);
    EXPECT_EQ(FocusPlayPacer::factor(8, 2), 1);

    // Forward takes the earliest, backward the latest, the first channel on ties.
    const std::vector<FocusPlayPacer::Candidate> three {{0, base + 500}, {1, base + 300}, {3, base + 500}};
    EXPECT_EQ(pacer.decide(three, 6, 7, 20'000).index, 1);
    EXPECT_EQ(pacer.decide(three, 5, 7, 20'000).index, 0);
    EXPECT_EQ(pacer.decide(three, 1, 7, 20'000).verdict, V::Nothing) << "paused";
    EXPECT_EQ(pacer.decide(three, 8, 7, 10'000).verdict, V::Deliver) << "steps are due at once";

    // A gap: held, and after 3 s the pacing re-anchors at the next frame.
    FocusPlayPacer gap;
    gap.anchor(base, 0);
    const std::vector<FocusPlayPacer::Candidate> later {{0, base + 600'000}};
    EXPECT_EQ(gap.decide(later, 6, 7, 1000).verdict, V::Hold);
    EXPECT_EQ(gap.decide(later, 6, 7, 4000).verdict, V::Hold);
    EXPECT_EQ(gap.decide(later, 6, 7, 4001).verdict, V::Hold);
    EXPECT_EQ(gap.referencePosition(), base + 600'000);
    EXPECT_EQ(gap.decide(later, 6, 7, 4002).verdict, V::Deliver);

    // Fast play: a frame more than 60 s from the position is dropped when it comes due.
    FocusPlayPacer fast;
    fast.anchor(base, 0);
    EXPECT_EQ(fast.decide({{0, base + 61'000}}, 7, 2, 1906).verdict, V::Hold);
    EXPECT_EQ(fast.decide({{0, base + 61'000}}, 7, 2, 1907).verdict, V::Drop);
}

// A play of every channel from each one's picture: the position counts in the channel's current file, from its first
// millisecond on; a channel whose recorder has gone on to another file is opened again at that picture's second, in
// the play's direction, and its play waits for the file.
TEST(FocusPlayControl, PlayOfEveryChannelFromEachOnesPicture)
{
    FocusPlayControl play = playing();
    const qint64 minute = QDateTime(QDate(2024, 3, 7), QTime(10, 20)).toMSecsSinceEpoch();
    play.setFile(0, minute, minute + 60000, 60000);
    play.setFile(2, minute + 60000, minute + 120000, 60000); // the recorder sends the next minute's file
    std::array<qint64, FocusPlayControl::kChannels> from;
    from.fill(-1);
    from[0] = minute;
    from[2] = minute + 59500;
    quint32 reopened = 0;
    QList<QByteArray> out = play.playAll({-1, FocusPlayControl::Play, 0}, from, 0, &reopened);
    out.removeIf([](const QByteArray& p) { return p.startsWith(QByteArray::fromHex("0a020008")); }); // resumes
    EXPECT_EQ(reopened, 0x4u);
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].toHex(), "0a06000500000001" "00000006" "00" "00000000" "00") << "backward from the file's start";
    EXPECT_EQ(heads({out[1], out[2]}), QStringList({"0a09000000000001/2", "0a00000200000001/2"}));
    EXPECT_EQ(out[2].mid(16, 10).toHex(), "0134d7b3" "00018eab" "0003") << "10:20:59, backward";
    play.setFile(2, minute, minute + 60000, 60000);
    EXPECT_EQ(play.playFrom(2, 0, false, minute + 59500).last().toHex(), "0a06000500000001" "00000006" "02" "0000e86c" "00");
}
