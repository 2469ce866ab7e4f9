/*
 * Builds the whole widget tree of the search window and keeps pointers to the parts that other
 * code has to reach. setup creates everything from top to bottom: the title bar, the screen row, a
 * thin strip button, the control row and the time line row. It then calls retranslate, which sets
 * the visible texts and can run again whenever the language changes. Several layouts are created
 * empty and only exposed through their pointers. Qt parent links own all the widgets, so the
 * struct itself frees nothing.
 */
#pragma once

// The form of the search window, built in code with the form's object names; shared by its two source files.
#include "client/search/WidgetTabSearch.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The parent owns the button, but the button is in no layout yet: the caller has to add it to one.
// The object name is what style sheets and findChild can select it by.
inline QPushButton *searchFormButton(QWidget *parent, const QString &name, int w, int h)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    // A fixed size keeps the surrounding layouts from stretching the button.
    b->setFixedSize(w, h);
    // Without a focus policy, a click or the Tab key leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The widgets of the form, built in code with the form's object names.
struct WidgetTabSearch::Form
{
    // These pointers are null until setup has run, and they dangle once the window passed to setup
    // is destroyed.
    QWidget *widget_TitleBar = nullptr;
    QLabel *labelWindowTitle = nullptr;
    QPushButton *pushButton_Comback = nullptr;
    QPushButton *pushButton_Minimize = nullptr;
    QPushButton *pushButton_Restore = nullptr;
    QPushButton *pushButton_Max = nullptr;
    QPushButton *pushButton_AppExit = nullptr;
    QWidget *widget_SearchBK = nullptr;
    QVBoxLayout *verticalLayout_search = nullptr;
    // setup leaves this layout and verticalLayout_Layout empty; they sit side by side, and this
    // one takes the spare width.
    QVBoxLayout *verticalLayout_Screen = nullptr;
    QVBoxLayout *verticalLayout_Layout = nullptr;
    QPushButton *pushButton_Extension = nullptr;
    QPushButton *pushButton_Calendar = nullptr;
    QLineEdit *lineEdit_CalendarDate = nullptr;
    QLabel *label_Status = nullptr;
    QHBoxLayout *horizontalLayout_PlayButton = nullptr;
    QComboBox *comboBox_SearchList = nullptr;
    QPushButton *pushButton_ConnectSearch = nullptr;
    QPushButton *pushButton_DisconnectSearch = nullptr;
    QHBoxLayout *horizontalLayout_TimeLine = nullptr;
    QWidget *widget_TimelineMargin = nullptr;
    QWidget *widget_Scale = nullptr;
    QLabel *label_60m = nullptr;
    QLabel *label_24h = nullptr;
    QPushButton *pushButton_ScaleUp = nullptr;
    QPushButton *pushButton_ScaleDown = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    // Index i stands for zoom factor i + 1, so zoom[0] is x 1 and zoom[3] is x 4.
    std::array<QAction *, 4> zoom {};

    // Call it once, on a window that has no layout yet: Qt does not install a second top-level
    // layout on a widget.
    void setup(WidgetTabSearch *w)
    {
        w->setObjectName(QStringLiteral("WidgetTabSearch"));
        w->resize(840, 596);
        // With this policy the window shows no context menu of its own and leaves the event to its
        // parent widget.
        w->setContextMenuPolicy(Qt::NoContextMenu);
        auto *outer = new QVBoxLayout(w);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);

        widget_TitleBar = new QWidget(w);
        widget_TitleBar->setObjectName(QStringLiteral("widget_TitleBar"));
        // The height is the 26 pixel icon plus the layout margins of 2 above and 2 below.
        widget_TitleBar->setFixedHeight(30);
        auto *title = new QHBoxLayout(widget_TitleBar);
        title->setContentsMargins(2, 2, 2, 2);
        // The icon has no field in the struct, so later code can find it only by its object name;
        // the same goes for label_Space below.
        auto *icon = new QWidget(widget_TitleBar);
        icon->setObjectName(QStringLiteral("widget_FrameIcon"));
        icon->setFixedSize(26, 26);
        title->addWidget(icon);
        labelWindowTitle = new QLabel(widget_TitleBar);
        labelWindowTitle->setObjectName(QStringLiteral("labelWindowTitle"));
        labelWindowTitle->setFont(QFont(QStringLiteral("Verdana")));
        labelWindowTitle->setFixedHeight(20);
        // The stretch of 1 gives the title all spare width and so pushes the buttons to the right
        // edge.
        title->addWidget(labelWindowTitle, 1);
        pushButton_Comback = searchFormButton(widget_TitleBar, QStringLiteral("pushButton_Comback"), 25, 20);
        title->addWidget(pushButton_Comback);
        auto *space = new QLabel(widget_TitleBar);
        space->setObjectName(QStringLiteral("label_Space"));
        title->addWidget(space);
        pushButton_Minimize = searchFormButton(widget_TitleBar, QStringLiteral("pushButton_Minimize"), 25, 20);
        pushButton_Restore = searchFormButton(widget_TitleBar, QStringLiteral("pushButton_Restore"), 25, 20);
        pushButton_Max = searchFormButton(widget_TitleBar, QStringLiteral("pushButton_Max"), 25, 20);
        pushButton_AppExit = searchFormButton(widget_TitleBar, QStringLiteral("pushButton_AppExit"), 45, 20);
        // The order of this list is the order on screen, from left to right.
        for (QPushButton *b : {pushButton_Minimize, pushButton_Restore, pushButton_Max, pushButton_AppExit})
            title->addWidget(b);
        outer->addWidget(widget_TitleBar);

