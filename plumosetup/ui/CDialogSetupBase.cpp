/*
 * Provides what the setup pages share: caption buttons and value controls in rows, two bottom
 * buttons, a header line and the switch to sub-pages. The context and item count have to be set
 * before Create, because texts, fonts and rows are built from them there. Controls report to the
 * page by posted messages, which event turns into calls of hooks such as OnValueChanged, whose
 * bodies here are empty. Requests to go back are handled by the parent page, while notifications
 * are passed on from parent to parent.
 */
#include "plumosetup/ui/CDialogSetupBase.h"

#include "plumosetup/CSetupParser.h"
#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupContext.h"
#include "plumosetup/ui/SetupGeometry.h"
#include "plumosetup/ui/SetupMessages.h"
#include "plumosetup/ui/SetupStyle.h"
#include "plumosetup/ui/SetupText.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

CDialogSetupBase::CDialogSetupBase(int firstTextId, QWidget* parent) : QWidget(parent), m_firstTextId(firstTextId)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CDialogSetupBase::~CDialogSetupBase() = default;

void CDialogSetupBase::SetItemCount(int count)
{
    // The row arrays have kRows slots, so a larger count would make SetRowsVisible run past their
    // end.
    m_itemCount = std::clamp(count, 0, kRows);
}

int CDialogSetupBase::Language() const
{
    // Read through the pointer at each call, so a language change shows at the next RefreshTexts.
    // Without a context or a language pointer the result is -1.
    return m_context && m_context->language ? *m_context->language : -1;
}

QString CDialogSetupBase::GetSetupText(int id) const
{
    return ::GetSetupText(id, Language());
}

void CDialogSetupBase::Create(QWidget* parent)
{
    // In Qt, setParent hides the widget, so a page has to be shown explicitly afterwards, as
    // SwitchSubView does.
    setParent(parent);
    const auto bottom = [this](int textId) {
        auto* b = new CControlButtonEx(GetSetupText(textId), this);
        b->SetFaceColors(SetupStyle::kFaceNormal, SetupStyle::kHighlight, SetupStyle::kFaceDisabled, true);
        b->SetTextFormat(CControlButtonEx::kFormatCentre);
        b->SetToolTipText(b->text());
        b->SetCaptionFont(SetupStyle::font(Language(), 15, true));
        return b;
    };
    // Both bottom buttons are made together, so a test of m_previous elsewhere covers m_apply too.
    m_previous = bottom(2);
    m_apply = bottom(181);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { GoBack(); });
    connect(m_apply, &QAbstractButton::clicked, this, [this] { CloseSetup(); });
    // The controls have to exist before they can be placed and filled. The flag comes last because
    // event drops text messages until it is set.
    CreateItems();
    LayoutRows();
    LoadValues();
    m_initialised = true;
}

void CDialogSetupBase::SetHeaderText(const QString& label)
{
    // The title is built from m_parentTitle, so that has to be set first. It is cut at 255 UTF-16
    // units.
    m_header = SetupGeometry::headerText(m_parentTitle, m_header, label).left(255);
    update();
}

CControlButtonEx* CDialogSetupBase::RowButton(int row) const
{
    return row >= 0 && row < kRows ? m_rows[std::size_t(row)] : nullptr;
}

CControlSetupItem* CDialogSetupBase::ValueControl(int row) const
{
    return row >= 0 && row < kRows ? m_values[std::size_t(row)] : nullptr;
}

