/*
 * Gives the main window's code typed access to its form through public pointers to actions,
 * layouts and controls. setupUi has to run before a pointer is used: the class has no constructor
 * and no member initialisers, so in a plainly declared object the pointers are indeterminate until
 * they are assigned. It has no destructor either, so destroying the object deletes none of the
 * widgets; their lifetime rests with Qt's parent-child ownership.
 */
#pragma once

#include <QtGlobal>

// The class holds only pointers, so these names are enough and the header pulls in no widget
// headers. A source file that calls into a member must include that Qt class's header itself.
class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QMainWindow;
class QMenu;
class QMenuBar;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolBox;
class QVBoxLayout;
class QWidget;

// The main window's form: every action, menu, tool box page and the PTZ and network-status controls, under the
// object names the style sheet and the by-name slot wiring rely on. The window adds its own widgets afterwards.
class Ui_MainWindow
{
public:
    // The layout actions run from 1X1 to 6X6 and then jump to 8X8, so code that walks over grid
    // sizes can't treat them as a consecutive series.
    QAction *actionMenuSystemSetup, *actionExit, *actionAbout, *actionReloadstylesheet, *actionFit_to_screen,
        *actionFit_to_video, *actionDevice_Manager, *actionLog_Viewer, *actionMain_Toolbar, *actionRemote_Toolbar,
        *actionFunction_Toolbar, *actionControl_Panel, *actionEvent_View_Panel, *actionLayout_1X1,
        *actionLayout_2X2, *actionLayout_3X3, *actionLayout_4X4, *actionLayout_5X5, *actionLayout_6X6,
        *actionLayout_8X8, *actionLog_View_Panel, *actionUnmapping_Screen, *actionFreeze_Screen, *actionSaveImage,
        *actionSaveAvi, *actionSaveImageAs, *actionSaveAviAs, *actionSaveImageDefault, *actionSaveAviDefault,
        *actionFull_Screen, *actionUpgrade, *actionZoom_mode_x_1, *actionZoom_mode_x_2, *actionZoom_mode_x_3,
        *actionZoom_mode_x_4, *actionScreenPTZ, *actionConnect, *actionDisconnect, *actionLogout, *actionLogin,
        *actionSearch_1, *actionSearch_2, *actionSearch_3;

    QWidget *centralWidget;
    QHBoxLayout *horizontalLayout_3;
    QVBoxLayout *verticalLayout_Left;
    QVBoxLayout *verticalLayout_Right;
    QToolBox *toolBoxMain;
    QWidget *page_DeviceList;
    QVBoxLayout *verticalLayout_2;
    QHBoxLayout *horizontalLayout_Logo;
    QHBoxLayout *horizontalLayout_ConnectButtons;
    QPushButton *btnSelectItemConnect, *btnSelectItemDisconnect, *btnSearch, *btnAdd, *btnDel, *btnEdit;
    QHBoxLayout *horizontalLayout_DeviceTree;
    QWidget *page_PTZ;
    QVBoxLayout *verticalLayout_3;
    QHBoxLayout *horizontalLayout_PTZ_Direction;
    QVBoxLayout *verticalLayout_CameraControl;
    QHBoxLayout *horizontalLayout_Speed;
    QPushButton *pushButton_MenuOpen;
    QSlider *horizontalSlider_Speed;
    QPushButton *pushButton_FocusNear, *pushButton_FocusFar, *pushButton_ZoomOut, *pushButton_ZoomIn,
        *pushButton_IrisOpen, *pushButton_IrisClose;
    QWidget *widgetFocus, *widgetZoom, *widgetIris;
    QLabel *label_Focus, *label_Zoom, *label_Iris; // the captions between each row's two buttons
    QWidget *widgetPresetNumber;
    QComboBox *comboBox_PresetPosition;
    QWidget *widgetPresetButtons;
    QWidget *horizontalWidget_Buttons;
    QPushButton *pushButton_PresetMove, *pushButton_PresetSet;
    QGroupBox *groupBox_Preset;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    QGridLayout *gridLayout_2;
    QWidget *widgetNetworkStatus;
    QVBoxLayout *verticalLayout_5;
    QVBoxLayout *verticalLayout_Status;
    QPushButton *pushButton_PageNetworkStatus;
    QMenuBar *menuBar;
    QMenu *menuFile, *menuView, *menuPanel, *menuLayouts, *menuTools, *menuHelp;

    void setupUi(QMainWindow *window);
    // By Qt's convention for form classes this sets the visible texts, apart from building the
    // widgets, so it can be called again after a language change, but only once setupUi has run.
    void retranslateUi(QMainWindow *window);
};
