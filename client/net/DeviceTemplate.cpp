/*
 * Builds the default XML element for a device out of a few values chosen by model type. The public
 * methods all depend on familyOf, directly or through Text, so they agree on which model types
 * have a template. Text joins those values with the password and the elements common to all
 * families, and GetDefaultDeviceInfo copies out what Text returns. Nothing is kept between calls.
 */
#include "client/net/DeviceTemplate.h"

#include "client/net/ModelType.h"
#include "client/net/QSecretDefaults.h"

#include <QString>
#include <cstring>

namespace {

// What differs between families, apart from the password. The pointers refer to string literals or
// to the constants below, so they stay valid after the struct is gone.
struct FamilyInfo
{
    const char *modelName;
    int modelType;      // the value written in the template
    const char *user;
    int servicePort;
    const char *secondPort; // element text, or null when the family has none
};

// These are named arrays because Family tells the two ports apart by address, not by content; a
// literal written directly into familyOf would come out there as no second port.
constexpr char kWebPort[] = "<Port type=\"int\" Name=\"Web Port\" >80</Port>";
constexpr char kEventPort[] = "<Port type=\"int\" Name=\"Event Port\" >2300</Port>";

// Leaves *f unset when it returns false, so callers must check the result before reading it.
bool familyOf(int iModelType, FamilyInfo *f)
{
    switch (iModelType) {
    case DEVICE_SERIES_VELMAR:
        *f = {"KVN-P6XXD", 8, "admin", 9010, kWebPort};
        return true;
    case DEVICE_SERIES_BRENIK:
        *f = {"KVN-T35/T36/T37/T38/T4XX", 2, "ADMIN", 7000, nullptr};
        return true;
    case DEVICE_SERIES_VISION:
        *f = {"RZXXX Camera", 3, "admin", 2700, kEventPort};
        return true;
    case DEVICE_SERIES_PELLAM:
        *f = {"KVN-T2XX/T3XX/T31XX", 4, "ADMIN", 7000, nullptr};
        return true;
    case DEVICE_SERIES_MB40NN:
    case DEVICE_SERIES_NVR:
    case DEVICE_SERIES_MC60NN:
        *f = {"KVN-MB40NN", 5, "admin", 9010, kWebPort};
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray DeviceTemplate::Text(int iModelType, const QSecretDefaults &secrets)
{
    FamilyInfo f;
    if (!familyOf(iModelType, &f))
        return QByteArray();
    // Escaped because a character such as < or & in the password would break the XML around it.
    const QByteArray password = QString::fromUtf8(secrets.FactoryPassword(iModelType)).toHtmlEscaped().toUtf8();
    const QByteArray s12(12, ' ');
    const QByteArray s16(16, ' ');

    QByteArray t;
    t += "<DeviceInfo ID=\"0\" Name=\"\" >";
    t += s12 + "<Info>";
    t += s16 + "<ModelName type=\"string\">" + f.modelName + "</ModelName>";
    t += s16 + "<ModelType type=\"int\">" + QByteArray::number(f.modelType) + "</ModelType>";
    t += s16 + "<AutoLogin Type=\"int\" >1</AutoLogin>";
    t += s16 + "<IncludeEventView type=\"int\" >0</IncludeEventView>";
    t += s12 + "</Info>";
    t += s12 + "<User>";
    t += s16 + "<ID type=\"string\" >" + f.user + "</ID>";
    t += s16 + "<Password type=\"string\" >" + password + "</Password>";
    t += s12 + "</User>";
    t += s12 + "<Command_Stream protocal=\"TCP\" Address =\"" + kDefaultAddress + "\" >";
    t += s16 + "<Port type=\"int\" Name=\"Service Port\" >" + QByteArray::number(f.servicePort) + "</Port>";
    if (f.secondPort)
        t += s16 + f.secondPort;
    t += s16 + "<DualStreaming type=\"int\" Name=\"Dual Streaming\" >0</DualStreaming>";
    // 65535 sets bits 0 to 15, which enables cameras 0 to 15.
    t += s16 + "<EnableCameraMask type=\"int\" Name=\"EnableCameraMask\" >65535</EnableCameraMask>";
    t += s12 + "</Command_Stream>";
    t += s12 + "<Data_Stream protocal=\"TCP\" Address = \"\">";
    t += s12 + "</Data_Stream>";
    t += s12 + "</DeviceInfo>";
    return t;
}

bool DeviceTemplate::Family(int iModelType, const char **modelName, const char **secondPortName)
{
    FamilyInfo f;
    if (!familyOf(iModelType, &f))
        return false;
    if (modelName)
        *modelName = f.modelName;
    if (secondPortName)
        *secondPortName = f.secondPort == kWebPort ? "Web Port" : f.secondPort == kEventPort ? "Event Port" : nullptr;
    return true;
}

QByteArray DeviceTemplate::Text(int iModelType)
{
    return Text(iModelType, QSecretDefaults());
}

bool DeviceTemplate::GetDefaultDeviceInfo(int iModelType, char *pBuffer, int *piLength)
{
    const QByteArray t = Text(iModelType);
    // The text of a known family is never empty, so an empty one can only mean a model type
    // without a family.
    if (t.isEmpty())
        return false;
    if (piLength)
        *piLength = int(t.size());
    // The buffer must have room for the whole text; a first call with a null pBuffer gives the
    // length to allocate.
    if (pBuffer)
        std::memcpy(pBuffer, t.constData(), t.size());
    return true;
}
