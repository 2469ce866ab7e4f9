/*
 * Probes for OpenGL by making a temporary context current on an offscreen surface, with no window
 * shown.
 */
#include "client/app/OpenGLCheck.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace app {

bool HasOpenGL()
{
    if (qEnvironmentVariableIntValue("TESSAR_ASSUME_NO_OPENGL") == 1)
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, so the two match.
    surface.setFormat(context.format());
    surface.create();
    return surface.isValid() && context.makeCurrent(&surface);
}

} // namespace app
