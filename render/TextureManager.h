#pragma once
// Turns picture files into OpenGL textures and remembers each by the name it was asked for.
#include <GL/gl.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Images.h"
#include "render/JpegReader.h"
#include "render/VisibleTexels.h"

// A BMP picture as the platform's reader gives it: 24-bit RGB rows, bottom row first.
using BmpImage = platform::RgbImage;

// RGBA pixels from RGB ones: alpha 0 where red, green and blue are each at most the key's.
std::vector<unsigned char> ApplyColourKey(const unsigned char* rgb, std::size_t pixelCount,
                                          const int key[3]);

class TextureManager {
public:
    TextureManager() = default;
    ~TextureManager() { FreeTGA(); }
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // The texture name, 0 when nothing could be read (nothing is cached then, so the next
    // request tries again).
    GLuint LoadTexture(const char* file);
    // An RGBA texture whose pixels at or below `key` in each of red, green and blue are
    // transparent; a failure is reported in a box, once per name for the run, however many
    // widgets and effects ask for the picture again (each request still tries the file).
    GLuint LoadTextureColourKey(const char* file, const int key[3]);
    // The picture of LoadTexture as a texture of its full size alone, filtered linearly both
    // ways, remembered apart from it. Where the picture is drawn no smaller than its texels,
    // it samples as LoadTexture's does, without the cost of choosing between its sizes.
    GLuint LoadTextureWithoutMipmaps(const char* file);
    struct FullSizeTexture {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
    };
    // The full-size texture made for the picture that LoadTexture gave `texture`, and its
    // size; null when none has been made.
    const FullSizeTexture* FullSizeOf(GLuint texture) const;
    // Where anything of a texture without smaller sizes can show when it is sampled linearly
    // (see VisibleRect): less than the whole only for a picture with an alpha channel or a
    // colour key, and never for a texture with smaller sizes, whose smaller sizes reach
    // further.
    TexCoordRect VisibleRectOf(GLuint texture) const;
    GLuint FindCachedTexture(std::string file);
    void CacheTexture(std::string file, GLuint texture);

    // The readers; each looks at the name's extension except the TGA one, which looks only
    // at the content.
    std::unique_ptr<BmpImage> LoadBMP(const char* file);
    std::unique_ptr<JpegImage> LoadJPEG(const char* file);
    bool LoadTGA(const char* file);
    static void FreeBMP(std::unique_ptr<BmpImage>& image) { image.reset(); }
    static void FreeJPEG(std::unique_ptr<JpegImage>& image) { image.reset(); }
    void FreeTGA();

    // The last TGA picture read, kept until the next one.
    std::vector<unsigned char> tgaPixels;
    int tgaBitsPerPixel = 0;
    int tgaWidth = 0;
    int tgaHeight = 0;
    GLenum tgaFormat = GL_RGB;

private:
    // A new texture of the picture in `file`, with its smaller sizes or without; 0 when the
    // file cannot be read.
    GLuint MakeTexture(const char* file, bool mipmaps);

    std::map<std::string, GLuint> cache;
    std::map<std::string, GLuint> withoutMipmaps;
    // By LoadTexture's name of the same picture.
    std::map<GLuint, FullSizeTexture> fullSizeOf;
    // Only the textures whose visible part is less than the whole.
    std::map<GLuint, TexCoordRect> visibleRectOf;
    void RememberVisibleRect(GLuint texture, const unsigned char* rgba, int width, int height);
    // The names whose colour-keyed load has failed and shown its box.
    std::set<std::string> reportedKeyedFailures;
};
