/*
 * Tests the camera, sensor and alarm item dialogs from the outside, through their widgets and
 * their change signal. The suite first builds a temporary program folder with icons and fonts,
 * from which the dialogs fill their lists. A test then hands an item to SetItemInfo, works the
 * widgets found by object name, presses OK and compares the emitted item with the one expected.
 * The folder and its files are shared by the whole suite, while each test makes its own dialogs.
 */
#include "client/screen/ScreenIcons.h"
#include "client/settings/FixedText.h"
#include "client/emap/DialogEmapEditAlarm.h"
#include "client/emap/DialogEmapEditCamera.h"
#include "client/emap/DialogEmapEditSensor.h"
#include "client/emap/EMapItemDialogRules.h"
#include "tests/tools/Shots.h"
#include "tests/client/ProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace settings;

namespace {

// Callers join the result directly with "rc/...", so it has to end in a slash.
QString programFolder() { return ScreenIcons::ApplicationFolder(); }

// The data is PNG whatever the extension in path says, so photo.jpg can be told from the real
// icons by its name alone. A failed save ends this helper only; the caller carries on with the
// failure recorded.
void writeIcon(const QString &path)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

// Camera icons with names that test the filter, one sensor icon, no alarm icons; three font files of which
// two give the same family, and one file that is no font.
void writeFixtures()
{
    const QString emap = programFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/");
    // Old contents go first, because a leftover file would show up in the lists that the tests
    // compare entry by entry.
    QDir(emap).removeRecursively();
    QDir().mkpath(emap + QStringLiteral("Camera"));
    QDir().mkpath(emap + QStringLiteral("Sensor"));
    // This folder stays empty, which gives the alarm dialog an icon list with no entries.
    QDir().mkpath(emap + QStringLiteral("Alarm"));
    // Three of the five should be listed: Upper.PNG fails on its upper-case suffix and photo.jpg
    // on its type. a.b.png checks that only the last suffix is cut from the shown name.
    for (const char *name : {"Camera_default.png", "bullet.png", "Upper.PNG", "photo.jpg", "a.b.png"})
        writeIcon(emap + QStringLiteral("Camera/") + QLatin1String(name));
    // A directory whose name ends in .png must not be offered as an icon.
    QDir(emap + QStringLiteral("Camera")).mkdir(QStringLiteral("folder.png"));
    writeIcon(emap + QStringLiteral("Sensor/Sensor_default.png"));

    const QString fonts = programFolder() + QStringLiteral("rc/fonts/");
    QDir(fonts).removeRecursively();
    QDir().mkpath(fonts);
    // TESSAR_SOURCE_DIR has to name the source tree, as the real font files are copied from there.
    const QString shipped = qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/rc/fonts/");
    // The copies are named so that their order shows the sorting. Ignoring case gives a, b, C and
    // so Sans, Serif, Sans; with upper case first, C would lead and Serif would come last.
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("DejaVuSans.ttf"), fonts + QStringLiteral("a-sans.ttf")));
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("DejaVuSerif.ttf"), fonts + QStringLiteral("b-serif.ttf")));
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("DejaVuSans.ttf"), fonts + QStringLiteral("C-sans-again.ttf")));
    // The suffix fits but the content does not load as a font, so this file must add no entry to
    // the font list.
    QFile text(fonts + QStringLiteral("readme.ttf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a font");
}

QStringList entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

