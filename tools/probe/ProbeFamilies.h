#pragma once

// The protocol families the probe can talk to; each new family adds its registration here.
namespace ProbeFamilies {
void registerAll();
}
