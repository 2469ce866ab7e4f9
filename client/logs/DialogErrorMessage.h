#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QTableWidget;

// The list of failed live connections, one row per device and error text. Not modal; OK hides it and
// emits accepted(), after which the main window stops reconnecting the listed devices and empties it.
class DialogErrorMessage : public QDialog
{
    Q_OBJECT

public:
    explicit DialogErrorMessage(QWidget *parent = nullptr);
    ~DialogErrorMessage() override;

    // A device that keeps failing with the same text keeps one row.
    void AddMessage(const QString &deviceName, const QString &message);
    QStringList GetErrorList() const { return m_deviceNames; }
    void DelMessageListAll();

    QTableWidget *Table() const;

public slots:
    void on_pushButton_Ok_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Form;
    std::unique_ptr<Form> m_form;
    QStringList m_deviceNames;
};
