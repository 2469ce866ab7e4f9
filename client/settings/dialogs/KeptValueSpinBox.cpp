/*
 * Accepts a text only when its value, written back, gives the same text: "07" gives "7".
 */
#include "client/settings/dialogs/KeptValueSpinBox.h"

QValidator::State KeptValueSpinBox::validate(QString &input, int &pos) const
{
    if (QSpinBox::validate(input, pos) != QValidator::Acceptable)
        return QValidator::Invalid;
    return input == textFromValue(valueFromText(input)) ? QValidator::Acceptable : QValidator::Invalid;
}
