// The search window against the simulated Velmar recorder on 127.0.0.1: connect, days, minutes, play control,
// pictures on the tiles, sound, Save Image, midnight, and the refusals and errors.
#include "client/logs/DialogWait.h"
#include "client/logs/MessagePresenter.h"
#include "client/media/audio/device/FakeAudioDevices.h"
#include "client/net/TextField.h"
#include "client/net/brenik/BrenikRegistration.h"
#include "client/net/focus/FocusRegistration.h"
#include "client/net/pellam/PellamRegistration.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/screen/QDrawScreen.h"
#include "client/search/DialogSelectDate.h"
#include "client/search/QTimeTable.h"
#include "client/search/WidgetTabSearch.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Shots.h"
#include "tests/tools/Tone.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

class SearchWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterVelmarClient();
        RegisterBrenikClient();
        RegisterFocusClient();
        RegisterPellamClient();
        audio = std::make_shared<FakeAudioDevices>();
        QAudioFormat f;
        f.setSampleRate(8000);
        f.setChannelCount(1);
        f.setSampleFormat(QAudioFormat::Int16);
        audio->preferred = f;
        WidgetTabSearch::DateDialogRunner() = [this](DialogSelectDate &dialog) {
            ++dateDialogs;
            askedBy.append(dialog.parentWidget());
            latestOffered = dialog.GetSelectDate();
            if (!pickDay.isValid())
                return int(QDialog::Rejected);
            dialog.SetSelectDate(CALENDAR_DATE {quint16(pickDay.year()), quint8(pickDay.month()), quint8(pickDay.day())});
            return int(QDialog::Accepted);
        };
    }

    void TearDown() override
    {
        window.reset();
        WidgetTabSearch::DateDialogRunner() = nullptr;
    }

    // answersLate: the recorder hangs (SIGSTOP) before the window connects, so no login can come until the test
    // lets it go on (SIGCONT).
    bool start(const QStringList &simArgs, int modelType = 8, bool answersLate = false)
    {
        const bool simulated = modelType == 8 || modelType == 2 || modelType == 5 || modelType == 4;
        const QStringList family = modelType == 2   ? QStringList {"--profile", "brenik"}
                                   : modelType == 5 ? QStringList {"--profile", "focus"}
                                   : modelType == 4 ? QStringList {"--profile", "pellam"}
                                                    : QStringList {};
        if (simulated
            && !sim->start(family + QStringList {"--channels", "4", "--fps", "10", "--size", "352x240", "--verbose"}
                               + simArgs,
                           "secret1"))
            return false;
        if (simulated && answersLate)
            sim->signal(SIGSTOP);
        DEVICEINFO d;
        d.wDeviceID = 3;
        d.btModel = std::uint8_t(modelType);
        TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QStringLiteral("DVR One"));
        TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
        d.wLivePort = simulated ? sim->port() : 1;
        TextField::Set(d.szUser, sizeof d.szUser,
                       modelType == 2 || modelType == 4 ? QStringLiteral("ADMIN") : QStringLiteral("admin"));
        TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("secret1"));
        devices = {DEVICEINFO {}, d};
        devices[0].wDeviceID = 0;
        window = openWindow();
        return true;
    }

    // A search window shown for the recorder, as the main window opens one.
    std::unique_ptr<WidgetTabSearch> openWindow()
    {
        auto w = std::make_unique<WidgetTabSearch>(nullptr, audio);
        w->openFolder = [this](const QUrl &url) { opened.append(url); };
        w->SetPermissionRemoteSearch(true);
        w->SetPermissionRemoteLive(true);
        ScreenTabDescription tab;
        tab.layout = 3;
        w->InitSearchTab(QStringLiteral("Search"), tab, &devices, images.path(), QStringLiteral("png"), 704, 480);
        w->resize(840, 596);
        w->show();
        w->SetSearchDevice(3, &devices[1], startTime);
        return w;
    }

    bool loggedIn() { return TestLoop::waitFor([&] { return window->IsLoggedIn(); }, 15000); }

    // The day's table has arrived: its date is shown and the play buttons are usable.
    bool dayShown() { return TestLoop::waitFor([&] { return !window->DateText().isEmpty(); }, 15000); }

    bool allTilesShowPictures(int count)
    {
        return TestLoop::waitFor([&] {
            for (int t = 0; t < count; ++t)
                if (window->Screen()->GetTileImage(t).isNull())
                    return false;
            return true;
        }, 20000);
    }

    static QColor meanColour(const QImage &image)
    {
        qint64 r = 0, g = 0, b = 0;
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb p = rgb.pixel(x, y);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
        const qint64 n = qMax<qint64>(1, qint64(rgb.width()) * rgb.height());
        return QColor(int(r / n), int(g / n), int(b / n));
    }

    // The time each of the first four tiles shows, in milliseconds.
    QList<qint64> tileTimes() const
    {
        QList<qint64> times;
        for (int t = 0; t < 4; ++t) {
            const QString at = window->Screen()->GetCurrentPlayTime(t, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
            const QDateTime parsed = QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
            times.append(parsed.isValid() ? parsed.toMSecsSinceEpoch() : -1);
        }
        return times;
    }

    static QString timesText(const QList<qint64> &times)
    {
        QStringList texts;
        for (qint64 t : times)
            texts.append(QDateTime::fromMSecsSinceEpoch(t).toString(QStringLiteral("hh:mm:ss.zzz")));
        return texts.join(QStringLiteral(", "));
    }

    // The tiles have stopped changing: no picture came for a while (pictures still on their way after a pause or a
    // step arrive within milliseconds on the loopback).
    QList<qint64> settledTimes()
    {
        QList<qint64> times = tileTimes();
        for (int round = 0; round < 40; ++round) {
            if (!TestLoop::waitFor([&] { return tileTimes() != times; }, 600))
                break;
            times = tileTimes();
        }
        return times;
    }

    // Presses a step button (0 |◀, 6 ▶|) and checks that every tile moved from the picture in `shown` by `by` ms.
    bool stepsBy(int button, qint64 by, QList<qint64> *shown)
    {
        const QList<qint64> before = *shown;
        QTest::mouseClick(window->PlayButton(button), Qt::LeftButton);
        const bool moved = TestLoop::waitFor([&] {
            const QList<qint64> now = tileTimes();
            for (int t = 0; t < 4; ++t)
                if (now[t] == before[t])
                    return false;
            return true;
        }, 15000);
        *shown = settledTimes();
        QList<qint64> expected;
        for (qint64 t : before)
            expected.append(t + by);
        const char *name = by > 0 ? "▶|" : "|◀";
        EXPECT_TRUE(moved) << name << " left a tile as it was: " << timesText(before).toStdString() << " -> "
                           << timesText(*shown).toStdString();
        EXPECT_EQ(timesText(*shown).toStdString(), timesText(expected).toStdString())
            << name << " from " << timesText(before).toStdString();
        return *shown == expected;
    }

    // After a press that plays on, 1 forward or -1 backward: every tile goes on from the picture it showed at the
    // press (`from`) in that direction, none coming back against it nor jumping more than `lead` ms between two
    // looks, and its first picture after the press lies at most `lead` ms on. Once every tile has gone `by` ms on,
    // the tiles lie within `spread` ms of each other. Returns the times then. `pressing`, when given, is asked at
    // every look and the tiles are watched until it too says it is done.
    QList<qint64> playsOn(const char *what, const QList<qint64> &from, int direction, qint64 by, qint64 lead,
                          qint64 spread, qint64 back = 0, const std::function<bool()> &pressing = {})
    {
        QList<qint64> last = from;
        QList<bool> turned(4, false);
        QStringList faults;
        const bool went = TestLoop::waitFor([&] {
            const QList<qint64> now = tileTimes();
            bool all = true;
            for (int t = 0; t < 4; ++t) {
                const qint64 moved = direction * (now[t] - last[t]);
                // Before it turns, a tile may still show the old play for up to `back` ms.
                const bool early = !turned[t] && moved < 0 && direction * (from[t] - now[t]) <= back;
                if ((moved < 0 && !early) || moved > lead)
                    faults.append(QStringLiteral("tile %1 %2 -> %3").arg(t).arg(timesText({last[t]}), timesText({now[t]})));
                turned[t] = turned[t] || moved > 0;
                last[t] = now[t];
                all = all && direction * (now[t] - from[t]) >= by;
            }
            return (!pressing || pressing()) && all;
        }, 30000);
        const QList<qint64> reached = tileTimes();
        const auto [low, high] = std::minmax_element(reached.begin(), reached.end());
        EXPECT_TRUE(went) << what << ": from " << timesText(from).toStdString() << " only to "
                          << timesText(reached).toStdString();
        EXPECT_TRUE(faults.isEmpty()) << what << ": from " << timesText(from).toStdString() << ": "
                                      << faults.mid(0, 8).join(QStringLiteral("; ")).toStdString();
        EXPECT_LE(*high - *low, spread) << what << ": " << timesText(reached).toStdString();
        return reached;
    }

    QString simLog()
    {
        log += sim->errors();
        return log;
    }

    std::unique_ptr<RecSimProcess> sim = std::make_unique<RecSimProcess>();
    std::shared_ptr<FakeAudioDevices> audio;
    QList<DEVICEINFO> devices;
    std::unique_ptr<WidgetTabSearch> window;
    QTemporaryDir images;
    QList<QUrl> opened;
    QDate pickDay = QDateTime::currentDateTimeUtc().date().addDays(-1);
    TIMESTRUCT startTime;
    int dateDialogs = 0;
    QList<const QWidget *> askedBy;   // the window of each date dialog
    CALENDAR_DATE latestOffered {};
    QString log;
};

} // namespace