CControlButtonEx* CDialogSetupBase::CreateRowButton(int row, bool opensSubPage)
{
    if (row < 0 || row >= kRows)
        return nullptr;
    // Has to be stored before rowCaption runs, which reads it to decide whether to add the marker
    // text.
    m_rowOpensSubPage[std::size_t(row)] = opensSubPage;
    auto* b = new CControlButtonEx(rowCaption(row), this);
    // A row without a sub-page has the background colour for hover and press too, so it looks like
    // a plain label, although its click still reaches ShowSubPage.
    if (opensSubPage)
        b->SetFaceColors(SetupStyle::kFaceNormal, SetupStyle::kHighlight, SetupStyle::kFaceDisabled, false);
    else
        b->SetFaceColors(SetupStyle::kBackground, SetupStyle::kBackground, SetupStyle::kFaceDisabled, false);
    b->SetTextFormat(CControlButtonEx::kFormatLeft);
    b->SetToolTipText(b->text());
    b->SetCaptionFont(SetupStyle::font(Language(), 15, true));
    // Row ids start at kFirstRowId, not at 0: ShowItem(0) is the call that event makes to go back
    // to the rows.
    const int id = kFirstRowId + row;
    connect(b, &QAbstractButton::clicked, this, [this, id] { ShowSubPage(id); });
    m_rows[std::size_t(row)] = b;
    return b;
}

CControlSetupItem* CDialogSetupBase::CreateValueControl(int row, int kind, int boxCount, const QStringList& boxTexts,
                                                        bool password)
{
    if (row < 0 || row >= kRows)
        return nullptr;
    auto* item = new CControlSetupItem(this);
    item->SetKind(kind, boxCount, boxTexts);
    if (password)
        item->SetPasswordStyle();
    // The kind and password style have to be known here. SetFont follows because it only reaches
    // children that already exist.
    item->Create();
    item->SetFont(SetupStyle::font(Language(), 17, false));
    // A second call for the same row replaces its control, and pointers to the old one that were
    // kept elsewhere become invalid.
    delete m_values[std::size_t(row)];
    m_values[std::size_t(row)] = item;
    return item;
}

QString CDialogSetupBase::rowCaption(int row) const
{
    // Row captions have consecutive text ids: with a first id of 100, row 3 takes text 103.
    const QString label = GetSetupText(m_firstTextId + row);
    return m_rowOpensSubPage[std::size_t(row)] ? QStringLiteral("%1  %2").arg(label, GetSetupText(1)) : label;
}

void CDialogSetupBase::LayoutRows()
{
    const int w = width(), h = height();
    // Goes through all slots, not just m_itemCount, and skips the empty ones. A resize may arrive
    // before Create, hence the test of m_previous below.
    for (int i = 0; i < kRows; ++i) {
        if (m_rows[std::size_t(i)])
            m_rows[std::size_t(i)]->setGeometry(SetupGeometry::rowButton(i, w, h));
        if (m_values[std::size_t(i)])
            m_values[std::size_t(i)]->setGeometry(SetupGeometry::rowValue(i, w, h));
    }
    if (m_previous) {
        m_previous->setGeometry(SetupGeometry::previousButton(w, h));
        m_apply->setGeometry(SetupGeometry::applyButton(w, h));
    }
}

void CDialogSetupBase::SetBottomButtonsVisible(bool visible)
{
    if (m_previous) {
        m_previous->setVisible(visible);
        m_apply->setVisible(visible);
    }
}

void CDialogSetupBase::SetRowsVisible(bool visible)
{
    // Slots from m_itemCount on are left as they are, so a control created there is neither hidden
    // nor shown here.
    for (int i = 0; i < m_itemCount; ++i) {
        if (m_rows[std::size_t(i)])
            m_rows[std::size_t(i)]->setVisible(visible);
        if (m_values[std::size_t(i)])
            m_values[std::size_t(i)]->setVisible(visible);
    }
}

void CDialogSetupBase::SetChoices(int row, const QStringList& texts)
{
    CControlSetupItem* item = ValueControl(row);
    if (!item)
        return;
    // Only the list is replaced. The centre button shows its old text until SelectChoice is
    // called.
    item->ClearChoices();
    for (const QString& t : texts)
        item->AddChoice(t);
}

void CDialogSetupBase::CreateSubPage(CDialogSetupBase* page, int rows)
{
    // Create reads the context and the count, so they go first. The page becomes a child of this
    // one and is destroyed with it; setting its geometry afterwards leads to a new layout at the
    // real size.
    page->SetItemContext(m_context);
    page->SetItemCount(rows);
    page->Create(this);
    page->setGeometry(rect());
}

