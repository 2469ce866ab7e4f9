#pragma once

#include "corvo_hd/panel/ConfigPanelState.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>

namespace corvo {

class CImageButton;

// The panel a host shows inside its own window: ten category buttons on a dark blue ground. Each opens its
// category dialog modally; "system log" asks the host to fetch the recorder's log instead.
class CConfig_STDlg : public QDialog
{
    Q_OBJECT
public:
    enum ButtonId {
        IdCamera = 1548, IdRecord = 1549, IdEvent = 1560, IdPlayback = 1553, IdDisplay = 1554,
        IdNetwork = 1550, IdSystem = 1547, IdBackup = 1552, IdSystemLog = 1555, IdInfo = 1551
    };

    // Category dialogs register here by button id; a button without one does nothing yet.
    using CategoryFactory = std::function<QDialog *(CConfig_STDlg *panel)>;
    static std::map<int, CategoryFactory> &Categories();
    // The log viewer and the storage-install popup register here when they are built.
    static std::function<void(CConfig_STDlg *)> &SystemLogViewer();
    static std::function<void(CConfig_STDlg *, int progress)> &StorageResult();

    CConfig_STDlg(QWidget *parent, const QString &workFolder);

    ConfigPanelState state;
    QPointer<QDialog> openCategoryDialog;

    CImageButton *button(int id) const;
    void OpenCategory(int id);
    // Ends the open category dialog as its CLOSE does (its unsaved edits dropped, its sections read back),
    // together with the pickers and questions it has open. A new configuration is loaded only after this:
    // a category left open would later save the values it read before over the new ones.
    void CloseOpenCategory();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void accept() override {}
    void reject() override {}
};

// The one panel of the process, through which every page reaches the model.
extern CConfig_STDlg *g_pConfigPanel;

} // namespace corvo
