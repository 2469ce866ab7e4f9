// Frames the client sends, checked byte for byte against the protocol's tables.
#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/PrtcLoginDigest.h"
#include "client/net/velmar/PrtcLoginInfo.h"
#include "client/net/velmar/PrtcPtzControl.h"
#include "client/net/velmar/PrtcRequestBuilder.h"
#include "client/net/velmar/PrtcText.h"

#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text); // skips the spaces
}

// Does not check the offset, so the frame's size has to be known first. The pointer need not be
// aligned.
quint32 le32(const QByteArray& frame, int offset)
{
    return qFromLittleEndian<quint32>(frame.constData() + offset);
}

}

TEST(PrtcFrames, SetupInfoRequestIsHeaderAndEndMarkOnly)
{
    PrtcRequestBuilder builder;
    // Both sides are turned into spaced hex, so a failure prints readable bytes. The smallest
    // frame is 36 bytes: a 32-byte header and the 4-byte end mark. The type 0x16 is little-endian,
    // hence 1600.
    EXPECT_EQ(builder.setupInfo().toHex(' '),
              hex("50525443 1600 00 00 00000000 00000000 00000000 00000000 0000000000000000 454E4450").toHex(' '));
}

TEST(PrtcFrames, LiveRequestCarriesMasksAndRaisesSequence)
{
    PrtcRequestBuilder builder;
    // The three masks land in order at offsets 12, 16 and 20. Byte 6 is the sequence number,
    // raised before it is written, so the first request carries 1.
    const QByteArray first = builder.liveStream(0x0F, 0x01, 0x0F);
    EXPECT_EQ(first.toHex(' '),
              hex("50525443 0400 01 00 00000000 0F000000 01000000 0F000000 0000000000000000 454E4450").toHex(' '));
    EXPECT_EQ(builder.liveStream(0x0F, 0, 0).at(6), 2);
}

TEST(PrtcFrames, PtzFrameFields)
{
    PrtcRequestBuilder builder;
    // The group goes to byte 7, the channel to offset 12, the code to offset 16 and the speed to
    // offset 20. The last member decides whether the frame raises the sequence number.
    PrtcPtzCommand zoom {3, 2, 1, 4, true};
    EXPECT_EQ(builder.ptz(zoom).toHex(' '),
              hex("50525443 1100 01 02 00000000 03000000 01000000 04000000 0000000000000000 454E4450").toHex(' '));
    PrtcPtzCommand preset {3, 6, 7, 3, false};
    const QByteArray frame = builder.ptz(preset);
    EXPECT_EQ(frame.at(6), 1) << "a preset leaves the counter alone";
    EXPECT_EQ(frame.at(7), 6);
    EXPECT_EQ(le32(frame, 16), 7u);
}

TEST(PrtcFrames, SmallFramesAndTheirSequence)
{
    PrtcRequestBuilder builder;
    // Brings the sequence number to 1 first. The alarm and keep-alive frames below must then carry
    // that 1 without raising it.
    builder.liveStream(1, 0, 0);
    const QByteArray alarm = builder.alarmOut(2, true);
    EXPECT_EQ(alarm.size(), 36);
    EXPECT_EQ(alarm.at(6), 1);
    // Output and state are single bytes at 12 and 13, unlike the 32-bit fields of the live
    // request.
    EXPECT_EQ(alarm.at(12), 2);
    EXPECT_EQ(alarm.at(13), 1);
    EXPECT_EQ(quint8(builder.keepAlive().at(4)), 35);
    EXPECT_EQ(builder.keepAlive().at(6), 1);

    // 320 bytes of sound plus 36 bytes of framing give 356. The length at offset 8 counts the
    // payload alone, and the end mark follows at 32 + 320 = 352.
    const QByteArray talk = builder.audioData(QByteArray(320, 'x'));
    EXPECT_EQ(talk.size(), 356);
    EXPECT_EQ(le32(talk, 8), 320u);
    EXPECT_EQ(le32(talk, 352), 0x50444E45u);
}

