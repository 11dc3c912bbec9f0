#pragma once
// Where the stencil buffer is known to hold 0, so that a shadow volume can count in it without
// clearing it first. A clear of the whole buffer zeroes it everywhere. A volume's darkening
// puts 0 back in every pixel that its window-wide quad covers, whatever it finds there, so
// after it the stencil is known to be 0 wherever that quad reaches: the same pixels for every
// volume drawn under the same projection and viewport. Only there is the stencil ever tested.
#include <array>

class ZeroedStencil {
public:
    // The whole buffer was cleared to 0.
    void Cleared();
    // What the buffer holds is no longer known (a new context, say).
    void Forget();
    // Whether every pixel that the darkening quad covers under `projection` (column-major) and
    // `viewport` {x, y, width, height} holds 0.
    bool Holds(const float projection[16], const int viewport[4]) const;
    // A volume has been counted and darkened under `projection` and `viewport`; with
    // `clearedFirst`, after clearing only its own rectangle of the stencil, outside which
    // nothing is known.
    void Darkened(const float projection[16], const int viewport[4], bool clearedFirst);

private:
    enum class Known { Nothing, Everywhere, UnderQuad };
    Known known = Known::Nothing;
    std::array<float, 16> quadProjection{};
    std::array<int, 4> quadViewport{};
};
