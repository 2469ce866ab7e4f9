/*
 * Builds the widgets of the backup page in code and keeps raw pointers to them for the page.
 * setup() creates them once from top to bottom, with section() making the three titled blocks, and
 * ends with retranslate(), which sets the texts and can run again alone after a language change.
 * No signal is connected here, and the row for the channel check boxes is left empty for the page
 * to fill.
 */
#pragma once

// The form of the backup page, built in code with the form's object names.
#include "client/tabs/WidgetTabBackup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The page holds this through a unique_ptr to a type its own header only declares, so code that
// creates or destroys the page needs this definition. Deleting the struct frees no widget: Qt
// deletes them with the page, their ancestor.
struct WidgetTabBackup::Form
{
    // The pointers are null until setup() has run, and retranslate() uses them without a check.
    QLabel *label = nullptr;
    QComboBox *comboBox_deviceList = nullptr;
    QPushButton *pushButton_Connect = nullptr;
    QPushButton *pushButton_Disconnect = nullptr;
    QGroupBox *groupBox = nullptr;
    QWidget *widget_Group2 = nullptr;
    QLabel *label_GroupName1 = nullptr, *label_GroupName2 = nullptr, *label_GroupName3 = nullptr;
    QLabel *label_2 = nullptr, *label_6 = nullptr, *label_7 = nullptr, *label_8 = nullptr;
    QLineEdit *lineEdit_StartTime = nullptr;
    QPushButton *pushButton_SearchStartTime = nullptr;
    QCheckBox *checkBox_selectAll = nullptr;
    QHBoxLayout *horizontalLayout_ChannelCheck = nullptr;
    QCheckBox *checkBox_Audio = nullptr;
    QRadioButton *radioButton_BackupType_local = nullptr;
    QRadioButton *radioButton_BackupType_avi = nullptr;
    QCheckBox *checkBox_IncludePlayer = nullptr;
    QLabel *label_PlayerMissing = nullptr; // shown when there is no player beside the program to copy
    QLineEdit *lineEdit_BackupPath = nullptr;
    QPushButton *pushButton_SearchBackupPath = nullptr;
    QProgressBar *progressBar_Backup = nullptr;
    QPushButton *pushButton_Start = nullptr;
    QPushButton *pushButton_Cancel = nullptr;
    QAction *actionRename = nullptr;
    QAction *actionInitialize_Tab = nullptr;

    // Returns the widget with its exact type, so it can be created, named and assigned in one
    // expression. Page slots such as on_pushButton_Start_clicked are spelled after these object
    // names, in the pattern QMetaObject::connectSlotsByName matches, so keep both in step.
    template <typename W> static W *named(W *w, const char *name)
    {
        w->setObjectName(QLatin1String(name));
        return w;
    }

    // Adds a titled block to box and returns its container, whose QVBoxLayout already holds the
    // heading row; callers append their rows below it. n = 2 gives the object names widget_Group2,
    // widget_Group_Mark_2 and label_GroupName2, so each call needs its own n. heading must not be
    // null, because the new label is handed back through it.
    QWidget *section(QVBoxLayout *box, QWidget *parent, int n, QLabel **heading)
    {
        auto *group = named(new QWidget(parent), "");
        group->setObjectName(QStringLiteral("widget_Group%1").arg(n));
        auto *column = new QVBoxLayout(group);
        column->setContentsMargins(4, 2, 4, 2);
        auto *head = new QHBoxLayout;
        auto *mark = new QWidget(group);
        mark->setObjectName(QStringLiteral("widget_Group_Mark_%1").arg(n));
        mark->setFixedSize(13, 13);
        mark->setStyleSheet(QStringLiteral("background-color: #3a6ea5;"));
        head->addWidget(mark);
        *heading = new QLabel(group);
        (*heading)->setObjectName(QStringLiteral("label_GroupName%1").arg(n));
        (*heading)->setMinimumWidth(100);
        head->addWidget(*heading);
        head->addStretch(1);
        column->addLayout(head);
        box->addWidget(group);
        return group;
    }

