#include "editor/toggles.h"

#include "editor/picture_commands.h"
#include "editor/refresh.h"

namespace glimmer {

void ToggleFullPaletteWindow(Editor& e) {
    e.windows.Panel_Color = !e.windows.Panel_Color;
}
void ToggleBorderPaletteWindow(Editor& e) {
    e.windows.Panel_Border = !e.windows.Panel_Border;
}

void ToggleCharGrid(Editor& e) {
    e.view.CharGridOn = !e.view.CharGridOn;
    RefreshCanvas(e, true);
}

void TogglePixelGrid(Editor& e) {
    e.view.PixelGridOn = !e.view.PixelGridOn;
    RefreshCanvas(e, true);
}

void TogglePixFlag(Editor& e) {
    e.mode.pix = !e.mode.pix;
    ForgetLastPaintPosition(e);
}

void ToggleRgbFlag(Editor& e) {
    e.mode.rgb = !e.mode.rgb;
    ForgetLastPaintPosition(e);
}

}  // namespace glimmer
