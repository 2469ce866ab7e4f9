/*
 * Edits the recorder's general settings along two paths. The ON/OFF toggles and the language box
 * change only what is on the page until CommitToModel collects all cells and passes them to
 * GeneralRules::Commit. The number pickers write to the model as soon as they are confirmed and
 * then call LoadCells to show the result. GeneralRules does the conversion between model values
 * and captions in both directions, so the page itself mostly moves text.
 */
#include "corvo_hd/system/CConfig_System_General.h"

#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/system/GeneralRules.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QComboBox>
#include <QPainter>

namespace corvo {

namespace {

// Nine rows of 25 from y = 4 end at 229, inside the page height of 237.
constexpr int GeneralX = 10, GeneralY = 4, GeneralW = 217, GeneralH = 25;

} // namespace

CConfig_System_General::CConfig_System_General(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setFixedSize(474, 237);
    const char *labels[] = {"VIDEO FORMAT",  "LANGUAGE",        "KEY TONE",       "UNIT ADDRESS", "BASE CAMERA NO.",
                            "MENU TIME OUT", "FORCED DELETION", "BACKUP CONFIRM", "HDD OVERWRITE"};
    for (int r = 0; r < 9; ++r) {
        CImageButton *label =
            CellStyle::Make(this, 4200 + r, tr(labels[r]), QRect(GeneralX, GeneralY + r * GeneralH, GeneralW, GeneralH),
                            CellStyle::Header);
        label->setEnabled(false);
        label->textAlign = 0;
        label->SetCorners(r == 0, r == 8, 0, 0, 0);
    }
    // The first row is split into two cells, 108 and 109 wide, that together fill the 217 of the
    // value column. Both are disabled, yet CommitToModel still passes their captions on.
    video = CellStyle::Make(this, 1522, QStringLiteral("NTSC"), QRect(GeneralX + GeneralW, GeneralY, 108, GeneralH),
                            CellStyle::Header);
    manual = CellStyle::Make(this, 1523, QStringLiteral("AUTO"),
                             QRect(GeneralX + GeneralW + 108, GeneralY, 109, GeneralH), CellStyle::Header);
    video->setEnabled(false);
    manual->setEnabled(false);
    video->SetCorners(0, 0, 0, 0, 0);
    manual->SetCorners(0, 0, 1, 0, 0);
    language = new QComboBox(this);
    language->setObjectName(QStringLiteral("control1140"));
    language->setGeometry(GeneralX + GeneralW + 2, GeneralY + GeneralH + 2, 213, 21);
    // Builds a full-width value cell; row 8 is the last one and gets the rounded bottom-right
    // corner.
    const auto value = [this](int id, const char *text, int row) {
        CImageButton *b = CellStyle::Make(this, id, QString::fromLatin1(text),
                                          QRect(GeneralX + GeneralW, GeneralY + row * GeneralH, GeneralW, GeneralH),
                                          CellStyle::Value);
        b->SetCorners(0, 0, 0, row == 8, 0);
        return b;
    };
    keyTone = value(1625, "OFF", 2);
    unitAddress = value(1622, "0", 3);
    baseCamera = value(1623, "1", 4);
    menuTimeout = value(1624, "10 MIN", 5);
    forcedDeletion = value(1626, "OFF", 6);
    backupConfirm = value(1627, "OFF", 7);
    overwrite = value(1628, "OFF", 8);
    for (CImageButton *toggle : {keyTone, backupConfirm, overwrite})
        connect(toggle, &QPushButton::clicked, this, [toggle] {
            // Any caption other than OFF turns to OFF, so a cell with an unexpected text is back
            // in the cycle after one click.
            toggle->setText(toggle->text() == QLatin1String("OFF") ? QStringLiteral("ON") : QStringLiteral("OFF"));
            toggle->update();
        });
    connect(unitAddress, &QPushButton::clicked, this, &CConfig_System_General::OnUnitAddress);
    connect(baseCamera, &QPushButton::clicked, this, &CConfig_System_General::OnBaseCamera);
    connect(menuTimeout, &QPushButton::clicked, this, &CConfig_System_General::OnMenuTimeout);
    connect(forcedDeletion, &QPushButton::clicked, this, &CConfig_System_General::OnForcedDeletion);
}

void CConfig_System_General::RefreshFromModel()
{
    // Taken by reference on purpose: the default names are stored in the shared lists, and
    // LoadCells then passes the size of that same list to GeneralRules::Load.
    QStringList &languages = m_state.lists.languages;
    if (languages.isEmpty())
        languages = {"ENGLISH", "FRENCH", "GERMAN", "SPANISH", "KOREAN", "CHINESE", "JAPANESE", "ITALIAN", "RUSSIAN"};
    // Without the clear, each refresh would append the names again. Clearing also drops the
    // selection, so LoadCells has to run afterwards to restore it.
    language->clear();
    language->addItems(languages);
    LoadCells();
}

// Kept apart from RefreshFromModel so the pickers can update the cells without rebuilding the
// language box.
void CConfig_System_General::LoadCells()
{
    const GeneralRules::Cells c = GeneralRules::Load(model(), int(m_state.lists.languages.size()));
    video->setText(c.videoFormat);
    manual->setText(c.videoManual);
    language->setCurrentIndex(c.language);
    keyTone->setText(c.keyTone);
    // The mode has no cell of its own; it is held here so CommitToModel can return it together
    // with the forced deletion caption.
    m_dayMode = c.dayMode;
    forcedDeletion->setText(c.forcedDeletion);
    backupConfirm->setText(c.backupConfirm);
    overwrite->setText(c.overwrite);
    unitAddress->setText(c.unitAddress);
    baseCamera->setText(c.baseCamera);
    menuTimeout->setText(c.menuTimeout);
    update();
}

// Expects LoadCells to have run before. Otherwise it would commit the constructor's placeholder
// captions, such as 10 MIN, with a day mode of 0.
void CConfig_System_General::CommitToModel()
{
    GeneralRules::Cells c;
    c.videoFormat = video->text();
    c.videoManual = manual->text();
    c.language = language->currentIndex();
    c.keyTone = keyTone->text();
    c.backupConfirm = backupConfirm->text();
    c.overwrite = overwrite->text();
    c.forcedDeletion = forcedDeletion->text();
    c.dayMode = m_dayMode;
    c.unitAddress = unitAddress->text();
    c.baseCamera = baseCamera->text();
    c.menuTimeout = menuTimeout->text();
    GeneralRules::Commit(c, model());
}

namespace {

// Runs a number picker; true and the value on OK.
bool pickNumber(const QString &title, int minimum, int maximum, int &value)
{
    // The reference supplies the starting value and is written only on OK, so callers can pass a
    // model field directly and a cancel leaves it untouched.
    CConfig_Number picker;
    picker.title = title;
    picker.minimum = minimum;
    picker.maximum = maximum;
    picker.value = value;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return false;
    value = picker.value;
    return true;
}

} // namespace

void CConfig_System_General::OnUnitAddress()
{
    // The picker writes straight into unitId, so the model already has the new address when
    // LoadCells reads it.
    if (pickNumber(tr("UNIT ADDRESS"), 0, 19, model().general.unitId))
        LoadCells();
}

void CConfig_System_General::OnBaseCamera()
{
    // Camera numbers start at 1, unlike the unit address, which may be 0.
    if (pickNumber(tr("BASE CAMERA NUMBER"), 1, 84, model().general.baseCamNumber))
        LoadCells();
}

void CConfig_System_General::OnMenuTimeout()
{
    // The model keeps seconds and the picker works in minutes, hence the local copy. The division
    // drops the remainder: 90 s opens as 1, and OK then stores 60. Cancel keeps the 90.
    int minutes = model().general.maxMenuTimeoutSec / 60;
    if (!pickNumber(tr("MENU TIME OUT"), 0, 10, minutes))
        return;
    model().general.maxMenuTimeoutSec = minutes * 60;
    LoadCells();
}

// Day count and day mode are edited together on a copy in the picker, and both reach the model
// only on OK, so they cannot get out of step.
void CConfig_System_General::OnForcedDeletion()
{
    CConfig_NumberS picker;
    picker.title = tr("PLAYBACK PROTECT - DAY");
    picker.minimum = 0;
    picker.maximum = 99;
    picker.value = model().general.playbackProtectDay;
    picker.dayMode = model().general.playbackProtectDayMode;
    if (PickerRunner::Run(picker) != PickerDialog::Ok)
        return;
    model().general.playbackProtectDay = picker.value;
    model().general.playbackProtectDayMode = picker.dayMode;
    LoadCells();
}

void CConfig_System_General::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4080);
    // Fills the row behind the language box, which is inset by 2 pixels and leaves an edge
    // visible.
    p.fillRect(QRect(GeneralX + GeneralW + 1, GeneralY + GeneralH, GeneralW, GeneralH), ColorRef(0x321c04));
}

} // namespace corvo
