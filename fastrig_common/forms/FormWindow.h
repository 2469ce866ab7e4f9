#pragma once

#include <QString>

class QWidget;

// Window rules shared by the installers' forms. Sizes and places come in twips, 15 to a pixel.
namespace FormWindow {

constexpr int Twips(int twips) { return twips / 15; }

// The program's icon file beside the program as the window's icon; a missing file leaves the window without one.
void SetFormIcon(QWidget *window, const QString &fileName = QStringLiteral("Fastrig.ico"));

// A window started by a viewer (launch flag 0) stays above all others.
void KeepOnTop(QWidget *window, int launchFlag);

// Fixed size, no minimise or maximise box, centred on the screen.
void FixAndCentre(QWidget *window, int widthTwips, int heightTwips);

} // namespace FormWindow
