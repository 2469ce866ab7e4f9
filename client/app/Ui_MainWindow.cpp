#include "client/app/Ui_MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

QAction *makeAction(QMainWindow *w, const char *name, bool checkable = false)
{
    auto *a = new QAction(w);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    a->setFont(w->font());
    return a;
}

QPushButton *makeButton(QWidget *parent, const char *name, bool square = true)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    if (square)
        b->setFixedSize(24, 24);
    return b;
}

QWidget *makeSpacerWidget(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return w;
}

} // namespace

void Ui_MainWindow::setupUi(QMainWindow *w)
{
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("MainWindow"));
    w->resize(1198, 688);
    w->setMinimumSize(1198, 688);
    w->setFont(QFont(QStringLiteral("Verdana")));
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setIconSize(QSize(24, 24));
    w->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks
                      | QMainWindow::ForceTabbedDocks);

    actionMenuSystemSetup = makeAction(w, "actionMenuSystemSetup");
    actionExit = makeAction(w, "actionExit");
    actionAbout = makeAction(w, "actionAbout");
    actionReloadstylesheet = makeAction(w, "actionReloadstylesheet");
    actionFit_to_screen = makeAction(w, "actionFit_to_screen");
    actionFit_to_video = makeAction(w, "actionFit_to_video");
    actionDevice_Manager = makeAction(w, "actionDevice_Manager");
    actionLog_Viewer = makeAction(w, "actionLog_Viewer");
    actionMain_Toolbar = makeAction(w, "actionMain_Toolbar", true);
    actionRemote_Toolbar = makeAction(w, "actionRemote_Toolbar", true);
    actionFunction_Toolbar = makeAction(w, "actionFunction_Toolbar", true);
    actionControl_Panel = makeAction(w, "actionControl_Panel", true);
    actionEvent_View_Panel = makeAction(w, "actionEvent_View_Panel", true);
    actionLayout_1X1 = makeAction(w, "actionLayout_1X1");
    actionLayout_2X2 = makeAction(w, "actionLayout_2X2");
    actionLayout_3X3 = makeAction(w, "actionLayout_3X3");
    actionLayout_4X4 = makeAction(w, "actionLayout_4X4");
    actionLayout_5X5 = makeAction(w, "actionLayout_5X5");
    actionLayout_6X6 = makeAction(w, "actionLayout_6X6");
    actionLayout_8X8 = makeAction(w, "actionLayout_8X8");
    actionLog_View_Panel = makeAction(w, "actionLog_View_Panel", true);
    actionUnmapping_Screen = makeAction(w, "actionUnmapping_Screen");
    actionFreeze_Screen = makeAction(w, "actionFreeze_Screen", true);
    actionSaveImage = makeAction(w, "actionSaveImage");
    actionSaveAvi = makeAction(w, "actionSaveAvi", true);
    actionSaveImageAs = makeAction(w, "actionSaveImageAs");
    actionSaveAviAs = makeAction(w, "actionSaveAviAs");
    actionSaveImageDefault = makeAction(w, "actionSaveImageDefault");
    actionSaveAviDefault = makeAction(w, "actionSaveAviDefault");
    actionFull_Screen = makeAction(w, "actionFull_Screen", true);
    actionUpgrade = makeAction(w, "actionUpgrade");
    actionZoom_mode_x_1 = makeAction(w, "actionZoom_mode_x_1", true);
    actionZoom_mode_x_2 = makeAction(w, "actionZoom_mode_x_2", true);
    actionZoom_mode_x_3 = makeAction(w, "actionZoom_mode_x_3", true);
    actionZoom_mode_x_4 = makeAction(w, "actionZoom_mode_x_4", true);
    actionScreenPTZ = makeAction(w, "actionScreenPTZ", true);
    actionConnect = makeAction(w, "actionConnect");
    actionDisconnect = makeAction(w, "actionDisconnect");
    actionLogout = makeAction(w, "actionLogout");
    actionLogin = makeAction(w, "actionLogin");
    actionSearch_1 = makeAction(w, "actionSearch_1");
    actionSearch_2 = makeAction(w, "actionSearch_2");
    actionSearch_3 = makeAction(w, "actionSearch_3");

    centralWidget = new QWidget(w);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    centralWidget->setAutoFillBackground(true);
    horizontalLayout_3 = new QHBoxLayout(centralWidget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_Left = new QVBoxLayout;
    verticalLayout_Left->setObjectName(QStringLiteral("verticalLayout_Left"));
    verticalLayout_Right = new QVBoxLayout;
    verticalLayout_Right->setObjectName(QStringLiteral("verticalLayout_Right"));

    toolBoxMain = new QToolBox(centralWidget);
    toolBoxMain->setObjectName(QStringLiteral("toolBoxMain"));
    toolBoxMain->setMinimumWidth(250);
    toolBoxMain->setFrameShape(QFrame::NoFrame);

    // Page 0: the device list.
    page_DeviceList = new QWidget;
    page_DeviceList->setObjectName(QStringLiteral("page_DeviceList"));
    verticalLayout_2 = new QVBoxLayout(page_DeviceList);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout_Logo = new QHBoxLayout;
    horizontalLayout_Logo->setObjectName(QStringLiteral("horizontalLayout_Logo"));
    verticalLayout_2->addLayout(horizontalLayout_Logo);
    horizontalLayout_ConnectButtons = new QHBoxLayout;
    horizontalLayout_ConnectButtons->setObjectName(QStringLiteral("horizontalLayout_ConnectButtons"));
    QFont bold(QStringLiteral("Verdana"));
    bold.setBold(true);
    btnSelectItemConnect = makeButton(page_DeviceList, "btnSelectItemConnect");
    btnSelectItemDisconnect = makeButton(page_DeviceList, "btnSelectItemDisconnect");
    btnSearch = makeButton(page_DeviceList, "btnSearch");
    btnAdd = makeButton(page_DeviceList, "btnAdd");
    btnDel = makeButton(page_DeviceList, "btnDel");
    btnEdit = makeButton(page_DeviceList, "btnEdit");
    for (QPushButton *b : {btnSelectItemConnect, btnSelectItemDisconnect, btnSearch})
        horizontalLayout_ConnectButtons->addWidget(b);
    horizontalLayout_ConnectButtons->addStretch();
    for (QPushButton *b : {btnAdd, btnDel, btnEdit})
        horizontalLayout_ConnectButtons->addWidget(b);
    for (QPushButton *b : {btnSelectItemConnect, btnSelectItemDisconnect, btnSearch, btnAdd, btnDel, btnEdit})
        b->setFont(bold);
    verticalLayout_2->addLayout(horizontalLayout_ConnectButtons);
    horizontalLayout_DeviceTree = new QHBoxLayout;
    horizontalLayout_DeviceTree->setObjectName(QStringLiteral("horizontalLayout_DeviceTree"));
    verticalLayout_2->addLayout(horizontalLayout_DeviceTree, 1);
    toolBoxMain->addItem(page_DeviceList, QString());

    // Page 1: PTZ.
    page_PTZ = new QWidget;
    page_PTZ->setObjectName(QStringLiteral("page_PTZ"));
    verticalLayout_3 = new QVBoxLayout(page_PTZ);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    horizontalLayout_PTZ_Direction = new QHBoxLayout;
    horizontalLayout_PTZ_Direction->setObjectName(QStringLiteral("horizontalLayout_PTZ_Direction"));
    verticalLayout_3->addLayout(horizontalLayout_PTZ_Direction);
    verticalLayout_CameraControl = new QVBoxLayout;
    verticalLayout_CameraControl->setObjectName(QStringLiteral("verticalLayout_CameraControl"));
    horizontalLayout_Speed = new QHBoxLayout;
    horizontalLayout_Speed->setObjectName(QStringLiteral("horizontalLayout_Speed"));
    pushButton_MenuOpen = makeButton(page_PTZ, "pushButton_MenuOpen", false);
    horizontalSlider_Speed = new QSlider(Qt::Horizontal, page_PTZ);
    horizontalSlider_Speed->setObjectName(QStringLiteral("horizontalSlider_Speed"));
    horizontalSlider_Speed->setRange(1, 5);
    horizontalSlider_Speed->setPageStep(1);
    horizontalLayout_Speed->addWidget(pushButton_MenuOpen);
    horizontalLayout_Speed->addWidget(horizontalSlider_Speed);
    verticalLayout_CameraControl->addLayout(horizontalLayout_Speed);
    const auto lensRow = [&](QPushButton *&left, const char *leftName, QWidget *&middle, const char *middleName,
                             QPushButton *&right, const char *rightName) {
        auto *row = new QHBoxLayout;
        left = makeButton(page_PTZ, leftName);
        middle = makeSpacerWidget(page_PTZ, middleName);
        right = makeButton(page_PTZ, rightName);
        row->addWidget(left);
        row->addWidget(middle);
        row->addWidget(right);
        verticalLayout_CameraControl->addLayout(row);
    };
    lensRow(pushButton_FocusNear, "pushButton_FocusNear", widgetFocus, "widgetFocus", pushButton_FocusFar,
            "pushButton_FocusFar");
    lensRow(pushButton_ZoomOut, "pushButton_ZoomOut", widgetZoom, "widgetZoom", pushButton_ZoomIn, "pushButton_ZoomIn");
    lensRow(pushButton_IrisOpen, "pushButton_IrisOpen", widgetIris, "widgetIris", pushButton_IrisClose,
            "pushButton_IrisClose");
    auto *presetRow = new QHBoxLayout;
    widgetPresetNumber = new QWidget(page_PTZ);
    widgetPresetNumber->setObjectName(QStringLiteral("widgetPresetNumber"));
    auto *presetNumberLayout = new QHBoxLayout(widgetPresetNumber);
    presetNumberLayout->setContentsMargins(0, 0, 0, 0);
    comboBox_PresetPosition = new QComboBox(widgetPresetNumber);
    comboBox_PresetPosition->setObjectName(QStringLiteral("comboBox_PresetPosition"));
    presetNumberLayout->addWidget(comboBox_PresetPosition);
    widgetPresetButtons = new QWidget(page_PTZ);
    widgetPresetButtons->setObjectName(QStringLiteral("widgetPresetButtons"));
    auto *presetButtonsLayout = new QHBoxLayout(widgetPresetButtons);
    presetButtonsLayout->setContentsMargins(0, 0, 0, 0);
    horizontalWidget_Buttons = new QWidget(widgetPresetButtons);
    horizontalWidget_Buttons->setObjectName(QStringLiteral("horizontalWidget_Buttons"));
    auto *moveSetLayout = new QHBoxLayout(horizontalWidget_Buttons);
    moveSetLayout->setContentsMargins(0, 0, 0, 0);
    pushButton_PresetMove = makeButton(horizontalWidget_Buttons, "pushButton_PresetMove");
    pushButton_PresetSet = makeButton(horizontalWidget_Buttons, "pushButton_PresetSet");
    moveSetLayout->addWidget(pushButton_PresetMove);
    moveSetLayout->addWidget(pushButton_PresetSet);
    presetButtonsLayout->addWidget(horizontalWidget_Buttons);
    presetRow->addWidget(widgetPresetNumber, 1);
    presetRow->addWidget(widgetPresetButtons);
    verticalLayout_CameraControl->addLayout(presetRow);
    verticalLayout_3->addLayout(verticalLayout_CameraControl);
    groupBox_Preset = new QGroupBox(page_PTZ);
    groupBox_Preset->setObjectName(QStringLiteral("groupBox_Preset"));
    auto *presetBoxLayout = new QVBoxLayout(groupBox_Preset);
    scrollArea = new QScrollArea(groupBox_Preset);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    gridLayout_2 = new QGridLayout(scrollAreaWidgetContents);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(2);
    scrollArea->setWidget(scrollAreaWidgetContents);
    presetBoxLayout->addWidget(scrollArea);
    verticalLayout_3->addWidget(groupBox_Preset, 1);
    toolBoxMain->addItem(page_PTZ, QString());
    if (toolBoxMain->layout())
        toolBoxMain->layout()->setSpacing(3);

    widgetNetworkStatus = new QWidget(centralWidget);
    widgetNetworkStatus->setObjectName(QStringLiteral("widgetNetworkStatus"));
    widgetNetworkStatus->setMinimumHeight(22);
    widgetNetworkStatus->setMaximumHeight(122);
    widgetNetworkStatus->setFixedHeight(122);
    verticalLayout_5 = new QVBoxLayout(widgetNetworkStatus);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    verticalLayout_Status = new QVBoxLayout;
    verticalLayout_Status->setObjectName(QStringLiteral("verticalLayout_Status"));
    verticalLayout_Status->setSpacing(0);
    pushButton_PageNetworkStatus = new QPushButton(widgetNetworkStatus);
    pushButton_PageNetworkStatus->setObjectName(QStringLiteral("pushButton_PageNetworkStatus"));
    pushButton_PageNetworkStatus->setFixedHeight(22);
    verticalLayout_Status->addWidget(pushButton_PageNetworkStatus);
    verticalLayout_5->addLayout(verticalLayout_Status);

    verticalLayout_Left->addWidget(toolBoxMain, 1);
    verticalLayout_Left->addWidget(widgetNetworkStatus);
    horizontalLayout_3->addLayout(verticalLayout_Left);
    horizontalLayout_3->addLayout(verticalLayout_Right, 1);
    w->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(w);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setFont(QFont(QStringLiteral("Arial")));
    menuFile = new QMenu(menuBar);
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuView = new QMenu(menuBar);
    menuView->setObjectName(QStringLiteral("menuView"));
    menuPanel = new QMenu(menuView);
    menuPanel->setObjectName(QStringLiteral("menuPanel"));
    menuLayouts = new QMenu(menuBar);
    menuLayouts->setObjectName(QStringLiteral("menuLayouts"));
    menuTools = new QMenu(menuBar);
    menuTools->setObjectName(QStringLiteral("menuTools"));
    menuHelp = new QMenu(menuBar);
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    w->setMenuBar(menuBar);
    for (QMenu *m : {menuFile, menuView, menuLayouts, menuTools, menuHelp})
        menuBar->addAction(m->menuAction());
    menuFile->addAction(actionLogin);
    menuFile->addAction(actionLogout);
    menuFile->addSeparator();
    menuFile->addAction(actionMenuSystemSetup);
    menuFile->addAction(actionDevice_Manager);
    menuFile->addSeparator();
    menuFile->addAction(actionExit);
    menuView->addAction(menuPanel->menuAction());
    menuPanel->addAction(actionControl_Panel);
    menuPanel->addAction(actionEvent_View_Panel);
    menuPanel->addAction(actionLog_View_Panel);
    for (QAction *a : {actionLayout_1X1, actionLayout_2X2, actionLayout_3X3, actionLayout_4X4, actionLayout_5X5,
                       actionLayout_6X6, actionLayout_8X8})
        menuLayouts->addAction(a);
    menuTools->addAction(actionSaveImage);
    menuTools->addAction(actionSaveAvi);
    menuHelp->addAction(actionAbout);
    menuHelp->addSeparator();
    menuHelp->addAction(actionUpgrade);

    retranslateUi(w);
    toolBoxMain->setCurrentIndex(1);
    QMetaObject::connectSlotsByName(w);
}