void CDialogSetupBase::TitleSubPage(CDialogSetupBase* page, int headerTextId)
{
    // The parent title goes first, since SetHeaderText builds the header from it.
    page->SetParentTitle(m_header);
    page->SetHeaderText(GetSetupText(headerTextId));
}

bool CDialogSetupBase::SwitchSubView(CDialogSetupBase* shown, CDialogSetupBase* next, int rowId)
{
    // Hiding the page runs its hideEvent, which may post the modified notice.
    if (shown)
        shown->hide();
    // True is returned only when a sub-page is now on show. Without one, row id 0 brings the rows
    // back; another id leaves the rows and m_currentSubView unchanged.
    if (next) {
        SetRowsVisible(false);
        next->setGeometry(rect());
        next->show();
        next->raise();
        m_currentSubView = rowId;
        return true;
    }
    if (rowId == 0) {
        SetRowsVisible(true);
        m_currentSubView = 0;
    }
    return false;
}

CSetupParser* CDialogSetupBase::Parser() const
{
    // Null also when a parser exists but holds no image, so callers need a single test before they
    // read or write settings.
    return m_context && m_context->parser && m_context->parser->HasImage() ? m_context->parser : nullptr;
}

int CDialogSetupBase::ChannelCount() const
{
    return m_context && m_context->deviceInfo ? m_context->deviceInfo->channelCount() : 0;
}

void CDialogSetupBase::RefreshTexts()
{
    const QFont heavy = SetupStyle::font(Language(), 15, true);
    if (m_previous) {
        m_previous->setText(GetSetupText(2));
        m_previous->SetToolTipText(m_previous->text());
        m_previous->SetCaptionFont(heavy);
        m_apply->setText(GetSetupText(181));
        m_apply->SetToolTipText(m_apply->text());
        m_apply->SetCaptionFont(heavy);
    }
    for (int i = 0; i < kRows; ++i) {
        if (CControlButtonEx* row = m_rows[std::size_t(i)]) {
            row->setText(rowCaption(i));
            row->SetToolTipText(row->text());
            row->SetCaptionFont(heavy);
        }
        if (CControlSetupItem* v = m_values[std::size_t(i)]) {
            v->SetFont(SetupStyle::font(Language(), 17, false));
            // Option texts belong to the old language, so the lists are emptied before LoadValues
            // runs. Sub-pages are not refreshed from here.
            if (i < m_itemCount && v->kind() == CControlSetupItem::OptionList)
                v->ClearChoices();
        }
    }
    LoadValues();
}

void CDialogSetupBase::OnItemCommand(int) {}
void CDialogSetupBase::ResizeSubPages(int, int, int) {}
void CDialogSetupBase::OnItemClick(CControlSetupItem*) {}
void CDialogSetupBase::OnCheckChanged(CControlSetupItem*, int) {}
void CDialogSetupBase::OnValueChanged(CControlSetupItem*, int) {}
void CDialogSetupBase::OnTextChanged(CControlSetupItem*) {}

bool CDialogSetupBase::SetMotionZones(int, const QByteArray&)
{
    return false;
}

void CDialogSetupBase::ShowSubPage(int rowId)
{
    // The bottom buttons go only if ShowItem reports success; WM_PAGE_BACK brings them back.
    if (ShowItem(rowId))
        SetBottomButtonsVisible(false);
}

void CDialogSetupBase::GoBack()
{
    // Posted to the parent because the parent page decides what is shown: its event handler calls
    // ShowItem(0) and restores its bottom buttons.
    postSetupMessage(parentWidget(), SetupMsg::WM_PAGE_BACK, 0, this);
}

bool CDialogSetupBase::modified() const
{
    return m_context && m_context->parser && m_context->parser->IsModified();
}

void CDialogSetupBase::CloseSetup()
{
    // The modified notice goes out before the leave notice, so the receiver knows of the changes
    // before it acts on the leave.
    if (modified())
        postSetupNotify(parentWidget(), SetupMsg::NOTIFY_MODIFIED, 0, this);
    postSetupNotify(parentWidget(), SetupMsg::NOTIFY_LEAVE, 0, this);
}

