/*
 * Runs the E-map canvas: it shows a scaled plan with an icon for each item and a live popup for
 * each camera, and keeps both in step with the map record. LoadItems copies the record's items
 * into m_items, and later changes go back through Store. Item boxes are computed from the widget's
 * size, then PlaceItem moves the widgets to them. Video frames don't touch the items: they go to
 * the shared registry, which needs a new PublishFrames whenever an item, its state or its popup's
 * visibility changes. A one second timer collects connection proofs and applies event changes.
 */
#include "client/emap/VMEMapNormal.h"

#include "client/emap/DialogEmapPopup.h"
#include "client/emap/EmapEventCheck.h"
#include "client/emap/EmapGeometry.h"
#include "client/emap/EmapLog.h"
#include "client/emap/EmapPixels.h"
#include "client/screen/ScreenIcons.h"
#include "platform/RegularFile.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>

using settings::VMEMapItemInfo;
using settings::VMTabInfoEMap;

namespace {

constexpr int kMaxItems = settings::kMaxEMapItems;
// Taken from EmapEventCheck so that popups opened here and those opened by the event check obey
// the same limit.
constexpr int kMaxOpen = EmapEventCheck::kMaxOpenPopups;
const char *const kIconFolders[] = {"Camera", "Sensor", "Alarm"};

bool isCamera(const VMEMapItemInfo &info)
{
    return info.Kind == VMEMapItemInfo::Camera;
}

} // namespace

// The registry may be shared with the caller. If none is given the canvas makes its own, so
// m_registry is never null and the other methods use it unchecked.
VMEMapNormal::VMEMapNormal(QWidget *parent, std::shared_ptr<EmapFrameRegistry> registry)
    : QWidget(parent)
    , m_strAppPath(ScreenIcons::ApplicationFolder())
    , m_registry(registry ? std::move(registry) : std::make_shared<EmapFrameRegistry>())
{
    // Takes the member pointer by reference and fills it in. The canvas is the action's parent and
    // so deletes it.
    const auto make = [this](QAction *&action, const char *name, bool checkable) {
        action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setFont(font());
        action->setCheckable(checkable);
    };
    make(m_pActionDeleteItem, "m_pActionDeleteItem", false);
    make(m_pActionEditItem, "m_pActionEditItem", false);
    make(m_pActionPopupItemHide, "m_pActionPopupItemHide", false);
    make(m_pActionPopupItemType, "m_pActionPopupItemType", true);
    make(m_pActionPopupItemSizeSmall, "m_pActionPopupItemSizeSmall", true);
    make(m_pActionPopupItemSizeNormal, "m_pActionPopupItemSizeNormal", true);
    make(m_pActionPopupItemSizeLarge, "m_pActionPopupItemSizeLarge", true);
    make(m_pActionConnect, "m_pActionConnect", false);
    make(m_pActionDisconnect, "m_pActionDisconnect", false);
    make(m_pActionSearch10, "m_pActionSearch10", false);
    make(m_pActionSearch20, "m_pActionSearch20", false);
    make(m_pActionSearch30, "m_pActionSearch30", false);
    RetranslateActions();
    connect(m_pActionDeleteItem, &QAction::triggered, this, &VMEMapNormal::sl_DeleteItem);
    connect(m_pActionEditItem, &QAction::triggered, this, &VMEMapNormal::sl_EditItem);
    connect(m_pActionPopupItemHide, &QAction::triggered, this, &VMEMapNormal::sl_PopupItemHide);
    connect(m_pActionPopupItemType, &QAction::triggered, this, &VMEMapNormal::sl_PopupItemType);
    connect(m_pActionPopupItemSizeSmall, &QAction::triggered, this, &VMEMapNormal::sl_PopupSizeSmall);
    connect(m_pActionPopupItemSizeNormal, &QAction::triggered, this, &VMEMapNormal::sl_PopupSizeNormal);
    connect(m_pActionPopupItemSizeLarge, &QAction::triggered, this, &VMEMapNormal::sl_PopupSizeLarge);
    connect(m_pActionConnect, &QAction::triggered, this, &VMEMapNormal::sl_Connect);
    connect(m_pActionDisconnect, &QAction::triggered, this, &VMEMapNormal::sl_Disconnect);
    // The three search actions share one slot, which tells them apart by the sender.
    for (QAction *search : {m_pActionSearch10, m_pActionSearch20, m_pActionSearch30})
        connect(search, &QAction::triggered, this, &VMEMapNormal::sl_Search);

    m_pEventTimer = new QTimer(this);
    connect(m_pEventTimer, &QTimer::timeout, this, &VMEMapNormal::sl_EventCheck);
    // One tick per second is also the blink rate, as sl_EventCheck flips the blink phase once per
    // tick.
    m_pEventTimer->start(1000);

    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoFillBackground(false);
    setAcceptDrops(true);
    LoadIcons();
}

