/*
 * Runs one weapon's frame: expiry, radial blast growth, the hit on whatever collision code or a
 * blast set as contact, then flight and range or following the owner, and finally a
 * "WEAPON_DESTROYED" message carrying the post effect once the weapon is hidden and its impact
 * effect has ended. The weapon leaves the world grid at the start of Update and returns to it only
 * when it survives the frame. Effects run in three slots, impact, hit and trail, which StartEffect
 * and StopEffect place and stop.
 */
#include "world/Weapon.h"

#include <cmath>
#include <map>

#include "app/Constants.h"
#include "app/FrameTimer.h"
#include "app/Matrix.h"
#include "app/Sound.h"
#include "physics/Physics.h"
#include "world/EntityKinds.h"
#include "world/Vehicle.h"
#include "world/World.h"

namespace {

constexpr int kImpactSound = 2;
// Shots fly at this height whatever the height of the vehicle that fired them.
constexpr float kFlightHeight = 0.5f;
// Per second a blast grows by maxRadius times this, so starting at 1 it reaches full size within
// half a second, a force blast within a quarter.
constexpr float kBlastGrowth = 2.0f;
constexpr float kForceBlastGrowth = 4.0f;
// A blast's energy effect marks its first three vehicles (emitters 1 to 3).
constexpr int kEnergyMarkers = 3;

// The blasts whose model is scaled as they grow.
bool IsScaledBlast(const GameEntity& weapon) {
    return weapon.IsNamed(EntityName::IrradiationField) ||
           weapon.IsNamed(EntityName::RammingSpeed) || weapon.IsNamed(EntityName::ForceBlast);
}

}  // namespace

Weapon::Weapon() : GameEntity("", EntityKind::Weapon), spawnTime(world.time) {}

Weapon::~Weapon() = default;

void Weapon::SetWeaponType(std::string value) {
    weaponType = std::move(value);
    radialBlast = weaponType == WeaponTypes::RADIAL_BLAST;
}

std::string Weapon::GetTypeName() const {
    return "Weapon";
}

Vehicle* Weapon::OwnerVehicle() const {
    return AsVehicle(owner);
}

std::unique_ptr<Message> Weapon::Destroyed() const {
    return std::make_unique<Message>(
        MessageTypes::WEAPON_DESTROYED,
        std::map<std::string, std::string>{{"POST_EFFECT", postEffect}});
}

