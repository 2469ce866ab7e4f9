/*
 * Registers the record types under the names that signal signatures use, which Qt needs to copy
 * arguments into a queued event.
 */
#include "client/net/ExchangeRecords.h"

#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

void RegisterExchangeRecordMetaTypes()
{
    qRegisterMetaType<SYSTEMINFO_HEADER>("SYSTEMINFO_HEADER");
    // For a pointer type only the pointer is copied into the event, so the record must live until
    // the slot has run.
    qRegisterMetaType<const SYSTEMINFO_HEADER *>("const SYSTEMINFO_HEADER*");
    qRegisterMetaType<STREAM_FRAME_HEADER>("STREAM_FRAME_HEADER");
    qRegisterMetaType<MOTION_STATUS_HEADER>("MOTION_STATUS_HEADER");
    qRegisterMetaType<SENSOR_STATUS_HEADER>("SENSOR_STATUS_HEADER");
    qRegisterMetaType<ALARM_STATUS_HEADER>("ALARM_STATUS_HEADER");
    qRegisterMetaType<VIDEOLOSS_STATUS_HEADER>("VIDEOLOSS_STATUS_HEADER");
    qRegisterMetaType<TIMESTRUCT>("TIMESTRUCT");
    // An alias of QList<TIMESTRUCT>, registered so that signatures spelled with the alias name
    // resolve too.
    qRegisterMetaType<TIMESTRUCT_LIST>("TIMESTRUCT_LIST");
    qRegisterMetaType<CALENDAR_DATE>("CALENDAR_DATE");
    qRegisterMetaType<RECORD_TABLE>("RECORD_TABLE");
    qRegisterMetaType<LOG_DATA>("LOG_DATA");
    qRegisterMetaType<const LOG_DATA *>("const LOG_DATA*");
    qRegisterMetaType<DEVICEINFO>("DEVICEINFO");
    qRegisterMetaType<GROUPINFO>("GROUPINFO");
    qRegisterMetaType<unsigned long long *>("unsigned long long*");
}