VMEMapNormal::~VMEMapNormal()
{
    // Frames on their way stop here, before any item or popup goes.
    m_registry->Detach();
    // No tick may reach sl_EventCheck once the items are being deleted.
    m_pEventTimer->stop();
    m_pEventTimer->disconnect();
    ClearItems();
}

void VMEMapNormal::RetranslateActions()
{
    m_pActionConnect->setText(tr("Connect"));
    m_pActionDisconnect->setText(tr("Disconnect"));
    m_pActionPopupItemSizeLarge->setText(tr("Large"));
    m_pActionPopupItemSizeNormal->setText(tr("Normal"));
    m_pActionPopupItemSizeSmall->setText(tr("Small"));
    m_pActionPopupItemType->setText(tr("Popup Fix"));
    m_pActionPopupItemHide->setText(tr("Popup Close"));
    m_pActionEditItem->setText(tr("Edit"));
    m_pActionDeleteItem->setText(tr("Delete"));
    m_pActionSearch10->setText(tr("Search 10 seconds ago"));
    m_pActionSearch20->setText(tr("Search 20 seconds ago"));
    m_pActionSearch30->setText(tr("Search 30 seconds ago"));
}

void VMEMapNormal::LoadIcons()
{
    // Each picture is stored under its full path, and GetItemPixmap looks it up by the item's
    // IconPath. The two must match character for character, so folder has to be put together just
    // as the stored paths are.
    for (const char *kind : kIconFolders) {
        const QString folder = m_strAppPath + QStringLiteral("rc/images/ScreenWindow/Emap/") + QLatin1String(kind)
                               + QLatin1Char('/');
        const QStringList files = QDir(folder).entryList(QDir::Files);
        for (const QString &name : files) {
            // For a name without a dot, section returns the whole name, so a file called just
            // "png" would pass the first test. The second test turns it away. The comparison is
            // case sensitive: "a.PNG" is skipped.
            if (name.section(QLatin1Char('.'), -1) != QLatin1String("png") || !name.contains(QLatin1Char('.')))
                continue;
            const QString path = folder + name;
            const QImage image(path);
            if (image.isNull())
                continue;
            m_normalIcons.insert(path, QPixmap::fromImage(image));
            // The highlighted copy is made once here, so a blinking icon costs a lookup and not a
            // pass over the pixels.
            m_highlightIcons.insert(path, QPixmap::fromImage(EmapPixels::Highlight(image)));
        }
    }
}

QPixmap VMEMapNormal::GetItemPixmap(bool highlight, const VMEMapItemInfo &item) const
{
    const QString path = EmapGeometry::Utf8(item.IconPath.data(), int(item.IconPath.size()));
    // An unknown path gives a null pixmap, which ShowIcon handles.
    QPixmap pixmap = (highlight ? m_highlightIcons : m_normalIcons).value(path);
    // Cameras alone have a direction, in clockwise steps of 45 degrees: 3 turns the picture by
    // 135. Zero skips the work.
    if (!pixmap.isNull() && isCamera(item) && item.IconDirection != 0)
        pixmap = pixmap.transformed(QTransform().rotate(45.0 * item.IconDirection), Qt::FastTransformation);
    return pixmap;
}

QFont VMEMapNormal::ItemFont(const VMEMapItemInfo &item)
{
    QFont f(EmapGeometry::Utf8(item.FontFamily.data(), int(item.FontFamily.size())));
    // QFont refuses point sizes of zero or less, so a stored size of 0 becomes 1.
    f.setPointSize(std::max<int>(1, item.FontSize));
    // The stored style is a number from 0 to 3, where 3 is bold and italic together. Other values
    // leave the font as it was made.
    switch (item.FontStyle) {
    case 0: f.setStyle(QFont::StyleNormal); break;
    case 1: f.setItalic(true); break;
    case 2: f.setWeight(QFont::Bold); break;
    case 3: f.setWeight(QFont::Bold); f.setItalic(true); break;
    default: break;
    }
    return f;
}

