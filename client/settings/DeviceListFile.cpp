/*
 * Turns the device and group lists into an XML file and back, and decides when that file may be
 * written. load reads and checks the file, asks checkVersion for a verdict, then rebuilds the
 * lists group by group through readDevice; save renders the lists through writeDevice. The two
 * share state: a file that could not be used sets m_leaveFileAlone, and save refuses to write
 * until a later load clears it. Writer and reader also depend on each other for passwords, which
 * are scrambled with the device id in files of the current version.
 */
#include "client/settings/DeviceListFile.h"

#include "client/settings/ListFileChecks.h"
#include "client/settings/SettingsLog.h"
#include "client/settings/XmlByteReader.h"
#include "client/settings/XmlByteWriter.h"

#include "client/net/DeviceTemplate.h"
#include "client/net/PasswordScramble.h"
#include "client/net/TextField.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <algorithm>
#include <cstring>

namespace settings {

namespace {

using R = XmlByteReader;
using W = XmlByteWriter;

// What a model type's template gives an element beyond the record's own values.
struct TemplateParts
{
    // Only written for the file's sake: readDevice takes the model from ModelType and ignores the
    // name.
    QByteArray modelName;
    QByteArray autoLogin = "1"; // every template logs in automatically
    QByteArray secondPort; // "Web Port", "Event Port" or empty
};

// A known family decides the name of the second port element, and may leave it empty; writeDevice
// then writes no second port at all.
TemplateParts templateParts(int modelType)
{
    TemplateParts parts;
    const char *modelName = nullptr;
    const char *secondPort = nullptr;
    if (DeviceTemplate::Family(modelType, &modelName, &secondPort)) {
        parts.modelName = modelName;
        parts.secondPort = secondPort;
    } else {
        // No family: the device keeps its values, and its second port goes under the name the
        // reader takes for either kind.
        parts.secondPort = "Event Port";
    }
    return parts;
}

QByteArray field(const char *f, int width)
{
    // strnlen stops at the field width, so a field without a terminator is read no further than
    // its end.
    return QByteArray(f, static_cast<int>(strnlen(f, width)));
}

// Texts are UTF-8: one too long for its field keeps its whole characters only.
void setField(char *f, int width, const QByteArray &bytes)
{
    // One byte is held back for the terminator: a width of 61 keeps at most 60 bytes.
    const QByteArray kept = TextField::CutUtf8(bytes, width - 1);
    // Clearing first matters when an element occurs twice: a shorter second text leaves no tail of
    // the first behind.
    std::memset(f, 0, width);
    std::memcpy(f, kept.constData(), size_t(kept.size()));
}

// Produces one DeviceInfo element. Model type, event view and dual stream mode share the model
// byte of the record and are written as separate elements; readDevice puts them together again.
void writeDevice(XmlByteWriter &w, const DEVICEINFO &d, bool scramble)
{
    const int modelType = DeviceModelType(d);
    const TemplateParts parts = templateParts(modelType);
    QByteArray password = field(d.szPassword, sizeof d.szPassword);
    if (scramble) {
        // A field filled to its last byte has no terminator; the copy has one, and the scramble never
        // makes a zero byte, so the output is as long as the input.
        QByteArray scrambled(password.size(), '\0');
        // The device id takes part in the scramble, so a password can only be read back with the
        // id it was written under.
        PasswordScramble::Scramble(password.constData(), d.wDeviceID, scrambled.data());
        password = scrambled;
    }
    w.open("DeviceInfo", {{"ID", W::number(d.wDeviceID)}, {"Name", field(d.szDeviceName, sizeof d.szDeviceName)}});
    w.open("Info");
    w.text("ModelName", {{"type", "string"}}, parts.modelName);
    w.text("ModelType", {{"type", "int"}}, W::number(modelType));
    w.text("AutoLogin", {{"Type", "int"}}, parts.autoLogin);
    w.text("IncludeEventView", {{"type", "int"}}, W::number((d.btModel & DeviceInfoBits::kEventView) ? 1 : 0));
    w.close("Info");
    w.open("User");
    w.text("ID", {{"type", "string"}}, field(d.szUser, sizeof d.szUser));
    w.text("Password", {{"type", "string"}}, password);
    w.close("User");
    w.open("Command_Stream", {{"protocal", "TCP"}, {"Address", field(d.szAddress, sizeof d.szAddress)}});
    w.text("Port", {{"type", "int"}, {"Name", "Service Port"}}, W::number(d.wLivePort));
    if (!parts.secondPort.isEmpty())
        w.text("Port", {{"type", "int"}, {"Name", parts.secondPort}}, W::number(d.wEventPort));
    w.text("DualStreaming", {{"type", "int"}, {"Name", "Dual Streaming"}}, W::number(DeviceDualStreamMode(d)));
    w.text("EnableCameraMask", {{"type", "int"}, {"Name", "EnableCameraMask"}}, W::number(d.dwEnableCameraMask));
    w.close("Command_Stream");
    w.empty("Data_Stream", {{"protocal", "TCP"}, {"Address", ""}});
    w.close("DeviceInfo");
}

// Fields of one DeviceInfo element; later duplicates win, like a walk over the children.
DEVICEINFO readDevice(const QDomElement &e, bool scrambled)
{
    DEVICEINFO d{};
    // Has to be set before the children are read, as unscrambling the password uses it. load has
    // already checked the attribute against the id range, so the cast loses nothing.
    d.wDeviceID = static_cast<quint16>(R::number(e, "ID"));
    setField(d.szDeviceName, 61, R::attribute(e, "Name")); // names keep at most 60 bytes
    // These three are gathered first and combined at the end, because their elements may come in
    // any order and all go into btModel.
    int modelType = 0;
    int eventView = 0;
    int dual = 0;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString tag = c.tagName();
        if (tag == QLatin1String("Info")) {
            for (QDomElement i = c.firstChildElement(); !i.isNull(); i = i.nextSiblingElement()) {
                if (i.tagName() == QLatin1String("ModelType"))
                    modelType = static_cast<int>(R::textNumber(i) & kModelTypeMask);
                else if (i.tagName() == QLatin1String("IncludeEventView"))
                    eventView = static_cast<int>(R::textNumber(i) & 1);
            }
        } else if (tag == QLatin1String("User")) {
            for (QDomElement u = c.firstChildElement(); !u.isNull(); u = u.nextSiblingElement()) {
                if (u.tagName() == QLatin1String("ID")) {
                    setField(d.szUser, sizeof d.szUser, R::text(u));
                } else if (u.tagName() == QLatin1String("Password")) {
                    // Unscrambled whole before the cut, so the cut falls between characters of the password.
                    QByteArray stored = R::text(u);
                    // Scramble and Unscramble are given no length, so the array is cut at its
                    // first zero byte to make its size agree with the text they see.
                    stored.truncate(qsizetype(qstrnlen(stored.constData(), size_t(stored.size()))));
                    if (scrambled) {
                        // One byte longer than the text, to leave room for a terminator; the
                        // truncate below takes it off again.
                        QByteArray clear(stored.size() + 1, '\0');
                        PasswordScramble::Unscramble(stored.constData(), d.wDeviceID, clear.data());
                        clear.truncate(stored.size());
                        setField(d.szPassword, sizeof d.szPassword, clear);
                        // Overwrites the readable password before the memory is released; stored
                        // is wiped below for the same reason.
                        clear.fill('\0');
                    } else {
                        setField(d.szPassword, sizeof d.szPassword, stored);
                    }
                    stored.fill('\0');
                }
            }
        } else if (tag == QLatin1String("Command_Stream")) {
            bool haveMask = false;
            setField(d.szAddress, sizeof d.szAddress, R::attribute(c, "Address"));
            for (QDomElement p = c.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
                const QString name = p.tagName();
                if (name == QLatin1String("Port")) {
                    const QByteArray portName = R::attribute(p, "Name");
                    // The service port goes to wLivePort; both names of the second port lead to
                    // the same field, whichever the writer chose for the model.
                    if (portName == "Service Port")
                        d.wLivePort = static_cast<quint16>(R::textNumber(p));
                    else if (portName == "Web Port" || portName == "Event Port")
                        d.wEventPort = static_cast<quint16>(R::textNumber(p));
                } else if (name == QLatin1String("DualStreaming")) {
                    // Kept to two bits, 0 to 3, so that a larger number in the file cannot spill
                    // into other bits of the model byte.
                    dual = static_cast<int>(R::textNumber(p) & 3);
                } else if (name == QLatin1String("EnableCameraMask")) {
                    haveMask = true;
                    d.dwEnableCameraMask = static_cast<quint32>(R::textNumber(p)); // unsigned, as written
                }
            }
            // A stream element without a mask gets 65535, which has the lowest sixteen bits set. A
            // mask of 0 that is present in the file is kept as 0, hence the flag instead of a test
            // for zero.
            if (!haveMask)
                d.dwEnableCameraMask = 65535;
        }
    }
    // The parts are joined by OR: the masked model type, the event view bit when the element was
    // 1, and the dual stream mode shifted into its place.
    d.btModel = static_cast<quint8>(modelType | (eventView ? DeviceInfoBits::kEventView : 0)
                                    | (dual << DeviceInfoBits::kDualStreamShift));
    return d;
}

} // namespace

