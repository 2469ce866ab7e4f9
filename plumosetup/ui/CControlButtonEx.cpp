/*
 * Draws a flat or picture button whose look follows m_state, which the mouse handlers set and
 * paintEvent reads. Clicks still come from QAbstractButton, whose handlers run after the state has
 * been updated. Toggle mode keeps its own m_checked, apart from the checkable flag of the base
 * class. A right click is not a click here but a message posted to the parent.
 */
#include "plumosetup/ui/CControlButtonEx.h"

#include "plumosetup/ui/SetupMessages.h"
#include "plumosetup/ui/SetupStyle.h"
#include "plumosetup/ui/SetupText.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CControlButtonEx::CControlButtonEx(const QString& caption, QWidget* parent)
    : QAbstractButton(parent)
    , m_faceNormal(SetupStyle::kFaceNormal)
    , m_facePressed(SetupStyle::kFacePressed)
    , m_faceHover(SetupStyle::kHighlight)
    , m_faceDisabled(SetupStyle::kFaceDisabled)
    , m_font(SetupStyle::font(0, 15, true))
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void CControlButtonEx::SetFaceColors(quint32 pressed, quint32 hover, quint32 disabled, bool border)
{
    m_facePressed = pressed;
    m_faceHover = hover;
    m_faceDisabled = disabled;
    m_border = border;
    // The resting face becomes the page background, so without a border the button stands out only
    // in its other states.
    m_faceNormal = SetupStyle::kBackground;
    update();
}

void CControlButtonEx::SetToggle(bool checked)
{
    m_toggle = true;
    m_checked = checked;
    // Drops any hover or press look, so the face shows the checked state at once. Nothing in this
    // class turns toggle mode off again.
    m_state = Normal;
    m_border = false;
    update();
}

void CControlButtonEx::SetTextFormat(int format)
{
    m_format = format;
    update();
}

void CControlButtonEx::SetBitmaps(const QPixmap& normal, const QPixmap& pressed, const QPixmap& hover,
                                  const QPixmap& disabled)
{
    m_bitmaps = {normal, pressed, hover, disabled};
    update();
}

void CControlButtonEx::SetCaptionFont(const QFont& font)
{
    m_font = font;
    update();
}

bool CControlButtonEx::hasBitmaps() const
{
    // An unset picture or one that failed to load is null, and the button then falls back to the
    // flat face.
    return std::all_of(m_bitmaps.begin(), m_bitmaps.end(), [](const QPixmap& p) { return !p.isNull(); });
}

QColor CControlButtonEx::faceColor() const
{
    // Disabled wins over the pointer state, and the pointer state over the resting colours.
    if (!isEnabled())
        return SetupStyle::color(m_faceDisabled);
    switch (m_state) {
    case Hover:
        return SetupStyle::color(m_faceHover);
    case Pressed:
        if (!m_toggle)
            return SetupStyle::color(m_facePressed);
        // A press comes before the flip on release, so an unchecked toggle shows kFacePressed
        // while held and kHighlight afterwards.
        return SetupStyle::color(m_checked ? SetupStyle::kHighlight : SetupStyle::kFacePressed);
    case Normal:
        break;
    }
    if (m_toggle)
        return SetupStyle::color(m_checked ? SetupStyle::kHighlight : SetupStyle::kFaceNormal);
    return SetupStyle::color(m_faceNormal);
}

QColor CControlButtonEx::textColor() const
{
    return SetupStyle::color(isEnabled() ? SetupStyle::kText : SetupStyle::kTextDisabled);
}

QFont CControlButtonEx::fittedFont(const QString& caption, int room) const
{
    // A caption wider than its button is drawn smaller rather than cut off at the edge.
    QFont font = m_font;
    constexpr int kSmallest = 9;
    // Steps down one pixel at a time and stops at 9 even if the caption is still too wide. A font
    // sized in points reports a pixel size of -1 and is left as it is.
    while (font.pixelSize() > kSmallest && QFontMetrics(font).horizontalAdvance(caption) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void CControlButtonEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QString caption = SetupCaption(text());
    if (hasBitmaps()) {
        // The indexes follow SetBitmaps: normal, pressed, hover, disabled. Dragging the held
        // pointer off a plain button clears isDown, so the hover picture replaces the pressed one.
        const QPixmap* picture = &m_bitmaps[0];
        if (!isEnabled())
            picture = &m_bitmaps[3];
        else if (m_state == Hover)
            picture = &m_bitmaps[2];
        else if (m_state == Pressed)
            picture = !m_toggle && !isDown() ? &m_bitmaps[2] : &m_bitmaps[1];
        p.drawPixmap(rect(), *picture);
        p.setPen(Qt::white);
        p.setFont(fittedFont(caption, width() - 8));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption);
        return;
    }
    const QColor face = faceColor();
    if (m_border) {
        p.fillRect(rect(), face);
        p.setPen(textColor());
        // A one-pixel pen draws the right and bottom lines just past the rectangle, hence the
        // shrink by one.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        p.fillRect(rect(), face);
    }
    p.setPen(textColor());
    // The initial format 0 draws centred, as does each value other than kFormatLeft.
    const int indent = m_format == kFormatLeft ? 4 : 0;
    p.setFont(fittedFont(caption, width() - indent - 8));
    const Qt::Alignment align = (m_format == kFormatLeft ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    p.drawText(rect().adjusted(indent, 0, 0, 0), int(align) | Qt::TextSingleLine, caption);
}

void CControlButtonEx::enterEvent(QEnterEvent* event)
{
    if (m_pointerLeft) {
        // A checked toggle keeps its state, so a passing pointer does not replace its checked face
        // with the hover colour.
        if (!(m_toggle && m_checked))
            m_state = Hover;
        m_pointerLeft = false;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CControlButtonEx::leaveEvent(QEvent* event)
{
    if (!(m_toggle && m_checked))
        m_state = Normal;
    m_pointerLeft = true;
    update();
    QAbstractButton::leaveEvent(event);
}

void CControlButtonEx::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_state = Pressed;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}

void CControlButtonEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        postSetupMessage(parentWidget(), SetupMsg::BUTTON_RIGHT_CLICK, 0, this);
        return;
    }
    // The flip has to come before the base class handler, which emits clicked: a slot then reads
    // the new value, and a SetToggle called from the slot has the last word.
    if (event->button() == Qt::LeftButton) {
        if (!m_toggle) {
            m_state = Hover;
        } else {
            m_checked = !m_checked;
            m_state = m_checked ? Pressed : Hover;
        }
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}
