/*
 * Lets the user move groups and devices between a local list and one kept on an address-book
 * server. RequestLogin() queues the login form; its outcome leads to a connection of a given kind,
 * and the login event for that kind requests a list transfer or finishes an account change. A
 * downloaded list lands in m_list and is announced by a signal. InitLists() decodes it and fills
 * both sides of m_sides, which the buttons edit and refreshTrees() shows. For an upload the book
 * side is encoded into m_list, which is sent after a new login.
 */
#include "client/devices/DialogAddressBookManager.h"

#include "client/devices/AddressBookListCodec.h"
#include "client/devices/DevicesLog.h"
#include "client/devices/DialogAddressBookCreate.h"
#include "client/devices/DialogAddressBookLogin.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogWait.h"
#include "client/net/addressbook/QClientSocketAddressBook.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Index into m_buttons, kButtonNames and the texts in retranslateUi(). They share one order, so a
// new button needs an entry at the same place in each, and the loops up to 9 have to grow.
enum ManagerButton { TessarUpload, TessarDel, ToBookAll, ToBook, ToTessar, ToTessarAll, BookUpload, BookDel, OK };
const char *const kButtonNames[] = {"pushButton_Tessar_Upload", "pushButton_Tessar_Del", "pushButton_To_AddressBook_All",
                                    "pushButton_To_AddressBook", "pushButton_To_Tessar", "pushButton_To_Tessar_All",
                                    "pushButton_Address_Upload", "pushButton_Address_Del", "pushButton_OK"};

// Takes a non-const list so that the addresses are those of its own elements. A later change to
// the list can invalidate them.
template <class T> QList<T *> Pointers(QList<T> &list)
{
    QList<T *> out;
    for (T &t : list)
        out.append(&t);
    return out;
}
} // namespace

DialogAddressBookManager::DialogAddressBookManager(QWidget *parent)
    : QDialog(parent), m_list(std::make_unique<ADDRESSBOOK_LIST>()), m_client(std::make_unique<QClientSocketAddressBook>())
{
    setupUi();
    using A = QClientSocketAddressBook;
    using M = DialogAddressBookManager;
    connect(m_client.get(), &A::sig_AddressBookConnectedEvent, this, &M::OnAddressBookConnectedEvent);
    connect(m_client.get(), &A::sig_AddressBookLogInInfoEvent, this, &M::OnAddressBookLogInInfoEvent);
    // Queued, so the handler runs from the event loop after the emitting code has returned; it
    // calls back into the client to disconnect and may open a modal box.
    connect(m_client.get(), &A::sig_AddressBookRequestResult, this, &M::OnAddressBookRequestResult, Qt::QueuedConnection);
    connect(m_client.get(), &A::sig_AddressBookDisconnectedEvent, this, &M::OnAddressBookDisconnectedEvent,
            Qt::QueuedConnection);
    connect(m_client.get(), &A::sig_AddressBookSocketErrorEvent, this, &M::OnAddressBookSocketErrorEvent,
            Qt::QueuedConnection);
    // Queued too: the login handler returns before the account form opens, and RequestLogin()
    // returns before the login form does.
    connect(this, &M::sig_AddressBook_Request_Login, this, &M::OnAddressBookRequestLogin, Qt::QueuedConnection);
    connect(this, &M::sig_AddressBook_Request_Management, this, &M::OnAddressBookRequestManagement,
            Qt::QueuedConnection);
}

DialogAddressBookManager::~DialogAddressBookManager()
{
    m_password.fill(QChar(0));
}