TEST_F(SearchWindow, PicksADayPlaysAMinuteAndControlsPlayback)
{
    ScriptedMessages messages({{2, false}});
    ASSERT_TRUE(start({}));
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(dayShown()) << simLog().toStdString();
    EXPECT_EQ(dateDialogs, 1);
    const QDate today = QDateTime::currentDateTimeUtc().date();
    EXPECT_EQ(latestOffered.btDay, today.day()); // the dialog opens on the latest recorded day
    EXPECT_EQ(window->DateText(), pickDay.toString(QStringLiteral("yyyy / MM / dd")));
    EXPECT_EQ(window->StatusText(), QStringLiteral("PAUSE"));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(window->PlayButton(i)->isEnabled(), i != 1 && i != 5) << i;
    EXPECT_GT(window->TimeTable()->GetRecordKind(0, 12, 34), 0);

    // A pick on the time table at minute 754 plays from 12:34:00 of the shown day.
    emit window->TimeTable()->sig_TimeTableEvent(2, 754);
    ASSERT_TRUE(allTilesShowPictures(4)) << window->StatusText().toStdString() << simLog().toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->StatusText() == QStringLiteral("FORWARD X 1"); }));
    const qint64 goTo = QDateTime(pickDay, QTime(12, 34), QTimeZone::utc()).toSecsSinceEpoch();
    EXPECT_TRUE(simLog().contains(QStringLiteral("play sub-code 6 value %1").arg(goTo))) << log.toStdString();
    EXPECT_FALSE(window->PlayButton(1)->isEnabled());
    EXPECT_TRUE(window->PlayButton(5)->isEnabled());
    // Each channel's own tint reaches its own tile.
    QList<QColor> colours;
    for (int t = 0; t < 4; ++t)
        colours.append(meanColour(window->Screen()->GetTileImage(t)));
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(colours[a], colours[b]) << a << " " << b;

    SaveShot(window.get(), QStringLiteral("search-window.png"));

    // Sound of the selected tile at normal speed.
    window->Screen()->SetSelectedTile(1);
    window->on_actionAudioControl_triggered();
    EXPECT_EQ(window->AudioChannel(), 1);
    ASSERT_TRUE(TestLoop::waitFor([&] { return audio->played.size() > 4000; }, 15000));

    // Save Image of the selected tile, then "Open".
    window->on_actionSaveImageAs_triggered();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].message.startsWith(QStringLiteral("Completed save image")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QDir(opened[0].toLocalFile()), QDir(images.path()));
    const QStringList files = QDir(images.path()).entryList({QStringLiteral("*.png")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("[DVR One]CAM 02_") + pickDay.toString("yyyyMMdd") + "_123"))
        << files[0].toStdString();
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0",
                                            QDir(images.path()).filePath(files[0])});
    ASSERT_TRUE(probe.waitForFinished(10000));
    const QSize tile = window->Screen()->GetTileImageSize(1);
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(),
              QStringLiteral("%1,%2").arg(tile.width()).arg(tile.height()));

    // Fast forward steps the speed; pause holds; single steps both ways.
    window->OnPlayButtonClick(5);
    ASSERT_TRUE(TestLoop::waitFor([&] {
        return window->StatusText().startsWith(QStringLiteral("FORWARD X ")) && window->StatusText() != "FORWARD X 1";
    })) << window->StatusText().toStdString();
    window->OnPlayButtonClick(3);
    EXPECT_EQ(window->StatusText(), QStringLiteral("PAUSE"));
    EXPECT_FALSE(window->PlayButton(1)->isEnabled());
    EXPECT_FALSE(window->PlayButton(5)->isEnabled());
    QList<qint64> shown = settledTimes();
    EXPECT_EQ(window->StatusText(), QStringLiteral("PAUSE"));
    // Each step shows on every tile the picture after, or before, the one it showed (10 pictures a second).
    EXPECT_TRUE(stepsBy(6, 100, &shown));
    EXPECT_TRUE(stepsBy(0, -100, &shown));
    EXPECT_TRUE(stepsBy(0, -100, &shown));

    // Closing: the connection ends and the window returns to "no device".
    const int errorsBefore = int(messages.shown().size());
    window->on_pushButton_DisconnectSearch_clicked();
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->GetDeviceID() == 0; }));
    EXPECT_FALSE(window->IsLoggedIn());
    EXPECT_EQ(messages.shown().size(), errorsBefore);
    EXPECT_EQ(window->DateText(), QString());
}

