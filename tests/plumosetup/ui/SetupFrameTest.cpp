// The page framework, the menu and the item chooser as widgets: posted messages and their order,
// stepping, text entry, check boxes, calendar, language and the apply notifications.
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/CDialogSetupBase.h"
#include "plumosetup/ui/CDialogSetupMain.h"
#include "plumosetup/ui/SetupMessages.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the menu, its pages and single choosers as live widgets and checks which messages they post
// and in what order. Editor puts the menu into a Recorder dialog, which keeps the notifications
// that reach it, and installs a factory that makes TestPage objects, which count the calls the
// framework makes on them. Since changes and notifications are posted, a test clicks, calls
// drain() and only then compares. One QApplication, made on first use with static arguments it can
// keep referring to, serves all tests and must exist before any widget.
QApplication& app()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// A handled message may post the next one, so several rounds give such a chain room to finish.
void drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The main dialog's seat: what climbs up to it.
class Recorder : public QDialog
{
public:
    // Both lists grow together, so the same index in each belongs to the same notification.
    QList<int> codes;
    QList<int> values;
    bool event(QEvent* e) override
    {
        // The type is checked before the cast. Setup messages of every kind stop here, but only
        // notifications are recorded.
        if (SetupMessageEvent::isSetupMessage(e)) {
            auto* m = static_cast<SetupMessageEvent*>(e);
            if (m->message() == SetupMsg::WM_SETUP_NOTIFY) {
                codes.append(m->code());
                values.append(m->highWord());
            }
            return true;
        }
        return QDialog::event(e);
    }
};

// A page with three rows: a chooser, a row that leads to a sub-page, and a text entry. Row texts
// count up from firstText, so with 23 row 1 shows text 24, "    Camera Name", followed by the
// arrow.
class TestPage : public CDialogSetupBase
{
public:
    explicit TestPage(int firstText) : CDialogSetupBase(firstText) {}
    QList<int> changes;
    int loads = 0;
    int resets = 0;
    int texts = 0;
    QList<int> shown;
    void CreateItems() override
    {
        CreateRowButton(0, false);
        CreateValueControl(0);
        CreateRowButton(1, true);
        CreateRowButton(2, false);
        CreateValueControl(2, CControlSetupItem::TextEntry);
    }
    // Id 0 means back to the page's own rows, and false says that no sub-page is shown. Other ids
    // are accepted without a real sub-page behind them.
    bool ShowItem(int id) override
    {
        shown.append(id);
        return id != 0;
    }
    void LoadValues() override
    {
        // Loading runs again when a new image arrives, so the old choices go first; otherwise four
        // more would be added each time.
        ++loads;
        ValueControl(0)->ClearChoices();
        for (int i = 0; i < 4; ++i)
            ValueControl(0)->AddChoice(GetSetupText(73 + i));
        ValueControl(0)->SelectChoice(0);
    }
    void OnValueChanged(CControlSetupItem*, int index) override { changes.append(index); }
    void OnTextChanged(CControlSetupItem*) override { ++texts; }
    void ResetChannel() override { ++resets; }
};

// Members are constructed in the order they are declared. As the first member of Editor, this one
// creates the application before the dialog, which is a widget and cannot be built without it.
struct AppFirst {
    AppFirst() { app(); }
};

struct Editor {
    AppFirst appFirst;
    Recorder dialog;
    CDialogSetupMain* menu = new CDialogSetupMain;
    // A slot stays null until the factory makes its page: opening 1003 fills slot 0, opening 1005
    // slot 2.
    QList<TestPage*> pages {8, nullptr};

    Editor()
    {
        app();
        // The factory must be in place before a page is opened, and it writes into this Editor's
        // list.
        CDialogSetupMain::SetPageFactory([this](int index) {
            auto* p = new TestPage(index == 0 ? 23 : 97);
            pages[index] = p;
            return p;
        });
        dialog.resize(700, 460);
        menu->Create(&dialog);
        menu->setGeometry(10, 10, 680, 440);
        menu->SetLanguage(0);
        dialog.show();
    }
    // The factory is static and holds a pointer to this Editor, so it must not outlive it.
    ~Editor() { CDialogSetupMain::SetPageFactory({}); }
    // Byte 13 is the language; everything else is zero. Loading an image also drops the parser's
    // modified state.
    void image(int language = 0)
    {
        QByteArray bytes(65536, '\0');
        bytes[13] = char(language);
        menu->SetSetupData(bytes);
    }
};

}

