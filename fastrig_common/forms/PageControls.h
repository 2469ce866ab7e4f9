#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QRadioButton;
class QWidget;

// Small helpers the setup pages build and show their controls with. Showing a value never raises the control's
// own signals: the pages run the handler themselves, once.
namespace PageControls {

QLabel *Label(QWidget *parent, const QString &text, int textId, const char *name = nullptr);
QComboBox *Combo(QWidget *parent, const char *name);
// Two (or more) options in a borderless frame of their own; the group is named "<name>", its buttons "<name>(i)".
QButtonGroup *Options(QWidget *parent, const char *name, const QStringList &captions, QWidget **frame);
QLineEdit *TextBox(QWidget *parent, const char *name, int maxLength, bool password = false);
// A horizontal slider from 0 to `maximum` in steps of 1.
QSlider *Slider(QWidget *parent, const char *name, int maximum);

// The list gets `items` when they differ; the choice `index` is shown when the list has it, else left as it was.
void SetItems(QComboBox *box, const QStringList &items);
void Show(QComboBox *box, int index);
void Show(QButtonGroup *group, int index);

} // namespace PageControls
