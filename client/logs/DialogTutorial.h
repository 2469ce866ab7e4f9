#pragma once

#include <QDialog>
#include <QPixmap>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

// Shows a new operator how a registered device is connected and its camera put on the live screen: a hand
// that clicks, drags and drops above a fixed text. Accepted only with "Do not display again" ticked.
class DialogTutorial : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 30;

    // pictureFolder: where the four pictures are; empty: "rc/images/MainFrame" beside the program.
    explicit DialogTutorial(QWidget *parent = nullptr, const QString &pictureFolder = {});
    ~DialogTutorial() override;

    int Step() const { return m_step; }
    bool IsAnimating() const;
    QTimer *Timer() const { return m_timer; }

    // Runs modally, or hands the dialog to the installed DialogRunner<DialogTutorial> in tests.
    int exec() override;

public slots:
    void OnAnimationView();
    void on_pushButton_Replay_clicked();
    void on_pushButton_close_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Retranslate();
    bool PicturesLoaded() const;

    QTimer *m_timer;
    int m_step = 0;
    QPixmap m_background, m_endBackground, m_hand, m_handClick;
    QLabel *m_label;
    QCheckBox *m_checkBox;
    QPushButton *m_replay;
    QPushButton *m_close;
};
