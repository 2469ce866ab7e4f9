/*
 * Accepts a name while its UTF-8 form fits kNameBytes (31): ten 3-byte characters pass, eleven are
 * refused.
 */
#include "client/tabs/TabNameValidator.h"

#include "client/tabs/TabRecords.h"

TabNameValidator::TabNameValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State TabNameValidator::validate(QString &input, int &) const
{
    return input.toUtf8().size() <= TabRecords::kNameBytes ? Acceptable : Invalid;
}
