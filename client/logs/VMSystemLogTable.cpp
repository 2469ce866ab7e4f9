/*
 * Keeps the client log in memory and shows the lines that pass the kind filter in a table. Row 0
 * holds the time format and kind choices, so log lines start at row 1, newest first, like the
 * deque behind them. AppendLog stores a line and shows it directly, while a changed filter, time
 * format or language rebuilds the rows from the deque after a short delay.
 */
#include "client/logs/VMSystemLogTable.h"

#include <QComboBox>
#include <QEvent>
#include <QTimer>

VMSystemLogTable::VMSystemLogTable(QWidget *parent)
    : LogTableBase(parent)
{
    SetUpTable(3);
    m_kindChoice = MakeChoice(this);
    // The blank entries must exist before RetranslateTexts, which only sets the text of existing
    // ones.
    for (int i = 0; i <= 3; ++i)
        m_kindChoice->addItem(QString());
    RetranslateTexts();
    insertRow(0);
    setRowHeight(0, 16);
    setCellWidget(0, 0, TimeFormatChoice());
    setCellWidget(0, 1, m_kindChoice);

    connect(TimeFormatChoice(), &QComboBox::currentIndexChanged, this, &VMSystemLogTable::sl_LogTimeChanged);
    connect(m_kindChoice, &QComboBox::currentIndexChanged, this, &VMSystemLogTable::sl_LogTypeChanged);
    ConnectScrollBack();

    static const char *const kIcons[3] = {"system_on.png", "network_on.png", "device_on.png"};
    for (int i = 0; i < 3; ++i)
        m_icons[i] = MainFrameIcon(kIcons[i]);
}

VMSystemLogTable::~VMSystemLogTable() = default;

QString VMSystemLogTable::KindName(int kind) const
{
    switch (kind) {
    case System:
        return tr("System");
    case Network:
        return tr("Network");
    case Device:
        return tr("Device");
    default:
        return {};
    }
}

void VMSystemLogTable::RetranslateTexts()
{
    setHorizontalHeaderLabels({tr("Time"), tr("Type"), tr("Description")});
    m_kindChoice->setItemText(0, tr("All"));
    for (int kind = 1; kind <= 3; ++kind)
        m_kindChoice->setItemText(kind, KindName(kind));
}

void VMSystemLogTable::AppendLog(quint16 wDeviceID, quint8 kind, const QString &text)
{
    // The oldest line goes first, so the deque never grows past kMaxEntries.
    if (m_lines.size() >= std::size_t(kMaxEntries))
        m_lines.pop_back();
    m_lines.push_front({wDeviceID, kind, Now(), text});
    if (Passes(m_lines.front())) {
        insertRow(1);
        FillRow(1, m_lines.front());
    }
    TrimOneRow();
}

void VMSystemLogTable::FillRow(int row, const SYSTEM_LOG_ENTRY &line)
{
    setItem(row, 0, TimeItem(line.dwTime));
    QTableWidgetItem *type = TextItem(KindName(line.btKind));
    // Kinds start at 1 and icons at 0, so Device (3) takes m_icons[2]; another kind gets no icon.
    if (line.btKind >= System && line.btKind <= Device)
        type->setIcon(m_icons[line.btKind - 1]);
    setItem(row, 1, type);
    setItem(row, 2, TextItem(line.strText));
}

void VMSystemLogTable::sl_UpdateShowList()
{
    // Keeps row 0 with its choices and drops every log row.
    setRowCount(1);
    for (const SYSTEM_LOG_ENTRY &line : m_lines) {
        if (!Passes(line))
            continue;
        const int row = rowCount();
        insertRow(row);
        FillRow(row, line);
    }
}

void VMSystemLogTable::sl_LogTimeChanged(int)
{
    QTimer::singleShot(kFilterDelayMs, this, &VMSystemLogTable::sl_UpdateShowList);
}

void VMSystemLogTable::sl_LogTypeChanged(int iIndex)
{
    // An index of -1, meaning no choice, becomes 0 and shows all kinds.
    m_kindFilter = quint8(std::max(iIndex, 0));
    QTimer::singleShot(kFilterDelayMs, this, &VMSystemLogTable::sl_UpdateShowList);
}

void VMSystemLogTable::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateTexts();
        QTimer::singleShot(kFilterDelayMs, this, &VMSystemLogTable::sl_UpdateShowList);
    }
    LogTableBase::changeEvent(event);
}
