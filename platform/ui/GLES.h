// The OpenGL ES 1.1 API for the engine: the core header plus the OES extension functions, which
// the system library does not export; the platform defines them and forwards to the driver.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GLES/gl.h>
#include <GLES/glext.h>

namespace gles {
// Whether the current context's driver offers an extension ("GL_OES_framebuffer_object" ...).
bool hasExtension(const char* name);
// Reads back and forgets the GL error state; 0 when there was none.
unsigned takeError();
}  // namespace gles
