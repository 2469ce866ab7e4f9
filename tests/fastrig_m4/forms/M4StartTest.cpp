/*
 * Checks how the start dialog SelectModel arrives at an M4Session, either from an installer
 * command line or from the stored language and video system. The parser is first tested alone with
 * a table of lines, then through the dialog. Load() returns true when the line settles the
 * session, and false when the dialog has to wait for the user. Each dialog gets its registry and
 * ini file from a Start, which has to outlive it.
 */
#include "tests/fastrig_common/forms/FormsApp.h"

#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/InstallerCommandLine.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_m4/forms/SelectModel.h"

#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Empty parts are kept, so two spaces in a row yield an empty item; one of the refused lines below
// depends on this.
QStringList words(const char *line) { return QString::fromUtf8(line).split(QLatin1Char(' ')); }

// Settings of one simulated start, in a temporary folder. dir must stay declared before registry,
// whose initializer uses its path.
struct Start
{
    QTemporaryDir dir;
    ModRegistry registry {dir.filePath("registry.ini"), QStringLiteral("Software/DOZ_ADIV4/Environments")};
    QString programIni() const { return dir.filePath("program.ini"); }

    // With no line the argument list stays as the Environment sets it up, which is a start without
    // an installer. The registry is passed by pointer, not copied.
    SelectModel::Environment env(int systemLanguage, const char *line = nullptr)
    {
        SelectModel::Environment e;
        e.registry = &registry;
        e.programIni = programIni();
        e.systemLanguageId = systemLanguage;
        if (line)
            e.args = words(line);
        return e;
    }
    QString stored() const
    {
        QString text;
        registry.GetRegValue(QStringLiteral("Language"), text);
        return text;
    }
};

