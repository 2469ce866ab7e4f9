/*
 * Holds pointers to the group move dialog's widgets and layouts, null until setupUi has run; the
 * dialog owns the objects, and retranslateUi needs them to exist.
 */
#pragma once

class QDialog;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The form of the group move dialog.
class Ui_DialogMoveGroup
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBox_GroupName = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Cancel = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};
