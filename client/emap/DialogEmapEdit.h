#pragma once

#include "client/settings/VMEMapItemInfo.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>

#include <memory>

class Ui_DialogEmapEdit;

// The logic the camera, sensor and alarm item editors share: lists filled from the kind's icon folder and
// the program's font folder, the item's values shown, the choices handed back by sig_ItemChanged on OK.
// Modeless; the canvas keeps one per kind and reuses it.
class DialogEmapEdit : public QDialog
{
    Q_OBJECT

public:
    ~DialogEmapEdit() override;

    // Takes a copy of the item and its index in the canvas's list and shows the item's values.
    bool SetItemInfo(settings::VMEMapItemInfo item, int index);
    const QStringList &IconPaths() const { return m_iconPaths; }

signals:
    void sig_ItemChanged(settings::VMEMapItemInfo sItemData, int iIndex);

public slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

protected:
    // form: the kind's form, set up here; iconFolder: below the program folder.
    DialogEmapEdit(QWidget *parent, std::unique_ptr<Ui_DialogEmapEdit> form, const QByteArray &iconFolder);
    // "%1 Camera Icon Edit Mode" and its siblings, translated in the dialog's context.
    virtual QString EditTitle() const = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fillIcons(const QString &folder);
    void fillFonts(const QString &folder);
    void showItem();
    QString editTitle() const;

    std::unique_ptr<Ui_DialogEmapEdit> m_form;
    QPoint m_dragAnchor;
    QString m_programFolder;
    QStringList m_iconPaths;
    settings::VMEMapItemInfo m_item;
    int m_index = 0;
    bool m_itemSet = false;
    bool m_popupShownChecked = false;
};
