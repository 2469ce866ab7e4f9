#pragma once

#include <QLineEdit>

namespace corvo {

// A text field that takes any characters, up to a number that typing, pasting or an input method may make.
// A stored text longer than that is shown whole and only never grows: the recorder's own names are kept.
class LimitedEdit : public QLineEdit
{
    Q_OBJECT
public:
    LimitedEdit(int limit, QWidget *parent = nullptr);

    int limit() const { return m_limit; }
    // Shows a stored text, however long.
    void setStoredText(const QString &text);

private:
    int m_limit;
};

} // namespace corvo