// T has to match the widget's class as well as its object name. A miss is recorded together with
// the name, and null is returned.
template <class T> T *child(const QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A camera just placed on the map.
VMEMapItemInfo newCamera()
{
    // The direction and popup type are left at their defaults, which the dialog shows as East and
    // a ticked popup box. Several cases below count on that.
    VMEMapItemInfo it;
    it.Kind = VMEMapItemInfo::Camera;
    it.DeviceID = 3;
    it.Channel = 1;
    setFixedText(it.ItemName, "Door");
    setFixedText(it.IconPath, (programFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/Camera/Camera_default.png")).toUtf8());
    it.IconSize = 24;
    setFixedText(it.FontFamily, "DejaVu Sans");
    it.FontSize = 12;
    it.PopupWindowSize = 1;
    // No widget used here edits the positions. Non-zero values make the equality checks notice if
    // a dialog drops them.
    it.PosX = 400;
    it.PopupPosY = 77;
    return it;
}

class EMapItemDialogs : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The folder object must exist before writeFixtures runs, since that function deletes and
        // rebuilds directories below whatever programFolder() returns at that moment.
        ownFolder = std::make_unique<TemporaryProgramFolder>();
        writeFixtures();
    }
    static void TearDownTestSuite() { ownFolder.reset(); }
    static inline std::unique_ptr<TemporaryProgramFolder> ownFolder;

    // Shows item in the dialog, lets change act on it, presses OK and returns what was emitted.
    template <class D>
    std::optional<VMEMapItemInfo> edit(D &dialog, const VMEMapItemInfo &item, const std::function<void()> &change = {})
    {
        EXPECT_TRUE(dialog.SetItemInfo(item, 5));
        if (change)
            change();
        // The spy starts after the item is filled in and changed, so it counts only what pressing
        // OK emits. No signal and more than one signal both end in nullopt.
        QSignalSpy spy(&dialog, &DialogEmapEdit::sig_ItemChanged);
        child<QPushButton>(dialog, "pushButton_OK")->click();
        EXPECT_FALSE(dialog.isVisible());
        if (spy.size() != 1)
            return std::nullopt;
        // The number given to SetItemInfo comes back as the second signal argument, so the
        // receiver can tell which item was edited.
        EXPECT_EQ(spy[0][1].toInt(), 5);
        return spy[0][0].value<VMEMapItemInfo>();
    }
};

} // namespace

