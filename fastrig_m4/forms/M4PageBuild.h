#pragma once

#include <QString>
#include <QStringList>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

// Building blocks of the M4 setup pages: titled frames, caption rows and option arrays. Controls carry the names
// the rest of the program finds them by; captions carry their text ids as "Tag".
namespace M4PageBuild {

// A titled frame with a compact grid of its own.
QGroupBox *Frame(QWidget *parent, const QString &title, int textId, const char *name = nullptr);
QGridLayout *Grid(QWidget *frame);
QLabel *Caption(QWidget *parent, const QString &text, int textId = 0, const char *name = nullptr);
// Appends a row: the caption, then one or two controls.
void Row(QGridLayout *grid, QWidget *caption, QWidget *first, QWidget *second = nullptr);
// An option array "<name>" with buttons "<name>(i)"; returns the frame that holds them.
QWidget *Options(QWidget *parent, const char *name, const QStringList &captions);
// The twips of a page as designed, kept on the page for its placement.
void SetDesignSize(QWidget *page, int widthTwips, int heightTwips);

} // namespace M4PageBuild
