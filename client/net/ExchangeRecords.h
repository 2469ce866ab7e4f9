#pragma once

// The fixed-layout records that cross the device client interface.
#include "client/net/CalendarDate.h"
#include "client/net/LogData.h"
#include "client/net/RecordTable.h"
#include "client/net/StatusHeaders.h"
#include "client/net/StreamFrameHeader.h"
#include "client/net/SystemInfoHeader.h"
#include "client/net/TimeStruct.h"

#include <QList>

// The recorded days of one month that GetVodRecDates hands out (only the date fields are meaningful).
using TIMESTRUCT_LIST = QList<TIMESTRUCT>;

// Registers the records (and the pointers to them that signals carry) with the meta-type system, so that a
// signal carrying one may also be connected queued. Safe to call more than once.
void RegisterExchangeRecordMetaTypes();
