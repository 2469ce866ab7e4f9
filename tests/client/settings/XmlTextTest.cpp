/*
 * Checks that arbitrary bytes survive being written into XML and read back, both as an attribute
 * and as element text. document() wraps the bytes, QDomDocument parses the result, and
 * XmlText::toBytes() must return the input; a second test pins the exact escapes.
 */
#include "SettingsTestSupport.h"

#include "client/settings/XmlText.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace settings;
using namespace settingstest;

namespace {

// Writes one attribute and one element holding the bytes, as a byte file, and reads them back the way
// the device and tab readers do.
QByteArray document(const QByteArray &bytes)
{
    return "<r a=\"" + XmlText::escapeBytes(bytes, true) + "\">\n <e>" + XmlText::elementBytes(bytes) + "</e>\n</r>\n";
}

TEST(XmlText, EveryByteValueRoundTripsAndStaysWellFormed)
{
    QTemporaryDir tmp;
    QList<QByteArray> samples;
    QByteArray all;
    // Neighbours matter: a byte above 0x7F counts as UTF-8 only within a complete sequence, so
    // each value is tried alone, tripled and between letters.
    for (int b = 1; b < 256; ++b) {
        samples << QByteArray(1, char(b)) << QByteArray(3, char(b)) << "x" + QByteArray(1, char(b)) + "y";
        all += char(b);
    }
    // Includes U+FFFE, an encoded surrogate and a cut-off lead byte, plus U+E001, the very
    // character that stands for byte 0x01.
    samples << all << "\xc3\xa9t\xc3\xa9" << "\xe2\x82\xac" << "\xef\xbf\xbe" << "\xed\xa0\x80" << "\xc3" << "  "
            << " \t\n" << "]]>" << "\xf0\x9f\x98\x80" << "\xee\x80\x81";
    for (const QByteArray &s : samples) {
        const QByteArray doc = document(s);
        QDomDocument d;
        // fromLatin1() gives one character per byte, so the parser sees undecoded bytes and
        // toBytes() has to undo exactly that.
        ASSERT_TRUE(d.setContent(QString::fromLatin1(doc))) << doc.toHex().constData();
        const QDomElement r = d.documentElement();
        EXPECT_EQ(XmlText::toBytes(r.attribute(QStringLiteral("a"))), s) << s.toHex().constData();
        EXPECT_EQ(XmlText::toBytes(r.firstChildElement().firstChild().nodeValue()), s) << s.toHex().constData();
    }
    const QString path = tmp.path() + QStringLiteral("/all.xml");


    writeAll(path, document(all));
    EXPECT_EQ(xmllintErrors(path), QString());
}

TEST(XmlText, WellFormedUtf8IsWrittenAsItIs)
{
    EXPECT_EQ(XmlText::escapeBytes("Caf\xc3\xa9 \xe2\x82\xac", true), "Caf\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(XmlText::escapeBytes("a&b<c>\"d\"", true), "a&amp;b&lt;c&gt;&quot;d&quot;");
    EXPECT_EQ(XmlText::escapeBytes("a&b<c>\"d\"", false), "a&amp;b&lt;c&gt;\"d\"");
    // 0xE9 followed by 0x01 is not UTF-8, so it becomes a numeric reference; XML 1.0 forbids 0x01
    // even as a reference, hence 0xE000 + 1.
    EXPECT_EQ(XmlText::escapeBytes("\xe9\x01", false), "&#xE9;&#xE001;");
}

} // namespace
