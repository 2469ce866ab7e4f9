#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

#include <array>
#include <optional>

class QWidget;

// The configuration panel as the tool reaches it: one call per export, each looked up when it is
// made. An empty answer means the export is missing; the caller names it to the user.
class IPanelHost
{
public:
    using NameLists = std::array<QList<QByteArray>, 5>;

    virtual ~IPanelHost() = default;
    virtual std::optional<int> CreateConfigDlg(QWidget *parent, QPoint position, const QString &workFolder) = 0;
    virtual std::optional<int> LoadConfig(const QString &path, const QByteArray &dvrInfo, const QByteArray &storage,
                                          const NameLists &lists, int model) = 0;
    virtual std::optional<int> ShowConfigDlg(int command) = 0;
    virtual std::optional<int> SaveConfig(const QString &path) = 0;
    virtual std::optional<int> LoadSystemLog(int unused) = 0;
    // Ends the category dialog the operator has open, with the pickers and questions above it.
    virtual std::optional<int> OnCloseConfigDlg() = 0;
};
