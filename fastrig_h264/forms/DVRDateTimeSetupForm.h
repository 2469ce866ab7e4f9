#pragma once

#include <QDialog>

#include <functional>

class QDateEdit;
class QTimeEdit;

// The recorder clock dialog: a date and a time, preset to the PC's clock, sent over the main window's link.
class DVRDateTimeSetupForm : public QDialog
{
    Q_OBJECT
public:
    // What the dialog needs of the main window.
    struct Link
    {
        std::function<bool()> login;                     // the login window; false when cancelled
        std::function<bool()> network;                   // the network link is chosen
        std::function<QString()> address;
        std::function<quint16()> port;
        std::function<QString()> password;
        std::function<bool(const QByteArray &)> serialWrite; // false when the port is closed
        std::function<void(int textId)> message;
        int launchFlag = 1;
        int languageId = 0;
        bool languageLoaded = false;
        int replyTimeoutMs = 60000;
    };

    DVRDateTimeSetupForm(const Link &link, QWidget *parent = nullptr);

    void SetToPCTime();
    void SetDateTime(const QDateTime &when);
    QDateTime DateTime() const;
    // Apply: the login, then the command.
    void cmdApply_Click();
    void SendDateTime();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Link m_link;
    QDateEdit *m_date;
    QTimeEdit *m_time;
};
