#pragma once

#include <QLineEdit>

#include <functional>

namespace corvo {

// An edit field that takes ASCII letters, digits and backspace only: the recorder stores these texts in a
// character set of its own. Text composed through an input method is refused with a message and the field
// is emptied.
class CEditExt : public QLineEdit
{
    Q_OBJECT
public:
    explicit CEditExt(QWidget *parent = nullptr);

    static bool Accepts(QChar c);

    // How many characters typing may make; 0 for no limit. Unlike a maximum length it never cuts a longer
    // text that was set, so a stored name longer than the recorder lets one type stays whole.
    int typedLimit = 0;

    // How the refusal is shown; a test replaces it to run without a modal box.
    static std::function<void(QWidget *parent, const QString &text)> showMessage;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};

} // namespace corvo
