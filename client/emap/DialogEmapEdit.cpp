/*
 * Fills an item editor's lists from disk, shows one map item in them and hands the edited copy
 * back by signal. The constructor sets up the form and fills the lists once; SetItemInfo then
 * loads m_item and can be called again for the next item. OK collects the current entries as
 * Choices, lets EMapItemDialogRules::Apply write them into m_item and emits the result with the
 * index it came with. A list without a current entry gives an empty choice, and the item keeps
 * that value.
 */
#include "client/emap/DialogEmapEdit.h"

#include "client/screen/ScreenIcons.h"
#include "client/settings/FixedText.h"
#include "client/emap/EMapItemDialogRules.h"
#include "client/emap/EmapLog.h"
#include "client/emap/Ui_DialogEmapEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>

using namespace settings;
namespace Rules = EMapItemDialogRules;

namespace {

// Plain files only, sorted by name without regard to case. A missing folder yields an empty list,
// so the box filled from it stays empty.
QFileInfoList plainFiles(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Tells "nothing selected" (index -1) apart from an entry's text, so that Apply can leave the
// field alone.
std::optional<QString> currentText(const QComboBox *box)
{
    return box->currentIndex() < 0 ? std::nullopt : std::optional(box->currentText());
}

std::optional<int> currentIndex(const QComboBox *box)
{
    return box->currentIndex() < 0 ? std::nullopt : std::optional(box->currentIndex());
}

} // namespace

// setupUi comes first because it creates the widgets filled and hidden below. Folder and file name
// are joined without a separator, so iconFolder must end with a slash.
DialogEmapEdit::DialogEmapEdit(QWidget *parent, std::unique_ptr<Ui_DialogEmapEdit> form, const QByteArray &iconFolder)
    : QDialog(parent)
    , m_form(std::move(form))
{
    m_form->setupUi(this);
    m_programFolder = ScreenIcons::ApplicationFolder();
    fillIcons(m_programFolder + QString::fromUtf8(iconFolder));
    // The offered text sizes are 8 to 17. An item with size 20 shows no entry and keeps 20 on OK.
    for (int size = 8; size <= 17; ++size)
        m_form->cmbTextSize->addItem(QString::number(size));
    fillFonts(m_programFolder + QStringLiteral("rc/fonts/"));
    for (QWidget *w : {static_cast<QWidget *>(m_form->widget_TitleBar), static_cast<QWidget *>(m_form->labTextType),
                       static_cast<QWidget *>(m_form->cmbTextType), static_cast<QWidget *>(m_form->labTextColor),
                       static_cast<QWidget *>(m_form->cmbTextColor)})
        w->hide();
}

DialogEmapEdit::~DialogEmapEdit() = default;

// m_iconPaths and the icon list grow together: the box shows only base names, and Apply later
// finds the full path again by that name.
void DialogEmapEdit::fillIcons(const QString &folder)
{
    for (const QFileInfo &file : plainFiles(folder)) {
        const QString name = file.fileName();
        // The match is case-sensitive and looks at the last part only: "cam.red.png" is taken,
        // "cam.PNG" and a file named just "png" are not.
        if (!name.contains(QLatin1Char('.')) || name.section(QLatin1Char('.'), -1) != QLatin1String("png"))
            continue;
        const QString path = folder + name;
        // A path the item's field cannot hold whole is not offered: a cut path would name another file.
        if (!Rules::Fits(path, int(m_item.IconPath.size()))) {
            qCWarning(lcEmap) << "E-map icon path too long, not offered:" << path;
            continue;
        }
        m_iconPaths.append(path);
        m_form->cmbImageType->addItem(QIcon(path), Rules::BaseName(path));
    }
}

void DialogEmapEdit::fillFonts(const QString &folder)
{
    // Application fonts belong to the whole process. Clearing them first keeps a second editor
    // from registering the same files again.
    QFontDatabase::removeAllApplicationFonts();
    for (const QFileInfo &file : plainFiles(folder)) {
        const int id = QFontDatabase::addApplicationFont(file.filePath());
        // A negative id means Qt could not load the file as a font.
        if (id < 0)
            continue;
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!Rules::Fits(family, int(m_item.FontFamily.size())))
                continue; // the item could not store it
            m_form->cmbTextFont->addItem(family);
            // Shows the entry just added in its own typeface.
            m_form->cmbTextFont->setItemData(m_form->cmbTextFont->count() - 1, QFont(family), Qt::FontRole);
        }
    }
}

// Replaces whatever item was shown before; edits that were not confirmed with OK are lost.
bool DialogEmapEdit::SetItemInfo(VMEMapItemInfo item, int index)
{
    m_item = item;
    m_index = index;
    m_itemSet = true;
    showItem();
    return true;
}

QString DialogEmapEdit::editTitle() const
{
    return EditTitle().arg(QString::fromUtf8(fixedText(m_item.ItemName)));
}

