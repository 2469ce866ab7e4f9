/*
 * Builds the main window's fixed frame: actions, a left column with the device list and PTZ pages
 * above the network status strip, an empty right column, and the menus. setupUi creates everything
 * without captions and then calls retranslateUi, which fills in the texts and can be run again by
 * itself. Several layouts are left empty and reachable through their members for other code to
 * fill. The object names matter as much as the pointers, because slots are connected by name as
 * the last step.
 */
#include "client/app/Ui_MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

// The window owns the action. It has no text until retranslateUi runs, so an action added here
// also needs a row in the table there.
QAction *makeAction(QMainWindow *w, const char *name, bool checkable = false)
{
    auto *a = new QAction(w);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    // Copies the window's font as it is now, so the window font must be set before the first
    // action is made.
    a->setFont(w->font());
    return a;
}

// Makes a flat button without text or icon. Square ones are fixed at 24 by 24, the same as the
// window's icon size; pass false for a button that carries text, so that its width can follow the
// caption.
QPushButton *makeButton(QWidget *parent, const char *name, bool square = true)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    if (square)
        b->setFixedSize(24, 24);
    return b;
}

// Expands sideways, so in a row it takes the spare width and pushes its neighbours to the two
// ends.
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
    // A name the caller has already given is kept.
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("MainWindow"));
    w->resize(1198, 688);
    // The minimum equals the opening size, so the window can grow but not shrink below it.
    w->setMinimumSize(1198, 688);
    // Comes before the actions and child widgets, which take this font over.
    w->setFont(QFont(QStringLiteral("Verdana")));
    // Keeps QMainWindow from opening its built-in menu that shows and hides docks and toolbars on
    // a right click.
    w->setContextMenuPolicy(Qt::NoContextMenu);
    w->setIconSize(QSize(24, 24));
    // With ForceTabbedDocks, docks sharing an area are stacked as tabs and not placed side by
    // side; Qt then ignores AllowNestedDocks.
    w->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks
                      | QMainWindow::ForceTabbedDocks);

    // The actions come first because the menus further down take these pointers. Not every action
    // is put in a menu here; the others exist with their texts, ready to be added to a toolbar or
    // a context menu.
    actionMenuSystemSetup = makeAction(w, "actionMenuSystemSetup");
    actionExit = makeAction(w, "actionExit");
    actionAbout = makeAction(w, "actionAbout");
    actionReloadstylesheet = makeAction(w, "actionReloadstylesheet");
    actionFit_to_screen = makeAction(w, "actionFit_to_screen");
    actionFit_to_video = makeAction(w, "actionFit_to_video");
    actionDevice_Manager = makeAction(w, "actionDevice_Manager");
    actionLog_Viewer = makeAction(w, "actionLog_Viewer");
    // The last argument gives the toolbar and panel actions a check mark, so they can show whether
    // their part is visible. The layout actions below are plain commands and hold no state.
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
    // The four zoom modes are checkable but are not put in a QActionGroup here, so checking one
    // does not by itself uncheck the others.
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
    // A layout constructed with a widget installs itself on it; the two columns below are made
    // without one and get their parent when they are added to this layout.
    horizontalLayout_3 = new QHBoxLayout(centralWidget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_Left = new QVBoxLayout;
    verticalLayout_Left->setObjectName(QStringLiteral("verticalLayout_Left"));
    verticalLayout_Right = new QVBoxLayout;
    verticalLayout_Right->setObjectName(QStringLiteral("verticalLayout_Right"));

    toolBoxMain = new QToolBox(centralWidget);
    toolBoxMain->setObjectName(QStringLiteral("toolBoxMain"));
    // The left column gets no stretch in the outer layout, so this minimum is what keeps it usable
    // when the window is narrow.
    toolBoxMain->setMinimumWidth(250);
    toolBoxMain->setFrameShape(QFrame::NoFrame);

    // Page 0: the device list.
    page_DeviceList = new QWidget;
    // The page has no parent yet; adding it to the tool box at the end of this block hands it
    // over.
    page_DeviceList->setObjectName(QStringLiteral("page_DeviceList"));
    verticalLayout_2 = new QVBoxLayout(page_DeviceList);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Stays empty here, as does the device tree row below; both are members so that their content
    // can be inserted later.
    horizontalLayout_Logo = new QHBoxLayout;
    horizontalLayout_Logo->setObjectName(QStringLiteral("horizontalLayout_Logo"));
    verticalLayout_2->addLayout(horizontalLayout_Logo);
    horizontalLayout_ConnectButtons = new QHBoxLayout;
    horizontalLayout_ConnectButtons->setObjectName(QStringLiteral("horizontalLayout_ConnectButtons"));
    // Names the family again, because a QFont built from bold alone would start from the
    // application's font.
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
    // Splits the row: connect, disconnect and search stay at the left edge, add, delete and edit
    // at the right.
    horizontalLayout_ConnectButtons->addStretch();
    for (QPushButton *b : {btnAdd, btnDel, btnEdit})
        horizontalLayout_ConnectButtons->addWidget(b);
    for (QPushButton *b : {btnSelectItemConnect, btnSelectItemDisconnect, btnSearch, btnAdd, btnDel, btnEdit})
        b->setFont(bold);
    verticalLayout_2->addLayout(horizontalLayout_ConnectButtons);
    horizontalLayout_DeviceTree = new QHBoxLayout;
    horizontalLayout_DeviceTree->setObjectName(QStringLiteral("horizontalLayout_DeviceTree"));
    // Stretch 1 gives the tree all height that the logo and button rows leave over.
    verticalLayout_2->addLayout(horizontalLayout_DeviceTree, 1);
    // The title is left empty and set in retranslateUi. The order of the two addItem calls fixes
    // the page indexes: this one is 0, PTZ is 1.
    toolBoxMain->addItem(page_DeviceList, QString());

    // Page 1: PTZ.
    page_PTZ = new QWidget;
    page_PTZ->setObjectName(QStringLiteral("page_PTZ"));
    verticalLayout_3 = new QVBoxLayout(page_PTZ);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    // Another empty row for later content, kept above the camera controls by being added first.
    horizontalLayout_PTZ_Direction = new QHBoxLayout;
    horizontalLayout_PTZ_Direction->setObjectName(QStringLiteral("horizontalLayout_PTZ_Direction"));
    verticalLayout_3->addLayout(horizontalLayout_PTZ_Direction);
    verticalLayout_CameraControl = new QVBoxLayout;
    verticalLayout_CameraControl->setObjectName(QStringLiteral("verticalLayout_CameraControl"));
    horizontalLayout_Speed = new QHBoxLayout;
    horizontalLayout_Speed->setObjectName(QStringLiteral("horizontalLayout_Speed"));
    // Not square, since this is the one button from makeButton that gets a text.
    pushButton_MenuOpen = makeButton(page_PTZ, "pushButton_MenuOpen", false);
    horizontalSlider_Speed = new QSlider(Qt::Horizontal, page_PTZ);
    horizontalSlider_Speed->setObjectName(QStringLiteral("horizontalSlider_Speed"));
    horizontalSlider_Speed->setRange(1, 5);
    // A click beside the handle moves one step; the default page step of 10 would jump across the
    // whole range of 1 to 5.
    horizontalSlider_Speed->setPageStep(1);
    horizontalLayout_Speed->addWidget(pushButton_MenuOpen);
    horizontalLayout_Speed->addWidget(horizontalSlider_Speed);
    verticalLayout_CameraControl->addLayout(horizontalLayout_Speed);
    // Each lens row reads "-  caption  +": the caption sits in the widget between the two buttons.
    const auto lensRow = [&](QPushButton *&left, const char *leftName, QWidget *&middle, const char *middleName,
                             QLabel *&caption, const char *captionName, QPushButton *&right, const char *rightName) {
        // The pointers come in by reference, because the members are not set before the call: the
        // helper creates the widgets and stores them there. The row layout itself is local and is
        // owned by the camera control layout once added.
        auto *row = new QHBoxLayout;
        left = makeButton(page_PTZ, leftName);
        // The expanding middle keeps the two buttons at the edges, so the three rows line up
        // whatever the length of their captions.
        middle = makeSpacerWidget(page_PTZ, middleName);
        auto *middleLayout = new QHBoxLayout(middle);
        // Without the default margins the row gets no taller than its buttons and caption need.
        middleLayout->setContentsMargins(0, 0, 0, 0);
        caption = new QLabel(middle);
        caption->setObjectName(QString::fromLatin1(captionName));
        caption->setAlignment(Qt::AlignCenter);
        middleLayout->addWidget(caption);
        right = makeButton(page_PTZ, rightName);
        row->addWidget(left);
        row->addWidget(middle);
        row->addWidget(right);
        verticalLayout_CameraControl->addLayout(row);
    };
    // The arguments go from left to right as the row is drawn: left button, middle widget,
    // caption, right button. Each pointer is followed by its object name, and the two must stay
    // paired, since slots are matched by name.
    lensRow(pushButton_FocusNear, "pushButton_FocusNear", widgetFocus, "widgetFocus", label_Focus, "label_Focus",
            pushButton_FocusFar, "pushButton_FocusFar");
    lensRow(pushButton_ZoomOut, "pushButton_ZoomOut", widgetZoom, "widgetZoom", label_Zoom, "label_Zoom",
            pushButton_ZoomIn, "pushButton_ZoomIn");
    lensRow(pushButton_IrisOpen, "pushButton_IrisOpen", widgetIris, "widgetIris", label_Iris, "label_Iris",
            pushButton_IrisClose, "pushButton_IrisClose");
    auto *presetRow = new QHBoxLayout;
    // The number box and the buttons each get a container widget of their own, so either half can
    // be hidden or disabled as one.
    widgetPresetNumber = new QWidget(page_PTZ);
    widgetPresetNumber->setObjectName(QStringLiteral("widgetPresetNumber"));
    auto *presetNumberLayout = new QHBoxLayout(widgetPresetNumber);
    presetNumberLayout->setContentsMargins(0, 0, 0, 0);
    // The list has no entries yet; the preset numbers have to be added by whoever uses the form.
    comboBox_PresetPosition = new QComboBox(widgetPresetNumber);
    comboBox_PresetPosition->setObjectName(QStringLiteral("comboBox_PresetPosition"));
    presetNumberLayout->addWidget(comboBox_PresetPosition);
    widgetPresetButtons = new QWidget(page_PTZ);
    widgetPresetButtons->setObjectName(QStringLiteral("widgetPresetButtons"));
    auto *presetButtonsLayout = new QHBoxLayout(widgetPresetButtons);
    presetButtonsLayout->setContentsMargins(0, 0, 0, 0);
    // A second container inside the first; zero margins on both mean that the nesting takes no
    // extra space.
    horizontalWidget_Buttons = new QWidget(widgetPresetButtons);
    horizontalWidget_Buttons->setObjectName(QStringLiteral("horizontalWidget_Buttons"));
    auto *moveSetLayout = new QHBoxLayout(horizontalWidget_Buttons);
    moveSetLayout->setContentsMargins(0, 0, 0, 0);
    pushButton_PresetMove = makeButton(horizontalWidget_Buttons, "pushButton_PresetMove");
    pushButton_PresetSet = makeButton(horizontalWidget_Buttons, "pushButton_PresetSet");
    moveSetLayout->addWidget(pushButton_PresetMove);
    moveSetLayout->addWidget(pushButton_PresetSet);
    presetButtonsLayout->addWidget(horizontalWidget_Buttons);
    // The number box takes the spare width while the buttons keep their size.
    presetRow->addWidget(widgetPresetNumber, 1);
    presetRow->addWidget(widgetPresetButtons);
    verticalLayout_CameraControl->addLayout(presetRow);
    // Attached only now, between the direction row and the preset group, which gives the page its
    // order from top to bottom.
    verticalLayout_3->addLayout(verticalLayout_CameraControl);
    groupBox_Preset = new QGroupBox(page_PTZ);
    groupBox_Preset->setObjectName(QStringLiteral("groupBox_Preset"));
    auto *presetBoxLayout = new QVBoxLayout(groupBox_Preset);
    scrollArea = new QScrollArea(groupBox_Preset);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // Lets the content widget follow the width of the view instead of staying at its own size
    // hint.
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Installed before the widget goes into the scroll area, as QScrollArea requires; a layout
    // added after setWidget could leave the content invisible. The grid has no cells yet.
    gridLayout_2 = new QGridLayout(scrollAreaWidgetContents);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(2);
    // The scroll area takes ownership of the content widget, which was made without a parent.
    scrollArea->setWidget(scrollAreaWidgetContents);
    presetBoxLayout->addWidget(scrollArea);
    // The preset group alone stretches, so a taller window gives it more room and leaves the
    // controls above unchanged.
    verticalLayout_3->addWidget(groupBox_Preset, 1);
    toolBoxMain->addItem(page_PTZ, QString());
    // The spacing belongs to the tool box's internal layout, which Qt creates; the check covers a
    // tool box that has none.
    if (toolBoxMain->layout())
        toolBoxMain->layout()->setSpacing(3);

    widgetNetworkStatus = new QWidget(centralWidget);
    widgetNetworkStatus->setObjectName(QStringLiteral("widgetNetworkStatus"));
    widgetNetworkStatus->setMinimumHeight(22);
    widgetNetworkStatus->setMaximumHeight(122);
    // setFixedHeight writes both the minimum and the maximum, so after these three calls the strip
    // is exactly 122 high. Code that wants to fold or open it has to set the height again.
    widgetNetworkStatus->setFixedHeight(122);
    verticalLayout_5 = new QVBoxLayout(widgetNetworkStatus);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    verticalLayout_Status = new QVBoxLayout;
    verticalLayout_Status->setObjectName(QStringLiteral("verticalLayout_Status"));
    verticalLayout_Status->setSpacing(0);
    // Made directly and not through makeButton, so it is not flat and spans the strip as its
    // heading. Its 22 of the 122 pixels leave 100 for what is added below it.
    pushButton_PageNetworkStatus = new QPushButton(widgetNetworkStatus);
    pushButton_PageNetworkStatus->setObjectName(QStringLiteral("pushButton_PageNetworkStatus"));
    pushButton_PageNetworkStatus->setFixedHeight(22);
    verticalLayout_Status->addWidget(pushButton_PageNetworkStatus);
    verticalLayout_5->addLayout(verticalLayout_Status);

    // The tool box grows with the window while the status strip keeps its height at the bottom.
    verticalLayout_Left->addWidget(toolBoxMain, 1);
    verticalLayout_Left->addWidget(widgetNetworkStatus);
    horizontalLayout_3->addLayout(verticalLayout_Left);
    // The right column holds nothing yet but takes all the spare width through its stretch of 1.
    horizontalLayout_3->addLayout(verticalLayout_Right, 1);
    // The window takes ownership of the central widget and with it of both columns.
    w->setCentralWidget(centralWidget);

    menuBar = new QMenuBar(w);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The bar has its own family, unlike the Verdana set on the window.
    menuBar->setFont(QFont(QStringLiteral("Arial")));
    menuFile = new QMenu(menuBar);
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuView = new QMenu(menuBar);
    menuView->setObjectName(QStringLiteral("menuView"));
    // The parent is menuView and not the bar, because this one is a submenu.
    menuPanel = new QMenu(menuView);
    menuPanel->setObjectName(QStringLiteral("menuPanel"));
    menuLayouts = new QMenu(menuBar);
    menuLayouts->setObjectName(QStringLiteral("menuLayouts"));
    menuTools = new QMenu(menuBar);
    menuTools->setObjectName(QStringLiteral("menuTools"));
    menuHelp = new QMenu(menuBar);
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    w->setMenuBar(menuBar);
    // The order in this list is the order on the bar. menuPanel is left out on purpose of the
    // list: it is reached through the View menu below.
    for (QMenu *m : {menuFile, menuView, menuLayouts, menuTools, menuHelp})
        menuBar->addAction(m->menuAction());
    // Login and logout are both added; nothing here decides which of them is enabled.
    menuFile->addAction(actionLogin);
    menuFile->addAction(actionLogout);
    menuFile->addSeparator();
    menuFile->addAction(actionMenuSystemSetup);
    menuFile->addAction(actionDevice_Manager);
    menuFile->addSeparator();
    menuFile->addAction(actionExit);
    // A submenu is inserted through its menuAction, the same action whose text setTitle changes
    // later.
    menuView->addAction(menuPanel->menuAction());
    menuPanel->addAction(actionControl_Panel);
    menuPanel->addAction(actionEvent_View_Panel);
    menuPanel->addAction(actionLog_View_Panel);
    // Menu order follows this list, from the smallest grid to the largest.
    for (QAction *a : {actionLayout_1X1, actionLayout_2X2, actionLayout_3X3, actionLayout_4X4, actionLayout_5X5,
                       actionLayout_6X6, actionLayout_8X8})
        menuLayouts->addAction(a);
    menuTools->addAction(actionSaveImage);
    menuTools->addAction(actionSaveAvi);
    menuHelp->addAction(actionAbout);
    menuHelp->addSeparator();
    menuHelp->addAction(actionUpgrade);

    // Has to follow all the creation above: it uses nearly every member without a null check and
    // looks the tool box pages up by widget.
    retranslateUi(w);
    // The tool box opens on its first page by itself, so this call is what makes PTZ the page
    // shown at the start.
    toolBoxMain->setCurrentIndex(1);
    // Connects slots of the window named on_<object name>_<signal>, such as on_btnAdd_clicked for
    // btnAdd. It searches the window's children, so it must run after every page and widget has
    // been attached; renaming an object here breaks its connection without a compile error.
    QMetaObject::connectSlotsByName(w);
}

