#pragma once

#include "fastrig_common/SerialLinkSetup.h"

#include <QObject>
#include <QString>

#include <array>

class ProgramSettings;
class QAction;
class QLabel;
class QMenu;
class QSerialPort;
class QStatusBar;
class QWidget;

// The link choice of an installer's main window: the items "Network" and "Serial" > "Com1".."Com4" of its
// communication menu, and the status bar panels "status" (ON/OFF icon), "Comport" and "Setup".
class LinkMenus : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString defaultLine = QStringLiteral("115200,n,8,1"); // the port's line settings without a stored one
        QString lineText = QStringLiteral("115200 8-N-1");     // "Setup" panel once a port is in use
        int networkTextId = 249;
        int serialTextId = 250;
        int setupTextId = 249; // the "Setup" panel's text before a port is in use
        int languageId = 0;
    };

    LinkMenus(QMenu *menu, QStatusBar *statusBar, QSerialPort &port, ProgramSettings &settings,
              const Options &options, QWidget *messageParent);

    // At start with the serial link: stored settings and port, then open; failures are shown.
    bool OpenCommPort();
    // The menu items.
    bool ChoosePort(int n);
    void ChooseNetwork();
    // Checks "Network" without touching the port (the first read of a direct link).
    void MarkNetwork();

    // 0 network, 1 serial.
    int LinkType() const { return m_linkType; }
    void SetLinkType(int type) { m_linkType = type; }
    int OpenPort() const { return m_setup.OpenPort(); }
    bool AnyPortChecked() const;
    void SetLanguage(int languageId) { m_options.languageId = languageId; }
    // "Setup" shows the line text (the main window does so at start when a port item is checked).
    void ShowLineText();

    QAction *Menu_Network() const { return m_network; }
    QAction *Menu_Com(int n) const { return m_com.at(n - 1); }
    QMenu *Menu_Serial() const { return m_serialMenu; }
    QLabel *Panel(const QString &key) const;

private:
    void checkPort(int n);
    void showPortState();
    void showFailure(const SerialLinkSetup::Result &r);

    QSerialPort &m_port;
    SerialLinkSetup m_setup;
    Options m_options;
    QWidget *m_messageParent;
    int m_linkType = 0;
    QAction *m_network;
    QMenu *m_serialMenu;
    std::array<QAction *, 4> m_com {};
    QLabel *m_status;
    QLabel *m_comport;
    QLabel *m_lineSetup;
};
