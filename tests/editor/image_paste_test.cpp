// Paste image on the editor: the cells it writes, and only those.
#include "editor/image_paste.h"

#include <gtest/gtest.h>

#include "editor/picture_commands.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

TEST(ImagePasteArea, IsTheSelectionsCellsOrTheWholePicture) {
    const struct {
        int charHeight;
        bool active;
        int left, top, width, height;
        Rect area;  // byte columns and lines
    } cases[] = {
        {8, false, 3, 3, 2, 2, {0, 0, 32, 192}},
        {8, true, 4, 2, 8, 3, {4, 16, 8, 24}},
        {4, true, 10, 5, 3, 2, {10, 20, 3, 8}},
        {1, true, 10, 13, 4, 2, {10, 13, 4, 2}},  // inner columns of 8x1: single lines
        {1, true, 6, 13, 4, 2, {6, 8, 4, 8}},     // touching the outer columns: whole 8x8 cells
        {1, true, 22, 17, 4, 8, {22, 16, 4, 16}},
        {8, true, 30, 22, 5, 5, {30, 176, 2, 16}},  // clipped to the picture
    };
    for (const auto& c : cases) {
        Editor e;
        e.picture.CharHeight = static_cast<std::uint8_t>(c.charHeight);
        e.selection = {c.active, c.left, c.top, c.width, c.height};
        const Rect got = ImagePasteArea(e);
        EXPECT_TRUE(got.x == c.area.x && got.y == c.area.y && got.w == c.area.w && got.h == c.area.h)
            << c.charHeight << " " << c.left << "," << c.top << ": " << got.x << " " << got.y << " " << got.w
            << " " << got.h;
    }
}

// Outside the area nothing changes; inside, the cells are the conversion's; undo gives
// back the picture before.
TEST(PasteImage, WritesTheAreaOnlyAsOneUndoStep) {
    RgbImage image{30, 20, std::vector<Rgb>(600)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = MakeRgb(static_cast<int>(i * 7 % 256), static_cast<int>(i % 30 * 8), 90);
    Editor e;
    e.picture = test::PatternedPicture(1);
    const Planes before = e.picture.planes;
    e.selection = {true, 6, 13, 4, 2};
    PasteImage(e, image);
    ConvertOptions o;
    o.charHeight = 1;
    Picture expected;
    ConvertScreenImage(FitToRect(image, FitMode::Fit, 48, 8, 32, 8), o, expected);
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y) {
                const bool inside = c >= 6 && c < 10 && y >= 8 && y < 16;
                const Screen& want = inside ? expected.screen(k) : before.screen[static_cast<std::size_t>(k)];
                const Screen& got = e.picture.screen(k);
                ASSERT_EQ(got.pixel(c, y), want.pixel(c, y)) << k << " " << c << "," << y;
                ASSERT_EQ(got.paper(c, y), want.paper(c, y)) << k << " " << c << "," << y;
                ASSERT_EQ(got.ink(c, y), want.ink(c, y)) << k << " " << c << "," << y;
            }
    EXPECT_FALSE(e.picture.planes == before);
    EXPECT_TRUE(test::BeforeLastUndoStep(e) == before);
}

}  // namespace
}  // namespace glimmer
