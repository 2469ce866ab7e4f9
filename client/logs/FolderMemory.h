#pragma once

#include "client/settings/ListFileStore.h"

#include <QByteArray>
#include <QString>

// The folder of the operator's last file or folder choice, kept as the text of CurrentDirectory in
// Systemsetupinfo.xml so that every chooser of every window starts there, also after a restart.
//
// The file also holds the settings and the local accounts, so only the text of that one element is
// replaced: every other byte stays as it was and the file is replaced atomically (owner-only).
class FolderMemory
{
public:
    // store: the settings folder; the default is the documents folder.
    explicit FolderMemory(settings::ListFileStore store = settings::ListFileStore());

    // The remembered folder, or the settings folder itself when none is remembered.
    QString load() const;
    // Remembers the folder part of a chosen path. False when nothing was written: the file is missing,
    // empty, damaged or has no CurrentDirectory element, or it could not be replaced.
    bool save(const QString &chosenPath) const;

    // "/a/b/c.txt" gives "/a/b/"; "/a/b" gives "/a/" (the folder holding it); a text without '/' stays whole.
    static QString folderOf(const QString &path);
    // The start text of an open or save chooser: "/a/b/" gives "/a/b", "/x/name.txt" gives "/x".
    static QString fileChooserStart(const QString &text);
    // The file bytes with the element's text replaced; empty when the element is missing or the bytes are
    // not a well-formed UTF-8 document, or one nested far deeper than the settings file ever is.
    static QByteArray withCurrentDirectory(const QByteArray &file, const QString &folder);

private:
    settings::ListFileStore m_store;
};
