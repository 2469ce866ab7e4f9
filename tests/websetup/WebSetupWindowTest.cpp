/*
 * Tests the web setup window, its about box and the built program. A local Python server logs the
 * requests it gets, and the login tests judge the browser by that log rather than by its own word.
 * Two tests drive the dialog inside this process; another starts the executable, hands it the
 * address on standard input and searches a temporary home folder afterwards. TESSAR_SOURCE_DIR and
 * TESSAR_BINARY_DIR must be set for the server script and the program to be found.
 */
#include "websetup/CAboutDlg.h"
#include "websetup/CRemoteSetupMB40NNDlg.h"
#include "websetup/CWebBrowser2.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The %26 must reach the server still encoded: as a bare & it would end the pw value after its
// first letter.
const QString kQuery = QStringLiteral("/cgi-bin/login_proc.cgi?id=admin&pw=s%26cret&lang=en");

// The login page server, a real HTTP peer written in Python.
class LoginServer
{
public:
    // The server prints its port as its first line of output. If none comes, m_port stays 0, which
    // the tests check before going on.
    LoginServer()
    {
        m_log = m_dir.filePath(QStringLiteral("requests.log"));
        m_proc.start(QStringLiteral("python3"),
                     {qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/tests/websetup/login_server.py"), m_log});
        if (m_proc.waitForReadyRead(60000))
            m_port = m_proc.readLine().trimmed().toInt();
    }
    ~LoginServer()
    {
        // Waiting after the kill makes sure the process is gone before its QProcess and the folder
        // with its log are destroyed.
        m_proc.kill();
        m_proc.waitForFinished();
    }
    int port() const { return m_port; }
    QString url(const QString &pathAndQuery) const
    {
        // The path goes in last, because a later arg() would take its %26 for a place marker.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(pathAndQuery);
    }
    QStringList requests() const
    {
        // The log is read anew on each call, and one that can't be opened yet counts as no
        // requests, so waitFor() simply tries again.
        QFile f(m_log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool waitFor(const QString &line, int ms = 30000) const
    {
        // qWaitFor keeps the event loop running, which a web view in this process needs in order
        // to load at all.
        return QTest::qWaitFor([&] { return requests().contains(line); }, ms);
    }

private:
    QTemporaryDir m_dir;
    QString m_log;
    QProcess m_proc;
    int m_port = 0;
};

} // namespace

TEST(WebSetupWindow, LogsInOnceFillsTheWindowAndLeavesKeysToThePage)
{
    LoginServer server;
    ASSERT_GT(server.port(), 0);

    websetup::CRemoteSetupMB40NNDlg dialog({QStringLiteral("RemoteSetup"), QStringLiteral("Front Door")},
                                           server.url(kQuery));
    QWebEngineView *view = dialog.browser()->view();
    // The spy is set up before the window is shown, so that an early end of loading is recorded
    // too.
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("RemoteSetup - Front Door"));
    ASSERT_TRUE(server.waitFor(QStringLiteral("GET ") + kQuery));
    // Loading may already have ended while waitFor() ran the event loop. wait() reports only a new
    // signal, so the recorded ones count as well.
    ASSERT_TRUE(loaded.wait(30000) || !loaded.isEmpty());
    // The whole log is compared, so a repeated login or any extra request fails here.
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("GET ") + kQuery});
    // The window has made its one navigation by now, so another must be turned down even for a
    // loadable address.
    EXPECT_FALSE(dialog.browser()->Navigate(QUrl(server.url(QStringLiteral("/again")))));

    dialog.resize(700, 450);
    QTest::qWait(50);
    EXPECT_EQ(dialog.browser()->geometry(), dialog.rect());
    EXPECT_EQ(view->geometry(), dialog.browser()->rect());

