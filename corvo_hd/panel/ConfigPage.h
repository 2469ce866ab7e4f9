#pragma once

#include "corvo_hd/widgets/ChannelPager.h"

#include <QWidget>

class QScrollBar;

namespace corvo {

struct ConfigModel;

// A setup page of a category dialog: shows the model's values as cell captions, writes picker results into
// the model at once, and keeps other edits in its controls until the category asks it to commit them.
class ConfigPage : public QWidget
{
    Q_OBJECT
public:
    ConfigPage(ConfigModel &model, QWidget *parent);

    // Shows the model's values again; paged pages return to the first channel.
    virtual void RefreshFromModel() {}
    // Takes values held only in the page's controls into the model.
    virtual void CommitToModel() {}
    // Shows four channel rows from the given channel.
    virtual void FillRows(int first) { Q_UNUSED(first) }
    // What SAVE must refuse among the values typed since the page was shown, naming the field; empty when
    // everything may be stored.
    virtual QString ValidateEdits() const { return {}; }
    // Enter and Esc typed inside the page; they never close or hide it.
    virtual void OnEnter() {}
    virtual void OnEscape() {}

    ConfigModel &model() const { return m_model; }
    QScrollBar *channelBar() const { return m_bar; }
    const ChannelPager &pager() const { return m_pager; }
    // Moves the channel list as the scroll bar would.
    void scrollChannels(ChannelPager::Action action, int track = 0);

protected:
    // The channel list's scroll bar (control 4213); paged pages make one.
    QScrollBar *makeChannelBar(const QRect &geometry);
    // A new channel count from the model, position 0.
    void resetChannels();
    // The rows are about to be shown from `first` after a scroll; pages that commit first override it.
    virtual void OnScrolled(int first) { FillRows(first); }

    void keyPressEvent(QKeyEvent *event) override;

private:
    ConfigModel &m_model;
    ChannelPager m_pager;
    QScrollBar *m_bar = nullptr;
};

} // namespace corvo
