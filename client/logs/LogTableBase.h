#pragma once

#include <QIcon>
#include <QTableWidget>

#include <functional>

class QComboBox;

// What the event list and the client log list share: the table's look, the time format choice in row 0,
// the icons from the program folder, the clock and the return to the newest rows after scrolling.
class LogTableBase : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxEntries = 3000;
    static constexpr int kScrollBackMs = 10000;

    // Seconds since 1970 UTC; tests inject their own.
    using Clock = std::function<quint32()>;
    void SetClock(Clock clock);

    bool IsScrollBackPending() const { return m_scrollBackPending; }

public slots:
    void sl_SliderActionTriggered(int iAction);
    void sl_SliderReleaseed();
    void sl_SliderReleaseTimer();

protected:
    explicit LogTableBase(QWidget *parent);

    // Table settings, columns and the time format choice (column 0 of row 0).
    void SetUpTable(int columns);
    void ConnectScrollBack();
    QComboBox *TimeFormatChoice() const { return m_timeChoice; }
    static QComboBox *MakeChoice(QWidget *parent);
    // A time cell in the current format of the time format choice.
    QTableWidgetItem *TimeItem(quint32 secondsUtc) const;
    static QTableWidgetItem *TextItem(const QString &text);
    quint32 Now() const { return m_clock(); }
    // Loads "rc/images/MainFrame/<name>" from the program folder; a missing file gives an empty icon.
    static QIcon MainFrameIcon(const char *name);
    // Drops the oldest row while the table holds more than kMaxEntries - 1 rows, row 0 counted.
    void TrimOneRow();

private:
    QComboBox *m_timeChoice = nullptr;
    Clock m_clock;
    bool m_scrollBackPending = false;
};
