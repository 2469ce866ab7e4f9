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

    // Installs itself on `box` (and is owned by it). With `maxTyped`, typing stops at that length while text set
    // by the program may be longer (a stored value out of range must show as it is, to be refused when committed).
    static TextBoxFilter *Install(QLineEdit *box, KeyFilter filter, int maxTyped = 0);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextBoxFilter(QLineEdit *box, KeyFilter filter, int maxTyped);
    KeyFilter m_filter;
    int m_maxTyped;
};
