/*
 * Builds the uniformly styled widgets and layout rows of the address book dialogs and shows their
 * message box. Each widget is created under the parent passed in, which then owns it. Label, Field
 * and Button put nothing into a layout; that is left to the caller, for instance with the grid
 * that InformationBox hands out.
 */
#include "client/devices/AddressBookForms.h"

#include "client/logs/DialogMessageBox.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace AddressBookForms {

namespace {
// Starts from the widget's current font, so its size and weight stay and only the family changes.
QFont Verdana(const QWidget *w)
{
    QFont f = w->font();
    f.setFamily(QStringLiteral("Verdana"));
    return f;
}
} // namespace

QLabel *Label(QGroupBox *box, const char *objectName, int minimumWidth)
{
    auto *label = new QLabel(box);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setMinimumSize(minimumWidth, 20);
    label->setFont(Verdana(label));
    // Qt mirrors AlignRight under a right-to-left direction, so this line and the next work as a
    // pair: dropping either one moves the text to the opposite edge.
    label->setLayoutDirection(Qt::RightToLeft);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *Field(QGroupBox *box, const char *objectName, bool password)
{
    auto *edit = new QLineEdit(box);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setFont(Verdana(edit));
    edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    return edit;
}

QPushButton *Button(QWidget *parent, const char *objectName, int minimumWidth, int maximumWidth)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setMinimumSize(minimumWidth, 23);
    // A maximum below the minimum is raised to it, so 90 and 0 give a fixed width of 90.
    button->setMaximumSize(std::max(minimumWidth, maximumWidth), 23);
    button->setFont(Verdana(button));
    button->setFlat(true);
    return button;
}

// The new grid is returned through the grid argument, which must not be null.
QGroupBox *InformationBox(QWidget *dialog, QBoxLayout *dialogLayout, QGridLayout **grid)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    // Three margins are set explicitly; the bottom one keeps the layout's default.
    const QMargins m = row->contentsMargins();
    row->setContentsMargins(9, 0, 9, m.bottom());
    auto *box = new QGroupBox(dialog);
    box->setObjectName(QStringLiteral("groupBox"));
    *grid = new QGridLayout(box);
    (*grid)->setObjectName(QStringLiteral("gridLayout"));
    (*grid)->setHorizontalSpacing(15);
    const QMargins g = (*grid)->contentsMargins();
    (*grid)->setContentsMargins(0, 15, 0, g.bottom());
    row->addWidget(box);
    dialogLayout->addLayout(row);
    return box;
}

// The row comes back empty but already placed in the dialog's layout; the caller adds the buttons
// and any stretch around them.
QBoxLayout *ButtonRow(QBoxLayout *dialogLayout, int spacing)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(spacing);
    dialogLayout->addLayout(row);
    return row;
}

void Message(QWidget *parent, const QString &text)
{
    DialogMessageBox box(parent);
    box.resize(250, 100);
    box.SetMessage(text);
    // The box is a local object, so the call has to last as long as the message is on screen; show
    // would return at once and the box would be destroyed.
    box.exec();
}

} // namespace AddressBookForms
