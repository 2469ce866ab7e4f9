// demodocs: writes a device list with one recorder and a tab file whose "Live" tab shows its cameras, into the
// folder given, for the demo that ./run.sh starts. The recorder's password is read from standard input.
#include "client/net/ModelType.h"
#include "client/net/TextField.h"
#include "client/settings/DeviceListFile.h"
#include "client/settings/TabListFile.h"
#include "platform/StdinLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace settings;

// Ends with 2 when an option is out of range, before the password is read or a file written, with
// 1 when a file can't be saved and with 0 otherwise.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the demo's device list and tab file. The recorder's "
                                                    "password is read from standard input."));
    parser.addHelpOption();
    const QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Documents folder."), QStringLiteral("dir"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("ModelType."), QStringLiteral("n"), "8");
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Service port."), QStringLiteral("n"), "9010");
    const QCommandLineOption eventPort(QStringLiteral("event-port"),
                                       QStringLiteral("Event port of a Vision camera, web port of ModelTypes 5-8 (0: none)."),
                                       QStringLiteral("n"), "0");
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Recorder user."), QStringLiteral("name"), "admin");
    const QCommandLineOption cameras(QStringLiteral("cameras"), QStringLiteral("Camera count (1-16)."), QStringLiteral("n"), "4");
    parser.addOptions({folder, model, port, eventPort, user, cameras});
    parser.process(application);
    const int modelType = parser.value(model).toInt();
    const int cameraCount = parser.value(cameras).toInt();
    const int servicePort = parser.value(port).toInt();
    // 0 is a valid second port, but toInt() also returns 0 for text that is no number, so only the
    // flag tells them apart. For the service port and the camera count a 0 already fails the range
    // check.
    bool secondPortOk = false;
    const int secondPort = parser.value(eventPort).toInt(&secondPortOk);
    if (parser.value(folder).isEmpty() || !IsKnownModelType(modelType) || cameraCount < 1 || cameraCount > 16
        || servicePort < 1 || servicePort > 65535 || !secondPortOk || secondPort < 0 || secondPort > 65535) {
        std::fputs("demodocs: --folder, a known --model, --port 1-65535, --event-port 0-65535 and --cameras 1-16 "
                   "are needed\n", stderr);
        return 2;
    }

    DeviceGroupLists lists;
    GROUPINFO group{};
    TextField::Set(group.szGroupName, sizeof group.szGroupName, QStringLiteral("Demo"));
    lists.setGroupInfo(group);
    DEVICEINFO device{};
    TextField::Set(device.szDeviceName, sizeof device.szDeviceName, QStringLiteral("Demo recorder"));
    TextField::Set(device.szAddress, sizeof device.szAddress, QStringLiteral("127.0.0.1"));
    TextField::Set(device.szUser, sizeof device.szUser, parser.value(user));
    QString password = platform::StdinLine::read();
    TextField::Set(device.szPassword, sizeof device.szPassword, password);
    // The local string is overwritten as soon as the device record has been filled from it.
    password.fill(QChar(0));
    device.btModel = static_cast<quint8>(modelType);
    device.wLivePort = static_cast<quint16>(servicePort);
    device.wEventPort = static_cast<quint16>(secondPort);
    // One bit per camera from bit 0 up: 4 cameras give 0xF, 16 give 0xFFFF. The limit of 16
    // checked above keeps the shift well inside the 32 bits.
    device.dwEnableCameraMask = (1u << cameraCount) - 1;
    lists.addDeviceInfo(0, device, 0);

    VMTabInfo live{};
    live.Type = TAB_TYPE_MULTI_LIVE;
    live.IsDefaultTab = 1;
    live.setName("Live");
    // The mapping is cleared before the loop enters its tiles, so positions beyond the last camera
    // stay cleared. Done afterwards, it would wipe the entries.
    live.Live.clearMapping();
    // Up to 4 cameras use layout 1; 5 to 16 need the sixteen places of the 4x4 layout.
    live.Live.Layout = cameraCount <= 4 ? 1 : TAB_LAYOUT_4X4;
    for (int camera = 0; camera < cameraCount; ++camera) {
        VMCameoInfo &tile = live.Live.Cameo[camera];
        // The tiles refer to the one device in the list by 0.
        tile.DeviceID = 0;
        tile.CameraID = static_cast<quint8>(camera);
        setFixedText(tile.DeviceName, QByteArray("Demo recorder"));
        // Camera numbers count from 0 but the names shown from 1, so tile 0 is "CAM 1".
        setFixedText(tile.CameraName, QByteArray("CAM ") + QByteArray::number(camera + 1));
        // Position and tile number are the same here, so the cameras appear in order.
        live.Live.TileIndex[0][camera] = static_cast<quint8>(camera);
    }

    const ListFileStore store(parser.value(folder));
    // The first prompt is left empty; only messages are handled, and they go to standard error.
    const ListFilePrompts prompts{{}, [](const QString &message) { std::fprintf(stderr, "%s\n", qPrintable(message)); }};
    // The tab file refers to the device list, so it is not written when saving that list fails.
    if (!DeviceListFile({store, {}}).save(lists, prompts) || !TabListFile({store, {}}).save({live}, prompts))
        return 1;
    return 0;
}
