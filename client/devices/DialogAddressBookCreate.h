/*
 * Declares a modal form whose outcome is read in two steps: exec() tells whether it was accepted,
 * then GetCloseType() tells whether the account is to be created or deleted. The dialog itself
 * contacts no server.
 */
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Creates or deletes an address-book account; the password is typed twice.
class DialogAddressBookCreate : public QDialog
{
    Q_OBJECT

public:
    // The close type stays NotClosed until Create or Delete passes the field checks, so Cancel
    // leaves it at 0.
    enum CloseType { NotClosed = 0, CloseCreate = 1, CloseDelete = 2 };

    explicit DialogAddressBookCreate(QWidget *parent = nullptr);

    QString GetUserID() const { return m_user; }
    QString GetPassword() const { return m_password; }
    int GetCloseType() const { return m_closeType; }
    int exec() override;

public slots:
    void on_pushButton_Create_clicked();
    void on_pushButton_Delete_clicked();
    void on_pushButton_Cancel_clicked();
    void on_lineEdit_Password_textChanged(const QString &text);
    void on_lineEdit_ID_textChanged(const QString &text);
    void on_lineEdit_Password_2_textChanged(const QString &text);

private:
    void retranslateUi();
    void closeWith(int type);

    QGroupBox *m_groupBox;
    QLabel *m_label;
    QLabel *m_label2;
    QLabel *m_label3;
    QLineEdit *m_lineEditID;
    QLineEdit *m_lineEditPassword;
    QLineEdit *m_lineEditPassword2;
    QPushButton *m_pushButtonCreate;
    QPushButton *m_pushButtonDelete;
    QPushButton *m_pushButtonCancel;
    // Filled by the textChanged slots, not read from the line edits on closing.
    QString m_user;
    QString m_password;
    QString m_confirm;
    int m_closeType = NotClosed;
};
