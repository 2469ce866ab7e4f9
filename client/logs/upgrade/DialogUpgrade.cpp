/*
 * Builds the upgrade dialog, keeps its own device records and turns them into table rows.
 * SetDeviceList copies the main window's devices into m_listDeviceInfo, whose index is the device
 * id, and opening a firmware file sets the family that selects the rows. Both paths end in
 * FillDeviceTable, which rebuilds m_rows; ShowRow then writes a row to the table, where row r
 * always stands for m_rows[r]. Clicks change m_rows first and redraw afterwards. Connections hang
 * on the handles in the device copies, so ReleaseDeviceList must run while the client manager
 * still exists.
 */
#include "client/logs/upgrade/DialogUpgrade.h"

#include "client/devices/DeviceTypeList.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/LogsLog.h"
#include "client/logs/QFileDialogExt.h"
#include "client/logs/upgrade/CheckBoxHeader.h"
#include "client/logs/upgrade/FirmwareFile.h"
#include "client/logs/upgrade/TickTimer.h"
#include "client/logs/upgrade/UpgradeDeviceRows.h"
#include "client/net/QClientMgr.h"
#include "client/net/TextField.h"
#include "client/screen/ScreenIcons.h"

#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Must match the header labels in retranslate, the texts array in ShowRow and the section numbers
// in setupHeader, where column 6 is the last.
constexpr int kColumns = 7;
const QColor kGrey(125, 125, 125);
const QColor kWhite(255, 255, 255);

// Gives the full path of the picture for a selection state. A value other than Unchecked or
// NotSelectable gets the checked picture.
QString CheckBoxPicture(int selection)
{
    static const char *const kFiles[] = {"UnChecked.png", "Disabled.png", "Checked.png"};
    const int i = selection == UpgradeRow::Unchecked ? 0 : selection == UpgradeRow::NotSelectable ? 1 : 2;
    return QStringLiteral("%1%2").arg(ScreenIcons::ApplicationFolder(),
                                      QStringLiteral("rc/images/Control/CheckBox/") + QLatin1String(kFiles[i]));
}

} // namespace

// The dialog's widgets and their layout. The pointers don't own anything: the widgets belong to
// their Qt parents, so Form has nothing to delete. setup must run before any other use, since the
// other methods follow the pointers without a check.
struct DialogUpgrade::Form
{
    QLineEdit *lineEdit_UpgradeFile, *lineEdit_DeviceType, *lineEdit_ChannelCount, *lineEdit_FirmwareVersion;
    QPushButton *pushButton_Open, *pushButton_CheckVersion, *pushButton_UpgradeStart, *pushButton_UpgradeEnd;
    QGroupBox *groupBox_firmware;
    QLabel *label, *label_4, *label_2;
    QTableWidget *tableWidget_DeviceList;

    // Sets the object name and hands the widget back, so that creating and naming fit in one
    // expression. FieldText finds the line edits by these names.
    template <typename W> static W *named(W *w, const char *name)
    {
        w->setObjectName(QLatin1String(name));
        return w;
    }

    // Builds one caption and read-only field pair and returns its layout, which the caller must
    // add to a parent layout. The label and edit come back through the reference parameters.
    static QHBoxLayout *fieldRow(QWidget *parent, QLabel *&label, const char *labelName, QLineEdit *&edit,
                                 const char *editName)
    {
        auto *row = new QHBoxLayout;
        label = named(new QLabel(parent), labelName);
        label->setMinimumSize(150, 25);
        label->setAlignment(Qt::AlignCenter);
        edit = named(new QLineEdit(parent), editName);
        edit->setEnabled(false);
        row->addWidget(label);
        row->addWidget(edit, 1);
        return row;
    }

