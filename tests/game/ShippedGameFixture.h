#pragma once
// The game started as the program starts it, in the build tree with its shipped content, but
// without GL: the drawing steps find no renderer. For the programs that read the content
// (BRASK_BUILD_DIR); the globals go back to their state at program start after each case.
#include <memory>

#include "game/Application.h"
#include "render/GraphicsSystem.h"
#include "tests/app/TempDir.h"
#include "tests/game/GlobalsFixture.h"
#include "world/World.h"

class ShippedGameTest : public GlobalsTest {
protected:
    void SetUp() override {
        GlobalsTest::SetUp();
        inside = std::make_unique<WorkingDirectory>(BRASK_BUILD_DIR);
        application.Init();
        graphicsSystem.Shutdown();
        world.ResetResourceCache();
    }
    void TearDown() override {
        GlobalsTest::TearDown();
        inside.reset();
    }

private:
    std::unique_ptr<WorkingDirectory> inside;
};
