#pragma once

#include <QFileDialog>

#include <functional>

// The file and folder choosers of the client: each starts in the folder chosen last (in any window, also
// before a restart) and remembers the folder of the new choice.
class QFileDialogExt : public QFileDialog
{
public:
    enum class Kind { ExistingDirectory, SaveFileName, OpenFileName };
    struct Request
    {
        Kind kind;
        QWidget *parent;
        QString caption;
        QString start; // the text the chooser opens with
        QString filter;
        QString *selectedFilter;
        Options options;
    };
    // Stands in for the operator in tests: gets the request in place of the modal chooser.
    using Chooser = std::function<QString(const Request &)>;

    static QString getExistingDirectory(QWidget *parent = nullptr, const QString &caption = {},
                                        const QString &dir = {}, Options options = ShowDirsOnly);
    static QString getSaveFileName(QWidget *parent = nullptr, const QString &caption = {}, const QString &dir = {},
                                   const QString &filter = {}, QString *selectedFilter = nullptr,
                                   Options options = {});
    static QString getOpenFileName(QWidget *parent = nullptr, const QString &caption = {}, const QString &dir = {},
                                   const QString &filter = {}, QString *selectedFilter = nullptr,
                                   Options options = {});

    static QString LoadCurrentDirectory();
    static void SaveCurrentDirectory(const QString &path);

    // An empty chooser brings back the real dialogs.
    static void SetChooser(Chooser chooser);

private:
    static QString choose(Request request);
};
