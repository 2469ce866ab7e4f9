// The system area's sub-pages over the image fixture, the language switch across the editor, and
// the CJK faces for the Japanese and Korean tables.
#include "plumosetup/pages/CDialogSetupCamera.h"
#include "plumosetup/pages/CDialogSetupDisplay.h"
#include "plumosetup/pages/CDialogSetupPlay.h"
#include "plumosetup/pages/CDialogSetupSysSet.h"
#include "plumosetup/pages/CDialogSetupSysSetHDD.h"
#include "plumosetup/pages/CDialogSetupSysSetPW.h"
#include "plumosetup/pages/CDialogSetupSysSetPwUser.h"
#include "plumosetup/pages/CDialogSetupSysSetPwUserCh.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupStyle.h"
#include "plumosetup/ui/SetupText.h"
#include "tests/plumosetup/pages/PageFixture.h"
#include "tests/tools/Shots.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace PageFixture;

namespace {

// Opens the system area at page index 6, clicks the given row and returns the sub-page filed under
// that row's id. The result can be null, so callers assert it before use. Callers that already
// have a sub-page open first go back with OpenPage(0).
CDialogSetupBase* openSystem(Editor& e, int row)
{
    auto* area = e.open<CDialogSetupSysSet>(6);
    area->RowButton(row)->click();
    return area->SubPage(CDialogSetupBase::kFirstRowId + row);
}

}

TEST(SystemPages, NameBuzzerAndDisks)
{
    Editor e(4);
    QByteArray image = fixture();
    image[9756] = 0; // buzzer off
    e.menu->SetSetupData(image);
    CDialogSetupBase* id = openSystem(e, 0);
    ASSERT_TRUE(id);
    // In Qt button text a doubled ampersand stands for one visible ampersand; a single one would
    // mark a shortcut key.
    EXPECT_EQ(e.open<CDialogSetupSysSet>(6)->RowButton(0)->text(), QString::fromUtf8("DVR Name && ID  ▶"));
    // Twenty letters are entered, but the field stores 16 UTF-16 units, low byte first, so the
    // writes must end at 10083 and the letters Q to T are dropped.
    id->ValueControl(0)->SetText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    id->OnTextChanged(id->ValueControl(0));
    std::map<int, int> expected;
    for (int i = 0; i < 16; ++i) {
        expected[10052 + 2 * i] = 'A' + i;
        expected[10052 + 2 * i + 1] = 0;
    }
    // The test set this byte itself, so it differs from the fixture without being a page write.
    expected[9756] = 0;
    for (const auto& [offset, value] : e.changes())
        EXPECT_TRUE(expected.count(offset)) << "stray write at " << offset;
    // The fixture already holds 0 at 10075, the high byte of the twelfth letter, so changes()
    // cannot report that byte. Reading the expected bytes directly covers such coincidences.
    for (const auto& [offset, value] : expected)
        EXPECT_EQ(quint8(e.menu->Parser().Image()[offset]), value) << offset;

    e.menu->OpenPage(0);
    CDialogSetupBase* buzzer = openSystem(e, 3);
    ASSERT_TRUE(buzzer);
    // With the buzzer off, the six event rows are greyed but stay on screen, unlike rows elsewhere
    // that are hidden.
    for (int row = 1; row < 7; ++row) {
        EXPECT_FALSE(buzzer->ValueControl(row)->centreButton()->isEnabled()) << row;
        EXPECT_TRUE(buzzer->ValueControl(row)->isVisible()) << row;
    }
    buzzer->OnValueChanged(buzzer->ValueControl(0), 1);
    EXPECT_TRUE(buzzer->ValueControl(3)->centreButton()->isEnabled());
    // Taken after the main switch was written, so the comparison isolates the write for row 3,
    // which goes to 9756 + 3 = 9759.
    const QByteArray before = e.menu->Parser().Image();
    buzzer->OnValueChanged(buzzer->ValueControl(3), 1); // Motion ON
    EXPECT_EQ(quint8(e.menu->Parser().Image()[9759]), 1);
    QByteArray after = e.menu->Parser().Image();
    after[9759] = before[9759];
    EXPECT_EQ(after, before) << "only 9759 changed";

    e.menu->OpenPage(0);
    auto* hdd = static_cast<CDialogSetupSysSetHDD*>(openSystem(e, 5));
    ASSERT_TRUE(hdd);
    EXPECT_EQ(hdd->ValueControl(4)->ChoiceCount(), 1) << "4 channels offer Normal only";
}

