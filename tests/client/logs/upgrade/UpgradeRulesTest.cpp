// The upgrade table's rows and the one-second tick, on plain rows.
#include "client/logs/upgrade/UpgradeDeviceRows.h"
#include "client/logs/upgrade/UpgradeStatus.h"
#include "client/logs/upgrade/UpgradeTick.h"
#include "client/net/TextField.h"

#include <gtest/gtest.h>

namespace {

DEVICEINFO Device(quint16 id, const char *name, int model)
{
    DEVICEINFO d;
    d.wDeviceID = id;
    d.btModel = quint8(model);
    TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QString::fromUtf8(name));
    TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("10.0.0.%1").arg(id));
    return d;
}

GROUPINFO Group(quint8 id, std::initializer_list<quint16> members)
{
    GROUPINFO g;
    g.btGroupID = id;
    // wDeviceCount serves as the next free index and ends as the number of members, so the order
    // of the list is kept. The list must fit awDeviceID.
    for (quint16 m : members)
        g.awDeviceID[g.wDeviceCount++] = m;
    return g;
}

std::vector<quint16> Ids(const std::vector<UpgradeRow> &rows)
{
    std::vector<quint16> ids;
    for (const UpgradeRow &r : rows)
        ids.push_back(r.deviceId);
    return ids;
}

} // namespace

TEST(UpgradeDeviceRows, OnlyNamedDevicesOfTheFamilyOnceInGroupOrder)
{
    // Ids match the positions in the list, so member 900 lies past its seven entries. Entry 0 has
    // model 0 but no name, so the family 0 build below must not pick it up.
    const QList<DEVICEINFO> devices {Device(0, "", 0), Device(1, "A", 5), Device(2, "B", 5), Device(3, "C", 8),
                                     Device(4, "", 5), Device(5, "E", 5), Device(6, "F", 5)};
    // B stands in two groups, F in none, a member id points past the list and one at an unnamed entry.
    const QList<GROUPINFO> groups {Group(0, {2, 3, 1, 900}), Group(1, {2, 4, 5})};
    const std::vector<UpgradeRow> rows = UpgradeDeviceRows::Build(5, groups, devices);
    // Group 0 gives 2, skips 3 for its model, gives 1 and skips 900. Group 1 skips 2 as already
    // listed and 4 as unnamed, then gives 5. Device 6 is in no group and still gets a row, after
    // the grouped ones.
    EXPECT_EQ(Ids(rows), (std::vector<quint16> {2, 1, 5, 6}));
    for (const UpgradeRow &r : rows) {
        EXPECT_EQ(r.selection, UpgradeRow::NotSelectable);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.white);
        EXPECT_EQ(r.model, 5);
    }
    EXPECT_EQ(rows[1].name, "A");
    EXPECT_EQ(rows[1].address, "10.0.0.1");
    EXPECT_EQ(Ids(UpgradeDeviceRows::Build(8, groups, devices)), (std::vector<quint16> {3}));
    EXPECT_TRUE(UpgradeDeviceRows::Build(0, groups, devices).empty());
    EXPECT_TRUE(UpgradeDeviceRows::Build(7, groups, devices).empty());
}

namespace {

std::vector<UpgradeRow> Rows(int n, int selection, int status)
{
    std::vector<UpgradeRow> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Ids start at 1, so the row at index 1 has device id 2; the disconnect list checked below
        // holds ids, not indexes.
        rows[size_t(i)].deviceId = quint16(i + 1);
        rows[size_t(i)].selection = selection;
        rows[size_t(i)].status = status;
    }
    return rows;
}

} // namespace

