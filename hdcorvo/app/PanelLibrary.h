#pragma once

#include "hdcorvo/app/IPanelHost.h"

#include <QLibrary>

// The panel library loaded by file name, kept loaded for the life of the process (the panel's
// windows live in it), every export resolved at the moment it is called.
class PanelLibrary : public IPanelHost
{
public:
    explicit PanelLibrary(const QString &fileName);

    bool isLoaded() const { return m_library.isLoaded(); }
    QString errorString() const { return m_library.errorString(); }

    std::optional<int> CreateConfigDlg(QWidget *parent, QPoint position, const QString &workFolder) override;
    std::optional<int> LoadConfig(const QString &path, const QByteArray &dvrInfo, const QByteArray &storage,
                                  const NameLists &lists, int model) override;
    std::optional<int> ShowConfigDlg(int command) override;
    std::optional<int> SaveConfig(const QString &path) override;
    std::optional<int> LoadSystemLog(int unused) override;
    std::optional<int> OnCloseConfigDlg() override;

private:
    template <typename Fn> Fn resolve(const char *name);

    QLibrary m_library;
};
