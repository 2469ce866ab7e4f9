/*
 * Runs the save and open commands as a chain of hooks around M4SettingsFile, stopping at the first
 * step that fails or is cancelled. The commit, focusFirstPage and showOpened hooks may be left
 * empty; chooseFile, text and message are called untested and must be set.
 */
#include "fastrig_m4/edit/M4FileCommands.h"

#include "fastrig_m4/M4SettingsFile.h"

#include <QCoreApplication>

namespace {
QString tr(const char *text) { return QCoreApplication::translate("M4FileCommands", text); }
} // namespace

void M4FileCommands::Menu_Save_Click()
{
    if (m_hooks.commit && !m_hooks.commit())
        return;
    if (m_hooks.focusFirstPage)
        m_hooks.focusFirstPage();
    const QString path = m_hooks.chooseFile(true, m_hooks.text(268), kFilter);
    if (path.isEmpty())
        return;
    const M4SettingsFile::Result r = M4SettingsFile::Save(path, m_settings);
    if (r.status != M4SettingsFile::Status::Ok) {
        m_hooks.message(tr("The settings file could not be saved: %1").arg(r.error), QString());
        return;
    }
    m_hooks.message(m_hooks.text(265), m_hooks.text(266));
}

void M4FileCommands::Menu_Open_Click()
{
    const QString path = m_hooks.chooseFile(false, m_hooks.text(267), kFilter);
    if (path.isEmpty())
        return;
    const M4SettingsFile::Result r = M4SettingsFile::Open(path, m_settings);
    // Refused has a language text of its own, so it is tested before the general failure, which
    // reports the error string.
    if (r.status == M4SettingsFile::Status::Refused) {
        m_hooks.message(m_hooks.text(274), QString());
        return;
    }
    if (r.status != M4SettingsFile::Status::Ok) {
        m_hooks.message(tr("The settings file could not be read: %1").arg(r.error), QString());
        return;
    }
    // Set only around the refill, so handlers run by it can ask FileLoading.
    m_loading = true;
    if (m_hooks.showOpened)
        m_hooks.showOpened();
    m_loading = false;
}