TEST(SystemPages, DiskTypeCountAndCapacity)
{
    Editor e(8);
    QByteArray status(96, '\0');
    // A status block made by hand: disk 1 comes out as unformatted and disk 2 with its sizes. The
    // sizes are 16-bit values, low byte first: 0x07D0 is 2000 and 0x0708 is 1800.
    status[8] = 3, status[9] = 2, status[10] = 3;
    for (int i = 0; i < 16; ++i)
        status[32 + i] = 4;
    status[72] = char(0xD0), status[73] = 0x07; // disk 2: 2000 GB
    status[74] = 0x08, status[75] = 0x07;       // used 1800 GB
    // Starting from the menu's own device block keeps the eight channels from the login data; the
    // status is then laid over it. This must happen before the disk page is opened and reads it.
    DeviceInfoBlock info = DeviceInfoBlock::fromBytes(e.menu->DeviceInfo().bytes());
    info.fillFromStatus(status);
    e.menu->CopyDeviceInfo(info.bytes());
    auto* hdd = static_cast<CDialogSetupSysSetHDD*>(openSystem(e, 5));
    ASSERT_TRUE(hdd);
    EXPECT_EQ(hdd->ValueControl(2)->GetText(), QStringLiteral("3"));
    // Eight channels offer a second mode, where four offer one.
    EXPECT_EQ(hdd->ValueControl(4)->ChoiceCount(), 2);
    hdd->ValueControl(3)->SelectChoice(1);
    hdd->OnValueChanged(hdd->ValueControl(3), 1);
    EXPECT_EQ(hdd->ValueControl(5)->GetText(), QStringLiteral("Unformatted HDD"));
    hdd->ValueControl(3)->SelectChoice(2);
    hdd->OnValueChanged(hdd->ValueControl(3), 2);
    EXPECT_EQ(hdd->ValueControl(5)->GetText(), QStringLiteral("1800 GB / 2000 GB"));
    // The mode is written for the disk selected in row 3, so the disk has to be chosen before this
    // call.
    hdd->OnValueChanged(hdd->ValueControl(4), 1); // Mirror on disk 2
    EXPECT_EQ(quint8(e.menu->Parser().Image()[9766]), 1);
}

TEST(SystemPages, LanguageSwitchReachesEveryPage)
{
    Editor e(4);
    // The camera page is opened first and then left, so the test also covers a page that exists
    // but is not on screen when the language changes.
    auto* camera = e.open<CDialogSetupCamera>(0);
    e.menu->OpenPage(0);
    CDialogSetupBase* lang = openSystem(e, 4);
    ASSERT_TRUE(lang);
    // The fixture forces byte 13 to 0, so language 0 is both stored and shown. Choosing it again
    // must not mark the image as modified.
    lang->OnValueChanged(lang->ValueControl(0), 0); // already shown: nothing
    QCoreApplication::processEvents();
    EXPECT_FALSE(e.menu->Parser().IsModified());

    lang->ValueControl(0)->SelectChoice(2);
    lang->OnValueChanged(lang->ValueControl(0), 2);
    // The page does not relabel the menu directly: a notification goes up to Top, which calls
    // SetLanguage on the menu. Several passes also deliver messages posted while an earlier one is
    // being handled.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(quint8(e.menu->Parser().Image()[13]), 2);
    EXPECT_TRUE(e.menu->Parser().IsModified());
    EXPECT_EQ(e.menu->GetLanguage(), 2);
    EXPECT_EQ(e.menu->MenuButton(0)->text(), GetSetupText(13, 2) + QString::fromUtf8("  ▶"));
    EXPECT_EQ(camera->RowButton(0)->text(), GetSetupText(23, 2));
    EXPECT_EQ(lang->RowButton(0)->text(), GetSetupText(319, 2));
    // The byte must therefore be stored before the notification is handled; otherwise the refresh
    // would put the chooser back to the old language.
    EXPECT_EQ(lang->ValueControl(0)->SelectedIndex(), 2) << "the refresh reads the stored byte";
    EXPECT_TRUE(lang->HeaderText().endsWith(GetSetupText(233, 2)));
    SaveShot(&e.top, QStringLiteral("plumo_korean.png"));
}

