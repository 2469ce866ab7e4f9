#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace corvo {

// The progress popup of a disk format: it creeps to 99 % while the host formats and ends with the host's
// answer. Enter and Esc never close it.
class CDlgStorageInit : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgStorageInit(QWidget *panel);

    // -1 failure, 0 start, 100 success, anything else that position.
    void SetProgress(int value);
    void OnTimer();

    // The panel's one popup, made hidden on first use and kept with the panel.
    static CDlgStorageInit *ForPanel(QWidget *panel);

    QProgressBar *bar = nullptr;
    QLabel *percent = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showPosition(int value);

    QWidget *m_panel;
    QTimer *m_timer;
};

} // namespace corvo
