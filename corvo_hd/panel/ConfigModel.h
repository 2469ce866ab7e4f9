/*
 * Holds one recorder's settings in nested structs grouped by category, which the INI readers fill
 * and the writers store. Array sizes are compile-time constants. Per-channel arrays have room for
 * 16 entries while channels() tells how many are in use, so sysinfo has to be filled before
 * per-channel data is walked. Some values are read by more than one category, among them unitId,
 * csReboot and the mail addresses, so a reader can change a field outside its own struct.
 */
#pragma once

#include <QString>

#include <array>

namespace corvo {

// One recorder's whole configuration as the panel's pages edit it. Values are named after their INI
// section and key; per-channel values hold 16 entries of which [SYSINFO] maxChan are read and written.
struct ConfigModel
{
    // Size of the per-channel arrays and upper limit of maxChan. The sensor mask needs one bit per
    // channel in an int, so a capacity above 32 would not fit it.
    static constexpr int Channels = 16;
    static constexpr int Users = 8;
    static constexpr int AlarmOutputs = 4;
    static constexpr int Spots = 3;
    // Also the limit for holidayNum, so the holiday loop stays inside the array.
    static constexpr int Holidays = 66;
    static constexpr int EmailAddresses = 6;
    static constexpr int ClientRanges = 3;
    static constexpr int PresetLinks = 4;
    static constexpr int GridRows = 24;
    static constexpr int DayKinds = 8;
    static constexpr int Hours = 24;
    // The numbers are part of the key names, as in enable1_3, and index the section tables, so
    // renumbering them would change the file format.
    static constexpr int EventKinds = 3; // 0 motion, 1 alarm-in (sensor), 2 video loss

    template <typename T> using PerChannel = std::array<T, Channels>;
    using Grid = std::array<int, GridRows>;

    // Values the panel sets that have no key of their own.
    int modelCode = 0;
    int toolHosted = 0;
    // Only 1 makes SwapSerialValue exchange the two bytes: a stored 768 (0x0300) then reads as 3
    // and is written as 768 again. It must be set before the network sections are read, and stay
    // the same until they are written.
    int cpuTypeSwap = 0;
    qint64 clockOffset = 0;
    int spotCount = 0;
    // Recounted by each system read from the outputs whose power is not -1. It tells how many
    // exist, not which: with outputs 0 and 2 present it is 2, so it is no loop limit for indexing
    // alarm.
    int alarmOutCount = 0;
    // Captions built by ReadSystemInfo, such as PAL, VIDEO 8CH and AUDIO 4CH. They do not follow
    // later changes to the values behind them.
    QString videoStandardText, videoChannelsText, audioChannelsText;
    int hostWaitFlag = 0;
    int ntpResult = 0;

    struct General
    {
        // videoFormat is filled by ReadSystemInfo too, and unitId is both read and written by the
        // network walk.
        int videoFormat = 0, videoFormatManual = 0, language = 0, buzzer = 0, unitId = 0, baseCamNumber = 0;
        int maxMenuTimeoutSec = 0, backupConfirm = 0, overWriteMode = 0;
        int playbackProtectDay = 0, playbackProtectDayMode = 0; // [RECORDPOLICY]
        int dateFormat = 0, DST = 0, DSTZone = 0, timeDateEnable = 0; // [DATETIME]
        int syncFlag = 0; // [NTP]
        QString serverDomain;
        int holidayNum = 0;
        // The first holidayNum entries are in use; a read leaves the others as they were.
        std::array<int, Holidays> holidays{};
    } general;

    struct Alarm
    {
        int power = -1; // -1: the recorder has no such output
        int initialState = 1;
        int delay = 0, duration = 0;
    };
    std::array<Alarm, AlarmOutputs> alarm{};

    struct DvrUser
    {
        QString id = QStringLiteral("NONE"), passwd = QStringLiteral("NONE");
        int perm = 0;
    };
    struct ClientUser
    {
        QString id = QStringLiteral("NONE"), passwd = QStringLiteral("NONE");
        // Same values as the fallbacks in walkAccounts; keep the two in step, or an absent slot
        // would read differently from a new one.
        int perm = 2, view = 15, ptz = 0, backup = 15, play = 0;
    };
    std::array<DvrUser, Users> dvrUsers{};
    std::array<ClientUser, Users> clientUsers{};

    struct Camera
    {
        QString name;
        int onOff = 0, hidden = 0;
        int panTiltBus = 0, panTiltId = 0, panTiltType = 0, baudRate = 0, dataBit = 0, parity = 0, stopBit = 0;
        std::array<int, PresetLinks> sensorId{}, presetId{};
        int order = 0, dwell = 0;
        Grid privateZone{};
        int privatePosXIni = 0, privatePosXEnd = 0, privatePosYIni = 0, privatePosYEnd = 0, privateActive = 0;
    };
    struct CameraSection
    {
        int titleEnable = 0, cameraNightMode = 0;
        PerChannel<Camera> channel{};
        int stackDwellTime = 0, seqCameoDwellSec = 0, seqCameoChanBit = 0;
        int privateZoneEnable = 0, privateZoneColor = 0;
    } camera;