std::unique_ptr<Message> Weapon::Update(std::uint8_t*) {
    if (retired) return std::make_unique<Message>();
    Vehicle* ownerVehicle = OwnerVehicle();
    // Repeated every frame, but BoostOn's guard applies the boost once.
    if (IsNamed(EntityName::RammingSpeed) && ownerVehicle) ownerVehicle->BoostOn();

    world.RemoveFromGrid(this);
    bool counts = true;

    // Strict test: spawned at 5 with duration 2, the weapon goes at the first frame after 7,
    // without returning to the grid.
    if (world.time - spawnTime > duration) {
        if (ownerVehicle) ownerVehicle->BoostOff();
        return Destroyed();
    }

    if (radialBlast) UpdateRadialBlast();

    if (contact) {
        const Weapon* contactWeapon = AsWeapon(contact);
        const bool contactIsWeapon = contactWeapon != nullptr;
        // A hit on its own owner or on another weapon of the same owner does no damage.
        if (contact == owner || (contactIsWeapon && contactWeapon->GetOwner() == owner))
            counts = false;
        Vehicle* target = AsVehicle(contact);
        // hidden means the weapon has already burst, so a later contact deals nothing.
        if (target && counts && !hidden) {
            target->UseFuel(fuelDamage);
            target->TakeDamage(damage);
            if (ownerVehicle) ownerVehicle->AddHit();
        }
        // Such a weapon keeps flying after dealing its damage.
        if (!destroyOnCollision) counts = false;
        if (counts) {
            const bool partnerBursting = contactIsWeapon &&
                                         contact->effects.Get(EffectSlots::kImpact) &&
                                         contact->effects.IsRunning(EffectSlots::kImpact);
            // When the weapon it met is already bursting, this one does not burst on that contact.
            if (!partnerBursting) {
                hidden = true;
                StartEffect(EffectSlots::kImpact);
                StartEffect(EffectSlots::kHit);
                StopEffect(EffectSlots::kTrail);
                // With no impact effect, or one not running, nothing waits, so the weapon goes at
                // once.
                if (!effects.Get(EffectSlots::kImpact) ||
                    !effects.IsRunning(EffectSlots::kImpact)) {
                    contact = nullptr;
                    return Destroyed();
                }
            }
        }
        // Cleared every frame, so each contact is handled once until collision code sets it again.
        contact = nullptr;
    }

    if (!hidden) {
        float* m = model.matrix ? model.matrix->m : nullptr;
        if (!m) {
            model.ResetMatrix();
            m = model.matrix->m;
        }
        if (radialBlast) {
            float target[3] = {m[12], m[13], m[14]};
            // Only x and z are followed, so the blast keeps its own height; e.g. owner x 10 and
            // blast x 7 translate by 3. A ramming boost instead takes the owner's whole matrix.
            if (followParent && owner) owner->GetPosition(target);
            if (IsNamed(EntityName::RammingSpeed) && owner && owner->GetModel()->matrix) {
                Mat44Copy(owner->GetModel()->matrix->m, m);
            } else {
                Translate(target[0] - m[12], 0.0f, target[2] - m[14]);
            }
        } else {
            const float x = m[12];
            const float z = m[14];
            // Mines keep their height; every other shot is pinned to kFlightHeight before moving.
            if (!IsNamed(EntityName::Mine)) m[13] = kFlightHeight;
            physics.Move(this);
            const float dx = m[12] - x;
            const float dz = m[14] - z;
            // Range is spent by ground distance: moving 3 in x and 4 in z costs 5.
            rangeLeft -= std::sqrt(dx * dx + dz * dz);
            if (rangeLeft <= 0.0f) {
                hidden = true;
                StartEffect(EffectSlots::kImpact);
                StopEffect(EffectSlots::kTrail);
            } else {
                StartEffect(EffectSlots::kTrail);
            }
        }
    }

    // Weapons with no impact effect also go here, on the frame they become hidden.
    if (hidden && (!effects.Get(EffectSlots::kImpact) || !effects.IsRunning(EffectSlots::kImpact)))
        return Destroyed();

    world.AddToGrid(this);

    // blastRatio is growth since the previous frame, so scales multiply into the total size: 1 to
    // 3 scales by 3, then 3 to 4 by 4/3, giving 4 overall. The copy gives the scale separate input
    // and output arrays.
    if (IsScaledBlast(*this) && blastRatio != 0.0f && model.matrix) {
        float scratch[16];
        Mat44Copy(model.matrix->m, scratch);
        Mat44ScaleLocal(blastRatio, blastRatio, blastRatio, scratch, model.matrix->m);
    }
    return std::make_unique<Message>();
}

