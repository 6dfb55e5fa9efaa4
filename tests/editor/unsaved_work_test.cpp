// The unsaved-work check, the file kinds by extension, the recovery bytes and the
// wheel zoom around the pointer.
#include <gtest/gtest.h>

#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/unsaved_work.h"
#include "editor/wheel_zoom.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer {
namespace {

// Every part of the picture counts, however it was changed: the planes, the char
// height, the border; a save makes the picture as it is the saved one, and undo or redo
// across the saved place changes the answer.
TEST(UnsavedWork, EveryPartOfThePictureCounts) {
    struct Case {
        const char* what;
        void (*change)(Editor&);
    };
    const Case cases[] = {
        {"the last byte of Screen 1", [](Editor& e) { e.picture.screen(1).pixel(31, 191) ^= 1; }},
        {"an ink of Screen 0", [](Editor& e) { e.picture.screen(0).ink(0, 0) = 3; }},
        {"the char height", [](Editor& e) { e.picture.CharHeight = 4; }},
        {"the border", [](Editor& e) { SelectBorder(e, 2, 1); }},
        {"a step through the hook", [](Editor& e) { ChangeCharHeight(e, 2); }},
    };
    for (const Case& c : cases) {
        Editor e;
        EXPECT_FALSE(IsModified(e)) << c.what;
        c.change(e);
        EXPECT_TRUE(IsModified(e)) << c.what << ": before the history settles";
        SettleUndoHistory(e);
        EXPECT_TRUE(IsModified(e)) << c.what;
        Undo(e);
        EXPECT_FALSE(IsModified(e)) << c.what << ": undone to the saved place";
        Redo(e);
        EXPECT_TRUE(IsModified(e)) << c.what;
        RememberSaved(e);
        EXPECT_FALSE(IsModified(e)) << c.what << ": saved";
        Undo(e);
        EXPECT_TRUE(IsModified(e)) << c.what << ": undone past the saved place";
    }
}

TEST(UnsavedWork, KindsByExtension) {
    const struct {
        const char* path;
        OpenKind kind;
    } cases[] = {
        {"a.mgs", OpenKind::Mgs},        {"/x/A.MGS", OpenKind::Mgs},      {"s.scr", OpenKind::Scr},
        {"s.$SCR", OpenKind::HobetaScr}, {"i.img", OpenKind::Img},         {"i.$img", OpenKind::HobetaImg},
        {"m.mg1", OpenKind::Mg},         {"m.Mg8", OpenKind::Mg},          {"m.mg3", OpenKind::None},
        {"picture", OpenKind::None},     {"dir.mgs/file", OpenKind::None}, {"notes.txt", OpenKind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenKindOf(c.path), c.kind) << c.path;
}

TEST(UnsavedWork, RecoveryBytesRoundTrip) {
    Editor e;
    e.picture = test::PatternedPicture(4);
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y) e.picture.screen(s).setPair(c, y, (c + y) % 15, (s + c) % 15);
    SelectBorder(e, 4, 2);
    const Bytes bytes = PictureBytes(e);

    Editor back;
    SetZoom(back, 3);
    RestorePictureBytes(back, bytes, "recovery.mgs");
    EXPECT_TRUE(back.picture.planes == e.picture.planes);
    EXPECT_EQ(back.picture.CharHeight, 4);
    EXPECT_EQ(back.border.BorderColumn, 4);
    EXPECT_EQ(back.border.BorderRow, 2);
    EXPECT_EQ(back.view.ZoomLevel, 1);

    // A damaged file changes nothing.
    Editor untouched;
    const Planes before = untouched.picture.planes;
    EXPECT_THROW(RestorePictureBytes(untouched, Bytes(bytes.begin(), bytes.begin() + 100), "r.mgs"),
                 FileError);
    EXPECT_TRUE(untouched.picture.planes == before);
    EXPECT_FALSE(IsModified(untouched));
}

// A restored picture is unsaved until it is saved, undo or not, even when it equals
// the picture the editor started with.
TEST(UnsavedWork, RestoredPictureStaysModifiedUntilSaved) {
    for (const bool empty : {false, true}) {
        Editor source;
        if (!empty) source.picture = test::PatternedPicture(2);
        Editor e;
        RestorePictureBytes(e, PictureBytes(source), "recovery.mgs");
        EXPECT_TRUE(IsModified(e)) << empty;
        e.undoHistory.undo(e.picture, UndoBorderOf(e.border));
        EXPECT_TRUE(IsModified(e)) << empty;
        RememberSaved(e);
        EXPECT_FALSE(IsModified(e)) << empty;
    }
}

// Zooming keeps the picture pixel under the pointer under it, within a canvas pixel,
// unless the scroll range cannot reach.
TEST(WheelZoom, KeepsThePixelUnderThePointer) {
    Editor e;
    SetScrollBoxSize(e, 800, 600);
    SetZoom(e, 1);
    const Point pointer{400, 300};
    const auto pictureAt = [&](Point p) {
        const CanvasLayout& l = e.layout;
        return std::pair{(p.x + l.scrollX - l.panel.x - 1) / double(e.view.PixelScale),
                         (p.y + l.scrollY - l.panel.y - 1) / double(e.view.PixelScale)};
    };
    const auto before = pictureAt(pointer);
    for (int level : {2, 3, 4, 3, 1}) {
        ZoomAround(e, level, pointer);
        EXPECT_EQ(e.view.ZoomLevel, level);
        const auto now = pictureAt(pointer);
        EXPECT_NEAR(now.first, before.first, 0.5) << level;
        EXPECT_NEAR(now.second, before.second, 0.5) << level;
    }
    // At the picture's corner the scroll stops at 0.
    ZoomAround(e, 4, {1, 1});
    EXPECT_EQ(e.layout.scrollX, 0);
    EXPECT_EQ(e.layout.scrollY, 0);
    ZoomAround(e, 9, pointer);
    EXPECT_EQ(e.view.ZoomLevel, 4);
}

}  // namespace
}  // namespace glimmer
