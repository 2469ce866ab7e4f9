/*
 * Declares a dialog that is driven from two sides: the on_ slots take the user's clicks, and the
 * OnLive slots take what the log connection reports, from login through batches of LOG_DATA to an
 * error or disconnect. AddBatch and ShowDays are private helpers, and the chosen days are held in
 * m_range. The widgets sit behind the private Form, so code including this header does not depend
 * on them.
 */
#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/LogData.h"
#include "client/search/LogViewRules.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class DialogSelectDate;
class DialogWait;
class QClientMgr;
class QTableWidget;

// Reads the log a recorder keeps for a range of days and chosen kinds over a log connection of its own, lists
// it and exports it as a text file. The rules live in LogViewRules.
class DialogLogView : public QDialog
{
    Q_OBJECT

public:
    explicit DialogLogView(QWidget *parent = nullptr);
    ~DialogLogView() override;

    void SetDeviceInfo(const DEVICEINFO *device);

    // Seams and views for tests.
    static std::function<int(DialogSelectDate &)> &DateDialogRunner();
    // Like DateDialogRunner, returns a reference, so assigning to the call's result replaces the
    // stored function without needing a dialog instance; openFolder, by contrast, belongs to one
    // dialog.
    static std::function<QString()> &SaveChooser();
    std::function<void(const QUrl &)> openFolder;
    QTableWidget *Table() const;
    LogViewRules::Range Range() const { return m_range; }
    LogViewRules::Boxes Boxes() const;
    bool IsSearching() const;
    int Logins() const { return m_logins; }

public slots:
    void on_pushButton_SearchLog_clicked();
    void on_pushButton_DateStart_clicked();
    void on_pushButton_DateEnd_clicked();
    void on_pushButton_Save_clicked();
    void on_pushButton_Close_clicked() { accept(); }
    void on_checkbox_checked();

    // A bare connection changes nothing here.
    void OnLiveConnectedEvent(unsigned short) {}
    void OnLiveLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER *pSysteminfoHeader);
    void OnLiveReceivedLogData(unsigned short wDeviceID, int iListCount, const LOG_DATA *pData, bool bEndList);
    void OnLiveSocketErrorEvent(unsigned short wDeviceID, QString strSocketError, QString strClientError);
    void OnLiveDisconnectedEvent(unsigned short wDeviceID);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Form;

    void SetSearchEnable(bool on);
    void SendLogListRequest();
    void AddBatch(const std::vector<LOG_DATA> &entries, int count, bool end);
    void ShowDays();
    void ShowMessage(const QString &text);
    void SetBoxes(const LogViewRules::Boxes &boxes);

    // Form is incomplete in this header, so the destructor has to be defined where Form is
    // complete.
    std::unique_ptr<Form> m_form;
    QClientMgr *m_pClientMgr = nullptr;
    DEVICEINFO m_stDeviceInfo;
    LogViewRules::Range m_range;
    // QPointer turns null by itself when the wait dialog is destroyed; the raw m_pDateDialog does
    // not.
    QPointer<DialogWait> m_pDialogWait;
    DialogSelectDate *m_pDateDialog = nullptr;
    int m_logins = 0;
};