TEST(UpgradeTick, VersionCheckDotsTimeOutAndSuccess)
{
    std::vector<UpgradeRow> rows = Rows(2, UpgradeRow::NotSelectable, UpgradeStatus::VersionCheck);
    UpgradeTick::State state {5, UpgradeTick::Checking, {false, false, false}};
    for (int tick = 1; tick <= 20; ++tick) {
        const UpgradeTick::Result r = UpgradeTick::Run(rows, state);
        // The dots wrap every ten ticks: tick 9 shows nine, tick 10 none and tick 11 one again.
        EXPECT_EQ(rows[1].statusText, "Version Check" + QString(tick % 10, '.')) << tick;
        EXPECT_TRUE(r.disconnect.empty()) << tick;
        // The change is made after tick 4 has run, so it first shows on tick 5. shown goes back to
        // 0 together with the status, so that the new status starts its count afresh.
        if (tick == 4) { // the login arrives
            rows[0].status = UpgradeStatus::VersionRead;
            rows[0].shown = 0;
        }
        if (tick < 5) {
            EXPECT_EQ(state.buttons, (UpgradeTick::Buttons {false, false, false})) << tick;
        }
        // The finished row becomes selectable but stays unticked, and all three buttons come on
        // although row 1 is unfinished.
        if (tick == 5) {
            EXPECT_EQ(rows[0].statusText, "Version Check Success");
            EXPECT_EQ(rows[0].selection, UpgradeRow::Unchecked);
            EXPECT_TRUE(rows[0].white);
            EXPECT_EQ(state.buttons, (UpgradeTick::Buttons {true, true, true})) << "the first finished row";
            EXPECT_EQ(state.runMode, UpgradeTick::Checking) << "the other row still runs";
        }
    }
    // The 21st tick times the attempt out and ends its connection; the text follows on the next tick.
    UpgradeTick::Result r = UpgradeTick::Run(rows, state);
    EXPECT_EQ(rows[1].status, UpgradeStatus::CannotConnect);
    // The id is reported on this tick only; the next run must return an empty list, so that the
    // connection is not ended twice.
    EXPECT_EQ(r.disconnect, (std::vector<unsigned short> {2}));
    EXPECT_EQ(rows[1].statusText, "Version Check");
    r = UpgradeTick::Run(rows, state);
    EXPECT_EQ(rows[1].statusText, "Can not connect");
    EXPECT_TRUE(r.disconnect.empty());
    EXPECT_EQ(rows[1].selection, UpgradeRow::NotSelectable);
    EXPECT_EQ(state.runMode, UpgradeTick::Checking) << "the buttons came back before every row had finished";

    // When every row finishes while the buttons are still off, the check ends.
    rows = Rows(1, UpgradeRow::NotSelectable, UpgradeStatus::VersionRead);
    // With the buttons still off when the only row finishes, one tick is enough to reach Idle,
    // unlike the run above, where they were already on.
    state = {5, UpgradeTick::Checking, {false, false, false}};
    UpgradeTick::Run(rows, state);
    EXPECT_EQ(state.runMode, UpgradeTick::Idle);
}

TEST(UpgradeTick, UpgradeStatusesAndCompletion)
{
    using namespace UpgradeStatus;
    // The steps run in order on one set of rows, so each starts from the status and dot count the
    // previous one left.
    struct Step
    {
        int status;          // set before the tick; -1 keeps the row's
        QString text;        // column 6 after the tick
        bool finished;       // the run completes on this tick (with the other row finished)
    };
    const std::vector<Step> steps {
        {UpgradeConnecting, "", false},
        {UpgradeConnected, "Connected", false},
        {Transferring, "Transferring files.", false},
        {-1, "Transferring files..", false},
        {WritingMemory, "Writing to memory.", false}, // a new status restarts the dots
        {Success, "Upgrade success", true},
    };
    // Each of these four counts as finished from the first tick, so completion depends on row 0
    // alone.
    for (const int other : {int(AlreadyUpgraded), int(Restarted), int(ChannelsDiffer), int(FileTooLarge)}) {
        std::vector<UpgradeRow> rows = Rows(3, UpgradeRow::Checked, UpgradeConnecting);
        // Its status stays UpgradeConnecting to the end, so the run can complete only if unchecked
        // rows are not waited for.
        rows[2].selection = UpgradeRow::Unchecked; // not part of the run
        rows[1].status = other;
        UpgradeTick::State state {5, UpgradeTick::Upgrading, {false, false, false}};
        for (const Step &s : steps) {
            // With -1 neither status nor shown is touched, so the dots go on from one to two.
            if (s.status >= 0) {
                rows[0].status = s.status;
                rows[0].shown = 0;
            }
            UpgradeTick::Run(rows, state);
            EXPECT_EQ(rows[0].statusText, s.text) << s.status;
            EXPECT_EQ(rows[1].statusText, Text(other)) << other;
            EXPECT_EQ(state.runMode, s.finished ? UpgradeTick::Idle : UpgradeTick::Upgrading) << s.status;
            // Completion enables the first two buttons only, whereas the finished version check
            // above enables all three.
            const UpgradeTick::Buttons buttons = s.finished ? UpgradeTick::Buttons {true, true, false}
                                                            : UpgradeTick::Buttons {false, false, false};
            EXPECT_EQ(state.buttons, buttons) << s.status;
        }
        EXPECT_EQ(rows[2].statusText, "") << "rows outside the run are left alone";
    }
    EXPECT_EQ(Text(Restarted), "Restarted");
    EXPECT_EQ(Text(FileTooLarge), "File too large Error");
    EXPECT_EQ(Text(Ended), "");
}

TEST(UpgradeTick, FamilyZeroEmptiesTheTableAndNoRowsDoNothing)
{
    std::vector<UpgradeRow> rows = Rows(3, UpgradeRow::Checked, UpgradeStatus::Ended);
    UpgradeTick::State state {0, UpgradeTick::Idle, {true, true, false}};
    EXPECT_TRUE(UpgradeTick::Run(rows, state).rowsCleared);
    EXPECT_TRUE(rows.empty());
    // The rows are still empty from the clearing above. With no row to finish, neither the run
    // mode nor the buttons may change.
    state = {5, UpgradeTick::Checking, {false, false, false}};
    EXPECT_FALSE(UpgradeTick::Run(rows, state).rowsCleared);
    EXPECT_EQ(state.runMode, UpgradeTick::Checking) << "an empty check never completes by itself";
    EXPECT_EQ(state.buttons, (UpgradeTick::Buttons {false, false, false}));
}
