#pragma once
// Every parsed vehicle and weapon definition and one prototype of every model file, so that
// each file is read from disk once per run. It only grows: nothing is dropped between levels.
#include <map>
#include <memory>
#include <string>

#include "render/MeshTree.h"
#include "world/Definition.h"
#include "world/WeaponValues.h"

class ResourceCache {
public:
    // Weapon files are found under the FileLoader's root as it stands now.
    ResourceCache();
    // The same under `root`; the globals are made before the root is known, with "".
    explicit ResourceCache(const std::string& root);
    ~ResourceCache();
    ResourceCache(ResourceCache&&) noexcept;
    ResourceCache& operator=(ResourceCache&&) noexcept;

    // A copy of the table of the tag file at `path`. Its first reading also reads the
    // weapon files that it names. A file that does not open is kept as an empty table.
    Definition GetVehicleDef(std::string path);
    // The table of the weapon file `file` in the weapon folder, as the cache keeps it (valid
    // while the cache lives). An empty name is no file: an empty table, and the folder is not
    // read.
    const Definition& GetWeaponDef(std::string file);
    // The values a shot takes from the weapon file `file`, read from GetWeaponDef's table once
    // (valid while the cache lives).
    const WeaponValues& GetWeaponValues(const std::string& file);
    // A new instance of the model at `path` with an identity transform, owned by the caller,
    // sharing its mesh with every other instance of that path. A model that does not load
    // (after its box) or an empty path gives an empty model, and is not tried again.
    std::unique_ptr<MeshTree> GetModel(std::string path);

    const std::string& GetWeaponFolder() const { return weaponFolder; }

private:
    std::string weaponFolder;
    std::map<std::string, Definition> vehicleDefs;
    std::map<std::string, Definition> weaponDefs;
    std::map<std::string, WeaponValues, std::less<>> weaponValues;
    // One prototype per path, without a transform of its own.
    std::map<std::string, std::unique_ptr<MeshTree>> models;
};