TEST(PrtcFrames, LoginFrameResetsSequence)
{
    PrtcRequestBuilder builder;
    // Raises the sequence number to 5, so the 0 in the login frame shows a reset and not just a
    // fresh builder.
    for (int i = 0; i < 5; ++i)
        builder.liveStream(1, 0, 0);
    const QByteArray digest = PrtcLoginDigest::compute("12345678", "pw");
    const QByteArray login = builder.login(QStringLiteral("admin"), digest);
    // 32 bytes of header, 64 of payload and 4 of end mark. The payload is the user name field at
    // offset 32 and the 32-byte digest at offset 64.
    ASSERT_EQ(login.size(), 100);
    EXPECT_EQ(quint8(login.at(4)), 1);
    EXPECT_EQ(login.at(6), 0);
    EXPECT_EQ(le32(login, 8), 64u);
    // The name is UTF-16LE, two bytes for each letter, with zeros behind it.
    EXPECT_EQ(login.mid(32, 12), hex("61006400 6D006900 6E000000"));
    EXPECT_EQ(login.mid(64, 32), digest);
    EXPECT_EQ(le32(login, 96), 0x50444E45u);
    EXPECT_EQ(builder.liveStream(1, 0, 0).at(6), 1);
}

TEST(PrtcFrames, SequenceWrapsAfter255NumberedRequests)
{
    PrtcRequestBuilder builder;
    // 255 numbered requests bring the one-byte counter to its highest value; the next one wraps to
    // 0. A reply is matched against the latest number only, so 255 no longer answers after that.
    for (int i = 0; i < 255; ++i)
        builder.playInfo();
    EXPECT_EQ(builder.sequence(), 255);
    EXPECT_EQ(builder.liveStream(1, 0, 0).at(6), 0);
    EXPECT_TRUE(builder.answersLastRequest(0));
    EXPECT_FALSE(builder.answersLastRequest(255));
}

TEST(PrtcLoginDigest, MatchesSha256sumOfConstantAndUtf16Password)
{
    struct Case {
        QString password;
        const char* shellText; // same password as the shell sees it
    };
    // The cases differ in how much zero padding the 32-byte password block needs: the empty one is
    // all padding, "1234" takes 8 bytes and leaves 24, and the 16-character one fills the block
    // exactly. The third has characters outside ASCII.
    const Case cases[] = {
        {QStringLiteral(""), ""},
        {QStringLiteral("1234"), "1234"},
        {QString::fromUtf8("pässwörd€"), "pässwörd€"},
        {QStringLiteral("sixteen-chars-16"), "sixteen-chars-16"},
    };
    for (const Case& c : cases) {
        QProcess shell;
        // Works out the digest without the client's code: the constant as plain bytes, then the
        // password as UTF-16LE padded to 32 bytes. The padding length comes from the size of the
        // temporary file, whose name holds the shell's process id so that parallel runs do not
        // share it.
        const QString script = QStringLiteral(
            "{ printf %s 87654321; printf %s \"$1\" | iconv -f UTF-8 -t UTF-16LE > /tmp/prtc_pw.$$; "
            "cat /tmp/prtc_pw.$$; head -c $((32 - $(stat -c %s /tmp/prtc_pw.$$))) /dev/zero; rm -f /tmp/prtc_pw.$$; }"
            " | sha256sum | cut -c1-64");
        // The password goes in as $1 and not as part of the script, so the shell does not
        // interpret its characters. The second "sh" only fills $0.
        shell.start("sh", {"-c", script, "sh", QString::fromUtf8(c.shellText)});
        ASSERT_TRUE(shell.waitForFinished(10000));
        const QByteArray expected = shell.readAllStandardOutput().trimmed();
        EXPECT_EQ(PrtcLoginDigest::compute("87654321", c.password).toHex(), expected) << c.shellText;
    }
}

TEST(PrtcText, LongTextIsCutToSixteenUnitsWithoutSplittingAPair)
{
    // The two extra bytes lie behind the field. The first is set to 0xAB and must survive the
    // write.
    uchar field[PrtcText::kFieldBytes + 2] = {};
    field[PrtcText::kFieldBytes] = 0xAB;
    // The emoji takes two UTF-16 units, the 16th and 17th. Only the first would fit, so the whole
    // character is dropped and 15 letters remain.
    QString text = QString(15, 'a') + QString::fromUtf8("😀") + "tail";
    PrtcText::writeField(field, text);
    EXPECT_EQ(field[PrtcText::kFieldBytes], 0xAB) << "the field was overrun";
    EXPECT_EQ(PrtcText::readField(field, sizeof field), QString(15, 'a'));
    // Five bytes hold two whole units; the odd byte is left out.
    EXPECT_EQ(PrtcText::readField(field, 5), QStringLiteral("aa"));
}