// Sets texts only and creates nothing, so it can be called again after a change of language
// without touching check marks or the current page.
void Ui_MainWindow::retranslateUi(QMainWindow *w)
{
    w->setWindowTitle(QCoreApplication::translate("MainWindow", "Tessar"));
    // With tip set, the same text also serves as an explicit tool tip.
    struct Text { QAction *action; const char *text; bool tip; };
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it unchanged;
    // the lookup happens in the loop below. The context "MainWindow" has to be the same in both
    // places, or the translation is not found.
    const Text texts[] = {
        {actionMenuSystemSetup, QT_TRANSLATE_NOOP("MainWindow", "System Setup"), true},
        {actionExit, QT_TRANSLATE_NOOP("MainWindow", "Exit"), false},
        {actionAbout, QT_TRANSLATE_NOOP("MainWindow", "About..."), true},
        {actionReloadstylesheet, QT_TRANSLATE_NOOP("MainWindow", "reloadstylesheet"), false},
        {actionFit_to_screen, QT_TRANSLATE_NOOP("MainWindow", "Fit to screen"), true},
        {actionFit_to_video, QT_TRANSLATE_NOOP("MainWindow", "Fit to video"), true},
        {actionDevice_Manager, QT_TRANSLATE_NOOP("MainWindow", "Device Manager"), false},
        {actionLog_Viewer, QT_TRANSLATE_NOOP("MainWindow", "Log Viewer"), true},
        {actionMain_Toolbar, QT_TRANSLATE_NOOP("MainWindow", "Main Toolbar"), false},
        {actionRemote_Toolbar, QT_TRANSLATE_NOOP("MainWindow", "Remote Toolbar"), false},
        {actionFunction_Toolbar, QT_TRANSLATE_NOOP("MainWindow", "Function Toolbar"), false},
        {actionControl_Panel, QT_TRANSLATE_NOOP("MainWindow", "Control Panel"), false},
        {actionEvent_View_Panel, QT_TRANSLATE_NOOP("MainWindow", "Event View Panel"), false},
        {actionLayout_1X1, QT_TRANSLATE_NOOP("MainWindow", "Layout 1X1"), false},
        {actionLayout_2X2, QT_TRANSLATE_NOOP("MainWindow", "Layout 2X2"), false},
        {actionLayout_3X3, QT_TRANSLATE_NOOP("MainWindow", "Layout 3X3"), false},
        {actionLayout_4X4, QT_TRANSLATE_NOOP("MainWindow", "Layout 4X4"), false},
        {actionLayout_5X5, QT_TRANSLATE_NOOP("MainWindow", "Layout 5X5"), false},
        {actionLayout_6X6, QT_TRANSLATE_NOOP("MainWindow", "Layout 6X6"), false},
        {actionLayout_8X8, QT_TRANSLATE_NOOP("MainWindow", "Layout 8X8"), false},
        {actionLog_View_Panel, QT_TRANSLATE_NOOP("MainWindow", "Log View Panel"), false},
        {actionUnmapping_Screen, QT_TRANSLATE_NOOP("MainWindow", "Unmap Camera"), true},
        {actionFreeze_Screen, QT_TRANSLATE_NOOP("MainWindow", "Freeze Screen"), true},
        {actionSaveImage, QT_TRANSLATE_NOOP("MainWindow", "Save Image"), true},
        {actionSaveAvi, QT_TRANSLATE_NOOP("MainWindow", "Save AVI"), true},
        {actionSaveImageAs, QT_TRANSLATE_NOOP("MainWindow", "Save Image As..."), true},
        {actionSaveAviAs, QT_TRANSLATE_NOOP("MainWindow", "Save AVI As..."), true},
        {actionSaveImageDefault, QT_TRANSLATE_NOOP("MainWindow", "Save Image "), true},
        {actionSaveAviDefault, QT_TRANSLATE_NOOP("MainWindow", "Save AVI"), true},
        {actionFull_Screen, QT_TRANSLATE_NOOP("MainWindow", "Full Screen"), false},
        {actionUpgrade, QT_TRANSLATE_NOOP("MainWindow", "Upgrade..."), false},
        {actionZoom_mode_x_1, QT_TRANSLATE_NOOP("MainWindow", "Zoom mode x 1"), false},
        {actionZoom_mode_x_2, QT_TRANSLATE_NOOP("MainWindow", "Zoom mode x 2"), false},
        {actionZoom_mode_x_3, QT_TRANSLATE_NOOP("MainWindow", "Zoom mode x 3"), true},
        {actionZoom_mode_x_4, QT_TRANSLATE_NOOP("MainWindow", "Zoom mode x 4"), true},
        {actionScreenPTZ, QT_TRANSLATE_NOOP("MainWindow", "ScreenPTZ"), false},
        {actionConnect, QT_TRANSLATE_NOOP("MainWindow", "Connect"), false},
        {actionDisconnect, QT_TRANSLATE_NOOP("MainWindow", "Disconnect"), false},
        {actionLogout, QT_TRANSLATE_NOOP("MainWindow", "Logout"), true},
        {actionLogin, QT_TRANSLATE_NOOP("MainWindow", "Login"), true},
        {actionSearch_1, QT_TRANSLATE_NOOP("MainWindow", "Search 10 seconds ago"), true},
        {actionSearch_2, QT_TRANSLATE_NOOP("MainWindow", "Search 20 seconds ago"), true},
        {actionSearch_3, QT_TRANSLATE_NOOP("MainWindow", "Search 30 seconds ago"), true},
    };
    // Both text and tip are looked up on each call, so they follow the translators installed at
    // that moment.
    for (const Text &t : texts) {
        t.action->setText(QCoreApplication::translate("MainWindow", t.text));
        // An action without its own tool tip shows its text, as Qt does for an empty one.
        t.action->setToolTip(t.tip ? QCoreApplication::translate("MainWindow", t.text) : QString());
    }

    // These buttons have no caption, so the tip is the only wording that tells what they do.
    btnSelectItemConnect->setToolTip(QCoreApplication::translate("MainWindow", "Connect"));
    btnSelectItemDisconnect->setToolTip(QCoreApplication::translate("MainWindow", "Disconnect"));
    btnSearch->setToolTip(QCoreApplication::translate("MainWindow", "Search"));
    btnAdd->setToolTip(QCoreApplication::translate("MainWindow", "Add"));
    btnDel->setToolTip(QCoreApplication::translate("MainWindow", "Delete"));
    btnEdit->setToolTip(QCoreApplication::translate("MainWindow", "Edit"));
    // The page is found by its widget, not by a fixed number, so the titles stay right if the
    // pages change places.
    toolBoxMain->setItemText(toolBoxMain->indexOf(page_DeviceList),
                             QCoreApplication::translate("MainWindow", "Device List"));
    toolBoxMain->setItemText(toolBoxMain->indexOf(page_PTZ), QCoreApplication::translate("MainWindow", "PTZ"));
    pushButton_MenuOpen->setToolTip(QCoreApplication::translate("MainWindow", "OSD"));
    // Sets a caption besides the tip, which is why this button was not made square.
    pushButton_MenuOpen->setText(QCoreApplication::translate("MainWindow", "OSD"));
    horizontalSlider_Speed->setToolTip(QCoreApplication::translate("MainWindow", "PTZ Speed"));
    // These captions sit in the middle of the lens rows; a longer translation widens the middle
    // and not the buttons.
    label_Focus->setText(QCoreApplication::translate("MainWindow", "Focus"));
    label_Zoom->setText(QCoreApplication::translate("MainWindow", "Zoom"));
    label_Iris->setText(QCoreApplication::translate("MainWindow", "Iris"));
    pushButton_FocusNear->setToolTip(QCoreApplication::translate("MainWindow", "Focus near"));
    pushButton_FocusFar->setToolTip(QCoreApplication::translate("MainWindow", "Focus far"));
    pushButton_ZoomOut->setToolTip(QCoreApplication::translate("MainWindow", "Zoom out"));
    pushButton_ZoomIn->setToolTip(QCoreApplication::translate("MainWindow", "Zoom in"));
    // The tips are crossed over on purpose: the button named for opening shows "Iris close" and the reverse.
    pushButton_IrisOpen->setToolTip(QCoreApplication::translate("MainWindow", "Iris close"));
    pushButton_IrisClose->setToolTip(QCoreApplication::translate("MainWindow", "Iris open"));
    pushButton_PresetMove->setToolTip(QCoreApplication::translate("MainWindow", "Preset move"));
    pushButton_PresetSet->setToolTip(QCoreApplication::translate("MainWindow", "Preset set"));
    groupBox_Preset->setTitle(QCoreApplication::translate("MainWindow", "Preset"));
    // This is the heading of the status strip, whose height is fixed, so the text has to fit on
    // one line.
    pushButton_PageNetworkStatus->setText(QCoreApplication::translate("MainWindow", "Network Status"));
    // A menu's title is the text of its menuAction, so this also fills in the entries added to the
    // bar without a name in setupUi.
    menuFile->setTitle(QCoreApplication::translate("MainWindow", "File"));
    menuView->setTitle(QCoreApplication::translate("MainWindow", "View"));
    menuPanel->setTitle(QCoreApplication::translate("MainWindow", "Panel"));
    menuLayouts->setTitle(QCoreApplication::translate("MainWindow", "Layout"));
    menuTools->setTitle(QCoreApplication::translate("MainWindow", "Tools"));
    menuHelp->setTitle(QCoreApplication::translate("MainWindow", "Help"));
}
