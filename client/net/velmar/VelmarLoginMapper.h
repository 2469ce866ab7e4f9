#pragma once

#include "client/net/SystemInfoHeader.h"
#include "client/net/velmar/PrtcLoginInfo.h"

// Fills the client's login record from what a PRTC recorder reports about itself.
namespace VelmarLoginMapper {
void fill(const PrtcLoginInfo& info, SYSTEMINFO_HEADER* header);
}
