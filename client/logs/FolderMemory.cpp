/*
 * Reads and rewrites one text element of the settings file. load() takes the folder from a parsed
 * document, while save() works on the raw bytes: it cuts the path down to its folder, lets
 * withCurrentDirectory() splice that text in, and writes the file when the bytes have changed. An
 * empty result from the splice means there is nothing fit to write, and save() turns it into
 * false.
 */
#include "client/logs/FolderMemory.h"

#include "client/settings/SystemSetupFile.h"
#include "client/settings/XmlDepth.h"
#include "client/settings/XmlText.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace {

const QString kElement = QStringLiteral("CurrentDirectory");

} // namespace

FolderMemory::FolderMemory(settings::ListFileStore store)
    : m_store(std::move(store))
{
}

QString FolderMemory::load() const
{
    const settings::ListFileStore::Content content = m_store.read(settings::SystemSetupFile::kFileName);
    QString folder;
    if (content.state == settings::ListFileStore::State::Read) {
        QDomDocument doc;
        if (settings::XmlDepth::parse(content.bytes, doc)) {
            // An element that is empty or starts with a child element gives no text node here, and
            // the settings folder is used instead.
            const QDomNode first = doc.documentElement().firstChildElement(kElement).firstChild();
            if (first.isText())
                folder = settings::XmlText::fromText(first.nodeValue());
        }
    }
    return folder.isEmpty() ? m_store.folder() : folder;
}

bool FolderMemory::save(const QString &chosenPath) const
{
    const settings::ListFileStore::Content content = m_store.read(settings::SystemSetupFile::kFileName);
    if (content.state != settings::ListFileStore::State::Read || content.bytes.isEmpty())
        return false;
    const QByteArray updated = withCurrentDirectory(content.bytes, folderOf(chosenPath));
    if (updated.isEmpty())
        return false;
    // Choosing the same folder again counts as success without rewriting the file.
    if (updated == content.bytes)
        return true;
    return m_store.write(settings::SystemSetupFile::kFileName, updated);
}

QString FolderMemory::folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.left(slash + 1);
}

QString FolderMemory::fileChooserStart(const QString &text)
{
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? text : text.left(slash);
}

QByteArray FolderMemory::withCurrentDirectory(const QByteArray &file, const QString &folder)
{
    // Offsets below are in UTF-16 units of the decoded text; a file that does not survive the round trip
    // would change elsewhere, so it is left alone.
    const QString text = QString::fromUtf8(file);
    if (text.toUtf8() != file)
        return {};
    QDomDocument check;
    if (!settings::XmlDepth::parse(file, check))
        return {};

    // The reader supplies offsets for a splice in the original text, since writing out a parsed
    // document could alter bytes outside the element.
    QXmlStreamReader reader(text);
    int depth = 0;
    qint64 contentStart = -1; // offset behind the element's start tag
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Depth 2 means a direct child of the root, so an element of the same name further
            // down is passed over.
            if (depth == 2 && reader.name() == kElement)
                contentStart = reader.characterOffset();
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2 && contentStart >= 0) {
                const QString escaped = settings::XmlText::escapeText(folder, false);
                QString out = text;
                // The reader's offsets run ahead inside text, but stand right behind a tag's '>'.
                const qint64 endTagStart = text.lastIndexOf(QLatin1String("</"), reader.characterOffset() - 1);
                if (reader.characterOffset() == contentStart || endTagStart < contentStart) { // <CurrentDirectory/>
                    // The offset stands behind "/>", so going back two characters replaces just
                    // that with ">", the escaped text and an end tag.
                    out.replace(contentStart - 2, 2, QLatin1Char('>') + escaped + QStringLiteral("</") + kElement
                                    + QLatin1Char('>'));
                } else {
                    // For an element with both tags but no text the replaced length is 0, so the
                    // folder is simply inserted.
                    out.replace(contentStart, endTagStart - contentStart, escaped);
                }
                return out.toUtf8();
            }
            --depth;
        }
    }
    return {};
}
