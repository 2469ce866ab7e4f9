/*
 * Builds a small dialog that shows the product name and one line with version and build date. The
 * constructor creates the widgets through Form::setupUi, then fills the two text labels from the
 * BuildInfo constants. VersionLine is static, so the same text can be had without a dialog. The OK
 * button reaches its slot through its object name, and that slot does no more than accept the
 * dialog.
 */
#include "client/logs/DialogAbout.h"

#include "client/logs/BuildInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Form owns none of the widgets and layouts it points to. The dialog is their parent and deletes
// them in its base destructor, after Form itself is gone.
struct DialogAbout::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QLabel *label_Icon = nullptr;
    QLabel *label_Title = nullptr;
    QLabel *label_Copylight = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButton_OK = nullptr;

    void setupUi(QDialog *d)
    {
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogAbout"));
        d->resize(399, 121);
        QFont verdana;
        verdana.setFamilies({QStringLiteral("Verdana")});

        verticalLayout = new QVBoxLayout(d);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(9, 9, 9, 9);
        gridLayout_2 = new QGridLayout();
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setContentsMargins(9, 9, 9, 9);
        gridLayout_2->setHorizontalSpacing(20);
        gridLayout_2->setVerticalSpacing(9);
        label_Icon = new QLabel(d);
        label_Icon->setObjectName(QStringLiteral("label_Icon"));
        label_Icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        label_Icon->setMinimumSize(45, 45);
        // Spans rows 0 and 1, so the icon stands beside both text lines.
        gridLayout_2->addWidget(label_Icon, 0, 0, 2, 1);
        label_Title = new QLabel(d);
        label_Title->setObjectName(QStringLiteral("label_Title"));
        label_Title->setMinimumHeight(20);
        label_Title->setFont(verdana);
        gridLayout_2->addWidget(label_Title, 0, 1);
        label_Copylight = new QLabel(d);
        label_Copylight->setObjectName(QStringLiteral("label_Copylight"));
        label_Copylight->setMinimumHeight(18);
        label_Copylight->setFont(verdana);
        gridLayout_2->addWidget(label_Copylight, 1, 1);
        verticalLayout->addLayout(gridLayout_2);
        verticalLayout->addItem(new QSpacerItem(40, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        // This spacer and its twin after the button share the spare width and keep the button
        // centred.
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton_OK = new QPushButton(d);
        pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
        pushButton_OK->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pushButton_OK->setFixedSize(100, 23);
        pushButton_OK->setFont(verdana);
        pushButton_OK->setFlat(true);
        horizontalLayout->addWidget(pushButton_OK);
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);

        d->setWindowTitle(DialogAbout::tr("About"));
        pushButton_OK->setText(DialogAbout::tr("OK"));
        // Links clicked() to on_pushButton_OK_clicked by object name, so the button must already
        // exist and be named. Renaming only one of the two leaves OK without effect.
        QMetaObject::connectSlotsByName(d);
    }
};

DialogAbout::DialogAbout(QWidget *parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    m_form->label_Title->setText(QString::fromLatin1(BuildInfo::kProductName));
    m_form->label_Copylight->setText(VersionLine());
    setAutoFillBackground(false);
}

// Defined here because unique_ptr needs the complete Form to delete it, and the header only
// declares that type.
DialogAbout::~DialogAbout() = default;

QString DialogAbout::VersionLine()
{
    // The two-argument arg() fills both places in one pass: "Version : 1,0,6,4 ( Built on
    // 2017/05/11 )".
    return QStringLiteral("Version : %1 ( Built on %2 )")
        .arg(QLatin1String(BuildInfo::kVersionText), QLatin1String(BuildInfo::kBuildDate));
}

void DialogAbout::on_pushButton_OK_clicked()
{
    accept();
}
