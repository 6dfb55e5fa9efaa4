#include "editor/image_paste.h"

#include <algorithm>

#include "editor/picture_commands.h"
#include "editor/refresh.h"

namespace glimmer {

Rect ImagePasteArea(const Editor& e) {
    const SelectionState& s = e.selection;
    if (!s.Active) return {0, 0, kByteColumns, kPictureHeight};
    const int h = e.picture.CharHeight;
    const int c0 = std::clamp(s.Left, 0, kByteColumns), c1 = std::clamp(s.Left + s.Width, 0, kByteColumns);
    int y0 = std::clamp(s.Top * h, 0, kPictureHeight),
        y1 = std::clamp((s.Top + s.Height) * h, 0, kPictureHeight);
    // An outer cell of an 8x1 picture has one pair for its eight lines: it is pasted whole.
    if (h == 1 && (IsOuterColumn(c0) || IsOuterColumn(c1 - 1))) {
        y0 = y0 / 8 * 8;
        y1 = std::min(kPictureHeight, (y1 + 7) / 8 * 8);
    }
    return {c0, y0, c1 - c0, y1 - y0};
}

void PasteImage(Editor& e, const RgbImage& image, ConvertOptions options) {
    const Rect area = ImagePasteArea(e);
    if (area.empty()) return;
    options.charHeight = e.picture.CharHeight;
    options.mix = e.view.mixModel;
    Picture converted;
    ConvertScreenImage(FitToRect(image, options.fit, 8 * area.x, area.y, 8 * area.w, area.h), options,
                       converted);
    TakeUndoSnapshot(e);
    for (int k = 0; k < 2; ++k) {
        const Screen& from = converted.screen(k);
        Screen& to = e.picture.screen(k);
        for (int c = area.x; c < area.right(); ++c)
            for (int y = area.y; y < area.bottom(); ++y) {
                to.pixel(c, y) = from.pixel(c, y);
                to.setPair(c, y, from.paper(c, y), from.ink(c, y));
            }
    }
    ForgetLastPaintPosition(e);
    // Told as the whole picture: the canvas is drawn afresh, without the frame.
    e.tell(WholePictureChanged());
    CloseUndoStep(e);
}

}  // namespace glimmer
