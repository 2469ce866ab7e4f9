/*
 * Loads and saves the settings record together with the local accounts as one XML text. load()
 * fills the caller's record and list from the parsed file or, when there is none, with first-start
 * values that it saves at once; it then replaces save paths that do not exist, installs the
 * translation and last of all checks the version. save() renders the whole text anew and carries
 * one value over from the old file. An installed translator stays registered with the application
 * until a later load replaces it or the destructor removes it.
 */
#include "client/settings/SystemSetupFile.h"

#include "client/settings/LanguageCatalogues.h"
#include "client/settings/ListFileChecks.h"
#include "client/settings/SettingsLog.h"
#include "client/settings/XmlDepth.h"
#include "client/settings/XmlText.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>

namespace settings {

namespace {

// Marks an account whose code was made from the UTF-8 bytes of name and password. Codes written before it
// existed may come from Latin-1 bytes; readers that do not know the attribute pass over it.
constexpr char kCodingAttribute[] = "PasswordCoding";
constexpr char kUtf8Coding[] = "UTF-8";

// A missing element and an empty one both give an empty string; callers that must tell them apart
// pass present.
QString childText(const QDomElement &parent, const char *name, bool *present = nullptr)
{
    const QDomElement e = parent.firstChildElement(QLatin1String(name));
    if (present)
        *present = !e.isNull();
    // Just the first node inside the element counts, so text behind a comment or a nested element
    // is not read. A null element has a null first child, which needs no check of its own.
    const QDomNode first = e.firstChild();
    return (first.isText() || first.isCDATASection()) ? XmlText::fromText(first.nodeValue()) : QString();
}

// Keeps the low eight bits of the number: 300 becomes 44 and -1 becomes 255. A missing element or
// text that is no number gives 0.
quint8 childByte(const QDomElement &parent, const char *name)
{
    return static_cast<quint8>(childText(parent, name).toInt() & 0xFF);
}

// Elements that take a default when the file lacks them.
quint8 childByteOr(const QDomElement &parent, const char *name, quint8 fallback)
{
    bool present = false;
    const QString text = childText(parent, name, &present);
    // The fallback stands in for a missing element alone; one that is present but empty or not
    // numeric gives 0.
    return present ? static_cast<quint8>(text.toInt() & 0xFF) : fallback;
}

// Uses the lowest bit of the number, so 1 and 3 switch the flag on while 0, 2 and text that is no
// number switch it off. whenMissing decides when the element is absent.
void readFlag(SYSTEMSETUPINFO &info, const QDomElement &parent, const char *name, SYSTEMSETUPINFO::Flag f,
              bool whenMissing)
{
    bool present = false;
    const QString text = childText(parent, name, &present);
    info.setFlag(f, present ? (text.toInt() & 1) != 0 : whenMissing);
}

// Account texts are held as UTF-8, every character kept; ASCII names and codes are the same bytes as ever.
QByteArray utf8Of(const QString &text)
{
    return XmlText::fromText(text).toUtf8();
}

// The value is escaped here, so callers pass it raw; the name goes in unchanged and must be a
// valid element name.
QByteArray element(int indent, const char *name, const QString &value)
{
    return QByteArray(indent, ' ') + '<' + name + '>' + XmlText::escapeText(value, false).toUtf8() + "</"
        + name + ">\n";
}

// Integral promotion brings the quint8 fields and the bool flags here: a set flag is written as 1
// and a cleared one as 0, the form readFlag() expects.
QByteArray element(int indent, const char *name, int value)
{
    return element(indent, name, QString::number(value));
}

// Starts with the separating blank, so attributes can be appended one after another. The bytes
// must be UTF-8, because they are decoded for the escaping and encoded again.
QByteArray attribute(const char *name, const QByteArray &utf8)
{
    return QByteArray(" ") + name + "=\"" + XmlText::escapeText(QString::fromUtf8(utf8), true).toUtf8() + '"';
}

bool folderExists(const QString &path)
{
    // The empty path has to be refused first, since QDir takes it as the current directory.
    return !path.isEmpty() && QDir(path).exists();
}

} // namespace

// m_accounts is built from m_options, not from the moved-from parameter, so m_options must stay
// declared before it in the class.
SystemSetupFile::SystemSetupFile(Options options)
    : m_options(std::move(options))
    , m_accounts(m_options.passwordCoder, m_options.keyMaker)
{
}

SystemSetupFile::~SystemSetupFile()
{
    // The application holds a plain pointer to the translator, so it is unregistered before the
    // member is destroyed.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString SystemSetupFile::conversionQuestion()
{
    // The English text is the lookup key of the translation, down to the blank before the line
    // break; changing it here alone loses the translated text.
    return QCoreApplication::translate(
        "MainWindow", "It will be changed to system setup info file with which it is compatible. \nDo you want to continue?");
}

QString SystemSetupFile::unsupportedMessage()
{
    return QCoreApplication::translate("MainWindow",
                                       "The system setup info file is not supported.\nThe program will be terminated.");
}

// Appends the elements in a fixed order. load() finds them by name, so the order does not matter
// for reading, but the names must agree in both places.
QByteArray SystemSetupFile::render(const SYSTEMSETUPINFO &info, const QList<USERINFO> &users,
                                   const QString &currentDirectory)
{
    using F = SYSTEMSETUPINFO;
    QByteArray t;
    t.reserve(1024 + users.size() * 160);
    // load() compares this number with kVersion, so the two must change together; info.version is
    // not consulted.
    t += "<SetupData version=\"2\">\n";
    t += element(4, "Language", info.Language);
    t += element(4, "SaveImagePath", info.SaveImagePath);
    t += element(4, "SaveImageType", info.SaveImageType);
    t += element(4, "SaveAviPath", info.SaveAviPath);
    t += element(4, "SaveAviLimit", info.SaveAviLimit);
    t += element(4, "DisplayDeviceTitle", info.flag(F::DisplayDeviceTitle));
    t += element(4, "DisplayCameraTitle", info.flag(F::DisplayCameraTitle));
    t += element(4, "DisplayCameraStatus", info.flag(F::DisplayCameraStatus));
    t += element(4, "DisplayTime", info.flag(F::DisplayTime));
    t += element(4, "DisplayTimeFormat", info.DisplayTimeFormat);
    t += element(4, "DisplayRatio", info.DisplayRatio);
    t += element(4, "AutoConnection", info.flag(F::AutoConnection));
    t += element(4, "UsedAviLimit", info.flag(F::UsedAviLimit));
    t += element(4, "OSDFontSize", info.OSDFontSize);
    t += element(4, "CurrentDirectory", currentDirectory);
    t += element(4, "DisplayTutorial", info.flag(F::DisplayTutorial));
    t += element(4, "DisplayConnectMessage", info.flag(F::DisplayConnectMessage));
    t += element(4, "SequenceSeconds", info.SequenceSeconds);
    t += element(5, "EventDurationSeconds", info.EventDurationSeconds);
    t += element(5, "EventAlarmOption", info.EventAlarmOption);
    t += element(5, "PositionDockMain", info.PositionDockMain);
    t += "    <Users>\n";
    for (const USERINFO &u : users) {
        t += "        <User";
        t += attribute("ID", QByteArray::number(u.ID));
        t += attribute("Name", u.name());
        t += attribute("Key", u.key());
        t += attribute("Password", u.password());
        t += attribute("Authority", QByteArray::number(u.Authority));
        // Leaving the attribute out keeps an unmarked code recognisable as one that may come from
        // Latin-1 bytes, so it must not be written for every account.
        if (u.Utf8Code)
            t += attribute(kCodingAttribute, kUtf8Coding);
        t += " ></User>\n";
    }
    t += "    </Users>\n";
    t += "</SetupData>\n";
    return t;
}

// Overwrites the whole first-start state in the caller's record and list; the settings file itself
// is written afterwards by load().
void SystemSetupFile::applyFirstStart(SYSTEMSETUPINFO &info, QList<USERINFO> &users) const
{
    const ListFileStore &store = m_options.store;
    info.DisplayTimeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");
    info.DisplayRatio = 0;
    // With both marker files present 1041 wins. With neither the language is English, so 1033
    // needs no test.
    if (QFile::exists(store.path(QStringLiteral("language_install_1041.ini"))))
        info.Language = QStringLiteral("Japanese");
    else if (QFile::exists(store.path(QStringLiteral("language_install_1042.ini"))))
        info.Language = QStringLiteral("Korean");
    else
        info.Language = QStringLiteral("English");
    // The markers may go only now that the language has been chosen from them. Removing one that
    // does not exist merely returns false.
    for (const char *code : {"1041", "1042", "1033"})
        QFile::remove(store.path(QStringLiteral("language_install_%1.ini").arg(QLatin1String(code))));
    info.SaveImagePath = store.folder();
    info.SaveAviPath = store.folder();
    info.SaveAviLimit = 1;
    info.SaveImageType = QStringLiteral("jpg");
    info.OSDFontSize = 12;
    info.flags = SYSTEMSETUPINFO::kFirstStartFlags;
    info.SequenceSeconds = 10;
    info.EventDurationSeconds = 10;
    info.EventAlarmOption = 0;
    info.PositionDockMain = 1;
    // Replaces whatever the list held with this single account.
    users = {m_accounts.makeDefaultAccount(m_options.initialAdminPassword)};
}

// The record and the list are filled before the version is checked, so after Declined or
// Unsupported they already hold the file's values. After Unreadable they are still as the caller
// passed them.
SystemSetupFile::LoadResult SystemSetupFile::load(SYSTEMSETUPINFO &info, QList<USERINFO> &users,
                                                  const ListFilePrompts &prompts)
{
    using F = SYSTEMSETUPINFO;
    const ListFileStore &store = m_options.store;
    ListFileChecks::ensureFolder(store, &prompts);
    const ListFileStore::Content content = store.read(kFileName);
    // A first start keeps this value and so passes its own version to the check below; a parsed
    // file replaces it.
    int version = kVersion;

    if (ListFileChecks::unusable(content)) {
        // Never a first start: that would bring the default ADMIN account back.
        m_error = ListFileChecks::setAside(store, kFileName, content, {}, prompts).report;
        return LoadResult::Unreadable;
    }
    if (content.state == ListFileStore::State::Missing) {
        applyFirstStart(info, users);
        if (!save(info, users)) {
            // The settings hold for this run, but the operator must know they will be gone at the next.
            prompts.tell(m_error);
        }
    } else {
        QDomDocument doc;
        if (!XmlDepth::parse(content.bytes, doc)) {
            // Never a first start: that would bring the default ADMIN account back.
            m_error = ListFileChecks::setAside(store, kFileName, content,
                                               QStringLiteral("Start-up stops until it is repaired or removed."), prompts)
                          .report;
            return LoadResult::Unreadable;
        }
        qCDebug(lcSettings) << "LoadSystemSetupFile";
        // render() writes no XML declaration, so the first node of its output is the SetupData
        // element.
        const QDomElement root = doc.firstChild().toElement();
        // A missing or non-numeric version counts as 0.
        version = root.attribute(QStringLiteral("version")).toInt();

        info.Language = childText(root, "Language");
        info.SaveImagePath = childText(root, "SaveImagePath");
        info.SaveImageType = childText(root, "SaveImageType");
        info.SaveAviPath = childText(root, "SaveAviPath");
        info.DisplayTimeFormat = childText(root, "DisplayTimeFormat");
        info.SaveAviLimit = childByte(root, "SaveAviLimit");
        info.DisplayRatio = childByte(root, "DisplayRatio");
        info.OSDFontSize = childByte(root, "OSDFontSize");
        readFlag(info, root, "DisplayDeviceTitle", F::DisplayDeviceTitle, false);
        readFlag(info, root, "DisplayCameraTitle", F::DisplayCameraTitle, false);
        readFlag(info, root, "DisplayCameraStatus", F::DisplayCameraStatus, false);
        readFlag(info, root, "DisplayTime", F::DisplayTime, false);
        readFlag(info, root, "AutoConnection", F::AutoConnection, false);
        // From here on a missing element takes the same value as on a first start, whereas the
        // flags and numbers above become false or 0.
        readFlag(info, root, "DisplayTutorial", F::DisplayTutorial, true);
        readFlag(info, root, "DisplayConnectMessage", F::DisplayConnectMessage, true);
        readFlag(info, root, "UsedAviLimit", F::UsedAviLimit, true);
        info.SequenceSeconds = childByteOr(root, "SequenceSeconds", 10);
        info.EventDurationSeconds = childByteOr(root, "EventDurationSeconds", 10);
        info.EventAlarmOption = childByteOr(root, "EventAlarmOption", 0);
        info.PositionDockMain = childByteOr(root, "PositionDockMain", 1);

        users.clear();
        const QDomElement list = root.firstChildElement(QStringLiteral("Users"));
        // Every child element is taken as an account, whatever its tag is called. Without a Users
        // element the list is null and the loop does not run.
        for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            USERINFO u;
            u.ID = e.attribute(QStringLiteral("ID")).toInt();
            u.Authority = e.attribute(QStringLiteral("Authority")).toUInt();
            u.setName(utf8Of(e.attribute(QStringLiteral("Name"))));
            u.setPassword(utf8Of(e.attribute(QStringLiteral("Password"))));
            u.setKey(utf8Of(e.attribute(QStringLiteral("Key"))));
            // The comparison is exact; an account without the attribute yields an empty string and
            // stays unmarked.
            u.Utf8Code = e.attribute(QLatin1String(kCodingAttribute)) == QLatin1String(kUtf8Coding);
            // Needs the version read from the file, not kVersion, because the meaning of the
            // stored rights depends on it. It runs before the rights are logged, so the log shows
            // the converted ones.
            u.Authority = ConvertLegacyRights(u.Authority, version);
            qCDebug(lcSettings).noquote() << "LoadSystemSetupFile User =" << QString::fromUtf8(u.name());
            for (const char *right : RightNames(u.Authority))
                qCDebug(lcSettings) << right;
            users.append(u);
        }
        // A file without accounts still yields one to work with. It exists in memory until the
        // next save().
        if (users.isEmpty())
            users.append(m_accounts.makeDefaultAccount(m_options.initialAdminPassword));
    }

    // Corrected in the record alone; a loaded file keeps its old path until the next save().
    if (!folderExists(info.SaveImagePath))
        info.SaveImagePath = store.folder();
    if (!folderExists(info.SaveAviPath))
        info.SaveAviPath = store.folder();

    // Must come before the version check, whose question and message are translated when they are
    // passed in: the operator then reads them in the language of the file.
    installTranslation(info);

    const auto verdict = ListFileChecks::checkVersion(store, kVersionCopyName, content.bytes, version, kVersion,
                                                      conversionQuestion(), unsupportedMessage(), prompts);
    if (verdict == ListFileChecks::Verdict::Declined)
        return LoadResult::Declined;
    if (verdict == ListFileChecks::Verdict::Unsupported)
        return LoadResult::Unsupported;

    // Logged after the corrections above, so the lines show the values in use rather than those in
    // the file.
    const QByteArray frame(70, '/');
    qCDebug(lcSettings).noquote() << frame;
    qCDebug(lcSettings).noquote() << "SetupLanguage  = " << '"' + info.Language + '"';
    qCDebug(lcSettings).noquote() << "SetupSaveImagePath  = " << '"' + info.SaveImagePath + '"';
    qCDebug(lcSettings).noquote() << "SetupSaveAviPath    = " << '"' + info.SaveAviPath + '"';
    qCDebug(lcSettings) << "bDisplayCameraTitle  = " << info.flag(F::DisplayCameraTitle);
    qCDebug(lcSettings) << "bDisplayCameraStatus = " << info.flag(F::DisplayCameraStatus);
    qCDebug(lcSettings) << "bDisplayCameraDateTime = " << info.flag(F::DisplayTime);
    qCDebug(lcSettings).noquote() << "strDisplayCameraDateTimeFormat = " << '"' + info.DisplayTimeFormat + '"';
    qCDebug(lcSettings) << "iDisplayRadioMode = " << info.DisplayRatio;
    qCDebug(lcSettings).noquote() << "LoadSystemSetupFile ////////////////////////////////////////////////////////";
    return LoadResult::Loaded;
}

// Swaps the application's translator for the one of info.Language. When no such catalogue is
// installed it changes info.Language itself, so the next save() stores English.
void SystemSetupFile::installTranslation(SYSTEMSETUPINFO &info)
{
    // Without a program folder there is no list to check the language against, so the name stays
    // as read.
    if (m_options.programFolder.isEmpty())
        return;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString dir = LanguageCatalogues::folder(m_options.programFolder);
    // The name comes from a file anyone may edit: only the name of a catalogue that is installed there is
    // joined into a path, never a text with separators or "..".
    const QStringList installed = QDir(dir).entryList({QStringLiteral("*.qm")}, QDir::Files);
    // The match is exact and on bare file names: "Korean" needs an entry "Korean.qm", while
    // "../Korean" becomes "../Korean.qm", which no directory listing contains.
    const bool known = installed.contains(info.Language + QStringLiteral(".qm"));
    if (!known)
        info.Language = QStringLiteral("English");
    // Qt's own texts first, so that ours are searched before them.
    m_qtCatalogue.UseLanguageName(info.Language);
    m_translator = std::make_unique<QTranslator>();
    // Asked again because the name may have changed to English, whose catalogue need not be
    // installed either. A translator without a catalogue finds nothing, so the source texts are
    // shown.
    if (installed.contains(info.Language + QStringLiteral(".qm")))
        (void)m_translator->load(dir + info.Language + QStringLiteral(".qm"));
    QCoreApplication::installTranslator(m_translator.get());
}

// The record has no field for CurrentDirectory, so the value is fetched from the existing file
// before that file is replaced.
bool SystemSetupFile::save(SYSTEMSETUPINFO &info, const QList<USERINFO> &users)
{
    const ListFileStore &store = m_options.store;
    ListFileChecks::ensureFolder(store, nullptr);
    qCDebug(lcSettings) << "SaveSystemSetupFile";
    QString currentDirectory;
    const ListFileStore::Content old = store.read(kFileName);
    if (old.state == ListFileStore::State::Read) {
        QDomDocument doc;
        if (XmlDepth::parse(old.bytes, doc))
            currentDirectory = childText(doc.firstChild().toElement(), "CurrentDirectory");
    }
    // Also reached when the old file is missing, unreadable or does not parse; none of these stops
    // the save.
    if (currentDirectory.isEmpty())
        currentDirectory = store.folder();
    // Changes the caller's record, and does so even when the write that follows fails.
    info.version = kVersion;
    return ListFileChecks::write(store, kFileName, render(info, users, currentDirectory), m_error);
}

} // namespace settings