    // Call it once for a page: w takes the outer layout here, and a QWidget accepts no second one
    // while the first is set. Rows created without a parent get their owner only when added to
    // another layout.
    void setup(WidgetTabBackup *w)
    {
        w->resize(840, 596);
        auto *outer = new QVBoxLayout(w);
        auto *top = new QHBoxLayout;
        label = named(new QLabel(w), "label");
        comboBox_deviceList = named(new QComboBox(w), "comboBox_deviceList");
        comboBox_deviceList->setMinimumWidth(200);
        pushButton_Connect = named(new QPushButton(w), "pushButton_Connect");
        pushButton_Disconnect = named(new QPushButton(w), "pushButton_Disconnect");
        for (QPushButton *b : {pushButton_Connect, pushButton_Disconnect})
            b->setMinimumSize(100, 23);
        top->addWidget(label);
        top->addWidget(comboBox_deviceList);
        top->addWidget(pushButton_Connect);
        top->addWidget(pushButton_Disconnect);
        top->addStretch(1);
        outer->addLayout(top);

        groupBox = named(new QGroupBox(w), "groupBox");
        auto *box = new QVBoxLayout(groupBox);
        // One fixed width for the captions makes the fields behind them start at the same x in
        // each section.
        const auto fixedLabel = [](QWidget *parent, const char *name) {
            auto *l = named(new QLabel(parent), name);
            l->setFixedSize(130, 23);
            return l;
        };
        QWidget *g1 = section(box, groupBox, 1, &label_GroupName1);
        auto *row1 = new QHBoxLayout;
        label_2 = fixedLabel(g1, "label_2");
        lineEdit_StartTime = named(new QLineEdit(g1), "lineEdit_StartTime");
        // Disabled and read only, so the range cannot be typed and its text comes only from code.
        lineEdit_StartTime->setEnabled(false);
        lineEdit_StartTime->setReadOnly(true);
        lineEdit_StartTime->setFixedSize(300, 23);
        pushButton_SearchStartTime = named(new QPushButton(QStringLiteral(".."), g1), "pushButton_SearchStartTime");
        pushButton_SearchStartTime->setFixedSize(25, 23);
        row1->addWidget(label_2);
        row1->addWidget(lineEdit_StartTime);
        row1->addWidget(pushButton_SearchStartTime);
        row1->addStretch(1);
        // The cast relies on section() installing a QVBoxLayout; another layout type there would
        // break it without a compile error.
        static_cast<QVBoxLayout *>(g1->layout())->addLayout(row1);

        widget_Group2 = section(box, groupBox, 2, &label_GroupName2);
        checkBox_selectAll = named(new QCheckBox(widget_Group2), "checkBox_selectAll");
        static_cast<QVBoxLayout *>(widget_Group2->layout())->addWidget(checkBox_selectAll);
        auto *row2 = new QHBoxLayout;
        horizontalLayout_ChannelCheck = new QHBoxLayout;
        horizontalLayout_ChannelCheck->setObjectName(QStringLiteral("horizontalLayout_ChannelCheck"));
        // Added before checkBox_Audio, so channel boxes put into it later stand to the left of
        // Audio.
        row2->addLayout(horizontalLayout_ChannelCheck);
        checkBox_Audio = named(new QCheckBox(widget_Group2), "checkBox_Audio");
        row2->addWidget(checkBox_Audio);
        row2->addStretch(1);
        static_cast<QVBoxLayout *>(widget_Group2->layout())->addLayout(row2);

        QWidget *g3 = section(box, groupBox, 3, &label_GroupName3);
        auto *g3Layout = static_cast<QVBoxLayout *>(g3->layout());
        auto *row3 = new QHBoxLayout;
        label_8 = fixedLabel(g3, "label_8");
        // Qt makes radio buttons with the same parent exclusive, so choosing one clears the other
        // without a QButtonGroup. Neither is checked here.
        radioButton_BackupType_local = named(new QRadioButton(g3), "radioButton_BackupType_local");
        radioButton_BackupType_avi = named(new QRadioButton(g3), "radioButton_BackupType_avi");
        for (QRadioButton *r : {radioButton_BackupType_local, radioButton_BackupType_avi})
            r->setMinimumSize(100, 17);
        row3->addWidget(label_8);
        row3->addWidget(radioButton_BackupType_local);
        row3->addWidget(radioButton_BackupType_avi);
        row3->addStretch(1);
        g3Layout->addLayout(row3);
        auto *row4 = new QHBoxLayout;
        label_7 = fixedLabel(g3, "label_7");
        checkBox_IncludePlayer = named(new QCheckBox(g3), "checkBox_IncludePlayer");
        checkBox_IncludePlayer->setMinimumSize(100, 17);
        row4->addWidget(label_7);
        row4->addWidget(checkBox_IncludePlayer);
        label_PlayerMissing = named(new QLabel(g3), "label_PlayerMissing");
        // Hidden explicitly, because a child that was not hidden itself appears when its parent is
        // shown.
        label_PlayerMissing->setVisible(false);
        // The note takes the rest of the row; its text is long in some languages.
        row4->addWidget(label_PlayerMissing, 1);
        g3Layout->addLayout(row4);
        auto *row5 = new QHBoxLayout;
        label_6 = fixedLabel(g3, "label_6");
        lineEdit_BackupPath = named(new QLineEdit(g3), "lineEdit_BackupPath");
        lineEdit_BackupPath->setEnabled(false);
        lineEdit_BackupPath->setReadOnly(true);
        lineEdit_BackupPath->setFixedSize(500, 23);
        pushButton_SearchBackupPath = named(new QPushButton(QStringLiteral(".."), g3), "pushButton_SearchBackupPath");
        pushButton_SearchBackupPath->setFixedSize(25, 23);
        row5->addWidget(label_6);
        row5->addWidget(lineEdit_BackupPath);
        row5->addWidget(pushButton_SearchBackupPath);
        row5->addStretch(1);
        g3Layout->addLayout(row5);
        outer->addWidget(groupBox);

        // The range stays at Qt's default of 0 to 100, so a percentage fits as the value
        // unchanged.
        progressBar_Backup = named(new QProgressBar(w), "progressBar_Backup");
        progressBar_Backup->setTextVisible(true);
        outer->addWidget(progressBar_Backup);
        auto *bottom = new QHBoxLayout;
        // The stretch comes first in this row, which pushes both buttons to the right edge.
        bottom->addStretch(1);
        pushButton_Start = named(new QPushButton(w), "pushButton_Start");
        pushButton_Cancel = named(new QPushButton(w), "pushButton_Cancel");
        for (QPushButton *b : {pushButton_Start, pushButton_Cancel}) {
            b->setMinimumSize(100, 23);
            bottom->addWidget(b);
        }
        outer->addLayout(bottom);
        outer->addStretch(1);

        actionRename = named(new QAction(w), "actionRename");
        actionInitialize_Tab = named(new QAction(w), "actionInitialize_Tab");
        // Each call puts its second widget directly behind its first in the Tab chain, so the
        // pairs must run in chain order. Tab passes over lineEdit_StartTime while it is disabled.
        QWidget::setTabOrder(comboBox_deviceList, pushButton_Connect);
        QWidget::setTabOrder(pushButton_Connect, pushButton_Disconnect);
        QWidget::setTabOrder(pushButton_Disconnect, lineEdit_StartTime);
        QWidget::setTabOrder(lineEdit_StartTime, pushButton_SearchStartTime);
        QWidget::setTabOrder(pushButton_SearchStartTime, pushButton_SearchBackupPath);
        QWidget::setTabOrder(pushButton_SearchBackupPath, pushButton_Start);
        QWidget::setTabOrder(pushButton_Start, pushButton_Cancel);
        retranslate(w);
    }

