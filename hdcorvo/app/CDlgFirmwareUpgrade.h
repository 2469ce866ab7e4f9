#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QLabel;
class QProgressBar;

// The progress of a firmware transfer, with Cancel ("취소") asking the recorder to stop. The window
// stays until the recorder answers.
class CDlgFirmwareUpgrade : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgFirmwareUpgrade(QWidget *parent = nullptr);

    // done -1 hides; 0 of 0 shows at 0 %; otherwise the share of total, repainted at most 30 times a second.
    void SetProgress(qint64 done, qint64 total);
    QString percentText() const;
    int percent() const;

    std::function<void()> onCancel;

protected:
    void reject() override;

private:
    QProgressBar *m_bar;
    QLabel *m_text;
    QElapsedTimer m_lastPaint;
};
