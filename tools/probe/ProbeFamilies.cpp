/*
 * Registers the Brenik, Focus, Pellam, Velmar and Vision clients in one call, which main() makes
 * before it builds a backup or live session.
 */
#include "tools/probe/ProbeFamilies.h"

#include "client/net/brenik/BrenikRegistration.h"
#include "client/net/focus/FocusRegistration.h"
#include "client/net/pellam/PellamRegistration.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/net/vision/VisionRegistration.h"

namespace ProbeFamilies {

void registerAll()
{
    RegisterBrenikClient();
    RegisterFocusClient();
    RegisterPellamClient();
    RegisterVelmarClient();
    RegisterVisionClient();
}

}
