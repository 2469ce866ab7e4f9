#pragma once

#include <QByteArray>
#include <QString>

// A simulated recorder comes with the factory settings of its family, and with the family's
// login constant. Both come from the suite's secrets module, so that a site that changes them
// changes them for the simulator too.
namespace RecSimDefaults {
QString prtcPassword();
// The factory password of a model type's default device element.
QString factoryPassword(int modelType);
QByteArray prtcLoginConstant();
}
