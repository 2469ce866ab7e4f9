/*
 * Builds the form by hand and asks for the kind and name of a new tab. Clicking a kind writes its
 * caption into the name field, replacing what was there; OK copies the checked kind and the name
 * into members and accepts only with a kind and a non-empty name. The getters return these
 * members, so callers read them after exec() reports acceptance. KeepWithinStoredName ties a line
 * edit to the stored size of a name.
 */
#include "client/tabs/DialogTabAdd.h"

#include "client/screen/ScreenIcons.h"
#include "client/settings/TabTypes.h"
#include "client/tabs/TabDialogSeam.h"
#include "client/tabs/TabNameValidator.h"
#include "client/tabs/TabRecords.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Holds plain pointers only: the widgets belong to the dialog through Qt's parent links, so
// dropping the form deletes none of them.
struct DialogTabAdd::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *lineEdit_TabName = nullptr;
    QGroupBox *groupBox = nullptr;
    QRadioButton *radioButton_Live_Single = nullptr;
    QRadioButton *radioButton_Live = nullptr;
    QRadioButton *radioButton_Emap = nullptr;
    QRadioButton *radioButton_EventView = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Cancel = nullptr;

    void setupUi(QDialog *d)
    {
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogTabAdd"));
        d->resize(289, 181);
        verticalLayout = new QVBoxLayout(d);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(3);
        verticalLayout->setContentsMargins(0, 9, 0, 9);

        auto *nameRow = new QHBoxLayout();
        nameRow->setObjectName(QStringLiteral("horizontalLayout"));
        nameRow->setContentsMargins(9, 0, 9, 0);
        label_2 = new QLabel(d);
        label_2->setObjectName(QStringLiteral("label_2"));
        nameRow->addWidget(label_2);
        lineEdit_TabName = new QLineEdit(d);
        lineEdit_TabName->setObjectName(QStringLiteral("lineEdit_TabName"));
        DialogTabAdd::KeepWithinStoredName(lineEdit_TabName);
        nameRow->addWidget(lineEdit_TabName);
        verticalLayout->addLayout(nameRow);

        auto *groupRow = new QHBoxLayout();
        groupRow->setObjectName(QStringLiteral("horizontalLayout_2"));
        groupRow->setContentsMargins(9, 0, 9, 0);
        groupBox = new QGroupBox(d);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        auto *kinds = new QVBoxLayout(groupBox);
        kinds->setObjectName(QStringLiteral("verticalLayout_2"));
        radioButton_Live_Single = radio(groupBox, kinds, "radioButton_Live_Single");
        radioButton_Live = radio(groupBox, kinds, "radioButton_Live");
        radioButton_Emap = radio(groupBox, kinds, "radioButton_Emap");
        radioButton_EventView = radio(groupBox, kinds, "radioButton_EventView");
        // setChecked does not emit clicked, so this default leaves the name field alone; the
        // constructor fills in the matching name.
        radioButton_Live->setChecked(true);
        groupRow->addWidget(groupBox);
        verticalLayout->addLayout(groupRow);

        auto *buttons = new QHBoxLayout();
        buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton_OK = button(d, buttons, "pushButton_OK");
        pushButton_Cancel = button(d, buttons, "pushButton_Cancel");
        buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(buttons);

        // The texts are translated in the dialog's context, since Form is no QObject and has no
        // tr() of its own.
        d->setWindowTitle(DialogTabAdd::tr("Add Tab Dialog"));
        label_2->setText(DialogTabAdd::tr("Name :"));
        radioButton_Live_Single->setText(DialogTabAdd::tr("Slngle Live"));
        radioButton_Live->setText(DialogTabAdd::tr("Multi Live"));
        radioButton_Emap->setText(DialogTabAdd::tr("E-Map"));
        radioButton_EventView->setText(DialogTabAdd::tr("Event View"));
        pushButton_OK->setText(DialogTabAdd::tr("OK"));
        pushButton_Cancel->setText(DialogTabAdd::tr("Cancel"));
    }

    // Radio buttons with the same parent exclude each other, so all four must get the group box as
    // their parent.
    static QRadioButton *radio(QWidget *parent, QVBoxLayout *into, const char *name)
    {
        auto *r = new QRadioButton(parent);
        r->setObjectName(QLatin1String(name));
        into->addWidget(r);
        return r;
    }

    static QPushButton *button(QWidget *parent, QHBoxLayout *into, const char *name)
    {
        auto *b = new QPushButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setMinimumSize(80, 23);
        b->setMaximumWidth(100);
        into->addWidget(b);
        return b;
    }
};

