#pragma once

#include <QValidator>

// Refuses an edit of a tab name that the tab record could not hold (its UTF-8 bytes over the record's size), as a
// length limit refuses a keystroke: the line keeps its text and its cursor, wherever the key was typed.
class TabNameValidator : public QValidator
{
    Q_OBJECT

public:
    explicit TabNameValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};
