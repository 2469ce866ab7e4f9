/*
 * Shows a message with a choice of buttons and reports the one pressed as a number. A caller first
 * sets the text, extra buttons, check box and title bar, then calls exec and reads GetResult. OK
 * and the added buttons store their number in m_result before they accept, so the QDialog result
 * only tells accepted from rejected. With a MessagePresenter installed, exec runs no modal loop
 * but clicks the widgets that the answer names, so both ways go through the same slots. A press on
 * the title label starts a window drag, whose last mouse position is kept in m_dragAnchor.
 */
#include "client/logs/DialogMessageBox.h"

#include "client/logs/MessagePresenter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// The dialog owns the widgets as their parent; this struct only points to them. Buttons added by
// callers are kept apart, in m_apPushButtonList.
struct DialogMessageBox::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_TitleBar = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *labelWindowTitle = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QLabel *label_Message = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QCheckBox *checkBox_message = nullptr;
    QHBoxLayout *horizontalLayout_Button = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Cancel = nullptr;

    void setupUi(QDialog *d)
    {
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogMessageBox"));
        d->resize(358, 121);
        QFont verdana;
        verdana.setFamilies({QStringLiteral("Verdana")});

        verticalLayout = new QVBoxLayout(d);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 9);

        widget_TitleBar = new QWidget(d);
        widget_TitleBar->setObjectName(QStringLiteral("widget_TitleBar"));
        widget_TitleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        widget_TitleBar->setFixedHeight(30);
        horizontalLayout_2 = new QHBoxLayout(widget_TitleBar);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        labelWindowTitle = new QLabel(widget_TitleBar);
        labelWindowTitle->setObjectName(QStringLiteral("labelWindowTitle"));
        labelWindowTitle->setFixedHeight(15);
        labelWindowTitle->setFont(verdana);
        horizontalLayout_2->addWidget(labelWindowTitle);
        verticalLayout->addWidget(widget_TitleBar);

        horizontalLayout_5 = new QHBoxLayout();
        horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
        // Only the bottom margin follows the current style; the other three are fixed at 9.
        const int bottom = d->style()->pixelMetric(QStyle::PM_LayoutBottomMargin);
        horizontalLayout_5->setContentsMargins(9, 9, 9, bottom);
        label_Message = new QLabel(d);
        label_Message->setObjectName(QStringLiteral("label_Message"));
        // The expanding vertical policy lets the message row take the spare height when the dialog
        // grows.
        QSizePolicy messagePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        messagePolicy.setVerticalStretch(100);
        label_Message->setSizePolicy(messagePolicy);
        label_Message->setFont(verdana);
        // Without word wrap, lines break only where the message itself has line breaks, so a long
        // line widens the dialog.
        label_Message->setWordWrap(false);
        // Messages carry names and texts that recorders supply; they are never markup.
        label_Message->setTextFormat(Qt::PlainText);
        horizontalLayout_5->addWidget(label_Message);
        verticalLayout->addLayout(horizontalLayout_5);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setContentsMargins(9, 5, 9, 5);
        checkBox_message = new QCheckBox(d);
        checkBox_message->setObjectName(QStringLiteral("checkBox_message"));
        horizontalLayout->addWidget(checkBox_message);
        verticalLayout->addLayout(horizontalLayout);

        horizontalLayout_Button = new QHBoxLayout();
        horizontalLayout_Button->setObjectName(QStringLiteral("horizontalLayout_Button"));
        horizontalLayout_Button->setSpacing(10);
        // Read first so that only the top margin changes, to 9, and the other three keep their
        // values.
        const QMargins m = horizontalLayout_Button->contentsMargins();
        horizontalLayout_Button->setContentsMargins(m.left(), 9, m.right(), m.bottom());
        horizontalLayout_Button->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton_OK = makeButton(d, "pushButton_OK", verdana);
        horizontalLayout_Button->addWidget(pushButton_OK);
        pushButton_Cancel = makeButton(d, "pushButton_Cancel", verdana);
        horizontalLayout_Button->addWidget(pushButton_Cancel);
        horizontalLayout_Button->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout_Button);

        d->setWindowTitle(DialogMessageBox::tr("Message"));
        labelWindowTitle->setText(DialogMessageBox::tr("Message"));
        pushButton_OK->setText(DialogMessageBox::tr("OK"));
        pushButton_Cancel->setText(DialogMessageBox::tr("Cancel"));
    }

    static QPushButton *makeButton(QDialog *d, const char *name, const QFont &font)
    {
        auto *b = new QPushButton(d);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(100, 23);
        b->setFont(font);
        b->setFlat(true);
        return b;
    }
};

DialogMessageBox::DialogMessageBox(QWidget *parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    // Bound by hand: the added buttons' slot would make a by-name binding complain.
    connect(m_form->pushButton_OK, &QPushButton::clicked, this, &DialogMessageBox::on_pushButton_OK_clicked);
    connect(m_form->pushButton_Cancel, &QPushButton::clicked, this, &DialogMessageBox::on_pushButton_Cancel_clicked);
    // Bound to clicked, which setChecked does not emit, so the slot runs on a real click or a call
    // to click().
    connect(m_form->checkBox_message, &QCheckBox::clicked, this, &DialogMessageBox::on_checkBox_message_clicked);
    setAutoFillBackground(false);
    // Both parts start hidden and appear only after ShowTitleBar or SetCheckBox.
    m_form->widget_TitleBar->hide();
    m_form->checkBox_message->hide();
}

