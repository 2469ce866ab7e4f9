#pragma once

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class EventSection;
class QButtonGroup;
class QComboBox;
class QLineEdit;

// What the e-mail dialog shows and stores: the e-mail record, the SMTP server and port of the event section.
struct EmailFields
{
    std::array<QString, 4> receivers;
    QString sender, smtpServer, smtpPort, authId, authPassword;
    int send = -1, prohibition = -1, start = -1, end = -1, authentication = -1, ssl = -1, mime = -1;
    std::array<int, 5> contents {-1, -1, -1, -1, -1};

    static EmailFields Load(const EventSection &event);
    // Stores every field in the dialog's order; a bad port keeps the stored one and gives 270 (the rest is stored).
    // A choice of -1 (nothing shown) leaves its field.
    int Store(EventSection &event) const;
};

// What the FTP dialog shows and stores.
struct FtpFields
{
    QString server, id, password, path;
    int image = -1, dataType = -1, trigger = -1, sensor = -1, motion = -1;

    static FtpFields Load(const EventSection &event);
    // The trigger options of an entry (0..n) as stored.
    static std::pair<int, int> Triggers(const EventSection &event, int entry);
    void Store(EventSection &event) const;
};

// The e-mail notice dialog "EmailForm": fields shown at opening, stored only by OK (or Enter).
class EmailForm : public QDialog
{
    Q_OBJECT
public:
    EmailForm(EventSection &event, const QStringList &sendItems, std::function<void(int)> message, int launchFlag,
              int languageId, bool languageLoaded, QWidget *parent = nullptr);
    QLineEdit *Box(const QString &name) const;
    void cmd_OK_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    EmailFields fields() const;

    EventSection &m_event;
    std::function<void(int)> m_message;
    std::array<QLineEdit *, 4> m_receivers {};
    QLineEdit *m_sender, *m_server, *m_port, *m_authId, *m_authPassword;
    QComboBox *m_send, *m_start, *m_end;
    QButtonGroup *m_prohibition, *m_authentication, *m_ssl, *m_mime;
    std::array<QButtonGroup *, 5> m_contents {};
};

// The FTP upload dialog "FTPForm": fields shown at opening, stored only by OK (the data type too).
class FTPForm : public QDialog
{
    Q_OBJECT
public:
    FTPForm(EventSection &event, const QStringList &channelsAll, const QStringList &imageItems, int launchFlag,
            int languageId, bool languageLoaded, QWidget *parent = nullptr);
    QComboBox *Combo_FTPTrigger_Channel() const { return m_trigger; }
    QButtonGroup *FTPTrigger_Sensor() const { return m_sensor; }
    QButtonGroup *FTPTrigger_Motion() const { return m_motion; }
    QButtonGroup *FTPDataType() const { return m_dataType; }
    QLineEdit *Box(const QString &name) const;
    void cmd_OK_Click();

private:
    EventSection &m_event;
    QLineEdit *m_server, *m_id, *m_password, *m_path;
    QComboBox *m_image, *m_trigger;
    QButtonGroup *m_dataType, *m_sensor, *m_motion;
};
