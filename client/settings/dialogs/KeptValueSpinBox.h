#pragma once

#include <QSpinBox>

// A number box whose text is always the number it keeps, written as it writes it: a text outside its range, an
// empty one or one with a leading zero is refused as it is typed, deleted or pasted, instead of being shown until
// the box loses the focus while the box keeps another value. Every number of a range that starts at 0 or 1 is
// typed through numbers of the range, so none is out of reach.
class KeptValueSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
};
