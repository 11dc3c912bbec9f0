/*
 * Turns a list of particle scripts into emitters and drives them as one effect. LoadScripts reads
 * the smoke switch, then LoadOne makes one emitter per script. A script with random motion also
 * sets the debris count and, with smoke on, gets a random start position or launches that many
 * debris emitters of its own script. Each frame DrawFrame draws the plain emitters, stops the
 * random ones and draws the debris once, stepping each piece along its path before placing it.
 * Placement, start, stop and the liveness checks go over every emitter, with the debris standing
 * in for the random ones.
 */
#include "particles/Particle.h"

#include <cstdio>
#include <set>

#include "app/FileLoader.h"
#include "app/FrameTimer.h"
#include "app/MessageBox.h"
#include "particles/ParticleFileCache.h"
#include "particles/ParticleRandom.h"

namespace {

// The scripts already reported: a missing file shows its box once, not once per shot.
std::set<std::string>& ReportedScripts() {
    static std::set<std::string> reported;
    return reported;
}

// A digit from 0 to 9. The offsets and velocities below scale it, so each comes in ten even steps.
float Draw10() {
    return static_cast<float>(GetParticleRandom().Next() % 10);
}

}  // namespace

bool ReadSmokeOption() {
    // Named again only when the root changes: every effect of every shot asks.
    static std::string root;
    static std::string options = "/options.txt";
    if (fileLoader.GetRoot() != root) {
        root = fileLoader.GetRoot();
        options = root + "/options.txt";
    }
    return particlefiles::ReadSmokeSwitch(options);
}

Particle::Particle() : GameEntity("", EntityKind::Particle) {}

Particle::~Particle() {
    ReleaseSystems();
}

std::unique_ptr<GameEntity> Particle::Create() {
    return std::make_unique<Particle>();
}

std::string Particle::GetTypeName() const {
    return "Particle";
}

std::unique_ptr<Message> Particle::Update(std::uint8_t*) {
    return std::make_unique<Message>();
}

void Particle::ForgetReportedScripts() {
    ReportedScripts().clear();
}

void Particle::LoadScripts(const std::vector<std::string>& scripts) {
    smoke = ReadSmokeOption();
    ReleaseSystems();
    systems.reserve(scripts.size());
    for (const std::string& name : scripts) {
        try {
            LoadOne(name);
        } catch (const ParticleLoadError& error) {
            // A failed script drops the emitters already loaded as well, and the scripts after it
            // are not tried, so the effect is either whole or empty.
            ReleaseSystems();
            if (ReportedScripts().insert(name).second) {
                // The box names neither the file nor the reason; the line on standard error
                // names both, as the dialogue readers' problem lines do.
                std::fprintf(stderr, "%s\n", ShownText(name + ": " + error.Reason()).c_str());
                MessageBox(error.what(), "Error", MB_OK | MB_ICONERROR);
            }
            return;
        }
    }
}

void Particle::LoadOne(const std::string& name) {
    // The emitter is stored before it loads, so a load that throws leaves it in `systems` for
    // LoadScripts to release.
    systems.push_back(std::make_unique<ParticleSystem>());
    ParticleSystem& system = *systems.back();
    system.Load(name.c_str());
    // Set by any random script and never cleared here, so it also gates the random position of
    // scripts loaded later, even by a later LoadScripts.
    if (IsRandom(system)) debrisCount = kDebrisEmitters;
    if (!smoke || debrisCount < 1) return;
    if (system.HasRandomPosition()) {
        // With a digit d, x and z run from -0.1 to 0.35 and y from 0.15 to 0.375; d = 4 gives x =
        // 0.1.
        const float x = Draw10() / 20.0f - 0.1f;
        const float y = Draw10() / 40.0f + 0.15f;
        const float z = Draw10() / 20.0f - 0.1f;
        system.SetPosition(x, y, z);
    }
    if (system.HasRandomDirection()) LaunchDebris(name);
}

// A second random-direction script replaces the pieces (the old ones are freed).
void Particle::LaunchDebris(const std::string& name) {
    for (int k = 0; k < debrisCount; ++k) {
        // Each piece loads the script anew and starts at the origin. Its velocity has x and z from
        // -0.15 to 0.15 and a y that is always positive, from 0.15 to 0.375.
        debris[k] = std::make_unique<ParticleSystem>();
        debris[k]->Load(name.c_str());
        for (int a = 0; a < 3; ++a) debrisPosition[k][a] = 0.0f;
        debrisVelocity[k][0] = Draw10() / 30.0f - 0.15f;
        debrisVelocity[k][1] = Draw10() / 40.0f + 0.15f;
        debrisVelocity[k][2] = Draw10() / 30.0f - 0.15f;
    }
}