// ---- Boxes ----

namespace {

EmapGeometry::TextMeasure measureOf(const VMEMapItemInfo &item)
{
    // The returned measure outlives this function, so its lambda shares ownership of the metrics
    // instead of pointing at a local.
    auto fm = std::make_shared<QFontMetrics>(VMEMapNormal::ItemFont(item));
    return {[fm](const QString &t) { return fm->horizontalAdvance(t); }, fm->height()};
}

} // namespace

QRect VMEMapNormal::ComputeDeviceNameRect(const VMEMapCanvasItem &item) const
{
    return EmapGeometry::DeviceNameRect(item.info, size(), measureOf(item.info));
}

QRect VMEMapNormal::ComputeItemNameRect(const VMEMapCanvasItem &item) const
{
    return EmapGeometry::ItemNameRect(item.info, size(), measureOf(item.info), item.deviceBox);
}

QRect VMEMapNormal::ComputeItemRect(const VMEMapCanvasItem &item) const
{
    return EmapGeometry::ItemRect(item.info, size(), item.deviceBox, item.nameBox);
}

QRect VMEMapNormal::ComputePopupRect(const VMEMapCanvasItem &item) const
{
    const QRect box = EmapGeometry::PopupRect(item.info, size());
    qCDebug(lcEmap) << "popup box" << box;
    return box;
}

void VMEMapNormal::ComputeBoxes(VMEMapCanvasItem &item) const
{
    // The order is fixed: the name box is computed from the device box, and the item box from
    // both. Run it again after a change of widget size, font, text or position.
    item.deviceBox = ComputeDeviceNameRect(item);
    item.nameBox = ComputeItemNameRect(item);
    item.itemBox = ComputeItemRect(item);
    if (isCamera(item.info))
        item.popupBox = ComputePopupRect(item);
}

// ---- Items ----

