#pragma once

#include <QByteArray>

class QSecretDefaults;

// The default device-list element of each model type: one line of ASCII XML with the family's default ports,
// user and password, which the device-list writer parses as the skeleton of a device's element.
class DeviceTemplate
{
public:
    // The template text of the model type; empty for a model type without a family. 5, 6 and 7 share one text
    // that names model type 5. The password comes from the secret defaults (settings may change it).
    static QByteArray Text(int iModelType, const QSecretDefaults &secrets);
    static QByteArray Text(int iModelType);

    // The fixed parts of the model type's template, without reading the secret defaults: its model name and the
    // name of its second port (null when the family has none). False, and nothing written, for a model type
    // without a family.
    static bool Family(int iModelType, const char **modelName, const char **secondPortName);

    // Sets *piLength to the text's length and, when pBuffer is not null, copies exactly that many bytes into it
    // without a terminating zero. For a model type without a template nothing is written, not even the length,
    // and false is returned.
    static bool GetDefaultDeviceInfo(int iModelType, char *pBuffer, int *piLength);

    // The address placed in every template; the device-list writer always replaces it.
    static constexpr char kDefaultAddress[] = "192.168.0.100";
};
