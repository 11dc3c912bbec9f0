/*
 * Runs a vehicle's frame: effects first, then fuel regeneration, then driving from player keys or
 * a computer controller, then at most one shot, reported as a "WEAPON_FIRED" message naming the
 * weapon file. The vehicle leaves the world grid before it moves and is added again at its new
 * cell on every path out of Update (Fire adds it itself, since Update returns right after). Fuel
 * use, boost, strafing and a capped list of laid objects are kept here too.
 */
#include "world/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "app/Constants.h"
#include "app/ControlKeys.h"
#include "app/Matrix.h"
#include "app/Sound.h"
#include "physics/Physics.h"
#include "world/World.h"

namespace {

constexpr int kExplosionSound = 1;

// Fuel comes back in quarter-second portions.
constexpr float kRegenInterval = 0.25f;
// A vehicle this slow raises no dust.
constexpr float kDustSpeed = 0.01f;
// At a quarter of its hit points or less a vehicle smokes.
constexpr float kSmokeShare = 0.25f;
// The explosion throws the wreck up a little before it drops.
constexpr float kExplosionFallSpeed = 1.03f;
// Length of the sideways velocity a strafe adds each frame, since the side vector is normalised
// first.
constexpr float kStrafePush = 0.5f;

// The six flags of a vehicle that no one drives.
const std::uint8_t kReleasedKeys[ControlKeys::kFlags] = {};

}  // namespace

Vehicle::Vehicle() : GameEntity("", EntityKind::Vehicle) {
    // AddLaidObject keeps the list at kMaxLaidObjects, so this reserve covers every push_back it
    // makes.
    laidObjects.reserve(kMaxLaidObjects);
}

Vehicle::~Vehicle() = default;

std::unique_ptr<GameEntity> Vehicle::Create() {
    return std::make_unique<Vehicle>();
}

std::string Vehicle::GetTypeName() const {
    return "Vehicle";
}

std::unique_ptr<Message> Vehicle::Update(std::uint8_t* keys) {
    UpdateEffects();
    const float now = world.time;
    RegenerateFuel(now);
    // A battery runs effects and fuel but never moves, never fires and is never taken off the
    // grid.
    if (IsNamed(EntityName::Battery)) return std::make_unique<Message>();
    world.RemoveFromGrid(this);

    FireFlags fire;
    if (human)
        fire = DriveFromKeys(keys);
    else
        fire = DriveByComputer();

    // Primary fire is tried first; a shot that goes off ends the frame, so the secondary is not
    // tried that frame.
    if (fire.primary) {
        if (auto shot = Fire(PrimaryShot(), now)) return shot;
    }
    // During a boost the secondary key is ignored; the boost ends on the first frame more than
    // secondaryWeaponDelay after boostStart, e.g. start 10 and delay 2 end it at the first frame
    // after 12.
    if (boostActive) {
        if (boostStart + secondaryWeaponDelay < now) BoostOff();
    } else if (fire.secondary) {
        if (auto shot = Fire(SecondaryShot(), now)) return shot;
    }
    world.AddToGrid(this);
    return std::make_unique<Message>();
}

void Vehicle::RegenerateFuel(float now) {
    // Only after more than a quarter second without fuel use, so each use postpones it. Example:
    // fuelRegen 4 and a 0.6 s gap give 4 * 2.4 = 9.6, truncated to 9, then clamped to maxFuel.
    if (fuel < maxFuel && now - lastFuelUse > kRegenInterval) {
        fuel += static_cast<int>(static_cast<float>(fuelRegen) *
                                 ((now - lastFuelUse) / kRegenInterval));
        if (fuel > maxFuel) fuel = maxFuel;
        lastFuelUse = now;
    }
}