void VMEMapNormal::ShowIcon(VMEMapCanvasItem &item, bool highlight)
{
    // The label is sized first because the picture is then scaled to the label's size. A camera
    // picture turned by 45 degrees has a larger bounding box, about 45 x 45 for one of 32 x 32,
    // and this scaling brings it back to IconSize.
    item.icon->resize(item.info.IconSize, item.info.IconSize);
    const QPixmap pixmap = GetItemPixmap(highlight, item.info);
    // A missing picture is passed on as it is, which leaves the label empty.
    item.icon->setPixmap(pixmap.isNull() ? pixmap
                                         : pixmap.scaled(item.icon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    item.icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
}

void VMEMapNormal::AddItem(VMEMapItemInfo info)
{
    // Items beyond the limit are dropped silently, which keeps the indexes inside the record's
    // Items array.
    if (m_items.size() >= kMaxItems)
        return;
    VMEMapCanvasItem item;
    item.info = info;
    item.icon = new QLabel(this);
    item.icon->setObjectName(QStringLiteral("QLabel"));
    ComputeBoxes(item);
    ShowIcon(item, false);
    if (isCamera(info)) {
        item.popup = new DialogEmapPopup(this);
        item.popup->setObjectName(QStringLiteral("DialogEmapPopup"));
        item.popup->SetItemInfo(info);
        // The canvas remembers the last font size and time format, so a popup made after those
        // calls still gets them.
        item.popup->SetOSDFontSize(m_osdFontSize);
        item.popup->SetDateTimeFormat(m_timeFormat);
        connect(item.popup, &DialogEmapPopup::sig_EmapSelectCamera, this, &VMEMapNormal::sl_SelectItem);
        // Type 1 is the popup that stays open. It starts open while the count of open popups is
        // below kMaxOpen.
        if (info.PopupType == 1 && m_iOpenPopups <= kMaxOpen - 1) {
            item.popup->SetFixed(true);
            item.popup->show();
        } else {
            // A type 1 popup that merely found no room is not told that it is unfixed.
            if (info.PopupType != 1)
                item.popup->SetFixed(false);
            item.popup->hide();
        }
    }
    m_items.append(item);
    // PlaceItem works by index, so the item must be in the list first.
    PlaceItem(int(m_items.size()) - 1);
}

void VMEMapNormal::SetDimmedBackground(VMEMapCanvasItem &item)
{
    // The scaled plan has the widget's size, so popupBox can be used on it directly. The popup
    // then shows a darkened piece of the plan it covers, and without a plan it keeps what it has.
    if (m_baseImage.isNull() || !item.popup)
        return;
    item.popup->SetStillImage(QPixmap::fromImage(EmapPixels::Dim(m_baseImage.copy(item.popupBox))));
}

void VMEMapNormal::PlaceItem(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_items.size())
        return;
    VMEMapCanvasItem &item = m_items[iIndex];
    // Moves the widgets only where they differ from the computed boxes, so calling this again
    // without a change is cheap. The boxes must be up to date beforehand.
    const QPoint at = EmapGeometry::IconPoint(item.itemBox, item.info.IconSize);
    if (item.icon->pos() != at) {
        item.icon->move(at);
        // Keeps the icon beneath its sibling widgets, the popups among them.
        item.icon->lower();
    }
    if (item.icon->isHidden())
        item.icon->show();
    if (!isCamera(item.info) || !item.popup)
        return;
    DialogEmapPopup *popup = item.popup;
    const bool edit = IsEditMode();
    // The low two bits of State are zero while the camera is not connected. Such a popup needs the
    // still picture if it isn't showing one yet. A move or resize below also asks for a new one,
    // since another part of the plan is then covered.
    bool changed = !edit && (item.info.State & 3) == 0 && !popup->IsShowingStill();
    const QSize size = EmapGeometry::PopupSize(item.info.PopupWindowSize);
    if (popup->size() != size) {
        popup->resize(size);
        changed = true;
    }
    if (popup->pos() != item.popupBox.topLeft()) {
        popup->move(item.popupBox.topLeft());
        changed = true;
    }
    if (edit) {
        // In edit mode a popup of whatever type is opened so that it can be arranged, still within
        // the limit.
        if (popup->isHidden() && m_iOpenPopups <= kMaxOpen - 1)
            popup->show();
        if (popup->isHidden() && !changed) {
            popup->raise();
            return;
        }
        SetDimmedBackground(item);
        popup->raise();
        return;
    }
    // Outside edit mode this opens just the type 1 popups. The others are opened by the event
    // check.
    if (item.info.PopupType == 1 && m_iOpenPopups <= kMaxOpen - 1 && popup->isHidden()) {
        popup->show();
        SetDimmedBackground(item);
    } else if (changed) {
        SetDimmedBackground(item);
    }
}

void VMEMapNormal::Store(int index)
{
    // Writes the canvas copy back into the record. The index must be valid for m_items, which the
    // callers ensure, and without a record nothing is saved.
    if (m_pMapRecord && index >= 0 && index < kMaxItems)
        m_pMapRecord->Items[index] = m_items[index].info;
}

void VMEMapNormal::LoadItems(VMTabInfoEMap *pEmapData)
{
    // The record is kept by pointer and written to later, so it has to stay alive until another
    // record or null is passed in. Items are appended to those present, which is why Reinitialize
    // clears first.
    m_pMapRecord = pEmapData;
    if (!pEmapData)
        return;
    const int count = std::min<int>(pEmapData->ItemCount, kMaxItems);
    for (int i = 0; i < count; ++i)
        AddItem(pEmapData->Items[i]);
    PublishFrames();
}

void VMEMapNormal::Reinitialize(VMTabInfoEMap *pEmapData)
{
    ClearItems();
    // The plan comes back at once, not only with the next resize.
    ScaleBaseImage();
    LoadItems(pEmapData);
    update();
}

void VMEMapNormal::ClearItems()
{
    // The registry gets an empty list before the popups are deleted, so it no longer lists their
    // frame stores.
    m_registry->Publish({}, false);
    for (VMEMapCanvasItem &item : m_items) {
        delete item.icon;
        delete item.popup;
    }
    m_items.clear();
    // It may point at one of the widgets just deleted.
    m_pPressedWidget = nullptr;
    // Drops the scaled copy alone. The full plan stays in m_basePlan, so a return to the same path
    // needs no new read.
    m_baseImage = QImage();
    // Masks and event starts go together: an event still running when the map comes back starts afresh.
    m_motion.Clear();
    m_iOpenPopups = 0;
}

void VMEMapNormal::LoadBasePlan()
{
    const QString path = m_pMapRecord ? EmapGeometry::Utf8(m_pMapRecord->BaseImage.data(),
                                                           int(m_pMapRecord->BaseImage.size()))
                                      : QString();
    // The plan is read again just when the path changes or the last attempt gave no picture. A
    // file replaced under the same path is therefore not noticed while the old plan is held.
    if (path == m_basePlanPath && !m_basePlan.isNull())
        return;
    m_basePlanPath = path;
    // Cleared before the read, so a failed load leaves no plan instead of the one from the former
    // path.
    m_basePlan = QImage();
    if (path.isEmpty())
        return;
    // The operator's picture, read on the window's thread: a FIFO or a device at the path is no plan, and
    // is turned away at once instead of holding the window.
    QFile file;
    if (platform::RegularFile::open(path, file, platform::RegularFile::Links::Followed)
        == platform::RegularFile::Status::Ok)
        m_basePlan = QImageReader(&file).read();
}

void VMEMapNormal::ScaleBaseImage()
{
    LoadBasePlan();
    m_baseImage = QImage();
    if (m_basePlan.isNull() || width() <= 0 || height() <= 0)
        return;
    // Scaled from the full plan each time, so repeated resizes don't add up their losses. The
    // aspect ratio is given up to fill the whole widget.
    const QImage scaled = m_basePlan.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!scaled.isNull())
        m_baseImage = scaled;
}

