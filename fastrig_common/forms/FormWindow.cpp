/*
 * Sets the icon, stacking and geometry of the installers' windows.
 */
#include "fastrig_common/forms/FormWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

namespace FormWindow {

void SetFormIcon(QWidget *window, const QString &fileName)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
    if (window && QFileInfo(path).isFile())
        window->setWindowIcon(QIcon(path));
}

void KeepOnTop(QWidget *window, int launchFlag)
{
    // The test for a flag already set lets this be called at every show or activation without
    // hiding and showing the window again.
    if (!window || launchFlag != 0 || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible)
        window->show(); // changing a flag hides the window; its place and size stay
}

void FixAndCentre(QWidget *window, int widthTwips, int heightTwips)
{
    // Changing a window flag hides a visible window, so this belongs before the first show.
    window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // For example, 5400 by 1155 twips become 360 by 77 pixels. Half of that is taken from the
    // centre of the area left free by task bars.
    const QSize size(Twips(widthTwips), Twips(heightTwips));
    window->setFixedSize(size);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

} // namespace FormWindow
