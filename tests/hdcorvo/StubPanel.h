#pragma once

#include "hdcorvo/app/ConfigTransfer.h"
#include "hdcorvo/app/IPanelHost.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <functional>

// A panel library for tests: writes down each call, lacks the exports a test names, and "saves" a
// configuration text the test chooses.
struct StubPanel : IPanelHost
{
    QSet<QString> missing;
    QStringList calls;
    QByteArray saveText = "[NTP]\r\nsyncFlag=0\r\n";
    int saveResult = 1;
    int loadResult = 1;
    int lastModel = -1;
    QList<QByteArray> lastLanguages;
    // Runs once the configuration is saved: what someone else does at its name before the tool reads it.
    std::function<void(const QString &path)> afterSave;

    template <typename T> std::optional<int> call(const char *name, const QString &what, T result)
    {
        if (missing.contains(QString::fromLatin1(name)))
            return std::nullopt;
        calls << QString::fromLatin1(name) + (what.isEmpty() ? QString() : ' ' + what);
        return result;
    }
    std::optional<int> CreateConfigDlg(QWidget *, QPoint, const QString &) override { return call("CreateConfigDlg", {}, 1); }
    std::optional<int> LoadConfig(const QString &path, const QByteArray &, const QByteArray &, const NameLists &lists,
                                  int model) override
    {
        if (!missing.contains("LoadConfig")) {
            lastModel = model;
            lastLanguages = lists[1];
        }
        return call("LoadConfig", path.section('/', -1), loadResult);
    }
    std::optional<int> ShowConfigDlg(int c) override { return call("ShowConfigDlg", QString::number(c), 1); }
    std::optional<int> SaveConfig(const QString &path) override
    {
        if (missing.contains("SaveConfig"))
            return std::nullopt;
        QFile f(path);
        if (saveResult && f.open(QIODevice::WriteOnly))
            f.write(saveText);
        f.close();
        if (afterSave)
            afterSave(path);
        return call("SaveConfig", path.section('/', -1), saveResult);
    }
    std::optional<int> LoadSystemLog(int u) override { return call("LoadSystemLog", QString::number(u), 1); }
    std::optional<int> OnCloseConfigDlg() override { return call("OnCloseConfigDlg", {}, 1); }
};

// The window side of the transfer as a list of what it showed.
struct TransferView : ConfigTransfer::View
{
    QStringList shown;
    bool network = false;
    void showStatus(const QString &t) override { shown << t; }
    void hideStatus() override { shown << "hide"; }
    void showMessage(const QString &t) override { shown << "message: " + t; }
    void showError(const QString &t) override { shown << "error: " + t; }
    bool networkChecked() const override { return network; }
    QWidget *panelParent() override { return nullptr; }
    bool panelEnabled = true;
    void setPanelEnabled(bool enabled) override { panelEnabled = enabled; }
    void firmwareUpgrade() override { shown << "firmware"; }
};
