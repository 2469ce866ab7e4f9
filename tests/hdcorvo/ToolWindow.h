#pragma once

#include "hdcorvo/app/CDlgNetworkConfig.h"
#include "hdcorvo/app/PanelLibrary.h"
#include "hdcorvo/net/TcpDeviceNet.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QStringList>
#include <QWidget>

// The tool's window with the real panel library and network link, started as main() starts it; its
// message boxes are written down instead of shown.
struct ToolWindow
{
    ToolWindow(const QString &folder, quint16 port)
        : dialog(std::make_unique<TcpDeviceNet>(),
                 std::make_unique<PanelLibrary>(RecSimProcess::binaryDir() + "/hdcorvo/libCorvo_HD.so"))
    {
        dialog.messageBox = [this](const QString &, const QString &text) { messages << text; };
        dialog.show();
        dialog.OnInitDialog({"127.0.0.1", QString::number(port), "admin"}, "secret", folder);
    }
    // The recorder's configuration is in the panel.
    QWidget *waitForPanel()
    {
        QWidget *panel = nullptr;
        TestLoop::waitFor([&] {
            panel = dialog.findChild<QWidget *>("CConfig_STDlg");
            return panel && panel->isEnabled();
        }, 60000);
        return panel && panel->isEnabled() ? panel : nullptr;
    }

    CDlgNetworkConfig dialog;
    QStringList messages;
};
