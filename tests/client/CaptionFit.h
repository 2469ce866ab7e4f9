/*
 * Measures captions against the room their widgets leave them and describes what is cut. Cut takes
 * one widget: it passes headers to CutHeader, works out the room by the kind of button or label,
 * compares the widest line with it and then checks that the widget ends inside the top window.
 * Caption gives the text that belongs to the same widget. Other kinds of widget give an empty
 * result in both.
 */
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QWidget>

#include <algorithm>
#include <string>

// Window tests: what of a button's or label's caption does not show inside `top`; empty when all of it does.
namespace captionfit {

// The column captions of a horizontal header: each must fit its section (a section the table scrolls to counts
// as shown).
inline std::string CutHeader(QHeaderView *header)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return {};
    std::string cut;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        const QString text = header->model()->headerData(logical, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = logical;
        option.text = text;
        option.rect = QRect(0, 0, header->sectionSize(logical), header->height());
        // The style takes its own margins off the section, so the room is usually less than the
        // section's width.
        const int room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
        const int needs = header->fontMetrics().horizontalAdvance(text);
        // Cut sections add up in one string: a caption Name of 80 pixels with room for 60 adds
        // "Name" needs 80 has 60.
        if (needs > room)
            cut += "\"" + text.toStdString() + "\" needs " + std::to_string(needs) + " has " + std::to_string(room) + "; ";
    }
    return cut;
}

inline std::string Cut(QWidget *top, QWidget *w)
{
    // isVisibleTo answers as if top were shown, so a window need not be on screen to be measured.
    if (!w->isVisibleTo(top) || w->width() <= 1)
        return {};
    if (auto *header = qobject_cast<QHeaderView *>(w))
        return CutHeader(header);
    QString text;
    // Stands as it is for buttons that are neither push buttons, check boxes nor radio buttons;
    // the branches below refine it.
    int room = w->contentsRect().width();
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        text = button->text();
        if (text.isEmpty())
            return {};
        if (auto *push = qobject_cast<QPushButton *>(w)) {
            // The room the style leaves inside the frame and padding, less the icon.
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = text;
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
            // The icon takes its width and 4 pixels more: contents of 100 with a 16-pixel icon
            // leave 80 for the text.
            if (!push->icon().isNull())
                room -= push->iconSize().width() + 4;
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            // The room right of the mark.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            const bool box = qobject_cast<QCheckBox *>(w);
            room = button->style()
                       ->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button)
                       .width();
        }
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        // Wrapped text breaks to fit by itself, and the tags of rich text would be measured as if
        // they were drawn. The search for an angle bracket also catches markup in a label whose
        // format is detected automatically.
        if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().contains(QLatin1Char('<')))
            return {};
        text = label->text();
        // The margin counts on both sides, the indent on one: margin 2 and indent 5 take 9. A
        // negative indent, QLabel's default, counts as 0 here.
        room -= 2 * std::max(label->margin(), 0) + std::max(label->indent(), 0);
    } else {
        return {};
    }
    int widest = 0;
    // Lines are measured one by one, without the mnemonic marks: &Open above File is measured as
    // Open and as File.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    if (widest > room)
        return "needs " + std::to_string(widest) + " has " + std::to_string(room);
    // The corner lies one past the widget's last pixel, and one more is tolerated: in a window 200
    // wide, 201 passes and 202 does not.
    const QPoint corner = w->mapTo(top, QPoint(w->width(), w->height()));
    if (corner.x() > top->width() + 1 || corner.y() > top->height() + 1)
        return "outside the window";
    return {};
}

inline QString Caption(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    // Sections are joined in logical order, hidden ones included, which CutHeader skips.
    if (auto *h = qobject_cast<QHeaderView *>(w); h && h->model() && h->orientation() == Qt::Horizontal) {
        QStringList texts;
        for (int i = 0; i < h->count(); ++i)
            texts << h->model()->headerData(i, Qt::Horizontal).toString();
        return texts.join(QLatin1Char('|'));
    }
    return {};
}

}  // namespace captionfit
