/*
 * Starts a shipped level through the game's own start-up and draws its frames through
 * Application::UpdateAndDrawWorld. DrawFrame hands that call a PassClock, which is told each time
 * a WorldFramePart finishes. PassClock may forget the room floor after the screens' step, and may
 * add each part's wall and thread time into a PassTimes. The calls go StartLevel, then any number
 * of DrawFrame, then EndLevel.
 */
#include "tests/gl/LevelFrame.h"

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "app/FileLoader.h"
#include "game/Application.h"
#include "game/ComputerDrivers.h"
#include "game/MenuNames.h"
#include "game/WorldFrame.h"
#include "render/GraphicsSystem.h"
#include "ui/MenuSystem.h"
#include "world/World.h"

namespace levelframe {
namespace {

// The AI Difficulty selector's first entry.
constexpr int kMediumDifficulty = 0;

// The calling thread's processor time so far, in milliseconds.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// Finishes each part of the frame as it ends and adds its times; with `forgetRoomFloor`, has
// the renderer forget the room drawn once the screens' step is done.
class PassClock : public WorldFrameObserver {
public:
    // With times, glFinish first, so that GL work queued before the frame is not charged to its
    // first part.
    PassClock(PassTimes* times, bool forgetRoomFloor)
        : times_(times), forgetRoomFloor_(forgetRoomFloor) {
        if (times_) glFinish();
        last_ = std::chrono::steady_clock::now();
        lastThread_ = ThreadMs();
    }
    // Each part's time runs from the previous Finished, or from construction, to now. The room
    // floor is forgotten even when nothing is timed.
    void Finished(WorldFramePart part) override {
        if (part == WorldFramePart::Screens && forgetRoomFloor_)
            graphicsSystem.renderer->ClearRoomFloor();
        if (!times_) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        const double thread = ThreadMs();
        const int pass = static_cast<int>(part);
        times_->ms[pass] += std::chrono::duration<double, std::milli>(now - last_).count();
        times_->threadMs[pass] += thread - lastThread_;
        last_ = now;
        lastThread_ = thread;
    }

private:
    PassTimes* times_;
    bool forgetRoomFloor_;
    std::chrono::steady_clock::time_point last_;
    double lastThread_ = 0.0;
};

}  // namespace

bool StartLevel(const std::string& levelFile, int gameMode, int playerChoice, int secondChoice) {
    world.ResetResourceCache();
    InstallComputerDrivers();
    application.CreateEnemyBars();
    menuSystem.EnsureMenu(menunames::kLevelScreen);
    application.ClearLevelLists();
    application.AddLevel(fileLoader.GetRoot() + "\\RESOURCES\\Files\\" + levelFile, gameMode);
    application.SetGameMode(gameMode);
    if (!application.StartLevel(0, kMediumDifficulty, playerChoice, secondChoice, true))
        return false;
    menuSystem.SetCurrentMenu(menunames::kLevelScreen);
    return true;
}

void EndLevel() {
    application.EndLevel(LeaveButton::Other);
}

void DrawFrame(const WorldFrameSteps& steps, PassTimes* times, bool forgetRoomFloor) {
    PassClock clock(times, forgetRoomFloor);
    application.UpdateAndDrawWorld(steps, &clock);
}

// Column-major with a zero turn, this is a pure move to (x, y, z). The third column (m[8], m[9],
// m[10]) is (sin, 0, cos), the forward direction.
void UprightAt(float x, float y, float z, float turn, float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    m[0] = m[10] = std::cos(turn);
    m[8] = std::sin(turn);
    m[2] = -m[8];
    m[5] = m[15] = 1.0f;
    m[12] = x;
    m[13] = y;
    m[14] = z;
}

}  // namespace levelframe
