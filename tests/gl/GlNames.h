#pragma once
// The GL texture and display list names alive in the current context. The game keeps what it
// makes for the whole run (textures cached by file, the fonts' lists), so a name made for a
// level and never deleted shows as growth here; LeakSanitizer cannot see it, since the
// context frees it at exit.
namespace gltest {

struct GlNames {
    int textures = 0;
    int lists = 0;
};

GlNames LiveGlNames();

}  // namespace gltest
