/*
 * Builds and runs the value control of one page row in the form chosen by its kind. SetKind and
 * SetPasswordStyle have to come before Create, which makes just the child widgets of that kind;
 * the pointers of the other kinds stay null and are tested before use. Choices, text and date live
 * in members, so they may be set before Create, which then applies them. User actions are posted
 * to the parent page, while SelectChoice, SetText, SetDate and SetChecked post nothing.
 */
#include "plumosetup/ui/CControlSetupItem.h"

#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CalendarCells.h"
#include "plumosetup/ui/SetupMessages.h"
#include "plumosetup/ui/SetupStyle.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {

QPixmap picture(int id)
{
    return QPixmap(QStringLiteral(":/plumosetup/bmp%1.png").arg(id));
}

}

CControlSetupItem::CControlSetupItem(QWidget* page) : QWidget(page)
{
    // Qt then does not erase the background, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CControlSetupItem::SetKind(int kind, int boxCount, const QStringList& boxTexts)
{
    // An unknown kind becomes the nearest one: -1 an option list, 9 a calendar.
    m_kind = std::clamp(kind, 0, 4);
    if (m_kind == CheckBoxes) {
        // Four is the size of m_boxes. With fewer texts than boxes, the remaining boxes get an
        // empty label.
        m_boxCount = std::clamp(boxCount, 0, 4);
        m_boxTexts.clear();
        for (const QString& t : boxTexts.mid(0, m_boxCount))
            m_boxTexts.append(t.left(31));
    }
}

// Meant to run once for each object: a second call would overwrite the pointers while the earlier
// children stayed alive under this widget.
void CControlSetupItem::Create()
{
    const QFont font = SetupStyle::font(0, 17, false);
    switch (m_kind) {
    case OptionList:
        m_back = new CControlButtonEx(QString(), this);
        m_back->SetBitmaps(picture(217), picture(218), picture(216), picture(215));
        m_centre = new CControlButtonEx(QString(), this);
        m_centre->SetTextFormat(CControlButtonEx::kFormatCentre);
        m_forward = new CControlButtonEx(QString(), this);
        m_forward->SetBitmaps(picture(221), picture(223), picture(220), picture(219));
        // The arrows do not change the selection themselves. The page works out the next index in
        // CDialogSetupBase::event and calls SelectChoice.
        connect(m_back, &QAbstractButton::clicked, this, [this] { post(SetupMsg::CHOOSER_BACK); });
        connect(m_centre, &QAbstractButton::clicked, this, [this] { post(SetupMsg::CHOOSER_CLICK); });
        connect(m_forward, &QAbstractButton::clicked, this, [this] { post(SetupMsg::CHOOSER_FORWARD); });
        if (m_choices.count())
            m_centre->setText(m_choices.text(m_choices.selected()));
        break;
    case TextEntry:
    case ReadOnlyText:
        m_edit = new QLineEdit(this);
        m_edit->setAlignment(Qt::AlignCenter);
        m_edit->setFont(font);
        m_edit->setFrame(m_kind == TextEntry);
        m_edit->setReadOnly(m_kind == ReadOnlyText);
        if (m_kind == TextEntry && m_password)
            m_edit->setEchoMode(QLineEdit::Password);
        m_edit->setText(m_text);
        m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; }")
                                  .arg(SetupStyle::color(m_kind == TextEntry ? SetupStyle::kEditBackground
                                                                              : SetupStyle::kBackground).name(),
                                       SetupStyle::color(SetupStyle::kText).name()));
        // Only the user's edits count: setText does not emit textEdited.
        connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            // Stored before the message goes out, so GetText already gives the new text when the
            // page handles it.
            m_text = text;
            post(SetupMsg::CHOOSER_TEXT);
        });
        break;
    case CheckBoxes:
        for (int i = 0; i < m_boxCount; ++i) {
            auto* box = new QCheckBox(m_boxTexts.value(i), this);
            box->setFont(font);
            box->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(SetupStyle::color(SetupStyle::kText).name()));
            m_boxes[std::size_t(i)] = box;
            // clicked is emitted for the user's clicks but not for setChecked, so SetChecked
            // causes no message. The box number travels as wParam.
            connect(box, &QCheckBox::clicked, this, [this, i] { post(SetupMsg::CHOOSER_CHECK, i); });
        }
        break;
    case Calendar:
        for (int i = 0; i < CalendarCells::kCells; ++i) {
            auto* cell = new CControlButtonEx(QStringLiteral("0"), this);
            cell->SetTextFormat(CControlButtonEx::kFormatCentre);
            m_days[std::size_t(i)] = cell;
            connect(cell, &QAbstractButton::clicked, this, [this, i] {
                // Marking first means that Day() already holds the new day when the page gets the
                // message. A cell without a day does neither.
                markDay(i);
                if (CalendarCells::dayOfCell(i, m_year, m_month))
                    post(SetupMsg::CHOOSER_CLICK); // the page learns the day chosen
            });
        }
        // A date set before Create was only stored, as there were no cells yet. Month 0 means that
        // no date has been set.
        if (m_month)
            SetDate(m_year, m_month, m_day);
        break;
    }
    layoutControls();
}

void CControlSetupItem::post(int message, int wParam)
{
    postSetupMessage(parentWidget(), message, wParam, this);
}

void CControlSetupItem::ClearChoices()
{
    // The centre button keeps its old caption until SelectChoice sets another.
    m_choices.clear();
}

