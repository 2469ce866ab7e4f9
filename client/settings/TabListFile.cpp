/*
 * Turns the list of view tabs into XML and back. load() sets an unusable file aside or checks its
 * version, rebuilds each tab according to its type, drops mappings of unknown devices through the
 * lookup it is given, and finally makes sure that a live tab and a backup tab exist. save() reads
 * the old file for its revision and writes the complete list with the next one. The two are linked
 * by m_leaveFileAlone: when load() could not keep a copy of an unusable file, save() refuses to
 * replace it.
 */
#include "client/settings/TabListFile.h"

#include "client/settings/EMapSection.h"
#include "client/settings/ListFileChecks.h"
#include "client/settings/XmlByteReader.h"
#include "client/settings/XmlByteWriter.h"

#include <QCoreApplication>
#include <QDir>

#include <cstring>

namespace settings {

namespace {

using R = XmlByteReader;
using W = XmlByteWriter;

// Stores the mapping from the tile side, with the tile number as ID. TileIndex is not written,
// because readLive() rebuilds it from these entries.
void writeLive(XmlByteWriter &w, const VMTabInfoLive &live)
{
    w.empty("Layout", {{"Current", W::number(live.Layout)}, {"Start", W::number(live.PageFirstTile)}});
    // Decides between an empty element and an open one before anything is written; the search ends
    // at the first mapped tile.
    bool any = false;
    for (int tile = 0; tile < kMaxTiles && !any; ++tile)
        any = live.isMapped(tile);
    if (!any) {
        w.empty("MappingCameoOfCamera");
        return;
    }
    w.open("MappingCameoOfCamera");
    for (int tile = 0; tile < kMaxTiles; ++tile) {
        if (!live.isMapped(tile))
            continue;
        const VMCameoInfo &c = live.Cameo[tile];
        w.empty("Cameo", {{"ID", W::number(tile)},
                          {"DeviceID", W::number(c.DeviceID)},
                          {"CameraID", W::number(c.CameraID)},
                          {"DeviceName", fixedText(c.DeviceName)},
                          {"CameraName", fixedText(c.CameraName)}});
    }
    w.close("MappingCameoOfCamera");
}

// Starts from a cleared mapping, so a tile whose entry is missing or rejected stays unmapped.
void readLive(const QDomElement &tab, VMTabInfoLive &live, const DeviceNameLookup &devices)
{
    live.clearMapping();
    const QDomElement layout = tab.firstChildElement(QStringLiteral("Layout"));
    live.Layout = static_cast<qint32>(R::number(layout, "Current"));
    live.PageFirstTile = static_cast<qint32>(R::number(layout, "Start"));
    const QDomElement mapping = tab.firstChildElement(QStringLiteral("MappingCameoOfCamera"));
    for (QDomElement c = mapping.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // The numbers stay 64 bits wide until the range check has passed. Narrowed first, a
        // DeviceID of 65537 would turn into 1 and map another device's camera.
        const qint64 device = R::number(c, "DeviceID");
        const qint64 camera = R::number(c, "CameraID");
        const qint64 tile = R::number(c, "ID");
        // Out-of-range entries have no place in the record; our writer never writes them.
        if (device < 0 || device >= kMaxDevices || camera < 0 || camera >= kMaxCameras || tile < 0
            || tile >= kMaxTiles)
            continue;
        // An entry for a device that has left the list is dropped here, and the next save()
        // removes it from the file.
        if (!devices(static_cast<quint16>(device)))
            continue;
        VMCameoInfo &entry = live.Cameo[tile];
        entry.DeviceID = static_cast<quint16>(device);
        entry.CameraID = static_cast<quint8>(camera);
        setFixedText(entry.DeviceName, R::attribute(c, "DeviceName"));
        setFixedText(entry.CameraName, R::attribute(c, "CameraName"));
        // The reverse direction, from camera to tile, has to be set along with Cameo so that both
        // describe the same mapping.
        live.TileIndex[device][camera] = static_cast<quint8>(tile);
    }
}

// The caller marks the name with QT_TRANSLATE_NOOP and it is translated here, so the tab keeps the
// name of the language active at this moment. The layout is used for multi-live tabs and ignored
// for others.
VMTabInfo defaultTab(qint32 type, const char *name, qint32 layout)
{
    VMTabInfo t{};
    t.Type = type;
    t.IsDefaultTab = 1;
    t.setName(QCoreApplication::translate("MainWindow", name).toUtf8());
    if (type == TAB_TYPE_MULTI_LIVE) {
        t.Live.clearMapping();
        t.Live.Layout = layout;
    }
    return t;
}

} // namespace

TabListFile::TabListFile(Options options)
    : m_options(std::move(options))
{
}

QString TabListFile::conversionQuestion()
{
    return QCoreApplication::translate("MainWindow",
                                       "It will be changed to Tab info file with which it is compatible. \nDo you want to continue?");
}

QString TabListFile::unsupportedMessage()
{
    return QCoreApplication::translate("MainWindow", "The Tab Info file is not supported.\nThe program will be terminated.");
}

DeviceNameLookup TabListFile::lookupIn(const DeviceGroupLists &lists)
{
    return [&lists](quint16 id) -> std::optional<QByteArray> {
        DEVICEINFO d{};
        // An unknown id gives nullopt, while a known device without a name gives an empty array;
        // callers must test the optional, not the text.
        if (!lists.getDeviceInfo(id, &d))
            return std::nullopt;
        // The length is bounded by the array, so a name that fills it without a terminating zero
        // is still read correctly.
        return QByteArray(d.szDeviceName, static_cast<int>(strnlen(d.szDeviceName, sizeof d.szDeviceName)));
    };
}

QByteArray TabListFile::render(const QList<VMTabInfo> &tabs, int revision)
{
    XmlByteWriter w(1024 + tabs.size() * 2048);
    w.open("TabList", {{"version", W::number(kVersion)}, {"revision", W::number(revision)}});
    for (const VMTabInfo &t : tabs) {
        const QByteArray name = t.name();
        const W::Attributes attributes = {{"Type", W::number(t.Type)},
                                          {"Name", name},
                                          {"Description", name},
                                          {"IsDefaultTab", W::number(t.IsDefaultTab)}};
        if (t.Type == TAB_TYPE_MULTI_LIVE) {
            w.open("TabInfo", attributes);
            writeLive(w, t.Live);
            w.close("TabInfo");
        } else if (t.Type == TAB_TYPE_EMAP) {
            w.open("TabInfo", attributes);
            EMapSection::write(w, t.EMap);
            w.close("TabInfo");
        } else {
            // Other types store their attributes alone: load() takes the backup folder from
            // saveAviPath and the layout of single-live and event tabs from constants.
            w.empty("TabInfo", attributes);
        }
    }
    w.close("TabList");
    return w.bytes();
}

bool TabListFile::save(const QList<VMTabInfo> &tabs, const ListFilePrompts &prompts)
{
    if (m_leaveFileAlone)
        return false; // m_error still holds the load's report
    const ListFileStore &store = m_options.store;
    ListFileChecks::ensureFolder(store, &prompts);
    int revision = 1;
    const ListFileStore::Content old = store.read(kFileName);
    // Counts up from the file being replaced and wraps before 65535: 7 becomes 8, 65534 becomes 0.
    // Without a readable file the revision is 1.
    if (old.state == ListFileStore::State::Read)
        revision = static_cast<int>((R::firstNodeAttribute(old.bytes, "revision") + 1) % 65535);
    // An empty name is reported, but the tab is still written.
    for (const VMTabInfo &t : tabs)
        if (t.name().isEmpty())
            prompts.tell(QStringLiteral("TabName is Null"));
    return ListFileChecks::write(store, kFileName, render(tabs, revision), m_error);
}

TabListFile::LoadResult TabListFile::load(QList<VMTabInfo> &tabs, const DeviceNameLookup &devices,
                                          const QString &saveAviPath, const ListFilePrompts &prompts)
{
    const ListFileStore &store = m_options.store;
    // Each load lifts the ban on saving again; it returns only if this load cannot keep a copy.
    m_leaveFileAlone = false;
    ListFileChecks::ensureFolder(store, &prompts);
    const ListFileStore::Content content = store.read(kFileName);
    QDomDocument doc;
    // A missing file leaves doc empty, so the loop below adds nothing and the default tabs are
    // created.
    if (content.state != ListFileStore::State::Missing) {
        if (ListFileChecks::unusable(content) || !R::parse(content.bytes, doc)) {
            // Kept aside rather than asked about: converting cannot recover anything from it.
            const auto setAside = ListFileChecks::setAside(store, kFileName, content,
                                                           QStringLiteral("The default tabs are used."), prompts);
            m_error = setAside.report;
            // With a copy kept, the next save() may replace the unusable file; without one that
            // file is the sole copy of its content.
            m_leaveFileAlone = !setAside.kept;
        } else {
            const auto verdict = ListFileChecks::checkVersion(store, kFileName, content.bytes,
                                                              R::firstNodeAttribute(doc, "version"), kVersion,
                                                              conversionQuestion(), unsupportedMessage(), prompts);
            if (verdict == ListFileChecks::Verdict::Unsupported)
                return LoadResult::Unsupported;
            if (verdict == ListFileChecks::Verdict::Declined)
                return LoadResult::Declined;
        }
    }

    QByteArray programFolder;
    if (!m_options.programFolder.isEmpty()) {
        // Brings the folder into one form with forward slashes and a final one, so "C:\App"
        // becomes "C:/App/". An empty option stays empty.
        QString dir = QString(m_options.programFolder).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        programFolder = dir.toUtf8();
    }

    // Cleared only after the version check, so Declined and Unsupported leave the caller's list as
    // it was.
    tabs.clear();
    bool anyLive = false;
    bool defaultLive = false;
    bool anyBackup = false;
    const QDomNodeList infos = doc.elementsByTagName(QStringLiteral("TabInfo"));
    for (int i = 0; i < infos.size(); ++i) {
        const QDomElement e = infos.at(i).toElement();
        VMTabInfo t{};
        t.Type = static_cast<qint32>(R::number(e, "Type"));
        t.IsDefaultTab = static_cast<quint8>(R::number(e, "IsDefaultTab"));
        t.setName(R::attribute(e, "Name"));
        switch (t.Type) {
        case TAB_TYPE_MULTI_LIVE:
            anyLive = true;
            // Remembers whether one live tab carries the default mark; the step after the loop
            // depends on it.
            defaultLive = defaultLive || t.IsDefaultTab != 0;
            readLive(e, t.Live, devices);
            break;
        case TAB_TYPE_EMAP:
            EMapSection::read(e, t.EMap, devices, programFolder);
            break;
        case TAB_TYPE_BACKUP:
            anyBackup = true;
            // The folder follows the current setting and is not read from the file.
            setFixedText(t.BackupFolder, saveAviPath.toUtf8());
            break;
        case TAB_TYPE_SINGLE_LIVE:
        case TAB_TYPE_EVENT_VIEW:
            // These types have no stored mapping or layout, so both are set afresh on each load.
            t.Live.clearMapping();
            t.Live.Layout = t.Type == TAB_TYPE_SINGLE_LIVE ? TAB_LAYOUT_4X4 : TAB_LAYOUT_8X8;
            break;
        default:
            // Continues the for loop and so skips the append: a tab of unknown type is left out,
            // and the next save() drops it from the file.
            continue;
        }
        tabs.append(t);
    }

    if (!anyLive) {
        tabs.append(defaultTab(TAB_TYPE_MULTI_LIVE, QT_TRANSLATE_NOOP("MainWindow", "Live"), TAB_LAYOUT_8X8));
    } else if (!defaultLive) {
        // Live tabs exist but none is marked as default, so the first in list order gets the mark.
        for (VMTabInfo &t : tabs) {
            if (t.Type == TAB_TYPE_MULTI_LIVE) {
                t.IsDefaultTab = 1;
                break;
            }
        }
    }
    if (!anyBackup) {
        // The layout argument has no effect for this type; the folder is set separately because
        // defaultTab() does not know it.
        VMTabInfo backup = defaultTab(TAB_TYPE_BACKUP, QT_TRANSLATE_NOOP("MainWindow", "Backup"), 0);
        setFixedText(backup.BackupFolder, saveAviPath.toUtf8());
        tabs.append(backup);
    }
    return LoadResult::Loaded;
}

} // namespace settings
