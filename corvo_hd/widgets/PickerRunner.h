#pragma once

#include <QDialog>
#include <QPushButton>
#include <QList>
#include <QMessageBox>
#include <QStringList>

#include <functional>

namespace corvo {

// A small modal dialog a page opens for one value. The caller sets its members, runs it through
// PickerRunner, and reads the members back only when it ended with OK.
class PickerDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Ok = 1;
    static constexpr int Cancel = 2;

    explicit PickerDialog(QWidget *parent = nullptr);

    // Shows the members set by the caller; run once, just before the dialog opens.
    virtual void OnInitDialog() {}

    void accept() override;

protected:
    // Whether OK may close the dialog; a picker that refuses stays open (and may have emptied a field).
    virtual bool CanClose() { return true; }
    // Takes the controls into the members.
    virtual void OnOK() {}
    // The two buttons every picker ends with, ids 1 and 2, side by side at the bottom right.
    void addOkCancel(const QString &okText, const QString &cancelText);
};

// Runs pickers and the panel's questions modally. A test installs a Scripted runner and answers instead
// of a user, with the picker open and its controls set up.
class PickerRunner
{
public:
    // Returns PickerDialog::Ok or Cancel.
    static int Run(PickerDialog &picker);
    // A plain message box; returns the button chosen.
    static QMessageBox::StandardButton Message(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                               const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    class Scripted
    {
    public:
        // One step per picker run, in order: it may press the picker's controls, and returns Ok or Cancel.
        // A run beyond the script is cancelled. When the picker refuses an OK, the next step answers it again.
        using Step = std::function<int(PickerDialog &)>;
        Scripted();
        ~Scripted();
        Scripted(const Scripted &) = delete;
        Scripted &operator=(const Scripted &) = delete;

        Scripted &then(Step step);
        Scripted &thenOk() { return then([](PickerDialog &) { return PickerDialog::Ok; }); }
        Scripted &thenCancel() { return then([](PickerDialog &) { return PickerDialog::Cancel; }); }
        // Answers to message boxes in order; beyond them the first button offered.
        Scripted &answer(QMessageBox::StandardButton button);

        QList<Step> steps;
        QList<QMessageBox::StandardButton> answers;
        QStringList messages; // texts of the message boxes shown
        int pickersRun = 0;
    };
};

} // namespace corvo
