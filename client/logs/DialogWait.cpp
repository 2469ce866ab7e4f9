/*
 * Animates a small wait window from one repeating timer. The constructor builds the widgets and
 * starts the timer, and each timeout moves the bar and redraws the dots from the shared counter
 * m_tick. SetWaitText just swaps the stored text, which the next timeout puts on the label.
 */
#include "client/logs/DialogWait.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

struct DialogWait::Form
{
    QProgressBar *progressBar = nullptr;
    QLabel *label_Wait = nullptr;

    void setupUi(QDialog *d)
    {
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogWait"));
        d->resize(169, 103);
        progressBar = new QProgressBar(d);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressBar->setGeometry(20, 60, 131, 23);
        progressBar->setValue(24);
        progressBar->setTextVisible(false);
        label_Wait = new QLabel(d);
        label_Wait->setObjectName(QStringLiteral("label_Wait"));
        label_Wait->setGeometry(20, 20, 131, 21);
        label_Wait->setTextFormat(Qt::PlainText);
        d->setWindowTitle(QString());
    }
};

DialogWait::DialogWait(QWidget *parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
    , m_timer(new QTimer(this))
{
    m_form->setupUi(this);
    // The top of the range is the highest tick, 39, so the bar is full just before it restarts at
    // 0.
    m_form->progressBar->setRange(0, kTicks - 1);
    m_baseText = tr("Wait ");
    connect(m_timer, &QTimer::timeout, this, &DialogWait::OnTimerWait);
    m_timer->start(kIntervalMs);
}

DialogWait::~DialogWait() = default;

void DialogWait::SetWaitText(const QString &text)
{
    m_baseText = text;
}

QString DialogWait::LabelText() const
{
    return m_form->label_Wait->text();
}

int DialogWait::ProgressValue() const
{
    return m_form->progressBar->value();
}

void DialogWait::OnTimerWait()
{
    m_form->progressBar->setValue(m_tick);
    // The bar shows the tick before this step, the dots the one after it: tick 3 becomes 4 and
    // gives one dot, and 39 / 4 gives at most 9.
    m_tick = (m_tick + 1) % kTicks;
    m_form->label_Wait->setText(m_baseText + QString(m_tick / 4, QLatin1Char('.')));
}