void Particle::ReleaseSystems() {
    systems.clear();
    for (auto& piece : debris) piece.reset();
}

void Particle::Draw() {
    DrawFrame(frameTimer.GetDeltaTime());
}

void Particle::DrawFrame(float frameTime) {
    bool debrisDrawn = false;
    for (auto& system : systems) {
        if (!IsRandom(*system)) {
            system->DrawFrame(frameTime);
            continue;
        }
        // Its own particles never show; the debris carries them, stepped once per frame
        // however many random scripts the effect has.
        system->Stop(true);
        if (smoke && !debrisDrawn) {
            DrawDebris(frameTime);
            debrisDrawn = true;
        }
        system->DrawFrame(frameTime);
    }
}

void Particle::DrawDebris(float frameTime) {
    for (int k = 0; k < debrisCount; ++k) {
        ParticleSystem* piece = debris[k].get();
        if (!piece) continue;
        // Stepped before it is placed, so each frame draws the piece at its new position.
        StepDebris(k, frameTime);
        // Born at once where the piece is.
        if (!piece->WasDrawn()) piece->ExpireParticles();
        piece->SetPosition(debrisPosition[k][0], debrisPosition[k][1], debrisPosition[k][2]);
        piece->DrawFrame(frameTime);
    }
}

void Particle::StepDebris(int k, float frameTime) {
    // Public, so k is checked against the slots, not against debrisCount.
    if (k < 0 || k >= kDebrisSlots) return;
    StepDebrisMotion(debrisVelocity[k], debrisPosition[k], frameTime);
}

ParticleSystem* Particle::GetDebris(int k) const {
    return k >= 0 && k < kDebrisSlots ? debris[k].get() : nullptr;
}

void Particle::MoveTo(float x, float y, float z, bool asOffset) {
    for (auto& system : systems) {
        if (asOffset)
            system->SetOffset(x, y, z);
        else
            system->SetPosition(x, y, z);
    }
    // Debris follow the effect by offset only: their positions belong to their own flight, which
    // DrawDebris sets every frame.
    if (!smoke) return;
    for (auto& piece : debris)
        if (piece) piece->SetOffset(x, y, z);
}

void Particle::PlaceAt(MeshTree* model, bool asOffset) {
    if (!model || !model->matrix) return;
    const float* m = model->matrix->m;
    // In the column-major layout, entries 12 and 14 are the x and z of the matrix's translation;
    // the height is taken as 0.
    MoveTo(m[12], 0.0f, m[14], asOffset);
    if (asOffset) return;
    // Only a full placement ties the emitters to the model's matrix; an offset leaves that as it
    // was.
    for (auto& system : systems) system->AttachToMatrix(m);
}

void Particle::Start() {
    for (auto& system : systems) system->Start();
}

void Particle::Stop(bool now) {
    for (auto& system : systems) system->Stop(now);
}

void Particle::ExpireAll() {
    for (auto& system : systems) system->ExpireParticles();
}

bool Particle::IsAlive() const {
    for (const auto& system : systems) {
        // With smoke on, a random script is alive while any of its debris is, and its own
        // particles, which never show, do not count. With smoke off it counts as a plain emitter.
        if (IsRandom(*system) && smoke) {
            for (int k = 0; k < debrisCount; ++k)
                if (debris[k] && debris[k]->AnyAlive()) return true;
        } else if (system->AnyAlive()) {
            return true;
        }
    }
    return false;
}

bool Particle::WasDrawn() const {
    for (const auto& system : systems)
        if (system->WasDrawn()) return true;
    return false;
}

ParticleSystem* Particle::GetSystem(int i) {
    // An index out of range gives nullptr, which the three setters below take as nothing to do.
    if (i < 0 || i >= GetSystemCount()) return nullptr;
    return systems[static_cast<size_t>(i)].get();
}

void Particle::SetSystemOffset(int i, float x, float y, float z) {
    if (ParticleSystem* system = GetSystem(i)) system->SetOffset(x, y, z);
}

void Particle::PauseSystem(int i) {
    if (ParticleSystem* system = GetSystem(i)) system->Pause();
}

void Particle::ResumeSystem(int i) {
    if (ParticleSystem* system = GetSystem(i)) system->Resume();
}
