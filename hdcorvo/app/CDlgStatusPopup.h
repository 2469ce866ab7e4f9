#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

// The borderless strip over the main dialog that names the step running ("<step> : Please Wait...").
class CDlgStatusPopup : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgStatusPopup(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // Hides itself after the given time (0: stays).
    void startHideTimer(int seconds);
    void stopHideTimer() { m_timer.stop(); }

protected:
    void mousePressEvent(QMouseEvent *) override {}

private:
    QLabel *m_label;
    QTimer m_timer;
};
