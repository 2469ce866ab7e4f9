#pragma once

#include <QDialog>

class QProgressBar;

// The window in front of a running transfer: a caption and the progress bar "Progress". It has no close button;
// the transfer closes it.
class TransmitForm : public QDialog
{
    Q_OBJECT
public:
    TransmitForm(int launchFlag, int languageId, bool languageLoaded, QWidget *parent = nullptr);

    void SetCaption(const QString &caption);
    void SetProgress(int value, int maximum);
    QProgressBar *Progress() const { return m_progress; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_launchFlag;
    QProgressBar *m_progress;
};
