/*
 * Watches a line edit's events: it selects the text on focus and swallows refused key presses by
 * returning true. Install creates the filter as a child of the box, so both end together.
 */
#include "fastrig_common/forms/TextBoxFilter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

TextBoxFilter::TextBoxFilter(QLineEdit *box, KeyFilter filter, int maxTyped)
    : QObject(box), m_filter(filter), m_maxTyped(maxTyped)
{
}

TextBoxFilter *TextBoxFilter::Install(QLineEdit *box, KeyFilter filter, int maxTyped)
{
    auto *f = new TextBoxFilter(box, filter, maxTyped);
    box->installEventFilter(f);
    return f;
}

bool TextBoxFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return false;
    // The box is the timer's context object, so the call is dropped if the box is destroyed first.
    if (event->type() == QEvent::FocusIn) {
        // After the line edit's own focus handling, which would place the cursor over the selection.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    // Backspace is tested before the printable check, which would let it through unfiltered. The
    // filter sees it as code 8.
    if (key->key() == Qt::Key_Backspace)
        return m_filter && !m_filter(8);
    if (text.size() != 1 || !text.at(0).isPrint())
        return false; // cursor keys, Enter, shortcuts: not characters, not filtered
    // Selected characters will be replaced, so they do not count: with a limit of 3, "123" refuses
    // a digit, but with "2" selected 3 - 1 = 2 lets it in.
    if (m_maxTyped > 0 && box->text().size() - box->selectedText().size() >= m_maxTyped)
        return true;
    return m_filter && !m_filter(text.at(0).unicode());
}
