#pragma once

#include <QStringList>

// The files the tool leaves in its work folder and takes away when it ends: the snapshots, the
// downloaded and working configuration, the upload file (it holds the recorder's accounts) and the
// recorder's log files. Nothing else in the folder is touched.
class WorkFiles
{
public:
    static QStringList Names();
    // Deletes each file of the list that exists, read-only ones and links included.
    static void CleanUp(const QString &workFolder);
};
