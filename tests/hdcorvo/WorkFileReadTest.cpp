#include "ToolWindow.h"
#include "ZipFixture.h"

#include "tests/tools/FifoRelease.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The lines of `own` that `text` lacks, or has out of their order: text that only adds lines to own (a
// category's writer adds the keys it writes) lacks none.
QStringList linesLacking(const QByteArray &text, const QByteArray &own)
{
    const QList<QByteArray> have = text.split('\n');
    QStringList lacking;
    qsizetype at = 0;
    for (const QByteArray &line : own.split('\n')) {
        const qsizetype found = have.indexOf(line, at);
        if (found < 0)
            lacking << QString::fromUtf8(line.trimmed());
        else
            at = found + 1;
    }
    return lacking;
}

// What another user, or a program, leaves at a work file's name: a FIFO, a link to one, or a link to a
// file of the operator's.
enum class Planted { Fifo, LinkToFifo, LinkToFile };

struct Plant
{
    // Puts the thing at `path`; the targets go into `outside`.
    Plant(Planted kind, const QString &path, const QString &outside) : kind(kind), target(outside + "/target")
    {
        QFile::remove(path);
        if (kind == Planted::Fifo) {
            fifo = std::make_unique<FifoRelease>(path);
            return;
        }
        if (kind == Planted::LinkToFifo)
            fifo = std::make_unique<FifoRelease>(target);
        else
            writeFile(target, OperatorsText);
        QFile::link(target, path);
    }
    bool made() const { return !fifo || fifo->made(); }
    // A reader had to be let go: it waited on the FIFO.
    bool held() const { return fifo && fifo->released(); }
    // The file of the operator's the link names is as it was.
    bool targetKept() const { return kind != Planted::LinkToFile || contentOf(target) == OperatorsText; }

    static constexpr const char *OperatorsText = "[NETWORK]\r\nnote=the operator's own file\r\n";
    Planted kind;
    QString target;
    std::unique_ptr<FifoRelease> fifo;
};

// The operator's hand on the window on top while a modal window runs: `act` gets each new one.
struct Hand
{
    explicit Hand(ToolWindow &window, std::function<void(QWidget *)> act)
    {
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&window, act] {
            QWidget *top = QApplication::activeModalWidget();
            if (top && top != &window.dialog)
                act(top);
        });
        timer.start();
    }
    QTimer timer;
};

} // namespace

// The host puts the offline settings into the work folder, and others may put something else there: a
// FIFO that would hold the start (and its clean end on a signal) for ever, or a link. The tool reads only
// a regular file there, says what it found, shows the offline settings it ships, and goes on to the
// recorder's configuration.
TEST(HdCorvoWorkFiles, AnOfflineSettingsNameHoldingNoFileIsReportedAndTheStartGoesOn)
{
    for (const Planted kind : {Planted::Fifo, Planted::LinkToFifo, Planted::LinkToFile}) {
        const std::string road = kind == Planted::Fifo ? "a FIFO" : kind == Planted::LinkToFifo ? "a link to a FIFO"
                                                                                                 : "a link to a file";
        QTemporaryDir work, outside;
        const QString folder = work.path() + '/';
        const Plant plant(kind, folder + "Default.ini", outside.path());
        ASSERT_TRUE(plant.made()) << road;
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2"}, "secret"));

        ToolWindow window(folder, sim.port());
        ASSERT_TRUE(window.waitForPanel()) << road << ": " << window.messages.join(" | ").toStdString();
        EXPECT_FALSE(plant.held()) << road << ": the start waited on the FIFO";
        EXPECT_EQ(window.messages.join(" | ").toStdString(),
                  "Can not read '" + folder.toStdString() + "Default.ini': not a regular file.")
            << road;
        EXPECT_TRUE(contentOf(folder + "TEMP.ini").contains("HD RECORDER")) << road << ": the recorder's configuration";
        EXPECT_TRUE(plant.targetKept()) << road;
    }
}

