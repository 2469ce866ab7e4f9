#pragma once

#include "client/settings/TabListFile.h"
#include "client/settings/VMTabInfoEMap.h"
#include "client/settings/XmlByteWriter.h"

#include <QDomElement>

namespace settings {

// The Basic and Items children of an E-map tab in the tab file.
class EMapSection
{
public:
    static void write(XmlByteWriter &w, const VMTabInfoEMap &map);
    // programFolder: with forward slashes and a trailing slash.
    static void read(const QDomElement &tab, VMTabInfoEMap &map, const DeviceNameLookup &devices,
                     const QByteArray &programFolder);
    // Below the program folder: the icon folder of an item kind (4, 6, 8) and its default icon.
    static QByteArray IconFolder(qint32 kind);
    static QByteArray DefaultIcon(qint32 kind);
};

} // namespace settings
