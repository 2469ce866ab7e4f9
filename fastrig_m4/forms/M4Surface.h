#pragma once

#include <QString>
#include <QStringList>

// The controls of the setup pages as the layout and the refreshes see them: found by the names the pages give
// them. Showing a value never runs a control's handler, and a value the control cannot take (a position beyond a
// list, an option the array lacks, a slider value out of range) leaves the control as it was.
class M4Surface
{
public:
    virtual ~M4Surface() = default;

    // Lists.
    virtual void SetItems(const QString &list, const QStringList &items) = 0;
    virtual int Count(const QString &list) const = 0;
    virtual int Position(const QString &list) const = 0; // -1: nothing chosen
    virtual QString ItemText(const QString &list, int position) const = 0;
    // Position -1 leaves the list with no entry chosen.
    virtual void Select(const QString &list, int position) = 0;
    // Option arrays "<name>(i)".
    virtual void SetOption(const QString &array, int index) = 0;
    virtual void SetSlider(const QString &slider, int value) = 0;
    // Text boxes and labels.
    virtual void SetText(const QString &control, const QString &text) = 0;
    // Captions of option buttons ("Resolution(0)") and frames.
    virtual void SetCaption(const QString &control, const QString &caption) = 0;
    virtual void SetVisible(const QString &control, bool visible) = 0;
    virtual void SetMaxLength(const QString &textBox, int length) = 0;
    // The design height of a page frame, in twips.
    virtual void SetHeight(const QString &frame, int twips) = 0;
};
