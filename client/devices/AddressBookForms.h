#pragma once

#include <QString>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Widgets the two account forms share: Verdana labels, fields and flat buttons.
namespace AddressBookForms {

QLabel *Label(QGroupBox *box, const char *objectName, int minimumWidth);
QLineEdit *Field(QGroupBox *box, const char *objectName, bool password);
QPushButton *Button(QWidget *parent, const char *objectName, int minimumWidth, int maximumWidth);
// The "Information" box with its grid, in its row of the dialog's vertical layout.
QGroupBox *InformationBox(QWidget *dialog, QBoxLayout *dialogLayout, QGridLayout **grid);
// A row of buttons between two expanding spacers.
QBoxLayout *ButtonRow(QBoxLayout *dialogLayout, int spacing);
// The 250 x 100 message box of these dialogs.
void Message(QWidget *parent, const QString &text);

}
