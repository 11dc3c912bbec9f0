/*
 * Reads tag files and model files through the global fileLoader and keeps each result in a map
 * under its path, so a repeated request skips the disk. Vehicle definitions come back as copies,
 * weapon definitions and values as references into the maps, and models as new copies of a stored
 * prototype. The first read of a vehicle definition also fills the weapon map for each weapon it
 * names.
 */
#include "world/ResourceCache.h"

#include <utility>

#include "app/FileLoader.h"

// The root is read from fileLoader when the cache is made, so a root set later needs a new cache,
// as World::ResetResourceCache builds.
ResourceCache::ResourceCache() : ResourceCache(fileLoader.GetRoot()) {}

ResourceCache::ResourceCache(const std::string& root)
    : weaponFolder(root + "\\RESOURCES\\Files\\Weapons\\") {}

ResourceCache::~ResourceCache() = default;
ResourceCache::ResourceCache(ResourceCache&&) noexcept = default;
ResourceCache& ResourceCache::operator=(ResourceCache&&) noexcept = default;

Definition ResourceCache::GetVehicleDef(std::string path) {
    const auto cached = vehicleDefs.find(path);
    if (cached != vehicleDefs.end()) return cached->second;

    Definition table = fileLoader.ReadTagFile(path.c_str());
    // The vehicle's weapons are parsed now rather than at its first shot.
    for (const char* key : {"PRIMARY_WEAPON_FILE", "SECONDARY_WEAPON_FILE"}) {
        const auto weapon = table.find(key);
        // The result is dropped: the call only stores the weapon table under the name as the
        // vehicle file gives it.
        if (weapon != table.end()) GetWeaponDef(weapon->second);
    }
    return vehicleDefs.emplace(std::move(path), std::move(table)).first->second;
}

const Definition& ResourceCache::GetWeaponDef(std::string file) {
    static const Definition kNone;
    if (file.empty()) return kNone;
    const auto cached = weaponDefs.find(file);
    if (cached != weaponDefs.end()) return cached->second;
    Definition table = fileLoader.ReadTagFile((weaponFolder + file).c_str());
    // References into a std::map stay valid while other entries are added, so callers may keep
    // this one.
    return weaponDefs.emplace(std::move(file), std::move(table)).first->second;
}

const WeaponValues& ResourceCache::GetWeaponValues(const std::string& file) {
    const auto cached = weaponValues.find(file);
    if (cached != weaponValues.end()) return cached->second;
    return weaponValues.emplace(file, ReadWeaponValues(GetWeaponDef(file))).first->second;
}

namespace {

bool NamesAFolder(const std::string& path) {
    // An empty path, or one ending in a separator, as a folder joined to an empty file name gives.
    return path.empty() || path.back() == '\\' || path.back() == '/';
}

}  // namespace

std::unique_ptr<MeshTree> ResourceCache::GetModel(std::string path) {
    const auto cached = models.find(path);
    if (cached != models.end()) {
        auto instance = std::make_unique<MeshTree>(*cached->second);
        instance->ResetMatrix();
        return instance;
    }

    // A folder is no model file: the definition named none.
    std::unique_ptr<MeshTree> loaded =
        NamesAFolder(path) ? nullptr : fileLoader.LoadModel(path.c_str(), true);
    if (!loaded) {
        // Its box has been shown; an empty model keeps every caller going and the file is not
        // tried again.
        loaded = std::make_unique<MeshTree>();
        loaded->ResetMatrix();
    }
    // The map keeps its own copy, so the caller's instance can be moved or changed without
    // touching the prototype.
    models.emplace(std::move(path), std::make_unique<MeshTree>(*loaded));
    return loaded;
}
