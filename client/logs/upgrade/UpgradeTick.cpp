/*
 * Advances the rows by one tick and then decides from their counts whether the check or upgrade is
 * over. Rows and state are changed in place, while work on connections is handed back in the
 * Result for the caller to do.
 */
#include "client/logs/upgrade/UpgradeTick.h"

#include "client/logs/upgrade/UpgradeStatus.h"

namespace {

using namespace UpgradeStatus;

// Shows a final status's text once; true when the row has finished (always, for a final status).
bool ShowFinal(UpgradeRow &row)
{
    if (row.shown != row.status) {
        row.statusText = Text(row.status);
        row.shown = row.status;
    }
    return true;
}

} // namespace

UpgradeTick::Result UpgradeTick::Run(std::vector<UpgradeRow> &rows, State &state)
{
    Result result;
    if (rows.empty())
        return result;
    if (state.family == 0) {
        rows.clear();
        result.rowsCleared = true;
        return result;
    }
    int checked = 0, selected = 0, upgraded = 0;
    for (UpgradeRow &row : rows) {
        if (state.runMode == Checking) {
            if (row.selection != UpgradeRow::NotSelectable) {
                ++checked;
            } else if (row.status == VersionCheck) {
                // From 0, twenty ticks raise shown to 20, and the next one ends the attempt.
                if (row.shown >= kCheckTicks) {
                    // The text follows on the next tick; the attempt itself is ended now.
                    row.status = CannotConnect;
                    result.disconnect.push_back(row.deviceId);
                } else {
                    ++row.shown;
                    row.statusText = Dotted(VersionCheck, row.shown % 10);
                }
            } else if (row.status == VersionRead) {
                if (row.shown != VersionRead) {
                    row.statusText = Text(VersionRead);
                    row.shown = VersionRead;
                    row.selection = UpgradeRow::Unchecked;
                    row.white = true;
                }
                // Counted on every tick, since the totals start from 0 each time.
                ++checked;
            } else if (IsFinalOther(row.status)) {
                checked += ShowFinal(row);
            }
        } else if (state.runMode == Upgrading && row.selection == UpgradeRow::Checked) {
            ++selected;
            if (row.status == Transferring || row.status == WritingMemory) {
                // Wraps after nine dots, and the text starts again without any.
                row.shown = (row.shown + 1) % 10;
                row.statusText = Dotted(row.status, row.shown);
            } else if (row.status == UpgradeConnected) {
                if (row.shown != UpgradeConnected) {
                    row.statusText = Text(UpgradeConnected);
                    row.shown = UpgradeConnected;
                }
            } else if (row.status == Success || IsFinalOther(row.status)) {
                upgraded += ShowFinal(row);
            }
        }
    }
    // The rows above still advance when this returns; only the decision about buttons and run mode
    // is skipped.
    Buttons &b = state.buttons;
    if (b.start || b.check)
        return result;
    if (state.runMode == Upgrading) {
        // Failures count as finished too: one Success and two CrcError rows make 3 of 3 and end
        // the run.
        if (selected > 0 && upgraded == selected) {
            b = {true, true, false};
            state.runMode = Idle;
        }
    } else if (state.runMode == Checking) {
        // One finished row is enough to enable the buttons, but the mode becomes Idle only when
        // all rows are done.
        if (checked > 0)
            b = {true, true, true};
        if (checked == int(rows.size()))
            state.runMode = Idle;
    }
    return result;
}
