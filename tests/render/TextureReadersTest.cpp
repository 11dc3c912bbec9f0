// The three picture readers on the bytes of a file, and the colour key.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Images.h"
#include "render/JpegReader.h"
#include "render/TextureManager.h"
#include "render/TgaReader.h"
#include "tests/app/TempDir.h"
#include "tests/render/GradientPicture.h"
#include "tools/content/texture/ImageWriters.h"

namespace {

using content::texture::Image;
using Bytes = std::vector<std::uint8_t>;

using rendertest::Gradient;

// The pixel of picture row `row` (0 = top) in rows stored bottom row first.
const std::uint8_t* FromBottomUp(const std::vector<unsigned char>& pixels, int width, int height,
                                 int x, int row, int channels = 3) {
    // The picture's row `row`, counted from the top, is stored at index height - 1 - row. For
    // example, with height 4, width 3 and 3 channels, pixel (0, 0) is in stored row 3 and starts
    // at byte (3 * 3 + 0) * 3 = 27. The size_t cast makes the multiplication run in size_t rather
    // than int.
    return pixels.data() + (static_cast<size_t>(height - 1 - row) * width + x) * channels;
}

// Each case encodes one Gradient picture, 4 rows high, and decodes it. Width decides padding,
// because BMP rows are padded to 4 bytes: 3 pixels take 9 bytes padded to 12, 5 take 15 padded to
// 16, and 4 take 12 with no padding.
struct BmpCase {
    const char* name;
    int width;
    // Asks the encoder for a top-row-first file, which BMP marks with a negative height. The
    // decoded rows must still come out bottom row first.
    bool topDown;
};
// gtest uses this to print the case's name, rather than its raw bytes, in test names and failure
// messages.
void PrintTo(const BmpCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpReaderTest : public ::testing::TestWithParam<BmpCase> {};

// Every decoded pixel must match the Gradient values that this file relies on: red x * 40, green
// row * 40, blue 200. FromBottomUp maps the picture row to the stored row, so both file
// orientations must decode to the same bottom-first layout.
TEST_P(BmpReaderTest, GivesPackedRgbRowsBottomRowFirst) {
    // Widths of 3 and 5 pixels have padded rows in the file; the decoded rows are packed.
    const Image picture = Gradient(GetParam().width, 4);
    const Bytes bytes = content::texture::EncodeBmp(picture, GetParam().topDown);
    platform::RgbImage image;
    std::string error;
    ASSERT_TRUE(platform::DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
    ASSERT_EQ(image.width, picture.width);
    ASSERT_EQ(image.height, 4);
    // Packed size is width * 4 * 3 with no padding. A width of 3 gives 36 bytes, while the file's
    // padded rows hold 48.
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(picture.width) * 4 * 3);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel = FromBottomUp(image.pixels, image.width, 4, x, row);
            EXPECT_EQ(pixel[0], x * 40) << x << "," << row;
            EXPECT_EQ(pixel[1], row * 40) << x << "," << row;
            EXPECT_EQ(pixel[2], 200) << x << "," << row;
        }
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpReaderTest,
                         ::testing::Values(BmpCase{"PaddedBottomUp", 3, false},
                                           BmpCase{"PaddedTopDown", 5, true},
                                           BmpCase{"UnpaddedBottomUp", 4, false}));

// A bottom-up BMP of `width` x `height` at `bits` with alpha bit fields: red in the lowest
// byte, then green, blue and alpha, so that a reader taking the pixels as plain 32-bit ones
// (blue in the lowest byte) swaps red and blue. Picture row r, pixel x is the Gradient's.
Bytes AlphaBitFieldsBmp(int width, int height, int bits = 32) {
    // The pixels start after the 14-byte file header, the 40-byte info header and four 4-byte
    // masks, at byte 70.
    const std::uint32_t offset = 14 + 40 + 16;
    // At 4 bytes a pixel every row is a multiple of 4 bytes, so the rows need no padding.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(width) * 4;
    Bytes b;
    // Both helpers append lowest byte first, the little-endian order BMP fields use.
    auto u16 = [&](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // Assigning here replaces anything in b, so the signature is always at byte 0.
    b = {'B', 'M'};
    // The file size field is the pixel offset plus all pixel bytes. For 4 x 4 that is 70 + 64 =
    // 134.
    u32(offset + rowBytes * static_cast<std::uint32_t>(height));
    u32(0);
    u32(offset);
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    // A positive height marks the file as stored bottom row first.
    u32(static_cast<std::uint32_t>(height));
    u16(1);
    // The bits-per-pixel field, which the 24-bit call sets to a depth that cannot carry bit
    // fields.
    u16(static_cast<std::uint32_t>(bits));
    u32(6);  // alpha bit fields
    u32(rowBytes * static_cast<std::uint32_t>(height));
    // The resolution fields, then zero for colours used and colours important.
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // The masks run red, green, blue, alpha, so the pixels below are written R, G, B, 255 from the
    // lowest byte up.
    for (const std::uint32_t mask : {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u}) u32(mask);
    const Image picture = Gradient(width, height);
    // Rows are written from the picture's last row to its first, matching the positive height.
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = picture.At(x, row);
            b.insert(b.end(), {pixel[0], pixel[1], pixel[2], 255});
        }
    return b;
}

// A correct decode gives red x * 40 in channel 0. A reader that ignored the masks would put blue's
// constant 200 there instead.
TEST(BmpReaderTest, AlphaBitFieldsReadTheirMasksOrAreRefused) {
    const Bytes bytes = AlphaBitFieldsBmp(4, 4);
    platform::RgbImage image;
    std::string error;
    ASSERT_TRUE(platform::DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 4);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t* pixel = FromBottomUp(image.pixels, 4, 4, x, row);
            EXPECT_EQ(pixel[0], x * 40) << x << "," << row;
            EXPECT_EQ(pixel[1], row * 40) << x << "," << row;
            EXPECT_EQ(pixel[2], 200) << x << "," << row;
        }
    // Bit fields come only with 16 or 32 bits a pixel.
    const Bytes odd = AlphaBitFieldsBmp(4, 4, 24);
    // The image still holds the previous decode here, so the empty check shows a refused file
    // leaves the output cleared.
    EXPECT_FALSE(platform::DecodeBmp(odd.data(), odd.size(), image, error));
    EXPECT_TRUE(image.pixels.empty());
}

