#pragma once

// Makes QClientSocketBrenik the client of ModelType 2 in every client manager of the program.
// Called once at start-up by the programs and tests that use the family.
void RegisterBrenikClient();
