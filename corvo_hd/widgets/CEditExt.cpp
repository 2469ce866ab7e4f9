#include "corvo_hd/widgets/CEditExt.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpressionValidator>

namespace corvo {

std::function<void(QWidget *, const QString &)> CEditExt::showMessage = [](QWidget *parent, const QString &text) {
    QMessageBox::information(parent, QStringLiteral("Corvo_HD"), text);
};

CEditExt::CEditExt(QWidget *parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, true);
    // Pasted or dropped text takes no key path: the validator holds it to the same characters.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), this));
}

bool CEditExt::Accepts(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

void CEditExt::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Keys without a character (arrows, Home, Delete, shortcuts) keep their editing meaning.
    const bool character = typed.size() == 1 && Accepts(typed.at(0));
    if (character && typedLimit > 0 && text().size() - selectedText().size() >= typedLimit) {
        event->accept();
        return;
    }
    // Enter and Esc belong to the page around the field.
    const bool pageKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
    if (typed.isEmpty() || event->key() == Qt::Key_Backspace || character || pageKey) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CEditExt::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().isEmpty() && event->preeditString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    event->accept();
    clear();
    showMessage(this, tr("Enter only english."));
}

} // namespace corvo
