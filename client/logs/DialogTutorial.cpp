/*
 * Plays a short picture animation above an explanatory text, with a check box, Replay and Close
 * below. Showing the dialog resets m_step and starts the timer; each tick advances the step and
 * asks for a repaint, and paintEvent draws whatever TutorialFrame::At gives for that step. The
 * timer stops at the last step or when the dialog is hidden. Nothing is animated or drawn unless
 * all four pictures were loaded.
 */
#include "client/logs/DialogTutorial.h"

#include "client/devices/DialogRunner.h"
#include "client/logs/TutorialFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

DialogTutorial::DialogTutorial(QWidget *parent, const QString &pictureFolder)
    : QDialog(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("DialogTutorial"));
    // The size is fixed because the children are placed by coordinates, without a layout. The text
    // ends at 340 + 61 = 401, just above the button row at 404.
    setFixedSize(513, 437);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(10, 340, 491, 61);
    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName(QStringLiteral("checkBox_displayCheck"));
    m_checkBox->setGeometry(10, 406, 281, 17);
    m_replay = new QPushButton(this);
    m_replay->setObjectName(QStringLiteral("pushButton_Replay"));
    m_replay->setGeometry(300, 404, 101, 23);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(404, 404, 101, 23);
    connect(m_replay, &QPushButton::clicked, this, &DialogTutorial::on_pushButton_Replay_clicked);
    connect(m_close, &QPushButton::clicked, this, &DialogTutorial::on_pushButton_close_clicked);
    connect(m_timer, &QTimer::timeout, this, &DialogTutorial::OnAnimationView);
    // Comes after the widgets are created, since Retranslate writes to all of them.
    Retranslate();
    const QDir folder(pictureFolder.isEmpty()
                          ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rc/images/MainFrame"))
                          : pictureFolder);
    // A failed load leaves the pixmap null, which PicturesLoaded checks later.
    m_background.load(folder.filePath(QStringLiteral("tutorial_bg.png")));
    m_endBackground.load(folder.filePath(QStringLiteral("tutorial_bg_end.png")));
    m_hand.load(folder.filePath(QStringLiteral("tutorial_hand.png")));
    m_handClick.load(folder.filePath(QStringLiteral("tutorial_hand_click.png")));
}

DialogTutorial::~DialogTutorial() = default;

// An installed runner gets the dialog and its return value becomes the result, so no modal loop is
// started here.
int DialogTutorial::exec()
{
    if (const auto &runner = DialogRunner<DialogTutorial>::current())
        return runner(*this);
    return QDialog::exec();
}

void DialogTutorial::Retranslate()
{
    setWindowTitle(tr("Tutorial"));
    m_label->setText(tr("When you double-click after you register the device, it attempts to connect.\nAfter becoming "
                        "the connection\ndrop and drag the device name or the camera name\nanywhere in the live screen "
                        "it looks like the video comes out."));
    m_checkBox->setText(tr("Do not display again"));
    m_replay->setText(tr("Replay"));
    m_close->setText(tr("Close"));
}

bool DialogTutorial::PicturesLoaded() const
{
    return !m_background.isNull() && !m_endBackground.isNull() && !m_hand.isNull() && !m_handClick.isNull();
}

bool DialogTutorial::IsAnimating() const
{
    return m_timer->isActive();
}

void DialogTutorial::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_step = 0;
    m_timer->start(kIntervalMs);
}

void DialogTutorial::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    m_timer->stop();
}

void DialogTutorial::OnAnimationView()
{
    if (!PicturesLoaded())
        return;
    ++m_step;
    // Asked for before the stop below, so the last step is still painted.
    update();
    if (m_step >= TutorialFrame::kLastStep)
        m_timer->stop();
}

void DialogTutorial::on_pushButton_Replay_clicked()
{
    m_step = 0;
    // During a running animation, resetting the step is enough; the timer needs a start only after
    // it has stopped.
    if (!m_timer->isActive())
        m_timer->start(kIntervalMs);
}

void DialogTutorial::on_pushButton_close_clicked()
{
    // The tick counts only through this button: closing with Esc rejects even when the box is
    // ticked.
    if (m_checkBox->isChecked())
        accept();
    else
        reject();
}

void DialogTutorial::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!PicturesLoaded())
        return;
    const TutorialFrame f = TutorialFrame::At(m_step);
    QPainter p(this);
    p.drawPixmap(10, 10, f.endBackground ? m_endBackground : m_background);
    if (f.label) {
        p.save();
        QFont font(this->font().family(), 20, QFont::Black);
        p.setFont(font);
        p.setPen(QColor(255, 0, 0, 255));
        // The label is looked up at run time in this class's translation context, so a new
        // language shows at the next paint. It is centred in a 100 by 30 box whose top left corner
        // is labelAt.
        p.drawText(QRect(f.labelAt, QSize(100, 30)), Qt::AlignCenter, tr(f.label));
        p.restore();
    }
    // Drawn last, so the hand lies over both background and label.
    if (f.hand != TutorialFrame::NoHand)
        p.drawPixmap(f.handAt, f.hand == TutorialFrame::OpenHand ? m_hand : m_handClick);
}

void DialogTutorial::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}