// Stepping through an incident: after a pause each single step shows on every tile the picture after (▶|) or before
// (|◀) the one that tile shows, on every family, after normal and after fast play; ▶ after the steps, a faster speed
// and ◀ after it go on from the picture each tile shows, the tiles side by side; a new pick after the steps plays
// every camera from the picked time. The recorders take their pictures on a grid of exactly 10 a second, so the next
// picture lies 100 ms on.
TEST_F(SearchWindow, StepsAfterAPauseMoveEveryCameraOnePictureFromTheOneShown)
{
    // The state each family's recorder reports with the picture of a step: a Velmar recorder stays paused through
    // a step, a Pellam recorder reports a step forward as such and a step backward as a pause, or as backward play,
    // which is a step all the same. Focus recordings are cut into files of ten minutes or of one.
    struct Family {
        const char *name;
        int modelType;
        bool fast;
        const char *afterNext;
        const char *afterPrevious;
        bool turn = false; // after the steps, X 4 and then ◀
        QStringList simArgs = {};
    };
    const Family families[] {{"velmar", 8, false, "PAUSE", "PAUSE", true},
                             {"velmar after fast play", 8, true, "PAUSE", "PAUSE"},
                             // A Brenik play command names a whole second.
                             {"brenik", 2, false, "NEXT", "PREVIOUS", true},
                             {"focus", 5, false, "NEXT", "PREVIOUS", true},
                             {"focus with files of a minute", 5, false, "NEXT", "PREVIOUS", true, {"--file-minutes", "1"}},
                             {"pellam", 4, false, "NEXT", "PAUSE", true},
                             {"pellam answering a step backward as backward play", 4, false, "NEXT", "PREVIOUS", false,
                              {"--step-back-state", "17"}}};
    for (const Family &f : families) {
        SCOPED_TRACE(f.name);
        window.reset();
        sim = std::make_unique<RecSimProcess>();
        log.clear();
        ScriptedMessages messages;
        // Brenik and Focus recorders keep local time, the others UTC.
        const bool local = f.modelType == 2 || f.modelType == 5;
        const QDateTime at = (local ? QDateTime::currentDateTime() : QDateTime::currentDateTimeUtc()).addSecs(-1800);
        pickDay = at.date();
        ASSERT_TRUE(start(QStringList {"--recorded-hours", "2"} + f.simArgs, f.modelType)) << simLog().toStdString();
        ASSERT_TRUE(loggedIn()) << simLog().toStdString();
        ASSERT_TRUE(dayShown()) << simLog().toStdString();
        emit window->TimeTable()->sig_TimeTableEvent(2, at.time().hour() * 60 + at.time().minute());
        ASSERT_TRUE(allTilesShowPictures(4)) << window->StatusText().toStdString() << simLog().toStdString();
        ASSERT_TRUE(TestLoop::waitFor([&] { return window->StatusText() == QStringLiteral("FORWARD X 1"); }))
            << window->StatusText().toStdString();
        // Well into a second of play, so that the paused pictures lie between whole seconds.
        const QList<qint64> first = tileTimes();
        ASSERT_TRUE(TestLoop::waitFor([&] {
            const QList<qint64> now = tileTimes();
            for (int t = 0; t < 4; ++t)
                if (now[t] < first[t] + 1300 || now[t] % 1000 == 0)
                    return false;
            return true;
        }, 20000)) << timesText(tileTimes()).toStdString();
        if (f.fast) {
            QTest::mouseClick(window->PlayButton(5), Qt::LeftButton);
            ASSERT_TRUE(TestLoop::waitFor([&] {
                return window->StatusText().startsWith(QStringLiteral("FORWARD X ")) && window->StatusText() != "FORWARD X 1";
            }, 15000)) << window->StatusText().toStdString();
            // Pictures of the fast stream are on the tiles.
            const QList<qint64> normal = tileTimes();
            ASSERT_TRUE(TestLoop::waitFor([&] {
                const QList<qint64> now = tileTimes();
                for (int t = 0; t < 4; ++t)
                    if (now[t] < normal[t] + 2000)
                        return false;
                return true;
            }, 20000)) << timesText(tileTimes()).toStdString();
        }
        QTest::mouseClick(window->PlayButton(3), Qt::LeftButton);
        EXPECT_EQ(window->StatusText(), QStringLiteral("PAUSE"));
        QList<qint64> shown = settledTimes();
        for (int t = 0; t < 4; ++t)
            ASSERT_GT(shown[t], 0) << t;
        struct Step {
            int button;
            qint64 by;
        };
        for (const Step step : {Step {6, 100}, Step {6, 100}, Step {0, -100}, Step {0, -100}, Step {0, -100},
                                Step {6, 100}, Step {6, 100}, Step {6, 100}}) {
            const bool moved = stepsBy(step.button, step.by, &shown);
            EXPECT_EQ(window->StatusText().toStdString(), step.by > 0 ? f.afterNext : f.afterPrevious)
                << (step.by > 0 ? "after ▶|" : "after |◀");
            if (!moved)
                break;
        }
        // ▶ after the steps: every camera plays on from the picture it shows, side by side.
        QTest::mouseClick(window->PlayButton(4), Qt::LeftButton);
        playsOn("▶ after the steps", shown, 1, 2000, 1000, 500);
        // Faster, pressed again as each speed shows, up to X 4: every camera goes on from the picture it shows at
        // each press, in the fast stream's whole seconds.
        int presses = 0;
        QString pressedAt;
        playsOn("▶▶ to X 4", tileTimes(), 1, 12000, 2500, 1500, 0, [&] {
            const QString state = window->StatusText();
            if (state == QStringLiteral("FORWARD X 4") || presses == 3)
                return true;
            if (state != pressedAt) {
                pressedAt = state;
                ++presses;
                QTest::mouseClick(window->PlayButton(5), Qt::LeftButton);
            }
            return false;
        });
        EXPECT_EQ(window->StatusText().toStdString(), "FORWARD X 4");
        if (f.turn) {
            // ◀ from X 4: every camera turns at the picture it shows, and a pause holds one moment on every tile.
            QTest::mouseClick(window->PlayButton(2), Qt::LeftButton);
            playsOn("◀ after X 4", tileTimes(), -1, 2000, 1000, 500, 1500);
            QTest::mouseClick(window->PlayButton(3), Qt::LeftButton);
            const QList<qint64> held = settledTimes();
            const auto [low, high] = std::minmax_element(held.begin(), held.end());
            EXPECT_LE(*high - *low, 500) << "paused after ◀: " << timesText(held).toStdString();
        }
        // A new pick ten minutes away, earlier unless that falls on the day before (the window shows one day):
        // every camera starts at the picked time and they play on side by side, none a few seconds behind the others.
        const int firstPick = at.time().hour() * 60 + at.time().minute();
        const int minute = firstPick >= 10 ? firstPick - 10 : firstPick + 10;
        const qint64 picked = QDateTime(pickDay, QTime(minute / 60, minute % 60)).toMSecsSinceEpoch();
        emit window->TimeTable()->sig_TimeTableEvent(2, minute);
        EXPECT_TRUE(TestLoop::waitFor([&] {
            const QList<qint64> now = tileTimes();
            for (int t = 0; t < 4; ++t)
                if (now[t] < picked + 2500 || now[t] > picked + 60000)
                    return false;
            return true;
        }, 20000)) << "after the new pick: " << timesText(tileTimes()).toStdString();
        const qint64 from = tileTimes()[0];
        EXPECT_TRUE(TestLoop::waitFor([&] { return tileTimes()[0] >= from + 2000; }, 20000))
            << timesText(tileTimes()).toStdString();
        const QList<qint64> playing = tileTimes();
        const auto [low, high] = std::minmax_element(playing.begin(), playing.end());
        EXPECT_LE(*high - *low, 500) << "after the new pick: " << timesText(playing).toStdString();
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.messages().join('|').toStdString();
        if (HasFailure())
            ADD_FAILURE() << simLog().right(3000).toStdString();
    }
}

