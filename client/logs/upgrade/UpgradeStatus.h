#pragma once

#include <QString>

// The progress of one recorder in the upgrade dialog. Codes 5 to 8, 100 to 106 and 109 come from the protocol
// client; the others are the dialog's own. A code keeps its number: new ones are added after the last.
namespace UpgradeStatus {

enum Code : int {
    Idle = 0,
    VersionCheck = 1,        // connecting to read the running version
    VersionRead = 2,
    UpgradeConnecting = 3,
    UpgradeConnected = 4,    // logged in, upload requested
    Transferring = 5,
    WritingMemory = 6,
    Success = 7,
    Restarted = 8,           // the recorder restarted after writing; the new version is not confirmed yet
    WriteError = 100,
    NotReady = 101,
    SizeError = 102,
    CrcError = 103,
    AlreadyUpgraded = 104,
    ChannelsDiffer = 105,
    FileDiffers = 106,
    CannotConnect = 107,
    Ended = 108,             // the operator ended the run
    FileTooLarge = 109,      // larger than any package of the family: refused before it was read
};

// A final code that is not Success: the row has finished.
constexpr bool IsFinalOther(int code) { return code == Restarted || (code >= WriteError && code <= FileTooLarge); }

// The text of a final or fixed code, translated in the dialog's context; empty for codes without one.
QString Text(int code);
// A text that grows by one dot a tick: "Version Check", "Transferring files" and "Writing to memory".
QString Dotted(int code, int dots);

} // namespace UpgradeStatus
