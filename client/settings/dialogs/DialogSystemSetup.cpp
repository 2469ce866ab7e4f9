#include "client/settings/dialogs/DialogSystemSetup.h"

DialogSystemSetup::DialogSystemSetup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogSystemSetup"));
    setWindowTitle(tr("System Setup"));
}
