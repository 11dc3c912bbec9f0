#pragma once
// Where in a texture anything can show. A texture sampled linearly from its full size alone
// gives alpha 0 wherever both texels it blends across on each axis have alpha 0; a billboard
// drawn over only the rest of the texture covers fewer pixels and leaves the same picture,
// since the particles' alpha test drops every pixel of alpha 0.

// A rectangle in texture coordinates.
struct TexCoordRect {
    float s0 = 0.0f;
    float t0 = 0.0f;
    float s1 = 1.0f;
    float t1 = 1.0f;

    bool Whole() const { return s0 == 0.0f && t0 == 0.0f && s1 == 1.0f && t1 == 1.0f; }
};

// The rectangle outside which linear sampling of the texture `rgba` (4 bytes a texel, alpha
// last, `width` texels a row, row 0 at t = 0) gives alpha 0 under repeat wrapping: the texels
// of alpha above 0 and half a texel round them, widened to the whole axis when they reach its
// edge, where the sampling wraps round to the other side. The whole texture when every texel
// has alpha 0 or the size makes no sense.
TexCoordRect VisibleRect(const unsigned char* rgba, int width, int height);
