/*
 * Declares the E-map form as a set of plain pointers, null until setupUi fills them. The form
 * deletes nothing, since the objects belong to the page passed to setupUi, so the pointers must
 * not be used after that page is gone.
 */
#pragma once

#include <QtGlobal>

// Only pointers are declared here, so forward declarations are enough.
class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The form of the E-map page: a title bar (kept hidden) above the layout that holds the canvas, and the
// page's menu actions.
class Ui_WidgetTabEmap
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_TitleBar = nullptr;
    QHBoxLayout *horizontalLayout_7 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QWidget *widget_FrameIcon = nullptr;
    QLabel *labelWindowTitle = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *pushButton_Comback = nullptr;
    QLabel *label_Space = nullptr;
    QPushButton *pushButton_Minimize = nullptr;
    QPushButton *pushButton_Restore = nullptr;
    QPushButton *pushButton_Max = nullptr;
    QPushButton *pushButton_AppExit = nullptr;
    QVBoxLayout *verticalLayout_Emap = nullptr;
    QAction *actionEditMode = nullptr;
    QAction *actionEditExit = nullptr;
    QAction *actionChangeBaseImage = nullptr;
    QAction *actionFloat = nullptr;
    QAction *actionRename = nullptr;
    QAction *actionMapScaleMode = nullptr;
    QAction *actionMapFitMode = nullptr;
    QAction *actionInitialize_Tab = nullptr;
    QAction *actionConnect = nullptr;
    QAction *actionDisconnect = nullptr;

    // Call once per page and before any member is used; it calls retranslateUi itself.
    void setupUi(QWidget *WidgetTabEmap);
    void retranslateUi(QWidget *WidgetTabEmap);
};