    void setup(DialogUpgrade *d)
    {
        if (d->objectName().isEmpty())
            d->setObjectName(QStringLiteral("DialogUpgrade"));
        d->resize(957, 482);
        auto *verticalLayout_2 = new QVBoxLayout(d);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        auto *verticalLayout = new QVBoxLayout;
        verticalLayout->setContentsMargins(6, 6, 6, 0);
        verticalLayout_2->addLayout(verticalLayout);

        auto *horizontalLayout = new QHBoxLayout;
        horizontalLayout->setContentsMargins(6, 6, 6, 6);
        lineEdit_UpgradeFile = named(new QLineEdit(d), "lineEdit_UpgradeFile");
        lineEdit_UpgradeFile->setEnabled(false);
        pushButton_Open = named(new QPushButton(d), "pushButton_Open");
        pushButton_Open->setMinimumSize(120, 20);
        horizontalLayout->addWidget(lineEdit_UpgradeFile, 1);
        horizontalLayout->addWidget(pushButton_Open);
        verticalLayout->addLayout(horizontalLayout);

        groupBox_firmware = named(new QGroupBox(d), "groupBox_firmware");
        auto *verticalLayout_3 = new QVBoxLayout(groupBox_firmware);
        verticalLayout_3->addLayout(fieldRow(groupBox_firmware, label, "label", lineEdit_DeviceType, "lineEdit_DeviceType"));
        verticalLayout_3->addLayout(
            fieldRow(groupBox_firmware, label_4, "label_4", lineEdit_ChannelCount, "lineEdit_ChannelCount"));
        verticalLayout_3->addLayout(
            fieldRow(groupBox_firmware, label_2, "label_2", lineEdit_FirmwareVersion, "lineEdit_FirmwareVersion"));
        verticalLayout->addWidget(groupBox_firmware);

        tableWidget_DeviceList = named(new QTableWidget(0, kColumns, d), "tableWidget_DeviceList");
        tableWidget_DeviceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tableWidget_DeviceList->setSelectionMode(QAbstractItemView::SingleSelection);
        tableWidget_DeviceList->setSelectionBehavior(QAbstractItemView::SelectRows);
        tableWidget_DeviceList->setIconSize(QSize(22, 22));
        tableWidget_DeviceList->verticalHeader()->hide();
        verticalLayout->addWidget(tableWidget_DeviceList, 1);

        auto *horizontalLayout_3 = new QHBoxLayout;
        horizontalLayout_3->setContentsMargins(6, 6, 6, 0);
        horizontalLayout_3->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton_CheckVersion = named(new QPushButton(d), "pushButton_CheckVersion");
        pushButton_UpgradeStart = named(new QPushButton(d), "pushButton_UpgradeStart");
        pushButton_UpgradeEnd = named(new QPushButton(d), "pushButton_UpgradeEnd");
        for (QPushButton *b : {pushButton_CheckVersion, pushButton_UpgradeStart, pushButton_UpgradeEnd}) {
            b->setMinimumSize(120, 20);
            horizontalLayout_3->addWidget(b);
        }
        horizontalLayout_3->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout_3);
        verticalLayout_2->addSpacing(6);
        retranslate(d);
    }

    // Swaps the table's header for the one with the check box. The labels set earlier by
    // retranslate survive, because they are kept in the table's model and not in the header.
    void setupHeader(DialogUpgrade *d)
    {
        auto *header = new CheckBoxHeader(Qt::Horizontal, tableWidget_DeviceList);
        header->setObjectName(QStringLiteral("tableWidget_DeviceList_H"));
        tableWidget_DeviceList->setHorizontalHeader(header);
        // A header view created by hand isn't clickable by default, unlike the one a table makes
        // for itself.
        header->setSectionsClickable(true);
        header->setDefaultSectionSize(100);
        // Per-section settings need existing sections, and the header has them only once it is
        // attached to the table with its seven columns. Column 1 isn't set here and keeps the
        // default width of 100.
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->resizeSection(0, 30);
        const std::pair<int, int> widths[] = {{2, 200}, {3, 200}, {4, 100}, {5, 100}};
        for (const auto &[c, width] : widths) {
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            header->resizeSection(c, width);
        }
        header->setSectionResizeMode(6, QHeaderView::Stretch);
        QObject::connect(header, &CheckBoxHeader::checkBoxClicked, d, &DialogUpgrade::on_sectionClicked);
    }

    // Sets all fixed texts again in the current language. It runs once from setup and again on
    // each language change, so it must not create widgets.
    void retranslate(DialogUpgrade *d)
    {
        d->setWindowTitle(DialogUpgrade::tr("Upgrade"));
        pushButton_Open->setText(DialogUpgrade::tr("파일 열기"));
        groupBox_firmware->setTitle(DialogUpgrade::tr("펌웨어 정보"));
        label->setText(DialogUpgrade::tr("Device Type :"));
        label_4->setText(DialogUpgrade::tr("Channel Count :"));
        label_2->setText(DialogUpgrade::tr("Firmware Version :"));
        pushButton_CheckVersion->setText(DialogUpgrade::tr("버젼 체크"));
        pushButton_UpgradeStart->setText(DialogUpgrade::tr("업그레이드 시작"));
        pushButton_UpgradeEnd->setText(DialogUpgrade::tr("업그레이드 종료"));
        // Column 0 has an empty label because the header paints its check box there.
        tableWidget_DeviceList->setHorizontalHeaderLabels(
            {QString(), DialogUpgrade::tr("Device Type"), DialogUpgrade::tr("Device Name"), DialogUpgrade::tr("Address"),
             DialogUpgrade::tr("S/W Version"), DialogUpgrade::tr("Channels"), DialogUpgrade::tr("Status")});
        for (int c = 1; c < kColumns; ++c)
            if (QTableWidgetItem *item = tableWidget_DeviceList->horizontalHeaderItem(c))
                item->setTextAlignment(Qt::AlignCenter);
    }
};

