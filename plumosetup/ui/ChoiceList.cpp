/*
 * Keeps a chooser's options either as stored texts or as a range formatted on request, plus the
 * selected index. Selecting and stepping go through count() and text(), so they work alike for
 * both forms.
 */
#include "plumosetup/ui/ChoiceList.h"

#include <algorithm>

void ChoiceList::clear()
{
    m_texts.clear();
    m_range = false;
    m_count = 0;
}

void ChoiceList::add(const QString& text)
{
    if (m_range) {
        // A list grows from its texts; a range turns into those texts first.
        QStringList texts;
        // text() formats from the range only while m_range is set, so the flag may drop only after
        // this loop.
        for (int i = 0; i < m_count; ++i)
            texts.append(this->text(i));
        m_texts = texts;
        m_range = false;
    }
    m_texts.append(text);
}

void ChoiceList::setRange(int first, int count, const QString& format)
{
    m_texts.clear();
    m_range = true;
    m_first = first;
    m_count = std::max(count, 0);
    m_format = format;
}

QString ChoiceList::text(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    return m_range ? m_format.arg(m_first + index) : m_texts.at(index);
}

bool ChoiceList::select(int index)
{
    if (count() == 0)
        return false;
    // The empty list is turned away first because std::clamp needs an upper bound not below the
    // lower one.
    m_selected = std::clamp(index, 0, count() - 1);
    return true;
}

int ChoiceList::stepBack()
{
    if (count() == 0)
        return -1;
    const int next = m_selected - 1 < 0 ? count() - 1 : m_selected - 1;
    select(next);
    return m_selected;
}

int ChoiceList::stepForward()
{
    if (count() == 0)
        return -1;
    select((m_selected + 1) % count());
    return m_selected;
}
