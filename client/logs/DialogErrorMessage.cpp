/*
 * Keeps a table of device names and error texts, and beside it a plain list of the names for
 * callers to read. AddMessage extends both and DelMessageListAll empties both, so the list has one
 * entry per row, in row order, as long as rows change only through these two. OK leaves the rows
 * in place, so a handler of accepted() can still read GetErrorList before it clears them. A
 * language change rewrites the captions but not the rows.
 */
#include "client/logs/DialogErrorMessage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

struct DialogErrorMessage::Form
{
    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QTableWidget *tableWidget_MessageList = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *pushButton_Ok = nullptr;

    void setupUi(QDialog *d)
    {
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogErrorMessage"));
        d->resize(722, 278);
        verticalLayout_2 = new QVBoxLayout(d);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(6, 6, 6, 0);

        tableWidget_MessageList = new QTableWidget(d);
        tableWidget_MessageList->setObjectName(QStringLiteral("tableWidget_MessageList"));
        tableWidget_MessageList->setColumnCount(2);
        // The header items must exist before retranslateUi runs, because it writes to them without
        // a null check.
        for (int c = 0; c < 2; ++c) {
            auto *header = new QTableWidgetItem();
            header->setTextAlignment(Qt::AlignCenter);
            tableWidget_MessageList->setHorizontalHeaderItem(c, header);
        }
        tableWidget_MessageList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tableWidget_MessageList->setSelectionMode(QAbstractItemView::SingleSelection);
        tableWidget_MessageList->setSelectionBehavior(QAbstractItemView::SelectRows);
        tableWidget_MessageList->setIconSize(QSize(22, 22));
        tableWidget_MessageList->verticalHeader()->setVisible(false);
        tableWidget_MessageList->horizontalHeader()->setDefaultSectionSize(100);
        tableWidget_MessageList->horizontalHeader()->setStretchLastSection(true);
        verticalLayout->addWidget(tableWidget_MessageList);

        horizontalLayout_3 = new QHBoxLayout();
        horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
        horizontalLayout_3->setContentsMargins(6, 6, 6, 0);
        horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton_Ok = new QPushButton(d);
        pushButton_Ok->setObjectName(QStringLiteral("pushButton_Ok"));
        pushButton_Ok->setMinimumSize(120, 20);
        horizontalLayout_3->addWidget(pushButton_Ok);
        horizontalLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout_3);
        verticalLayout_2->addLayout(verticalLayout);

        retranslateUi(d);
        // Finds on_pushButton_Ok_clicked by the button's object name. The match is case-sensitive,
        // so "Ok" must be spelled alike in both.
        QMetaObject::connectSlotsByName(d);
    }

    // Runs once from setupUi and again on each language change, so it only sets texts and creates
    // nothing.
    void retranslateUi(QDialog *d)
    {
        d->setWindowTitle(DialogErrorMessage::tr("Error Message"));
        tableWidget_MessageList->horizontalHeaderItem(0)->setText(DialogErrorMessage::tr("Device Name"));
        tableWidget_MessageList->horizontalHeaderItem(1)->setText(DialogErrorMessage::tr("Error Message"));
        // The source text is Korean and is shown as it stands when no translation is found for it.
        pushButton_Ok->setText(DialogErrorMessage::tr("확인"));
    }
};

DialogErrorMessage::DialogErrorMessage(QWidget *parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    QHeaderView *header = m_form->tableWidget_MessageList->horizontalHeader();
    header->setObjectName(QStringLiteral("tableWidget_MessageList"));
    // Only the first column needs a width of its own; the last section stretches over the rest.
    header->resizeSection(0, 200);
}

DialogErrorMessage::~DialogErrorMessage() = default;

// The dialog keeps ownership of the table. Rows added or removed through this pointer bypass
// m_deviceNames.
QTableWidget *DialogErrorMessage::Table() const
{
    return m_form->tableWidget_MessageList;
}

void DialogErrorMessage::AddMessage(const QString &deviceName, const QString &message)
{
    QTableWidget *table = m_form->tableWidget_MessageList;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Both texts must match, so one device with two different errors gets two rows. The item()
        // calls rely on both cells of a row being filled, as the code below does for each new row.
        if (table->item(row, 0)->text() == deviceName && table->item(row, 1)->text() == message)
            return;
    }
    const int row = table->rowCount();
    // The row must exist first, since setItem does not enlarge the table.
    table->setRowCount(row + 1);
    const QString texts[2] = {deviceName, message};
    for (int c = 0; c < 2; ++c) {
        auto *item = new QTableWidgetItem(texts[c]);
        item->setTextAlignment(Qt::AlignCenter);
        // The table takes ownership of the item and deletes it with the row.
        table->setItem(row, c, item);
    }
    // Added once per row, not per device: a device with two different errors is listed twice.
    m_deviceNames.append(deviceName);
}

void DialogErrorMessage::DelMessageListAll()
{
    QTableWidget *table = m_form->tableWidget_MessageList;
    // Goes from the last row up, so a removal does not shift the index of the rows still to go.
    for (int row = table->rowCount() - 1; row >= 0; --row)
        table->removeRow(row);
    m_deviceNames.clear();
}

void DialogErrorMessage::on_pushButton_Ok_clicked()
{
    accept();
}

void DialogErrorMessage::showEvent(QShowEvent *)
{
}

void DialogErrorMessage::hideEvent(QHideEvent *)
{
}

void DialogErrorMessage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
    QDialog::changeEvent(event);
}