// Brenik: the channels change while the first pick's play command is still unconfirmed (a recorder slow to confirm;
// the operator double-clicks a tile at once, which shows that camera alone): the recorder must hear that play
// command again with the new channels, not the pause that was confirmed before it.
TEST_F(SearchWindow, BrenikFirstPickPlaysForward)
{
    ScriptedMessages messages;
    pickDay = QDate::currentDate().addDays(-1); // the recorder keeps local time
    ASSERT_TRUE(start({"--confirm-delay", "400"}, 2));
    ASSERT_TRUE(loggedIn()) << simLog().toStdString();
    ASSERT_TRUE(dayShown()) << simLog().toStdString();
    emit window->TimeTable()->sig_TimeTableEvent(2, 754);
    const QSize screen = window->Screen()->size();
    QTest::mouseDClick(window->Screen(), Qt::LeftButton, {}, QPoint(screen.width() / 8, screen.height() / 8));
    ASSERT_TRUE(TestLoop::waitFor([&] { return !window->Screen()->GetTileImage(0).isNull(); }, 20000))
        << window->StatusText().toStdString() << simLog().toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->StatusText() == QStringLiteral("FORWARD X 1"); }))
        << window->StatusText().toStdString();
    // The play command goes again with the new channels, and it is the last one the recorder hears (a busy machine
    // may take its time to send it).
    const auto commands = [&] { return simLog().split(u'\n').filter(QStringLiteral("play command")); };
    EXPECT_TRUE(TestLoop::waitFor([&] {
        const QStringList heard = commands();
        return !heard.isEmpty() && heard.last().contains(QStringLiteral("play command 10 control 2 option 0 channels 1 "));
    }, 15000)) << commands().join('\n').toStdString();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.messages().join('|').toStdString();
}