TEST(JpegReaderTest, DecodesRgbWithThePicturesFirstRowLast) {
    // Flat bands survive the compression: top half red, bottom half blue.
    Image picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.Set(
                x, y,
                y < 8 ? content::texture::Colour{1, 0, 0} : content::texture::Colour{0, 0, 1});
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(content::texture::EncodeJpeg(picture, 95, bytes, error)) << error;
    JpegImage image;
    ASSERT_TRUE(DecodeJpeg(bytes.data(), bytes.size(), image, error)) << error;
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
    // 16 pixels * 3 bytes = 48, with no row padding.
    EXPECT_EQ(image.rowBytes, 48);
    const std::uint8_t* firstStored = image.pixels.data();
    // The last stored row starts 15 * 48 = 720 bytes in. Because the reader stores the picture's
    // first row last, this is the red top row.
    const std::uint8_t* lastStored = image.pixels.data() + 15 * 48;
    EXPECT_GT(lastStored[0], 200);  // the picture's top row, red
    EXPECT_LT(lastStored[2], 60);
    EXPECT_GT(firstStored[2], 200);  // its bottom row, blue
    EXPECT_LT(firstStored[0], 60);
}

// The channels value is 3 for 24-bit RGB or 4 for 32-bit RGBA, passed to both Gradient and the
// bit-depth check.
struct TgaCase {
    const char* name;
    int channels;
};
void PrintTo(const TgaCase& c, std::ostream* out) {
    *out << c.name;
}

