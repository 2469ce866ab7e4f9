#pragma once

#include <QString>

#include <functional>

class M4Settings;

// The File menu's Save and Open of ".zvx" settings files. Save commits the visible page first and reports 265
// only after the whole file is written; Open takes a file only when its model code and length fit, and then
// switches the variant and lays the pages out again. A refused or unreadable file changes nothing.
class M4FileCommands
{
public:
    struct Hooks
    {
        std::function<bool()> commit;                 // the visible page's commit; false stops the save
        std::function<void()> focusFirstPage;         // the focus goes to the first page button
        std::function<QString(int textId)> text;      // a language text
        // Asks for a file: (save, title, filter) -> path, empty when cancelled.
        std::function<QString(bool save, const QString &title, const QString &filter)> chooseFile;
        std::function<void(const QString &text, const QString &title)> message;
        // After an open: caption, page layout, the first entries of the three channel lists, the refresh.
        std::function<void()> showOpened;
    };

    static inline const QString kFilter = QStringLiteral("Fastrig_M4 File (*.zvx)");

    M4FileCommands(M4Settings &settings, Hooks hooks) : m_settings(settings), m_hooks(std::move(hooks)) {}

    void Menu_Save_Click();
    void Menu_Open_Click();
    // True while an open fills the pages: choosing the schedule mode then opens no dialog.
    bool FileLoading() const { return m_loading; }

private:
    M4Settings &m_settings;
    Hooks m_hooks;
    bool m_loading = false;
};