// Brenik: the sound of the first camera (its recorder's 600 Hz tone) played beside its pictures, at the block size of
// each model (64 ms, 20 ms on model code 13). What reaches the sound output is each recorded sample once, in order:
// a second of sound for every second of pictures, the tone going on without a break.
TEST_F(SearchWindow, BrenikPlaysEachSoundSampleOnce)
{
    for (const char *model : {"8", "13"}) {
        SCOPED_TRACE(model);
        window.reset();
        sim = std::make_unique<RecSimProcess>();
        log.clear();
        audio->played.clear();
        ScriptedMessages messages;
        pickDay = QDate::currentDate().addDays(-1); // the recorder keeps local time
        ASSERT_TRUE(start({"--model-code", model, "--audio-channels", "4"}, 2));
        ASSERT_TRUE(loggedIn()) << simLog().toStdString();
        ASSERT_TRUE(dayShown()) << simLog().toStdString();
        emit window->TimeTable()->sig_TimeTableEvent(2, 754);
        ASSERT_TRUE(TestLoop::waitFor([&] { return !window->Screen()->GetTileImage(0).isNull(); }, 20000))
            << window->StatusText().toStdString() << simLog().toStdString();
        const QSize screen = window->Screen()->size();
        QTest::mouseClick(window->Screen(), Qt::LeftButton, {}, QPoint(screen.width() / 8, screen.height() / 8));
        ASSERT_EQ(window->Screen()->GetSelectedTile(), 0);
        auto *sound = window->findChild<QPushButton *>(QStringLiteral("m_pBtnAudioControlSearch"));
        ASSERT_NE(sound, nullptr);
        QTest::mouseClick(sound, Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return window->AudioChannel() == 0; }));

        const auto pictureMs = [&] {
            const QString at = window->Screen()->GetCurrentPlayTime(0, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
            return QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toMSecsSinceEpoch();
        };
        // The sound reaches the output a gathered block at a time: the span is measured from just after one
        // block to just after another, so that both of its ends see the sound at the same point of its blocks.
        const auto nextSoundBlock = [&] {
            const qsizetype before = audio->played.size();
            return TestLoop::waitFor([&] { return audio->played.size() > before; }, 20000);
        };
        // Half a second in, the sound runs steadily; from there on, five seconds of pictures.
        ASSERT_TRUE(TestLoop::waitFor([&] { return audio->played.size() >= 8000; }, 20000)) << simLog().toStdString();
        ASSERT_TRUE(nextSoundBlock());
        const qsizetype fromByte = audio->played.size();
        const qint64 fromMs = pictureMs();
        ASSERT_TRUE(TestLoop::waitFor([&] { return pictureMs() >= fromMs + 5000; }, 30000));
        ASSERT_TRUE(nextSoundBlock());
        const QByteArray heard = audio->played.mid(fromByte);
        const double pictureSeconds = double(pictureMs() - fromMs) / 1000;
        EXPECT_NEAR(Tone::seconds(heard), pictureSeconds, 0.25) << "seconds of sound against seconds of pictures";
        EXPECT_NEAR(Tone::frequency(heard), 600, 10);
        EXPECT_EQ(Tone::breaks(heard, 600), 0) << "the tone broke off and went on out of step";
        EXPECT_TRUE(messages.shown().isEmpty()) << messages.messages().join('|').toStdString();
    }
}