// Option values with words in them follow the menu's language like the captions: the playback start points,
// "Red Only" and the clock format.
TEST(SystemPages, OptionValuesFollowTheLanguage)
{
    struct Case {
        int language;
        QStringList starts;
        QString redOnly;
        QStringList clock;
    };
    const Case cases[] = {
        {0, {"First", "5 Min ago", "30 Min ago", "1 Hour ago", "6 Hours ago", "12 Hours ago", "24 Hours ago"},
         "Red Only", {"12 Hour", "24 Hour"}},
        {1, {"最初から", "5分前", "30分前", "1時間前", "6時間前", "12時間前", "24時間前"}, "赤のみ", {"12時間制", "24時間制"}},
        {2, {"처음부터", "5분 전", "30분 전", "1시간 전", "6시간 전", "12시간 전", "24시간 전"}, "빨간색만",
         {"12시간제", "24시간제"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Editor e(4);
        // The language is set before the pages are opened, so this covers lists built in that
        // language; the test above covers relabelling of open pages.
        e.menu->SetLanguage(c.language);
        const auto choices = [](CDialogSetupBase* page, int row) {
            QStringList texts;
            for (int i = 0; i < page->ValueControl(row)->ChoiceCount(); ++i)
                texts.append(page->ValueControl(row)->choices().text(i));
            return texts;
        };
        EXPECT_EQ(choices(e.open<CDialogSetupPlay>(3), 1), c.starts);
        SaveShot(&e.top, QStringLiteral("plumo-play-%1.png").arg(c.language));
        // value(0) returns an empty string for an empty list, so missing choices show up as a
        // failed comparison instead of an invalid access.
        EXPECT_EQ(choices(e.open<CDialogSetupDisplay>(4), 5).value(0), c.redOnly);
        e.menu->OpenPage(0);
        EXPECT_EQ(choices(openSystem(e, 2), 0), c.clock);
        SaveShot(&e.top, QStringLiteral("plumo-time-%1.png").arg(c.language));
    }
}

TEST(SetupFonts, CjkTablesAreCovered)
{
    // Fonts and font metrics need a running QApplication, and this test creates no Editor that
    // would provide it.
    app();
    for (int language : {1, 2}) {
        const QFont font = SetupStyle::font(language, 15, false);
        const QFontMetrics metrics(font);
        // QFontInfo reports the family really in use, so a silent substitution by the system fails
        // here.
        EXPECT_EQ(QFontInfo(font).family(), SetupStyle::fontFamily(language));
        for (int id = 0; id <= 430; ++id) {
            const QString text = GetSetupText(id, language);
            // Text is checked by code point, so a character made of a surrogate pair is looked up
            // as one glyph. The space is exempt from the lookup.
            for (const uint ucs4 : text.toUcs4())
                EXPECT_TRUE(ucs4 == ' ' || metrics.inFontUcs4(ucs4)) << language << "/" << id << " U+" << std::hex << ucs4;
        }
    }
}

TEST(AccountPages, RightsChannelsAndConfirmedPasswords)
{
    Editor e(8);
    QByteArray image = fixture();
    // Rights take four bytes per account, so account 2 starts at 8416 + 4 * 2. In 0x12 bits 1 and
    // 4 are set, which gives the two ON rows below.
    image[8416 + 8] = 0x12; // account 2
    image[8417 + 8] = image[8418 + 8] = image[8419 + 8] = 0;
    e.menu->SetSetupData(image);
    auto* area = e.open<CDialogSetupSysSet>(6);
    area->RowButton(1)->click();
    auto* pw = static_cast<CDialogSetupSysSetPW*>(area->SubPage(1004));
    ASSERT_TRUE(pw);
    pw->RowButton(0)->click();
    CDialogSetupSysSetPwUser* user = pw->UserPage();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->RowButton(3)->isVisible()) << "account 0 shows no rights";
    EXPECT_FALSE(user->RowButton(2)->isVisible());

    user->OnValueChanged(user->ValueControl(0), 2);
    EXPECT_TRUE(user->RowButton(3)->isVisible());
    const QStringList shown = [&] {
        QStringList s;
        for (int row = 3; row < 8; ++row)
            s.append(user->ValueControl(row)->centreButton()->text());
        return s;
    }();
    EXPECT_EQ(shown, (QStringList {"ON", "OFF", "ON", "OFF", "OFF"}));
    // PTZ is bit 0: 0x12 becomes 0x13, and the rights already granted stay set.
    user->OnValueChanged(user->ValueControl(4), 1); // PTZ ON
    EXPECT_EQ(quint8(e.menu->Parser().Image()[8416 + 8]), 0x13);

    // Passwords: typed, then confirmed; a mismatch stores nothing, account 0 never empty.
    int asked = 0;
    QString answer;
    // The hook stands in for the confirmation dialog and counts its calls. It is static and
    // captures locals by reference, so it must be reset before the test returns.
    CDialogSetupSysSetPwUser::SetConfirm([&](QWidget*) { ++asked; return std::optional<QString>(answer); });
    // A password takes 32 bytes, that is 16 UTF-16 units, so account 2 starts at 7904 + 32 * 2.
    const QByteArray before = e.menu->Parser().Image().mid(7904 + 64, 32);
    user->ValueControl(1)->SetText(QStringLiteral("abcd"));
    user->OnTextChanged(user->ValueControl(1));
    EXPECT_EQ(e.menu->Parser().Image().mid(7904 + 64, 32), before) << "not stored per keystroke";
    answer = QStringLiteral("abce");
    user->RowButton(1)->click();
    EXPECT_EQ(e.menu->Parser().Image().mid(7904 + 64, 32), before) << "a mismatch stores nothing";
    answer = QStringLiteral("abcd");
    user->RowButton(1)->click();
    // The unused rest is filled with zeros, so no part of a longer earlier password remains. The
    // explicit length of 8 is needed because the literal contains zero bytes.
    EXPECT_EQ(e.menu->Parser().Image().mid(7904 + 64, 32), QByteArray("a\0b\0c\0d\0", 8) + QByteArray(24, '\0'));
    EXPECT_EQ(asked, 2);

    user->OnValueChanged(user->ValueControl(0), 0);
    user->ValueControl(1)->SetText(QString());
    user->OnTextChanged(user->ValueControl(1));
    answer = QString();
    user->RowButton(1)->click();
    EXPECT_EQ(asked, 2) << "an empty administrator password is refused before asking";
    EXPECT_NE(e.menu->Parser().Image().mid(7904, 32), QByteArray(32, '\0'));
    CDialogSetupSysSetPwUser::SetConfirm({});
    // Leaving the account with the refused empty password asks; No drops it.
    int leaves = 0;
    CDialogSetupSysSetPwUser::SetAsk([&](QWidget*, const QString&) { ++leaves; return false; });

    // Channels of account 2 on an 8-channel recorder.
    user->OnValueChanged(user->ValueControl(0), 2);
    // Leaving account 0 has used up the one question. Opening the channel page with nothing
    // pending must not ask again, which the count of 1 at the end confirms.
    user->RowButton(2)->click();
    CDialogSetupSysSetPwUserCh* channels = user->ChannelPage();
    ASSERT_TRUE(channels);
    EXPECT_EQ(channels->ValueControl(3), nullptr) << "two rows of boxes on 8 channels";
    // Box 0 of row 0 stands for all channels, and rows 1 and 2 hold four boxes each. Ticking it
    // sets the eight channel bits of account 2 at 8480 + 4 * 2.
    channels->ValueControl(0)->SetChecked(0, true);
    channels->OnCheckChanged(channels->ValueControl(0), 0);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[8480 + 8]), 0xFF);
    // Box 1 of row 2 is channel index 4 + 1 = 5, so bit 5 goes: 0xFF without 0x20 is 0xDF. With
    // one channel missing, the box for all must clear itself.
    channels->ValueControl(2)->SetChecked(1, false);
    channels->OnCheckChanged(channels->ValueControl(2), 1);
    EXPECT_FALSE(channels->ValueControl(0)->IsChecked(0));
    EXPECT_EQ(quint8(e.menu->Parser().Image()[8480 + 8]), 0xDF);
    EXPECT_EQ(leaves, 1);
    CDialogSetupSysSetPwUser::SetAsk({});
}

