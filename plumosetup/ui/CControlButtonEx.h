#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <array>

// The owner-drawn button of every menu entry, row, arrow and day cell: flat faces that light up under
// the pointer, an optional frame, toggle mode, or four pictures by state.
class CControlButtonEx : public QAbstractButton
{
    Q_OBJECT
public:
    enum State { Normal = 1, Hover = 2, Pressed = 3 };
    // Caption formats: centred (37) and left (36), both vertically centred on one line.
    static constexpr int kFormatCentre = 37;
    static constexpr int kFormatLeft = 36;

    explicit CControlButtonEx(const QString& caption = QString(), QWidget* parent = nullptr);

    void SetFaceColors(quint32 pressed, quint32 hover, quint32 disabled, bool border);
    void SetToggle(bool checked);
    bool IsToggleChecked() const { return m_checked; }
    void SetTextFormat(int format);
    // Normal, pressed, pointer-over and disabled pictures; drawn only when all four are set.
    void SetBitmaps(const QPixmap& normal, const QPixmap& pressed, const QPixmap& hover, const QPixmap& disabled);
    void SetToolTipText(const QString& text) { setToolTip(text); }
    void SetCaptionFont(const QFont& font);

    State state() const { return m_state; }
    QColor faceColor() const;
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool hasBitmaps() const;
    QFont fittedFont(const QString& caption, int room) const;

    State m_state = Normal;
    bool m_pointerLeft = true;
    bool m_toggle = false;
    bool m_checked = false;
    bool m_border = false;
    int m_format = 0;
    std::array<QPixmap, 4> m_bitmaps;
    quint32 m_faceNormal;
    quint32 m_facePressed;
    quint32 m_faceHover;
    quint32 m_faceDisabled;
    QFont m_font;
};