void DialogEmapEdit::showItem()
{
    setWindowTitle(editTitle());
    const Ui_DialogEmapEdit &f = *m_form;
    // findText returns -1 for an icon that is not offered, and setCurrentIndex(-1) then leaves the
    // box without an entry.
    f.cmbImageType->setCurrentIndex(f.cmbImageType->findText(Rules::BaseName(QString::fromUtf8(fixedText(m_item.IconPath)))));
    // arg() replaces both %1 marks, so an IconSize of 24 looks for "24 x 24".
    f.cmbImageSize->setCurrentIndex(f.cmbImageSize->findText(QStringLiteral("%1 x %1").arg(m_item.IconSize)));
    // A value the list does not offer shows no entry (not the last item's), and OK then keeps it.
    if (QComboBox *rotation = f.rotation())
        rotation->setCurrentIndex(m_item.IconDirection < 8 ? m_item.IconDirection : -1);
    f.cmbTextSize->setCurrentIndex(f.cmbTextSize->findText(QString::number(m_item.FontSize)));
    f.cmbTextFont->setCurrentIndex(f.cmbTextFont->findText(QString::fromUtf8(fixedText(m_item.FontFamily))));
    if (QCheckBox *popup = f.eventPopup()) {
        // Types 1 and 2 both show as unticked, so the state shown is remembered for OK to compare
        // with.
        m_popupShownChecked = m_item.PopupType == 0;
        popup->setChecked(m_popupShownChecked);
    }
    if (QComboBox *size = f.popupSize())
        size->setCurrentIndex(m_item.PopupWindowSize >= 0 && m_item.PopupWindowSize <= 2 ? m_item.PopupWindowSize : -1);
}

void DialogEmapEdit::on_pushButton_OK_clicked()
{
    const Ui_DialogEmapEdit &f = *m_form;
    Rules::Choices c;
    c.icon = currentText(f.cmbImageType);
    c.size = currentText(f.cmbImageSize);
    c.fontSize = currentText(f.cmbTextSize);
    c.fontFamily = currentText(f.cmbTextFont);
    if (f.rotation())
        c.direction = currentIndex(f.rotation());
    // Only a toggle changes the popup type, so a fixed popup (1) survives an edit of its icon.
    if (f.eventPopup() && f.eventPopup()->isChecked() != m_popupShownChecked)
        c.eventPopup = f.eventPopup()->isChecked();
    if (f.popupSize())
        c.windowSize = currentIndex(f.popupSize());
    Rules::Apply(m_item, c, m_iconPaths);
    // Emitted before accept(), so a directly connected receiver has the new values before the
    // dialog closes.
    emit sig_ItemChanged(m_item, m_index);
    accept();
}

void DialogEmapEdit::on_pushButton_Cancel_clicked()
{
    reject();
}

void DialogEmapEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Re-applying the texts rebuilds the fixed lists; the operator's choices and the title stay.
        const Ui_DialogEmapEdit &f = *m_form;
        // Only lists whose entries come from the form's texts are saved. Forms without a rotation
        // or popup size list give a null pointer here, which both loops skip.
        QComboBox *fixed[] = {f.cmbImageSize, f.cmbTextType, f.rotation(), f.popupSize()};
        int chosen[std::size(fixed)];
        for (std::size_t i = 0; i < std::size(fixed); ++i)
            chosen[i] = fixed[i] ? fixed[i]->currentIndex() : -1;
        m_form->retranslateUi(this);
        for (std::size_t i = 0; i < std::size(fixed); ++i)
            if (fixed[i])
                fixed[i]->setCurrentIndex(chosen[i]);
        if (m_itemSet)
            setWindowTitle(editTitle());
    }
    QDialog::changeEvent(event);
}

// Only a press on the title label sets the anchor. While it is null, mouseMoveEvent leaves the
// move to QDialog.
void DialogEmapEdit::mousePressEvent(QMouseEvent *event)
{
    m_dragAnchor = {};
    const QWidget *child = childAt(event->position().toPoint());
    if (child && child->objectName() == QLatin1String("labelWindowTitle"))
        m_dragAnchor = event->globalPosition().toPoint();
    QDialog::mousePressEvent(event);
}

void DialogEmapEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragAnchor.isNull())
        return QDialog::mouseMoveEvent(event);
    // Global coordinates are needed because the dialog itself moves under the cursor. Each event
    // moves it by the step since the last one: from anchor (100,100) to (110,105) it shifts by
    // (10,5), and (110,105) becomes the next anchor.
    const QPoint now = event->globalPosition().toPoint();
    move(pos() + now - m_dragAnchor);
    m_dragAnchor = now;
}

void DialogEmapEdit::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragAnchor = {};
    QDialog::mouseReleaseEvent(event);
}