void VMEMapNormal::resizeEvent(QResizeEvent *event)
{
    qCDebug(lcEmap) << "VMEMapNormal Resize" << width() << height();
    // The plan comes first because PlaceItem may cut a popup's background from it, and the boxes
    // come before PlaceItem because it reads them.
    ScaleBaseImage();
    for (int i = 0; i < m_items.size(); ++i) {
        ComputeBoxes(m_items[i]);
        Store(i);
        PlaceItem(i);
    }
    PublishFrames();
    QWidget::resizeEvent(event);
}

void VMEMapNormal::SetFloatMode(bool floating)
{
    if (m_pMapRecord && m_pMapRecord->Floating != quint8(floating)) {
        m_pMapRecord->Floating = quint8(floating);
        update();
    }
}

void VMEMapNormal::SetOSDFontSize(int size)
{
    m_osdFontSize = size;
    for (VMEMapCanvasItem &item : m_items)
        if (item.popup)
            item.popup->SetOSDFontSize(size);
}

void VMEMapNormal::SetDateTimeFormat(const QString &format)
{
    m_timeFormat = format;
    for (VMEMapCanvasItem &item : m_items)
        if (item.popup)
            item.popup->SetDateTimeFormat(format);
}

void VMEMapNormal::SetDeviceConnectState(quint16 wDeviceID)
{
    if (!m_pMapRecord || wDeviceID >= settings::kMaxDevices)
        return;
    // Here data flows from the record to the canvas, the reverse of Store, so the record must hold
    // the new state before this is called. The device's row lists item indexes, with kNoTile
    // marking an unused slot. Indexes past either list are skipped.
    for (quint8 index : m_pMapRecord->CameraIndex[wDeviceID]) {
        if (index == settings::kNoTile || index >= m_pMapRecord->ItemCount || index >= m_items.size())
            continue;
        VMEMapCanvasItem &item = m_items[index];
        item.info = m_pMapRecord->Items[index];
        // The popup shows the camera's title too, the one the recorder reported at this login.
        if (item.popup)
            item.popup->SetItemInfo(item.info);
        PlaceItem(index);
    }
    PublishFrames();
}

void VMEMapNormal::MarkConnected(int index, quint16 device, int channel)
{
    if (index < 0 || index >= m_items.size())
        return;
    VMEMapItemInfo &info = m_items[index].info;
    // A proof is handled later than it was made, and the list may have changed in between. Device
    // and channel must still match, or another item at this index would be marked. An item already
    // connected is left alone.
    if (info.DeviceID != device || info.Channel != channel || (info.State & 3) != 0)
        return;
    // Replaces the low two bits and keeps the rest: 12 becomes 14.
    info.State = quint8((info.State & ~3) | 2);
    Store(index);
    PublishFrames();
}

// ---- The live road ----