// After the download someone puts a link (or a FIFO) at the working copy's name. Whatever the operator does
// next (a category saved or closed, or OK at once), the recorder gets back its own configuration: the
// panel's working copy, never the file the link names, and the tool never waits on a FIFO.
TEST(HdCorvoWorkFiles, TheRecorderGetsItsOwnConfigurationWhateverIsPutAtTheWorkingCopysName)
{
    enum class Then { SaveCategory, CloseCategory, Ok };
    const struct { const char *road; Planted kind; Then then; } cases[] = {
        {"a link to a file, a category saved", Planted::LinkToFile, Then::SaveCategory},
        {"a link to a file, a category closed", Planted::LinkToFile, Then::CloseCategory},
        {"a link to a file, OK at once", Planted::LinkToFile, Then::Ok},
        {"a link to a FIFO, a category saved", Planted::LinkToFifo, Then::SaveCategory},
        {"a FIFO, a category closed", Planted::Fifo, Then::CloseCategory},
        {"a FIFO, OK at once", Planted::Fifo, Then::Ok},
    };
    for (const auto &c : cases) {
        QTemporaryDir work, outside;
        const QString folder = work.path() + '/';
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2", "--upload-file", folder + "received.ini"},
                              "secret"));
        ToolWindow window(folder, sim.port());
        QWidget *panel = window.waitForPanel();
        ASSERT_TRUE(panel) << c.road << ": " << window.messages.join(" | ").toStdString();
        const QByteArray own = contentOf(folder + "TEMP.ini");
        ASSERT_TRUE(own.contains("HD RECORDER")) << c.road;

        const Plant plant(c.kind, folder + "TEMP.ini", outside.path());
        ASSERT_TRUE(plant.made()) << c.road;
        if (c.then != Then::Ok) {
            bool shown = false;
            const char *button = c.then == Then::SaveCategory ? "button1" : "button2"; // SAVE or CLOSE
            Hand hand(window, [&](QWidget *top) {
                if (auto *pressed = top->findChild<QAbstractButton *>(button)) {
                    shown = true;
                    QTest::mouseClick(pressed, Qt::LeftButton);
                }
            });
            QTest::mouseClick(panel->findChild<QAbstractButton *>("button1550"), Qt::LeftButton); // NETWORK
            EXPECT_TRUE(shown) << c.road;
        }
        QTest::mouseClick(window.dialog.findChild<QAbstractButton *>("1"), Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return window.dialog.ended(); }, 60000))
            << c.road << ": " << window.messages.join(" | ").toStdString();

        EXPECT_FALSE(plant.held()) << c.road << ": the tool waited on the FIFO";
        const QByteArray received = contentOf(folder + "received.ini");
        if (c.then == Then::SaveCategory) {
            // The network keys the download lacked are added; nothing else changes.
            EXPECT_EQ(linesLacking(received, own).join(" | ").toStdString(), "") << c.road;
            EXPECT_TRUE(received.contains("\r\n[NETWORK]\r\n")) << c.road << ": the category's keys";
            EXPECT_FALSE(received.contains("operator's own")) << c.road;
        } else {
            EXPECT_EQ(received.toStdString(), own.toStdString()) << c.road;
        }
        EXPECT_TRUE(plant.targetKept()) << c.road;
        EXPECT_EQ(window.messages.join(" | ").toStdString(), "") << c.road;
    }
}