DialogUpgrade::DialogUpgrade(QWidget *parent)
    : DialogUpgrade(parent, std::make_unique<QtTickTimer>())
{
}

// The widgets come first, since the header and the connections below need the table and the
// buttons.
DialogUpgrade::DialogUpgrade(QWidget *parent, std::unique_ptr<TickTimer> timer)
    : QDialog(parent), m_form(std::make_unique<Form>()), m_pTimer(std::move(timer))
{
    m_form->setup(this);
    m_pClientMgr = new QClientMgr(this);
    m_form->setupHeader(this);
    connect(m_form->tableWidget_DeviceList, &QTableWidget::cellClicked, this, &DialogUpgrade::on_cellClicked);
    m_pTimer->setHandler([this] { OnCheckStatus(); });
    // Queued, so that no connection is ended from inside one of its client's own signals.
    connect(this, &DialogUpgrade::sig_RequestDisconnectUpgrade, this, &DialogUpgrade::OnRequestDisconnectUpgrade,
            Qt::QueuedConnection);
    connect(m_form->pushButton_Open, &QPushButton::clicked, this, &DialogUpgrade::on_pushButton_Open_clicked);
    connect(m_form->pushButton_CheckVersion, &QPushButton::clicked, this,
            &DialogUpgrade::on_pushButton_CheckVersion_clicked);
    connect(m_form->pushButton_UpgradeStart, &QPushButton::clicked, this,
            &DialogUpgrade::on_pushButton_UpgradeStart_clicked);
    connect(m_form->pushButton_UpgradeEnd, &QPushButton::clicked, this,
            &DialogUpgrade::on_pushButton_UpgradeEnd_clicked);
    // Only opening a file is possible at first; the version check is enabled once a file has been
    // chosen. The Upgrade End button isn't part of this state and stays as created.
    SetButtons({true, false, false});
}

DialogUpgrade::~DialogUpgrade()
{
    // The handler captures this, so the timer is stopped and the handler dropped before the rows
    // it works on go away.
    m_pTimer->stop();
    m_pTimer->setHandler({});
    m_rows.clear();
    m_form->tableWidget_DeviceList->setRowCount(0);
    // Needs the client manager to close open handles, so it comes before the delete. Deleting the
    // manager here also takes it off the dialog's child list, so Qt doesn't delete it a second
    // time.
    ReleaseDeviceList();
    delete m_pClientMgr;
    m_pClientMgr = nullptr;
}

QTableWidget *DialogUpgrade::Table() const
{
    return m_form->tableWidget_DeviceList;
}

// Reads the state straight from the widgets; there is no separate copy. SetDeviceList relies on it
// to tell whether work is running.
UpgradeTick::Buttons DialogUpgrade::Buttons() const
{
    return {m_form->pushButton_Open->isEnabled(), m_form->pushButton_CheckVersion->isEnabled(),
            m_form->pushButton_UpgradeStart->isEnabled()};
}

