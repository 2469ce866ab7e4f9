#pragma once

#include "fastrig_common/ByteRecord.h"

struct M4Defaults;

// Recorder name and password, password switches, clock, buzzers, menu language, disk and auxiliary ports; 72 bytes.
class M4SystemRecord : public ByteRecord
{
public:
    M4SystemRecord() : ByteRecord(Size) {}
    enum : int {
        Size = 72, DvrName = 0, SystemPassword = 16, PasswordRecordStop = 24, PasswordMenuEnter = 25,
        PasswordSystemOff = 26, AutoKeyLock = 27, TimeFormat = 28, DateFormat = 29, DaylightSaving = 30,
        DstStartMonth = 31, DstStartDay = 32, DstEndMonth = 33, DstEndDay = 34, DstApplyHour = 35, BuzzerSensor = 36,
        BuzzerMotion = 37, BuzzerVideoLoss = 38, MenuLanguage = 40, MenuLanguageCopy = 41, HddWriteMode = 48,
        ForcedDeletion = 51, AuxIn = 52, AuxOut = 56, DvrId = 64
    };
    // The active level and function of auxiliary input k (0, 1) or output k (0..2).
    static int AuxInAt(int k) { return AuxIn + 2 * k; }
    static int AuxOutAt(int k) { return AuxOut + 2 * k; }
    void SetDefault(const QString &modelText, const M4Defaults &d);
};