DeviceListFile::DeviceListFile(Options options)
    : m_options(std::move(options))
{
    // load calls now for the time stamp of each device, so it must never be empty; a clock given
    // in the options takes precedence.
    if (!m_options.now)
        m_options.now = [] { return static_cast<quint32>(QDateTime::currentSecsSinceEpoch()); };
}

// The text doubles as the key of the translation in the MainWindow context, so changing a
// character, even the space before the line break, loses the translation.
QString DeviceListFile::conversionQuestion()
{
    return QCoreApplication::translate(
        "MainWindow", "It will be changed to list file of the device with which it is compatible. \nDo you want to continue?");
}

// load hands this to checkVersion along with the question above; it is likewise a translation key.
QString DeviceListFile::unsupportedMessage()
{
    return QCoreApplication::translate("MainWindow", "The device list file is not supported.\nThe program will be terminated.");
}

// Uses the same writeDevice as render, so a single element carries the same fields as one in the
// file. Without scramble the password appears in it as plain text.
QByteArray DeviceListFile::deviceElement(const DEVICEINFO &device, bool scramble)
{
    XmlByteWriter w(1024);
    writeDevice(w, device, scramble);
    return w.bytes();
}

// Meant for two calls: with a null buffer it only reports the length, with a buffer it also
// copies. The incoming value of length is not read as a capacity, so the buffer must already be
// big enough, and no terminator is added.
void MakeDeviceInfoElement(const DEVICEINFO *device, char *buffer, int *length, bool scramble)
{
    const QByteArray text = DeviceListFile::deviceElement(*device, scramble);
    *length = static_cast<int>(text.size());
    if (buffer)
        std::memcpy(buffer, text.constData(), static_cast<size_t>(text.size()));
}

