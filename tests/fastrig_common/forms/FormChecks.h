#pragma once

#include "tests/tools/Shots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStringList>
#include <QWidget>

// The texts of the visible labels and buttons under `root` that do not fit the room their widget has, as
// "objectName: text (needed > room)": what an operator would see cut off at the window's size.
inline QStringList ClippedTexts(QWidget *root)
{
    QStringList out;
    auto note = [&out](QWidget *w, const QString &text, int needed, int room) {
        out.append(QStringLiteral("%1: %2 (%3 > %4)").arg(w->objectName(), text).arg(needed).arg(room));
    };
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(root) || l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
            continue;
        const int room = l->contentsRect().width() - 2 * l->margin() - l->indent();
        const int needed = l->fontMetrics().horizontalAdvance(l->text());
        if (needed > room)
            note(l, l->text(), needed, room);
    }
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(root) || b->text().isEmpty())
            continue;
        const int needed = b->fontMetrics().horizontalAdvance(b->text());
        int room = b->contentsRect().width() - 4;
        // Check and option boxes draw their text beside the indicator, in the room the style gives it.
        const bool check = qobject_cast<QCheckBox *>(b);
        if (check || qobject_cast<QRadioButton *>(b)) {
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            room = b->style()
                       ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                        &option, b)
                       .width();
        }
        if (needed > room)
            note(b, b->text(), needed, room);
    }
    return out;
}