class TgaReaderTest : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaReaderTest, SwapsBgrIntoRgbAndKeepsTheFilesRowOrder) {
    const int channels = GetParam().channels;
    const Image picture = Gradient(3, 2, channels);
    const Bytes bytes = content::texture::EncodeTga(picture);
    TgaImage image;
    ASSERT_TRUE(DecodeTga(bytes.data(), bytes.size(), image));
    // The reported depth is 8 bits per channel.
    EXPECT_EQ(image.bitsPerPixel, channels * 8);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // The file's origin is bottom left: its first row is the picture's bottom row.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) {
            // Pixels are compared in the picture's RGB(A) order, so the reader must reorder the
            // file's BGR(A) bytes.
            const std::uint8_t* pixel = FromBottomUp(image.pixels, 3, 2, x, row, channels);
            const std::uint8_t* expected = picture.At(x, row);
            for (int c = 0; c < channels; ++c) EXPECT_EQ(pixel[c], expected[c]) << x << "," << row;
        }
}

INSTANTIATE_TEST_SUITE_P(Tga, TgaReaderTest,
                         ::testing::Values(TgaCase{"Rgb24", 3}, TgaCase{"Rgba32", 4}));

TEST_P(TgaReaderTest, ATopLeftOriginGivesTheSamePictureAsABottomLeftOne) {
    const int channels = GetParam().channels;
    // An odd height keeps its middle row in place, an even one swaps every row.
    for (const int height : {3, 4}) {
        // Each failure is tagged with the height being tried.
        SCOPED_TRACE(height);
        const Bytes bottomLeft = content::texture::EncodeTga(Gradient(4, height, channels));
        // The same picture stored top row first, with the descriptor's origin bit set.
        Bytes topLeft(bottomLeft.begin(), bottomLeft.begin() + 18);
        // Bit 5 of the image descriptor byte marks the origin as top left.
        topLeft[17] |= 0x20;
        const std::size_t rowBytes = 4u * static_cast<std::size_t>(channels);
        // bottomLeft stores the picture's top row last, so walking its rows from last to first
        // writes the top row first.
        for (int row = height - 1; row >= 0; --row) {
            const auto first =
                bottomLeft.begin() + 18 + static_cast<std::ptrdiff_t>(row * rowBytes);
            topLeft.insert(topLeft.end(), first, first + static_cast<std::ptrdiff_t>(rowBytes));
        }
        TgaImage fromBottom;
        TgaImage fromTop;
        ASSERT_TRUE(DecodeTga(bottomLeft.data(), bottomLeft.size(), fromBottom));
        ASSERT_TRUE(DecodeTga(topLeft.data(), topLeft.size(), fromTop));
        // Equal pixel buffers show the reader flips top-left files into the same bottom-first
        // order it keeps for bottom-left ones.
        EXPECT_EQ(fromTop.pixels, fromBottom.pixels);
    }
}

struct RefusedTga {
    const char* name;
    // Offsets follow the TGA header: 0 ID length, 1 colour-map type, 2 image type, 12 and 14 the
    // low bytes of width and height, 16 bits per pixel.
    size_t offset;  // byte of the header to change
    std::uint8_t value;
};
void PrintTo(const RefusedTga& c, std::ostream* out) {
    *out << c.name;
}

class RefusedTgaTest : public ::testing::TestWithParam<RefusedTga> {};

TEST_P(RefusedTgaTest, IsRefused) {
    Bytes bytes = content::texture::EncodeTga(Gradient(4, 4));
    // Exactly one header byte is changed per case; everything else stays a valid 4 x 4 file.
    bytes[GetParam().offset] = GetParam().value;
    TgaImage image;
    EXPECT_FALSE(DecodeTga(bytes.data(), bytes.size(), image));
    // A refused file must leave the output's pixels empty.
    EXPECT_TRUE(image.pixels.empty());
}

