#include "tests/formats/format_fixtures.h"

#include "formats/mgs.h"
#include "render/renderer.h"
#include "render/zoom.h"
#include "tests/support/fixtures.h"
#include "ui/palette_controller.h"

namespace glimmer::test {

void PrepareEditor(Editor& e, int charHeight) {
    e.picture = PatternedPicture(charHeight);
    SelectBorder(e, 4, 1);
    SetZoom(e, 3);
    RefreshCanvas(e, true);
    e.LastPaintPosition = {3, 4, 5, 6};
}

}  // namespace glimmer::test
