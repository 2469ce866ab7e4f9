#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DialogMessageBox;

// Answers message boxes in place of the operator. While one is installed, DialogMessageBox::exec() asks it
// for the button that closes the box instead of running a modal loop; tests of any window install a
// ScriptedMessages for the length of a test.
class MessagePresenter
{
public:
    struct Answer
    {
        int button = 1;       // 0 Cancel (also Escape or the close button), 1 OK, 2..4 the added buttons
        bool checked = false; // the check box as the operator leaves it, when it is shown
    };

    virtual ~MessagePresenter() = default;
    virtual Answer answer(const DialogMessageBox &box) = 0;

    // The installed presenter, or null when boxes run modally.
    static MessagePresenter *current();
    static void install(MessagePresenter *presenter);
};

// Answers boxes from a script, in order, and remembers every box it answered. Installed for its lifetime.
class ScriptedMessages : public MessagePresenter
{
public:
    struct Shown
    {
        QString message;
        QStringList addedButtons;
        QString checkBoxText; // empty when no check box was shown
        bool titleBar = false;
    };

    explicit ScriptedMessages(QList<Answer> script = {}, Answer whenScriptEnds = {0, false});
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    Answer answer(const DialogMessageBox &box) override;

    const QList<Shown> &shown() const { return m_shown; }
    QStringList messages() const;

private:
    QList<Answer> m_script;
    Answer m_whenScriptEnds;
    QList<Shown> m_shown;
    MessagePresenter *m_previous;
};