// In the image type byte, 10 selects run-length true colour and 1 selects colour-mapped; neither
// is accepted. Width's high byte stays 0, so writing 0xFF to byte 12 gives width 255.
INSTANTIATE_TEST_SUITE_P(
    Tga, RefusedTgaTest,
    ::testing::Values(RefusedTga{"RunLengthEncoded", 2, 10}, RefusedTga{"ColourMapped", 2, 1},
                      RefusedTga{"HasColourMap", 1, 1}, RefusedTga{"HasImageId", 0, 4},
                      RefusedTga{"SixteenBits", 16, 16}, RefusedTga{"ZeroWidth", 12, 0},
                      RefusedTga{"ZeroHeight", 14, 0},
                      // 255 x 4 pixels need more bytes than the file holds.
                      RefusedTga{"WiderThanItsPixels", 12, 0xFF}));

TEST(TgaReaderTest, HugeSizesAreRefusedBeforeAllocating) {
    Bytes bytes = content::texture::EncodeTga(Gradient(2, 2));
    // The file still holds only 2 x 2 pixels, so the size has to be refused from the header alone.
    bytes[12] = bytes[13] = bytes[14] = bytes[15] = 0xFF;  // 65535 x 65535
    TgaImage image;
    EXPECT_FALSE(DecodeTga(bytes.data(), bytes.size(), image));
}