void Ui_MainWindow::retranslateUi(QMainWindow *w)
{
    w->setWindowTitle(tr("Tessar"));
    struct Text { QAction *action; const char *text; const char *tip; };
    const Text texts[] = {
        {actionMenuSystemSetup, "System Setup", "System Setup"},
        {actionExit, "Exit", nullptr},
        {actionAbout, "About...", "About..."},
        {actionReloadstylesheet, "reloadstylesheet", nullptr},
        {actionFit_to_screen, "Fit to screen", "Fit to screen"},
        {actionFit_to_video, "Fit to video", "Fit to video"},
        {actionDevice_Manager, "Device Manager", nullptr},
        {actionLog_Viewer, "Log Viewer", "Log Viewer"},
        {actionMain_Toolbar, "Main Toolbar", nullptr},
        {actionRemote_Toolbar, "Remote Toolbar", nullptr},
        {actionFunction_Toolbar, "Function Toolbar", nullptr},
        {actionControl_Panel, "Control Panel", nullptr},
        {actionEvent_View_Panel, "Event View Panel", nullptr},
        {actionLayout_1X1, "Layout 1X1", nullptr},
        {actionLayout_2X2, "Layout 2X2", nullptr},
        {actionLayout_3X3, "Layout 3X3", nullptr},
        {actionLayout_4X4, "Layout 4X4", nullptr},
        {actionLayout_5X5, "Layout 5X5", nullptr},
        {actionLayout_6X6, "Layout 6X6", nullptr},
        {actionLayout_8X8, "Layout 8X8", nullptr},
        {actionLog_View_Panel, "Log View Panel", nullptr},
        {actionUnmapping_Screen, "Unmap Camera", "Unmap Camera"},
        {actionFreeze_Screen, "Freeze Screen", "Freeze Screen"},
        {actionSaveImage, "Save Image", "Save Image"},
        {actionSaveAvi, "Save AVI", "Save AVI"},
        {actionSaveImageAs, "Save Image As...", "Save Image As..."},
        {actionSaveAviAs, "Save AVI As...", "Save AVI As..."},
        {actionSaveImageDefault, "Save Image ", "Save Image "},
        {actionSaveAviDefault, "Save AVI", "Save AVI"},
        {actionFull_Screen, "Full Screen", nullptr},
        {actionUpgrade, "Upgrade...", nullptr},
        {actionZoom_mode_x_1, "Zoom mode x 1", nullptr},
        {actionZoom_mode_x_2, "Zoom mode x 2", nullptr},
        {actionZoom_mode_x_3, "Zoom mode x 3", "Zoom mode x 3"},
        {actionZoom_mode_x_4, "Zoom mode x 4", "Zoom mode x 4"},
        {actionScreenPTZ, "ScreenPTZ", nullptr},
        {actionConnect, "Connect", nullptr},
        {actionDisconnect, "Disconnect", nullptr},
        {actionLogout, "Logout", "Logout"},
        {actionLogin, "Login", "Login"},
        {actionSearch_1, "Search 10 seconds ago", "Search 10 seconds ago"},
        {actionSearch_2, "Search 20 seconds ago", "Search 20 seconds ago"},
        {actionSearch_3, "Search 30 seconds ago", "Search 30 seconds ago"},
    };
    for (const Text &t : texts) {
        t.action->setText(tr(t.text));
        // An action without its own tool tip shows its text, as Qt does for an empty one.
        t.action->setToolTip(t.tip ? tr(t.tip) : QString());
    }

    btnSelectItemConnect->setToolTip(tr("Connect"));
    btnSelectItemDisconnect->setToolTip(tr("Disconnect"));
    btnSearch->setToolTip(tr("Search"));
    btnAdd->setToolTip(tr("Add"));
    btnDel->setToolTip(tr("Delete"));
    btnEdit->setToolTip(tr("Edit"));
    toolBoxMain->setItemText(toolBoxMain->indexOf(page_DeviceList), tr("Device List"));
    toolBoxMain->setItemText(toolBoxMain->indexOf(page_PTZ), tr("PTZ"));
    pushButton_MenuOpen->setToolTip(tr("OSD"));
    pushButton_MenuOpen->setText(tr("OSD"));
    horizontalSlider_Speed->setToolTip(tr("PTZ Speed"));
    pushButton_FocusNear->setToolTip(tr("Focus near"));
    pushButton_FocusFar->setToolTip(tr("Focus far"));
    pushButton_ZoomOut->setToolTip(tr("Zoom out"));
    pushButton_ZoomIn->setToolTip(tr("Zoom in"));
    // The tips are crossed over on purpose: the button named for opening shows "Iris close" and the reverse.
    pushButton_IrisOpen->setToolTip(tr("Iris close"));
    pushButton_IrisClose->setToolTip(tr("Iris open"));
    pushButton_PresetMove->setToolTip(tr("Preset move"));
    pushButton_PresetSet->setToolTip(tr("Preset set"));
    groupBox_Preset->setTitle(tr("Preset"));
    pushButton_PageNetworkStatus->setText(tr("Network Status"));
    menuFile->setTitle(tr("File"));
    menuView->setTitle(tr("View"));
    menuPanel->setTitle(tr("Panel"));
    menuLayouts->setTitle(tr("Layout"));
    menuTools->setTitle(tr("Tools"));
    menuHelp->setTitle(tr("Help"));
}
