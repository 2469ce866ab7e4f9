/*
 * Draws a push button either as a flat face in given colours or from four state pictures, with its
 * caption on top. The setters store the look and ask for a repaint, the mouse handlers keep
 * m_pressed and m_hovered, and paintEvent combines these with checked to choose the drawing. Flat
 * faces come from a pixmap cache shared by the buttons. Click handling stays with QPushButton,
 * whose handlers are called from the overrides.
 */
#include "corvo_hd/widgets/CImageButton.h"

#include "corvo_hd/widgets/ColorRef.h"

#include <QCache>
#include <QMouseEvent>
#include <QPainter>

// The pictures live in a static library: nothing else would pull their registration into a program.
static void registerPictures()
{
    // The static initialiser runs once however many buttons load pictures. Q_INIT_RESOURCE cannot
    // be used inside a namespace, so the function stands outside corvo.
    static const bool once = [] {
        Q_INIT_RESOURCE(corvo_hd);
        return true;
    }();
    Q_UNUSED(once);
}

namespace corvo {

CImageButton::CImageButton(QWidget *parent) : QPushButton(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

CImageButton::CImageButton(const QString &text, QWidget *parent) : CImageButton(parent)
{
    setText(text);
}

void CImageButton::SetFlatColors(quint32 background, quint32 face, quint32 activeFace, quint32 border)
{
    m_flatMode = 1;
    // The corners are reset here, so SetCorners has to be called after this method to last.
    std::fill(std::begin(m_round), std::end(m_round), true);
    m_joinBelow = false;
    m_background = ColorRef(background);
    m_face = ColorRef(face);
    m_activeFace = ColorRef(activeFace);
    m_border = ColorRef(border);
    update();
}

void CImageButton::SetCorners(int roundTopLeft, int roundBottomLeft, int roundTopRight, int roundBottomRight,
                              int joinBelow)
{
    m_round[0] = roundTopLeft != 0;
    m_round[1] = roundBottomLeft != 0;
    m_round[2] = roundTopRight != 0;
    m_round[3] = roundBottomRight != 0;
    m_joinBelow = joinBelow != 0;
    update();
}

void CImageButton::LoadBitmaps(int normal, int pressedId, int checkedId, int checkedPressed)
{
    // The resources must be registered before the lookup; a picture that is not found stays null,
    // and paintEvent then draws nothing.
    registerPictures();
    const int ids[4] = {normal, pressedId, checkedId, checkedPressed};
    for (int i = 0; i < 4; ++i)
        m_bitmaps[i] = QPixmap(QStringLiteral(":/corvo_hd/bmp/%1.png").arg(ids[i]));
    update();
}

void CImageButton::SetBitmaps(const QPixmap &normal, const QPixmap &pressedPicture, const QPixmap &checkedPicture,
                              const QPixmap &checkedPressed)
{
    m_bitmaps[0] = normal;
    m_bitmaps[1] = pressedPicture;
    m_bitmaps[2] = checkedPicture;
    m_bitmaps[3] = checkedPressed;
    update();
}

void CImageButton::SetChecked(bool on)
{
    checked = on;
    Redraw();
}

QPixmap CImageButton::DrawnFace(QSize size, const QColor &background, const QColor &face, const QColor &border,
                                const bool round[4], bool joinBelow)
{
    // A grid of value cells repaints hundreds of identical faces; draw each look once.
    static QCache<QString, QPixmap> cache(256);
    // An entry is reused for any button with the same key, so a new input to the drawing must be
    // added here too.
    const QString key = QStringLiteral("%1x%2 %3 %4 %5 %6%7%8%9 %10")
                            .arg(size.width()).arg(size.height())
                            .arg(background.rgb()).arg(face.rgb()).arg(border.rgb())
                            .arg(round[0]).arg(round[1]).arg(round[2]).arg(round[3]).arg(joinBelow);
    if (const QPixmap *hit = cache.object(key))
        return *hit;

    const int w = size.width();
    const int h = size.height();
    QPixmap pm(size);
    pm.fill(background);
    QPainter p(&pm);
    // A 15-pixel pen with round joins makes the rounded corners. Its stroke reaches about 7 pixels
    // to each side, so inset 7 touches the button's edge and inset 9 leaves 2 pixels of border.
    const auto outline = [&p](const QColor &colour, int inset, int w, int h) {
        p.setPen(QPen(colour, 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPoint corners[4] = {{inset, inset}, {w - inset - 1, inset}, {w - inset - 1, h - inset - 1},
                                   {inset, h - inset - 1}};
        p.drawPolygon(corners, 4);
    };
    // Top-left, bottom-left, top-right, bottom-right squares of the given side at the given inset.
    const auto squares = [&](const QColor &colour, int inset) {
        const QRect r[4] = {{inset, inset, 5, 5}, {inset, h - inset - 5, 5, 5}, {w - inset - 5, inset, 5, 5},
                            {w - inset - 5, h - inset - 5, 5, 5}};
        // A square corner is a rounded one with its 5-pixel square filled in.
        for (int c = 0; c < 4; ++c) {
            if (!round[c])
                p.fillRect(r[c], colour);
        }
    };
    // Border first, then the face 2 pixels further in; in the other order the border would cover
    // part of the face.
    outline(border, 7, w, h);
    squares(border, 0);
    outline(face, 9, w, h);
    squares(face, 2);
    // Covers the bottom border with the face colour but keeps 2 pixels of border at each side, so
    // the button runs into what lies below.
    if (joinBelow)
        p.fillRect(QRect(QPoint(2, 15), QPoint(w - 3, h)), face);
    if (h > 15)
        p.fillRect(QRect(QPoint(15, 15), QPoint(w - 16, h - 16)), face);
    // Painting has to end before the pixmap is copied into the cache, which owns that copy.
    p.end();
    cache.insert(key, new QPixmap(pm));
    return pm;
}

void CImageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool active = checked || m_pressed;
    if (m_flatMode == 1) {
        p.drawPixmap(0, 0, DrawnFace(size(), m_background, active ? m_activeFace : m_face, m_border, m_round,
                                     m_joinBelow && active));
    } else {
        // A held button shows its pressed picture while the pointer is over it; the flat look
        // above ignores the pointer. Checked and down gives picture 2 + 1 = 3.
        const bool down = m_hovered && m_pressed;
        const QPixmap &picture = m_bitmaps[(checked ? 2 : 0) + (down ? 1 : 0)];
        if (picture.isNull())
            return; // nothing, not even the text
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), picture);
    }
    drawText(p);
}

void CImageButton::drawText(QPainter &p) const
{
    if (showText == 0)
        return;
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(qMax(1, fontHeight));
    font.setStyleStrategy(QFont::PreferOutline);
    p.setFont(font);
    p.setPen(textColor);
    const int baseline = height() / 2 + textOffsetY + 4;
    const QString label = text();
    // 6 centres the text: 40 pixels of text in a 100-pixel button start at -20 + 50 + 1 = 31.
    if (textAlign == 6) {
        const int width = QFontMetrics(font).horizontalAdvance(label);
        p.drawText(QPoint(width / -2 + this->width() / 2 + 1, baseline), label);
    } else {
        p.drawText(QPoint(11, baseline), label);
    }
}

void CImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_hovered = rect().contains(event->position().toPoint());
    }
    QPushButton::mousePressEvent(event);
    update();
}

void CImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared before the base handler, which emits clicked, so a repaint from a slot already shows
    // the button released.
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QPushButton::mouseReleaseEvent(event);
    update();
}

void CImageButton::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
    // While a button is held, moves outside the widget still arrive, so hovering is worked out
    // from the position.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_hovered) {
        m_hovered = inside;
        repaint();
    }
}

void CImageButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    m_hovered = true;
    update();
}

void CImageButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_hovered = false;
    update();
}

} // namespace corvo
