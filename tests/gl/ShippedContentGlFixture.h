#pragma once
// A GL test in the build tree, with the FileLoader rooted there, so that the game's own level
// start and readers find the shipped content (for the programs that define BRASK_BUILD_DIR).
#include <memory>

#include "app/FileLoader.h"
#include "app/FrameTimer.h"
#include "app/InputState.h"
#include "platform/Services.h"
#include "tests/app/TempDir.h"
#include "tests/gl/GlFixture.h"

namespace gltest {

class ShippedContentGlTest : public GlTest {
protected:
    void SetUp() override {
        inside = std::make_unique<WorkingDirectory>(BRASK_BUILD_DIR);
        fileLoader.Init();
        GlTest::SetUp();
    }
    void TearDown() override {
        GlTest::TearDown();
        inside.reset();
    }

private:
    std::unique_ptr<WorkingDirectory> inside;
};

// A shipped-content GL test on a clock that only the test moves: the frames are still until it
// moves `clock`, and no key is held. The platform's clock is put back at the end.
class StillClockGlTest : public ShippedContentGlTest {
protected:
    void SetUp() override {
        ShippedContentGlTest::SetUp();
        if (IsSkipped()) return;
        platform::Services services;
        services.display = &platform::GetDisplay();
        services.clock = &clock;
        platform::Install(services);
        frameTimer.Init(false);
        frameTimer.Update();
        inputState = InputState();
    }
    void TearDown() override {
        platform::Services services;
        services.display = &platform::GetDisplay();
        platform::Install(services);
        ShippedContentGlTest::TearDown();
    }

    StepClock clock;
};

}  // namespace gltest
