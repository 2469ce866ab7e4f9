/*
 * Line edits found by object name are paired here with the settings fields they edit. A focus-out
 * event runs through eventFilter to Leave, which has the M4TextBoxes rules test and store one
 * text; CommitPage hands a whole page to those rules at once, and both end in refuse when a text
 * is turned down. The two share m_busy, which keeps the focus changes they cause themselves from
 * starting another test.
 */
#include "fastrig_m4/dialogs/M4TextBoxBinder.h"

#include "fastrig_common/forms/TextBoxFilter.h"
#include "fastrig_m4/M4Settings.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWidget>

using namespace M4TextBoxes;

M4TextBoxBinder::M4TextBoxBinder(M4Settings &settings, QWidget *window, std::function<int()> cameraChannel,
                                 std::function<void(int)> message)
    : QObject(window), m_settings(settings), m_cameraChannel(std::move(cameraChannel)), m_message(std::move(message))
{
    for (int b = 0; b < Boxes; ++b) {
        const BoxRule &rule = RuleOf(Box(b));
        QLineEdit *box = window->findChild<QLineEdit *>(QLatin1String(rule.name));
        m_boxes[b] = box;
        // A window without this box leaves a null pointer in its slot, so later uses have to test
        // the pointer first.
        if (!box)
            continue;
        box->setMaxLength(rule.maxLength);
        if (rule.password)
            box->setEchoMode(QLineEdit::Password);
        // Typing stops at the length even where a longer stored text widened the box to show it whole.
        TextBoxFilter::Install(box, rule.keys, rule.maxLength);
        box->installEventFilter(this);
    }
}

void M4TextBoxBinder::ShowPage(Page page)
{
    const int channel = m_cameraChannel ? m_cameraChannel() : 0;
    for (int b = 0; b < Boxes; ++b)
        if (m_boxes[b] && RuleOf(Box(b)).page == page)
            m_boxes[b]->setText(Shown(m_settings, Box(b), channel));
}

void M4TextBoxBinder::refuse(Box box, int messageId)
{
    if (m_message)
        m_message(messageId);
    // The callers have already made sure that the box exists. Taking the focus sends a focus-out
    // to the bound box that holds it, and that event comes back to Leave while m_busy is still
    // set.
    m_boxes[box]->setFocus(Qt::OtherFocusReason);
}

void M4TextBoxBinder::Leave(Box box)
{
    if (m_busy || !m_boxes[box])
        return;
    const QScopedValueRollback busy(m_busy, true);
    // The namespace must be written out, as the member Leave would hide the function of the same
    // name.
    const FieldChecks::Result r = M4TextBoxes::Leave(m_settings, box, m_cameraChannel ? m_cameraChannel() : 0,
                                                     m_boxes[box]->text());
    if (r.outcome == FieldChecks::Outcome::Refused)
        refuse(box, r.messageId);
    else if (r.boxText != m_boxes[box]->text())
        m_boxes[box]->setText(r.boxText);
}

bool M4TextBoxBinder::CommitPage(Page page)
{
    const QScopedValueRollback busy(m_busy, true);
    std::array<QString, Boxes> texts;
    for (int b = 0; b < Boxes; ++b)
        texts[b] = m_boxes[b] ? m_boxes[b]->text() : Shown(m_settings, Box(b), 0);
    const PageResult r = M4TextBoxes::CommitPage(m_settings, page, m_cameraChannel ? m_cameraChannel() : 0, texts);
    // The commit may have changed the texts, so a box is rewritten only where the two now differ;
    // setText also resets the cursor and the undo history.
    for (Box b : CommitOrder(page))
        if (m_boxes[b] && m_boxes[b]->text() != texts[b])
            m_boxes[b]->setText(texts[b]);
    if (!r.ok && m_boxes[r.refused])
        refuse(r.refused, r.messageId);
    return r.ok;
}

bool M4TextBoxBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_stopped) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching windows or opening a menu is no leaving of the box, and a window closing or going away
        // tests nothing: no message may come up while it is taken down.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && widget
            && widget->window()->isVisible())
            for (int b = 0; b < Boxes; ++b)
                if (m_boxes[b] == watched)
                    Leave(Box(b));
    }
    return QObject::eventFilter(watched, event);
}