void DialogAddressBookManager::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogAddressBookManager"));
    resize(747, 686);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(15);
    auto *lists = new QHBoxLayout();
    lists->setObjectName(QStringLiteral("horizontalLayout_Lists"));
    outer->addLayout(lists);
    // The buttons are made before the layouts, because column() and the middle loop take them from
    // m_buttons by index.
    for (int b = 0; b < 9; ++b) {
        m_buttons[b] = new QPushButton(this);
        m_buttons[b]->setObjectName(QString::fromLatin1(kButtonNames[b]));
    }

    // Builds one side: a titled tree with two buttons below. It returns the layout and stores the
    // box and the tree through the pointers, so the two sides differ in names, preferred width and
    // buttons but not in tree settings.
    auto column = [&](const char *columnName, const char *boxName, const char *innerName, const char *rowName,
                      int spacerWidth, QGroupBox **box, VMTreeWidget **tree, const char *treeName, ManagerButton apply,
                      ManagerButton del) {
        auto *col = new QVBoxLayout();
        col->setObjectName(QString::fromLatin1(columnName));
        col->setSpacing(0);
        *box = new QGroupBox(this);
        (*box)->setObjectName(QString::fromLatin1(boxName));
        auto *inner = new QVBoxLayout(*box);
        inner->setObjectName(QString::fromLatin1(innerName));
        const QMargins m = inner->contentsMargins();
        inner->setContentsMargins(m.left(), m.top(), m.right(), 0);
        // With zero height, this spacer suggests a width for the column and takes no vertical
        // room.
        inner->addItem(new QSpacerItem(spacerWidth, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        *tree = new VMTreeWidget(*box);
        (*tree)->setObjectName(QString::fromLatin1(treeName));
        (*tree)->setHeaderHidden(true);
        (*tree)->setMinimumWidth(200);
        (*tree)->setMaximumWidth(QWIDGETSIZE_MAX); // the tree fills its column here
        (*tree)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        (*tree)->setDragEnabled(true);
        (*tree)->SetLiveAuthority(true);
        (*tree)->SetRemoteSearchAuthority(true);
        (*tree)->SetRemoteSetupAuthority(true);
        (*tree)->SetBackupAuthority(true);
        (*tree)->SetContextMenuEnabled(false);
        inner->addWidget(*tree);
        col->addWidget(*box);
        auto *row = new QHBoxLayout();
        row->setObjectName(QString::fromLatin1(rowName));
        row->setSpacing(9);
        row->setContentsMargins(9, 9, 9, 9);
        row->addItem(new QSpacerItem(2, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        for (ManagerButton b : {apply, del}) {
            m_buttons[b]->setMinimumSize(80, 20);
            row->addWidget(m_buttons[b]);
        }
        row->addItem(new QSpacerItem(2, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        col->addLayout(row);
        return col;
    };

    lists->addLayout(column("verticalLayout_Tessar_List", "groupBox_Tessar", "verticalLayout_5", "horizontalLayout_4", 315,
                            &m_groupBoxTessar, &m_treeLocal, "m_pVMTreeWidgetTessar", TessarUpload, TessarDel));
    auto *middle = new QVBoxLayout();
    middle->setObjectName(QStringLiteral("verticalLayout"));
    middle->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    const ManagerButton moves[] = {ToBookAll, ToBook, ToTessar, ToTessarAll};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = m_buttons[moves[i]];
        b->setMinimumSize(30, 30);
        b->setMaximumSize(30, 30);
        b->setFlat(true);
        middle->addWidget(b);
        // No gap follows ToBook, so >> and << stand together as the inner pair.
        if (i != 1)
            middle->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    }
    // The last item is the fixed gap after ToTessarAll. After takeAt() the layout no longer owns
    // it, so it is deleted here, and a stretching spacer takes its place.
    delete middle->takeAt(middle->count() - 1);
    middle->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    lists->addLayout(middle);
    lists->addLayout(column("verticalLayout_AddressBookList", "groupBox_AddressBookList", "verticalLayout_6",
                            "horizontalLayout_3", 314, &m_groupBoxBook, &m_treeBook, "m_pVMTreeWidgetADDBook", BookUpload,
                            BookDel));
    // The helper gives both trees the same rights; this extra one goes to the book tree alone.
    m_treeBook->SetSetupAuthority(true);

    auto *okRow = new QHBoxLayout();
    okRow->setObjectName(QStringLiteral("horizontalLayout"));
    okRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_buttons[OK]->setMinimumSize(100, 25);
    okRow->addWidget(m_buttons[OK]);
    okRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(okRow);
    retranslateUi();
    // Comes last because it matches child names with slots, such as pushButton_OK with
    // on_pushButton_OK_clicked().
    QMetaObject::connectSlotsByName(this);
}

void DialogAddressBookManager::retranslateUi()
{
    setWindowTitle(tr("AddressBook Manager"));
    m_groupBoxTessar->setTitle(tr("Tessar List"));
    m_groupBoxBook->setTitle(tr("AddressBook List"));
    // In ManagerButton order. QT_TR_NOOP only marks the words for translation; tr() looks them up
    // in the loop, so calling this again after a language change gives the new texts.
    const char *texts[] = {QT_TR_NOOP("Apply"), QT_TR_NOOP("Delete"), ">>>", ">>", "<<", "<<<",
                           QT_TR_NOOP("Apply"), QT_TR_NOOP("Delete"), QT_TR_NOOP("OK")};
    for (int b = 0; b < 9; ++b)
        m_buttons[b]->setText(tr(texts[b]));
}

void DialogAddressBookManager::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void DialogAddressBookManager::message(const QString &text)
{
    DialogMessageBox box(this);
    box.resize(250, 100);
    box.SetMessage(text);
    box.exec();
}

bool DialogAddressBookManager::ask(const QString &text)
{
    DialogMessageBox box(this);
    box.resize(250, 100);
    box.SetMessage(text);
    // Either the return value or the box's stored result being 1 counts as yes.
    return box.exec() == 1 || box.GetResult() == 1;
}

// ---- exchange ----

void DialogAddressBookManager::RequestLogin() { emit sig_AddressBook_Request_Login(); }

const DialogWait *DialogAddressBookManager::WaitDialog() const { return m_wait.data(); }

// The kind passed here decides the follow-up: OnAddressBookLogInInfoEvent() switches on the same
// values. Nothing is returned, so a caller cannot tell that a missing server address stopped the
// request.
void DialogAddressBookManager::connectTo(int kind)
{
    if (m_serverAddress.isEmpty()) {
        message(tr("No address-book server is set."));
        return;
    }
    m_client->RequestConnectAddressBook(m_serverAddress, m_serverPort, m_account, m_password, uint(kind));
}

void DialogAddressBookManager::OnAddressBookRequestLogin()
{
    int closeType = 0;
    int result = 0;
    {
        // The inner block destroys the form before anything else opens, so the close type and the
        // account are copied out first.
        DialogAddressBookLogin login(nullptr);
        result = login.exec();
        closeType = login.GetCloseType();
        if (result == QDialog::Accepted && closeType != 0) {
            m_account = login.GetUserID();
            m_password = login.GetPassword();
        }
    }
    // Giving up the login closes the manager dialog as well.
    if (result != QDialog::Accepted) {
        reject();
        return;
    }
    if (closeType == DialogAddressBookLogin::CloseManager) {
        emit sig_AddressBook_Request_Management();
        return;
    }
    // connectTo() makes the same test but does not report it; without this return the wait window
    // would open with no connection under way.
    if (m_serverAddress.isEmpty()) {
        message(tr("No address-book server is set."));
        return;
    }
    connectTo(QClientSocketAddressBook::LoginDownload);
    // Deleting a null pointer does nothing, so the first login needs no test; a later login
    // replaces the earlier window.
    delete m_wait;
    m_wait = new DialogWait(this);
    m_wait->show();
}

void DialogAddressBookManager::OnAddressBookRequestManagement()
{
    int closeType = 0;
    {
        DialogAddressBookCreate create(nullptr);
        const int result = create.exec();
        closeType = create.GetCloseType();
        // A form that was not accepted counts as no action whatever its close type, so the stored
        // account stays and nothing is sent.
        if (result != QDialog::Accepted)
            closeType = 0;
        if (closeType != 0) {
            m_account = create.GetUserID();
            m_password = create.GetPassword();
        }
    }
    if (closeType == DialogAddressBookCreate::CloseCreate)
        connectTo(QClientSocketAddressBook::CreateAccount);
    else if (closeType == DialogAddressBookCreate::CloseDelete)
        connectTo(QClientSocketAddressBook::DeleteAccount);
}

void DialogAddressBookManager::hideWait()
{
    // Account changes and uploads open no wait window, so m_wait can be null here.
    if (m_wait)
        m_wait->hide();
}

void DialogAddressBookManager::OnAddressBookConnectedEvent() {}

void DialogAddressBookManager::OnAddressBookLogInInfoEvent(int iConnectType)
{
    hideWait();
    // The two list transfers keep the connection open for their answer, while the two account
    // changes are finished at this point and disconnect.
    switch (iConnectType) {
    case QClientSocketAddressBook::LoginDownload:
        m_client->RequestGetAddressBookList();
        break;
    case QClientSocketAddressBook::LoginUpload:
        m_client->RequestSetAddressBookList(m_list.get());
        break;
    case QClientSocketAddressBook::CreateAccount:
        m_client->RequestDisconnectAddressBook();
        message(tr("Account creation is complete."));
        // Creating an account does not load a list; the user goes back to the login form for that.
        emit sig_AddressBook_Request_Login();
        break;
    case QClientSocketAddressBook::DeleteAccount:
        m_client->RequestDisconnectAddressBook();
        message(tr("Complete account deletion."));
        break;
    default:
        break;
    }
}

void DialogAddressBookManager::OnAddressBookRequestResult(int iRequestID)
{
    // Request 6 ends an upload and 7 a download; other ids are ignored.
    if (iRequestID == 6) {
        m_client->RequestDisconnectAddressBook();
        // The OK button starts an upload and closes the dialog right away, so the answer may find
        // it hidden; then no box is shown.
        if (isVisible())
            message(tr("Uploaded Address Book"));
    } else if (iRequestID == 7) {
        // The list is copied before disconnecting, so m_list does not depend on the client's own
        // list. With a null result m_list keeps its content, and the signal is sent all the same.
        if (const ADDRESSBOOK_LIST *got = m_client->GetAddressBookList())
            *m_list = *got;
        emit sig_AddressBook_Received_List();
        m_client->RequestDisconnectAddressBook();
    }
}

void DialogAddressBookManager::OnAddressBookDisconnectedEvent()
{
    qCDebug(lcDevices) << "OnAddressBookDisconnectedEvent";
}

void DialogAddressBookManager::OnAddressBookSocketErrorEvent(QString strError)
{
    // Hidden before the error box opens, so the wait window does not stay up while the user reads
    // it.
    hideWait();
    message(strError);
    m_client->RequestDisconnectAddressBook();
}

// ---- lists ----

void DialogAddressBookManager::CopyListFromAddressBook(QList<GROUPINFO> &groupList, QList<DEVICEINFO> &deviceList,
                                                       const ADDRESSBOOK_LIST &list, QStringList *leftOut)
{
    AddressBookListCodec::Read(list, &groupList, &deviceList, leftOut);
}

void DialogAddressBookManager::InitLists(const QList<GROUPINFO> &groupList, const QList<DEVICEINFO> &deviceList)
{
    AddressBookSides::Side &local = m_sides.side(AddressBookSides::Local);
    AddressBookSides::Side &book = m_sides.side(AddressBookSides::Book);
    // Freshly loaded sides count as unmodified, and the next upload asks about passwords again.
    local.modified = false;
    book.modified = false;
    m_uploadWarned = false;
    local.groups = groupList;
    local.devices = deviceList;
    QStringList leftOut;
    // The book side is decoded from m_list, so a download has to be stored there before this call
    // to show up.
    CopyListFromAddressBook(book.groups, book.devices, *m_list, &leftOut);
    refreshTrees();
    if (!leftOut.isEmpty())
        message(tr("These devices do not fit the lists and were left out: %1").arg(leftOut.join(QStringLiteral(", "))));
}

int DialogAddressBookManager::FindGroupID(int id) const
{
    const auto &groups = m_sides.side(AddressBookSides::Local).groups;
    // The id is an index into the local list, and an empty name marks an unused slot. With 3
    // groups, id 3 gives -1, and so does id 1 if its name is empty.
    return id >= 0 && id < groups.size() && groups[id].szGroupName[0] != 0 ? id : -1;
}

int DialogAddressBookManager::FindDeviceID(ushort id) const
{
    const auto &devices = m_sides.side(AddressBookSides::Local).devices;
    // Same rule as for groups; an unsigned id needs no test for negative values.
    return id < devices.size() && devices[id].szDeviceName[0] != 0 ? int(id) : -1;
}

void DialogAddressBookManager::refreshTrees()
{
    // Hands both trees new element addresses. List changes are followed by this call, as addresses
    // passed earlier may no longer be valid.
    for (auto w : {AddressBookSides::Local, AddressBookSides::Book}) {
        AddressBookSides::Side &s = m_sides.side(w);
        (w == AddressBookSides::Local ? m_treeLocal : m_treeBook)->SetDeviceList(Pointers(s.groups), Pointers(s.devices));
    }
}

// ---- buttons ----

void DialogAddressBookManager::on_pushButton_To_AddressBook_clicked()
{
    // The arguments are the side copied from, its selection and the selection on the receiving
    // side. A non-empty return is the text shown for a refused copy.
    const QString refused = m_sides.CopySelected(AddressBookSides::Local, m_treeLocal->GetSelectedItemInfo(),
                                                 m_treeBook->GetSelectedItemInfo());
    refreshTrees();
    if (!refused.isEmpty())
        message(refused);
}

void DialogAddressBookManager::on_pushButton_To_Tessar_clicked()
{
    const QString refused = m_sides.CopySelected(AddressBookSides::Book, m_treeBook->GetSelectedItemInfo(),
                                                 m_treeLocal->GetSelectedItemInfo());
    // Refreshed even after a refusal, and before the message box blocks.
    refreshTrees();
    if (!refused.isEmpty())
        message(refused);
}

void DialogAddressBookManager::on_pushButton_To_AddressBook_All_clicked()
{
    m_sides.CopyAll(AddressBookSides::Local);
    refreshTrees();
}

void DialogAddressBookManager::on_pushButton_To_Tessar_All_clicked()
{
    // The argument names the source side, so this copies the book to the local list.
    m_sides.CopyAll(AddressBookSides::Book);
    refreshTrees();
}

void DialogAddressBookManager::on_pushButton_Tessar_Del_clicked()
{
    m_sides.Delete(AddressBookSides::Local, m_treeLocal->GetSelectedItemInfo());
    refreshTrees();
}

void DialogAddressBookManager::on_pushButton_Address_Del_clicked()
{
    m_sides.Delete(AddressBookSides::Book, m_treeBook->GetSelectedItemInfo());
    refreshTrees();
}

void DialogAddressBookManager::on_pushButton_Tessar_Upload_clicked()
{
    // Clearing the flag keeps OK from asking about these changes again; the saving itself is left
    // to the receiver of the signal.
    m_sides.side(AddressBookSides::Local).modified = false;
    emit sig_AddressBook_Apply();
}

void DialogAddressBookManager::on_pushButton_Address_Upload_clicked()
{
    // The protocol carries device passwords unencrypted: the operator agrees once per opening.
    if (!m_uploadWarned) {
        if (!ask(tr("Device passwords are sent to the address-book server unencrypted. Upload anyway?")))
            return;
        m_uploadWarned = true;
    }
    const AddressBookSides::Side &book = m_sides.side(AddressBookSides::Book);
    // The list is encoded now but sent when the login event for LoginUpload arrives, so m_list
    // must stay unchanged until then. This replaces the downloaded list it held.
    QStringList leftOut;
    *m_list = AddressBookListCodec::Build(book.groups, book.devices, &leftOut);
    if (!leftOut.isEmpty())
        message(tr("These devices do not fit the address book and are left out: %1")
                    .arg(leftOut.join(QStringLiteral(", "))));
    // Connects anew with the account from the last form, since a finished download or upload has
    // disconnected.
    connectTo(QClientSocketAddressBook::LoginUpload);
}

void DialogAddressBookManager::on_pushButton_OK_clicked()
{
    // An unmodified side raises no question, because && stops before ask().
    if (m_sides.side(AddressBookSides::Local).modified && ask(tr("Do you want to save the changes to the Tessar?")))
        emit sig_AddressBook_Apply();
    if (m_sides.side(AddressBookSides::Book).modified && ask(tr("Do you want to save the changes to the Address Book?")))
        on_pushButton_Address_Upload_clicked();
    // Both flags are cleared and the dialog closes whatever the answers were.
    m_sides.side(AddressBookSides::Local).modified = false;
    m_sides.side(AddressBookSides::Book).modified = false;
    accept();
}
