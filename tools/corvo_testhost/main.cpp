// corvo_testhost --library PATH --work DIR [--ini FILE] [--title TITLE] [--model N] [--screenshot PNG]
// Hosts the configuration panel in a window of the given title, prints every request the panel posts to it
// ("request <code> <lParam>") and, with --screenshot, saves a picture of the window and ends.
#include "corvo_hd/CorvoHdExports.h"
#include "corvo_hd/panel/HostRequest.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibrary>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class HostWindow : public QWidget
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == corvo::HostRequestEvent::EventType) {
            const auto *request = static_cast<corvo::HostRequestEvent *>(e);
            std::printf("request %d %d\n", request->code(), request->lParam());
            std::fflush(stdout);
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"library", "libCorvo_HD.so to load", "path"},
                       {"work", "work folder", "dir"},
                       {"ini", "configuration to load", "file"},
                       {"title", "window title", "text", "HD_CORVO"},
                       {"model", "model argument", "n", "101"},
                       {"screenshot", "save a picture and end", "png"}});
    parser.process(app);

    QLibrary library(parser.value("library"));
    if (!library.load()) {
        std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
        return 1;
    }
    HostWindow window;
    window.setWindowTitle(parser.value("title"));
    window.resize(720, 428);

    // Resolved one by one, as a host does; a missing one is named.
    const auto resolve = [&library](const char *name) {
        QFunctionPointer f = library.resolve(name);
        if (!f)
            std::fprintf(stderr, "Can not found function. '%s'\n", name);
        return f;
    };
    auto create = reinterpret_cast<CreateConfigDlgFn>(resolve("CreateConfigDlg"));
    auto load = reinterpret_cast<LoadConfigFn>(resolve("LoadConfig"));
    auto show = reinterpret_cast<ShowConfigDlgFn>(resolve("ShowConfigDlg"));
    if (!create || !load || !show)
        return 1;
    const QPoint position(10, 10);
    create(&window, &position, parser.value("work").toUtf8().constData());
    if (parser.isSet("ini")) {
        load(parser.value("ini").toUtf8().constData(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
             nullptr, 0, nullptr, 0, 0, 0, parser.value("model").toInt());
    }
    show(5);
    window.show();
    if (parser.isSet("screenshot")) {
        QTimer::singleShot(300, &app, [&] {
            window.grab().save(parser.value("screenshot"));
            app.quit();
        });
    }
    return app.exec();
}
