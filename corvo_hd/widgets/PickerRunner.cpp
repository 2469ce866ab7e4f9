/*
 * Runs modal pickers and message boxes, either with a real user or from an installed script. Run
 * fills the controls through OnInitDialog; an OK then goes through accept, which asks CanClose and
 * calls OnOK before the dialog closes. A script uses the same accept and reject, so the picker's
 * own checks and value transfer still happen.
 */
#include "corvo_hd/widgets/PickerRunner.h"

namespace corvo {

namespace {

PickerRunner::Scripted *g_script = nullptr;

} // namespace

PickerDialog::PickerDialog(QWidget *parent) : QDialog(parent) {}

void PickerDialog::addOkCancel(const QString &okText, const QString &cancelText)
{
    auto *ok = new QPushButton(okText, this);
    auto *cancel = new QPushButton(cancelText, this);
    ok->setObjectName(QStringLiteral("button1"));
    cancel->setObjectName(QStringLiteral("button2"));
    ok->setDefault(true);
    // Placed from the current size, so a picker must have its final size before calling this.
    const int y = height() - 34;
    cancel->setGeometry(width() - 84, y, 74, 26);
    ok->setGeometry(width() - 164, y, 74, 26);
    connect(ok, &QPushButton::clicked, this, &PickerDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PickerDialog::reject);
}

void PickerDialog::accept()
{
    if (!CanClose())
        return;
    OnOK();
    QDialog::accept();
}

int PickerRunner::Run(PickerDialog &picker)
{
    picker.OnInitDialog();
    if (!g_script)
        return picker.exec() == QDialog::Accepted ? PickerDialog::Ok : PickerDialog::Cancel;
    ++g_script->pickersRun;
    // Starts from a result other than Accepted, so that when CanClose refuses, the test after
    // accept() fails and the next step is asked.
    picker.setResult(0);
    for (;;) {
        // A used-up script yields an empty step, which counts as Cancel and ends the loop.
        const Scripted::Step step = g_script->steps.isEmpty() ? Scripted::Step() : g_script->steps.takeFirst();
        const int answer = step ? step(picker) : PickerDialog::Cancel;
        if (answer != PickerDialog::Ok) {
            picker.reject();
            return PickerDialog::Cancel;
        }
        picker.accept();
        if (picker.result() == QDialog::Accepted)
            return PickerDialog::Ok;
    }
}

QMessageBox::StandardButton PickerRunner::Message(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                                  const QString &text, QMessageBox::StandardButtons buttons)
{
    if (g_script) {
        g_script->messages << text;
        if (!g_script->answers.isEmpty())
            return g_script->answers.takeFirst();
        // Standard buttons are single bits, tried from the lowest: Yes and No together answer Yes.
        for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
            if (buttons.testFlag(QMessageBox::StandardButton(b)))
                return QMessageBox::StandardButton(b);
        return QMessageBox::NoButton;
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

PickerRunner::Scripted::Scripted() { g_script = this; }

PickerRunner::Scripted::~Scripted() { g_script = nullptr; }

PickerRunner::Scripted &PickerRunner::Scripted::then(Step step)
{
    steps << std::move(step);
    return *this;
}

PickerRunner::Scripted &PickerRunner::Scripted::answer(QMessageBox::StandardButton button)
{
    answers << button;
    return *this;
}

} // namespace corvo
