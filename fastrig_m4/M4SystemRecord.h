#pragma once

#include "fastrig_common/ByteRecord.h"

struct M4Defaults;

// Recorder name and password, password switches, clock, buzzers, menu language, disk and auxiliary ports; 72 bytes.
class M4SystemRecord : public ByteRecord
{
public:
    M4SystemRecord() : ByteRecord(Size) {}
    enum : int { Size = 72, DvrName = 0, SystemPassword = 16, MenuLanguage = 40, MenuLanguageCopy = 41, DvrId = 64 };
    void SetDefault(const QString &modelText, const M4Defaults &d);
};