// A Focus recorder's minutes and frames carry its wall clock, in no zone. With this computer an hour west of the
// recorder, the minute picked in the table is the one played, and the tile shows the time burned into the pictures.
TEST_F(SearchWindow, FocusPlaysThePickedMinuteOnTheRecordersClockWithTheZonesApart)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC"); // the recorder's, which the simulator takes at its start
    tzset();
    const auto restore = qScopeGuard([&] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    ScriptedMessages messages;
    const QDateTime now = QDateTime::currentDateTime();
    pickDay = now.addSecs(-3600).date();
    const QTime minute = now.addSecs(-3600).time();
    ASSERT_TRUE(start({"--recorded-hours", "2"}, 5));
    qputenv("TZ", "Etc/GMT+1"); // Tessar's
    tzset();
    ASSERT_TRUE(loggedIn()) << simLog().toStdString();
    ASSERT_TRUE(dayShown()) << simLog().toStdString();
    emit window->TimeTable()->sig_TimeTableEvent(2, minute.hour() * 60 + minute.minute());
    const QSize screen = window->Screen()->size();
    QTest::mouseDClick(window->Screen(), Qt::LeftButton, {}, QPoint(screen.width() / 8, screen.height() / 8));
    ASSERT_TRUE(TestLoop::waitFor([&] { return !window->Screen()->GetTileImage(0).isNull(); }, 20000))
        << window->StatusText().toStdString() << simLog().toStdString();
    const QString shown = window->Screen()->GetCurrentPlayTime(0, QStringLiteral("yyyy-MM-dd hh:mm"));
    EXPECT_EQ(shown, QDateTime(pickDay, QTime(minute.hour(), minute.minute())).toString("yyyy-MM-dd hh:mm"))
        << simLog().toStdString();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.messages().join('|').toStdString();
}