Vehicle::FireFlags Vehicle::DriveFromKeys(std::uint8_t* keys) {
    FireFlags fire;
    if (keys) {
        // Each player has kFlags bytes in the shared keys array. A dead vehicle zeroes its own
        // bytes in the caller's array, so ApplyControls below also sees no key pressed.
        std::uint8_t* flags = keys + ControlKeys::FirstSlot(GetPlayerNumber());
        if (hitPoints <= 0)
            for (int i = 0; i < ControlKeys::kFlags; ++i) flags[i] = 0;
        fire.primary = flags[ControlKeys::PrimaryFire] != 0;
        fire.secondary = flags[ControlKeys::SecondaryFire] != 0;
    }
    if (rammingSpeed && boostActive) steer = 0.0f;
    // For a strafing vehicle the secondary key means a sideways push instead of a shot, and the
    // normal controls are skipped for that frame.
    if (strafe && fire.secondary) {
        Strafe(keys);
        fire.secondary = false;
        steer = 0.0f;
    } else if (keys) {
        physics.ApplyControls(keys, this);
    } else {
        physics.ApplyFlags(kReleasedKeys, this);
    }
    physics.Move(this);
    return fire;
}

Vehicle::FireFlags Vehicle::DriveByComputer() {
    FireFlags fire;
    if (hitPoints > 0 && controller) {
        controller->Update();
        controller->SetStatus(fuel, hitPoints);
        physics.ApplyFlags(controller->GetKeys(), this);
        physics.Move(this);
    } else {
        // A wreck, or a vehicle without a driver, coasts to a stop.
        controller.reset();
        physics.ApplyFlags(kReleasedKeys, this);
        physics.Move(this);
    }
    if (hitPoints > 0 && controller) {
        fire.primary = controller->GetKey(ControlKeys::PrimaryFire);
        // The secondary key is read only while the primary is up, matching Update's one shot per
        // frame.
        if (!fire.primary) fire.secondary = controller->GetKey(ControlKeys::SecondaryFire);
    }
    return fire;
}

Vehicle::Shot Vehicle::PrimaryShot() {
    // Sound slot 0 is the primary weapon's, slot 1 the secondary's; SetSound fills them.
    return {lastPrimaryShot, primaryWeaponDelay, primaryFuelCost,
            primaryShots,    sounds[0],          primaryWeaponFile};
}

Vehicle::Shot Vehicle::SecondaryShot() {
    return {lastSecondaryShot, secondaryWeaponDelay, secondaryFuelCost, secondaryShots,
            sounds[1],         secondaryWeaponFile};
}

std::unique_ptr<Message> Vehicle::Fire(const Shot& shot, float now) {
    // A weapon without a definition file (a strafing vehicle has no secondary file) does not
    // fire: no fuel, no count, no sound.
    if (shot.file.empty() || !(shot.last + shot.delay < now) || fuel < shot.cost) return nullptr;
    shot.last = now;
    lastFuelUse = now;
    fuel -= shot.cost;
    fuelSpent += shot.cost;
    shot.count += 1;
    world.AddToGrid(this);
    soundBank[shot.sound].Play(false);
    return std::make_unique<Message>(
        MessageTypes::WEAPON_FIRED, std::map<std::string, std::string>{{"WEAPON_FILE", shot.file}});
}

// A negative amount adds fuel. The return is the actual change after clamping: fuel 10 and amount
// 15 leave 0 and return 10; fuel 98, maxFuel 100 and amount -5 leave 100 and return -2.
int Vehicle::UseFuel(int amount) {
    const int before = fuel;
    fuel -= amount;
    if (fuel <= 0)
        fuel = 0;
    else if (fuel > maxFuel)
        fuel = maxFuel;
    lastFuelUse = world.time;
    return before - fuel;
}

void Vehicle::BoostOn() {
    // The guard makes BoostOn and BoostOff pair up, so a ramming vehicle's doubled maxSpeed and
    // quadrupled weight are undone exactly once, e.g. maxSpeed 3 goes to 6 and back to 3.
    if (boostActive) return;
    boostStart = world.time;
    boostActive = true;
    if (rammingSpeed) {
        maxSpeed *= 2.0f;
        weight *= 4.0f;
        speed = maxSpeed;
    }
}

