/*
 * Builds the E-map page's widgets, layouts and menu actions in code and fills the form's pointers
 * with them. setupUi creates and names the objects, then calls retranslateUi for the texts and
 * finally lets Qt connect slots by object name. The page owns what is built, through Qt's parents
 * and layouts. The canvas layout is left empty for the page to fill.
 */
#include "client/tabs/Ui_WidgetTabEmap.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QFont verdana()
{
    QFont f(QStringLiteral("Verdana"));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Returns the object it names, so creating, naming and storing fit in one expression. The names
// matter at run time: connectSlotsByName finds the children by them.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

void Ui_WidgetTabEmap::setupUi(QWidget *page)
{
    // A name that the caller has already given the page is kept.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("WidgetTabEmap"));
    page->setWindowModality(Qt::NonModal);
    page->resize(1028, 776);
    page->setMinimumSize(750, 450);
    page->setFont(verdana());

    // Takes the member pointer by reference and fills it. The page is the action's parent and
    // deletes it.
    const auto action = [page](QAction *&a, const char *name, bool withFont) {
        a = named(new QAction(page), name);
        if (withFont)
            a->setFont(verdana());
    };
    action(actionEditMode, "actionEditMode", true);
    action(actionEditExit, "actionEditExit", true);
    action(actionChangeBaseImage, "actionChangeBaseImage", true);
    action(actionFloat, "actionFloat", true);
    action(actionRename, "actionRename", true);
    action(actionMapScaleMode, "actionMapScaleMode", true);
    action(actionMapFitMode, "actionMapFitMode", true);
    action(actionInitialize_Tab, "actionInitialize_Tab", true);
    action(actionConnect, "actionConnect", false);
    action(actionDisconnect, "actionDisconnect", false);

    verticalLayout = named(new QVBoxLayout(page), "verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget_TitleBar = named(new QWidget(page), "widget_TitleBar");
    widget_TitleBar->setMinimumHeight(30);
    widget_TitleBar->setMaximumHeight(33);
    horizontalLayout_7 = named(new QHBoxLayout(widget_TitleBar), "horizontalLayout_7");
    horizontalLayout_7->setSpacing(6);
    horizontalLayout_7->setContentsMargins(0, 0, 6, 0);
    // Created without a parent; addLayout below hands it to the title bar's layout, which then
    // owns it.
    horizontalLayout_4 = named(new QHBoxLayout, "horizontalLayout_4");
    horizontalLayout_4->setContentsMargins(5, 4, 5, 0);
    widget_FrameIcon = named(new QWidget(widget_TitleBar), "widget_FrameIcon");
    widget_FrameIcon->setFixedSize(26, 26);
    horizontalLayout_4->addWidget(widget_FrameIcon);
    horizontalLayout_7->addLayout(horizontalLayout_4);
    labelWindowTitle = named(new QLabel(widget_TitleBar), "labelWindowTitle");
    labelWindowTitle->setFixedHeight(20);
    labelWindowTitle->setFont(verdana());
    horizontalLayout_7->addWidget(labelWindowTitle);
    verticalLayout_2 = named(new QVBoxLayout, "verticalLayout_2");
    verticalLayout_2->setContentsMargins(0, 0, 0, 6);
    horizontalLayout_3 = named(new QHBoxLayout, "horizontalLayout_3");
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    // Needs widget_TitleBar and horizontalLayout_3 to exist already. The order of the calls is the
    // order on the bar, and with no spacing or margins the full row is 25 + 25 + 25 + 25 + 25 + 45
    // = 170 pixels wide, the label included.
    const auto button = [this](QPushButton *&b, const char *name, int width) {
        b = named(new QPushButton(widget_TitleBar), name);
        b->setFixedSize(width, 20);
        horizontalLayout_3->addWidget(b);
    };
    button(pushButton_Comback, "pushButton_Comback", 25);
    label_Space = named(new QLabel(widget_TitleBar), "label_Space");
    label_Space->setFixedSize(25, 20);
    horizontalLayout_3->addWidget(label_Space);
    button(pushButton_Minimize, "pushButton_Minimize", 25);
    button(pushButton_Restore, "pushButton_Restore", 25);
    button(pushButton_Max, "pushButton_Max", 25);
    button(pushButton_AppExit, "pushButton_AppExit", 45);
    verticalLayout_2->addLayout(horizontalLayout_3);
    // The expanding spacer takes the height left under the buttons and so holds them at the top of
    // the bar.
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_7->addLayout(verticalLayout_2);
    verticalLayout->addWidget(widget_TitleBar);
    verticalLayout_Emap = named(new QVBoxLayout, "verticalLayout_Emap");
    verticalLayout_Emap->setSpacing(0);
    verticalLayout->addLayout(verticalLayout_Emap);

    retranslateUi(page);
    // Has to come after the objects are named: it connects the page's slots called on_<object
    // name>_<signal> to the children with those names, so renaming an object here silently drops
    // such a connection.
    QMetaObject::connectSlotsByName(page);
}

// Sets texts only, so it can run again after a language change, but not before setupUi has filled
// the pointers.
void Ui_WidgetTabEmap::retranslateUi(QWidget *page)
{
    page->setWindowTitle(QCoreApplication::translate("WidgetTabEmap", "E-Map"));
    labelWindowTitle->setText(QCoreApplication::translate("WidgetTabEmap", "E-Map"));
    for (QPushButton *b : {pushButton_Comback, pushButton_Minimize, pushButton_Restore, pushButton_Max,
                           pushButton_AppExit})
        b->setText(QString());
    label_Space->setText(QString());
    // The text arrives as a variable, which the translation tools can't extract; QT_TRANSLATE_NOOP
    // at each call marks the literal for them. Its context has to match the one used here, or the
    // lookup falls back to the source text.
    const auto text = [](QAction *a, const char *t, bool tip) {
        a->setText(QCoreApplication::translate("WidgetTabEmap", t));
        if (tip)
            a->setToolTip(QCoreApplication::translate("WidgetTabEmap", t));
    };
    text(actionEditMode, QT_TRANSLATE_NOOP("WidgetTabEmap", "Edit Map"), true);
    text(actionEditExit, QT_TRANSLATE_NOOP("WidgetTabEmap", "Exit Edit"), false);
    text(actionChangeBaseImage, QT_TRANSLATE_NOOP("WidgetTabEmap", "Change Base Image"), false);
    text(actionFloat, QT_TRANSLATE_NOOP("WidgetTabEmap", "Popup Emap"), true);
    text(actionRename, QT_TRANSLATE_NOOP("WidgetTabEmap", "Rename"), true);
    text(actionMapScaleMode, QT_TRANSLATE_NOOP("WidgetTabEmap", "MapScaleMode"), true);
    text(actionMapFitMode, QT_TRANSLATE_NOOP("WidgetTabEmap", "MapFitMode"), true);
    text(actionInitialize_Tab, QT_TRANSLATE_NOOP("WidgetTabEmap", "Unmap All"), true);
    text(actionConnect, QT_TRANSLATE_NOOP("WidgetTabEmap", "Connect"), false);
    text(actionDisconnect, QT_TRANSLATE_NOOP("WidgetTabEmap", "Disconnect"), false);
}
