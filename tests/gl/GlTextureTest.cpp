// Textures uploaded from each format, the cache by name and the colour key, on a real context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/fake/FakePlatform.h"
#include "render/MS3DLoader.h"
#include "tests/app/HostileFiles.h"
#include "tests/app/TempDir.h"
#include "tests/gl/GlFixture.h"
#include "tests/render/GradientPicture.h"
#include "tests/render/TestModels.h"
#include "tools/content/texture/ImageWriters.h"

namespace gltest {
namespace {

using content::texture::Image;
using Bytes = std::vector<std::uint8_t>;

using rendertest::Gradient;

// Returns the written file's path in the form LoadTexture takes. The string is built from the byte
// range, so zero bytes inside an encoded picture are kept.
std::string Write(const TempDir& folder, const std::string& name, const Bytes& bytes) {
    return folder.Write(name, std::string(bytes.begin(), bytes.end())).string();
}

// Level 0 of a 2-D texture, rows as GL holds them (its first row first), tightly packed.
std::vector<unsigned char> TexelsOf(GLuint texture, GLenum format, int channels, int* width,
                                    int* height) {
    // The size queries and glGetTexImage all read whatever texture is bound to GL_TEXTURE_2D, so
    // it is bound first and unbound at the end.
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
    // A 2 x 4 RGB texture needs 2 * 4 * 3 = 24 bytes. The size_t cast comes before the
    // multiplication.
    std::vector<unsigned char> texels(static_cast<size_t>(*width) * *height * channels);
    // With the default alignment of 4, each 6-byte RGB row of a 2-wide texture would be padded to
    // 8. That makes 8 * 3 + 6 = 30 bytes, past the 24 allocated.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
}

// textures() reaches the texture manager of the shared graphicsSystem, so names cached by one call
// are seen by the next.
class GlTextureTest : public GlTest {
protected:
    TextureManager& textures() { return *graphicsSystem.textureManager; }
    TempDir folder;
};

// The extension of `file` picks the encoder. `channels` (3 or 4) picks GL_RGB or GL_RGBA for
// read-back and sets the stride of the texel indices.
struct FormatCase {
    const char* name;
    const char* file;
    int channels;  // of the picture
};
// googletest calls this to label each parameter by `name` in test names and failures, instead of
// dumping the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class GlTextureFormatTest : public GlTextureTest,
                            public ::testing::WithParamInterface<FormatCase> {};

// A 2 x 4 picture: its RGB rows are 6 bytes, not a multiple of four. (Its sides are powers
// of two, as the mipmap builder would rescale it otherwise.)
TEST_P(GlTextureFormatTest, UploadsEveryRowInPlaceWithMipmaps) {
    const int channels = GetParam().channels;
    // Gradient takes width, height and channels: 2 wide and 4 high, as the asserts below check.
    const Image picture = Gradient(2, 4, channels);
    const std::string file = GetParam().file;
    Bytes bytes;
    if (file.ends_with(".bmp")) {
        bytes = content::texture::EncodeBmp(picture);
    } else if (file.ends_with(".tga")) {
        bytes = content::texture::EncodeTga(picture);
    } else {
        // JPEG is lossy; its own test checks the row order on flat bands.
        GTEST_SKIP();
    }
    const std::string path = Write(folder, file, bytes);
    // LoadTexture answers 0 on failure. The ASSERT stops before texture 0 is read back.
    const GLuint texture = textures().LoadTexture(path.c_str());
    ASSERT_NE(texture, 0u);
    int width = 0, height = 0;
    const GLenum format = channels == 4 ? GL_RGBA : GL_RGB;
    const std::vector<unsigned char> texels = TexelsOf(texture, format, channels, &width, &height);
    ASSERT_EQ(width, 2);
    ASSERT_EQ(height, 4);
    // GL's first row is the picture's bottom row.
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < channels; ++c)
                EXPECT_EQ(texels[(static_cast<size_t>(row) * 2 + x) * channels + c],
                          picture.At(x, 3 - row)[c])
                    << "texel " << x << "," << row << " channel " << c;
    // A level-1 width above zero means smaller sizes exist. For this 2 x 4 picture, level 1 would
    // be 1 x 2.
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint minFilter = 0, levelOneWidth = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_GT(levelOneWidth, 0) << "no mipmaps";
}

// The full-size texture of a picture: the same texels as LoadTexture's level 0, but no
// smaller sizes and a linear filter both ways; a name of its own, remembered apart from
// LoadTexture's.
TEST_P(GlTextureFormatTest, TheFullSizeTextureHoldsLevelZeroAloneUnderANameOfItsOwn) {
    const int channels = GetParam().channels;
    const std::string file = GetParam().file;
    // This time 4 wide and 2 high, so an RGB row is 12 bytes.
    const Image picture = Gradient(4, 2, channels);
    // Write's result is not used; the path is rebuilt from folder.path and the file name below.
    if (file.ends_with(".bmp"))
        Write(folder, file, content::texture::EncodeBmp(picture));
    else if (file.ends_with(".tga"))
        Write(folder, file, content::texture::EncodeTga(picture));
    else
        GTEST_SKIP();
    const std::string path = (folder.path / file).string();
    // Both loads read the same file. The two names must differ, so each kind has its own cache
    // entry.
    const GLuint mipmapped = textures().LoadTexture(path.c_str());
    const GLuint fullSize = textures().LoadTextureWithoutMipmaps(path.c_str());
    ASSERT_NE(mipmapped, 0u);
    ASSERT_NE(fullSize, 0u);
    EXPECT_NE(fullSize, mipmapped);
    // Once the file is gone, only the caches can answer the next two calls with the same names.
    std::filesystem::remove(path);  // a second read would now fail
    EXPECT_EQ(textures().LoadTextureWithoutMipmaps(path.c_str()), fullSize);
    EXPECT_EQ(textures().LoadTexture(path.c_str()), mipmapped);
    EXPECT_EQ(textures().LoadTextureWithoutMipmaps(""), 0u);

    const GLenum format = channels == 4 ? GL_RGBA : GL_RGB;
    int width = 0, height = 0, fullWidth = 0, fullHeight = 0;
    const auto levelZero = TexelsOf(mipmapped, format, channels, &width, &height);
    EXPECT_EQ(TexelsOf(fullSize, format, channels, &fullWidth, &fullHeight), levelZero);
    EXPECT_EQ(fullWidth, 4);
    EXPECT_EQ(fullHeight, 2);
    // FullSizeOf is looked up by the mipmapped name. The full-size name itself has no entry, hence
    // the nullptr below.
    const TextureManager::FullSizeTexture* full = textures().FullSizeOf(mipmapped);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->texture, fullSize);
    EXPECT_EQ(full->width, 4);
    EXPECT_EQ(full->height, 2);
    EXPECT_EQ(textures().FullSizeOf(fullSize), nullptr);
    // A level-1 width of 0 means level 1 was never defined, so only level 0 exists.
    glBindTexture(GL_TEXTURE_2D, fullSize);
    GLint minFilter = 0, magFilter = 0, levelOneWidth = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(levelOneWidth, 0) << "smaller sizes were made";
}