// The first half checks the forms as constructed, before they hold an item; the second half fills
// each one and takes a picture of it.
TEST_F(EMapItemDialogs, FormsCarryTheirNamesSizesAndLists)
{
    DialogEmapEditCamera camera;
    DialogEmapEditSensor sensor;
    DialogEmapEditAlarm alarm;
    struct Form
    {
        QDialog *dialog;
        const char *name, *title;
        QSize size;
        int minimumWidth;
        // QWIDGETSIZE_MAX is Qt's value for no limit, so only the sensor form caps this box, at
        // 300.
        int imageTypeMaxWidth;
        // Tells whether the form has the rotation box and the popup group.
        bool cameraRows;
        // Object names of the two icon labels, which differ between the camera form and the other
        // two.
        QStringList iconLabels;
    };
    const Form forms[] = {
        {&camera, "DialogEmapEditCamera", "Camera Information", {350, 434}, 350, QWIDGETSIZE_MAX, true, {"label", "label_2"}},
        {&sensor, "DialogEmapEditSensor", "Sensor Imformation", {350, 306}, 350, 300, false, {"labImageType", "labImageSize"}},
        {&alarm, "DialogEmapEditAlarm", "Alarm Information", {350, 306}, 300, QWIDGETSIZE_MAX, false, {"labImageType", "labImageSize"}},
    };
    for (const Form &f : forms) {
        SCOPED_TRACE(f.name);
        const QDialog &d = *f.dialog;
        EXPECT_EQ(d.objectName(), f.name);
        EXPECT_EQ(d.windowTitle(), f.title);
        EXPECT_EQ(d.size(), f.size);
        EXPECT_EQ(d.minimumWidth(), f.minimumWidth);
        EXPECT_EQ(child<QLabel>(d, "labelWindowTitle")->text(), f.title);
        EXPECT_EQ(child<QGroupBox>(d, "groupIcon")->title(), "Icon Setup");
        EXPECT_EQ(child<QGroupBox>(d, "groupText")->title(), "Text Setup");
        EXPECT_EQ(child<QComboBox>(d, "cmbImageType")->maximumWidth(), f.imageTypeMaxWidth);
        for (const QString &label : f.iconLabels)
            EXPECT_EQ(d.findChild<QLabel *>(label)->minimumWidth(), 100) << label.toStdString();
        EXPECT_EQ(entries(child<QComboBox>(d, "cmbImageSize")),
                  (QStringList{"16 x 16", "24 x 24", "32 x 32", "48 x 48", "64 x 64"}));
        EXPECT_EQ(entries(child<QComboBox>(d, "cmbTextType")), (QStringList{"Normal", "Italic", "Bold", "Bold Italic"}));
        EXPECT_EQ(entries(child<QComboBox>(d, "cmbTextSize")),
                  (QStringList{"8", "9", "10", "11", "12", "13", "14", "15", "16", "17"}));
        EXPECT_EQ(child<QComboBox>(d, "cmbTextColor")->count(), 0);
        EXPECT_EQ(child<QComboBox>(d, "cmbImageSize")->currentIndex(), 0);
        // The dialogs have not been shown yet, so isVisible() would be false for every widget.
        // isHidden() is true only for those hidden on purpose.
        for (const char *hidden : {"widget_TitleBar", "labTextType", "cmbTextType", "labTextColor", "cmbTextColor"})
            EXPECT_TRUE(child<QWidget>(d, hidden)->isHidden()) << hidden;
        for (const char *button : {"pushButton_OK", "pushButton_Cancel"}) {
            EXPECT_EQ(child<QPushButton>(d, button)->minimumWidth(), 100);
            EXPECT_EQ(child<QPushButton>(d, button)->maximumWidth(), 100);
        }
        // Plain findChild is used because a missing widget is a valid answer here, while child()
        // would record it as a failure.
        EXPECT_EQ(d.findChild<QComboBox *>("cmbRotation") != nullptr, f.cameraRows);
        EXPECT_EQ(d.findChild<QGroupBox *>("groupPopup") != nullptr, f.cameraRows);
    }
    EXPECT_EQ(entries(child<QComboBox>(camera, "cmbRotation")),
              (QStringList{"(→) East", "(↘) South East", "(↓) South", "(↙) South West", "(←) West",
                           "(↖) North West", "(↑) North", "(↗) North East"}));
    EXPECT_EQ(entries(child<QComboBox>(camera, "cmbPopupSize")), (QStringList{"Small", "Normal", "Large"}));
    EXPECT_EQ(child<QCheckBox>(camera, "chkEventPopup")->text(), "Popup Event");
    // The box is unticked until an item arrives; newCamera() then ticks it, as the round-trip test
    // shows.
    EXPECT_FALSE(child<QCheckBox>(camera, "chkEventPopup")->isChecked());
    EXPECT_EQ(child<QGroupBox>(camera, "groupPopupSize")->title(), "Popup Setup");

    // Every form shows the item it is given.
    for (const Form &f : forms) {
        // The same camera item goes to all three forms, whatever their kind, because the widgets
        // checked below belong to the part they have in common.
        static_cast<DialogEmapEdit *>(f.dialog)->SetItemInfo(newCamera(), 0);
        EXPECT_TRUE(f.dialog->windowTitle().contains(QStringLiteral("Door"))) << f.name;
        EXPECT_EQ(child<QComboBox>(*f.dialog, "cmbImageSize")->currentText(), "24 x 24") << f.name;
        EXPECT_EQ(child<QComboBox>(*f.dialog, "cmbTextSize")->currentText(), "12") << f.name;
        EXPECT_EQ(child<QComboBox>(*f.dialog, "cmbTextFont")->currentText(), "DejaVu Sans") << f.name;
        SaveShot(f.dialog, QLatin1String(f.name) + QStringLiteral(".png"));
    }
}