        widget_SearchBK = new QWidget(w);
        widget_SearchBK->setObjectName(QStringLiteral("widget_SearchBK"));
        // The title bar has a fixed height, so this part takes all the height the window gains.
        outer->addWidget(widget_SearchBK, 1);
        verticalLayout_search = new QVBoxLayout(widget_SearchBK);
        verticalLayout_search->setObjectName(QStringLiteral("verticalLayout_search"));
        verticalLayout_search->setContentsMargins(2, 2, 2, 2);
        verticalLayout_search->setSpacing(2);

        // The row is created without a parent; addLayout below hands it to verticalLayout_search,
        // which then owns it.
        auto *screenRow = new QHBoxLayout;
        verticalLayout_Screen = new QVBoxLayout;
        verticalLayout_Screen->setObjectName(QStringLiteral("verticalLayout_Screen"));
        verticalLayout_Screen->setContentsMargins(2, 2, 2, 0);
        verticalLayout_Screen->setSpacing(6);
        screenRow->addLayout(verticalLayout_Screen, 1);
        verticalLayout_Layout = new QVBoxLayout;
        verticalLayout_Layout->setObjectName(QStringLiteral("verticalLayout_Layout"));
        verticalLayout_Layout->setContentsMargins(5, 2, 5, 0);
        verticalLayout_Layout->setSpacing(6);
        screenRow->addLayout(verticalLayout_Layout);
        // Only this row has a stretch factor, so the rows below it keep their natural height when
        // the window grows.
        verticalLayout_search->addLayout(screenRow, 1);

        // Not made with searchFormButton, because only the height is fixed here: the strip is one
        // pixel high and its width is left to the layout.
        pushButton_Extension = new QPushButton(widget_SearchBK);
        pushButton_Extension->setObjectName(QStringLiteral("pushButton_Extension"));
        pushButton_Extension->setFixedHeight(1);
        verticalLayout_search->addWidget(pushButton_Extension);

        auto *controls = new QHBoxLayout;
        controls->setSpacing(4);
        pushButton_Calendar = searchFormButton(widget_SearchBK, QStringLiteral("pushButton_Calendar"), 25, 16);
        controls->addWidget(pushButton_Calendar);
        lineEdit_CalendarDate = new QLineEdit(widget_SearchBK);
        lineEdit_CalendarDate->setObjectName(QStringLiteral("lineEdit_CalendarDate"));
        lineEdit_CalendarDate->setFixedSize(110, 23);
        lineEdit_CalendarDate->setFont(QFont(QStringLiteral("Arial"), 11));
        lineEdit_CalendarDate->setAlignment(Qt::AlignCenter);
        lineEdit_CalendarDate->setFrame(false);
        // The field is not read-only, but without focus the user cannot type into it; its text is
        // meant to change through code.
        lineEdit_CalendarDate->setFocusPolicy(Qt::NoFocus);
        controls->addWidget(lineEdit_CalendarDate);
        label_Status = new QLabel(QStringLiteral("| |"), widget_SearchBK);
        label_Status->setObjectName(QStringLiteral("label_Status"));
        // The fixed width keeps the neighbouring controls in place when the status text changes
        // length.
        label_Status->setFixedWidth(120);
        label_Status->setAlignment(Qt::AlignCenter);
        controls->addWidget(label_Status);
        horizontalLayout_PlayButton = new QHBoxLayout;
        horizontalLayout_PlayButton->setObjectName(QStringLiteral("horizontalLayout_PlayButton"));
        horizontalLayout_PlayButton->setSpacing(2);
        controls->addLayout(horizontalLayout_PlayButton);
        // The stretch separates the two halves of the row: date, status and play buttons stay
        // left, the search list and its buttons go right.
        controls->addStretch(1);
        comboBox_SearchList = new QComboBox(widget_SearchBK);
        comboBox_SearchList->setObjectName(QStringLiteral("comboBox_SearchList"));
        comboBox_SearchList->setFixedSize(200, 20);
        controls->addWidget(comboBox_SearchList);
        pushButton_ConnectSearch = searchFormButton(widget_SearchBK, QStringLiteral("pushButton_ConnectSearch"), 33, 23);
        pushButton_DisconnectSearch =
            searchFormButton(widget_SearchBK, QStringLiteral("pushButton_DisconnectSearch"), 33, 23);
        controls->addWidget(pushButton_ConnectSearch);
        controls->addWidget(pushButton_DisconnectSearch);
        verticalLayout_search->addLayout(controls);