// Walks the groups, not the devices, so a device that is in no named group does not reach the
// file.
QByteArray DeviceListFile::render(const DeviceGroupLists &lists)
{
    XmlByteWriter w(4096 + lists.devices.size() * 900);
    w.open("DeviceList", {{"version", W::number(kVersion)}, {"revision", "1"}});
    for (const GROUPINFO &g : lists.groups) {
        const QByteArray name = field(g.szGroupName, sizeof g.szGroupName);
        // An entry without a name is a free one; its id leaves a gap in the file, which load fills
        // with a free entry again.
        if (name.isEmpty())
            continue;
        const W::Attributes attributes{{"ID", W::number(g.btGroupID)}, {"Name", name}, {"Description", name}};
        QList<const DEVICEINFO *> members;
        for (int m = 0; m < std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers); ++m) {
            const quint16 id = g.awDeviceID[m];
            // Drops member ids that point past the list, at a record with another id or at a free
            // entry, so the file holds no nameless devices.
            if (id < lists.devices.size() && lists.devices[id].wDeviceID == id && lists.devices[id].szDeviceName[0])
                members << &lists.devices[id];
        }
        // A group without usable members is still written, as an empty element, so that it
        // survives the next load.
        if (members.isEmpty()) {
            w.empty("GroupInfo", attributes);
            continue;
        }
        w.open("GroupInfo", attributes);
        for (const DEVICEINFO *d : members)
            writeDevice(w, *d, true);
        w.close("GroupInfo");
    }
    w.close("DeviceList");
    return w.bytes();
}

// Answers false either because the last load found a file it must not replace or because the write
// failed; m_error carries the text in both cases.
bool DeviceListFile::save(const DeviceGroupLists &lists, const ListFilePrompts &prompts)
{
    if (m_leaveFileAlone)
        return false; // m_error still holds the load's report
    const ListFileStore &store = m_options.store;
    ListFileChecks::ensureFolder(store, &prompts);
    return ListFileChecks::write(store, kFileName, render(lists), m_error);
}