// A picture may be as wide or as tall as the largest side and no more, in every reader.
TEST(PictureSideCapTest, ASideAtTheCapIsReadAndOneMoreRefused) {
    // Each shape is tried with all three encoders and decoders.
    constexpr int kSide = platform::kMaxImageSide;
    for (const auto& [width, height] : {std::pair{kSide, 1}, std::pair{1, kSide},
                                        std::pair{kSide + 1, 1}, std::pair{1, kSide + 1}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // A picture is accepted only when both sides are within the cap. One side at kSide + 1
        // must be refused by every reader.
        const bool taken = width <= kSide && height <= kSide;
        const Image picture(width, height, 3);
        const Bytes tga = content::texture::EncodeTga(picture);
        TgaImage tgaImage;
        EXPECT_EQ(DecodeTga(tga.data(), tga.size(), tgaImage), taken);
        Bytes jpeg;
        std::string error;
        // The JPEG encoder must accept even the oversized shape, so the refusal tested below comes
        // from the decoder.
        ASSERT_TRUE(content::texture::EncodeJpeg(picture, 90, jpeg, error)) << error;
        JpegImage jpegImage;
        EXPECT_EQ(DecodeJpeg(jpeg.data(), jpeg.size(), jpegImage, error), taken) << error;
        const Bytes bmp = content::texture::EncodeBmp(picture);
        platform::RgbImage bmpImage;
        EXPECT_EQ(platform::DecodeBmp(bmp.data(), bmp.size(), bmpImage, error), taken) << error;
    }
}

// A BMP header that declares a huge picture is refused by its header alone, before the
// platform's reader would allocate the picture it declares (here 2 GiB pixels a side).
TEST(PictureSideCapTest, AHugeBmpIsRefusedByItsHeader) {
    // The cap must hold for both the positive-height and the negative-height layouts.
    for (const bool topDown : {false, true}) {
        Bytes bmp = content::texture::EncodeBmp(Gradient(2, 2), topDown);
        const std::int32_t height = topDown ? -0x7FFFFFFF : 0x7FFFFFFF;
        for (int i = 0; i < 4; ++i) {
            // Width sits in bytes 18 to 21 and height in 22 to 25, both little-endian. The height
            // bytes carry the sign that marks a top-down file.
            bmp[18 + i] = static_cast<std::uint8_t>(0x7FFFFFFF >> (8 * i));
            bmp[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
        }
        platform::RgbImage image;
        std::string error;
        EXPECT_FALSE(platform::DecodeBmp(bmp.data(), bmp.size(), image, error));
        // The exact message is checked, so the refusal must come from the size check and not some
        // later failure.
        EXPECT_EQ(error, "BMP size out of range");
        EXPECT_TRUE(image.pixels.empty());
    }
}

// Every prefix of a good file is refused or read, never read past, and never crashes.
TEST(BrokenPicturesTest, EveryTruncationOfEachFormatIsRefusedCleanly) {
    const Image picture = Gradient(6, 5);
    Bytes jpeg;
    std::string error;
    ASSERT_TRUE(content::texture::EncodeJpeg(picture, 80, jpeg, error));
    const Bytes bmp = content::texture::EncodeBmp(picture);
    const Bytes tga = content::texture::EncodeTga(picture);
    // Lengths run from 0 up to one byte short of the whole file, so no cut copy is ever complete.
    for (size_t length = 0; length < bmp.size(); ++length) {
        platform::RgbImage image;
        const Bytes cut(bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(platform::DecodeBmp(cut.data(), cut.size(), image, error)) << length;
    }
    for (size_t length = 0; length < tga.size(); ++length) {
        TgaImage image;
        const Bytes cut(tga.begin(), tga.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DecodeTga(cut.data(), cut.size(), image)) << length;
    }
    for (size_t length = 0; length < jpeg.size(); ++length) {
        // libjpeg pads a stream cut inside its scan with grey; a cut header is an error.
        JpegImage image;
        const Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(length));
        // A JPEG cut inside its scan may still decode. When it does, the buffer must hold the full
        // 6 * 5 * 3 = 90 bytes.
        if (DecodeJpeg(cut.data(), cut.size(), image, error)) {
            EXPECT_EQ(image.pixels.size(), 6u * 5u * 3u) << length;
        }
    }
}

TEST(BrokenPicturesTest, GarbageIsRefusedByEveryReader) {
    Bytes garbage(600);
    // The bytes follow i * 7 + 3 modulo 256, so every run sees the same sequence.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7 + 3);
    // Each start is one format's opening bytes: BMP's signature, a JPEG start-of-image plus APP0
    // marker, and a TGA header with image type 2. Each is set over the garbage, and all three
    // readers must refuse the result.
    for (Bytes start : {Bytes{'B', 'M'}, Bytes{0xFF, 0xD8, 0xFF, 0xE0}, Bytes{0, 0, 2}}) {
        Bytes bytes = garbage;
        std::copy(start.begin(), start.end(), bytes.begin());
        std::string error;
        platform::RgbImage bmp;
        JpegImage jpeg;
        TgaImage tga;
        EXPECT_FALSE(platform::DecodeBmp(bytes.data(), bytes.size(), bmp, error));
        EXPECT_FALSE(DecodeJpeg(bytes.data(), bytes.size(), jpeg, error));
        // The JPEG reader must explain its refusal.
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(DecodeTga(bytes.data(), bytes.size(), tga));
    }
}

TEST(BrokenPicturesTest, AnOversizedBmpHeaderIsRefusedBeforeDecoding) {
    Bytes bytes = content::texture::EncodeBmp(Gradient(2, 2));
    bytes[18] = 0xFF;  // width 0x00FF0002... far beyond any texture
    // Byte 20 is the third byte of the little-endian width.
    bytes[20] = 0xFF;
    platform::RgbImage image;
    std::string error;
    EXPECT_FALSE(platform::DecodeBmp(bytes.data(), bytes.size(), image, error));
    EXPECT_TRUE(image.pixels.empty());
}

TEST(ColourKeyTest, PixelsAtOrBelowTheKeyInEveryChannelBecomeTransparent) {
    const int key[3] = {2, 2, 2};
    const unsigned char rgb[] = {2, 2, 2, 3, 0, 0, 0, 0, 0, 1, 2, 3, 200, 100, 50};
    // Five RGB pixels become 20 RGBA bytes. Alpha is 0 only when every channel is at or below its
    // key value.
    const std::vector<unsigned char> rgba = ApplyColourKey(rgb, 5, key);
    ASSERT_EQ(rgba.size(), 20u);
    // Worked through: (2,2,2) and (0,0,0) are at or under the key, so alpha is 0. (3,0,0) has red
    // over the key, (1,2,3) blue, and (200,100,50) all three, so their alpha is 255.
    const int alphas[] = {0, 255, 0, 255, 255};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rgba[i * 4 + 3], alphas[i]) << "pixel " << i;
        // The colour channels are copied through unchanged.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rgba[i * 4 + c], rgb[i * 3 + c]);
    }
}

