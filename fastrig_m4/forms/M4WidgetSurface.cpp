/*
 * Implements M4Surface on real Qt widgets, found by object name below m_root. The methods share
 * one pattern: look up the control, do nothing if it is absent or cannot take the value, block its
 * signals where a handler could be listening, then set it. Because of the blocking, a refresh can
 * fill whole pages without storing anything back.
 */
#include "fastrig_m4/forms/M4WidgetSurface.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QSlider>

Q_LOGGING_CATEGORY(lcM4Surface, "tessar.fastrig.m4.surface", QtWarningMsg)

template <class T> T *M4WidgetSurface::find(const QString &name) const
{
    // The search goes through all levels below the root. A missing name is logged and gives null,
    // which the callers have to test.
    T *w = m_root->findChild<T *>(name);
    if (!w)
        qCWarning(lcM4Surface) << "no control" << name;
    return w;
}

void M4WidgetSurface::SetItems(const QString &list, const QStringList &items)
{
    if (auto *c = find<QComboBox>(list)) {
        // Clearing and filling would both report a changed choice. Adding items to an empty combo
        // box also selects the first one, hence the reset to -1.
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(-1);
    }
}

int M4WidgetSurface::Count(const QString &list) const
{
    auto *c = find<QComboBox>(list);
    return c ? c->count() : 0;
}

int M4WidgetSurface::Position(const QString &list) const
{
    auto *c = find<QComboBox>(list);
    return c ? c->currentIndex() : -1;
}

QString M4WidgetSurface::ItemText(const QString &list, int position) const
{
    auto *c = find<QComboBox>(list);
    return c && position >= 0 && position < c->count() ? c->itemText(position) : QString();
}

void M4WidgetSurface::Select(const QString &list, int position)
{
    auto *c = find<QComboBox>(list);
    // Position -1 passes on purpose, as it clears the choice.
    if (!c || position < -1 || position >= c->count())
        return;
    const QSignalBlocker quiet(c);
    c->setCurrentIndex(position);
}

void M4WidgetSurface::SetOption(const QString &array, int index)
{
    // The array name belongs to the button group, and the option index is the button's id in it.
    auto *g = find<QButtonGroup>(array);
    QAbstractButton *b = g ? g->button(index) : nullptr;
    if (!b)
        return;
    // A click handler may listen to the group or to the button, so both are silenced.
    const QSignalBlocker quiet(g);
    const QSignalBlocker quietButton(b);
    b->setChecked(true);
}

void M4WidgetSurface::SetSlider(const QString &slider, int value)
{
    auto *s = find<QSlider>(slider);
    // The slider itself would clamp: 200 on a range of 0 to 100 would show 100. The test keeps the
    // former value instead.
    if (!s || value < s->minimum() || value > s->maximum())
        return;
    const QSignalBlocker quiet(s);
    s->setValue(value);
}

void M4WidgetSurface::SetText(const QString &control, const QString &text)
{
    // Looked up as a plain object, because the name may belong to a text box or a label.
    QObject *o = m_root->findChild<QObject *>(control);
    if (auto *e = qobject_cast<QLineEdit *>(o)) {
        const QSignalBlocker quiet(e);
        // The box's length limits typing only: a stored text that fills its whole field is shown whole.
        if (text.size() > e->maxLength())
            e->setMaxLength(int(text.size()));
        // The limit is raised before this call, since a line edit cuts a longer text to its
        // maximum length. The raised limit stays in force afterwards.
        e->setText(text);
    } else if (auto *l = qobject_cast<QLabel *>(o)) {
        l->setText(text);
    } else {
        qCWarning(lcM4Surface) << "no text control" << control;
    }
}

void M4WidgetSurface::SetCaption(const QString &control, const QString &caption)
{
    QObject *o = m_root->findChild<QObject *>(control);
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(caption);
    else if (auto *f = qobject_cast<QGroupBox *>(o))
        f->setTitle(caption);
    else if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(caption);
    else
        qCWarning(lcM4Surface) << "no captioned control" << control;
}

void M4WidgetSurface::SetVisible(const QString &control, bool visible)
{
    if (auto *w = find<QWidget>(control))
        w->setVisible(visible);
}

void M4WidgetSurface::SetMaxLength(const QString &textBox, int length)
{
    // A line edit shortens a text already in it when the new limit is smaller.
    if (auto *e = find<QLineEdit>(textBox))
        e->setMaxLength(length);
}

void M4WidgetSurface::SetHeight(const QString &frame, int twips)
{
    // Only the design height property is stored; the widget is not resized here.
    if (auto *w = find<QWidget>(frame))
        w->setProperty("DesignHeight", twips);
}
