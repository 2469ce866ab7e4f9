#pragma once

#include "fastrig_common/LoginValues.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The login window of a transfer: recorder address, HTTP port and password on the network link, the password
// alone on the serial link. Its values count only when it closes with OK; Cancel leaves the caller's as they were.
class LoginForm : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        int passwordLength = 8;
        int launchFlag = 1;
        int languageId = 0;
        bool languageLoaded = false;
    };

    explicit LoginForm(const Options &options, QWidget *parent = nullptr);

    // 0 network (address, port, password), anything else serial (password only). Call before showing.
    void SetConnectType(int type);
    int ConnectType() const { return m_type; }

    // The values of an OK; `accepted` false after Cancel.
    const LoginValues &Values() const { return m_values; }
    bool LoggedIn() const { return m_values.accepted; }

    QLineEdit *txtAddress() const { return m_address; }
    QLineEdit *txtPort() const { return m_port; }
    QLineEdit *txtPassword() const { return m_password; }

public slots:
    void cmd_ok_Click();
    void cmd_cancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void layoutFor(int type);

    Options m_options;
    int m_type = 0;
    LoginValues m_values;
    QLabel *m_addressLabel;
    QLabel *m_portLabel;
    QLabel *m_passwordLabel;
    QLineEdit *m_address;
    QLineEdit *m_port;
    QLineEdit *m_password;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
