#pragma once
// The names that the frame passes ask an entity about. An entity knows which of them it
// bears from the moment its name is set, so that a pass tests a number instead of comparing
// text for every entity, every frame.
#include <cstdint>
#include <string_view>

enum class EntityName : std::uint8_t {
    // Any name the passes never ask about.
    Other,
    Battery,
    Walls,
    // The vehicle that collides by circles alone.
    VavedodevGremlin,
    Canon,
    Mine,
    LaserBlaster,
    RailGun,
    RammingSpeed,
    ForceBlast,
    IrradiationField,
};

// Which of the names `name` is, exactly as written; Other for every other text.
EntityName EntityNameOf(std::string_view name);