    // Writes only texts, so a repeat run keeps the check states, the chosen device and the
    // visibility of label_PlayerMissing. Form is no QObject, so the strings go through
    // WidgetTabBackup::tr, which also sets the context for looking up translations. A new widget
    // with a translated text needs its line here.
    void retranslate(WidgetTabBackup *w)
    {
        w->setWindowTitle(WidgetTabBackup::tr("Form"));
        label->setText(WidgetTabBackup::tr("Device Name :"));
        pushButton_Connect->setText(WidgetTabBackup::tr("Connect"));
        pushButton_Disconnect->setText(WidgetTabBackup::tr("Disconnect"));
        groupBox->setTitle(WidgetTabBackup::tr("Backup Information"));
        label_GroupName1->setText(WidgetTabBackup::tr("Select Time"));
        label_2->setText(WidgetTabBackup::tr("Backup Range :"));
        label_GroupName2->setText(WidgetTabBackup::tr("Select Camera"));
        checkBox_selectAll->setText(WidgetTabBackup::tr("Select All"));
        checkBox_Audio->setText(WidgetTabBackup::tr("Audio"));
        label_GroupName3->setText(WidgetTabBackup::tr("Option"));
        label_8->setText(WidgetTabBackup::tr("Backup Type :"));
        radioButton_BackupType_local->setText(WidgetTabBackup::tr("Local"));
        radioButton_BackupType_avi->setText(WidgetTabBackup::tr("AVI"));
        label_7->setText(WidgetTabBackup::tr("Backup Player :"));
        checkBox_IncludePlayer->setText(WidgetTabBackup::tr("Include"));
        label_PlayerMissing->setText(WidgetTabBackup::tr("(TessarPlayer is not installed beside this program)"));
        label_6->setText(WidgetTabBackup::tr("Backup Path :"));
        pushButton_Start->setText(WidgetTabBackup::tr("Start"));
        pushButton_Cancel->setText(WidgetTabBackup::tr("Cancel"));
        actionRename->setText(WidgetTabBackup::tr("Rename"));
        actionRename->setToolTip(WidgetTabBackup::tr("Rename"));
        actionInitialize_Tab->setText(WidgetTabBackup::tr("Unmap All"));
        actionInitialize_Tab->setToolTip(WidgetTabBackup::tr("Unmap All"));
    }
};
