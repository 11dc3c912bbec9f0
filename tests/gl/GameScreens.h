#pragma once
// The game's menus ready to draw on the harness's window as start-up makes them ready, for
// the picture tests that show whole screens: the build tree as the working folder with its
// content, the FreeType fonts, the camera's projection, the GL canvas and the four fonts.
#include <filesystem>
#include <string>

#include "app/FileLoader.h"
#include "platform/Services.h"
#include "platform/freetype/FreeTypeFonts.h"
#include "render/GraphicsSystem.h"
#include "tests/app/TempDir.h"
#include "tests/gl/GlHarness.h"
#include "ui/GameFonts.h"
#include "ui/GlMenuCanvas.h"
#include "ui/MenuSystem.h"
#include "world/World.h"

namespace gltest {

class GameScreens {
public:
    // With `clock` as the platform's clock. The menus themselves are the caller's to build.
    explicit GameScreens(platform::Clock& clock) : inside(BRASK_BUILD_DIR) {
        static platform::FreeTypeFonts fonts;
        platform::Services services;
        services.display = &platform::GetDisplay();
        services.fonts = &fonts;
        services.clock = &clock;
        platform::Install(services);
        fileLoader.Init();
        world.ResetResourceCache();
        // The camera's projection as start-up sets it.
        graphicsSystem.renderer->InitState();
        const float frame[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -12, 1};
        graphicsSystem.camera->SetPerspective(frame, 0.1f, 1000.0f);
        static GlMenuCanvas canvas;
        SetMenuCanvas(&canvas);
        for (const GameFont& font : kGameFonts)
            menuSystem.CreateFont(kGameFontFace, font.height, font.bold, false, false);
    }
    ~GameScreens() {
        menuSystem.Shutdown();
        SetMenuCanvas(nullptr);
    }
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // Saves what the window shows as <build>/tests/gl-pictures/<name>.png, for looking at.
    static void SavePicture(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(BRASK_BUILD_DIR) / "tests" / "gl-pictures";
        std::filesystem::create_directories(folder);
        GlHarness::Get().SavePng((folder / (name + ".png")).string());
    }

private:
    WorkingDirectory inside;
};

}  // namespace gltest