// Between the log request and the viewer, names of log files the recorder did not send get a FIFO and a
// link to a file that looks like a log. The viewer opens at once and shows the recorder's entries alone.
TEST(HdCorvoWorkFiles, TheLogViewerShowsTheRecordersLogOnly)
{
    QTemporaryDir work, outside;
    const QString folder = work.path() + '/';
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "hdcorvo", "--channels", "2"}, "secret"));
    ToolWindow window(folder, sim.port());
    QWidget *panel = window.waitForPanel();
    ASSERT_TRUE(panel) << window.messages.join(" | ").toStdString();

    QStringList rows;
    bool shown = false;
    bool plantedFirst = false;
    std::unique_ptr<Plant> fifo;
    Hand hand(window, [&](QWidget *top) {
        if (top->objectName() != "4042")
            return;
        if (auto *list = top->findChild<QTableWidget *>())
            for (int r = 0; r < list->rowCount(); ++r)
                rows << list->item(r, 1)->text() + ' ' + list->item(r, 2)->text();
        plantedFirst = bool(fifo);
        shown = true;
        static_cast<QDialog *>(top)->reject();
    });
    writeFile(outside.path() + "/forged.log", "Dec 17 11:00:00 2026 dvr !GUI x@Not the recorder's\n");
    QTest::mouseClick(panel->findChild<QAbstractButton *>("button1555"), Qt::LeftButton); // SYSTEM LOG
    // The request clears the log names, the recorder sends two files and the viewer opens a second after
    // the last: the names it did not send are taken while the files come.
    ASSERT_TRUE(TestLoop::waitFor([&] {
        if (!fifo && QFile::exists(folder + "lumolog0.log")) {
            fifo = std::make_unique<Plant>(Planted::Fifo, folder + "lumolog4.log", outside.path());
            QFile::link(outside.path() + "/forged.log", folder + "lumolog3.log");
        }
        return shown;
    }, 60000));
    ASSERT_TRUE(plantedFirst) << "the viewer came before the names were taken";
    ASSERT_TRUE(fifo->made());

    EXPECT_FALSE(fifo->held()) << "the viewer waited on the FIFO";
    EXPECT_EQ(rows.join(" | ").toStdString(), "2026/12/17 10:00:00 Disk full | 2026/12/17 09:00:00 Power on");
}

// The firmware chooser starts in the work folder, open to others. A package chosen that is a FIFO, or a
// link to one, is refused at once (the tool waited on it for ever and then sent an empty package); one
// reached through a link to a real package is the user's choice and goes to the recorder.
TEST(HdCorvoWorkFiles, AFirmwarePackageChosenMustBeARegularFile)
{
    QTemporaryDir work;
    const QString folder = work.path() + '/';
    writeFile(folder + "src/data0.bin", "zero");
    ASSERT_EQ(runIn(folder + "src", "zip", {"-q", "../dvr_upgrade_x.zip", "data0.bin"}), 0);
    const struct { const char *road; Planted kind; bool repack; const char *told; } cases[] = {
        {"a FIFO", Planted::Fifo, false, "Upgrade File Error!"},
        {"a link to a FIFO", Planted::LinkToFifo, false, "Upgrade File Error!"},
        {"a FIFO, repacked", Planted::Fifo, true, "Upgrade File Error!"},
        {"a link to a package", Planted::LinkToFile, true, "Upgrade Success"},
    };
    for (const auto &c : cases) {
        QTemporaryDir outside;
        RecSimProcess sim;
        QStringList args {"--profile", "hdcorvo", "--upgrade-log", folder + "sent.txt"};
        if (c.repack)
            args << "--repack";
        ASSERT_TRUE(sim.start(args, "secret"));
        QFile::remove(folder + "sent.txt");
        ToolWindow window(folder, sim.port());
        ASSERT_TRUE(window.waitForPanel()) << c.road << ": " << window.messages.join(" | ").toStdString();
        const QString chosen = folder + "dvr_upgrade_chosen.zip";
        const Plant plant(c.kind, chosen, outside.path());
        ASSERT_TRUE(plant.made()) << c.road;
        if (c.kind == Planted::LinkToFile) {
            QFile::remove(plant.target);
            ASSERT_TRUE(QFile::copy(folder + "dvr_upgrade_x.zip", plant.target));
        }
        window.dialog.choosePackage = [&] { return chosen; };
        QTest::mouseClick(window.dialog.findChild<QAbstractButton *>("1003"), Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return !window.messages.isEmpty(); }, 60000)) << c.road;

        EXPECT_FALSE(plant.held()) << c.road << ": the tool waited on the FIFO";
        EXPECT_EQ(window.messages.join(" | ").toStdString(), c.told) << c.road;
        EXPECT_EQ(QFile::exists(folder + "sent.txt"), c.kind == Planted::LinkToFile) << c.road;
        QFile::remove(chosen);
    }
}
