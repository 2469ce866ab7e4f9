/*
 * Runs the menu of setup areas and the one page that covers it. A button click calls OpenPage,
 * which makes the page on first use through the registered factory, keeps it and shows it. A
 * page's posted WM_PAGE_BACK arrives in event() and becomes OpenPage(0), which brings the buttons
 * back and tells the parent. Pages get a pointer to m_context, which in turn points at the parser,
 * device block and language members, so a change to those needs no copying to the pages. The
 * factory has to be registered before an entry is opened.
 */
#include "plumosetup/ui/CDialogSetupMain.h"

#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CDialogSetupBase.h"
#include "plumosetup/ui/SetupGeometry.h"
#include "plumosetup/ui/SetupMessages.h"
#include "plumosetup/ui/SetupStyle.h"
#include "plumosetup/ui/SetupText.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// The function-local static is built on first use, so a factory can be registered even during
// static initialisation of another source file.
CDialogSetupMain::PageFactory& factory()
{
    static CDialogSetupMain::PageFactory f;
    return f;
}

// Languages the editor has texts for; any other code shows English and leaves the image's byte alone.
int shownLanguage(int code)
{
    return code >= 0 && code <= 2 ? code : 0;
}

}

void CDialogSetupMain::SetPageFactory(PageFactory f)
{
    factory() = std::move(f);
}

CDialogSetupMain::CDialogSetupMain(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background before painting, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("CDialogSetupMain"));
    // These pointers refer to members, so the addresses stay the same for the life of the menu; a
    // new image or device block is written into the same objects.
    m_context.deviceInfo = &m_info;
    m_context.parser = &m_parser;
    m_context.language = &m_language;
}

CDialogSetupMain::~CDialogSetupMain()
{
    // Pages go first, in menu order, while the data they point at still exists.
    for (CDialogSetupBase*& page : m_pages) {
        // Left to QWidget's destructor, child pages would be deleted only after m_parser, m_info
        // and m_context had been destroyed.
        delete page;
        page = nullptr;
    }
}

void CDialogSetupMain::CopyDeviceInfo(const QByteArray& block)
{
    m_info = DeviceInfoBlock::fromBytes(block);
}

QString CDialogSetupMain::MenuText(int id) const
{
    return GetSetupText(id, m_language);
}

QString CDialogSetupMain::caption(int index) const
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside a menu text is not
    // substituted again.
    return QStringLiteral("%1  %2").arg(MenuText(kFirstTextId + index), MenuText(1));
}

void CDialogSetupMain::Create(QWidget* parent)
{
    // Qt hides a widget when its parent changes, so the caller has to show the menu afterwards.
    setParent(parent);
    for (int i = 0; i < kEntries; ++i) {
        auto* b = new CControlButtonEx(caption(i), this);
        b->SetFaceColors(SetupStyle::kFaceNormal, SetupStyle::kHighlight, SetupStyle::kFaceDisabled, false);
        b->SetToolTipText(b->text());
        b->SetTextFormat(CControlButtonEx::kFormatLeft);
        b->SetCaptionFont(SetupStyle::font(m_language, 15, true));
        // Entry 0 gets id 1003 and entry 7 gets id 1010; the lambda copies the id, because the
        // loop variable is gone by the time of the click.
        const int id = kFirstId + i;
        connect(b, &QAbstractButton::clicked, this, [this, id] { OpenPage(id); });
        m_buttons[std::size_t(i)] = b;
    }
    m_title = MenuText(0);
    m_context.background = SetupStyle::color(SetupStyle::kBackground);
    m_context.accent = SetupStyle::color(SetupStyle::kAccent);
    m_context.headerFont = SetupStyle::font(m_language, 15, true);
    m_context.header = QPixmap(QStringLiteral(":/plumosetup/bmp214.png"));
    updateEntries();
    // The handler ignores its argument, so this places the new buttons at the current size without
    // waiting for a real resize.
    resizeEvent(nullptr);
}

void CDialogSetupMain::updateEntries()
{
    // Until the first image has arrived there is nothing a page could show or store.
    for (int i = 0; i < kEntries; ++i)
        if (m_buttons[std::size_t(i)])
            m_buttons[std::size_t(i)]->setEnabled(m_parser.HasImage());
}

CDialogSetupBase* CDialogSetupMain::Page(int index) const
{
    return index >= 0 && index < kEntries ? m_pages[std::size_t(index)] : nullptr;
}

CControlButtonEx* CDialogSetupMain::MenuButton(int index) const
{
    return index >= 0 && index < kEntries ? m_buttons[std::size_t(index)] : nullptr;
}