    // Esc goes to the page and the window stays open.
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    // The view hands keyboard input to its focus proxy when it has one, so the key is sent there
    // instead of to the view.
    QTest::keyClick(target, Qt::Key_Escape);
    QTest::qWait(100);
    EXPECT_TRUE(dialog.isVisible());

    // Enter in the page's field submits the page's form.
    view->page()->runJavaScript(QStringLiteral("document.getElementById('field').focus();"));
    // runJavaScript returns before the script has run; without the pause Return could come before
    // the field has the focus.
    QTest::qWait(200);
    view->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_TRUE(server.waitFor(QStringLiteral("GET /submit?field=typed")));
    EXPECT_TRUE(dialog.isVisible());
}

TEST(WebSetupWindow, OnlyWebAddressesAreOpened)
{
    const struct {
        const char *url;
        bool loadable;
    } rows[] = {
        {"http://10.0.0.5:80/cgi-bin/login_proc.cgi?id=a&pw=b", true},
        {"https://dvr.example/cgi-bin/login_proc.cgi", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://host/x", false},
        {"http://", false},
        {"", false},
    };
    for (const auto &r : rows)
        EXPECT_EQ(websetup::CWebBrowser2::IsLoadable(QUrl(QString::fromLatin1(r.url))), r.loadable) << r.url;

    websetup::CRemoteSetupMB40NNDlg dialog({QStringLiteral("T"), QStringLiteral("N")}, QString());
    dialog.show();
    QTest::qWait(100);
    EXPECT_TRUE(dialog.browser()->view()->url().isEmpty());
}

TEST(WebSetupWindow, ProgramReadsTheUrlFromStdinAndLeavesNothingOnDisk)
{
    LoginServer server;
    ASSERT_GT(server.port(), 0);
    QTemporaryDir home;

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and the XDG folders all point into the temporary folder, so that a profile written to
    // the usual places would be found below.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    tool.setProcessEnvironment(env);
    tool.start(qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/websetup/RemoteSetupMB40NN"),
               {QStringLiteral("-T"), QStringLiteral("RemoteSetup"), QStringLiteral("-N"), QStringLiteral("Front"),
                QStringLiteral("Door")});
    ASSERT_TRUE(tool.waitForStarted());
    // The address ends in CR LF, and neither may show up in the request.
    tool.write((server.url(kQuery) + QStringLiteral("\r\n")).toUtf8());
    tool.closeWriteChannel();

    EXPECT_TRUE(server.waitFor(QStringLiteral("GET ") + kQuery));
    // The extra second leaves time for a second login, which the count below would show.
    QTest::qWait(1000);
    // The program is first asked to end by itself and killed only after ten seconds. The folder is
    // searched once it has gone.
    tool.terminate();
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
    }
    EXPECT_EQ(server.requests().count(QStringLiteral("GET ") + kQuery), 1);

    // The page set a cookie and allowed caching; off the record, none of it reaches the disk.
    QStringList written;
    // Without QDir::Hidden the search would pass over .cache, .config and .local, the very folders
    // set above.
    for (QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.contains(QLatin1String("Cookies")) || path.contains(QLatin1String("History"))
            || path.contains(QLatin1String("Cache")))
            written << path;
    }
    EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char(' ')).toStdString();
}

TEST(WebSetupWindow, AboutBoxShowsItsTextsUncut)
{
    websetup::CAboutDlg about;
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("RemoteSetupMB40NN 정보"));
    QStringList texts;
    for (const QLabel *label : about.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        texts << label->text();
        // A label narrower than its size hint would cut off its text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("RemoteSetupMB40NN, 버전 1.0")));
    const auto *ok = about.findChild<QPushButton *>(QStringLiteral("IDOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("확인"));
    QTest::mouseClick(const_cast<QPushButton *>(ok), Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    SaveShot(&about, QStringLiteral("websetup-about.png"));
}

int main(int argc, char **argv)
{
    // Chromium's sandbox does not start for root, so it is switched off for such runs, before the
    // web engine reads the variable.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has to be set before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
