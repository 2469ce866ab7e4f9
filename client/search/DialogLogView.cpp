/*
 * Shows a device's log in a dialog: the user picks a range of days and the kinds of entry, and the
 * entries come over the network into a table that can be saved as text. A search locks the
 * controls and either asks over a connection that is still live or opens a new one, in which case
 * the request goes out from the login callback. Entries arrive in batches and are passed to the
 * GUI thread by a queued call. The batch marked as the end, an error, a disconnect or hiding the
 * dialog unlocks the controls again.
 */
#include "client/search/DialogLogView.h"

#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogWait.h"
#include "client/logs/QFileDialogExt.h"
#include "client/net/QClientMgr.h"
#include "client/net/QClientSocket.h"
#include "client/net/TextField.h"
#include "client/search/DialogSelectDate.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

// Holds plain pointers to the widgets. Qt's parent tree under the dialog owns them, so destroying
// the form frees none of them.
struct DialogLogView::Form
{
    QLabel *label_DeviceName, *label_Address, *label_Address_2;
    QLineEdit *lineEdit_DeviceName, *lineEdit_Address, *lineEdit_DateStart, *lineEdit_DateEnd;
    QPushButton *pushButton_SearchLog, *pushButton_DateStart, *pushButton_DateEnd, *pushButton_Save, *pushButton_Close;
    QGroupBox *groupBox_firmware;
    QCheckBox *checkBox_All, *checkBox_System, *checkBox_Setup, *checkBox_Network, *checkBox_Event;
    QTableWidget *tableWidget_LogList;

    // Returns the widget with its own type, so that creating, naming and storing it fit in one
    // expression. Style sheets and findChild can reach a widget by this object name.
    template <typename W> static W *named(W *w, const char *name)
    {
        w->setObjectName(QLatin1String(name));
        return w;
    }

