#pragma once

class QPushButton;
class QString;
class QWidget;

// The player's tool buttons: flat, fixed square, no text and no keyboard focus; the style sheet gives the
// picture by object name.
QPushButton *MakeFlatButton(QWidget *parent, const char *objectName, int side, const QString &toolTip);
