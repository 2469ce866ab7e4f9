// The library's exported C interface lives here; everything else stays hidden (see tessar_shared_library).
#include "corvo_hd/panel/ConfigWorkingCopy.h"
