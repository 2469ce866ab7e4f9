/*
 * Gives setup pages their common behaviour: a channel list moved through a pager, and the handling
 * of Enter and Esc. Scroll bar actions and direct calls both go through scrollChannels, where the
 * pager works out the new position, the bar is set to match, and OnScrolled lets the page refill
 * its rows.
 */
#include "corvo_hd/panel/ConfigPage.h"

#include "corvo_hd/panel/ConfigModel.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace corvo {

ConfigPage::ConfigPage(ConfigModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // Full capacity until resetChannels puts in the model's own count.
    m_pager.reset(ConfigModel::Channels);
}

QScrollBar *ConfigPage::makeChannelBar(const QRect &geometry)
{
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("control4213"));
    m_bar->setGeometry(geometry);
    m_bar->setRange(0, m_pager.maximum());
    m_bar->setSingleStep(1);
    m_bar->setPageStep(ChannelPager::Rows);
    // Qt emits actionTriggered after moving the slider position but before changing the value, so
    // the pager's answer can still replace the position Qt chose.
    connect(m_bar, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return scrollChannels(ChannelPager::LineUp);
        case QAbstractSlider::SliderSingleStepAdd:
            return scrollChannels(ChannelPager::LineDown);
        case QAbstractSlider::SliderPageStepSub:
            return scrollChannels(ChannelPager::PageUp);
        case QAbstractSlider::SliderPageStepAdd:
            return scrollChannels(ChannelPager::PageDown);
        case QAbstractSlider::SliderMove:
            return scrollChannels(ChannelPager::ThumbTrack, m_bar->sliderPosition());
        default:
            return scrollChannels(ChannelPager::Other);
        }
    });
    connect(m_bar, &QScrollBar::sliderReleased, this,
            [this] { scrollChannels(ChannelPager::ThumbRelease, m_bar->sliderPosition()); });
    return m_bar;
}

void ConfigPage::resetChannels()
{
    m_pager.reset(m_model.channels());
    if (m_bar) {
        const QSignalBlocker quiet(m_bar);
        m_bar->setRange(0, m_pager.maximum());
        m_bar->setValue(0);
    }
}

void ConfigPage::scrollChannels(ChannelPager::Action action, int track)
{
    const std::optional<int> first = m_pager.scroll(action, track);
    if (m_bar) {
        // With tracking on, setSliderPosition can trigger a SliderMove action, which would call
        // this method again; blocking the signals prevents that.
        const QSignalBlocker quiet(m_bar);
        m_bar->setSliderPosition(m_pager.position());
        m_bar->setValue(m_pager.position());
    }
    // Without a first channel no rows are refilled, though the bar already shows the pager's
    // position.
    if (first)
        OnScrolled(*first);
}

void ConfigPage::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc belong to the page; they never close or hide it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting keeps the key from going on to the parent widget, where a dialog could act on
        // it.
        event->accept();
        return OnEnter();
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return OnEscape();
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvo
