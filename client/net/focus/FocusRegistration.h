#pragma once

// Makes QClientSocketFocus the client of ModelTypes 5, 6 and 7 in every client manager of the program.
// Called once at start-up by the programs and tests that use the family.
void RegisterFocusClient();
