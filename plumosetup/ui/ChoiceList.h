#pragma once

#include <QString>
#include <QStringList>

// The options of an arrow chooser and the one selected. A list may be range-backed (first value,
// count, format): a 65,536-entry port list then costs nothing until a text is shown.
class ChoiceList
{
public:
    void clear();
    void add(const QString& text);
    // Texts "format".arg(first + i) for i in 0..count-1, made on demand; replaces the list.
    void setRange(int first, int count, const QString& format = QStringLiteral("%1"));

    int count() const { return m_range ? m_count : int(m_texts.size()); }
    QString text(int index) const;
    int selected() const { return m_selected; }

    // Clamps into the list; false (and nothing changed) when the list is empty.
    bool select(int index);
    // One step with wrap-around; the new index, or -1 for an empty list.
    int stepBack();
    int stepForward();

private:
    QStringList m_texts;
    bool m_range = false;
    int m_first = 0;
    int m_count = 0;
    QString m_format;
    int m_selected = 0;
};
