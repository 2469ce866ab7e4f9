/*
 * Shows the installers' messages and questions, either as modal Qt boxes or through an installed
 * MessageScript that replies in their place. The file-wide pointer g_script decides which. Each
 * script saves the pointer it replaces and restores it when destroyed, so nested scripts must end
 * in reverse order of their creation.
 */
#include "fastrig_common/forms/FormMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessageScript *g_script = nullptr;

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationName() : title;
}
} // namespace

namespace FormMessages {

void Show(QWidget *parent, const QString &text, const QString &title)
{
    if (g_script) {
        g_script->Answer(text, titleOr(title), false);
        return;
    }
    QMessageBox::information(parent, titleOr(title), text);
}

bool AskYesNo(QWidget *parent, const QString &text, const QString &title)
{
    if (g_script)
        return g_script->Answer(text, titleOr(title), true);
    return QMessageBox::question(parent, titleOr(title), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace FormMessages

MessageScript::MessageScript(QList<bool> answers, bool whenScriptEnds)
    : m_answers(std::move(answers)), m_whenScriptEnds(whenScriptEnds), m_previous(g_script)
{
    g_script = this;
}

MessageScript::~MessageScript() { g_script = m_previous; }

MessageScript *MessageScript::Current() { return g_script; }

bool MessageScript::Answer(const QString &text, const QString &title, bool question)
{
    m_texts.append(text);
    m_titles.append(title);
    if (!question)
        return true;
    ++m_questions;
    // Answers are used up from the front: with {true, false} a third question gets
    // m_whenScriptEnds. Plain messages have returned above and use up none.
    return m_answers.isEmpty() ? m_whenScriptEnds : m_answers.takeFirst();
}
