#pragma once
// A small picture for the texture readers and uploads whose every pixel tells where it is.
#include <cstdint>

#include "tools/content/texture/ImageWriters.h"

namespace rendertest {

// Red = x * 40, green = y * 40, blue 200; with four channels, an alpha of its own for every
// pixel of a picture up to 15 pixels wide and 10 high.
inline content::texture::Image Gradient(int width, int height, int channels = 3) {
    content::texture::Image image(width, height, channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.At(x, y);
            pixel[0] = static_cast<std::uint8_t>(x * 40);
            pixel[1] = static_cast<std::uint8_t>(y * 40);
            pixel[2] = 200;
            if (channels == 4) pixel[3] = static_cast<std::uint8_t>(100 + x * 10 + y);
        }
    return image;
}

}  // namespace rendertest
