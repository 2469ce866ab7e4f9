#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the address-book account: OK logs in, ID Manager goes to account creation and deletion.
class DialogAddressBookLogin : public QDialog
{
    Q_OBJECT

public:
    enum CloseType { NotClosed = 0, CloseOK = 1, CloseManager = 2 };

    explicit DialogAddressBookLogin(QWidget *parent = nullptr);

    QString GetUserID() const { return m_user; }
    QString GetPassword() const { return m_password; }
    int GetCloseType() const { return m_closeType; }
    // Runs modally, or hands the dialog to the installed DialogRunner (tests).
    int exec() override;

public slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Manager_clicked();
    void on_pushButton_Cancel_clicked();
    void on_lineEdit_Password_textChanged(const QString &text);
    void on_lineEdit_ID_textChanged(const QString &text);

private:
    void retranslateUi();

    QGroupBox *m_groupBox;
    QLabel *m_label;
    QLabel *m_label2;
    QLineEdit *m_lineEditID;
    QLineEdit *m_lineEditPassword;
    QPushButton *m_pushButtonOK;
    QPushButton *m_pushButtonManager;
    QPushButton *m_pushButtonCancel;
    QString m_user;
    QString m_password;
    int m_closeType = NotClosed;
};