TEST_F(EMapItemDialogs, ListsComeFromTheKindsIconFolderAndTheFontFolder)
{
    DialogEmapEditCamera camera;
    const QString folder = programFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/Camera/");
    EXPECT_EQ(entries(child<QComboBox>(camera, "cmbImageType")), (QStringList{"a.b", "bullet", "Camera_default"}))
        << "only lower-case .png files, sorted ignoring case";
    // The paths run parallel to the entries of the image list: same order, but with folder and
    // suffix. Index 1 is "bullet" in the box and bullet.png here.
    EXPECT_EQ(camera.IconPaths(), (QStringList{folder + "a.b.png", folder + "bullet.png", folder + "Camera_default.png"}));
    const QComboBox *fonts = child<QComboBox>(camera, "cmbTextFont");
    EXPECT_EQ(entries(fonts), (QStringList{"DejaVu Sans", "DejaVu Serif", "DejaVu Sans"})) << "one entry per file";
    // Each entry carries its font for drawing. Index 1 is the serif file, the one family that
    // differs from its neighbours.
    EXPECT_EQ(fonts->itemData(1, Qt::FontRole).value<QFont>().family(), "DejaVu Serif");

    DialogEmapEditAlarm alarm;
    EXPECT_EQ(child<QComboBox>(alarm, "cmbImageType")->count(), 0);
}

