/*
 * Builds the widget pieces from which an editor form is assembled. beginForm has to come first
 * because it creates verticalLayout, to which the icon group, text group and button row are
 * appended in call order. addIconGroup must come before addIconFormRows, which fills its group
 * box. finishForm goes last, as it writes texts and lists into widgets that must exist by then.
 */
#include "client/emap/Ui_DialogEmapEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

// The text stays empty until a retranslate step; the common minimum width helps line up the fields
// of separate group boxes.
QLabel *Ui_DialogEmapEdit::fieldLabel(QWidget *parent, const char *objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setMinimumWidth(100);
    return label;
}

QComboBox *Ui_DialogEmapEdit::combo(QWidget *parent, const char *objectName)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

void Ui_DialogEmapEdit::beginForm(QDialog *d, const char *objectName, int width, int height, int minimumWidth)
{
    if (d->objectName().isEmpty())
        d->setObjectName(QString::fromLatin1(objectName));
    d->resize(width, height);
    d->setMinimumWidth(minimumWidth);
    verticalLayout = new QVBoxLayout(d);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    widget_TitleBar = new QWidget(d);
    widget_TitleBar->setObjectName(QStringLiteral("widget_TitleBar"));
    widget_TitleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    widget_TitleBar->setFixedHeight(30);
    horizontalLayout_6 = new QHBoxLayout(widget_TitleBar);
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    const QMargins m = horizontalLayout_6->contentsMargins();
    // Side margins come from the style, but the vertical ones go: with 9 pixels above and below,
    // only 12 of the bar's 30 would be left for the 20-pixel label.
    horizontalLayout_6->setContentsMargins(m.left(), 0, m.right(), 0);
    labelWindowTitle = new QLabel(widget_TitleBar);
    labelWindowTitle->setObjectName(QStringLiteral("labelWindowTitle"));
    labelWindowTitle->setFixedHeight(20);
    QFont font = labelWindowTitle->font();
    font.setFamily(QStringLiteral("Verdana"));
    labelWindowTitle->setFont(font);
    horizontalLayout_6->addWidget(labelWindowTitle);
    verticalLayout->addWidget(widget_TitleBar);
}

void Ui_DialogEmapEdit::addIconGroup(QDialog *d)
{
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    groupIcon = new QGroupBox(d);
    groupIcon->setObjectName(QStringLiteral("groupIcon"));
    groupIcon->setFlat(false);
    horizontalLayout->addWidget(groupIcon);
    verticalLayout->addLayout(horizontalLayout);
}

// The labels go back through the references because this class has no members for them, while the
// combos are stored here. The form layout is installed on groupIcon, which must not have a layout
// yet.
void Ui_DialogEmapEdit::addIconFormRows(QLabel *&labImageType, QLabel *&labImageSize)
{
    auto *form = new QFormLayout(groupIcon);
    form->setObjectName(QStringLiteral("formLayout_4"));
    // Set explicitly because the default policy depends on the platform style.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    labImageType = fieldLabel(groupIcon, "labImageType");
    cmbImageType = combo(groupIcon, "cmbImageType");
    form->addRow(labImageType, cmbImageType);
    labImageSize = fieldLabel(groupIcon, "labImageSize");
    cmbImageSize = combo(groupIcon, "cmbImageSize");
    form->addRow(labImageSize, cmbImageSize);
}

void Ui_DialogEmapEdit::addTextGroup(QDialog *d, const char *layoutName)
{
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    groupText = new QGroupBox(d);
    groupText->setObjectName(QStringLiteral("groupText"));
    groupText->setFlat(false);
    textLayout = new QFormLayout(groupText);
    textLayout->setObjectName(QString::fromLatin1(layoutName));
    textLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    labTextSize = fieldLabel(groupText, "labTextSize");
    cmbTextSize = combo(groupText, "cmbTextSize");
    textLayout->addRow(labTextSize, cmbTextSize);
    labTextFont = fieldLabel(groupText, "labTextFont");
    cmbTextFont = combo(groupText, "cmbTextFont");
    textLayout->addRow(labTextFont, cmbTextFont);
    labTextType = fieldLabel(groupText, "labTextType");
    cmbTextType = combo(groupText, "cmbTextType");
    textLayout->addRow(labTextType, cmbTextType);
    labTextColor = fieldLabel(groupText, "labTextColor");
    cmbTextColor = combo(groupText, "cmbTextColor");
    cmbTextColor->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    textLayout->addRow(labTextColor, cmbTextColor);
    horizontalLayout_2->addWidget(groupText);
    verticalLayout->addLayout(horizontalLayout_2);
}