void DialogUpgrade::SetButtons(const UpgradeTick::Buttons &b)
{
    m_form->pushButton_Open->setEnabled(b.open);
    m_form->pushButton_CheckVersion->setEnabled(b.check);
    m_form->pushButton_UpgradeStart->setEnabled(b.start);
}

// Looks the line edit up by object name and gives an empty string when there is none.
QString DialogUpgrade::FieldText(const char *objectName) const
{
    const auto *edit = findChild<QLineEdit *>(QLatin1String(objectName));
    return edit ? edit->text() : QString();
}

DEVICEINFO DialogUpgrade::DeviceCopy(unsigned short wDeviceID) const
{
    // The result of GetDeviceInfo can be ignored, because a failed lookup leaves the fresh record
    // untouched.
    DEVICEINFO copy;
    GetDeviceInfo(m_listDeviceInfo, wDeviceID, &copy);
    return copy;
}

void DialogUpgrade::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslate(this);
}

void DialogUpgrade::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Hiding doesn't stop the timer, so a second show usually finds it running and StartTimer
    // leaves it alone.
    StartTimer();
}

void DialogUpgrade::hideEvent(QHideEvent *event)
{
    // Checks and upgrades go on while the dialog is hidden.
    QDialog::hideEvent(event);
}

void DialogUpgrade::StartTimer()
{
    if (!m_pTimer->isActive())
        m_pTimer->start(1000);
}

int DialogUpgrade::Ask(const QString &text)
{
    DialogMessageBox box(this);
    box.SetMessage(text);
    box.resize(250, 100);
    box.exec();
    return box.GetResult();
}

// ---- device and group copies ----

void DialogUpgrade::SetDeviceList(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> *devices)
{
    // Both buttons off with rows in the table means that work is running, and replacing the copies
    // would cut its connections. Both are also off in a new dialog, but there the rows are still
    // empty, so the first list gets through.
    if (!Buttons().start && !Buttons().check && !m_rows.empty())
        return;
    m_pMainDeviceList = devices;
    // Must come before the new copies are added: it closes the connections of the old ones and
    // empties the list.
    ReleaseDeviceList();
    m_listGroupInfo = groups;
    if (devices) {
        // Each record is built anew from single fields, and the main window's pNetworkHandle isn't
        // passed on. Otherwise ReleaseDeviceList would disconnect a connection that belongs to the
        // main window.
        for (const DEVICEINFO &d : *devices)
            AddDeviceInfo(d.wDeviceID, TextField::Get(d.szDeviceName, sizeof d.szDeviceName), DeviceModelType(d),
                          TextField::Get(d.szAddress, sizeof d.szAddress), d.wLivePort, d.wEventPort,
                          TextField::Get(d.szUser, sizeof d.szUser), TextField::Get(d.szPassword, sizeof d.szPassword),
                          DeviceDualStreamMode(d));
    }
    // Uses the family of the last opened file, so a new device list is filtered like the old one.
    FillDeviceTable(m_iFirmwareFamily);
}

bool DialogUpgrade::GetDeviceInfo(const QList<DEVICEINFO> &list, unsigned short wDeviceID, DEVICEINFO *out) const
{
    // The id is the index, and the stored id must agree with it. On failure the output stays
    // unchanged. A placeholder added by AddDeviceInfo carries its own index as id, so it is found
    // too, as an otherwise empty record.
    if (wDeviceID >= list.size() || list[wDeviceID].wDeviceID != wDeviceID)
        return false;
    *out = list[wDeviceID];
    return true;
}

// Writes back a record obtained through GetDeviceInfo. The whole record is replaced, including
// pNetworkHandle, so a copy taken before a change to the handle would undo that change. An id
// without a slot is ignored.
void DialogUpgrade::PutDeviceInfo(const DEVICEINFO &copy)
{
    if (copy.wDeviceID < m_listDeviceInfo.size() && m_listDeviceInfo[copy.wDeviceID].wDeviceID == copy.wDeviceID)
        m_listDeviceInfo[copy.wDeviceID] = copy;
}