TEST(SetupChooser, StepsWrapAndClamp)
{
    Editor e;
    e.image();
    EXPECT_TRUE(e.menu->MenuButton(0)->isEnabled());
    e.menu->OpenPage(1003);
    TestPage* page = e.pages[0];
    ASSERT_TRUE(page);
    CControlSetupItem* item = page->ValueControl(0);
    item->SelectChoice(-5);
    EXPECT_EQ(item->SelectedIndex(), 0);
    item->SelectChoice(99);
    EXPECT_EQ(item->SelectedIndex(), 3);
    EXPECT_EQ(item->centreButton()->text(), QStringLiteral("Low"));
    // Only the arrows report a change, SelectChoice does not: forward wraps from 3 to 0, back from
    // 0 to 3, hence the two entries 0 and 3.
    item->forwardButton()->click();
    drain();
    item->SelectChoice(0);
    item->backButton()->click();
    drain();
    EXPECT_EQ(page->changes, (QList<int> {0, 3}));
    item->ClearChoices();
    item->backButton()->click();
    item->forwardButton()->click();
    drain();
    EXPECT_EQ(page->changes.size(), 2) << "an empty list ignores both arrows";
}

TEST(SetupChooser, TextBoxesAndCalendar)
{
    app();
    QWidget page;
    int posted = 0;
    // The choosers are children of page but live on the stack. Declared after it, they are
    // destroyed before it and leave its child list, so page never deletes them.
    CControlSetupItem text(&page);
    text.SetKind(CControlSetupItem::TextEntry);
    text.Create();
    text.resize(200, 30);
    text.SetText(QStringLiteral("abc"));
    drain();
    QTest::keyClick(text.edit(), Qt::Key_D);
    EXPECT_EQ(text.GetText(), QStringLiteral("abcd"));

    struct Counter : QObject {
        int* n;
        explicit Counter(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (int(e->type()) == SetupMsg::CHOOSER_TEXT)
                ++*n;
            return false;
        }
    } counter(&posted);
    // The typed character's message is still waiting in the queue, so a filter installed now sees
    // it in the next drain.
    page.installEventFilter(&counter);
    drain();
    EXPECT_EQ(posted, 1) << "SetText posts nothing, one typed character posts one";

    CControlSetupItem boxes(&page);
    // Four names but a count of 3: three boxes share the width of 300, 100 each, and box 3 does
    // not exist.
    boxes.SetKind(CControlSetupItem::CheckBoxes, 3, {"A", "B", "C", "D"});
    boxes.Create();
    boxes.resize(300, 40);
    page.show();
    drain();
    EXPECT_EQ(boxes.box(1)->geometry(), QRect(100, 0, 100, 30));
    EXPECT_EQ(boxes.box(3), nullptr);

    CControlSetupItem calendar(&page);
    calendar.SetKind(CControlSetupItem::Calendar);
    calendar.Create();
    calendar.resize(350, 300);
    // February 2024 starts on a Thursday, cell 4 in weeks that begin on Sunday. Day d is in cell d
    // + 3, so day 10 is in cell 13.
    calendar.SetDate(2024, 2, 10);
    EXPECT_FALSE(calendar.dayCell(3)->isVisibleTo(&calendar));
    EXPECT_TRUE(calendar.dayCell(4)->isVisibleTo(&calendar));
    EXPECT_EQ(calendar.dayCell(4)->text(), QStringLiteral("1"));
    EXPECT_TRUE(calendar.dayCell(13)->IsToggleChecked());
    // The argument is a cell, not a day: cell 20 holds day 17.
    calendar.clickDay(20);
    EXPECT_EQ(calendar.Day(), 17);
    EXPECT_TRUE(calendar.dayCell(20)->IsToggleChecked());
    EXPECT_FALSE(calendar.dayCell(13)->IsToggleChecked());
}

