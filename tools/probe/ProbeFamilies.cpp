#include "tools/probe/ProbeFamilies.h"

#include "client/net/brenik/BrenikRegistration.h"
#include "client/net/focus/FocusRegistration.h"
#include "client/net/velmar/VelmarRegistration.h"

namespace ProbeFamilies {

void registerAll()
{
    RegisterBrenikClient();
    RegisterFocusClient();
    RegisterVelmarClient();
}

}
