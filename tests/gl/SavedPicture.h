#pragma once
// A picture a test drew and marked, saved for looking at under <build>/tests/gl-pictures (for
// the programs that define BRASK_BUILD_DIR).
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/gl/GlHarness.h"

namespace gltest {

// Saves `rgba` (rows from the top, the harness's size) opaque, as the window shows it, as
// `name`.png; false when it cannot be written.
inline bool SavePicture(const std::string& name, std::vector<unsigned char> rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    const std::filesystem::path folder =
        std::filesystem::path(BRASK_BUILD_DIR) / "tests/gl-pictures";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return WritePng((folder / (name + ".png")).string(), GlHarness::kWidth, GlHarness::kHeight,
                    rgba);
}

}  // namespace gltest
