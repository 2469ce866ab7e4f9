#pragma once

// Makes QClientSocketVision the client of ModelType 3 in every client manager of the program.
// Called once at start-up by the programs and tests that use the family.
void RegisterVisionClient();
