#pragma once

namespace app {

// Whether an OpenGL context can be made on this display (the video screens need one).
// TESSAR_ASSUME_NO_OPENGL=1 answers false, so the refusal path can be tried on any machine.
bool HasOpenGL();

} // namespace app
