/*
 * Keeps a three-way record of where the stencil buffer is known to be zero. Cleared and Forget set
 * whole-buffer answers, and Darkened records the projection and viewport of the last quad that
 * zeroed it. Holds then compares each query with that record.
 */
#include "render/ZeroedStencil.h"

#include <algorithm>

void ZeroedStencil::Cleared() {
    known = Known::Everywhere;
}

void ZeroedStencil::Forget() {
    known = Known::Nothing;
}

bool ZeroedStencil::Holds(const float projection[16], const int viewport[4]) const {
    switch (known) {
        case Known::Nothing:
            return false;
        case Known::Everywhere:
            return true;
        case Known::UnderQuad:
            // The match must be exact, element by element, so a projection that differs only by
            // rounding counts as a different quad.
            return std::equal(quadProjection.begin(), quadProjection.end(), projection) &&
                   std::equal(quadViewport.begin(), quadViewport.end(), viewport);
    }
    return false;
}

void ZeroedStencil::Darkened(const float projection[16], const int viewport[4], bool clearedFirst) {
    if (clearedFirst) {
        known = Known::Nothing;
        return;
    }
    known = Known::UnderQuad;
    std::copy(projection, projection + 16, quadProjection.begin());
    std::copy(viewport, viewport + 4, quadViewport.begin());
}
