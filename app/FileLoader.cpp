/*
 * Reads the game's content files: each reader opens its file through the platform's size-capped
 * text opener and hands the text to that format's parser, giving an empty result when the file
 * does not open. The loader also keeps the root folder and the model reader's state.
 */
#include "app/FileLoader.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "app/BoundingBoxFile.h"
#include "app/LevelFile.h"
#include "app/TagFile.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"

// On failure the root is "."; trailing separators are stripped but a lone "/" stays, so "/game/"
// becomes "/game".
void FileLoader::Init() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    root = error ? std::string(".") : current.string();
    while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) root.pop_back();
    modelLoaderWanted = true;
}

void FileLoader::ReleaseModelLoader() {
    modelLoader.reset();
    // LoadModel makes no reader until Init sets this again; clearing `reportedModels` lets a
    // failing model show its box once more.
    modelLoaderWanted = false;
    reportedModels.clear();
}

// The resolution is fixed; no file is read.
void FileLoader::GetScreenSize(const char*, int* width, int* height) {
    if (width) *width = 1024;
    if (height) *height = 768;
}

std::vector<EntityDesc> FileLoader::ReadLevelFile(std::string path, std::string* texture1,
                                                  std::string* texture2, std::string* texture3,
                                                  int* gridSizeX, int* gridSizeZ) const {
    std::istringstream file;
    if (!platform::OpenContentText(path, contentlimits::kMaxLevelFileBytes, file)) return {};
    return ParseLevelFile(file, texture1, texture2, texture3, gridSizeX, gridSizeZ);
}

LevelRecords FileLoader::ReadLevel(const std::string& path) const {
    LevelRecords level;
    level.records = ReadLevelFile(path, &level.textures[0], &level.textures[1], &level.textures[2],
                                  &level.gridSizeX, &level.gridSizeZ);
    // A name that reads is never empty.
    level.headerRead = !level.textures[0].empty();
    // The hook runs after the records are read, so a change it makes to the file does not reach
    // this result.
    if (afterLevelRead) afterLevelRead(path);
    return level;
}

std::vector<Box> FileLoader::ReadBoundingBoxes(std::string name) const {
    std::istringstream file;
    if (!platform::OpenContentText(root + "\\RESOURCES\\Files\\BoundingBoxes\\" + name,
                                   contentlimits::kMaxBoundingBoxFileBytes, file))
        return {};
    return ParseBoundingBoxes(file);
}

std::map<std::string, std::string> FileLoader::ReadTagFile(const char* path) const {
    std::istringstream file;
    // A null path gives an empty map before any file is opened.
    if (!path || !platform::OpenContentText(path, contentlimits::kMaxTagFileBytes, file)) return {};
    return ParseTagFile(file);
}