// Stores a device at the index equal to its id, replacing a record already there. Ids from
// kMaxDevices up are ignored, and so are calls on a full list.
void DialogUpgrade::AddDeviceInfo(unsigned short wDeviceID, const QString &name, int modelType,
                                  const QString &address, unsigned short port1, unsigned short port2,
                                  const QString &user, const QString &password, int dualStreamMode)
{
    if (m_listDeviceInfo.size() >= DEVICEINFO::kMaxDevices || wDeviceID >= DEVICEINFO::kMaxDevices)
        return;
    // Fills gaps to keep index and id equal: for id 3 in an empty list, placeholders 0, 1 and 2
    // are added, and the device then lands at index 3.
    while (m_listDeviceInfo.size() < wDeviceID) {
        DEVICEINFO empty;
        empty.wDeviceID = quint16(m_listDeviceInfo.size());
        m_listDeviceInfo.append(empty);
    }
    DEVICEINFO d;
    d.wDeviceID = wDeviceID;
    // Every text lands in its fixed field cut to fit and zero-terminated.
    TextField::Set(d.szDeviceName, sizeof d.szDeviceName, name);
    TextField::Set(d.szAddress, sizeof d.szAddress, address);
    TextField::Set(d.szUser, sizeof d.szUser, user);
    TextField::Set(d.szPassword, sizeof d.szPassword, password);
    // The time at which the copy is made, not a value taken from the main window's record.
    d.dwTimeStamp = quint32(QDateTime::currentSecsSinceEpoch());
    // For this series a dual stream mode of 0 is stored as 2; other models keep the 0.
    if (modelType == DEVICE_SERIES_PELLAM && dualStreamMode == 0)
        dualStreamMode = 2;
    // One byte holds both values: the bits of the model type under kModelTypeMask, and two bits of
    // the stream mode from kDualStreamShift up. Only the lowest two bits of the mode are kept, so
    // 5 would be stored as 1.
    d.btModel = quint8((modelType & kModelTypeMask) | ((dualStreamMode & 3) << DeviceInfoBits::kDualStreamShift));
    d.wLivePort = port1;
    d.wEventPort = port2;
    // After the loop above the list holds at least wDeviceID records, so an append always lands
    // exactly at that index.
    if (wDeviceID < m_listDeviceInfo.size())
        m_listDeviceInfo[wDeviceID] = d;
    else
        m_listDeviceInfo.append(d);
}

void DialogUpgrade::ReleaseDeviceList()
{
    m_listGroupInfo.clear();
    for (DEVICEINFO &d : m_listDeviceInfo) {
        if (!d.pNetworkHandle)
            continue;
        // Disconnects first, then gives up the handle, and clears the pointer last so that the
        // record no longer refers to it. Records without a connection were skipped above.
        m_pClientMgr->DisconnectToServerLive(d.wDeviceID, d.pNetworkHandle);
        m_pClientMgr->DeleteDeviceHandle(d.wDeviceID, d.pNetworkHandle, this);
        d.pNetworkHandle = nullptr;
    }
    m_listDeviceInfo.clear();
}

// ---- the table ----

void DialogUpgrade::FillDeviceTable(int family)
{
    // The old rows are replaced as a whole, so the check marks and status texts they held are
    // lost.
    m_rows = UpgradeDeviceRows::Build(family, m_listGroupInfo, m_listDeviceInfo);
    ShowRows();
}

void DialogUpgrade::ShowRows()
{
    QTableWidget *t = m_form->tableWidget_DeviceList;
    // Changing the count keeps the items of the remaining rows, and ShowRow fills them with the
    // new content.
    t->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r)
        ShowRow(r);
}

// Brings one table row in line with m_rows[r], creating missing items on the way. It doesn't check
// r, so the caller must pass a valid index, and the table must already have that row.
void DialogUpgrade::ShowRow(int r)
{
    QTableWidget *t = m_form->tableWidget_DeviceList;
    const UpgradeRow &row = m_rows[size_t(r)];
    const QString texts[kColumns] = {QString(), DeviceTypeList::Name(row.model), row.name, row.address,
                                     row.version, row.channels, row.statusText};
    for (int c = 0; c < kColumns; ++c) {
        QTableWidgetItem *item = t->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            t->setItem(r, c, item);
        }
        item->setForeground(row.white ? kWhite : kGrey);
        // Unchanged texts aren't set again, as rows may be redrawn often while only one column
        // changes.
        if (item->text() != texts[c])
            item->setText(texts[c]);
    }
    QTableWidgetItem *check = t->item(r, 0);
    // The selection last drawn is kept in the item, so the picture is loaded only when it changes.
    // A new item reads as 0 there, which could equal the row's selection; the test for a missing
    // icon makes sure that it still gets its picture.
    if (check->data(Qt::UserRole).toInt() != row.selection || check->icon().isNull()) {
        check->setData(Qt::UserRole, row.selection);
        check->setIcon(QIcon(CheckBoxPicture(row.selection)));
    }
    // Copies of the row's values, attached to the items. Changing them here has no effect on
    // m_rows.
    t->item(r, 1)->setData(Qt::UserRole, int(row.deviceId));
    t->item(r, 2)->setData(Qt::UserRole, row.shown);
    t->item(r, 3)->setData(Qt::UserRole, row.status);
}