TEST_F(SearchWindow, PlaybackAcrossMidnightAsksForTheNextDayOnce)
{
    ScriptedMessages messages;
    const QDate yesterday = QDateTime::currentDateTimeUtc().date().addDays(-1);
    startTime.wYear = quint16(yesterday.year());
    startTime.btMonth = quint8(yesterday.month());
    startTime.btDay = quint8(yesterday.day());
    startTime.btHour = 23;
    startTime.btMinute = 59;
    startTime.btSecond = 57;
    ASSERT_TRUE(start({}));
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(dayShown());
    EXPECT_EQ(dateDialogs, 0); // a start time skips the date dialog
    EXPECT_EQ(window->DateText(), yesterday.toString(QStringLiteral("yyyy / MM / dd")));
    const QString today = yesterday.addDays(1).toString(QStringLiteral("yyyy / MM / dd"));
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->DateText() == today; }, 20000)) << simLog().toStdString();
    TestLoop::waitFor([] { return false; }, 1500);
    EXPECT_EQ(window->DateText(), today);
    EXPECT_EQ(window->StatusText(), QStringLiteral("FORWARD X 1"));
    EXPECT_EQ(simLog().count(QStringLiteral("minutes of ")), 2) << log.toStdString();
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(SearchWindow, RefusalsAndErrorsAreReported)
{
    struct Case {
        const char *name;
        QStringList simArgs;
        int modelType;
        QString message;
    };
    const QList<Case> cases {
        {"no search right", {"--rights", "0x1D"}, 8, QStringLiteral("You do not have the authority of the device user.")},
        {"model 3", {}, 3, QStringLiteral("This model does not support searches.")},
        {"no recorded day", {"--recorded-hours", "0"}, 8, QStringLiteral("There is no recorded data.")},
        {"dropped link", {"--fault", "drop@1"}, 8, QStringLiteral("DVR One : \"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        sim = std::make_unique<RecSimProcess>();
        ScriptedMessages messages;
        ASSERT_TRUE(start(c.simArgs, c.modelType));
        ASSERT_TRUE(TestLoop::waitFor([&] { return !messages.shown().isEmpty(); }, 15000));
        EXPECT_TRUE(messages.shown()[0].message.startsWith(c.message)) << messages.shown()[0].message.toStdString();
        // The search ends: no device, no wait dialog left, the connect button usable again.
        ASSERT_TRUE(TestLoop::waitFor([&] {
            return window->findChildren<DialogWait *>().isEmpty() && (c.modelType != 8 || c.message.startsWith("There")
                                                                      || window->GetDeviceID() == 0);
        })) << window->GetDeviceID();
        EXPECT_FALSE(window->IsLoggedIn() && c.message.startsWith(QStringLiteral("You")));
        EXPECT_EQ(messages.shown().size(), 1);
    }
}

TEST_F(SearchWindow, ReconnectWhileLoggedInClosesTheOldSearchFirst)
{
    ScriptedMessages messages;
    ASSERT_TRUE(start({}));
    ASSERT_TRUE(loggedIn());
    ASSERT_TRUE(dayShown());
    window->SetSearchDevice(3, &devices[1], TIMESTRUCT {});
    EXPECT_TRUE(window->DateText().isEmpty());
    ASSERT_TRUE(TestLoop::waitFor([&] { return dateDialogs == 2 && !window->DateText().isEmpty(); }, 20000));
    EXPECT_TRUE(window->IsLoggedIn());
    EXPECT_LE(window->findChildren<DialogWait *>().size(), 1);
    EXPECT_TRUE(messages.shown().isEmpty());
}

// A window closed before its login came asks nothing later: no date dialog from a closed window. Closed by its Exit
// button before it connects, and, as a close box or the program's end closes it, while it connects; for each
// family; the recorder answers the one closed while it connects only after its close. A second window on the
// recorder, opened just after, shows when the first one's login and days would have come.
TEST_F(SearchWindow, AWindowClosedBeforeItsLoginAsksNothingLater)
{
    struct Case {
        const char *family;
        int modelType;
        bool connecting;
    };
    std::vector<Case> cases;
    for (const auto &[family, modelType] : {std::pair {"Velmar", 8}, std::pair {"Brenik", 2}, std::pair {"Focus", 5},
                                            std::pair {"Pellam", 4}})
        for (const bool connecting : {false, true})
            cases.push_back({family, modelType, connecting});
    for (const auto &[family, modelType, connecting] : cases) {
        SCOPED_TRACE(family);
        SCOPED_TRACE(connecting ? "closed while it connects" : "closed by Exit before it connects");
        window.reset();
        sim = std::make_unique<RecSimProcess>();
        askedBy.clear();
        ASSERT_TRUE(start({}, modelType, connecting));
        if (connecting) {
            ASSERT_TRUE(TestLoop::waitFor([&] { return window->SearchDevice().pNetworkHandle != nullptr; }, 15000));
            ASSERT_FALSE(window->IsLoggedIn());
            window->close();
            sim->signal(SIGCONT); // its login, late, finds the window closed
        } else {
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButton_AppExit")), Qt::LeftButton);
        }
        ASSERT_TRUE(window->isHidden());
        const std::unique_ptr<WidgetTabSearch> second = openWindow();
        ASSERT_TRUE(TestLoop::waitFor([&] { return askedBy.contains(second.get()); }, 20000)) << simLog().toStdString();
        EXPECT_FALSE(askedBy.contains(window.get())) << "the closed window asked for a date";
        EXPECT_FALSE(window->isVisible());
    }
}
