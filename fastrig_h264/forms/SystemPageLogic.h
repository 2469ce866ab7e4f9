#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class H264Settings;

// The system page over the system section: recorder name and id, menu language, the user accounts (one shown at
// a time, m_UserIndex), key lock, buzzers, disk, aux outputs and the clock. A refused text keeps its field and
// reports its message.
class SystemPageLogic
{
public:
    enum Option { PtzControl, Playback, Network, Backup, RecordSetup, Rights = 5 };
    enum : int { Buzzers = 5, AuxPorts = 4 };

    struct View
    {
        QString dvrName, dvrId, password, ntpServer;
        int matrixStart = -1, language = -1, networkAccess = -1, autoKeyLock = -1, timeFormat = -1, dateFormat = -1,
            ntp = -1, timezone = -1, hddWriteMode = -1, forcedDeletion = -1, rs485 = -1;
        QStringList users;
        int user = 0;
        bool rightsEnabled = false;
        bool ntpServerEnabled = false;
        std::array<bool, 16> channels {};
        bool allChannels = false;
        std::array<int, Rights> rights {-1, -1, -1, -1, -1};
        std::array<int, Buzzers> buzzers {-1, -1, -1, -1, -1};
        std::array<int, AuxPorts> auxActive {-1, -1, -1, -1};
        std::array<int, AuxPorts> auxFunction {-1, -1, -1, -1};
    };

    SystemPageLogic(H264Settings &settings, std::function<int()> auxFunctionItems, std::function<void(int)> message);

    const View &view() const { return m_view; }
    int UserIndex() const { return m_view.user; }
    void Refresh();
    void ChooseUser(int slot);
    // Add and Delete with the user box's text; the message ids of the results are shown.
    int AddUser(const QString &name, const QString &password);
    int DeleteUser(const QString &name);
    // The password box left: false (286) below 4 characters; stored for the user named in the user box.
    bool CommitPassword(const QString &text, const QString &userBoxText);
    bool CommitDvrId(const QString &text);
    void CommitDvrName(const QString &text);
    void CommitNtpServer(const QString &text);
    // A press on channel box c (16: "ALL"), before the box changes.
    void PressChannel(int c, bool checkedBefore);
    void ChooseRight(Option right, int i);
    void ChooseNetworkAccess(int k);
    void ChooseLanguage(const QString &name);
    void ChooseNtp(int i);
    // Single-byte fields by their section offset (lists and options that store their index).
    void ChooseByte(int offset, int value);
    void ChooseAux(int port, bool function, int value);

    static int BuzzerAt(int b);
    static int AuxAt(int port, bool function) { return 848 + 2 * port + (function ? 1 : 0); }

private:
    int n() const;
    quint32 mask(int slot) const;
    bool hasAllChannels(int slot) const;
    void showUser();
    void pickFields();

    H264Settings &m_settings;
    std::function<int()> m_auxFunctionItems;
    std::function<void(int)> m_message;
    View m_view;
};
