#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The installers' message boxes: a text with an OK button, or a Yes/No question, titled with the program's name.
// While a MessageScript is installed the boxes are answered by it instead of running modally (tests).
namespace FormMessages {

void Show(QWidget *parent, const QString &text, const QString &title = QString());
bool AskYesNo(QWidget *parent, const QString &text, const QString &title = QString());

} // namespace FormMessages

// Answers the installers' boxes in order and remembers every text shown. Installed for its lifetime.
class MessageScript
{
public:
    explicit MessageScript(QList<bool> answers = {}, bool whenScriptEnds = false);
    ~MessageScript();
    MessageScript(const MessageScript &) = delete;
    MessageScript &operator=(const MessageScript &) = delete;

    // Called by the boxes: records the text and gives the next answer (true for OK or Yes).
    bool Answer(const QString &text, const QString &title, bool question);

    const QStringList &texts() const { return m_texts; }
    const QStringList &titles() const { return m_titles; }
    int questions() const { return m_questions; }
    static MessageScript *Current();

private:
    QList<bool> m_answers;
    bool m_whenScriptEnds;
    QStringList m_texts;
    QStringList m_titles;
    int m_questions = 0;
    MessageScript *m_previous;
};