DialogTabAdd::DialogTabAdd(QWidget *parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
    , m_baseImage(ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/Default_Image.jpg"))
{
    m_form->setupUi(this);
    m_form->lineEdit_TabName->setText(tr("Multi Live"));
    for (QRadioButton *r : {m_form->radioButton_Live_Single, m_form->radioButton_Live, m_form->radioButton_Emap,
                            m_form->radioButton_EventView})
        connect(r, &QRadioButton::clicked, this, &DialogTabAdd::on_radioButton_clicked);
    // setupUi does not call connectSlotsByName, so the slots are connected here. Adding that call
    // would connect OK and Cancel a second time, because the slot and object names fit its
    // pattern.
    connect(m_form->pushButton_OK, &QPushButton::clicked, this, &DialogTabAdd::on_pushButton_OK_clicked);
    connect(m_form->pushButton_Cancel, &QPushButton::clicked, this, &DialogTabAdd::on_pushButton_Cancel_clicked);
}

DialogTabAdd::~DialogTabAdd() = default;

void DialogTabAdd::KeepWithinStoredName(QLineEdit *edit)
{
    // This limit counts UTF-16 units, not bytes: 16 letters such as ä pass it but take 32 bytes of
    // UTF-8. The byte limit therefore needs the validator and the handler below.
    edit->setMaxLength(kMaxNameLength);
    // Typing that does not fit is refused; a text set by the program (a kind's name) is cut instead.
    edit->setValidator(new TabNameValidator(edit));
    // setText emits textChanged again, so the handler runs a second time on the cut text; the byte
    // counts are then equal and it stops. With the edit as context the connection ends together
    // with it.
    connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        const QByteArray kept = TabRecords::Utf8Within(text, TabRecords::kNameBytes);
        if (kept.size() != text.toUtf8().size())
            edit->setText(QString::fromUtf8(kept));
    });
}

int DialogTabAdd::exec()
{
    // The qualified call gets past this override; a plain d.exec() would come back here and never
    // end.
    return TabDialogSeam::Exec(*this, [](QDialog &d) { return d.QDialog::exec(); });
}

void DialogTabAdd::on_radioButton_clicked()
{
    const auto *from = qobject_cast<QRadioButton *>(sender());
    if (from)
        m_form->lineEdit_TabName->setText(from->text());
}

void DialogTabAdd::on_pushButton_OK_clicked()
{
    using namespace settings;
    if (m_form->radioButton_Live->isChecked())
        m_type = TAB_TYPE_MULTI_LIVE;
    else if (m_form->radioButton_Live_Single->isChecked())
        m_type = TAB_TYPE_SINGLE_LIVE;
    else if (m_form->radioButton_Emap->isChecked())
        m_type = TAB_TYPE_EMAP;
    else if (m_form->radioButton_EventView->isChecked())
        m_type = TAB_TYPE_EVENT_VIEW;
    else
        m_type = kNoKind;
    m_name = m_form->lineEdit_TabName->text();
    // Without a name or a kind the dialog stays open, but both members are already overwritten. OK
    // with an empty name followed by Cancel thus leaves a kind in GetTabType(), so only the result
    // of exec() tells whether the values count.
    if (m_name.isEmpty() || m_type == kNoKind)
        return;
    accept();
}

void DialogTabAdd::on_pushButton_Cancel_clicked()
{
    reject();
}
