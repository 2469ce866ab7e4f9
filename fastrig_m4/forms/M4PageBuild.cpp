/*
 * Helpers that the page constructors call to lay out controls in three columns: caption, first
 * control, second control. Frame and Grid provide the layout, and Row appends to it by looking at
 * what the grid already holds, so the order of the calls is the order on screen.
 */
#include "fastrig_m4/forms/M4PageBuild.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/PageControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace M4PageBuild {

QGroupBox *Frame(QWidget *parent, const QString &title, int textId, const char *name)
{
    auto *f = new QGroupBox(title, parent);
    if (name)
        f->setObjectName(QLatin1String(name));
    // A text id of 0 means the title has none, and no tag is set.
    if (textId)
        FormLanguage::SetTag(f, textId);
    Grid(f);
    return f;
}

QGridLayout *Grid(QWidget *frame)
{
    // Reusing an existing grid lets callers ask for it repeatedly; a widget can have just one
    // layout.
    if (auto *g = qobject_cast<QGridLayout *>(frame->layout()))
        return g;
    auto *g = new QGridLayout(frame);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    return g;
}

QLabel *Caption(QWidget *parent, const QString &text, int textId, const char *name)
{
    return PageControls::Label(parent, text, textId, name);
}

void Row(QGridLayout *grid, QWidget *caption, QWidget *first, QWidget *second)
{
    // An empty QGridLayout already reports one row, so rowCount alone would leave row 0 blank.
    // Columns 0 and 1 are both tested because a row without a caption fills column 1 only.
    const int r = grid->rowCount() == 1 && !grid->itemAtPosition(0, 0) && !grid->itemAtPosition(0, 1)
        ? 0 : grid->rowCount();
    if (caption)
        grid->addWidget(caption, r, 0);
    // A lone control also takes column 2, so it lines up with rows that hold two.
    if (first)
        grid->addWidget(first, r, 1, 1, second ? 1 : 2);
    if (second)
        grid->addWidget(second, r, 2);
}

QWidget *Options(QWidget *parent, const char *name, const QStringList &captions)
{
    QWidget *frame = nullptr;
    PageControls::Options(parent, name, captions, &frame);
    return frame;
}

void SetDesignSize(QWidget *page, int widthTwips, int heightTwips)
{
    page->setProperty("DesignWidth", widthTwips);
    page->setProperty("DesignHeight", heightTwips);
}

} // namespace M4PageBuild