// Checks one plain round trip, then a table of cases. The cases reuse the same three dialogs, so
// SetItemInfo also has to clear away what the case before had chosen.
TEST_F(EMapItemDialogs, ItemsRoundTripThroughTheEditors)
{
    DialogEmapEditCamera camera;
    DialogEmapEditSensor sensor;
    DialogEmapEditAlarm alarm;
    const QString cameraFolder = programFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/Camera/");

    // A new camera opens as placed and comes back unchanged.
    VMEMapItemInfo item = newCamera();
    ASSERT_TRUE(camera.SetItemInfo(item, 5));
    EXPECT_EQ(camera.windowTitle(), "Door Camera Icon Edit Mode");
    EXPECT_EQ(child<QComboBox>(camera, "cmbImageType")->currentText(), "Camera_default");
    EXPECT_EQ(child<QComboBox>(camera, "cmbImageSize")->currentText(), "24 x 24");
    EXPECT_EQ(child<QComboBox>(camera, "cmbRotation")->currentText(), "(→) East");
    EXPECT_EQ(child<QComboBox>(camera, "cmbTextSize")->currentText(), "12");
    EXPECT_TRUE(child<QCheckBox>(camera, "chkEventPopup")->isChecked());
    EXPECT_EQ(child<QComboBox>(camera, "cmbPopupSize")->currentText(), "Normal");
    EXPECT_EQ(edit(camera, item), item);

    struct Case
    {
        const char *name;
        DialogEmapEdit *dialog;
        // Turns the item from newCamera() into the one the case starts with; when empty, that item
        // is used as it is.
        std::function<void(VMEMapItemInfo &)> stored;
        // Runs between filling the dialog and pressing OK; when empty, OK is pressed at once.
        std::function<void(DialogEmapEdit &)> operatorDoes;
        std::function<void(VMEMapItemInfo &)> expected; // applied to the stored item
    };
    // Selects by the shown text instead of an index, so a case stays readable. The text must match
    // an entry exactly: findText gives -1 otherwise, which would clear the selection. Decoding as
    // UTF-8 is needed for the arrows.
    auto pick = [](const char *box, const char *text) {
        return [=](DialogEmapEdit &d) {
            QComboBox *c = child<QComboBox>(d, box);
            c->setCurrentIndex(c->findText(QString::fromUtf8(text)));
        };
    };
    // A stored value that its list does not offer must survive OK unless the operator picks
    // another: size 20 comes back as 20. Directions are list positions, so South, third after East
    // and South East, is written as 2. Icons are matched by base name: /elsewhere/bullet.png finds
    // "bullet" and is rewritten to the camera folder, while /x/Upper.PNG finds nothing and keeps
    // its path.
    const Case cases[] = {
        {"size 20 is not offered and stays", &camera, [](auto &i) { i.IconSize = 20; }, {}, {}},
        {"font size 20 is not offered and stays", &camera, [](auto &i) { i.FontSize = 20; }, {}, {}},
        {"a family no file gives stays", &camera, [](auto &i) { setFixedText(i.FontFamily, "Arial"); }, {}, {}},
        {"an icon not offered stays", &camera, [](auto &i) { setFixedText(i.IconPath, "/x/Upper.PNG"); }, {}, {}},
        {"direction 9 keeps the list and the value", &camera, [](auto &i) { i.IconDirection = 9; }, {}, {}},
        {"direction 9, then South chosen", &camera, [](auto &i) { i.IconDirection = 9; }, pick("cmbRotation", "(↓) South"),
         [](auto &i) { i.IconDirection = 2; }},
        {"choices written", &camera, {},
         [&](DialogEmapEdit &d) {
             // One edit covers five boxes, so a choice that disturbs another would show up in the
             // comparison.
             pick("cmbImageType", "bullet")(d);
             pick("cmbImageSize", "64 x 64")(d);
             pick("cmbTextSize", "17")(d);
             pick("cmbTextFont", "DejaVu Serif")(d);
             pick("cmbPopupSize", "Large")(d);
         },
         [&](auto &i) {
             setFixedText(i.IconPath, (cameraFolder + "bullet.png").toUtf8());
             // Sizes are stored as the number in the entry text, not its position, whereas the
             // popup size is a position: Small 0, Normal 1, Large 2.
             i.IconSize = 64;
             i.FontSize = 17;
             setFixedText(i.FontFamily, "DejaVu Serif");
             i.PopupWindowSize = 2;
         }},
        {"same base name in another folder: written inside the kind's folder", &camera,
         [](auto &i) { setFixedText(i.IconPath, "/elsewhere/bullet.png"); }, {},
         [&](auto &i) { setFixedText(i.IconPath, (cameraFolder + "bullet.png").toUtf8()); }},
        {"fixed popup untouched stays fixed", &camera, [](auto &i) { i.PopupType = 1; }, {}, {}},
        {"popup unticked: never opens", &camera, {}, [](DialogEmapEdit &d) { child<QCheckBox>(d, "chkEventPopup")->click(); },
         [](auto &i) { i.PopupType = EMapItemDialogRules::kNoPopup; }},
        {"fixed popup ticked: opens with events", &camera, [](auto &i) { i.PopupType = 1; },
         [](DialogEmapEdit &d) { child<QCheckBox>(d, "chkEventPopup")->click(); }, [](auto &i) { i.PopupType = 0; }},
        {"popup toggled twice: unchanged", &camera, [](auto &i) { i.PopupType = 1; },
         [](DialogEmapEdit &d) {
             // Type 1 opens unticked, and two clicks bring the box back there. The result must
             // then stay 1 and not become kNoPopup, so what counts is a difference from the
             // opening state, not the clicking itself.
             child<QCheckBox>(d, "chkEventPopup")->click();
             child<QCheckBox>(d, "chkEventPopup")->click();
         },
         {}},
        {"window size 7 keeps the list and the value", &camera, [](auto &i) { i.PopupWindowSize = 7; }, {}, {}},
        {"sensor passes direction, popup type and size through", &sensor,
         [](auto &i) {
             // The sensor form has no rows for direction and popup, and its style and colour boxes
             // are hidden. These values must pass through untouched while the picked size 32 is
             // written.
             i.Kind = VMEMapItemInfo::Sensor;
             i.IconDirection = 5;
             i.PopupType = 1;
             i.PopupWindowSize = 2;
             i.FontStyle = 3;
             i.FontColor = 4;
         },
         pick("cmbImageSize", "32 x 32"), [](auto &i) { i.IconSize = 32; }},
        {"no alarm icons: the path stays", &alarm, [](auto &i) { i.Kind = VMEMapItemInfo::Alarm; }, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VMEMapItemInfo stored = newCamera();
        if (c.stored)
            c.stored(stored);
        // Expectations start from the stored item, so each field a case does not mention has to
        // come back unchanged.
        VMEMapItemInfo expected = stored;
        if (c.expected)
            c.expected(expected);
        const auto result = edit(*c.dialog, stored, [&] {
            if (c.operatorDoes)
                c.operatorDoes(*c.dialog);
        });
        // An empty result means OK did not emit exactly once. Stopping here guards the dereference
        // below, and also skips the remaining cases.
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, expected);
    }
}

