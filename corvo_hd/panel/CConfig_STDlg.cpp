/*
 * Lays out the category buttons and runs the dialog behind the one clicked. The constructor fills
 * the shared registry, and a click goes through OpenCategory, which looks up a factory, builds the
 * dialog and blocks in exec until it ends. While it runs, openCategoryDialog points to it, so that
 * CloseOpenCategory, called from inside that nested event loop, can unwind whatever is stacked
 * above it and then the dialog itself.
 */
#include "corvo_hd/panel/CConfig_STDlg.h"

#include "corvo_hd/panel/CategoryRegistry.h"
#include "corvo_hd/panel/HostRequest.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/PickerRunner.h"

#include <QApplication>

#include <QKeyEvent>
#include <QPainter>

namespace corvo {

CConfig_STDlg *g_pConfigPanel = nullptr;

namespace {

struct ButtonPlace
{
    int id;
    const char *caption;
    int x, y; // dialog units of the 484 x 247 template, laid on 700 x 408 pixels
    int normal, pressed;
};

const ButtonPlace Buttons[] = {
    {CConfig_STDlg::IdCamera, "camera", 21, 31, 4036, 4037},
    {CConfig_STDlg::IdRecord, "record", 106, 31, 4042, 4039},
    {CConfig_STDlg::IdEvent, "event", 191, 31, 4014, 4015},
    {CConfig_STDlg::IdPlayback, "playback", 276, 31, 4073, 4074},
    {CConfig_STDlg::IdDisplay, "display", 361, 31, 4069, 4070},
    {CConfig_STDlg::IdNetwork, "network", 21, 120, 4040, 4041},
    {CConfig_STDlg::IdSystem, "system", 106, 120, 4002, 4003},
    {CConfig_STDlg::IdBackup, "backup", 191, 120, 4067, 4068},
    {CConfig_STDlg::IdSystemLog, "system log", 276, 120, 4075, 4076},
    {CConfig_STDlg::IdInfo, "info", 361, 120, 4035, 4038},
};

// Adding half the divisor before dividing rounds to the nearest pixel: 21 units give (14700 + 242)
// / 484 = 30. The vertical scale does the same with 123.
int unitsX(int x) { return (x * 700 + 242) / 484; }
int unitsY(int y) { return (y * 408 + 123) / 247; }

} // namespace

std::map<int, CConfig_STDlg::CategoryFactory> &CConfig_STDlg::Categories()
{
    // Built on the first call, so entries can be registered before any panel exists, whatever the
    // order of static initialisation.
    static std::map<int, CategoryFactory> registry;
    return registry;
}

std::function<void(CConfig_STDlg *)> &CConfig_STDlg::SystemLogViewer()
{
    static std::function<void(CConfig_STDlg *)> viewer;
    return viewer;
}

std::function<void(CConfig_STDlg *, int)> &CConfig_STDlg::StorageResult()
{
    static std::function<void(CConfig_STDlg *, int)> popup;
    return popup;
}

CConfig_STDlg::CConfig_STDlg(QWidget *parent, const QString &workFolder)
    : QDialog(parent), state(workFolder)
{
    // A dialog asks to be a window of its own; the panel lives inside its host's window.
    setWindowFlags(Qt::Widget);
    g_pConfigPanel = this;
    RegisterCategoryDialogs();
    setObjectName(QStringLiteral("CConfig_STDlg"));
    resize(700, 408);
    for (const ButtonPlace &place : Buttons) {
        auto *b = new CImageButton(QString::fromLatin1(place.caption), this);
        b->setObjectName(QStringLiteral("button%1").arg(place.id));
        b->setProperty("controlId", place.id);
        b->setGeometry(unitsX(place.x), unitsY(place.y), unitsX(84), unitsY(88));
        b->LoadBitmaps(place.normal, place.pressed, place.normal, place.normal);
        // RegisterCategoryDialogs adds no factory for backup, so its button stays disabled.
        b->setEnabled(place.id != IdBackup);
        const int id = place.id;
        connect(b, &QPushButton::clicked, this, [this, id] { OpenCategory(id); });
    }
}

CImageButton *CConfig_STDlg::button(int id) const
{
    // Relies on the object names given in the constructor; an id without a button gives null.
    return findChild<CImageButton *>(QStringLiteral("button%1").arg(id));
}

void CConfig_STDlg::OpenCategory(int id)
{
    if (id == IdSystemLog) {
        RequestSystemLog(state.model.toolHosted);
        return;
    }
    const auto factory = Categories().find(id);
    if (factory == Categories().end())
        return;
    QDialog *dialog = factory->second(this);
    if (!dialog)
        return;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The category is a window of its own, so its place is given in screen coordinates, 10 pixels
    // in from the panel's corner.
    dialog->move(mapToGlobal(QPoint(10, 10)));
    openCategoryDialog = dialog;
    // The dialog deletes itself when it ends, so it is tracked by a QPointer and not touched after
    // exec. The comparison below clears the member only if it does not already point to another
    // dialog.
    const QPointer<QDialog> shown = dialog;
    dialog->exec();
    if (openCategoryDialog == shown)
        openCategoryDialog = nullptr;
}

void CConfig_STDlg::CloseOpenCategory()
{
    // The member is cleared first and a local QPointer kept, because the rejects below can end and
    // delete the dialog while this method is still running.
    QPointer<QDialog> open = openCategoryDialog;
    openCategoryDialog = nullptr;
    if (!open || !open->isVisible())
        return;
    // Pickers run without a parent, questions inside the category: both sit above it in the modal stack. A
    // question is a window of its own over a page, so only its chain of parents leads back to the category.
    const auto insideCategory = [&open](const QWidget *widget) {
        for (const QWidget *w = widget; w; w = w->parentWidget())
            if (w == open)
                return true;
        return false;
    };
    while (QWidget *top = QApplication::activeModalWidget()) {
        auto *modal = qobject_cast<QDialog *>(top);
        // A modal dialog that is neither a picker nor inside the category belongs to someone else;
        // it is left open and ends the loop.
        if (!modal || modal == open || !(qobject_cast<PickerDialog *>(modal) || insideCategory(modal)))
            break;
        modal->reject();
        // A dialog still on top after reject() did not close, and without this check the loop
        // would never end.
        if (QApplication::activeModalWidget() == top)
            break;
    }
    // reject() is virtual: a CategoryDialog answers with OnClose, which discards the edits before
    // ending.
    if (open)
        open->reject();
}

void CConfig_STDlg::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor(22, 50, 104));
}

void CConfig_STDlg::keyPressEvent(QKeyEvent *event)
{
    // The panel never closes itself: Enter and Esc have no meaning here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the event keeps the key from travelling on to the host's widgets.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace corvo
