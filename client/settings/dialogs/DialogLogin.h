#pragma once

#include "client/settings/UserInfo.h"
#include "client/settings/dialogs/LoginThrottle.h"

#include <QDialog>
#include <QList>
#include <QTimer>


class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for an account and its password. The owner answers the check through sig_CheckUserAccount (connected
// directly, so the signal returns the answer); the dialog never sees a password code.
class DialogLogin : public QDialog
{
    Q_OBJECT

public:
    explicit DialogLogin(QWidget *parent = nullptr);

    void SetUserList(const QList<settings::USERINFO> &users);
    // login true: "Login"; false: "Logout". A non-empty user is selected and locked when the list holds it.
    void SetLoginMode(bool login, const QString &user);
    QString GetUserID() const { return m_strUserID; }

signals:
    bool sig_CheckUserAccount(QString strUserID, QString strPassword);

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QGroupBox *m_pGroupBox = nullptr;
    QLabel *m_pLabelUser = nullptr;
    QLabel *m_pLabelPassword = nullptr;
    QComboBox *m_pComboUser = nullptr;
    QLineEdit *m_pLinePassword = nullptr;
    QPushButton *m_pButtonOK = nullptr;
    QPushButton *m_pButtonCancel = nullptr;
    QTimer m_retryTimer{this};
    QString m_strUserID;
    QString m_strPassword;
    bool m_bLoginMode = false;
};