// Clears the lists and both flags before anything else, so a result of Unsupported or Declined
// leaves the lists empty. A missing file is no error: it ends with the default group.
DeviceListFile::LoadResult DeviceListFile::load(DeviceGroupLists &lists, const ListFilePrompts &prompts)
{
    const ListFileStore &store = m_options.store;
    lists.clear();
    m_leaveFileAlone = false;
    m_setAside = false;
    ListFileChecks::ensureFolder(store, &prompts);
    const ListFileStore::Content content = store.read(kFileName);
    QDomDocument doc;
    qint64 version = kVersion;
    if (content.state != ListFileStore::State::Missing) {
        // The content is judged before it is parsed, and a failure of either kind is handled
        // alike.
        if (ListFileChecks::unusable(content) || !R::parse(content.bytes, doc)) {
            // Never written over, not even with a copy kept: the next start would read the substitute as the
            // operator's list, and the tab file saved against it would lose every camera of the real one.
            m_error = ListFileChecks::leaveInPlace(store, kFileName, content,
                                                   QStringLiteral("The default group is used."), prompts);
            m_leaveFileAlone = true;
            m_setAside = true;
        }
    }

    // With a missing file the document is empty, its root has an empty tag name, and the whole
    // block is skipped.
    const QDomElement root = doc.documentElement();
    if (root.tagName() == QLatin1String("DeviceList")) {
        version = R::number(root, "version");
        // The verdict comes before the first record is stored, so a refused file is not loaded in
        // part.
        const auto verdict = ListFileChecks::checkVersion(store, kFileName, content.bytes, version, kVersion,
                                                          conversionQuestion(), unsupportedMessage(), prompts);
        if (verdict == ListFileChecks::Verdict::Unsupported)
            return LoadResult::Unsupported;
        if (verdict == ListFileChecks::Verdict::Declined)
            return LoadResult::Declined;
        for (QDomElement ge = root.firstChildElement(); !ge.isNull(); ge = ge.nextSiblingElement()) {
            const qint64 groupId = R::number(ge, "ID");
            // A group with an unusable id is skipped along with all its devices.
            if (groupId < 0 || groupId >= GROUPINFO::kMaxGroups || lists.groups.size() >= GROUPINFO::kMaxGroups)
                continue;
            GROUPINFO g{};
            g.btGroupID = static_cast<quint8>(groupId);
            setField(g.szGroupName, 61, R::attribute(ge, "Name"));
            for (QDomElement de = ge.firstChildElement(); !de.isNull(); de = de.nextSiblingElement()) {
                const qint64 deviceId = R::number(de, "ID");
                // The test is made on the 64-bit number, before the cast: 65537 would otherwise
                // turn into device 1.
                if (deviceId < 0 || deviceId >= DEVICEINFO::kMaxDevices || g.wDeviceCount >= GROUPINFO::kMaxMembers)
                    continue;
                // The member is entered in the local group g, because the group may not be in the
                // lists yet and addDeviceInfo would then find nowhere to add it.
                g.awDeviceID[g.wDeviceCount++] = static_cast<quint16>(deviceId);
                // Passwords are unscrambled only for the current version; a file of another
                // version that was accepted is taken to hold them as plain text.
                const DEVICEINFO d = readDevice(de, version == kVersion);
                // Cannot fail, as the id is below 1024; the group with its members is stored whole below.
                lists.addDeviceInfo(g.btGroupID, d, m_options.now());
            }
            // Stored after its devices, with the complete member array; if the same group id
            // occurs twice, the later element replaces the earlier one.
            lists.setGroupInfo(g);
        }
    }

    // The lists should hold at least one group after a load, so an empty result gets "Default" at
    // id 0. After an unusable file the save below is refused and the group exists in memory only.
    if (lists.groups.isEmpty()) {
        GROUPINFO g{};
        TextField::Set(g.szGroupName, sizeof g.szGroupName, QStringLiteral("Default"));
        lists.addGroupInfo(g);
        save(lists, prompts);
    }
    return LoadResult::Loaded;
}

// Returns the XML text of the first group whose first DeviceName element holds exactly this name,
// with passwords emptied. It reads the file again instead of using the loaded lists. An empty name
// matches the first group that lacks such an element.
QByteArray DeviceListFile::groupTextForDeviceName(const QByteArray &name) const
{
    const ListFileStore::Content content = m_options.store.read(kFileName);
    QDomDocument doc;
    if (content.state != ListFileStore::State::Read || !R::parse(content.bytes, doc))
        return {};
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("DeviceList"))
        return {};
    for (QDomElement g = root.firstChildElement(); !g.isNull(); g = g.nextSiblingElement()) {
        const QDomNodeList named = g.elementsByTagName(QStringLiteral("DeviceName"));
        const QByteArray text = named.isEmpty() ? QByteArray() : R::text(named.at(0).toElement());
        if (text != name)
            continue;
        const QDomNodeList passwords = g.elementsByTagName(QStringLiteral("Password"));
        // The passwords are emptied before the text is built, as it is both logged and returned.
        // Only the parsed copy changes, not the file. Going backwards keeps the remaining indexes
        // valid should the removal shorten the list.
        for (int i = passwords.size() - 1; i >= 0; --i) {
            QDomElement p = passwords.at(i).toElement();
            while (p.hasChildNodes())
                p.removeChild(p.firstChild());
        }
        QString out;
        QTextStream s(&out);
        g.save(s, 1);
        // The stream buffers its output, so out is complete only after the flush.
        s.flush();
        qCDebug(lcSettings).noquote() << "SetConnectDevice" << '"' + out + '"';
        return out.toLatin1();
    }
    return {};
}

} // namespace settings
