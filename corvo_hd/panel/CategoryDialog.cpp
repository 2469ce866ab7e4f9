/*
 * Runs the life of a category dialog around the working copy. A subclass adds its pages, calls
 * readSections and refreshes them; edits then stay in the pages until OnSave moves them into the
 * model and commits the category. OnClose discards instead. Buttons, keys, accept(), reject() and
 * the window's close command all lead to these two virtual methods, so a subclass that overrides
 * one changes every way of ending the dialog.
 */
#include "corvo_hd/panel/CategoryDialog.h"

#include "corvo_hd/panel/ConfigPage.h"
#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/PickerRunner.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace corvo {

namespace {

// 452 x 238 dialog units of the category templates, in the panel's pixels.
constexpr QSize DialogSize{654, 393};

} // namespace

CategoryDialog::CategoryDialog(ConfigPanelState &state, ConfigCategory category, const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_state(state), m_category(category), m_title(title)
{
    setModal(true);
    setFixedSize(DialogSize);
    m_save = new CImageButton(tr("SAVE"), this);
    m_close = new CImageButton(tr("CLOSE"), this);
    m_save->setObjectName(QStringLiteral("button1"));
    m_close->setObjectName(QStringLiteral("button2"));
    m_save->LoadBitmaps(4021, 4018, 4021, 4021);
    m_close->LoadBitmaps(4019, 4020, 4019, 4019);
    m_save->setGeometry(478, 350, 72, 33);
    m_close->setGeometry(560, 350, 72, 33);
    connect(m_save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_close, &QPushButton::clicked, this, [this] { OnClose(); });
}

ConfigModel &CategoryDialog::model() const { return m_state.model; }

QString CategoryDialog::SaveFailedText() { return tr("The configuration could not be saved."); }

void CategoryDialog::addPage(ConfigPage *page, QPoint place)
{
    // The dialog becomes the page's parent and so deletes it along with itself.
    page->setParent(this);
    page->move(place);
    page->hide();
    m_pages << page;
}

// A null page hides them all and leaves no current page.
void CategoryDialog::showPage(ConfigPage *page)
{
    for (ConfigPage *p : m_pages)
        if (p != page)
            p->hide();
    if (page)
        page->show();
    m_current = page;
}

void CategoryDialog::readSections() { m_state.workingCopy().Open(m_state.model, m_category); }

bool CategoryDialog::OnSave()
{
    // All pages are checked before any is committed. If the third page refuses, the first two have
    // not changed the model yet.
    for (ConfigPage *page : committingPages()) {
        if (const QString refusal = page->ValidateEdits(); !refusal.isEmpty()) {
            PickerRunner::Message(this, QMessageBox::Warning, m_title, refusal);
            return false;
        }
    }
    for (ConfigPage *page : committingPages())
        page->CommitToModel();
    // The model already holds the edits here, even when the write fails. The dialog stays open, so
    // the user can try SAVE again or drop them with CLOSE.
    if (!m_state.workingCopy().Commit(m_state.model, m_category)) {
        PickerRunner::Message(this, QMessageBox::Warning, m_title, SaveFailedText());
        return false;
    }
    // done() is called directly because accept() is overridden to call OnSave and would recurse.
    done(Ok);
    return true;
}

void CategoryDialog::OnClose()
{
    // Discarding comes before done(), so whoever waits in exec() finds the model already put back.
    m_state.workingCopy().Discard(m_state.model, m_category);
    done(Cancel);
}

const QPixmap &CategoryDialog::background()
{
    // A pixmap not yet drawn has size 0 x 0, so the first paint always gets past this check.
    if (m_background.size() == size())
        return m_background;
    // The stretched picture and the title change only with the size: drawn once, blitted on every paint.
    m_background = QPixmap(size());
    QPainter p(&m_background);
    const QPixmap picture(QStringLiteral(":/corvo_hd/bmp/4024.png"));
    if (picture.isNull())
        p.fillRect(rect(), QColor(16, 48, 98));
    else
        p.drawPixmap(rect(), picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(18);
    p.setFont(font);
    p.setPen(Qt::black);
    // Thirty black copies, from 2 pixels left to 3 right and 2 up to 2 down of the white text's
    // place, form an outline that keeps the title readable on the picture.
    for (int x = 40; x <= 45; ++x)
        for (int y = 33; y <= 37; ++y)
            p.drawText(QPoint(x, y), m_title);
    p.setPen(Qt::white);
    p.drawText(QPoint(42, 35), m_title);
    return m_background;
}

void CategoryDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, background());
    paintOverlay(p);
}

void CategoryDialog::keyPressEvent(QKeyEvent *event)
{
    // Taken before QDialog sees the key, as it would click its default button instead.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnSave();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        OnClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CategoryDialog::closeEvent(QCloseEvent *event)
{
    // The window's close command is CLOSE, whoever sends it.
    if (isVisible() && result() == 0)
        OnClose();
    event->accept();
}

} // namespace corvo