void VMEMapNormal::PublishFrames()
{
    // The array is indexed like m_items, and DrawPopupImage delivers by that same index. Items
    // that aren't cameras therefore leave their entry at its defaults instead of closing the gap.
    std::array<EmapFrameRegistry::Entry, EmapFrameRegistry::kItems> entries{};
    for (int i = 0; i < m_items.size() && i < EmapFrameRegistry::kItems; ++i) {
        const VMEMapCanvasItem &item = m_items[i];
        if (!isCamera(item.info) || !item.popup)
            continue;
        EmapFrameRegistry::Entry &e = entries[i];
        e.device = item.info.DeviceID;
        e.channel = item.info.Channel;
        e.camera = true;
        // Type 1 counts as open at all times and type 0 only while its event mark is set. A popup
        // that is hidden nevertheless takes no frames.
        const bool open = item.info.PopupType == 1
                          || (item.info.PopupType == 0 && (item.info.State & EmapEventCheck::kEventMark));
        e.takesFrames = open && !item.popup->isHidden();
        e.connected = (item.info.State & 3) != 0;
        e.windowSize = item.info.PopupWindowSize;
        e.store = item.popup->Store();
    }
    m_registry->Publish(entries, isVisible() && !IsEditMode());
}

void VMEMapNormal::DrawPopupImage(int iItemIndex, int iImageType, int iDecodedWidth, int iDecodedHeight,
                                  const uchar *lpszImageData, int, int, int iSec, int iMSec, bool bLocalTime)
{
    // Touches the registry alone, not the items or widgets. Image type 1 is read as 32 bit pixels
    // and other types as 24 bit, so the caller's type must agree with its buffer.
    m_registry->Deliver(iItemIndex, lpszImageData, iDecodedWidth, iDecodedHeight,
                        iImageType == 1 ? PopupFrameStore::PixelFormat::Rgb32 : PopupFrameStore::PixelFormat::Rgb24,
                        iSec, iMSec, bLocalTime);
}

void VMEMapNormal::showEvent(QShowEvent *event)
{
    PublishFrames();
    QWidget::showEvent(event);
}

void VMEMapNormal::hideEvent(QHideEvent *event)
{
    // Turned off directly, without rebuilding the list. showEvent publishes a fresh one.
    m_registry->SetActive(false);
    QWidget::hideEvent(event);
}

// ---- Events ----

void VMEMapNormal::UpdateMotionStatus(quint16 wDeviceID, const MOTION_STATUS_HEADER &status)
{
    m_motion.Update(wDeviceID, status.dwChannelMask);
}

bool VMEMapNormal::HasActiveEvent() const
{
    // The mask is tested for the device as a whole, not for the item's own channel.
    for (const VMEMapCanvasItem &item : m_items)
        if (isCamera(item.info) && m_motion.Mask(item.info.DeviceID) != 0)
            return true;
    return false;
}

void VMEMapNormal::sl_EventCheck()
{
    // Done before the early return, so connections are recorded even in edit mode or while the
    // canvas is hidden.
    for (const EmapFrameRegistry::ConnectionProof &proof : m_registry->TakeConnectionProofs())
        MarkConnected(proof.item, proof.device, proof.channel);
    if (IsEditMode() || !isVisible())
        return;
    m_bBlinkPhase = !m_bBlinkPhase;
    if (m_items.isEmpty()) {
        m_iOpenPopups = 0;
        return;
    }
    // The check works on this copy of the items and their popups' visibility and answers with one
    // outcome per item at the same index. Widgets are changed only in the loop below.
    std::vector<EmapEventCheck::Item> input;
    input.reserve(size_t(m_items.size()));
    for (const VMEMapCanvasItem &item : m_items)
        input.push_back({item.info, item.popup != nullptr, item.popup && !item.popup->isHidden()});
    const EmapEventCheck::Outcome out = EmapEventCheck::Run(input, m_motion, m_iOpenPopups, m_bBlinkPhase);
    for (int i = 0; i < m_items.size(); ++i) {
        VMEMapCanvasItem &item = m_items[i];
        const EmapEventCheck::ItemOutcome &o = out.items[size_t(i)];
        // Show and Hide use the popup without a null test, relying on the check to give them just
        // for items reported as having one.
        if (o.popup == EmapEventCheck::Popup::Show)
            item.popup->show();
        else if (o.popup == EmapEventCheck::Popup::Hide)
            item.popup->hide();
        if (o.updateStream)
            emit sig_EmapUpdateStream(item.info.DeviceID, item.info.Channel);
        if (!o.write)
            continue;
        // The new state goes in first, because Store saves it and PlaceItem reads its connection
        // bits.
        item.info.State = o.state;
        ShowIcon(item, o.icon == EmapEventCheck::Icon::Highlight);
        Store(i);
        PlaceItem(i);
    }
    m_iOpenPopups = out.openPopups;
    // Comes after the loop, since an entry takes frames depending on the state and popup
    // visibility set there.
    PublishFrames();
    if (out.changed)
        update();
}
