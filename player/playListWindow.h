#pragma once

#include "player/PlayListModel.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

class QListWidgetDrag;
class QPushButton;
class QSizeGrip;
class QModelIndex;

// The player's play list: a window of its own listing the block files the player knows, with Add,
// Delete, Up, Down and the repeat switch. Every action goes to the main window through playEventEmited.
class playListWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit playListWindow(QWidget *parent = nullptr);

    void SetOpenDirectory(const QString *folder) { m_openDirectory = folder; }
    void SetFileList(const QStringList &paths);
    void SetPlayingFile(const QString &path);
    void SetRefusedFile(const QString &path, const QString &reason);
    QString GetNextFile() const { return m_model.GetNextFile(); }

    const PlayListModel &Model() const { return m_model; }
    QListWidgetDrag *List() const { return m_plistWidget; }
    // The Add dialog; tests put a script in its place.
    std::function<QStringList(QWidget *, const QString &)> chooseFiles;

signals:
    void playEventEmited(int command, int value1, int value2, QStringList *pstrListFilePath);

public slots:
    void on_pushButton_PL_Add_clicked();
    void on_pushButton_PL_Del_clicked();
    void on_pushButton_PL_Up_clicked();
    void on_pushButton_PL_Down_clicked();
    void on_pushButton_RotationMode_Use_clicked();
    void on_pushButton_RotationMode_NUse_clicked();
    void on_listWidget_doubleClicked(const QModelIndex &index);
    void on_listWidget_clicked(const QModelIndex &) {}

private:
    void Rebuild(int select);
    QPushButton *MakeButton(const char *name, int side, const QString &tip);

    const QString *m_openDirectory = nullptr;
    PlayListModel m_model;
    QListWidgetDrag *m_plistWidget = nullptr;
    QPushButton *m_repeatUse = nullptr;
    QPushButton *m_repeatNUse = nullptr;
};