bool CDialogSetupBase::event(QEvent* event)
{
    if (!SetupMessageEvent::isSetupMessage(event))
        return QWidget::event(event);
    const auto* m = static_cast<SetupMessageEvent*>(event);
    // Null when the source is something else, such as a button or a sub-page, so the chooser cases
    // test it.
    auto* item = qobject_cast<CControlSetupItem*>(m->source());
    switch (m->message()) {
    case SetupMsg::BUTTON_RIGHT_CLICK:
        GoBack();
        break;
    case SetupMsg::WM_PAGE_BACK:
        ShowItem(0);
        SetBottomButtonsVisible(true);
        break;
    case SetupMsg::CHOOSER_BACK:
    case SetupMsg::CHOOSER_FORWARD:
        if (item && item->ChoiceCount() > 0) {
            // Steps wrap at both ends: with 4 choices, back from 0 gives 3 and forward from 3
            // gives 0. The control is updated before the hook runs, so the hook sees the new
            // selection.
            const int count = item->ChoiceCount(), selected = item->SelectedIndex();
            const int next = m->message() == SetupMsg::CHOOSER_BACK ? (selected - 1 < 0 ? count - 1 : selected - 1)
                                                                     : (selected + 1) % count;
            item->SelectChoice(next);
            OnValueChanged(item, next);
        }
        break;
    case SetupMsg::CHOOSER_CLICK:
        if (item)
            OnItemClick(item);
        break;
    case SetupMsg::CHOOSER_CHECK:
        if (item)
            OnCheckChanged(item, m->wParam());
        break;
    case SetupMsg::CHOOSER_TEXT:
        if (item && m_initialised)
            OnTextChanged(item);
        break;
    case SetupMsg::WM_SETUP_NOTIFY:
        // Passed on unchanged with its original source, so the receiver at the top still knows
        // which page sent it.
        postSetupMessage(parentWidget(), m->message(), m->wParam(), m->source(), m->lParam());
        break;
    default:
        break;
    }
    // A setup message counts as handled even if its number is unknown here, and does not go to
    // QWidget.
    return true;
}

void CDialogSetupBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    // The page is marked opaque in the constructor, so this fill has to cover all of it before
    // anything else is drawn.
    p.fillRect(rect(), m_context ? m_context->background : SetupStyle::color(SetupStyle::kBackground));
    if (m_context && !m_context->header.isNull())
        p.drawPixmap(w - 131, 10, m_context->header);
    p.fillRect(QRect(QPoint(0, 40), QPoint(w, 42)), m_context ? m_context->accent : SetupStyle::color(SetupStyle::kAccent));
    p.setPen(SetupStyle::color(SetupStyle::kText));
    p.setFont(m_context ? m_context->headerFont : SetupStyle::font(0, 15, true));
    // The text area ends where the header picture begins, 131 pixels from the right edge.
    p.drawText(QRect(QPoint(0, 10), QPoint(w - 131, 34)), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               SetupCaption(m_header));
}

void CDialogSetupBase::resizeEvent(QResizeEvent*)
{
    LayoutRows();
    ResizeSubPages(0, width(), height());
}

void CDialogSetupBase::hideEvent(QHideEvent* event)
{
    // Straight to the top: climbing through the menu would land it after the menu's own "leave".
    if (modified() && !event->spontaneous() && window() != this)
        postSetupNotify(window(), SetupMsg::NOTIFY_MODIFIED, 0, this);
    QWidget::hideEvent(event);
}

void CDialogSetupBase::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc close nothing: a page is not a dialog of its own.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Accepting the event keeps the key from travelling on to the parent widgets.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CDialogSetupBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // Same effect as a right click on a button, which arrives as BUTTON_RIGHT_CLICK. Returning
        // without the base call keeps the event accepted, so the parent does not see the same
        // release and go back a second level.
        postSetupMessage(parentWidget(), SetupMsg::WM_PAGE_BACK, 0, this);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
