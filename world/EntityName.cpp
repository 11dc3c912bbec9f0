/*
 * Maps an entity's name text to its EntityName by a linear search of a fixed table, comparing
 * exactly, so case and spacing must match.
 */
#include "world/EntityName.h"

namespace {

struct Known {
    std::string_view text;
    EntityName name;
};

constexpr Known kKnown[] = {
    {"Battery", EntityName::Battery},
    {"Walls", EntityName::Walls},
    {"Vavedodev Gremlin", EntityName::VavedodevGremlin},
    {"Canon", EntityName::Canon},
    {"Mine", EntityName::Mine},
    {"Laser Blaster", EntityName::LaserBlaster},
    {"Rail Gun", EntityName::RailGun},
    {"Ramming Speed", EntityName::RammingSpeed},
    {"Force Blast", EntityName::ForceBlast},
    {"Irradiation Field", EntityName::IrradiationField},
};

}  // namespace

EntityName EntityNameOf(std::string_view name) {
    for (const Known& known : kKnown)
        if (known.text == name) return known.name;
    // Any text not in the table, the empty name included, is Other.
    return EntityName::Other;
}
