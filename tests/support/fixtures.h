// Fixtures of the editor's tests: the pictures of pictures.h and what needs an editor.
#pragma once

#include "editor/editor.h"
#include "tests/support/pictures.h"

namespace glimmer::test {

// The planes the last undo step began from: undone, read, and redone again.
Planes BeforeLastUndoStep(Editor& e);

}  // namespace glimmer::test