        auto *timeRow = new QHBoxLayout;
        timeRow->setSpacing(0);
        auto *scaleColumn = new QVBoxLayout;
        scaleColumn->setContentsMargins(0, 0, 0, 0);
        scaleColumn->setSpacing(0);
        widget_TimelineMargin = new QWidget(widget_SearchBK);
        widget_TimelineMargin->setObjectName(QStringLiteral("widget_TimelineMargin"));
        // The same width as widget_Scale, so both fill the column evenly.
        widget_TimelineMargin->setFixedWidth(22);
        scaleColumn->addWidget(widget_TimelineMargin);
        widget_Scale = new QWidget(widget_SearchBK);
        widget_Scale->setObjectName(QStringLiteral("widget_Scale"));
        // The height is four rows of 10 pixels: two labels and two buttons, with no margins or
        // spacing between them.
        widget_Scale->setFixedSize(22, 40);
        auto *scale = new QVBoxLayout(widget_Scale);
        scale->setContentsMargins(0, 0, 0, 0);
        scale->setSpacing(0);
        const QFont small(QStringLiteral("Verdana"), 7);
        label_60m = new QLabel(QStringLiteral("60m"), widget_Scale);
        label_60m->setObjectName(QStringLiteral("label_60m"));
        label_24h = new QLabel(QStringLiteral("24h"), widget_Scale);
        label_24h->setObjectName(QStringLiteral("label_24h"));
        for (QLabel *l : {label_60m, label_24h}) {
            l->setFixedSize(22, 10);
            l->setFont(small);
            l->setAlignment(Qt::AlignCenter);
        }
        pushButton_ScaleUp = searchFormButton(widget_Scale, QStringLiteral("pushButton_ScaleUp"), 22, 10);
        pushButton_ScaleDown = searchFormButton(widget_Scale, QStringLiteral("pushButton_ScaleDown"), 22, 10);
        for (QPushButton *b : {pushButton_ScaleUp, pushButton_ScaleDown}) {
            // The two buttons share no button group, so checking one does not uncheck the other;
            // whoever handles the clicks has to keep them in step.
            b->setCheckable(true);
            b->setFlat(true);
        }
        // The scale starts with the lower button checked, the one next to the 24h label.
        pushButton_ScaleDown->setChecked(true);
        scale->addWidget(label_60m);
        scale->addWidget(pushButton_ScaleUp);
        scale->addWidget(pushButton_ScaleDown);
        scale->addWidget(label_24h);
        scaleColumn->addWidget(widget_Scale);
        // Takes the spare height below the scale, so that the scale is not spread over the column.
        scaleColumn->addStretch(1);
        timeRow->addLayout(scaleColumn);
        horizontalLayout_TimeLine = new QHBoxLayout;
        horizontalLayout_TimeLine->setObjectName(QStringLiteral("horizontalLayout_TimeLine"));
        horizontalLayout_TimeLine->setContentsMargins(2, 0, 0, 0);
        horizontalLayout_TimeLine->setSpacing(0);
        // The time line gets the spare width; the scale column and verticalLayout_5 take just what
        // they need.
        timeRow->addLayout(horizontalLayout_TimeLine, 1);
        verticalLayout_5 = new QVBoxLayout;
        verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
        verticalLayout_5->setContentsMargins(0, 0, 0, 0);
        verticalLayout_5->setSpacing(0);
        timeRow->addLayout(verticalLayout_5);
        verticalLayout_search->addLayout(timeRow);

        // The actions belong to the window but are put in no menu and no action group here, so
        // their checked states are independent. The name counts from 1: i = 0 gives
        // actionZoom_mode_x_1.
        for (int i = 0; i < 4; ++i) {
            zoom[std::size_t(i)] = new QAction(w);
            zoom[std::size_t(i)]->setObjectName(QStringLiteral("actionZoom_mode_x_%1").arg(i + 1));
            zoom[std::size_t(i)]->setCheckable(true);
        }
        // Has to come last, as retranslate uses the labels and the zoom actions without testing
        // them for null.
        retranslate(w);
    }

    // Sets only texts and tool tips, so it can be repeated, but not before setup.
    void retranslate(WidgetTabSearch *w)
    {
        // The struct is no QObject and has no tr of its own; the texts are looked up in the
        // context of WidgetTabSearch.
        w->setWindowTitle(WidgetTabSearch::tr("Search"));
        labelWindowTitle->setText(WidgetTabSearch::tr("Search"));
        label_60m->setText(WidgetTabSearch::tr("60m"));
        label_24h->setText(WidgetTabSearch::tr("24h"));
        for (int i = 0; i < 4; ++i) {
            // The number is filled in after the translation, so one catalogue entry serves all
            // four actions: i = 2 gives "Zoom mode x 3".
            const QString text = WidgetTabSearch::tr("Zoom mode x %1").arg(i + 1);
            zoom[std::size_t(i)]->setText(text);
            zoom[std::size_t(i)]->setToolTip(text);
        }
    }
};