DialogMessageBox::~DialogMessageBox()
{
    // Deleting a child widget also takes it off the dialog's list of children, so the base
    // destructor does not delete it again. The reference lets the loop clear the array entry
    // itself.
    for (QPushButton *&b : m_apPushButtonList) {
        delete b;
        b = nullptr;
    }
}

void DialogMessageBox::SetMessage(const QString &message)
{
    m_message = message;
    m_form->label_Message->setText(message);
}

// Puts the button into the first free entry of m_apPushButtonList, whose index later decides its
// result number. When all three entries are taken, the call does nothing.
void DialogMessageBox::AddButton(const QString &text)
{
    for (int i = 0; i < kMaxAddedButtons; ++i) {
        if (m_apPushButtonList[i])
            continue;
        auto *b = new QPushButton(this);
        m_apPushButtonList[i] = b;
        b->setObjectName(QStringLiteral("m_apPushButtonList"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setFixedSize(100, 23);
        b->setToolTip(text);
        b->setText(text);
        // The row starts as spacer 0, OK 1, Cancel 2, spacer 3. The first added button goes in at
        // 2 and pushes Cancel to 3, the second goes in at 3, the third at 4, so they stand in
        // order between OK and Cancel.
        m_form->horizontalLayout_Button->insertWidget(i + 2, b);
        // All added buttons share this slot, which tells them apart by sender().
        connect(b, &QPushButton::clicked, this, &DialogMessageBox::on_pushButton_AppendButton_Click);
        return;
    }
}

void DialogMessageBox::SetCheckBox(bool checked, const QString &text)
{
    m_form->checkBox_message->setText(text);
    m_form->checkBox_message->setChecked(checked);
    m_form->checkBox_message->show();
}

void DialogMessageBox::ShowTitleBar()
{
    m_form->widget_TitleBar->show();
}

// Entries are filled from the front, so the text at index n belongs to result n + 2; the second
// text, index 1, is answered with 3.
QStringList DialogMessageBox::AddedButtonTexts() const
{
    QStringList texts;
    for (const QPushButton *b : m_apPushButtonList) {
        if (b)
            texts << b->text();
    }
    return texts;
}

QString DialogMessageBox::CheckBoxText() const
{
    // isHidden tells whether the box itself was hidden, even before the dialog is on screen, when
    // isVisible would still be false. A shown box without text also gives an empty string.
    return m_form->checkBox_message->isHidden() ? QString() : m_form->checkBox_message->text();
}

bool DialogMessageBox::IsTitleBarShown() const
{
    return !m_form->widget_TitleBar->isHidden();
}

int DialogMessageBox::exec()
{
    MessagePresenter *presenter = MessagePresenter::current();
    if (!presenter)
        return QDialog::exec();
    const MessagePresenter::Answer a = presenter->answer(*this);
    QCheckBox *check = m_form->checkBox_message;
    // Uses click() instead of setChecked, so that on_checkBox_message_clicked runs and stores the
    // new state. This comes before the button, while the dialog is not yet closed.
    if (!check->isHidden() && check->isChecked() != a.checked)
        check->click();
    if (a.button == 1) {
        // The range test comes before the array access. A number without a button is treated as a
        // rejection: with one added button, an answer of 3 looks at entry 1, finds null and
        // rejects.
        m_form->pushButton_OK->click();
    } else if (a.button >= 2 && a.button < 2 + kMaxAddedButtons && m_apPushButtonList[a.button - 2]) {
        m_apPushButtonList[a.button - 2]->click();
    } else {
        reject();
    }
    return result();
}

void DialogMessageBox::on_pushButton_OK_clicked()
{
    // Set before accept(), which emits its signals at once; a handler connected to them can
    // already read GetResult.
    m_result = 1;
    accept();
}

void DialogMessageBox::on_pushButton_Cancel_clicked()
{
    // Stores no number, so m_result keeps its initial 0, just as when the dialog is closed with
    // Esc.
    reject();
}

void DialogMessageBox::on_checkBox_message_clicked(bool checked)
{
    m_checked = checked;
}

void DialogMessageBox::on_pushButton_AppendButton_Click()
{
    const QObject *from = sender();
    for (int i = 0; i < kMaxAddedButtons; ++i) {
        // sender() is null when the slot is called directly. The test for it keeps a null sender
        // from matching an empty entry.
        if (from && from == m_apPushButtonList[i]) {
            m_result = i + 2;
            accept();
            return;
        }
    }
}

void DialogMessageBox::mousePressEvent(QMouseEvent *event)
{
    // A null anchor means that no drag is under way. Only a press on the title label sets one, so
    // presses elsewhere in the dialog never move it.
    m_dragAnchor = QPoint();
    const QWidget *child = childAt(event->position().toPoint());
    if (child && child->objectName() == QLatin1String("labelWindowTitle"))
        m_dragAnchor = event->globalPosition().toPoint();
}

void DialogMessageBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragAnchor.isNull())
        return;
    const QPoint global = event->globalPosition().toPoint();
    // Moves by the distance since the last event: from anchor (500, 300) to (510, 305) the window
    // shifts by (10, 5). The anchor must then follow, because pos() already includes this step and
    // it would be added again. Global coordinates are used because the window moves along with the
    // mouse.
    move(pos() + (global - m_dragAnchor));
    m_dragAnchor = global;
}

void DialogMessageBox::mouseReleaseEvent(QMouseEvent *)
{
    m_dragAnchor = QPoint();
}
