/*
 * Builds named controls for the setup pages and changes lists and choices with their signals
 * blocked. Each control belongs to the parent it is given, so callers need not delete it. Where
 * both are used, SetItems has to come before Show, because replacing a list drops the choice.
 */
#include "fastrig_common/forms/PageControls.h"

#include "fastrig_common/forms/FormLanguage.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QRadioButton>
#include <QSignalBlocker>

namespace PageControls {

QLabel *Label(QWidget *parent, const QString &text, int textId, const char *name)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    // A text id of 0 leaves the label untagged.
    if (textId)
        FormLanguage::SetTag(l, textId);
    return l;
}

QComboBox *Combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    return c;
}

QButtonGroup *Options(QWidget *parent, const char *name, const QStringList &captions, QWidget **frame)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("%1Frame").arg(QLatin1String(name)));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(box);
    group->setObjectName(QLatin1String(name));
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions[i], box);
        b->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        // The id is the caption's index, which lets Show find the button by index. A group "Opt"
        // has the buttons "Opt(0)", "Opt(1)" and the frame "OptFrame".
        group->addButton(b, i);
        layout->addWidget(b);
    }
    layout->addStretch(1);
    if (frame)
        *frame = box;
    return group;
}

QLineEdit *TextBox(QWidget *parent, const char *name, int maxLength, bool password)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setMaxLength(maxLength);
    if (password)
        t->setEchoMode(QLineEdit::Password);
    return t;
}

QSlider *Slider(QWidget *parent, const char *name, int maximum)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, maximum);
    // Qt's default page step is 10, which would skip positions when the groove is clicked.
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    return s;
}

void SetItems(QComboBox *box, const QStringList &items)
{
    QStringList now;
    for (int i = 0; i < box->count(); ++i)
        now.append(box->itemText(i));
    // An equal list is left alone, and with it the current choice.
    if (now == items)
        return;
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    // Adding items to an empty combo box selects the first one; this takes that back until Show
    // sets a choice.
    box->setCurrentIndex(-1);
}

void Show(QComboBox *box, int index)
{
    // With three items, 0 to 2 are shown; -1 and 3 change nothing.
    if (index < 0 || index >= box->count())
        return;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

void Show(QButtonGroup *group, int index)
{
    QAbstractButton *b = group->button(index);
    if (!b)
        return;
    // The group and the button each send signals of their own, so both have to be blocked.
    const QSignalBlocker quiet(group);
    const QSignalBlocker quietButton(b);
    b->setChecked(true);
}

} // namespace PageControls
