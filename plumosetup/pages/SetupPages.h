#pragma once

// Puts the setup pages into the menu's page factory.
namespace SetupPages {
void Register();
}