void Vehicle::BoostOff() {
    if (!boostActive) return;
    boostActive = false;
    if (rammingSpeed) {
        maxSpeed *= 0.5f;
        weight *= 0.25f;
        if (speed > maxSpeed) speed = maxSpeed;
    }
}

void Vehicle::UpdateEffects() {
    if (Effect* dust = effects.Get(EffectSlots::kDustTrail)) {
        // fabs lets reversing raise dust too; a wreck raises none however fast it slides.
        if (hitPoints > 0 && std::fabs(speed) > kDustSpeed) {
            if (!effects.IsRunning(EffectSlots::kDustTrail)) dust->Start();
            effects.SetRunning(EffectSlots::kDustTrail, true);
            dust->PlaceAt(&model, false);
            if (!dust->WasDrawn()) dust->ExpireAll();
        } else {
            dust->Stop(false);
        }
    }

    Effect* smoke = effects.Get(EffectSlots::kDamageSmoke);
    // Example: maxHitPoints 200 smokes at 50 or below, which includes a wreck.
    if (static_cast<float>(hitPoints) <= kSmokeShare * static_cast<float>(maxHitPoints)) {
        effects.SetRunning(EffectSlots::kDamageSmoke, true);
        if (smoke) {
            smoke->PlaceAt(&model, true);
            if (!smoke->WasDrawn()) smoke->ExpireAll();
        }
    } else {
        effects.SetRunning(EffectSlots::kDamageSmoke, false);
    }

    Effect* explosion = effects.Get(EffectSlots::kExplosion);
    // exploded makes the explosion, its sound and the black drawing happen once per vehicle.
    if (hitPoints <= 0 && !exploded) {
        exploded = true;
        fallSpeed = kExplosionFallSpeed;
        effects.SetRunning(EffectSlots::kExplosion, true);
        soundBank[kExplosionSound].Play(false);
        if (explosion) explosion->PlaceAt(&model, true);
        model.drawBlack = true;
    }
    if (explosion && !explosion->IsAlive()) effects.SetRunning(EffectSlots::kExplosion, false);

    if (hitPoints <= 0) physics.ApplyGravity(this, fallSpeed);
}

void Vehicle::Strafe(const std::uint8_t* keys) {
    if (!keys) return;
    Vector3 heading(std::sin(GetMatrixElement(8)), 0.0f, std::sin(GetMatrixElement(10)));
    // Perpendicular to the heading in the ground plane; the turn-left key pushes along it,
    // turn-right against it.
    Vector3 side(heading.z, 0.0f, -heading.x);
    Vec3NormalizeOrUnitX(side);
    const std::uint8_t* flags = keys + ControlKeys::FirstSlot(GetPlayerNumber());
    if (flags[ControlKeys::TurnLeft])
        physics.AddVelocity(this, Vector3(kStrafePush * side.x, 0.0f, kStrafePush * side.z));
    else if (flags[ControlKeys::TurnRight])
        physics.AddVelocity(this, Vector3(-kStrafePush * side.x, 0.0f, -kStrafePush * side.z));
}

void Vehicle::AddLaidObject(GameEntity* object) {
    if (!object) return;
    // RetireEntity takes a mine off its layer's list through ForgetMine, so the oldest mine leaves
    // before the new one is added.
    if (laidObjects.size() >= static_cast<std::size_t>(kMaxLaidObjects)) {
        // Out of play at once; deleted by the sweep, which may also hold it on its dead list.
        world.RetireEntity(laidObjects.front());
    }
    // Taking the object out first keeps it listed once and moves it to the back, as the newest.
    RemoveLaidObject(object);
    laidObjects.push_back(object);
}

void Vehicle::SetSound(int slot, int soundIndex) {
    if (slot >= 0 && slot < kSoundSlots) sounds[slot] = soundIndex;
}

void Vehicle::RemoveLaidObject(GameEntity* object) {
    const auto found = std::find(laidObjects.begin(), laidObjects.end(), object);
    if (found != laidObjects.end()) laidObjects.erase(found);
}
