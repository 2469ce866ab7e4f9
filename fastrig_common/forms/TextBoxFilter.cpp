#include "fastrig_common/forms/TextBoxFilter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

TextBoxFilter::TextBoxFilter(QLineEdit *box, KeyFilter filter) : QObject(box), m_filter(filter) {}

TextBoxFilter *TextBoxFilter::Install(QLineEdit *box, KeyFilter filter)
{
    auto *f = new TextBoxFilter(box, filter);
    box->installEventFilter(f);
    return f;
}

bool TextBoxFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // After the line edit's own focus handling, which would place the cursor over the selection.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress || !m_filter)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    if (key->key() == Qt::Key_Backspace)
        return !m_filter(8);
    if (text.size() != 1 || !text.at(0).isPrint())
        return false; // cursor keys, Enter, shortcuts: not characters, not filtered
    return !m_filter(text.at(0).unicode());
}