void Weapon::UpdateRadialBlast() {
    const float remembered = model.radius;
    // Overlap tests in this method use the full maxRadius from the first frame, not the growing
    // blastRadius; the model's radius is restored afterwards.
    model.radius = maxRadius;

    const float growth = IsNamed(EntityName::ForceBlast) ? kForceBlastGrowth : kBlastGrowth;
    const float previous = blastRadius;
    // Example: frame time 0.1, maxRadius 10 and growth 2 add 2 per frame.
    blastRadius += frameTimer.GetDeltaTime() * maxRadius * growth;
    if (blastRadius > maxRadius) blastRadius = maxRadius;
    // A blast that has no size (RADIUS 0 or missing) is not scaled: a ratio to a size of 0
    // would fill the matrix and the grid with NaN.
    blastRatio = previous > 0.0f ? blastRadius / previous : 0.0f;

    int count = 0;
    int drained = 0;
    Vehicle* ownerVehicle = OwnerVehicle();
    Effect* energy = effects.Get(EffectSlots::kHit);
    // Every collidable entity is tested, not only the grid neighbourhood, so a blast reaches as
    // far as its radius does.
    for (GameEntity* e : world.collisionList) {
        if (e == this) continue;
        Vehicle* vehicle = AsVehicle(e);
        if (vehicle && e != owner && Physics::CirclesOverlap(this, e)) {
            count += 1;
            if (energy) {
                if (energy->IsAlive()) effects.SetRunning(EffectSlots::kHit, true);
                // Emitter 0 marks the blast's centre, emitters 1 to 3 the first vehicles in it.
                energy->SetSystemOffset(0, GetMatrixElement(12), GetMatrixElement(13),
                                        GetMatrixElement(14));
                if (count < kEnergyMarkers + 1) {
                    energy->SetSystemOffset(count, e->GetMatrixElement(12), e->GetMatrixElement(13),
                                            e->GetMatrixElement(14));
                    energy->ResumeSystem(count);
                }
                if (!energy->WasDrawn()) energy->ExpireAll();
            }
            // drained adds the fuel actually taken plus the damage; an irradiation field gives the
            // sum to its owner below, e.g. two vehicles drained of 5 each give 10.
            if (fuelDamage != 0) drained += vehicle->UseFuel(fuelDamage);
            if (forceDamage != 0) {
                Vector3 direction(e->GetMatrixElement(12) - GetMatrixElement(12), 0.0f,
                                  e->GetMatrixElement(14) - GetMatrixElement(14));
                Vec3NormalizeOrUnitX(direction);
                const float force = static_cast<float>(forceDamage);
                physics.AddVelocity(e, Vector3(force * direction.x, 0.0f, force * direction.z));
                e->speed = 0.0f;
            }
            if (damage != 0) {
                drained += damage;
                vehicle->TakeDamage(damage);
            }
        } else if (AsWeapon(e) && forceDamage != 0 && Physics::CirclesOverlap(this, e)) {
            // Weapons caught in a force blast get the blast as contact and resolve the hit in
            // their own Update.
            e->SetContact(this);
        }
    }

    model.radius = remembered;
    if (IsNamed(EntityName::IrradiationField) && ownerVehicle) ownerVehicle->UseFuel(-drained);
    if (count == 0 || drained == 0) {
        effects.SetRunning(EffectSlots::kHit, false);
    } else if (energy) {
        // The markers beyond the vehicles hit stop showing.
        for (int i = count + 1; i <= kEnergyMarkers; ++i) energy->PauseSystem(i);
    }
}

void Weapon::StartEffect(int slot) {
    Effect* effect = effects.Get(slot);
    if (!effect) return;
    if (slot == EffectSlots::kImpact) {
        if ((IsNamed(EntityName::Canon) || IsNamed(EntityName::Mine)) && !effect->WasDrawn())
            soundBank[kImpactSound].Play(false);
        if (effect->IsAlive()) effects.SetRunning(slot, true);
        effect->PlaceAt(&model, true);
    } else if (slot == EffectSlots::kHit) {
        // The hit effect is only for a non-blast weapon whose contact is a vehicle, and sits on
        // that vehicle's model.
        if (radialBlast || !AsVehicle(contact)) return;
        if (effect->IsAlive()) effects.SetRunning(slot, true);
        effect->PlaceAt(contact->GetModel(), true);
    } else if (slot == EffectSlots::kTrail) {
        if (effect->IsAlive()) effects.SetRunning(slot, true);
        // Laser and rail shots pass false as MoveTo's last argument, every other weapon true.
        const bool leavesTrail = IsNamed(EntityName::LaserBlaster) || IsNamed(EntityName::RailGun);
        effect->MoveTo(GetMatrixElement(12), GetMatrixElement(13), GetMatrixElement(14),
                       !leavesTrail);
        if (!effect->WasDrawn()) effect->ExpireAll();
    }
}

void Weapon::StopEffect(int slot) {
    // Only the trail can be stopped here; a mine passes true to Stop, every other weapon false.
    if (slot != EffectSlots::kTrail) return;
    Effect* trail = effects.Get(slot);
    if (trail && effects.IsRunning(slot)) trail->Stop(IsNamed(EntityName::Mine));
}
