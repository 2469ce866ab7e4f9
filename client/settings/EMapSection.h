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
};

} // namespace settings
