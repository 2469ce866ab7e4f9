#pragma once

#include <QGroupBox>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SystemPageLogic;
struct H264Lists;

// The system page "SystemSetup": shows the system logic's view and reports every choice and box to it.
class SystemPage : public QGroupBox
{
    Q_OBJECT
public:
    SystemPage(SystemPageLogic &logic, QWidget *parent = nullptr);

    void FillLists(const H264Lists &lists, int channels, bool fourthAuxPort);
    void ShowView();
    // The page commit: recorder name, password, NTP server; false with the focus on the password box.
    bool Commit();

    QLineEdit *txtDVRName() const { return m_dvrName; }
    QLineEdit *txtDVRID() const { return m_dvrId; }
    QLineEdit *txtSystemPassword() const { return m_password; }
    QComboBox *Combo_User_Account() const { return m_users; }
    QPushButton *Btn_User_Add() const { return m_add; }
    QPushButton *Btn_User_Delete() const { return m_delete; }
    QCheckBox *UserAccount_Channel(int c) const { return m_channels.at(c); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool leavePassword();
    void leaveDvrId();

    SystemPageLogic &m_logic;
    bool m_committing = false;
    QLineEdit *m_dvrName, *m_dvrId, *m_password, *m_ntpServer;
    QComboBox *m_matrix, *m_language, *m_users, *m_networkAccess, *m_keyLock, *m_forced, *m_dateFormat, *m_timezone;
    QPushButton *m_add, *m_delete;
    QWidget *m_channelFrame;
    std::array<QCheckBox *, 17> m_channels {};
    std::array<QButtonGroup *, 5> m_rights {};
    std::array<QButtonGroup *, 5> m_buzzers {};
    std::array<QComboBox *, 4> m_auxActive {}, m_auxFunction {};
    std::array<QLabel *, 4> m_auxLabels {};
    QButtonGroup *m_hdd, *m_rs485, *m_timeFormat, *m_ntp;
};
