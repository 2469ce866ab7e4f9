/*
 * Wraps three static choosers of QFileDialog so that they share one remembered folder. Each packs
 * its arguments into a Request and passes it to choose(), which fills in the start folder, runs
 * the real dialog or the installed override, and stores the folder of a choice that was made.
 */
#include "client/logs/QFileDialogExt.h"

#include "client/logs/FolderMemory.h"

namespace {

QFileDialogExt::Chooser &chooserOverride()
{
    // A function-local static is built on first use, so it does not depend on the initialization
    // order of other globals.
    static QFileDialogExt::Chooser chooser;
    return chooser;
}

} // namespace

QString QFileDialogExt::LoadCurrentDirectory()
{
    return FolderMemory().load();
}

void QFileDialogExt::SaveCurrentDirectory(const QString &path)
{
    (void)FolderMemory().save(path);
}

void QFileDialogExt::SetChooser(Chooser chooser)
{
    chooserOverride() = std::move(chooser);
}

QString QFileDialogExt::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                             Options options)
{
    return choose({Kind::ExistingDirectory, parent, caption, dir, {}, nullptr, options});
}

QString QFileDialogExt::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter, QString *selectedFilter, Options options)
{
    return choose({Kind::SaveFileName, parent, caption, dir, filter, selectedFilter, options});
}

QString QFileDialogExt::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter, QString *selectedFilter, Options options)
{
    return choose({Kind::OpenFileName, parent, caption, dir, filter, selectedFilter, options});
}

QString QFileDialogExt::choose(Request r)
{
    if (r.start.isEmpty())
        r.start = LoadCurrentDirectory();
    // A remembered "/a/b/" becomes "/a/b" for a file chooser, while a folder chooser keeps the
    // text as it is.
    if (r.kind != Kind::ExistingDirectory)
        r.start = FolderMemory::fileChooserStart(r.start);

    QString path;
    if (chooserOverride()) {
        path = chooserOverride()(r);
    } else {
        switch (r.kind) {
        case Kind::ExistingDirectory:
            path = QFileDialog::getExistingDirectory(r.parent, r.caption, r.start, r.options);
            break;
        case Kind::SaveFileName:
            path = QFileDialog::getSaveFileName(r.parent, r.caption, r.start, r.filter, r.selectedFilter, r.options);
            break;
        case Kind::OpenFileName:
            path = QFileDialog::getOpenFileName(r.parent, r.caption, r.start, r.filter, r.selectedFilter, r.options);
            break;
        }
    }
    // An empty path means nothing was chosen, so the remembered folder stays. Choosing the folder
    // "/a/b" stores "/a/", the folder that holds it.
    if (!path.isEmpty())
        SaveCurrentDirectory(path);
    return path;
}