    // Builds the widgets and layouts without their texts and calls retranslate last, because that
    // touches nearly every widget and needs them to exist.
    void setup(DialogLogView *d)
    {
        d->setObjectName(QStringLiteral("DialogLogView"));
        d->resize(957, 593);
        auto *outer = new QVBoxLayout(d);
        auto *top = new QHBoxLayout;
        label_DeviceName = named(new QLabel(d), "label_DeviceName");
        label_DeviceName->setMinimumSize(120, 25);
        label_DeviceName->setMaximumWidth(120);
        label_DeviceName->setAlignment(Qt::AlignCenter);
        lineEdit_DeviceName = named(new QLineEdit(d), "lineEdit_DeviceName");
        // Disabled because the field only displays what SetDeviceInfo puts there. The address and
        // the two day fields are handled the same way, and the days change through the date
        // buttons only.
        lineEdit_DeviceName->setEnabled(false);
        lineEdit_DeviceName->setMinimumWidth(150);
        label_Address = named(new QLabel(d), "label_Address");
        label_Address->setMinimumSize(150, 25);
        label_Address->setMaximumWidth(150);
        label_Address->setAlignment(Qt::AlignCenter);
        lineEdit_Address = named(new QLineEdit(d), "lineEdit_Address");
        lineEdit_Address->setEnabled(false);
        lineEdit_Address->setMinimumWidth(150);
        auto *gap = named(new QLabel(d), "label_6");
        gap->setFixedWidth(50);
        pushButton_SearchLog = named(new QPushButton(d), "pushButton_SearchLog");
        pushButton_SearchLog->setMinimumSize(150, 20);
        for (QWidget *w : std::initializer_list<QWidget *> {label_DeviceName, lineEdit_DeviceName, label_Address,
                                                             lineEdit_Address, gap, pushButton_SearchLog})
            top->addWidget(w);
        top->addStretch(1);
        outer->addLayout(top);

        groupBox_firmware = named(new QGroupBox(d), "groupBox_firmware");
        auto *box = new QVBoxLayout(groupBox_firmware);
        box->setSpacing(5);
        auto *days = new QHBoxLayout;
        lineEdit_DateStart = named(new QLineEdit(groupBox_firmware), "lineEdit_DateStart");
        lineEdit_DateEnd = named(new QLineEdit(groupBox_firmware), "lineEdit_DateEnd");
        for (QLineEdit *e : {lineEdit_DateStart, lineEdit_DateEnd}) {
            e->setEnabled(false);
            e->setFixedWidth(150);
            e->setAlignment(Qt::AlignCenter);
        }
        pushButton_DateStart = named(new QPushButton(groupBox_firmware), "pushButton_DateStart");
        pushButton_DateEnd = named(new QPushButton(groupBox_firmware), "pushButton_DateEnd");
        for (QPushButton *b : {pushButton_DateStart, pushButton_DateEnd})
            b->setFixedSize(25, 16);
        label_Address_2 = named(new QLabel(QStringLiteral("~"), groupBox_firmware), "label_Address_2");
        label_Address_2->setFixedWidth(80);
        label_Address_2->setAlignment(Qt::AlignCenter);
        days->addWidget(lineEdit_DateStart);
        days->addWidget(pushButton_DateStart);
        days->addWidget(label_Address_2);
        days->addWidget(lineEdit_DateEnd);
        days->addWidget(pushButton_DateEnd);
        days->addStretch(1);
        box->addLayout(days);
        auto *kinds = new QHBoxLayout;
        checkBox_All = named(new QCheckBox(groupBox_firmware), "checkBox_All");
        checkBox_System = named(new QCheckBox(groupBox_firmware), "checkBox_System");
        checkBox_Setup = named(new QCheckBox(groupBox_firmware), "checkBox_Setup");
        checkBox_Network = named(new QCheckBox(groupBox_firmware), "checkBox_Network");
        checkBox_Event = named(new QCheckBox(groupBox_firmware), "checkBox_Event");
        for (QCheckBox *c : {checkBox_All, checkBox_System, checkBox_Setup, checkBox_Network, checkBox_Event}) {
            c->setFixedSize(150, 25);
            kinds->addWidget(c);
        }
        kinds->addStretch(1);
        box->addLayout(kinds);
        outer->addWidget(groupBox_firmware);

        // Starts without rows. AddBatch and the save handler rely on this column order: 0 number,
        // 1 time, 2 user, 3 text.
        tableWidget_LogList = named(new QTableWidget(0, 4, d), "tableWidget_LogList");
        tableWidget_LogList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tableWidget_LogList->setAlternatingRowColors(true);
        tableWidget_LogList->setSelectionMode(QAbstractItemView::SingleSelection);
        tableWidget_LogList->setSelectionBehavior(QAbstractItemView::SelectRows);
        tableWidget_LogList->verticalHeader()->hide();
        tableWidget_LogList->verticalHeader()->setDefaultSectionSize(16);
        QHeaderView *h = tableWidget_LogList->horizontalHeader();
        h->setObjectName(QStringLiteral("tableWidget_LogList_H"));
        h->setSectionsClickable(true);
        h->setDefaultSectionSize(100);
        h->setStretchLastSection(true);
        h->setSectionResizeMode(0, QHeaderView::Fixed);
        h->resizeSection(0, 50);
        h->setSectionResizeMode(1, QHeaderView::Interactive);
        h->resizeSection(1, 150);
        h->setSectionResizeMode(2, QHeaderView::Interactive);
        h->resizeSection(2, 100);
        h->setSectionResizeMode(3, QHeaderView::Stretch);
        // The table is the only item of the outer layout with a stretch factor, so it takes the
        // extra height when the dialog grows.
        outer->addWidget(tableWidget_LogList, 1);

        auto *bottom = new QHBoxLayout;
        pushButton_Save = named(new QPushButton(d), "pushButton_Save");
        pushButton_Close = named(new QPushButton(d), "pushButton_Close");
        bottom->addStretch(1);
        for (QPushButton *b : {pushButton_Save, pushButton_Close}) {
            b->setMinimumSize(120, 20);
            bottom->addWidget(b);
        }
        bottom->addStretch(1);
        outer->addLayout(bottom);
        retranslate(d);
    }

    // Sets the texts that depend on the language. It runs once from setup and again on each
    // language change, so it may only set properties and must not create widgets.
    void retranslate(DialogLogView *d)
    {
        d->setWindowTitle(DialogLogView::tr("Log View"));
        label_DeviceName->setText(DialogLogView::tr("Device name :"));
        label_Address->setText(DialogLogView::tr("Address(IP/Url) :"));
        pushButton_SearchLog->setText(DialogLogView::tr("Search"));
        groupBox_firmware->setTitle(DialogLogView::tr("검색 설정"));
        checkBox_All->setText(DialogLogView::tr("All"));
        checkBox_System->setText(DialogLogView::tr("System"));
        checkBox_Setup->setText(DialogLogView::tr("Setup"));
        checkBox_Network->setText(DialogLogView::tr("Network"));
        checkBox_Event->setText(DialogLogView::tr("Event"));
        tableWidget_LogList->setHorizontalHeaderLabels(
            {DialogLogView::tr("Num"), DialogLogView::tr("Time"), DialogLogView::tr("User"), DialogLogView::tr("Data")});
        // The header items come into being with the labels set above, so their alignment can only
        // be set after that call.
        for (int c = 0; c < 4; ++c)
            if (QTableWidgetItem *item = tableWidget_LogList->horizontalHeaderItem(c))
                item->setTextAlignment(Qt::AlignCenter);
        pushButton_Save->setText(DialogLogView::tr("Save File"));
        pushButton_Close->setText(DialogLogView::tr("닫기"));
    }
};

