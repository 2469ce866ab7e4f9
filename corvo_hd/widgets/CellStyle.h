#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace corvo {

class CImageButton;

// The colour sets shared by every category dialog and setup page.
struct CellStyle
{
    enum Kind {
        Header, // column headers and row labels
        Value,  // value cells that open a picker or toggle
        Side,   // side buttons and category tabs
        Tab,    // the two tabs above a page
        Strip,  // the disabled strip continuing the tab row
    };
    static void Apply(CImageButton *button, Kind kind);
    // A cell with its control id as object name ("control<id>"), white centred text.
    static CImageButton *Make(QWidget *parent, int id, const QString &text, const QRect &geometry, Kind kind);
};

} // namespace corvo
