/*
 * Gives the dialog code direct pointers to the device manager's widgets and layouts. They are null
 * until setupUi has run, and retranslateUi dereferences them, so setupUi must come first. The
 * objects belong to the dialog passed to setupUi through Qt's parent chain; the form must not be
 * used after that dialog is gone.
 */
#pragma once

class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The device manager's form: the group and device panes with their button rows, and the bottom row.
class Ui_DialogDeviceManager
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    // Holds the two panes side by side; the bottom button row is in horizontalLayout, and
    // verticalLayout stacks the two.
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QGroupBox *groupBox_Group = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QPushButton *pushButton_Group_Add = nullptr;
    QPushButton *pushButton_Group_Edit = nullptr;
    QPushButton *pushButton_Group_Delete = nullptr;
    QPushButton *pushButton_Group_Up = nullptr;
    QPushButton *pushButton_Group_Dn = nullptr;
    QGroupBox *groupBox_Device = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QPushButton *pushButton_Device_Add = nullptr;
    QPushButton *pushButton_Device_Edit = nullptr;
    QPushButton *pushButton_Device_Delete = nullptr;
    QPushButton *pushButton_Device_Up = nullptr;
    QPushButton *pushButton_Device_Dn = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Apply = nullptr;
    QPushButton *pushButton_Cancel = nullptr;
    QPushButton *pushButton_AddressBook = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};