INSTANTIATE_TEST_SUITE_P(Textures, GlTextureFormatTest,
                         ::testing::Values(FormatCase{"Bmp", "odd.bmp", 3},
                                           FormatCase{"Tga24", "odd24.tga", 3},
                                           FormatCase{"Tga32", "odd32.tga", 4}));

// Rows 0 to 3 are red and 4 to 7 blue. Each band is flat, so JPEG loss stays inside the 200
// threshold away from the seam.
TEST_F(GlTextureTest, TheJpegPicturesTopRowIsTheLastRowHandedToGl) {
    Image picture(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.Set(
                x, y,
                y < 4 ? content::texture::Colour{1, 0, 0} : content::texture::Colour{0, 0, 1});
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(content::texture::EncodeJpeg(picture, 95, bytes, error));
    const GLuint texture = textures().LoadTexture(Write(folder, "bands.jpg", bytes).c_str());
    ASSERT_NE(texture, 0u);
    int width = 0, height = 0;
    const auto texels = TexelsOf(texture, GL_RGB, 3, &width, &height);
    ASSERT_EQ(height, 8);
    // texels[2] is the blue byte of GL row 0, which is picture row 7. Byte (7 * 8) * 3 = 168 is
    // the red of GL row 7's first texel, picture row 0.
    EXPECT_GT(texels[0 + 2], 200);            // first GL row: the picture's bottom, blue
    EXPECT_GT(texels[(7 * 8) * 3 + 0], 200);  // last GL row: its top, red
}

TEST_F(GlTextureTest, OneNameIsReadOnceAndAnsweredFromTheCache) {
    // The upper-case extension is still read as JPEG. EncodeJpeg's result is not checked here; the
    // ASSERT on the loaded name catches a failed encode.
    const std::string path = Write(folder, "wall.JPG", [] {
        Bytes bytes;
        std::string error;
        content::texture::EncodeJpeg(Gradient(4, 4), 90, bytes, error);
        return bytes;
    }());
    const GLuint first = textures().LoadTexture(path.c_str());
    ASSERT_NE(first, 0u);
    std::filesystem::remove(path);  // a second read would now fail
    EXPECT_EQ(textures().LoadTexture(path.c_str()), first);
    EXPECT_EQ(textures().FindCachedTexture(path), first);
    // An empty name and a null pointer both answer 0, without touching the cache.
    EXPECT_EQ(textures().LoadTexture(""), 0u);
    EXPECT_EQ(textures().LoadTexture(nullptr), 0u);
}

// A failed load leaves no cache entry (FindCachedTexture gives 0), so the request after the file
// appears reads it.
TEST_F(GlTextureTest, AFailedNameIsTriedAgainAtItsNextRequest) {
    const std::string path = (folder.path / "late.bmp").string();
    EXPECT_EQ(textures().LoadTexture(path.c_str()), 0u);
    EXPECT_EQ(textures().FindCachedTexture(path), 0u);
    Write(folder, "late.bmp", content::texture::EncodeBmp(Gradient(2, 2)));
    EXPECT_NE(textures().LoadTexture(path.c_str()), 0u);
}

// Pixel 0 is (2, 2, 2), the key itself; pixel 1 has red 3. Read back as RGBA, byte 3 is pixel 0's
// alpha (0), byte 4 is pixel 1's red (3) and byte 7 its alpha (255).
TEST_F(GlTextureTest, TheColourKeyMakesDarkPixelsTransparentAndIsCachedForBothLoads) {
    Image picture(2, 1);
    picture.At(0, 0)[0] = picture.At(0, 0)[1] = picture.At(0, 0)[2] = 2;
    picture.At(1, 0)[0] = 3;
    const std::string path = Write(folder, "menu.bmp", content::texture::EncodeBmp(picture));
    const int key[3] = {2, 2, 2};
    const GLuint texture = textures().LoadTextureColourKey(path.c_str(), key);
    ASSERT_NE(texture, 0u);
    int width = 0, height = 0;
    const auto texels = TexelsOf(texture, GL_RGBA, 4, &width, &height);
    EXPECT_EQ(texels[3], 0);
    EXPECT_EQ(texels[4], 3);
    EXPECT_EQ(texels[7], 255);
    // The plain load of the same path returns the keyed name, so one cache entry serves both
    // calls.
    EXPECT_EQ(textures().LoadTexture(path.c_str()), texture);
}

// A keyed texture has no mipmaps, so it must be drawn without them: a texture that asks for
// missing levels is incomplete and draws as if untextured.
TEST_F(GlTextureTest, AColourKeyedTextureDrawsItsPicture) {
    // A red 2 x 2 picture whose pixels do not match the key, so every texel stays opaque.
    Image picture(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) picture.Set(x, y, content::texture::Colour{1, 0, 0});
    const std::string path = Write(folder, "red.bmp", content::texture::EncodeBmp(picture));
    const int key[3] = {2, 2, 2};
    const GLuint texture = textures().LoadTextureColourKey(path.c_str(), key);
    ASSERT_NE(texture, 0u);
    renderer().Begin2D();
    glPushMatrix();
    glLoadIdentity();
    // Depth test and culling are turned off so the quad is neither hidden nor dropped by its
    // winding. Both are turned on again before End2D.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A white vertex colour leaves the texture's colour unchanged under modulation.
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(20, 0);
    glTexCoord2f(1, 1);
    glVertex2f(20, 20);
    glTexCoord2f(0, 1);
    glVertex2f(0, 20);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    renderer().End2D();
    // The harness window is not full screen: the overlay's origin sits 30 pixels lower.
    EXPECT_TRUE(Near(gl().Pixel(10, 40), {255, 0, 0, 255}));
}

// The dialogs live on this test's stack. The services are reinstalled without them before any
// ASSERT can return, so no pointer to them outlives the test.
TEST_F(GlTextureTest, AColourKeyedFileThatCannotBeReadIsReportedInABox) {
    platform::FakeDialogs dialogs;
    platform::Services services;
    services.display = &platform::GetDisplay();
    services.dialogs = &dialogs;
    platform::Install(services);
    const int key[3] = {2, 2, 2};
    const std::string path = (folder.path / "missing.bmp").string();
    EXPECT_EQ(textures().LoadTextureColourKey(path.c_str(), key), 0u);
    services.dialogs = nullptr;
    platform::Install(services);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Texture could not be loaded!");
    EXPECT_EQ(dialogs.shown[0].caption, path);
}

// Three keyed requests for each path produce two boxes: one at each path's first failure, in that
// order. When late.bmp later appears, its keyed load succeeds with no further box.
TEST_F(GlTextureTest, AKeyedFailureShowsOneBoxAndLeavesTheUnkeyedLoadAndLaterTriesAlone) {
    platform::FakeDialogs dialogs;
    platform::Services services;
    services.display = &platform::GetDisplay();
    services.dialogs = &dialogs;
    platform::Install(services);
    const int key[3] = {2, 2, 2};
    // The keyed load reads no TGA; the plain one does.
    const std::string tga = Write(folder, "frame.tga", content::texture::EncodeTga(Gradient(2, 2)));
    const std::string late = (folder.path / "late.bmp").string();
    for (int request = 0; request < 3; ++request) {
        EXPECT_EQ(textures().LoadTextureColourKey(tga.c_str(), key), 0u);
        EXPECT_EQ(textures().LoadTextureColourKey(late.c_str(), key), 0u);
    }
    // The keyed failure leaves the plain load of the same TGA free to succeed.
    EXPECT_NE(textures().LoadTexture(tga.c_str()), 0u);
    Write(folder, "late.bmp", content::texture::EncodeBmp(Gradient(2, 2)));
    EXPECT_NE(textures().LoadTextureColourKey(late.c_str(), key), 0u);
    services.dialogs = nullptr;
    platform::Install(services);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].caption, tga);
    EXPECT_EQ(dialogs.shown[1].caption, late);
}

