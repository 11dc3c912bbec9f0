/*
 * Reads BMP, JPEG and TGA files through the platform's content reader, uploads them as 2D textures
 * and remembers each texture by file name, so later requests reuse it. MakeTexture runs every
 * reader on the same file: the BMP and JPEG readers go by the name, the TGA reader by content. A
 * TGA result is stored in the manager's tga fields, where it stays until the next TGA read.
 * Colour-keyed loads turn RGB into RGBA, and both they and unmipmapped RGBA TGA textures record
 * the rectangle of visible texels. LoadTexture and LoadTextureColourKey share one cache, so
 * whichever first makes a file's texture is what both return afterwards.
 */
#include "render/TextureManager.h"

#include <GL/glu.h>

#include <cstring>
#include <optional>
#include <string>

#include "app/MessageBox.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"
#include "render/TgaReader.h"

namespace {

std::optional<std::string> ReadFileBytes(const char* file) {
    std::string bytes;
    if (platform::ReadContentFile(file, contentlimits::kMaxImageFileBytes, bytes) !=
        platform::ContentRead::Read)
        return std::nullopt;
    return bytes;
}

const unsigned char* DataOf(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

bool NameContains(const char* file, std::initializer_list<const char*> endings) {
    // The ending may sit anywhere in the name: "a.bmp.jpg" passes both the BMP and the JPEG check.
    for (const char* ending : endings)
        if (std::strstr(file, ending)) return true;
    return false;
}

// Rows of 3-byte pixels are tightly packed: with the default alignment of 4 GL would read
// past the end of every row whose length is not a multiple of four.
void Upload(GLint components, int width, int height, GLenum format, const unsigned char* pixels,
            bool mipmaps) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, components, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    if (mipmaps)
        gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE,
                          pixels);
}

}  // namespace

std::vector<unsigned char> ApplyColourKey(const unsigned char* rgb, std::size_t pixelCount,
                                          const int key[3]) {
    std::vector<unsigned char> rgba(pixelCount * 4);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const int red = rgb[i * 3];
        const int green = rgb[i * 3 + 1];
        const int blue = rgb[i * 3 + 2];
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        // A pixel is transparent only when all three channels are at or below the key. With key
        // {10,10,10}, the pixel (5,12,3) stays opaque because green is above 10. A key of
        // {-1,-1,-1} makes nothing transparent. `rgb` must hold pixelCount * 3 bytes.
        const bool keyed = red <= key[0] && green <= key[1] && blue <= key[2];
        rgba[i * 4 + 3] = keyed ? 0 : 255;
    }
    return rgba;
}

GLuint TextureManager::FindCachedTexture(std::string file) {
    const auto found = cache.find(file);
    // glGenTextures never returns 0, so 0 can safely mean "not cached".
    return found == cache.end() ? 0 : found->second;
}

void TextureManager::CacheTexture(std::string file, GLuint texture) {
    cache[std::move(file)] = texture;
}

std::unique_ptr<BmpImage> TextureManager::LoadBMP(const char* file) {
    if (!file || !NameContains(file, {".bmp", ".BMP"})) return nullptr;
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return nullptr;
    auto image = std::make_unique<BmpImage>();
    std::string error;
    if (!platform::DecodeBmp(DataOf(*bytes), bytes->size(), *image, error)) return nullptr;
    return image;
}

std::unique_ptr<JpegImage> TextureManager::LoadJPEG(const char* file) {
    if (!file || !NameContains(file, {".jpg", ".jpeg", ".JPG", ".JPEG"})) return nullptr;
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return nullptr;
    auto image = std::make_unique<JpegImage>();
    std::string error;
    if (!DecodeJpeg(DataOf(*bytes), bytes->size(), *image, error)) return nullptr;
    return image;
}

bool TextureManager::LoadTGA(const char* file) {
    if (!file) return false;
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return false;
    TgaImage image;
    // A failed decode returns before FreeTGA, so the earlier picture and its fields stay as they
    // were.
    if (!DecodeTga(DataOf(*bytes), bytes->size(), image)) return false;
    FreeTGA();
    tgaPixels = std::move(image.pixels);
    tgaBitsPerPixel = image.bitsPerPixel;
    tgaWidth = image.width;
    tgaHeight = image.height;
    // Only 32-bit pictures get GL_RGBA; any other depth is uploaded as GL_RGB with bitsPerPixel /
    // 8 components.
    tgaFormat = image.bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    return true;
}

void TextureManager::FreeTGA() {
    tgaPixels.clear();
    // clear alone would keep the capacity; shrink_to_fit also gives the memory back.
    tgaPixels.shrink_to_fit();
}

GLuint TextureManager::LoadTexture(const char* file) {
    if (!file || !*file) return 0;
    if (const GLuint cached = FindCachedTexture(file)) return cached;
    const GLuint texture = MakeTexture(file, true);
    // Without a current context no name is made: nothing to remember then.
    if (texture) CacheTexture(file, texture);
    return texture;
}

