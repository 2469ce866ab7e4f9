#pragma once

#include <QIcon>

namespace websetup {

// The program's icon, drawn rather than shipped: a monitor showing a page.
QIcon WebSetupIcon();

} // namespace websetup
