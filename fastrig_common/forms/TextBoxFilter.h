#pragma once

#include <QObject>

class QLineEdit;

// The installers' text-box habits: the whole text is selected when the box gets the focus, and a typed key is
// dropped unless the box's key filter accepts it (pasted text is checked where it is stored).
class TextBoxFilter : public QObject
{
    Q_OBJECT
public:
    using KeyFilter = bool (*)(int key);

    // Installs itself on `box` (and is owned by it).
    static TextBoxFilter *Install(QLineEdit *box, KeyFilter filter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextBoxFilter(QLineEdit *box, KeyFilter filter);
    KeyFilter m_filter;
};
