#pragma once
// A level file of many records in the largest room (100 x 100 cells): the shipped levels'
// records in turn, one to a cell from the first cell on, so that 10,000 fill every cell.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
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
    std::string text = "Wood_Dark.jpg Wood_Floor.jpg Wallpaper_Stripes.bmp\n(100,100)\n";
    for (int i = 0; i < records && !shipped.empty(); ++i) {
        const auto& [kind, size] = shipped[static_cast<std::size_t>(i) % shipped.size()];
        text += kind + " (" + std::to_string(i % 100) + "," + std::to_string(i / 100 % 100) + ") " +
                size + "\n";
    }
    return text;
}
