#pragma once

// Makes QClientSocketVelmar the client of ModelType 8 in every client manager of the program.
// Called once at start-up by the programs and tests that use the family.
void RegisterVelmarClient();