TEST(PrtcPtz, SpeedAndRepeatTable)
{
    struct Step {
        int command, speed, range;
        bool sent;
        quint8 group;
        quint32 code, wireSpeed;
    };
    // The rows run in order on one control, so a row can depend on the one before it: the second
    // is dropped only because the first was sent. The wire speeds fit speed * 4 / range, rounded
    // down and kept within 1 to 4: 5 of 10 gives 2, 3 of 10 gives 1. In a row that is not sent the
    // last three numbers are not compared.
    const Step steps[] = {
        {1, 5, 10, true, 1, 1, 2},
        {1, 5, 10, false, 0, 0, 0},   // repeat of the pair
        {1, 10, 10, true, 1, 1, 4},   // new speed, same command
        {32, 5, 10, true, 0, 0, 0},   // stop
        {32, 5, 10, false, 0, 0, 0},  // same stop again
        {2, 0, 10, true, 1, 4, 1},    // speed 0 becomes 1
        {3, 99, 10, true, 1, 2, 4},   // above the range becomes 4
        {4, 3, 10, true, 1, 8, 1},
        {5, 3, 10, true, 3, 0, 1},
        {6, 3, 10, true, 3, 1, 1},
        {7, 3, 10, true, 2, 0, 1},
        {8, 3, 10, true, 2, 1, 1},
        {9, 3, 10, true, 0, 0, 0},
        {10, 3, 10, true, 0, 0, 0},
        {36, 7, 0, true, 0, 0, 0},    // a range of 0 does not divide by zero
        {2, 7, 0, true, 1, 4, 4},
        {11, 5, 10, false, 0, 0, 0},  // unknown command
    };
    PrtcPtzControl control;
    for (const Step& s : steps) {
        const auto out = control.map(s.command, 3, s.speed, s.range, 0);
        SCOPED_TRACE(testing::Message() << "command " << s.command << " speed " << s.speed);
        ASSERT_EQ(out.has_value(), s.sent);
        if (!out)
            continue;
        EXPECT_EQ(out->channel, 3);
        EXPECT_EQ(out->group, s.group);
        EXPECT_EQ(out->code, s.code);
        EXPECT_EQ(out->speed, s.wireSpeed);
        EXPECT_TRUE(out->numbered);
    }
}

TEST(PrtcPtz, PresetsBypassTheRepeatCheck)
{
    PrtcPtzControl control;
    // Sets the repeat pair that the last line of the test tries again.
    ASSERT_TRUE(control.map(1, 0, 5, 10, 0));
    for (int i = 0; i < 2; ++i) {
        // Storing a preset twice succeeds twice, where a movement would be dropped the second
        // time. The preset number travels as the code, and neither frame raises the sequence
        // number.
        const auto store = control.map(64, 0, 5, 10, 4);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->group, 5);
        EXPECT_EQ(store->code, 4u);
        EXPECT_EQ(store->speed, 0u);
        EXPECT_FALSE(store->numbered);
    }
    const auto go = control.map(65, 0, 5, 10, 4);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->group, 6);
    EXPECT_EQ(go->speed, 3u);
    EXPECT_FALSE(control.map(1, 0, 5, 10, 0)) << "the preset did not touch the repeat pair";
}

