/*
 * Keeps one global pointer to the installed presenter. A ScriptedMessages saves the previous
 * pointer, takes its place and restores it on destruction, so nested ones must end in reverse
 * order.
 */
#include "client/logs/MessagePresenter.h"

#include "client/logs/DialogMessageBox.h"

namespace {

MessagePresenter *g_presenter = nullptr;

} // namespace

MessagePresenter *MessagePresenter::current()
{
    return g_presenter;
}

void MessagePresenter::install(MessagePresenter *presenter)
{
    g_presenter = presenter;
}

ScriptedMessages::ScriptedMessages(QList<Answer> script, Answer whenScriptEnds)
    : m_script(std::move(script))
    , m_whenScriptEnds(whenScriptEnds)
    , m_previous(current())
{
    install(this);
}

ScriptedMessages::~ScriptedMessages()
{
    install(m_previous);
}

MessagePresenter::Answer ScriptedMessages::answer(const DialogMessageBox &box)
{
    // Recorded as strings of its own, so the list can be read after the box is gone.
    m_shown.append({box.GetMessage(), box.AddedButtonTexts(), box.CheckBoxText(), box.IsTitleBarShown()});
    return m_script.isEmpty() ? m_whenScriptEnds : m_script.takeFirst();
}

QStringList ScriptedMessages::messages() const
{
    QStringList list;
    for (const Shown &s : m_shown)
        list << s.message;
    return list;
}
