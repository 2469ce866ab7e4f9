#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>

namespace corvo {

// Every button-like element of the panel: category and tab buttons, OK and CANCEL, and the coloured label
// and value cells of the setup pages. It draws either one of four pictures stretched to its size (image
// mode) or a rounded face with a 2-pixel border in four colours (drawn mode), with its text on top when
// asked. A disabled button looks like an enabled one: pages use disabled cells as read-only labels.
class CImageButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CImageButton(QWidget *parent = nullptr);
    CImageButton(const QString &text, QWidget *parent = nullptr);

    // Colours as 0x00BBGGRR values; switches to drawn mode with four round corners and no join.
    void SetFlatColors(quint32 background, quint32 face, quint32 activeFace, quint32 border);
    void SetCorners(int roundTopLeft, int roundBottomLeft, int roundTopRight, int roundBottomRight, int joinBelow);
    // Pictures by resource id (":/corvo_hd/bmp/<id>.png"); a picture that does not load leaves its slot empty.
    void LoadBitmaps(int normal, int pressedId, int checkedId, int checkedPressed);
    void SetBitmaps(const QPixmap &normal, const QPixmap &pressedPicture, const QPixmap &checkedPicture,
                    const QPixmap &checkedPressed);
    void SetChecked(bool on);
    void Redraw() { repaint(); }

    // Set directly by pages, as the text settings are.
    bool checked = false;
    int showText = 0;
    QColor textColor = Qt::white;
    int fontHeight = 14;
    int textOffsetY = 0;
    int textAlign = 6; // 6 centred, anything else left-aligned

    bool isPressedDown() const { return m_pressed; }
    bool isHovered() const { return m_hovered; }
    int flatMode() const { return m_flatMode; }

    // The face of a drawn-mode button, as painted; cached by everything it depends on.
    static QPixmap DrawnFace(QSize size, const QColor &background, const QColor &face, const QColor &border,
                             const bool round[4], bool joinBelow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawText(QPainter &painter) const;

    bool m_hovered = false;
    bool m_pressed = false;
    int m_flatMode = 0;
    bool m_round[4] = {true, true, true, true}; // top-left, bottom-left, top-right, bottom-right
    bool m_joinBelow = false;
    QColor m_background, m_face, m_activeFace, m_border;
    QPixmap m_bitmaps[4]; // normal, pressed, checked, checked-pressed
};

} // namespace corvo