// The caller creates the row and should leave it unparented, since addLayout gives it to
// verticalLayout.
void Ui_DialogEmapEdit::addButtonRow(QDialog *d, QHBoxLayout *row, const char *rowName)
{
    buttonLayout = row;
    row->setObjectName(QString::fromLatin1(rowName));
    // This spacer and its twin after the buttons share the free width equally and so centre the
    // buttons.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The first entry names std::pair to fix the element type, which the second then converts to;
    // member addresses let the loop fill the fields.
    for (auto [button, name] : {std::pair{&pushButton_OK, "pushButton_OK"}, {&pushButton_Cancel, "pushButton_Cancel"}}) {
        *button = new QPushButton(d);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setFixedWidth(100);
        (*button)->setMinimumHeight(23);
        row->addWidget(*button);
    }
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(row);
}

void Ui_DialogEmapEdit::finishForm(QDialog *d)
{
    // Filling the lists can emit index changes, so slots are bound by name only afterwards and do
    // not see them. The binding searches the dialog's children by object name, so widgets need
    // their names before this call.
    retranslateUi(d);
    QMetaObject::connectSlotsByName(d);
}

void Ui_DialogEmapEdit::fillFixed(QComboBox *box, const char *context, std::initializer_list<const char *> entries)
{
    // Clearing also drops the current choice, so a selection has to be set again after each
    // retranslation.
    box->clear();
    QStringList texts;
    for (const char *e : entries)
        texts.append(QCoreApplication::translate(context, e));
    box->insertItems(0, texts);
}

// The widgets used here are dereferenced unchecked, including cmbImageSize, so a form that does
// not call addIconFormRows must create that list itself first.
void Ui_DialogEmapEdit::retranslateShared(QDialog *d, const QString &title)
{
    d->setWindowTitle(title);
    labelWindowTitle->setText(title);
    groupIcon->setTitle(QCoreApplication::translate("DialogEmapEdit", "Icon Setup"));
    groupText->setTitle(QCoreApplication::translate("DialogEmapEdit", "Text Setup"));
    labTextSize->setText(QCoreApplication::translate("DialogEmapEdit", "Text Size :"));
    labTextFont->setText(QCoreApplication::translate("DialogEmapEdit", "Text Font :"));
    labTextType->setText(QCoreApplication::translate("DialogEmapEdit", "Text Type :"));
    labTextColor->setText(QCoreApplication::translate("DialogEmapEdit", "Text Color :"));
    pushButton_OK->setText(QCoreApplication::translate("DialogEmapEdit", "OK"));
    pushButton_Cancel->setText(QCoreApplication::translate("DialogEmapEdit", "Cancel"));
    // QT_TRANSLATE_NOOP only marks the literals for extraction; fillFixed does the lookup at run
    // time, under the same context. Entry order fixes the index: 32 x 32 is 2.
    fillFixed(cmbImageSize, "DialogEmapEdit",
              {QT_TRANSLATE_NOOP("DialogEmapEdit", "16 x 16"), QT_TRANSLATE_NOOP("DialogEmapEdit", "24 x 24"),
               QT_TRANSLATE_NOOP("DialogEmapEdit", "32 x 32"), QT_TRANSLATE_NOOP("DialogEmapEdit", "48 x 48"),
               QT_TRANSLATE_NOOP("DialogEmapEdit", "64 x 64")});
    fillFixed(cmbTextType, "DialogEmapEdit",
              {QT_TRANSLATE_NOOP("DialogEmapEdit", "Normal"), QT_TRANSLATE_NOOP("DialogEmapEdit", "Italic"),
               QT_TRANSLATE_NOOP("DialogEmapEdit", "Bold"), QT_TRANSLATE_NOOP("DialogEmapEdit", "Bold Italic")});
}