namespace {

QByteArray loginReply(quint32 result, int cameras, quint32 rights)
{
    // 560 bytes cover frame offsets 32 to 591, which is exactly where the last of the 16 titles
    // ends: 80 + 16 * 32 = 592.
    QByteArray payload(560, '\0');
    // Only offsets from 32 on may be written through this pointer, since lower ones would fall
    // before the payload. The result code therefore goes into the header further down.
    auto* p = reinterpret_cast<uchar*>(payload.data()) - 32; // index by frame offset
    p[40] = uchar(cameras);
    p[41] = 2;
    p[42] = 1;
    p[43] = 9;
    // These four bytes read as 0x04000001 in little-endian order, and firmwareOrdered() gives them
    // in the order they were sent, 0x01000004.
    p[44] = 1; p[45] = 0; p[46] = 0; p[47] = 4;
    p[61] = 20;
    p[62] = 3;
    qToLittleEndian<quint32>(rights, p + 64);
    qToLittleEndian<quint32>(0x0000000Du, p + 68);
    qToLittleEndian<quint32>(0x00000002u, p + 72);
    for (int i = 0; i < 16; ++i)
        PrtcText::writeField(p + 80 + 32 * i, QStringLiteral("Cam %1").arg(i + 1));
    PrtcHeader header(VLM_COMM_RSP_LOGIN);
    header.setU32(12, result);
    return QByteArray(reinterpret_cast<const char*>(header.data()), 32) + payload;
}

// A payloadBytes of -1 passes on everything behind the 32-byte header; a smaller count plays a
// reply that was cut short.
PrtcLoginInfo parse(const QByteArray& frame, qsizetype payloadBytes = -1)
{
    const PrtcHeader header = PrtcHeader::fromBytes(reinterpret_cast<const uchar*>(frame.constData()));
    return PrtcLoginInfo::parse(header, QByteArrayView(frame).sliced(32, payloadBytes < 0 ? frame.size() - 32 : payloadBytes));
}

}

TEST(PrtcLoginReply, FieldsMapAndCountsAreCapped)
{
    // The reply claims 40 cameras and 20 sensors and both come out as 16. The audio and alarm
    // counts are below the cap and pass unchanged.
    const PrtcLoginInfo info = parse(loginReply(0, 40, 0x1F));
    EXPECT_EQ(info.cameraCount, 16) << "a count above 16 would overrun the client's records";
    EXPECT_EQ(info.audioCount, 2);
    EXPECT_EQ(info.sensorCount, 16);
    EXPECT_EQ(info.alarmCount, 3);
    EXPECT_TRUE(info.pal);
    EXPECT_EQ(info.deviceValue, 9);
    EXPECT_EQ(info.firmware, 0x04000001u);
    EXPECT_EQ(info.firmwareOrdered(), 0x01000004u);
    EXPECT_EQ(info.videoPresent, 0x0Du);
    EXPECT_EQ(info.ptzMask, 2u);
    ASSERT_EQ(info.titles.size(), 16);
    EXPECT_EQ(info.titles.at(15), QStringLiteral("Cam 16"));
}

TEST(PrtcLoginReply, RightsTable)
{
    const struct {
        quint32 word, rights;
    } cases[] = {
        {0x0B, 0}, {0x04, 0x40}, {0x05, 0x440}, {0x06, 0x140}, {0x0C, 0x240}, {0x14, 0xC0}, {0x1F, 0x7C0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(loginReply(0, 4, c.word)).userRights(), c.rights) << c.word;
}

TEST(PrtcLoginReply, RefusalAndShortReply)
{
    EXPECT_EQ(parse(loginReply(3, 4, 0x1F)).result, 3u);
    // The payload still says 4 cameras, but a result other than 0 keeps its fields from being
    // taken over.
    EXPECT_EQ(parse(loginReply(3, 4, 0x1F)).cameraCount, 0);
    // A reply cut after the first title: later fields read as empty, nothing is read past the end.
    const PrtcLoginInfo cut = parse(loginReply(0, 4, 0x1F), 80 + 32 - 32 + 6);
    // The cut leaves 86 payload bytes, up to frame offset 118. The camera count at 40 and the
    // whole first title are inside. The second title starts at 112 and keeps 6 bytes, three
    // letters, and the third would start at 144.
    EXPECT_EQ(cut.cameraCount, 4);
    ASSERT_EQ(cut.titles.size(), 4);
    EXPECT_EQ(cut.titles.at(0), QStringLiteral("Cam 1"));
    EXPECT_EQ(cut.titles.at(1), QStringLiteral("Cam"));
    EXPECT_TRUE(cut.titles.at(2).isEmpty());
}
