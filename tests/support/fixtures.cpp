/*
 * Copies the planes between Undo and Redo, so the Redo leaves the copy alone.
 */
#include "tests/support/fixtures.h"

#include "editor/picture_commands.h"

namespace glimmer::test {

Planes BeforeLastUndoStep(Editor& e) {
    Undo(e);
    const Planes before = e.picture.planes;
    Redo(e);
    return before;
}

}  // namespace glimmer::test
