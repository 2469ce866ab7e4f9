/*
 * Builds the play list window and keeps its rows in step with a PlayListModel. The model holds the
 * files, their order and the playing and refused marks; the list widget is only a view, cleared
 * and refilled by Rebuild after a change. Button slots read the current row, change the model and
 * rebuild, while opening, closing and the repeat mode are passed on as playEventEmited commands.
 * List row n must stay model row n, because current rows are handed to the model as they are.
 */
#include "player/playListWindow.h"

#include "client/logs/DialogMessageBox.h"
#include "player/FlatButton.h"
#include "player/PlayCommand.h"
#include "player/PlayerLog.h"
#include "player/QListWidgetDrag.h"

#include <QFileDialog>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSizeGrip>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Row icons: the first for the playing file, the second for the others; a refused file gets a
// warning sign instead.
const QString kConnected = QStringLiteral(":/PlayList/Res/Skin01/PlayList/Connected.png");
const QString kDisconnected = QStringLiteral(":/PlayList/Res/Skin01/PlayList/Disconnected.png");

} // namespace

// Builds the widgets in code and wires them by hand. The wiring looks buttons up by object name,
// so it has to come after they are made, and a renamed button needs its entry in the table renamed
// too.
playListWindow::playListWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("playListWindow"));
    resize(240, 480);
    setMinimumSize(200, 400);
    setWindowTitle(tr("Play list"));
    chooseFiles = [](QWidget *w, const QString &folder) {
        return QFileDialog::getOpenFileNames(w, playListWindow::tr("Open File"), folder,
                                             playListWindow::tr("Data (*.vqb);;Clip File (*.exe);;All (*.*)"));
    };

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *listRow = new QHBoxLayout;
    listRow->setObjectName(QStringLiteral("horizontalLayout_PlayList"));
    listRow->setContentsMargins(3, 0, 3, 0);
    m_plistWidget = new QListWidgetDrag(central);
    m_plistWidget->setObjectName(QStringLiteral("m_plistWidget"));
    m_plistWidget->SetModel(&m_model);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setVerticalStretch(100);
    m_plistWidget->setSizePolicy(policy);
    m_plistWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_plistWidget->setAlternatingRowColors(true);
    m_plistWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_plistWidget->setFocusPolicy(Qt::NoFocus);
    listRow->addWidget(m_plistWidget);
    column->addLayout(listRow);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(3, 0, 3, 3);
    auto *panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("widget_Botton"));
    panel->setMinimumHeight(39);
    auto *grid = new QGridLayout(panel);
    grid->setSpacing(3);
    grid->setContentsMargins(0, 5, 0, 15);
    grid->addWidget(MakeButton("pushButton_PL_Add", 28, tr("Add")), 1, 0);
    grid->addWidget(MakeButton("pushButton_PL_Del", 28, tr("Delete")), 1, 1);
    // The two expanding spacers, in columns 2 and 5, share the spare width and hold the repeat
    // buttons between the edit and move buttons. A hidden button takes no space, so swapping the
    // two keeps the place.
    grid->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    m_repeatUse = MakeButton("pushButton_RotationMode_Use", 40, tr("Repeat"));
    m_repeatNUse = MakeButton("pushButton_RotationMode_NUse", 40, tr("No repeat"));
    grid->addWidget(m_repeatUse, 1, 3);
    grid->addWidget(m_repeatNUse, 1, 4);
    grid->addItem(new QSpacerItem(40, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 5);
    grid->addWidget(MakeButton("pushButton_PL_Up", 28, tr("List move up")), 1, 6);
    grid->addWidget(MakeButton("pushButton_PL_Down", 28, tr("List move down")), 1, 8);
    buttonRow->addWidget(panel);
    auto *grip = new QSizeGrip(panel);
    grip->setObjectName(QStringLiteral("widgetSizeControl"));
    grip->setFixedSize(11, 11);
    buttonRow->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
    column->addLayout(buttonRow);
    setCentralWidget(central);
    // The pair starts with Repeat visible; each click swaps them, so one of the two is offered at
    // a time.
    m_repeatNUse->hide();

    const std::pair<const char *, void (playListWindow::*)()> wiring[] = {
        {"pushButton_PL_Add", &playListWindow::on_pushButton_PL_Add_clicked},
        {"pushButton_PL_Del", &playListWindow::on_pushButton_PL_Del_clicked},
        {"pushButton_PL_Up", &playListWindow::on_pushButton_PL_Up_clicked},
        {"pushButton_PL_Down", &playListWindow::on_pushButton_PL_Down_clicked},
        {"pushButton_RotationMode_Use", &playListWindow::on_pushButton_RotationMode_Use_clicked},
        {"pushButton_RotationMode_NUse", &playListWindow::on_pushButton_RotationMode_NUse_clicked},
    };
    // The on_..._clicked names do not connect themselves, as connectSlotsByName is not called
    // here; calling it as well would run a slot twice per click.
    for (const auto &[name, slot] : wiring)
        connect(findChild<QPushButton *>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    connect(m_plistWidget, &QListWidget::doubleClicked, this, &playListWindow::on_listWidget_doubleClicked);
    connect(m_plistWidget, &QListWidget::clicked, this, &playListWindow::on_listWidget_clicked);
}

QPushButton *playListWindow::MakeButton(const char *name, int side, const QString &tip)
{
    return MakeFlatButton(this, name, side, tip);
}

// Refills the list from the model and selects row `select`; a value outside 0..Count()-1 leaves no
// row selected.
void playListWindow::Rebuild(int select)
{
    // This also loses the current row, so callers that want to keep it read it beforehand.
    m_plistWidget->clear();
    for (int row = 0; row < m_model.Count(); ++row) {
        auto *item = new QListWidgetItem(QIcon(m_model.IsPlaying(row) ? kConnected : kDisconnected), m_model.Name(row));
        item->setToolTip(m_model.Path(row));
        if (m_model.IsRefused(row)) {
            // A file the player cannot play says so in its own row.
            item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
            item->setForeground(QColor(0xE0, 0x40, 0x40));
            // Both values go into one arg call, so a "%2" inside a path is not taken for the
            // reason's place.
            item->setToolTip(tr("%1\nThis file cannot be played: %2").arg(m_model.Path(row), m_model.RefusalReason(row)));
        }
        m_plistWidget->addItem(item);
    }
    if (select >= 0 && select < m_model.Count())
        m_plistWidget->setCurrentRow(select);
    else
        m_plistWidget->setCurrentRow(-1);
}

void playListWindow::SetFileList(const QStringList &paths)
{
    m_model.SetFileList(paths);
    Rebuild(-1);
}

// The selection is kept by row number and is independent of the playing mark.
void playListWindow::SetPlayingFile(const QString &path)
{
    const int row = m_plistWidget->currentRow();
    m_model.SetPlayingFile(path);
    Rebuild(row);
}

void playListWindow::SetRefusedFile(const QString &path, const QString &reason)
{
    const int row = m_plistWidget->currentRow();
    m_model.SetRefused(path, reason);
    m_model.ClearPlaying(); // also when the refused file is not listed: the one before it was closed
    Rebuild(row);
}

void playListWindow::on_pushButton_PL_Add_clicked()
{
    // The folder is read through the pointer at each click, so later changes to the caller's
    // string count; that string must stay alive as long as it is set here.
    const QStringList chosen = chooseFiles(this, m_openDirectory ? *m_openDirectory : QString());
    if (chosen.isEmpty())
        return;
    if (m_model.Add(chosen) > 0)
        Rebuild(m_plistWidget->currentRow());
}

void playListWindow::on_pushButton_PL_Del_clicked()
{
    const int row = m_plistWidget->currentRow();
    if (row < 0 || row >= m_model.Count())
        return;
    qCDebug(lcPlayer) << "Delete" << m_model.Name(row);
    if (m_model.IsPlaying(row)) {
        DialogMessageBox box(this);
        box.SetMessage(tr("Playing file will be deleted from the file list. Do you want to continue?"));
        if (box.exec() != QDialog::Accepted)
            return;
        // Sent before Remove, while the model still has the path. playThread takes PC_FileOpen
        // with first value 0 as a close. The list is a local, so a receiver must copy it during
        // the emit.
        QStringList playing{m_model.PlayingPath()};
        emit playEventEmited(PC_FileOpen, 0, 0, &playing);
    }
    m_model.Remove(row);
    // The same number now means the following file: deleting row 1 of 3 selects the former row 2,
    // while deleting row 2 leaves Count() at 2 and nothing selected.
    Rebuild(row);
}

void playListWindow::on_pushButton_PL_Up_clicked()
{
    // The model returns the row to select after the move.
    Rebuild(m_model.MoveUp(m_plistWidget->currentRow()));
}

void playListWindow::on_pushButton_PL_Down_clicked()
{
    // With fewer than two rows there is nothing to swap, and the list is not rebuilt.
    if (m_model.Count() < 2)
        return;
    Rebuild(m_model.MoveDown(m_plistWidget->currentRow()));
}

// Sends 0 and offers the other button, whose click sends 1.
void playListWindow::on_pushButton_RotationMode_Use_clicked()
{
    m_repeatUse->hide();
    m_repeatNUse->show();
    emit playEventEmited(PC_RotationMode, 0, 0, nullptr);
}

void playListWindow::on_pushButton_RotationMode_NUse_clicked()
{
    m_repeatNUse->hide();
    m_repeatUse->show();
    emit playEventEmited(PC_RotationMode, 1, 0, nullptr);
}

// Asks for the clicked file to be opened, first value 1. An invalid index falls back on the
// current row; if that is out of range too, the command still goes out with an empty list, which
// playThread answers as a refused open.
void playListWindow::on_listWidget_doubleClicked(const QModelIndex &index)
{
    const int row = index.isValid() ? index.row() : m_plistWidget->currentRow();
    QStringList paths;
    if (row >= 0 && row < m_model.Count())
        paths << m_model.Path(row);
    qCDebug(lcPlayer) << "Double Click" << paths;
    emit playEventEmited(PC_FileOpen, 1, 0, &paths);
}
