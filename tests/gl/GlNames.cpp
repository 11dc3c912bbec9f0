#include "tests/gl/GlNames.h"

#include <GL/gl.h>

namespace gltest {

GlNames LiveGlNames() {
    // Far above the few hundred names a run makes: the names are handed out from 1 up.
    constexpr GLuint kHighestName = 65536;
    GlNames names;
    for (GLuint name = 1; name <= kHighestName; ++name) {
        if (glIsTexture(name)) ++names.textures;
        if (glIsList(name)) ++names.lists;
    }
    return names;
}

}  // namespace gltest
