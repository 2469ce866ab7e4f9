/*
 * Keeps the communication menu's check marks and the status bar panels in step with the serial
 * port. A click on an item reaches ChoosePort or ChooseNetwork, which leave the port work to
 * m_setup and then set the marks and the link type. showPortState redraws the panels from
 * m_setup.OpenPort(), also after the port has closed on its own, so the open port is asked for
 * each time and not remembered here.
 */
#include "fastrig_common/forms/LinkMenus.h"

#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSerialPort>
#include <QStatusBar>

namespace {

QPixmap stateIcon(bool on)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::darkGray);
    p.setBrush(on ? QColor(0, 176, 0) : QColor(192, 0, 0));
    // The circle starts one pixel in and is 12 wide on a 14 pixel square, which leaves room for
    // its outline.
    p.drawEllipse(1, 1, 12, 12);
    return pm;
}

QLabel *panel(QStatusBar *bar, const char *key, int stretch)
{
    auto *l = new QLabel(bar);
    l->setObjectName(QLatin1String(key));
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    bar->addPermanentWidget(l, stretch);
    return l;
}

} // namespace

// The menu is the parent and deletes this object with itself. The port is held by reference, so it
// has to outlive the menu.
LinkMenus::LinkMenus(QMenu *menu, QStatusBar *statusBar, QSerialPort &port, ProgramSettings &settings,
                     const Options &options, QWidget *messageParent)
    : QObject(menu), m_port(port), m_setup(port, settings, options.defaultLine), m_options(options),
      m_messageParent(messageParent)
{
    m_network = menu->addAction(tr("Network"));
    m_network->setObjectName(QStringLiteral("Menu_Network"));
    m_network->setCheckable(true);
    m_network->setProperty(FormLanguage::kTag, QString::number(options.networkTextId));
    m_serialMenu = menu->addMenu(tr("Serial"));
    m_serialMenu->setObjectName(QStringLiteral("Menu_Serial"));
    m_serialMenu->menuAction()->setProperty(FormLanguage::kTag, QString::number(options.serialTextId));
    for (int n = 1; n <= 4; ++n) {
        // Port numbers run from 1 to 4 and array places from 0 to 3: "Com3" is m_com[2].
        QAction *a = m_serialMenu->addAction(QStringLiteral("Com%1").arg(n));
        a->setObjectName(QStringLiteral("Menu_Com%1").arg(n));
        a->setCheckable(true);
        // `triggered` comes from a user's click and not from setChecked, so checkPort can set the
        // marks without starting another port change.
        connect(a, &QAction::triggered, this, [this, n] { ChoosePort(n); });
        m_com[n - 1] = a;
    }
    connect(m_network, &QAction::triggered, this, &LinkMenus::ChooseNetwork);
    // A port closed behind the menus (its device went away) shows as closed; queued, since the port is still open
    // while it announces the close.
    connect(&m_port, &QIODevice::aboutToClose, this, &LinkMenus::showPortState, Qt::QueuedConnection);

    statusBar->setObjectName(QStringLiteral("StatusBar"));
    statusBar->setSizeGripEnabled(false);
    m_status = panel(statusBar, "status", 0);
    m_comport = panel(statusBar, "Comport", 1);
    m_lineSetup = panel(statusBar, "Setup", 2);
    FormLanguage::SetTag(m_lineSetup, options.setupTextId);
    m_lineSetup->setText(FormLanguage::Text(options.setupTextId, options.languageId));
    m_status->setPixmap(stateIcon(false));
}

QLabel *LinkMenus::Panel(const QString &key) const
{
    if (key == QLatin1String("status"))
        return m_status;
    if (key == QLatin1String("Comport"))
        return m_comport;
    if (key == QLatin1String("Setup"))
        return m_lineSetup;
    return nullptr;
}

bool LinkMenus::AnyPortChecked() const
{
    for (QAction *a : m_com)
        if (a->isChecked())
            return true;
    return false;
}

void LinkMenus::checkPort(int n)
{
    // The items are in no exclusive group; this loop is what leaves at most one ticked. With 0 no
    // item matches and all four are cleared.
    for (int i = 1; i <= 4; ++i)
        m_com[i - 1]->setChecked(i == n);
}

void LinkMenus::showPortState()
{
    // 0 means that no port is open. This method only clears marks; ticking the right item is left
    // to the callers.
    const int open = m_setup.OpenPort();
    m_status->setPixmap(stateIcon(open != 0));
    m_comport->setText(open ? SerialLinkSetup::PortText(open) : QString());
    // No port item stays ticked for a port that is not open (one lost behind the menus).
    if (!open)
        checkPort(0);
}

void LinkMenus::ShowLineText() { m_lineSetup->setText(m_options.lineText); }

void LinkMenus::showFailure(const SerialLinkSetup::Result &r)
{
    // A message id takes precedence over the raw error text. A result with neither shows nothing.
    if (r.messageId)
        FormMessages::Show(m_messageParent, FormLanguage::Text(r.messageId, m_options.languageId),
                           FormLanguage::Text(r.titleId, m_options.languageId));
    else if (!r.errorText.isEmpty())
        FormMessages::Show(m_messageParent, r.errorText);
}

bool LinkMenus::OpenCommPort()
{
    // Neither m_linkType nor the "Setup" panel changes here; SetLinkType and ShowLineText are
    // there for the caller to do that.
    const SerialLinkSetup::Result r = m_setup.OpenCommPort();
    if (!r.ok) {
        showFailure(r);
        m_status->setPixmap(stateIcon(false));
        return false;
    }
    checkPort(m_setup.OpenPort());
    showPortState();
    return true;
}

bool LinkMenus::ChoosePort(int n)
{
    const SerialLinkSetup::Result r = m_setup.ChoosePort(n);
    if (r.ok) {
        checkPort(n);
        m_linkType = 1;
        ShowLineText();
    } else {
        showFailure(r);
        // The item's own click toggled it; the check marks follow the port that is open now.
        checkPort(m_setup.OpenPort());
    }
    showPortState();
    // The open port decides, not the result: if Com2 fails while Com1 is still reported open, Com1
    // is ticked and "Network" unticked. With no port open, the "Network" mark stays as it was.
    if (m_setup.OpenPort())
        m_network->setChecked(false);
    return r.ok;
}

void LinkMenus::ChooseNetwork()
{
    // Comes first, because showPortState below asks m_setup for the port as it stands after the
    // switch.
    m_setup.ChooseNetwork();
    checkPort(0);
    showPortState();
    m_linkType = 0;
    // A click on the item when it is already ticked has just unticked it, so the mark is put back.
    m_network->setChecked(true);
}

void LinkMenus::MarkNetwork()
{
    // The Com marks and the panels keep their state as well; ChooseNetwork is the full switch.
    m_linkType = 0;
    m_network->setChecked(true);
}