// The manager's readers pick by the name's extension, except the TGA one.
struct NameCase {
    // The bmp and jpeg fields give whether LoadBMP and LoadJPEG, respectively, should accept the
    // file.
    const char* name;
    const char* file;
    bool bmp;
    bool jpeg;
};
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class ReaderNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReaderNameTest, TheExtensionDecidesWhichReaderReadsIt) {
    TempDir folder;
    const std::string name = GetParam().file;
    Bytes bytes;
    // The bytes follow the name: BMP data for a .bmp or .BMP name, JPEG data otherwise. This way
    // each accepted load really parses its own format.
    if (name.find(".bmp") != std::string::npos || name.find(".BMP") != std::string::npos) {
        bytes = content::texture::EncodeBmp(Gradient(4, 4));
    } else {
        std::string error;
        ASSERT_TRUE(content::texture::EncodeJpeg(Gradient(4, 4), 90, bytes, error));
    }
    const auto path = folder.Write(name, std::string(bytes.begin(), bytes.end())).string();
    TextureManager manager;
    // Each loader is tried on the same file. A non-null result only where the case expects one
    // shows that the name, not the content, picks the reader.
    EXPECT_EQ(manager.LoadBMP(path.c_str()) != nullptr, GetParam().bmp);
    EXPECT_EQ(manager.LoadJPEG(path.c_str()) != nullptr, GetParam().jpeg);
}

// The all-lower and all-upper extensions are accepted, but "wall.Jpg" is taken by neither loader.
INSTANTIATE_TEST_SUITE_P(Names, ReaderNameTest,
                         ::testing::Values(NameCase{"LowerBmp", "a.bmp", true, false},
                                           NameCase{"UpperBmp", "a.BMP", true, false},
                                           NameCase{"UpperJpg", "wall.JPG", false, true},
                                           NameCase{"Jpeg", "wall.jpeg", false, true},
                                           NameCase{"MixedCaseJpgPassesNoNameTest", "wall.Jpg",
                                                    false, false}));

TEST(TgaManagerTest, TheTgaReaderLooksOnlyAtTheContentAndKeepsThePixels) {
    TempDir folder;
    const Bytes bytes = content::texture::EncodeTga(Gradient(2, 2, 4));
    // The .dat name shows no extension is checked before the TGA reader parses the file.
    const auto path = folder.Write("picture.dat", std::string(bytes.begin(), bytes.end())).string();
    TextureManager manager;
    ASSERT_TRUE(manager.LoadTGA(path.c_str()));
    // 32 bits gives GL_RGBA, and 2 * 2 * 4 = 16 pixel bytes.
    EXPECT_EQ(manager.tgaBitsPerPixel, 32);
    EXPECT_EQ(manager.tgaFormat, static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(manager.tgaWidth, 2);
    EXPECT_EQ(manager.tgaPixels.size(), 16u);
    // A refused file leaves the last picture in place.
    const auto bad = folder.Write("bad.tga", "not a picture").string();
    // The refused load keeps the earlier 16 bytes instead of clearing them.
    EXPECT_FALSE(manager.LoadTGA(bad.c_str()));
    EXPECT_EQ(manager.tgaPixels.size(), 16u);
    // A path that does not exist is refused too.
    EXPECT_FALSE(manager.LoadTGA((folder.path / "missing.tga").string().c_str()));
}

}  // namespace
