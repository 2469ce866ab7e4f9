#pragma once

#include <QRect>
#include <QString>

// Where the editor's pieces stand, as plain arithmetic on the client size.
namespace SetupGeometry {
// Page rows: height min((h - 20) / 10, 30); row i at y = 50 + i * (height + 1).
int rowHeight(int h);
QRect rowButton(int row, int w, int h);
QRect rowValue(int row, int w, int h);
QRect previousButton(int w, int h);
QRect applyButton(int w, int h);
// Menu entries: height min((h - 20) / 8, 30).
int menuRowHeight(int h);
QRect menuButton(int index, int w, int h);
QRect menuPage(int w, int h);
// A page header after a row label: leading blanks skipped; a blank label keeps the header.
QString headerText(const QString& parentTitle, const QString& currentHeader, const QString& label);
}