TEST_F(GlTextureTest, WhatIsNoPictureFileGivesNoTextureAndNeverStopsTheGame) {
    platform::FakeDialogs dialogs;
    platform::Services services;
    services.display = &platform::GetDisplay();
    services.dialogs = &dialogs;
    platform::Install(services);
    // Three places that hold no picture: a folder with a .bmp name, a FIFO and an endless file.
    // Each is tried with a plain and a keyed load inside WithinSeconds. In all, three boxes are
    // shown.
    std::filesystem::create_directories(folder.path / "folder.bmp");
    const std::filesystem::path places[] = {
        folder.path / "folder.bmp",
        hostile::MakeFifo(folder.path / "fifo.jpg"),
        hostile::MakeEndless(folder.path / "endless.tga"),
    };
    const int key[3] = {2, 2, 2};
    for (const std::filesystem::path& place : places) {
        const std::string path = place.string();
        EXPECT_EQ(
            hostile::WithinSeconds(place, [&] { return textures().LoadTexture(path.c_str()); }), 0u)
            << path;
        EXPECT_EQ(hostile::WithinSeconds(
                      place, [&] { return textures().LoadTextureColourKey(path.c_str(), key); }),
                  0u)
            << path;
    }
    services.dialogs = nullptr;
    platform::Install(services);
    EXPECT_EQ(dialogs.shown.size(), 3u);
}

// The model, loaded with the working directory at the folder, names its texture relative to its
// own place. The material must hold the very name cached under .\RESOURCES\Art\Textures\crate.bmp:
// one upload, not two.
TEST_F(GlTextureTest, ModelMaterialsGetTheirTexturesFromTheManager) {
    Write(folder, "RESOURCES/Art/Textures/crate.bmp", content::texture::EncodeBmp(Gradient(4, 4)));
    WorkingDirectory inFolder(folder.path);
    const auto model =
        rendertest::Load(rendertest::BoxModel(1, 1, 1, {1, 1, 1}, "..\\Textures\\crate.bmp"));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->mesh->materials.size(), 1u);
    EXPECT_NE(model->mesh->materials[0].texture, 0u);
    EXPECT_EQ(model->mesh->materials[0].texture,
              textures().FindCachedTexture(".\\RESOURCES\\Art\\Textures\\crate.bmp"));
}

}  // namespace
}  // namespace gltest