// One runner shared by all dialogs of this class, returned by reference so that it can be
// replaced. While it is set, both date buttons call it instead of the modal exec and compare what
// it returns with QDialog::Accepted. Left empty, the real dialog runs.
std::function<int(DialogSelectDate &)> &DialogLogView::DateDialogRunner()
{
    static std::function<int(DialogSelectDate &)> runner;
    return runner;
}

// Works like DateDialogRunner, but for the save path: while set, it stands in for the file dialog.
// An empty path counts as a cancelled choice.
std::function<QString()> &DialogLogView::SaveChooser()
{
    static std::function<QString()> chooser;
    return chooser;
}

DialogLogView::DialogLogView(QWidget *parent)
    : QDialog(parent), m_form(std::make_unique<Form>())
{
    m_form->setup(this);
    // The search starts out with today as both its first and last day.
    m_range = {QDate::currentDate(), QDate::currentDate()};
    // The signal is clicked and not toggled: on_checkbox_checked sets the boxes from code, and
    // setChecked does not emit clicked, so the handler does not call itself.
    for (QCheckBox *c : {m_form->checkBox_All, m_form->checkBox_System, m_form->checkBox_Setup,
                         m_form->checkBox_Network, m_form->checkBox_Event})
        connect(c, &QCheckBox::clicked, this, &DialogLogView::on_checkbox_checked);
    connect(m_form->pushButton_SearchLog, &QPushButton::clicked, this, &DialogLogView::on_pushButton_SearchLog_clicked);
    connect(m_form->pushButton_DateStart, &QPushButton::clicked, this, &DialogLogView::on_pushButton_DateStart_clicked);
    connect(m_form->pushButton_DateEnd, &QPushButton::clicked, this, &DialogLogView::on_pushButton_DateEnd_clicked);
    connect(m_form->pushButton_Save, &QPushButton::clicked, this, &DialogLogView::on_pushButton_Save_clicked);
    connect(m_form->pushButton_Close, &QPushButton::clicked, this, &DialogLogView::on_pushButton_Close_clicked);
    // One date dialog serves both buttons, so each handler has to set the day before running it.
    // As a child of this dialog it is freed by Qt.
    m_pDateDialog = new DialogSelectDate(this);
    // Kept as a replaceable function. The save handler tests it before the call, so an empty one
    // means that no folder is opened.
    openFolder = [](const QUrl &url) { QDesktopServices::openUrl(url); };
}

DialogLogView::~DialogLogView()
{
    // The manager was created as a child of this dialog. Deleting it here takes it out of the
    // child list, so Qt does not delete it a second time.
    delete m_pClientMgr;
    m_pClientMgr = nullptr;
    if (m_pDialogWait)
        delete m_pDialogWait.data();
}

// Takes a copy of the device record, and a null pointer leaves the old device in place. The copied
// network handle is cleared, so the dialog does not use the caller's connection and its next
// search opens one of its own.
void DialogLogView::SetDeviceInfo(const DEVICEINFO *device)
{
    if (!device)
        return;
    m_stDeviceInfo = *device;
    m_stDeviceInfo.pNetworkHandle = nullptr;
    m_form->lineEdit_DeviceName->setText(TextField::Get(m_stDeviceInfo.szDeviceName, sizeof m_stDeviceInfo.szDeviceName));
    // The length is bounded by the field's size, so an address that fills the whole field without
    // a closing zero is still read within its bounds.
    m_form->lineEdit_Address->setText(
        QString::fromLatin1(m_stDeviceInfo.szAddress, int(qstrnlen(m_stDeviceInfo.szAddress, sizeof m_stDeviceInfo.szAddress))));
}

QTableWidget *DialogLogView::Table() const
{
    return m_form->tableWidget_LogList;
}

