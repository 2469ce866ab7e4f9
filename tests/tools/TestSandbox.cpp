// Linked into every test program: the test runs in a home of its own and cannot hang on a dialog nobody answers.
//
// Before main, HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR point into a fresh temporary
// folder, removed when the program ends, so no test reads or writes the user's settings, documents or sockets,
// and tests running side by side never share them. TESSAR_DOCUMENTS_DIR is left to the tests that set it.
//
// When the program makes an application object, a modal window that stays open longer than the grace period
// (TESSAR_TEST_MODAL_GRACE_MS, 20 s by default, far above what a scripted answer takes on a loaded machine)
// fails the running test and is closed, instead of waiting for ctest's timeout.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class TestHome
{
public:
    TestHome()
    {
        if (!m_dir.isValid()) {
            std::fprintf(stderr, "test sandbox: cannot create a temporary home: %s\n",
                         qPrintable(m_dir.errorString()));
            std::exit(1);
        }
        const QDir root(m_dir.path());
        for (const char *sub : {".config", ".cache", ".local/share", "run"})
            root.mkpath(QString::fromLatin1(sub));
        // Qt ignores a runtime folder that others may read.
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        set("HOME", root.path());
        set("XDG_CONFIG_HOME", root.filePath(QStringLiteral(".config")));
        set("XDG_CACHE_HOME", root.filePath(QStringLiteral(".cache")));
        set("XDG_DATA_HOME", root.filePath(QStringLiteral(".local/share")));
        set("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("run")));
    }

private:
    static void set(const char *name, const QString &value) { qputenv(name, QFile::encodeName(value)); }

    QTemporaryDir m_dir {QDir::tempPath() + QStringLiteral("/tessar-test-XXXXXX")};
};

const TestHome testHome;

// Watches every window shown by the application; a modal one still visible after the grace period was not
// scripted by the test.
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(QObject *app) : QObject(app)
    {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("TESSAR_TEST_MODAL_GRACE_MS", &ok);
        m_graceMs = ok && ms > 0 ? ms : 20000;
        app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && watched->property("modal").toBool()) {
            QPointer<QObject> window(watched);
            const auto shownAt = ++m_shows;
            QTimer::singleShot(m_graceMs, this, [this, window, shownAt] { check(window, shownAt); });
            watched->setProperty("tessarTestShow", shownAt);
        }
        return false;
    }

private:
    void check(const QPointer<QObject> &window, quint64 shownAt)
    {
        // Closed, or hidden and shown again since (then a later check looks at it).
        if (!window || !window->property("visible").toBool()
            || window->property("tessarTestShow").toULongLong() != shownAt)
            return;
        const QString text = window->property("text").toString();
        ADD_FAILURE() << "a modal " << window->metaObject()->className() << " (\""
                      << window->property("windowTitle").toString().toStdString() << "\""
                      << (text.isEmpty() ? std::string() : ": \"" + text.toStdString() + "\"")
                      << ") was still open after " << m_graceMs << " ms; the test did not answer it";
        if (!QMetaObject::invokeMethod(window.data(), "reject"))
            QMetaObject::invokeMethod(window.data(), "close");
    }

    int m_graceMs = 20000;
    quint64 m_shows = 0;
};

void watchModalWindows()
{
    if (QCoreApplication::instance()->inherits("QApplication"))
        new ModalWatch(QCoreApplication::instance()); // owned by the application
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchModalWindows)
