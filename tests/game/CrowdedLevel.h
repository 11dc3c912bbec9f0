#pragma once
// A level file of many records in the largest room (100 x 100 cells): the shipped levels'
// records in turn, spread evenly over the cells, so that 10,000 (the records' cap) put one
// in every cell. The tests that start crowded levels and the render benchmark that times
// them build them here, so that the figures are of the levels the tests start.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

inline std::string CrowdedLevelText(int records) {
    namespace fs = std::filesystem;
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(fs::path(BRASK_BUILD_DIR) / "RESOURCES/Files"))
        if (entry.path().extension() == ".txt") levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    // Each record without its place: "TYPE name", then "w h bounds".
    std::vector<std::pair<std::string, std::string>> shipped;
    for (const fs::path& level : levels) {
        std::ifstream in(level);
        std::string line;
        for (int header = 0; header < 2 && std::getline(in, line); ++header) {
        }
        while (std::getline(in, line)) {
            const std::size_t open = line.find(" (");
            const std::size_t close = line.find(") ");
            if (open == std::string::npos || close == std::string::npos) continue;
            shipped.emplace_back(line.substr(0, open), line.substr(close + 2));
        }
    }
    constexpr std::int64_t kSide = 100;
    std::string text = "Wood_Dark.jpg Wood_Floor.jpg Wallpaper_Stripes.bmp\n(100,100)\n";
    for (int i = 0; i < records && !shipped.empty(); ++i) {
        const auto& [kind, size] = shipped[static_cast<std::size_t>(i) % shipped.size()];
        const std::int64_t cell = i * kSide * kSide / records;
        text += kind + " (" + std::to_string(cell % kSide) + "," + std::to_string(cell / kSide) +
                ") " + size + "\n";
    }
    return text;
}
