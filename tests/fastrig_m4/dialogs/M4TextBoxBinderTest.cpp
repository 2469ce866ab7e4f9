/*
 * Builds a real, active window with five line edits and drives the binder through focus changes, a
 * page commit and typed keys. Settings, message list and window are shared by the whole test, so
 * each step starts from what the step before it stored or left in the boxes.
 */
#include "tests/fastrig_common/forms/FormsApp.h"
#include "tests/fastrig_m4/M4Fixture.h"

#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_m4/dialogs/M4TextBoxBinder.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace M4TextBoxes;

struct TestPage
{
    TestPage()
    {
        auto *layout = new QVBoxLayout(&window);
        for (Box b : {DnsPort1, Gateway, FtpPassword, SystemPassword, CameraName}) {
            auto *e = new QLineEdit(&window);
            // The binder is handed the window, not the edits, so the rule names are what tell the
            // boxes apart.
            e->setObjectName(QLatin1String(RuleOf(b).name));
            layout->addWidget(e);
        }
        window.show();
        window.activateWindow();
        // Focus moves need an active window; EXPECT is used because ASSERT cannot return from a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
};

TEST(M4TextBoxBinder, RefusedBoxTakesTheFocusBackOnce)
{
    ensureFormsApp();
    M4Settings s = defaultM4(4);
    TestPage page;
    QList<int> messages;
    // Declared after the settings, page and message list it refers to, so it is destroyed before
    // them.
    M4TextBoxBinder binder(s, &page.window, [] { return 0; }, [&](int id) { messages << id; });
    QLineEdit *port = binder.TextBox(DnsPort1);
    QLineEdit *gateway = binder.TextBox(Gateway);
    ASSERT_TRUE(port && gateway);
    EXPECT_EQ(binder.TextBox(SystemPassword)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(binder.TextBox(Gateway)->maxLength(), 15);
    binder.ShowPage(Page::Network);
    EXPECT_EQ(port->text(), QStringLiteral("7100"));

    port->setText(QStringLiteral("12a4")); // pasted letters
    gateway->setText(QStringLiteral("1.2.3"));
    port->setFocus(Qt::TabFocusReason);
    gateway->setFocus(Qt::TabFocusReason); // leaving the bad port: one message, the focus back in the port
    QApplication::processEvents();
    EXPECT_EQ(messages, QList<int> {270});
    EXPECT_TRUE(port->hasFocus());
    EXPECT_EQ(port->text(), QStringLiteral("12a4"));
    EXPECT_EQ(s.network.U32(M4NetworkRecord::DdnsPort1), 7100u);
    EXPECT_EQ(gateway->text(), QStringLiteral("1.2.3")); // not tested: the focus never stayed there

    // The page commit tests the gateway after the corrected port.
    port->setText(QStringLiteral("9999"));
    EXPECT_FALSE(binder.CommitPage(Page::Network));
    EXPECT_EQ(messages, (QList<int> {270, 271}));
    EXPECT_TRUE(gateway->hasFocus());
    // 9999 is 0x270F, high byte first: the port was stored although the commit then failed at the
    // gateway.
    EXPECT_EQ(s.network.Bytes(M4NetworkRecord::DdnsPort1, 4), QByteArray::fromHex("0000270F"));

    // Leaving an emptied FTP password clears it; a keypad password takes only 1 to 8.
    binder.TextBox(FtpPassword)->setFocus(Qt::TabFocusReason);
    binder.TextBox(FtpPassword)->clear();
    QLineEdit *system = binder.TextBox(SystemPassword);
    system->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(s.event().Bytes(s.event().FtpAt() + 32, 13), QByteArray(13, '\0'));
    system->clear();
    QTest::keyClicks(system, QStringLiteral("1092837"));
    // Of the typed 1092837, the 0 and the 9 are dropped.
    EXPECT_EQ(system->text(), QStringLiteral("12837"));
}

} // namespace
