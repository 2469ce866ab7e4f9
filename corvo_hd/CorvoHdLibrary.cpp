// The library's exported C interface; everything else stays hidden (see tessar_shared_library).
#include "corvo_hd/CorvoHdExports.h"
#include "corvo_hd/panel/CConfig_STDlg.h"
#include "corvo_hd/panel/CSystemLog.h"
#include "corvo_hd/panel/HostRequest.h"

#include <QPoint>
#include <QPointer>

// C linkage keeps the names unmangled, so the host's lookup by name finds them; default visibility
// exempts them from the library's hidden setting.
#define CORVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The one panel of the process: created by the first CreateConfigDlg with a parent, kept until unload.
QPointer<corvo::CConfig_STDlg> g_panel;

// A null pointer from the host becomes a null QString, so callers need no check of their own.
QString fromHost(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

// Only the first call uses parent and workFolder; later calls keep the existing panel and just
// move and resize it. Without a panel a null parent fails with 0. If Qt deletes the panel, the
// QPointer turns null and the next call builds a new one.
CORVO_EXPORT int CreateConfigDlg(QWidget *parent, const QPoint *position, const char *workFolder)
{
    if (!g_panel) {
        if (!parent)
            return 0;
        g_panel = new corvo::CConfig_STDlg(parent, fromHost(workFolder));
    }
    if (position)
        g_panel->move(*position);
    g_panel->resize(700, 408);
    return 1;
}

CORVO_EXPORT int ShowConfigDlg(int showCommand)
{
    if (!g_panel)
        return 0;
    g_panel->setVisible(showCommand != 0); // 0 hides; the host's "show" codes all show
    return 1;
}

CORVO_EXPORT int OnCloseConfigDlg()
{
    if (!g_panel)
        return 0;
    g_panel->CloseOpenCategory();
    return 1;
}

// Hides the panel without deleting it, so its state stays and a later CreateConfigDlg returns to
// the same panel.
CORVO_EXPORT int ReleaseConfigDlg()
{
    if (!g_panel)
        return 0;
    g_panel->hide();
    return 1;
}

CORVO_EXPORT int LoadConfig(const char *iniPath, const void *dvrInfo, int dvrInfoLength, const void *storageInfo,
                            int storageInfoLength, const ConfigNameList *ddnsServers, int ddnsLength,
                            const ConfigNameList *languages, int languagesLength, const ConfigNameList *timeZones,
                            int timeZonesLength, const ConfigNameList *ptzProtocols, int ptzLength,
                            const ConfigNameList *controllers, int controllersLength, std::int32_t clockOffsetLow,
                            std::int32_t clockOffsetHigh, int model)
{
    if (!g_panel)
        return 0;
    // Closed first, so that no category dialog stays open over values that the load replaces.
    g_panel->CloseOpenCategory();
    corvo::ConfigPanelState::LoadArguments args;
    args.iniPath = fromHost(iniPath);
    args.dvrInfo = dvrInfo;
    args.dvrInfoLength = dvrInfoLength;
    args.storageInfo = storageInfo;
    args.storageInfoLength = storageInfoLength;
    const ConfigNameList *lists[5] = {ddnsServers, languages, timeZones, ptzProtocols, controllers};
    const int lengths[5] = {ddnsLength, languagesLength, timeZonesLength, ptzLength, controllersLength};
    for (int l = 0; l < 5; ++l) {
        args.lists[l] = lists[l];
        args.listLengths[l] = lengths[l];
    }
    // The low half passes through quint32 to stop its sign spreading into the high half: high 0
    // and low -1 give 4294967295, where a plain widening would give -1.
    args.clockOffset = (qint64(clockOffsetHigh) << 32) | quint32(clockOffsetLow);
    args.model = model;
    return g_panel->state.LoadConfig(args) ? 1 : 0;
}

// Writes from the panel's model and, unlike LoadConfig, leaves an open category as it is.
CORVO_EXPORT int SaveConfig(const char *targetPath)
{
    if (!g_panel)
        return 0;
    return g_panel->state.workingCopy().SaveConfig(g_panel->state.model, fromHost(targetPath)) ? 1 : 0;
}

CORVO_EXPORT int LoadSystemLog(int)
{
    if (!g_panel)
        return 0;
    // A viewer function, when one is set, takes the place of the built-in dialog, whose exec
    // returns only once it is closed.
    if (const auto viewer = corvo::CConfig_STDlg::SystemLogViewer()) {
        viewer(g_panel);
        return 1;
    }
    corvo::CSystemLog viewer(g_panel->state.workFolder(), g_panel);
    viewer.exec();
    return 1;
}

CORVO_EXPORT int SetNTPResult(int result)
{
    if (!g_panel)
        return 0;
    // The flag and the result are stored before Answer, so code that goes on after the wait finds
    // both in place.
    g_panel->state.model.hostWaitFlag = 0;
    g_panel->state.model.ntpResult = result;
    corvo::HostWait::Answer();
    return 1;
}

CORVO_EXPORT int SetStorageInstall(int result)
{
    if (!g_panel)
        return 0;
    // The popup gets 100 for result 0 and -1 for any other, and it runs before the wait is
    // answered.
    if (const auto popup = corvo::CConfig_STDlg::StorageResult())
        popup(g_panel, result == 0 ? 100 : -1);
    g_panel->state.model.hostWaitFlag = 0;
    corvo::HostWait::Answer();
    return 1;
}
