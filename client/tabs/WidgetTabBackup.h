#pragma once

#include "client/net/DeviceInfo.h"
#include "client/tabs/VMTabPage.h"

#include <QList>

// The backup page as the container sees it: its target folder and rights. The form comes with the backup tab.
class WidgetTabBackup : public VMTabPage
{
    Q_OBJECT

public:
    explicit WidgetTabBackup(QWidget *parent = nullptr);
    virtual void InitTabBackupWidget(const QString &name, const QString &saveAviPath, const QList<DEVICEINFO> *devices,
                                     int width, int height);
    virtual void EditTabBackupWidget(const QString &name, const QString &saveAviPath, const QList<DEVICEINFO> *devices);
    virtual QString GetBackupPath() const { return m_path; }
    void SetPermissionSetup(bool on) { SetSetupAuthority(on); }
    void SetPermissionRemoteLive(bool on) { SetLiveAuthority(on); }
    void SetPermissionRemoteSearch(bool on) { SetRemoteSearchAuthority(on); }
    void SetPermissionRemoteSetup(bool on) { SetRemoteSetupAuthority(on); }
    void SetPermissionRemoteBackup(bool on) { SetBackupAuthority(on); }

private:
    QString m_path;
};
