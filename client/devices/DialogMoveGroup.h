#pragma once

#include "client/net/GroupInfo.h"

#include <QDialog>
#include <QList>

#include <memory>

class Ui_DialogMoveGroup;

// Asks for the group the selected devices of the device manager move to. It only offers the groups in use
// and changes no list; the caller reads the choice after exec().
class DialogMoveGroup : public QDialog
{
    Q_OBJECT

public:
    explicit DialogMoveGroup(QWidget *parent = nullptr);
    ~DialogMoveGroup() override;

    void SetGroupList(const QList<GROUPINFO> &groups);
    QString GetGroupName() const;
    // -1 when the list has no current entry.
    int GetGroupID() const;

    // 1 after OK, 0 after Cancel; a DialogRunner answers in tests.
    int exec() override;

public slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    std::unique_ptr<Ui_DialogMoveGroup> ui;
};