// Both ways of cancelling come first and must stay silent; then a language change arrives in the
// middle of an edit. One spy covers the whole test, so the single signal at the end also proves
// that the earlier steps emitted nothing.
TEST_F(EMapItemDialogs, CancelEmitsNothingAndALanguageChangeKeepsTheChoices)
{
    DialogEmapEditCamera camera;
    QSignalSpy spy(&camera, &DialogEmapEdit::sig_ItemChanged);
    camera.SetItemInfo(newCamera(), 2);
    // The dialog must really be shown, or the check that it is hidden after Cancel would prove
    // nothing.
    camera.show();
    child<QPushButton>(camera, "pushButton_Cancel")->click();
    EXPECT_FALSE(camera.isVisible());
    camera.show();
    QTest::keyClick(&camera, Qt::Key_Escape);
    EXPECT_FALSE(camera.isVisible());
    EXPECT_EQ(spy.size(), 0);

    // Direction 6 and popup size 2 come from the item, while the image size is picked by hand:
    // index 3 of 16, 24, 32, 48, 64 is 48. Both loaded and chosen values must outlive the language
    // change.
    VMEMapItemInfo item = newCamera();
    item.IconDirection = 6;
    item.PopupWindowSize = 2;
    camera.SetItemInfo(item, 2);
    child<QComboBox>(camera, "cmbImageSize")->setCurrentIndex(3);
    // Sending the event directly runs the dialog's handler before the next line, with no
    // translator installed. The texts stay the same, so a difference below comes from a lost
    // selection.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&camera, &change);
    EXPECT_EQ(child<QComboBox>(camera, "cmbImageSize")->currentText(), "48 x 48");
    EXPECT_EQ(child<QComboBox>(camera, "cmbRotation")->currentText(), "(↑) North");
    EXPECT_EQ(child<QComboBox>(camera, "cmbPopupSize")->currentText(), "Large");
    // The title must be built again from the item's name and not fall back to the form's plain
    // "Camera Information".
    EXPECT_EQ(camera.windowTitle(), "Door Camera Icon Edit Mode");
    EXPECT_EQ(child<QComboBox>(camera, "cmbTextFont")->count(), 3) << "the filled lists keep their entries";
    child<QPushButton>(camera, "pushButton_OK")->click();
    ASSERT_EQ(spy.size(), 1);
    const auto result = spy[0][0].value<VMEMapItemInfo>();
    EXPECT_EQ(result.IconSize, 48);
    EXPECT_EQ(result.IconDirection, 6);
    EXPECT_EQ(result.PopupWindowSize, 2);
}

// The name is what follows the last slash, without its last suffix. A dot in a directory must not
// count: /a/b.c/noext gives "noext".
TEST_F(EMapItemDialogs, BaseNames)
{
    using EMapItemDialogRules::BaseName;
    EXPECT_EQ(BaseName("/a/b/Camera_default.png"), "Camera_default");
    EXPECT_EQ(BaseName("/a/b.c/noext"), "noext");
    EXPECT_EQ(BaseName("/a/b/x.y.png"), "x.y");
    EXPECT_EQ(BaseName("plain"), "plain");
}
