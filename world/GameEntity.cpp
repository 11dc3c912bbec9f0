/*
 * Makes entities with serials from a counter, gives the base entity its default frame behaviour,
 * and draws its model and its running effects.
 */
#include "world/GameEntity.h"

#include <utility>

#include "render/GraphicsSystem.h"

namespace {
std::uint64_t entitiesMade = 0;
}

GameEntity::GameEntity(std::string name) : GameEntity(std::move(name), EntityKind::LevelObject) {}

// Each construction takes the next serial, so the first entity made has serial 1. `named` is
// worked out from this->name because the parameter has already been moved from.
GameEntity::GameEntity(std::string name, EntityKind kind)
    : serial(++entitiesMade), name(std::move(name)), kind(kind), named(EntityNameOf(this->name)) {
    model.ResetMatrix();
}

GameEntity::~GameEntity() = default;

std::unique_ptr<GameEntity> GameEntity::Create() {
    return std::make_unique<GameEntity>("");
}

std::string GameEntity::GetTypeName() const {
    return "GameEntity";
}

std::unique_ptr<Message> GameEntity::Update(std::uint8_t*) {
    velocity.x = 0.0f;
    velocity.z = 0.0f;
    return std::make_unique<Message>();
}

void GameEntity::SetModel(std::unique_ptr<MeshTree> instance) {
    // A null instance moves a fresh empty MeshTree in. The transform is then reset whenever the
    // new model carries none, so the model always has a transform.
    model = instance ? std::move(*instance) : MeshTree();
    if (!model.matrix) model.ResetMatrix();
}

void GameEntity::GetPosition(float out[3]) const {
    out[0] = GetMatrixElement(12);
    out[1] = GetMatrixElement(13);
    out[2] = GetMatrixElement(14);
}

void GameEntity::Draw() {
    if (!hidden) graphicsSystem.DrawMeshTree(&model);
}

void GameEntity::DrawEffects() {
    for (int slot = 0; slot < EffectSlots::kSlots; ++slot) {
        Effect* effect = effects.Get(slot);
        if (!effect || !effects.IsRunning(slot)) continue;
        effect->Draw();
        if (!effect->IsAlive()) effects.SetRunning(slot, false);
    }
}
