#pragma once

#include "client/settings/UserInfo.h"

#include <QDialog>
#include <QList>

// The system setup dialog. This first version only carries what the main window exchanges with it about the
// accounts; its pages come with the system setup work.
class DialogSystemSetup : public QDialog
{
    Q_OBJECT

public:
    explicit DialogSystemSetup(QWidget *parent = nullptr);

    void SetUserInfoList(const QList<settings::USERINFO> &users) { m_listUserInfo = users; }
    QList<settings::USERINFO> GetUserInfoList() const { return m_listUserInfo; }

signals:
    bool on_UserInfoAdd(DialogSystemSetup *dialog, settings::USERINFO *user);
    bool on_UserInfoEdit(DialogSystemSetup *dialog, settings::USERINFO *user);
    bool on_UserInfoDelete(DialogSystemSetup *dialog, settings::USERINFO *user);

private:
    QList<settings::USERINFO> m_listUserInfo;
};