LogViewRules::Boxes DialogLogView::Boxes() const
{
    return {m_form->checkBox_All->isChecked(), m_form->checkBox_System->isChecked(), m_form->checkBox_Setup->isChecked(),
            m_form->checkBox_Network->isChecked(), m_form->checkBox_Event->isChecked()};
}

void DialogLogView::SetBoxes(const LogViewRules::Boxes &b)
{
    m_form->checkBox_All->setChecked(b.all);
    m_form->checkBox_System->setChecked(b.system);
    m_form->checkBox_Setup->setChecked(b.setup);
    m_form->checkBox_Network->setChecked(b.network);
    m_form->checkBox_Event->setChecked(b.event);
}

// There is no separate flag for a running search: the search button's enabled state, which
// SetSearchEnable switches, is the state itself. Enabling that button anywhere else would make
// this answer wrong.
bool DialogLogView::IsSearching() const
{
    return !m_form->pushButton_SearchLog->isEnabled();
}

void DialogLogView::ShowDays()
{
    m_form->lineEdit_DateStart->setText(m_range.start.toString(QStringLiteral("yyyy/MM/dd")));
    m_form->lineEdit_DateEnd->setText(m_range.end.toString(QStringLiteral("yyyy/MM/dd")));
}

// Each time the dialog is shown the boxes go back to their defaults, while the range of days is
// kept from the last use.
void DialogLogView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    SetBoxes({});
    ShowDays();
}

// Hiding the dialog ends the search and its connection. The network handle came from the deleted
// manager, so it must be cleared along with it. Otherwise the next search would pass a dead handle
// to a new manager.
void DialogLogView::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    delete m_pClientMgr;
    m_pClientMgr = nullptr;
    m_stDeviceInfo.pNetworkHandle = nullptr;
    SetSearchEnable(true);
}

void DialogLogView::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslate(this);
}

// Blocks its caller in a nested event loop until the box is closed. Queued calls such as AddBatch
// can run in the meantime, so a caller should have its own state settled before it calls this.
void DialogLogView::ShowMessage(const QString &text)
{
    DialogMessageBox box(this);
    box.SetMessage(text);
    box.exec();
}

// Switches between idle (true) and searching (false, with a wait dialog on show). Calling it twice
// with the same value is allowed: true without a wait dialog just enables the controls, and false
// replaces an old wait dialog. Nothing resets the pointer by hand after a delete, so it has to be
// one that turns null when its object dies.
void DialogLogView::SetSearchEnable(bool on)
{
    if (on) {
        if (m_pDialogWait) {
            m_pDialogWait->hide();
            delete m_pDialogWait.data();
        }
    } else {
        if (m_pDialogWait)
            delete m_pDialogWait.data();
        m_pDialogWait = new DialogWait(this);
        m_pDialogWait->show();
    }
    // Save and Close are left out of this list, so both can still be used during a search.
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_form->pushButton_SearchLog, m_form->pushButton_DateStart, m_form->pushButton_DateEnd,
             m_form->checkBox_All, m_form->checkBox_System, m_form->checkBox_Setup, m_form->checkBox_Network,
             m_form->checkBox_Event})
        w->setEnabled(on);
}

namespace {
CALENDAR_DATE toCalendar(const QDate &d)
{
    return {quint16(d.year()), quint8(d.month()), quint8(d.day())};
}
} // namespace

void DialogLogView::on_pushButton_DateStart_clicked()
{
    m_pDateDialog->SetSelectDate(toCalendar(m_range.start));
    m_pDateDialog->SetSelectAnyDay(true);
    const auto &runner = DateDialogRunner();
    const int result = runner ? runner(*m_pDateDialog) : m_pDateDialog->exec();
    // A cancelled dialog changes nothing.
    if (result != QDialog::Accepted)
        return;
    const CALENDAR_DATE d = m_pDateDialog->GetSelectDate();
    // PickStart is given the old range and returns a whole new one, so both day fields are written
    // again and not just the first.
    m_range = LogViewRules::PickStart(m_range, QDate(d.wYear, d.btMonth, d.btDay));
    ShowDays();
}

void DialogLogView::on_pushButton_DateEnd_clicked()
{
    // The dialog may still hold the day picked for the other button, so it is set to the range's
    // end first.
    m_pDateDialog->SetSelectDate(toCalendar(m_range.end));
    m_pDateDialog->SetSelectAnyDay(true);
    const auto &runner = DateDialogRunner();
    const int result = runner ? runner(*m_pDateDialog) : m_pDateDialog->exec();
    if (result != QDialog::Accepted)
        return;
    const CALENDAR_DATE d = m_pDateDialog->GetSelectDate();
    m_range = LogViewRules::PickEnd(m_range, QDate(d.wYear, d.btMonth, d.btDay));
    ShowDays();
}