void CControlSetupItem::AddChoice(const QString& text)
{
    m_choices.add(text);
}

void CControlSetupItem::SetChoiceRange(int first, int count, const QString& format)
{
    m_choices.setRange(first, count, format);
}

void CControlSetupItem::SelectChoice(int index)
{
    // If the list refuses the index, the caption stays as it is.
    if (!m_choices.select(index))
        return;
    if (m_centre)
        m_centre->setText(m_choices.text(m_choices.selected()));
}

void CControlSetupItem::SetText(const QString& text)
{
    m_text = text;
    if (m_edit)
        m_edit->setText(text);
}

void CControlSetupItem::SetDate(int year, int month, int day)
{
    m_year = year;
    m_month = month;
    m_day = day;
    // Create makes all the day cells together, so the first one stands for the rest.
    if (!m_days[0])
        return;
    for (int i = 0; i < CalendarCells::kCells; ++i) {
        CControlButtonEx* cell = m_days[std::size_t(i)];
        const int shown = CalendarCells::dayOfCell(i, year, month);
        cell->setVisible(shown != 0);
        if (shown) {
            cell->setText(QString::number(shown));
            // A day of 0 matches no visible cell, so the month is shown with nothing marked.
            cell->SetToggle(shown == day);
        }
    }
}

void CControlSetupItem::markDay(int cell)
{
    const int day = CalendarCells::dayOfCell(cell, m_year, m_month);
    if (!day)
        return;
    // Every visible cell is set again, the clicked one included: the button flips its own toggle
    // on release, so a second click on the chosen day would otherwise switch it off.
    for (int i = 0; i < CalendarCells::kCells; ++i) {
        if (CalendarCells::dayOfCell(i, m_year, m_month))
            m_days[std::size_t(i)]->SetToggle(i == cell);
    }
    m_day = day;
}

void CControlSetupItem::clickDay(int cell)
{
    // click() bypasses the button's mouse handlers but still emits clicked, so the marking and the
    // message happen as for a real click. A disabled cell ignores it.
    if (CControlButtonEx* b = dayCell(cell))
        b->click();
}

CControlButtonEx* CControlSetupItem::dayCell(int i) const
{
    return i >= 0 && i < CalendarCells::kCells ? m_days[std::size_t(i)] : nullptr;
}

void CControlSetupItem::EnableItem(bool enable)
{
    // Disables the children rather than this widget; kinds that were not created are null and
    // skipped.
    for (QWidget* w : {static_cast<QWidget*>(m_back), static_cast<QWidget*>(m_centre), static_cast<QWidget*>(m_forward),
                       static_cast<QWidget*>(m_edit)})
        if (w)
            w->setEnabled(enable);
    for (QCheckBox* b : m_boxes)
        if (b)
            b->setEnabled(enable);
    for (CControlButtonEx* d : m_days)
        if (d)
            d->setEnabled(enable);
}

bool CControlSetupItem::IsChecked(int box) const
{
    // box() gives null for a number outside 0 to 3 or a box not created, which reads as unchecked.
    QCheckBox* b = this->box(box);
    return b && b->isChecked();
}

void CControlSetupItem::SetChecked(int box, bool checked)
{
    if (QCheckBox* b = this->box(box))
        b->setChecked(checked);
}

void CControlSetupItem::SetFont(const QFont& font)
{
    if (m_edit)
        m_edit->setFont(font);
    for (QCheckBox* b : m_boxes)
        if (b)
            b->setFont(font);
    // The buttons take over the family of the font but have a fixed size and weight, whatever the
    // caller passes.
    QFont heavy = font;
    heavy.setPixelSize(15);
    heavy.setWeight(QFont::Black);
    for (CControlButtonEx* b : {m_back, m_centre, m_forward})
        if (b)
            b->SetCaptionFont(heavy);
    for (CControlButtonEx* d : m_days)
        if (d)
            d->SetCaptionFont(heavy);
}

void CControlSetupItem::resizeEvent(QResizeEvent*)
{
    layoutControls();
}

void CControlSetupItem::layoutControls()
{
    // Runs at the end of Create and on each resize. Rows of buttons and boxes are at most 30
    // pixels high, while the edit and the calendar use the full height.
    const int w = width(), h = height(), m = std::min(h, 30);
    if (m_back) {
        m_back->setGeometry(0, 0, 24, m);
        // The arrows take 24 pixels each, so a width of 200 leaves 152; below 48 the centre
        // shrinks to nothing instead of getting a negative width.
        m_centre->setGeometry(24, 0, std::max(w - 48, 0), m);
        m_forward->setGeometry(w - 24, 0, 24, m);
    }
    if (m_edit)
        m_edit->setGeometry(2, 2, std::max(w - 4, 0), std::max(h - 4, 0));
    if (m_boxCount > 0) {
        const int bw = w / m_boxCount;
        for (int i = 0; i < m_boxCount; ++i)
            m_boxes[std::size_t(i)]->setGeometry(i * bw, 0, bw, m);
    }
    if (m_days[0]) {
        const int cw = w / 7, ch = h / 6;
        // Six weeks of seven days: cell 9 lands in column 2 of row 1. Pixels left over by the
        // integer divisions stay empty at the right and bottom.
        for (int i = 0; i < CalendarCells::kCells; ++i)
            m_days[std::size_t(i)]->setGeometry((i % 7) * cw, (i / 7) * ch, cw, ch);
    }
}

void CControlSetupItem::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), SetupStyle::color(SetupStyle::kBackground));
}
