#pragma once
// A weapon file's values as a shot takes them, worked out once per file: a fight fires many
// shots a second from the same few files, and looking every value up and reading its number
// again for each shot cost a good share of the shot.
#include <string>

#include "world/Definition.h"

struct WeaponValues {
    // False for a file that gave no table (missing or empty): it spawns nothing.
    bool defined = false;
    std::string name;
    float range = 0.0f;
    int fuelCost = 0;
    int damage = 0;
    bool destroyOnCollision = false;
    float maxSpeed = 0.0f;
    float duration = 0.0f;
    float weight = 0.0f;
    // The model's path under the content root; "" when the file names no mesh.
    std::string modelPath;
    std::string postEffect;
    // A radial blast, with the values only a blast reads.
    bool radialBlast = false;
    float radius = 0.0f;
    bool followParent = false;
    int fuelDamage = 0;
    int forceDamage = 0;
};

// The values of a weapon file's table as DefinitionString, DefinitionInt and DefinitionFloat
// read them.
WeaponValues ReadWeaponValues(const Definition& table);