    struct Spot
    {
        int chanBit = -1, rotateMode = 0, popupEnable = 0, rotateChanId = 0, rotateRemainSec = 0, splitMode = 0;
    };
    std::array<Spot, Spots> spot{};

    struct EventAction
    {
        int buzzer = 0, alarmNumber = 0, alarmDelay = 0, alarmDuration = 0, record = 0;
        int presetChan = 0, presetIndex = 0, presetEnable = 0, email = 0;
    };
    struct EventChannel
    {
        // Indexed by event kind, as is action below.
        std::array<int, EventKinds> enable{};
        int motionLevel = 0;
        // One int for each grid row, stored under motion[channel][row].
        Grid motion{};
        QString sensorName;
        int sensorInitialState = 0; // 1 "NO", 0 "NC"
        std::array<EventAction, EventKinds> action{};
        // Stored apart from the other channel values, in [EVENTPOPUP].
        int eventSec = 0;
    };
    struct EventSection
    {
        PerChannel<EventChannel> channel{};
        int eventMessage = 0, eventPopup = 0;
    } event;

    struct RecordProfile
    {
        int fps = 0, quality = 0, eventFps = 0, eventQuality = 0;
    };
    struct RecordChannel
    {
        int cameraResol = 0;
        std::array<RecordProfile, 3> profile{}; // day, night, weekend
        int postDuration = 0, preDuration = 0, audioRecord = 0;
        int manualFps = 0, manualQuality = 0, manualAudio = 0;
    };
    struct RecordSection
    {
        // First index is the day kind, second the hour; the grid applies to the recorder as a
        // whole and has no channel index.
        std::array<std::array<int, Hours>, DayKinds> custom{};
        PerChannel<RecordChannel> channel{};
    } record;

    struct NetworkSection
    {
        QString hostname, domain;
        int DHCP = 0, ipAddr = 0, subnetMask = 0, gateway = 0, dnsServer = 0;
        int entireIp = 0;
        std::array<int, ClientRanges> ipRangeBegin{}, ipRangeEnd{};
        int csTcpPort = 0, csWebServerPort = 0, csReboot = 0, csConfig = 0;
        // The baudRate, dataBit, parity and stopBit codes, here and for 485, are held after
        // conversion by SwapSerialValue; the file keeps them in the recorder's byte order.
        int rs232Mode = 0, ctlrModel232 = 0, baudRate232 = 0, dataBit232 = 0, parity232 = 0, stopBit232 = 0;
        int rs485Mode = 0, ctlrModel485 = 0, baudRate485 = 0, dataBit485 = 0, parity485 = 0, stopBit485 = 0;
        QString ddnsServer, ddnsHost, ddnsUsername, ddnsPasswd;
        int ddnsPIR = 0;
        int sendEmailOn = 0, emailSchedule = 0, emailFrom = 0, emailTo = 0;
        // The event reader fills these too, but only the network writer stores them.
        std::array<QString, EmailAddresses> emailAddress{};
        int useSMTP = 0;
        // A network write first replaces userName with userEmail, so userEmail is the one to edit.
        // loginID is read but not written.
        QString userName, userEmail, serverAddr, serverPort, loginID, loginPwd;
        PerChannel<int> netFrameFPS{}, netFrameQuality{};
    } network;

    struct SystemInfo
    {
        // Both are clamped to 0..16 on reading.
        int maxChan = 0, maxAudio = 0;
        QString version, productdate, macAddress, hostId;
        std::array<int, 4> qualityTable{};
        PerChannel<int> cameraType{};
        PerChannel<QString> imagePath{};
        int resIndex = 0;
        PerChannel<int> res{}, timeFps{}, timeQual{}, eventFps{}, eventQual{};
        PerChannel<int> audioOnOff{};
        int overwriteOnOff = 0;
    } sysinfo;

    struct Playback
    {
        int selectChannel = 0, startingPoint = 0, audioOnOff = 0;
    } playback;

    struct Monitor
    {
        int saverEnable = -1, borderColor = -1, alphaBlending = -1; // -1: not in the file
    } monitor;

    // The channel count readers and writers go by, never beyond the model's capacity.
    int channels() const { return qBound(0, sysinfo.maxChan, Channels); }
};

// Serial port codes are stored as 16-bit values whose bytes a recorder of the other CPU type exchanges.
int SwapSerialValue(int value, int cpuTypeSwap);

} // namespace corvo