// Id 0 means the menu itself and 1003 to 1010 mean the pages. m_currentPage keeps the last page's
// id after a return to the menu, where hiding that page again has no effect.
void CDialogSetupMain::OpenPage(int id)
{
    const bool entry = id >= kFirstId && id < kFirstId + kEntries;
    const int index = id - kFirstId;
    if (entry && !m_pages[std::size_t(index)]) {
        CDialogSetupBase* page = factory() ? factory()(index) : nullptr;
        if (!page)
            return; // no page for this area: stay on the menu
        // Context and row count must be set before Create, which runs CreateItems and LoadValues
        // straight away.
        page->SetItemContext(&m_context);
        page->SetItemCount(kRowCounts[std::size_t(index)]);
        page->Create(this);
        if (page->ApplyButton())
            page->ApplyButton()->setEnabled(m_applyEnabled);
        m_pages[std::size_t(index)] = page;
    }
    for (CControlButtonEx* b : m_buttons)
        if (b)
            b->setVisible(id == 0);
    if (entry) {
        CDialogSetupBase* page = m_pages[std::size_t(index)];
        page->SetParentTitle(m_title);
        page->SetHeaderText(MenuText(kFirstTextId + index));
    }
    // Hiding comes before showing, so reopening the page that is already current still ends with
    // it visible.
    if (m_currentPage >= kFirstId)
        if (CDialogSetupBase* shown = m_pages[std::size_t(m_currentPage - kFirstId)])
            shown->hide();
    if (entry) {
        CDialogSetupBase* page = m_pages[std::size_t(index)];
        // The size is set at every opening because resizeEvent adjusts only the current page;
        // others keep their old geometry until shown.
        page->setGeometry(SetupGeometry::menuPage(width(), height()));
        if (id == kFirstId || id == kFirstId + 1)
            page->ResetChannel();
        page->show();
        m_currentPage = id;
        return;
    }
    if (id == 0) {
        // Both notices are posted to the same queue, so the parent hears of unsent edits before it
        // hears that the menu was left.
        if (m_parser.IsModified())
            postSetupNotify(parentWidget(), SetupMsg::NOTIFY_MODIFIED, 0, this);
        postSetupNotify(parentWidget(), SetupMsg::NOTIFY_LEAVE, 0, this);
    }
}

void CDialogSetupMain::SetApplyEnabled(bool enabled)
{
    m_applyEnabled = enabled;
    for (CDialogSetupBase* page : m_pages)
        if (page && page->ApplyButton())
            page->ApplyButton()->setEnabled(enabled);
}

void CDialogSetupMain::SetSetupData(const QByteArray& image)
{
    // When SetImage returns false, buttons, language and pages stay as they were.
    if (!m_parser.SetImage(image))
        return;
    updateEntries();
    // The byte is read unsigned, so 0x80 arrives as 128 and not as a negative number. SetLanguage
    // also calls RefreshTexts on the pages made so far, even when the language is unchanged.
    SetLanguage(quint8(image[CSetupParser::kLanguage]));
}

void CDialogSetupMain::SetLanguage(int code)
{
    // This has to come first: MenuText, caption and the pages' shared language pointer all read
    // m_language. Its range of 0 to 2 is also what the index into qtLanguages relies on.
    m_language = shownLanguage(code);
    // The questions the editor asks use Qt's standard buttons: they follow the menu's language.
    static const QLocale::Language qtLanguages[] = {QLocale::English, QLocale::Japanese, QLocale::Korean};
    m_qtTexts.Use(QLocale(qtLanguages[m_language]));
    m_title = MenuText(0);
    m_context.headerFont = SetupStyle::font(m_language, 15, true);
    for (int i = 0; i < kEntries; ++i) {
        CControlButtonEx* b = m_buttons[std::size_t(i)];
        if (!b)
            continue;
        if (CDialogSetupBase* page = m_pages[std::size_t(i)]) {
            page->SetParentTitle(m_title);
            page->SetHeaderText(MenuText(kFirstTextId + i));
            page->RefreshTexts();
        }
        b->setText(caption(i));
        b->SetToolTipText(b->text());
        b->SetCaptionFont(SetupStyle::font(m_language, 15, true));
    }
    update();
}

void CDialogSetupMain::SetMotionZones(int channel, const QByteArray& zones)
{
    // The page of entry 2 exists only once it has been opened; zones that arrive earlier are
    // dropped.
    if (CDialogSetupBase* event = m_pages[2])
        event->SetMotionZones(channel, zones);
}

bool CDialogSetupMain::event(QEvent* event)
{
    if (!SetupMessageEvent::isSetupMessage(event))
        return QWidget::event(event);
    const auto* m = static_cast<SetupMessageEvent*>(event);
    // A notice is posted on with its original source, so the parent sees the sender and not the
    // menu. Other setup messages end here, since true is returned for them too.
    if (m->message() == SetupMsg::WM_PAGE_BACK)
        OpenPage(0);
    else if (m->message() == SetupMsg::WM_SETUP_NOTIFY)
        postSetupMessage(parentWidget(), m->message(), m->wParam(), m->source(), m->lParam());
    return true;
}

void CDialogSetupMain::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(QRect(QPoint(10, 0), QPoint(w, h)), m_context.background);
    // A QRect made from two points includes both corners, so y 40 to 42 gives a line three pixels
    // high.
    p.fillRect(QRect(QPoint(20, 40), QPoint(w - 10, 42)), m_context.accent);
    p.fillRect(QRect(0, 0, 10, h), m_context.accent);
    p.setPen(SetupStyle::color(SetupStyle::kText));
    p.setFont(m_context.headerFont);
    p.drawText(QRect(QPoint(20, 10), QPoint(w - 141, 34)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               SetupCaption(m_title));
    if (!m_context.header.isNull())
        p.drawPixmap(w - 141, 10, m_context.header);
}

void CDialogSetupMain::resizeEvent(QResizeEvent*)
{
    for (int i = 0; i < kEntries; ++i)
        if (m_buttons[std::size_t(i)])
            m_buttons[std::size_t(i)]->setGeometry(SetupGeometry::menuButton(i, width(), height()));
    if (m_currentPage >= kFirstId)
        if (CDialogSetupBase* page = m_pages[std::size_t(m_currentPage - kFirstId)])
            page->setGeometry(SetupGeometry::menuPage(width(), height()));
    update();
}

void CDialogSetupMain::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event travels on to the parent widget, where Enter or Escape could press a
    // default button or close a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
