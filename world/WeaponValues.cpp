/*
 * Turns a weapon file's table into a WeaponValues, reading each key once through DefinitionString,
 * DefinitionInt and DefinitionFloat; ResourceCache::GetWeaponValues calls it once per file and
 * keeps the result.
 */
#include "world/WeaponValues.h"

#include "app/Constants.h"

WeaponValues ReadWeaponValues(const Definition& table) {
    WeaponValues values;
    // Any entry at all makes the file defined; an empty table gives whatever the readers return
    // for missing keys.
    values.defined = !table.empty();
    values.name = DefinitionString(table, "NAME");
    values.range = static_cast<float>(DefinitionInt(table, "RANGE"));
    values.fuelCost = DefinitionInt(table, "FUEL_COST");
    values.damage = DefinitionInt(table, "DAMAGE");
    values.destroyOnCollision = DefinitionInt(table, "DESTROY_ON_COLLISION") != 0;
    values.maxSpeed = DefinitionFloat(table, "MAX_SPEED");
    values.duration = DefinitionFloat(table, "DURATION");
    values.weight = DefinitionFloat(table, "WEIGHT");
    const std::string meshFile = DefinitionString(table, "MESH_FILE");
    // Left empty without a mesh, which ResourceCache::GetModel turns into an empty model.
    if (!meshFile.empty()) values.modelPath = "RESOURCES\\Art\\Models\\" + meshFile;
    values.postEffect = DefinitionString(table, "POST_EFFECT");
    values.radialBlast = DefinitionString(table, "WEAPON_TYPE") == WeaponTypes::RADIAL_BLAST;
    values.radius = DefinitionFloat(table, "RADIUS");
    values.followParent = DefinitionInt(table, "FOLLOW_PARENT") != 0;
    values.fuelDamage = DefinitionInt(table, "FUEL_DAMAGE");
    values.forceDamage = DefinitionInt(table, "FORCE_DAMAGE");
    return values;
}
