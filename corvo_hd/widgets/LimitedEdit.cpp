#include "corvo_hd/widgets/LimitedEdit.h"

namespace corvo {

LimitedEdit::LimitedEdit(int limit, QWidget *parent) : QLineEdit(parent), m_limit(limit)
{
    setMaxLength(m_limit);
    // The field's own maximum holds every way of input to the limit; it follows a longer stored text down
    // as the operator shortens it, never below the limit.
    // (Setting the maximum sets the text again, cursor and all: done only when it changes.)
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        if (const int wanted = qMax(m_limit, int(now.size())); wanted != maxLength())
            setMaxLength(wanted);
    });
}

void LimitedEdit::setStoredText(const QString &text)
{
    setMaxLength(qMax(m_limit, int(text.size())));
    setText(text);
}

} // namespace corvo