TEST(SetupEditor, LeavingPagesNotifiesInOrder)
{
    Editor e;
    e.image();
    e.menu->OpenPage(1005);
    TestPage* page = e.pages[2];
    drain();
    // Whatever opening the page has posted is delivered and dropped, so only the leave is
    // compared.
    e.dialog.codes.clear();
    page->ApplyButton()->click();
    drain();
    EXPECT_EQ(e.dialog.codes, QList<int> {20}) << "unmodified: the leave alone";

    e.dialog.codes.clear();
    e.menu->Parser().SetByte(100, 1);
    page->ApplyButton()->click();
    drain();
    EXPECT_EQ(e.dialog.codes, (QList<int> {18, 20}));

    // A right click on a row goes back like "Previous": the menu shows again and the leave follows.
    e.dialog.codes.clear();
    QTest::mouseClick(page->RowButton(0), Qt::RightButton);
    drain();
    EXPECT_EQ(e.menu->MenuButton(0)->isVisible(), true);
    EXPECT_FALSE(page->isVisible());
    ASSERT_FALSE(e.dialog.codes.isEmpty());
    // Nothing has answered the earlier apply, so the edit of byte 100 still counts as unsent and
    // 18 comes before the leave again.
    EXPECT_EQ(e.dialog.codes.last(), 20);
    EXPECT_EQ(e.dialog.codes.first(), 18);

    // Enter and Esc close nothing.
    e.menu->OpenPage(1005);
    // A QDialog closes on Esc by default, and a key the page ignored would climb to the dialog.
    QTest::keyClick(page, Qt::Key_Escape);
    QTest::keyClick(page, Qt::Key_Return);
    drain();
    EXPECT_TRUE(e.dialog.isVisible());
    EXPECT_TRUE(page->isVisible());

    // Sub-page rows hide the bottom buttons; the sub-page's back brings them again.
    page->RowButton(1)->click();
    EXPECT_FALSE(page->PreviousButton()->isVisible());
    // TestPage has no real sub-page, so the test posts the back message in its place; the page
    // answers with ShowItem(0).
    postSetupMessage(page, SetupMsg::WM_PAGE_BACK, 0, nullptr);
    drain();
    EXPECT_TRUE(page->PreviousButton()->isVisible());
    EXPECT_EQ(page->shown, (QList<int> {1004, 0}));
}

TEST(SetupEditor, CameraAndRecordResetOnEveryOpening)
{
    Editor e;
    e.image();
    e.menu->OpenPage(1003);
    e.menu->OpenPage(0);
    e.menu->OpenPage(1003);
    e.menu->OpenPage(1004);
    e.menu->OpenPage(1005);
    e.menu->OpenPage(1005);
    // OpenPage(0) returns to the menu without destroying the page. Two resets on one object show
    // that the page is reused, since a second TestPage would start again at 0.
    EXPECT_EQ(e.pages[0]->resets, 2);
    EXPECT_EQ(e.pages[1]->resets, 1);
    EXPECT_EQ(e.pages[2]->resets, 0);
}

TEST(SetupEditor, LanguageAndImages)
{
    Editor e;
    EXPECT_FALSE(e.menu->MenuButton(0)->isEnabled()) << "nothing to edit before the first image";
    e.image(1);
    EXPECT_EQ(e.menu->GetLanguage(), 1);
    EXPECT_EQ(e.menu->MenuButton(0)->text(), QString::fromUtf8("カメラ  ▶"));
    e.menu->OpenPage(1003);
    TestPage* page = e.pages[0];
    EXPECT_EQ(page->HeaderText(), QString::fromUtf8("設定 - カメラ"));
    // The count is taken while the page is open, to show that the next image reloads it exactly
    // once.
    const int loads = page->loads;

    e.image(3);
    EXPECT_EQ(e.menu->GetLanguage(), 0) << "an unknown language byte shows English";
    EXPECT_EQ(quint8(e.menu->Parser().Image()[13]), 3) << "and the byte stays as it is";
    EXPECT_EQ(page->PreviousButton()->text(), QStringLiteral("Previous"));
    EXPECT_EQ(page->HeaderText(), QStringLiteral("Setup - Camera"));
    EXPECT_EQ(page->RowButton(1)->text(), QString::fromUtf8("    Camera Name  ▶"));
    EXPECT_EQ(page->loads, loads + 1);

    e.menu->Parser().SetByte(200, 9);
    e.image(0);
    EXPECT_FALSE(e.menu->Parser().IsModified()) << "a new image replaces the unsent edits";

    // The page is still open for the first picture; the menu has to come back before the second.
    SaveShot(&e.dialog, QStringLiteral("plumo_page.png"));
    e.menu->OpenPage(0);
    SaveShot(&e.dialog, QStringLiteral("plumo_menu.png"));
}
