/*
 * Builds the about box once in its constructor: icon at the left, version and note beside it, and
 * an OK button below that accepts the dialog. The caller decides how it is shown.
 */
#include "websetup/CAboutDlg.h"

#include "websetup/WebSetupIcon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace websetup {

CAboutDlg::CAboutDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(tr("RemoteSetupMB40NN 정보"));

    auto *icon = new QLabel(this);
    icon->setPixmap(WebSetupIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto *version = new QLabel(tr("RemoteSetupMB40NN, 버전 1.0"), this);
    auto *note = new QLabel(tr("Opens the recorder's own setup pages."), this);
    auto *ok = new QPushButton(tr("확인"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    // Lets Enter press the button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 14, 12);
    grid->setHorizontalSpacing(16);
    // Spans both text rows; with its top alignment the icon stays level with the version line.
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(version, 0, 1);
    grid->addWidget(note, 1, 1);
    grid->addWidget(ok, 2, 1, Qt::AlignRight);
    // Must come after the grid is filled, since the hint is computed from its contents.
    setFixedSize(sizeHint());
}

} // namespace websetup
