#pragma once

// Makes QClientSocketPellam the client of ModelType 4 in every client manager of the program.
// Called once at start-up by the programs and tests that use the family.
void RegisterPellamClient();
