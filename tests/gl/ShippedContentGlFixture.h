#pragma once
// A GL test in the build tree, with the FileLoader rooted there, so that the game's own level
// start and readers find the shipped content (for the programs that define BRASK_BUILD_DIR).
#include <memory>

#include "app/FileLoader.h"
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

}  // namespace gltest
