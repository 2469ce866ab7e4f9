/*
 * A self-contained dialog that needs nothing but an optional parent.
 */
#pragma once

#include <QDialog>

namespace websetup {

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace websetup
