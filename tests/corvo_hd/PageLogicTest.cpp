/*
 * Checks the value converters and the channel pager behind the settings pages, with no window
 * open. Each test turns stored codes into captions or slots, or scroll actions into positions, and
 * where both directions exist it goes back again. What matters throughout is that odd stored
 * values survive being shown and read back. The tests share no state.
 */
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/Captions.h"
#include "corvo_hd/widgets/ChannelPager.h"
#include "corvo_hd/widgets/FrameRates.h"
#include "corvo_hd/widgets/QualityCodes.h"
#include "corvo_hd/widgets/SerialCodes.h"

#include <gtest/gtest.h>

using namespace corvo;

TEST(SerialCodesTest, TextAndParseInBothCodeSets)
{
    // Codes stand in the order baud, data bits, parity, stop bits. The two sets number the same
    // setting differently: 57600 is 16 with swap 1 and 4097 with swap 0.
    const struct {
        int swap;
        SerialCodes codes;
        const char *text;
    } rows[] = {
        {1, {16, 768, 4096, 1024}, "57600-8E2"},
        {1, {13, 768, 8192, 0}, "9600-8O1"},
        {0, {4097, 48, 0, 0}, "57600-8N1"},
        {0, {11, 0, 512, 64}, "2400-5O2"},
        {0, {999, 7, 768, 3}, "4800-8N1"}, // unknown codes show the defaults
    };
    for (const auto &r : rows) {
        EXPECT_EQ(r.codes.Text(r.swap), QString::fromLatin1(r.text)) << r.text;
        EXPECT_EQ(SerialCodes::Parse(QString::fromLatin1(r.text), r.codes, r.swap), r.codes)
            << r.text << ": an unedited caption keeps every code, known or not";
    }
    // An edited caption takes the edited parts only.
    const SerialCodes odd{999, 7, 768, 3};
    // Baud and parity change, so 999 becomes 13 and 768 becomes 4096; the untouched 8 and 1 keep
    // their unknown codes 7 and 3.
    const SerialCodes edited = SerialCodes::Parse(QStringLiteral("9600-8E1"), odd, 1);
    EXPECT_EQ(edited, (SerialCodes{13, 7, 4096, 3}));
    EXPECT_EQ(SerialCodes::Parse(QStringLiteral("4800-8N2"), odd, 0).stopBits, 64);
    EXPECT_EQ(SerialCodes::CodeOf(SerialCodes::Parity, QStringLiteral("ODD"), 1), 8192);
    EXPECT_EQ(SerialCodes::CodeOf(SerialCodes::Baud, QStringLiteral("57600"), 0), 4097);
    EXPECT_EQ(SerialCodes::CodeOf(SerialCodes::Baud, QStringLiteral("115200"), 0), -1);
}

TEST(FrameRatesTest, ListsStoredAndShown)
{
    EXPECT_EQ(FrameRates::List(0).size(), 11);
    EXPECT_EQ(FrameRates::List(1).size(), 10);
    EXPECT_EQ(FrameRates::List(0).last(), QStringLiteral("30"));
    EXPECT_EQ(FrameRates::List(2).last(), QStringLiteral("25"));
    // Stored rates are whole numbers, and halves go to the even neighbour: 7.5 is kept as 8, but
    // 12.5 as 12, not 13.
    EXPECT_EQ(FrameRates::Stored(QStringLiteral("7.5")), 8);
    EXPECT_EQ(FrameRates::Stored(QStringLiteral("12.5")), 12);
    EXPECT_EQ(FrameRates::Stored(QString()), 0);
    EXPECT_EQ(FrameRates::Shown(8), QStringLiteral("7.5"));
    EXPECT_EQ(FrameRates::Shown(12), QStringLiteral("12.5"));
    EXPECT_EQ(FrameRates::Shown(30), QStringLiteral("30"));
    EXPECT_EQ(FrameRates::IndexOf(8, 0), 7);
    EXPECT_EQ(FrameRates::IndexOf(12, 1), 8);
    EXPECT_EQ(FrameRates::IndexOf(12, 0), -1);
    EXPECT_EQ(FrameRates::IndexOf(30, 0), 10);
    EXPECT_EQ(FrameRates::IndexOf(25, 0), -1);
    EXPECT_EQ(FrameRates::IndexOf(-3, 0), -1);
}

