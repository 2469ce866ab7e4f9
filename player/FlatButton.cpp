/*
 * Builds a tool button whose object name lets the style sheet and findChild reach it; the parent
 * owns it.
 */
#include "player/FlatButton.h"

#include <QPushButton>

QPushButton *MakeFlatButton(QWidget *parent, const char *objectName, int side, const QString &toolTip)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setFixedSize(side, side);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(toolTip);
    return b;
}
