#pragma once

#include <QDialog>

#include <array>

class M4EventRecord;
class QLineEdit;

// The e-mail address dialog: four receiver addresses and the sender. The boxes show the stored addresses; OK (or
// Enter) stores all five, Cancel leaves the stored ones as they were.
class EmailAddressSetting : public QDialog
{
    Q_OBJECT
public:
    EmailAddressSetting(M4EventRecord &event, int launchFlag, int languageId, bool languageLoaded,
                        QWidget *parent = nullptr);

    QLineEdit *txtEmailAddress_Receive(int i) const { return m_receivers.at(i); }
    QLineEdit *txtEmailAddress_Send() const { return m_sender; }
    void cmd_ok_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    M4EventRecord &m_event;
    int m_launchFlag;
    std::array<QLineEdit *, 4> m_receivers {};
    QLineEdit *m_sender;
};
