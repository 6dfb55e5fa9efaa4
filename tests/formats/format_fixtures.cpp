#include "tests/formats/format_fixtures.h"

#include "editor/file_commands.h"
#include "editor/palette_controller.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "formats/mgs.h"
#include "tests/support/fixtures.h"

namespace glimmer::test {

void PrepareEditor(Editor& e, int charHeight) {
    e.picture = PatternedPicture(charHeight);
    SelectBorder(e, 4, 1);
    SetZoom(e, 3);
    RefreshCanvas(e, true);
    e.LastPaintPosition = {3, 4, 5, 6};
}

}  // namespace glimmer::test
