/*
 * Lets the user choose between the recorder's own mail service and an SMTP server, and edits the
 * account for the latter. The text of the mail server button holds the choice, and modelTexts ties
 * each edit to its model string by index, so refresh and commit are the same loop run in opposite
 * directions. Switching the service commits first and refreshes afterwards, which keeps typed text
 * and updates the enabled state.
 */
#include "corvo_hd/network/CConfig_Network_Email_Server.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace corvo {

namespace {

constexpr int ServerX = 10, ServerY = 20, ServerW = 217, ServerH = 25;

} // namespace

CConfig_Network_Email_Server::CConfig_Network_Email_Server(ConfigModel &model, QWidget *parent) : ConfigPage(model, parent)
{
    setFixedSize(474, 237);
    // Rows appear in the order of the row number, not of the ids. An entry with row -1 is still
    // created, placed on row 0 by qMax and then hidden.
    const struct {
        int id;
        const char *text;
        int row; // -1 hidden
    } labels[] = {{4200, "MAIL SERVER", 0}, {4202, "E-MAIL", 1},    {4206, "PASSWORD", 2}, {4203, "SMTP SERVER", 3},
                  {4204, "SMTP PORT", 4},   {4205, "LOGIN ID", -1}, {4201, "USER NAME", -1}};
    for (const auto &l : labels) {
        CImageButton *b =
            CellStyle::Make(this, l.id, tr(l.text),
                            QRect(ServerX, ServerY + qMax(0, l.row) * ServerH, ServerW, ServerH), CellStyle::Header);
        b->setEnabled(false);
        b->textAlign = 0;
        b->SetCorners(l.row == 0, l.row == 4, 0, 0, 0);
        b->setVisible(l.row >= 0);
    }
    mailServer = CellStyle::Make(this, 4318, QStringLiteral("DVR SYSTEM"),
                                 QRect(ServerX + ServerW, ServerY, ServerW, ServerH), CellStyle::Value);
    mailServer->SetCorners(0, 0, 1, 0, 0);
    // Maps the index in edit to a screen row. The password is edit[5] but sits on row 2, above the
    // server and port in edit[2] and edit[3]. The order must match modelTexts and the labels
    // above.
    const int rows[6] = {-1, 1, 3, 4, -1, 2};
    for (int i = 0; i < 6; ++i) {
        QLineEdit *e = edit[size_t(i)] = new QLineEdit(this);
        e->setObjectName(QStringLiteral("control%1").arg(4312 + i));
        e->setAlignment(Qt::AlignCenter);
        e->setGeometry(ServerX + ServerW + 2, ServerY + qMax(0, rows[i]) * ServerH + 2, 213, 21);
        e->setVisible(rows[i] >= 0);
    }
    // A line edit does not take ownership of its validator, so the edit is passed as parent to
    // have it deleted along with it. The pattern also accepts an empty field.
    edit[3]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit[3]));
    edit[5]->setEchoMode(QLineEdit::Password);
    connect(mailServer, &QPushButton::clicked, this, &CConfig_Network_Email_Server::OnMailServer);
}

// Pointers into the live model, in the order of the edits. Refresh reads through them and commit
// writes through them, so a swapped entry here would swap two settings on the page without any
// error.
std::array<QString *, 6> CConfig_Network_Email_Server::modelTexts() const
{
    auto &n = model().network;
    return {&n.userName, &n.userEmail, &n.serverAddr, &n.serverPort, &n.loginID, &n.loginPwd};
}

void CConfig_Network_Email_Server::RefreshFromModel()
{
    // Only the value 1 selects SMTP and opens the edits. With any other value they are greyed but
    // still filled, so the account stays visible.
    const bool smtp = model().network.useSMTP == 1;
    mailServer->setText(smtp ? QStringLiteral("SMTP SERVER") : QStringLiteral("DVR SYSTEM"));
    const auto texts = modelTexts();
    for (int i = 0; i < 6; ++i) {
        edit[size_t(i)]->setEnabled(smtp);
        // A stored port that is no number still shows and stays: the validator only filters typing.
        edit[size_t(i)]->setText(*texts[size_t(i)]);
    }
    update();
}

// Stores every edit, including the hidden and the disabled ones. They hold what the last refresh
// loaded, so the user name and login id survive, and the SMTP account is kept while the recorder
// sends by itself.
void CConfig_Network_Email_Server::CommitToModel()
{
    model().network.useSMTP = mailServer->text() == QLatin1String("SMTP SERVER") ? 1 : 0;
    const auto texts = modelTexts();
    for (int i = 0; i < 6; ++i)
        *texts[size_t(i)] = edit[size_t(i)]->text();
}

// Commits the whole page, not just the switch, because the refresh that follows reloads each edit
// from the model.
void CConfig_Network_Email_Server::OnMailServer()
{
    mailServer->setText(model().network.useSMTP != 0 ? QStringLiteral("DVR SYSTEM") : QStringLiteral("SMTP SERVER"));
    CommitToModel();
    RefreshFromModel();
}

void CConfig_Network_Email_Server::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4080);
    // A QRect built from two points includes both of them: this one runs from (227, 45) to (444,
    // 145), covering the four edit rows below the button.
    p.fillRect(
        QRect(QPoint(ServerX + ServerW, ServerY + ServerH), QPoint(ServerX + 2 * ServerW, ServerY + 5 * ServerH)),
        ColorRef(0x321c04));
}

} // namespace corvo
