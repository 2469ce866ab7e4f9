#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QTimer;

// The modeless "request running" window: a bar that fills and restarts and a text followed by a growing
// row of dots. Its owner makes one per request and destroys it when the answer or a failure arrives.
class DialogWait : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kTicks = 40;
    static constexpr int kIntervalMs = 40;

    explicit DialogWait(QWidget *parent = nullptr);
    ~DialogWait() override;

    void SetWaitText(const QString &text);

    int Tick() const { return m_tick; }
    QString LabelText() const;
    int ProgressValue() const;

public slots:
    void OnTimerWait();

private:
    struct Form;
    std::unique_ptr<Form> m_form;
    QTimer *m_timer; // child of the dialog: stops with it
    int m_tick = 0;
    QString m_baseText;
};
