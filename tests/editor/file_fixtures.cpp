/*
 * Prepares an editor whose state is unlike a fresh one, and runs a command on it that must throw a
 * FileError. A record taken before the command is compared with one taken after, so any recorded
 * part that moved fails the test.
 */
#include "tests/editor/file_fixtures.h"

#include <memory>

#include "editor/file_commands.h"
#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "tests/support/fixtures.h"

namespace glimmer::test {

void PrepareEditor(Editor& e, int charHeight) {
    e.picture = PatternedPicture(charHeight);
    SelectBorder(e, 4, 1);
    SetZoom(e, 3);
    RefreshCanvas(e, true);
    e.LastPaintPosition = {3, 4, 5, 6};
    // One step to take back and one to do again.
    TakeUndoSnapshot(e);
    // Flipping a bit changes the byte whatever it held, so the step is never empty.
    e.picture.screen(1).pixel(3, 3) ^= 0x10;
    Undo(e);
    // Set again after Undo, so the record starts from known values.
    e.LastPaintPosition = {3, 4, 5, 6};
}

std::string ExpectRefused(int charHeight, const std::string& path,
                          const std::function<void(Editor&)>& command, const std::string& what) {
    const auto e = std::make_unique<Editor>();
    PrepareEditor(*e, charHeight);
    const EditorRecord before(*e);
    std::string message;
    try {
        command(*e);
        ADD_FAILURE() << what << ": " << path << " accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), path) << what;
        message = error.what();
    }
    // Checked even when the file was wrongly accepted.
    EXPECT_TRUE(EditorRecord(*e) == before) << what << ": the editor changed";
    return message;
}

}  // namespace glimmer::test