// All five boxes share this slot, and sender() tells whether "All" or a single kind was clicked.
// By then Qt has already flipped the clicked box, so Boxes() gives the state after the click. The
// rule's answer is then written back to all five.
void DialogLogView::on_checkbox_checked()
{
    const bool all = sender() == m_form->checkBox_All;
    SetBoxes(all ? LogViewRules::ClickAll(Boxes()) : LogViewRules::ClickKind(Boxes()));
}

// Locks the controls and empties the table before anything can fail, so each early exit below has
// to unlock them again before its message. On the other paths they stay locked until a callback,
// or hiding the dialog, ends the search.
void DialogLogView::on_pushButton_SearchLog_clicked()
{
    SetSearchEnable(false);
    m_form->tableWidget_LogList->setRowCount(0);
    // Created on the first search and again after the dialog was hidden, since hideEvent deletes
    // it.
    if (!m_pClientMgr)
        m_pClientMgr = new QClientMgr(this);
    const int model = DeviceModelType(m_stDeviceInfo);
    if (!QClientMgr::IsSupportLogView(model)) {
        SetSearchEnable(true);
        ShowMessage(tr("This model does not support logView."));
        return;
    }
    QClientSocket *client = m_stDeviceInfo.pNetworkHandle;
    // The live connection of an earlier search is used again. It is logged in already, so the
    // request goes out at once without waiting for a login callback.
    if (client && m_pClientMgr->IsLiveConnected(m_stDeviceInfo.wDeviceID, client)) {
        SendLogListRequest();
        return;
    }
    // A connection that is gone for good is replaced by a new one rather than waited for.
    if (client)
        m_pClientMgr->DeleteDeviceHandle(m_stDeviceInfo.wDeviceID, client, this);
    client = m_pClientMgr->CreateDeviceHandle(model, m_stDeviceInfo.wDeviceID, this, QClientMgr::CONNECT_LOG);
    // Stored before connecting, because the login callback and SendLogListRequest take the handle
    // from this record.
    m_stDeviceInfo.pNetworkHandle = client;
    if (!client) {
        SetSearchEnable(true);
        ShowMessage(tr("This model does not support logView."));
        return;
    }
    // No log request is sent yet: OnLiveLogInInfoEvent does that once the device has accepted the
    // login.
    m_pClientMgr->ConnectToServerLive(m_stDeviceInfo.wDeviceID, client, &m_stDeviceInfo);
}

// Second half of a search that had to open a connection: asks for the setup information and then
// for the log. Range and boxes are read only now, and they still match the click because the
// controls have been locked since.
void DialogLogView::OnLiveLogInInfoEvent(unsigned short, const SYSTEMINFO_HEADER *)
{
    ++m_logins;
    m_pClientMgr->RequestSetupInfo(m_stDeviceInfo.wDeviceID, m_stDeviceInfo.pNetworkHandle);
    SendLogListRequest();
}

void DialogLogView::SendLogListRequest()
{
    TIMESTRUCT from, to;
    from.wYear = quint16(m_range.start.year());
    from.btMonth = quint8(m_range.start.month());
    from.btDay = quint8(m_range.start.day());
    to.wYear = quint16(m_range.end.year());
    to.btMonth = quint8(m_range.end.month());
    to.btDay = quint8(m_range.end.day());
    // The last day counts in full. With 5 March as both start and end, the request runs up to
    // 23:59:59 on 5 March.
    to.btHour = 23;
    to.btMinute = 59;
    to.btSecond = 59;
    m_pClientMgr->RequestLogList(m_stDeviceInfo.wDeviceID, m_stDeviceInfo.pNetworkHandle, from, to,
                                 LogViewRules::KindBits(Boxes()), 0);
}