TEST(AccountPages, AllOnFourChannels)
{
    Editor e(4);
    auto* area = e.open<CDialogSetupSysSet>(6);
    area->RowButton(1)->click();
    auto* pw = static_cast<CDialogSetupSysSetPW*>(area->SubPage(1004));
    pw->RowButton(0)->click();
    CDialogSetupSysSetPwUser* user = pw->UserPage();
    user->OnValueChanged(user->ValueControl(0), 1);
    user->RowButton(2)->click();
    CDialogSetupSysSetPwUserCh* channels = user->ChannelPage();
    ASSERT_TRUE(channels);
    channels->ValueControl(0)->SetChecked(0, true);
    channels->OnCheckChanged(channels->ValueControl(0), 0);
    // Account 1 starts at 8480 + 4. The fixture holds 127, 6, 13 and 20 there, so the zeros show
    // that the whole four-byte value is rewritten and not just the four bits in use.
    EXPECT_EQ(e.menu->Parser().Image().mid(8484, 4), QByteArray("\x0F\0\0\0", 4));
}

// A password typed but not confirmed is never lost in silence: the page says that "Enter password" stores it,
// tells a mismatch or a cancelled confirmation, and asks when the operator leaves the account with it.
TEST(AccountPages, UnconfirmedPasswordsAreToldAndAsked)
{
    Editor e(8);
    e.menu->SetSetupData(fixture());
    auto* area = e.open<CDialogSetupSysSet>(6);
    // Real mouse and key events are used here instead of direct handler calls, so the route from
    // the widgets to the page is tested too.
    QTest::mouseClick(area->RowButton(1), Qt::LeftButton);
    auto* pw = static_cast<CDialogSetupSysSetPW*>(area->SubPage(1004));
    ASSERT_TRUE(pw);
    QTest::mouseClick(pw->RowButton(0), Qt::LeftButton);
    CDialogSetupSysSetPwUser* user = pw->UserPage();
    ASSERT_TRUE(user);
    auto* note = user->findChild<QLabel*>(QStringLiteral("passwordNote"));
    ASSERT_TRUE(note);
    // Answers are queued per step: an empty optional is a cancelled dialog. takeFirst() needs a
    // non-empty list, so a confirmation must be queued before any click that asks for one.
    QList<std::optional<QString>> confirmations;
    QStringList asked;
    bool answer = false;
    CDialogSetupSysSetPwUser::SetConfirm([&](QWidget*) { return confirmations.takeFirst(); });
    CDialogSetupSysSetPwUser::SetAsk([&](QWidget*, const QString& text) { asked.append(text); return answer; });
    const QByteArray stored = e.menu->Parser().Image().mid(7904, 32);
    QLineEdit* edit = user->ValueControl(1)->edit();
    ASSERT_TRUE(edit);
    auto type = [&](const QString& text) {
        // Selecting the old text first makes the typed keys replace it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QApplication::processEvents(); // the edit's change reaches the page as a posted message
    };

    type(QStringLiteral("4711"));
    EXPECT_TRUE(note->isVisibleTo(user));
    // The button caption ends in two spaces and an arrow. Cutting at the double space leaves the
    // words that the note has to quote.
    EXPECT_TRUE(note->text().contains(user->RowButton(1)->text().section(QLatin1String("  "), 0, 0)))
        << note->text().toStdString();
    confirmations = {QStringLiteral("4712")};
    QTest::mouseClick(user->RowButton(1), Qt::LeftButton);
    EXPECT_EQ(note->text(), QStringLiteral("The passwords do not match; nothing was stored."));
    confirmations = {std::nullopt};
    QTest::mouseClick(user->RowButton(1), Qt::LeftButton);
    EXPECT_EQ(note->text(), QStringLiteral("The password was not confirmed; nothing was stored."));
    // Account 0 is shown on opening, so its bytes at 7904 are the ones at risk; neither the
    // mismatch nor the cancelled dialog may touch them.
    EXPECT_EQ(e.menu->Parser().Image().mid(7904, 32), stored);

    // Back to the password page with the typed password: asked, No drops it and says so.
    QTest::mouseClick(user->PreviousButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(e.menu->Parser().Image().mid(7904, 32), stored);

    // Again, and Yes confirms it now.
    QTest::mouseClick(pw->RowButton(0), Qt::LeftButton);
    type(QStringLiteral("4711"));
    answer = true;
    // Answering Yes does not store the password by itself: the confirmation hook runs next, and
    // its matching answer leads to the write.
    confirmations = {QStringLiteral("4711")};
    QTest::mouseClick(user->PreviousButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(asked.size(), 2);
    // The literal is split after each zero because "\07" would be read as a single octal escape
    // instead of a zero byte followed by the digit 7.
    EXPECT_EQ(e.menu->Parser().Image().mid(7904, 32), QByteArray("4\0" "7\0" "1\0" "1\0", 8) + QByteArray(24, '\0'));
    CDialogSetupSysSetPwUser::SetConfirm({});
    CDialogSetupSysSetPwUser::SetAsk({});
}