GLuint TextureManager::LoadTextureWithoutMipmaps(const char* file) {
    if (!file || !*file) return 0;
    // This map is kept apart from `cache`, so one name can have a mipmapped texture and a
    // full-size one.
    const auto found = withoutMipmaps.find(file);
    if (found != withoutMipmaps.end()) return found->second;
    const GLuint texture = MakeTexture(file, false);
    if (!texture) return 0;
    withoutMipmaps[file] = texture;
    // The link is made only when LoadTexture has already cached this name; a mipmapped texture
    // made later gets no FullSizeTexture entry.
    if (const GLuint mipmapped = FindCachedTexture(file)) {
        FullSizeTexture& full = fullSizeOf[mipmapped];
        full.texture = texture;
        // These queries read the bound texture, which MakeTexture has just bound and filled.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &full.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &full.height);
    }
    return texture;
}

void TextureManager::RememberVisibleRect(GLuint texture, const unsigned char* rgba, int width,
                                         int height) {
    if (texture == 0) return;
    const TexCoordRect rect = VisibleRect(rgba, width, height);
    // A rectangle covering the whole texture is erased, so the map keeps only partial ones.
    if (rect.Whole())
        visibleRectOf.erase(texture);
    else
        visibleRectOf[texture] = rect;
}

TexCoordRect TextureManager::VisibleRectOf(GLuint texture) const {
    const auto found = visibleRectOf.find(texture);
    return found == visibleRectOf.end() ? TexCoordRect{} : found->second;
}

const TextureManager::FullSizeTexture* TextureManager::FullSizeOf(GLuint texture) const {
    const auto found = fullSizeOf.find(texture);
    return found == fullSizeOf.end() ? nullptr : &found->second;
}

GLuint TextureManager::MakeTexture(const char* file, bool mipmaps) {
    std::unique_ptr<BmpImage> bmp = LoadBMP(file);
    std::unique_ptr<JpegImage> jpeg = LoadJPEG(file);
    // Success must be taken from the return value: the tga fields persist, so testing them would
    // pick up an earlier file.
    const bool tga = LoadTGA(file);
    if (!bmp && !jpeg && !tga) return 0;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // If several readers succeed, each uploads into the same texture in the order BMP, TGA, JPEG,
    // and the last upload wins.
    if (bmp) Upload(3, bmp->width, bmp->height, GL_RGB, bmp->pixels.data(), mipmaps);
    if (tga) Upload(tgaBitsPerPixel / 8, tgaWidth, tgaHeight, tgaFormat, tgaPixels.data(), mipmaps);
    if (tga && tgaFormat == GL_RGBA && !mipmaps)
        RememberVisibleRect(texture, tgaPixels.data(), tgaWidth, tgaHeight);
    if (jpeg) Upload(3, jpeg->width, jpeg->height, GL_RGB, jpeg->pixels.data(), mipmaps);
    // A mipmap filter on a texture with only level 0 would leave it incomplete, so the filter
    // follows `mipmaps`.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // MODULATE multiplies the texels by the current colour, so drawing in white shows the picture
    // unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    FreeBMP(bmp);
    FreeJPEG(jpeg);
    return texture;
}

GLuint TextureManager::LoadTextureColourKey(const char* file, const int key[3]) {
    if (!file || !*file) return 0;
    if (const GLuint cached = FindCachedTexture(file)) return cached;

    std::unique_ptr<BmpImage> bmp = LoadBMP(file);
    std::unique_ptr<JpegImage> jpeg = LoadJPEG(file);
    if (!bmp && !jpeg) {
        // insert's second is true only the first time a name is added: the box shows once per
        // name, but every call still tries the file.
        if (reportedKeyedFailures.insert(file).second)
            MessageBox("Texture could not be loaded!", file, MB_ICONERROR);
        return 0;
    }
    int width = 0;
    int height = 0;
    const unsigned char* rgb = nullptr;
    // When both readers succeed, JPEG is used instead of BMP.
    if (jpeg) {
        width = jpeg->width;
        height = jpeg->height;
        rgb = jpeg->pixels.data();
    } else {
        width = bmp->width;
        height = bmp->height;
        rgb = bmp->pixels.data();
    }
    const std::vector<unsigned char> rgba =
        ApplyColourKey(rgb, static_cast<std::size_t>(width) * height, key);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded, which is why the minifying filter below is plain GL_LINEAR.
    Upload(GL_RGBA, width, height, GL_RGBA, rgba.data(), false);
    RememberVisibleRect(texture, rgba.data(), width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    FreeBMP(bmp);
    FreeJPEG(jpeg);
    // Stored in the shared cache: a later LoadTexture of this name returns the keyed texture.
    if (texture) CacheTexture(file, texture);
    return texture;
}