// Searches from the top and returns the first row of the device, or -1 when it isn't listed, for
// example because its family was filtered out. Callers must test for -1 before using the result as
// an index.
int DialogUpgrade::FindRow(unsigned short wDeviceID) const
{
    for (int r = 0; r < int(m_rows.size()); ++r)
        if (m_rows[size_t(r)].deviceId == wDeviceID)
            return r;
    return -1;
}

void DialogUpgrade::on_cellClicked(int row, int column)
{
    // Only the check box column reacts to clicks, and the row is checked against m_rows because it
    // is used as an index there.
    if (column != 0 || row < 0 || row >= int(m_rows.size()))
        return;
    UpgradeRow &r = m_rows[size_t(row)];
    if (r.selection == UpgradeRow::NotSelectable)
        return;
    r.selection = r.selection == UpgradeRow::Unchecked ? UpgradeRow::Checked : UpgradeRow::Unchecked;
    ShowRow(row);
}

// Gives all selectable rows the state of the header's box, whatever they had before. Rows marked
// NotSelectable keep their state, so the header can't select them either.
void DialogUpgrade::on_sectionClicked(bool bCheck)
{
    for (int i = 0; i < int(m_rows.size()); ++i) {
        UpgradeRow &r = m_rows[size_t(i)];
        if (r.selection == UpgradeRow::NotSelectable)
            continue;
        r.selection = bCheck ? UpgradeRow::Checked : UpgradeRow::Unchecked;
        ShowRow(i);
    }
}

// ---- the firmware file ----

void DialogUpgrade::ClearFirmwareFields(bool withPath)
{
    // The three fields describe the recognised firmware. The path is cleared only on request, so
    // that it can stay visible when the file isn't supported.
    m_form->lineEdit_DeviceType->clear();
    m_form->lineEdit_FirmwareVersion->clear();
    m_form->lineEdit_ChannelCount->clear();
    if (withPath)
        m_form->lineEdit_UpgradeFile->clear();
}

void DialogUpgrade::on_pushButton_Open_clicked()
{
    const QString path = QFileDialogExt::getOpenFileName(this, tr("Open File"), QString(),
                                                         tr("Upgrade File(*.bin);;Upgrade File(*.kvf);;All(*.*)"));
    // Cancelling the file dialog keeps the previous file, its family and the rows.
    if (path.isEmpty())
        return;
    m_strFirmwarePath = path;
    m_form->lineEdit_UpgradeFile->setText(path);
    const FirmwareInfo info = FirmwareFile::Recognise(path);
    // Family 0 means not recognised, so the name stays empty and no lookup is made.
    m_form->lineEdit_DeviceType->setText(info.family ? DeviceTypeList::Name(info.family) : QString());
    m_form->lineEdit_FirmwareVersion->setText(info.version);
    m_form->lineEdit_ChannelCount->setText(info.channels);
    // A newly opened file switches the version check on and the start off, even if the start was
    // enabled for the file before.
    m_form->pushButton_CheckVersion->setEnabled(true);
    m_form->pushButton_UpgradeStart->setEnabled(false);
    // Kept so that a later SetDeviceList can filter its rows by the same family.
    m_iFirmwareFamily = info.family;
    FillDeviceTable(info.family);
    // The table has already been rebuilt for family 0 and the fields are cleared before the
    // message appears, so the operator doesn't see details of the previous file behind it.
    if (info.family == 0) {
        ClearFirmwareFields(false);
        Ask(tr("This firmware is not supported."));
    }
}