void DialogLogView::OnLiveReceivedLogData(unsigned short, int iListCount, const LOG_DATA *pData, bool bEndList)
{
    // Runs on the client's thread and the entries are freed when it returns: copy them here.
    std::vector<LOG_DATA> entries;
    // The count is handed on separately from the copy: it may be zero or negative, or come with a
    // null pointer, and then the vector stays empty while AddBatch still sees the count.
    if (iListCount > 0 && pData)
        entries.assign(pData, pData + iListCount);
    // The queued call runs AddBatch on the dialog's thread, where widgets may be touched. Batches
    // queued from one thread keep their order, and Qt drops the call if the dialog is destroyed
    // first.
    QMetaObject::invokeMethod(
        this, [this, entries = std::move(entries), iListCount, bEndList] { AddBatch(entries, iListCount, bEndList); },
        Qt::QueuedConnection);
}

// Appends one batch to the table. The sign of the count only selects the case, while the number of
// rows comes from the entries actually copied. A negative count adds nothing, but its end flag
// still ends the search.
void DialogLogView::AddBatch(const std::vector<LOG_DATA> &entries, int count, bool end)
{
    if (count == 0) {
        if (end)
            SetSearchEnable(true);
        else
            ShowMessage(tr("No data. \n\n"));
        return;
    }
    if (count < 0) {
        if (end)
            SetSearchEnable(true);
        return;
    }
    QTableWidget *t = m_form->tableWidget_LogList;
    // Taken once before the loop, as rowCount grows with each insert. With 20 rows present, a
    // batch of 3 fills rows 20 to 22, numbered 21 to 23, so the numbering runs on across batches.
    const int n = t->rowCount();
    for (int j = 0; j < int(entries.size()); ++j) {
        const LOG_DATA &e = entries[std::size_t(j)];
        t->insertRow(n + j);
        const QString texts[4] = {QString::number(n + j + 1), LogViewRules::TimeText(e),
                                  LogViewRules::FieldText(e.szUser, sizeof e.szUser),
                                  LogViewRules::FieldText(e.szText, sizeof e.szText)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignCenter);
            t->setItem(n + j, c, item);
        }
    }
    // Batches before the last leave the controls locked, since more entries are to follow.
    if (end)
        SetSearchEnable(true);
}

// Unlocks first, so that the wait dialog is gone before the message box blocks. An empty error
// text ends the search without a message.
void DialogLogView::OnLiveSocketErrorEvent(unsigned short, QString, QString strClientError)
{
    SetSearchEnable(true);
    if (!strClientError.isEmpty())
        ShowMessage(strClientError);
}

void DialogLogView::OnLiveDisconnectedEvent(unsigned short)
{
    SetSearchEnable(true);
}

// Saves what the table shows and not a stored copy of the entries, so the file holds the same
// texts in the same row order.
void DialogLogView::on_pushButton_Save_clicked()
{
    QTableWidget *t = m_form->tableWidget_LogList;
    if (t->rowCount() == 0) {
        ShowMessage(tr("No Data"));
        return;
    }
    const auto &chooser = SaveChooser();
    const QString path = chooser ? chooser()
                                 : QFileDialogExt::getSaveFileName(this, tr("Save File"), QString(),
                                                                   tr("Text File(*.txt);;All(*.*)"));
    if (path.isEmpty())
        return;
    QList<LogViewRules::Row> rows;
    // Column 0, the running number, is left out. A cell without an item becomes an empty text.
    for (int r = 0; r < t->rowCount(); ++r)
        rows.append({t->item(r, 1) ? t->item(r, 1)->text() : QString(), t->item(r, 2) ? t->item(r, 2)->text() : QString(),
                     t->item(r, 3) ? t->item(r, 3)->text() : QString()});
    // The name goes to the export as the raw bytes of the field, cut at the first zero or at the
    // field's size, without the text conversion used for the display.
    const QByteArray name(m_stDeviceInfo.szDeviceName, int(qstrnlen(m_stDeviceInfo.szDeviceName, sizeof m_stDeviceInfo.szDeviceName)));
    // Written whole or not at all: an older file of that name survives a failed write.
    QSaveFile file(path);
    // The chain stops at the first step that fails. Only commit puts the new file in place of the
    // old one, so leaving before it discards what was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(LogViewRules::ExportText(name, m_range, Boxes(), rows)) < 0
        || !file.commit()) {
        ShowMessage(tr("The log could not be saved.\n\n%1\n").arg(file.errorString()));
        return;
    }
    DialogMessageBox box(this);
    box.SetMessage(tr("Completed save log\n\n%1\n").arg(path));
    box.AddButton(tr("Open"));
    box.exec();
    // The folder is opened, not the saved file itself. A path without a slash names no folder, so
    // nothing is opened for it.
    if (box.GetResult() == 2 && path.contains(u'/') && openFolder)
        openFolder(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