TEST(QualityCodesTest, SlotsAndNextSlot)
{
    // Four zeros mean no table, so the model picks the codes: slot 2 is 28 for model 1 and 29 for
    // model 3.
    const QualityCodes plain({0, 0, 0, 0}, 1);
    const QualityCodes model3({0, 0, 0, 0}, 3);
    const QualityCodes table({20, 24, 28, 32}, 1);
    EXPECT_EQ(plain.code(2), 28);
    EXPECT_EQ(model3.code(2), 29);
    EXPECT_EQ(table.code(1), 24);
    EXPECT_EQ(table.slotOf(12316), 1) << "the fixed NORMAL code under a table";
    EXPECT_EQ(plain.slotOf(12316), -1);
    EXPECT_EQ(plain.shown(12316), QStringLiteral("?"));
    EXPECT_EQ(table.shown(32), QStringLiteral("HIGHEST"));

    // The next slot's code is returned, as 30 gives the 28 of slot 2, and the last slot goes round
    // to the first, as 26 gives 32.
    EXPECT_EQ(plain.next(26), 32);
    EXPECT_EQ(model3.next(29), 28);
    EXPECT_EQ(table.next(8218), 32);
    EXPECT_EQ(plain.next(31), 31) << "no slot: unchanged";
    EXPECT_EQ(plain.next(30), 28);
    EXPECT_EQ(model3.next(30), 29);
}

TEST(ChannelPagerTest, LinesPagesAndThumb)
{
    ChannelPager p;
    p.reset(16);
    // Four channels show at once, so the last start position is 16 - 4 = 12, and paging further
    // stays there.
    EXPECT_EQ(p.maximum(), 12);
    int shown[4];
    for (int &s : shown)
        s = *p.scroll(ChannelPager::PageDown);
    EXPECT_EQ(shown[0], 4);
    EXPECT_EQ(shown[1], 8);
    EXPECT_EQ(shown[2], 12);
    EXPECT_EQ(shown[3], 12);
    EXPECT_EQ(*p.scroll(ChannelPager::LineDown), 12);

    // Paging lands on multiples of four: from 6, up gives 0 rather than 2, and down gives 8 rather
    // than 10.
    EXPECT_EQ(*p.scroll(ChannelPager::ThumbTrack, 6), 6);
    EXPECT_EQ(*p.scroll(ChannelPager::PageUp), 0);
    p.scroll(ChannelPager::ThumbTrack, 6);
    EXPECT_EQ(*p.scroll(ChannelPager::PageDown), 8);
    EXPECT_FALSE(p.scroll(ChannelPager::ThumbRelease, 3).has_value()) << "the release only sets the bar";
    EXPECT_EQ(p.position(), 3);
    EXPECT_EQ(*p.scroll(ChannelPager::LineUp), 2);

    // Four channels or fewer leave nothing to scroll, yet the actions still return a position, 0.
    for (const int channels : {4, 0, -5}) {
        p.reset(channels);
        EXPECT_EQ(p.maximum(), 0) << channels;
        EXPECT_EQ(*p.scroll(ChannelPager::PageDown), 0);
        EXPECT_EQ(*p.scroll(ChannelPager::LineUp), 0);
    }
    p.reset(99);
    EXPECT_EQ(p.maximum(), 12) << "bounded by the model's 16 channels";
}

TEST(CaptionsTest, OnOffAndNumbers)
{
    EXPECT_EQ(Captions::OnOff(0), QStringLiteral("OFF"));
    EXPECT_EQ(Captions::OnOff(1), QStringLiteral("ON"));
    EXPECT_EQ(Captions::OnOff(2), QStringLiteral("2"));
    // The second argument is the stored value, which a caption other than ON or OFF must leave
    // alone.
    EXPECT_EQ(Captions::FromOnOff(QStringLiteral("2"), 2), 2);
    EXPECT_EQ(Captions::FromOnOff(QStringLiteral("ON"), 2), 1);
    EXPECT_EQ(Captions::Seconds(5), QStringLiteral("5 SEC"));
    EXPECT_EQ(Captions::LeadingNumber(QStringLiteral("5 SEC")), 5);
    EXPECT_EQ(Captions::LeadingNumber(QStringLiteral("8080x")), 8080);
    EXPECT_EQ(Captions::LeadingNumber(QString()), 0);
    // Too large for a 32-bit int, so the result is 0 and not a wrapped number.
    EXPECT_EQ(Captions::LeadingNumber(QStringLiteral("99999999999")), 0);
}