TEST(FastrigM4Start, CommandLine)
{
    ensureFormsApp();
    // For a refused line only valid is checked, so its other columns are fillers. direct is the
    // opposite of NamesNoRecorder().
    struct Case { const char *line; bool valid; int channels; int video; bool direct; };
    const Case cases[] = {
        {"-4 -NTSC -0.0.0.0 -0 -592641 -1033 -1", true, 4, 0, false},  // names no recorder
        {"-4 -NTSC -192.168.1.200 -0 -592641 -1033 -1", true, 4, 0, true},
        {"-4 -NTSC -0.0.0.0 -80 -592641 -1033 -1", true, 4, 0, true},
        {"-8 -ntsc -0.0.0.0 -0 -592641 -1033 -1", true, 8, 1, false}, // not "NTSC" exactly: PAL
        {"-16 -PAL -0.0.0.0 -0 - -1033 -1", true, 16, 1, true},       // six NULs are not the marker
        {"-16 -PAL -dvr -80 -1234 -1033 -0 -extra", true, 16, 1, true}, // items after the seventh are ignored
        {"-32 -NTSC -dvr -80 -1234 -1033 -1", false, 0, 0, false},     // no 32-channel model
        {"-4 -NTSC -dvr -80 -1234 -1033", false, 0, 0, false},         // six items
        {"-4 -NTSC  -80 -1234 -1033 -1", false, 0, 0, false},          // an empty item
        {"-4 -NTSC -dvr -80 -1234567 -1033 -1", false, 0, 0, false},   // seven characters
        {"-4 -NTSC -dvr -99999 -1234 -1033 -1", false, 0, 0, false},
        {"-4 -NTSC -dvr -80 -1234 -E -1", false, 0, 0, false},
        {"-4 -NTSC -dvr -80 -1234 -1033 -x", false, 0, 0, false},
    };
    for (const Case &c : cases) {
        const InstallerCommandLine l = InstallerCommandLine::Parse(words(c.line), nullptr, 6);
        EXPECT_TRUE(l.present);
        ASSERT_EQ(l.valid, c.valid) << c.line << " " << l.error.toStdString();
        if (!c.valid) {
            // A refusal must bring a reason with it, because the dialog has to report it.
            EXPECT_FALSE(l.error.isEmpty()) << c.line;
            continue;
        }
        EXPECT_EQ(l.channels, c.channels) << c.line;
        EXPECT_EQ(l.videoType, c.video) << c.line;
        EXPECT_EQ(!l.NamesNoRecorder(QStringLiteral("592641"), 6), c.direct) << c.line;
    }

    // Through the dialog: never shown, the session as the line gives it, the video system stored.
    Start s;
    // Serves both dialogs of this test. It is still empty after the first, so the one message
    // counted at the end belongs to the refused line.
    MessageScript script;
    SelectModel dialog(s.env(1033, "-16 -PAL -192.168.1.20 -8080 -1234 -1033 -0"));
    bool confirmed = false;
    // Connected before Load(), because the signal is emitted during that call.
    QObject::connect(&dialog, &SelectModel::Confirmed, [&](const M4Session &) { confirmed = true; });
    EXPECT_TRUE(dialog.Load());
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(dialog.isVisible());
    const M4Session &m = dialog.Session();
    EXPECT_EQ(m.channels, 16);
    EXPECT_EQ(m.videoType, 1);
    EXPECT_TRUE(m.directLink);
    EXPECT_EQ(m.dvrAddress, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(m.dvrPort, 8080);
    EXPECT_EQ(m.password, QStringLiteral("1234"));
    EXPECT_EQ(m.launchFlag, 0);
    EXPECT_TRUE(m.languageLoaded);
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(ProgramSettings(QStringLiteral("Fastrig_M4"), s.programIni()).Value("VideoType", "Value"),
              QStringLiteral("1"));

    // A refused line is reported and the dialog waits as without one.
    Start r;
    SelectModel refused(r.env(1033, "-32 -NTSC -dvr -80 -1234 -1033 -1"));
    EXPECT_FALSE(refused.Load());
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_FALSE(refused.Session().directLink);
    // The refused line asked for 32 channels; the session has 4 because nothing from the line was
    // taken over.
    EXPECT_EQ(refused.Session().channels, 4);
}

TEST(FastrigM4Start, Language)
{
    ensureFormsApp();
    // An empty stored means no registry value at all, and a null message means that no box may
    // appear.
    struct Case { const char *stored; int system; int id; const char *nowStored; bool loaded; const char *message; };
    // A stored name wins over the system language: ENGLISH on a Korean system (1042) gives 1033,
    // and GERMAN on an English one gives 1031. Only without a stored name does the system language
    // decide.
    const Case cases[] = {
        {"ENGLISH", 1042, 1033, "ENGLISH", true, nullptr},
        {"english", 1033, 0, "english", false, nullptr}, // no name matches: no language, no message
        {"", 1033, 1033, "ENGLISH", true, nullptr},
        {"", 2057, 2057, "ENGLISH", false, nullptr},      // kept for the run; "ENGLISH" governs the next start
        {"", 1042, 1042, "KOREAN", false, "ZetLanKorean.lng을 로드할 수 없습니다."},
        {"GERMAN", 1033, 1031, "GERMAN", false, "'ZetLanGerman.lng' Load Error"},
    };
    for (const Case &c : cases) {
        // A new registry for each case, since Load() may write the language name.
        Start s;
        if (*c.stored)
            s.registry.SetRegValue(QStringLiteral("Language"), QLatin1String(c.stored));
        MessageScript script;
        SelectModel dialog(s.env(c.system));
        EXPECT_FALSE(dialog.Load());
        EXPECT_EQ(dialog.Session().languageId, c.id) << c.stored << c.system;
        EXPECT_EQ(dialog.Session().languageLoaded, c.loaded) << c.stored << c.system;
        // The name is stored even if its library fails to load: the Korean case reports the error
        // and still leaves "KOREAN".
        EXPECT_EQ(s.stored(), QString::fromUtf8(c.nowStored));
        if (c.message)
            EXPECT_EQ(script.texts(), QStringList {QString::fromUtf8(c.message)});
        else
            EXPECT_TRUE(script.texts().isEmpty()) << c.stored << c.system;
    }

    // The stored video system preselects its option; "0" or nothing is NTSC, anything else PAL.
    for (const char *stored : {"", "0", "1", "2"}) {
        Start s;
        if (*stored)
            ProgramSettings(QStringLiteral("Fastrig_M4"), s.programIni()).SetValue("VideoType", "Value", stored);
        SelectModel dialog(s.env(1033));
        dialog.Load();
        // For "" nothing was written, hence the test for an empty string first. "2" counts as PAL
        // too, and the session then holds 1, not the stored 2.
        const bool pal = *stored && QByteArray(stored) != "0";
        EXPECT_EQ(dialog.Video_Type(1)->isChecked(), pal) << stored;
        EXPECT_EQ(dialog.Session().videoType, pal ? 1 : 0);
    }
}

} // namespace
