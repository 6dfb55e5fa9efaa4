/*
 * Exchanges pictures with the system clipboard. Outgoing, the editor's copied cell block is
 * rendered again from its saved planes and cropped to a QImage; incoming, the clipboard's image is
 * returned as it is.
 */
#include "app/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "editor/editor.h"
#include "render/render_buffers.h"
#include "render/renderer.h"

namespace glimmer {

QImage ClipImage(const Editor& e) {
    const ClipState& clip = e.clip;
    const int h = e.picture.CharHeight;
    // Cells become pixels, 8 wide and CharHeight high, cut to the picture. A clip with left -1 and
    // width 3 spans -8 to 16, so only 0 to 16 remains.
    const int x0 = std::clamp(8 * clip.ClipLeft, 0, kPictureWidth);
    const int x1 = std::clamp(8 * (clip.ClipLeft + clip.ClipWidth), 0, kPictureWidth);
    const int y0 = std::clamp(h * clip.ClipTop, 0, kPictureHeight);
    const int y1 = std::clamp(h * (clip.ClipTop + clip.ClipHeight), 0, kPictureHeight);
    // An empty clip, or one wholly outside the picture, gives a null image.
    if (x1 <= x0 || y1 <= y0) return {};
    // The copy as it was taken: its planes are the whole picture at that time.
    Picture copied;
    copied.planes = clip.ClipPlanes;
    copied.CharHeight = e.picture.CharHeight;
    const auto buffers = std::make_unique<RenderBuffers>();
    buffers->mixModel = e.view.mixModel;  // as the canvas shows it
    RenderPicture(copied, *buffers);
    const Image& mixed = buffers->MixedBuffer;
    QImage image(x1 - x0, y1 - y0, QImage::Format_RGB32);
    for (int y = y0; y < y1; ++y)
        std::copy(mixed.row(y) + x0, mixed.row(y) + x1, reinterpret_cast<Rgb*>(image.scanLine(y - y0)));
    return image;
}

void PutClipOnSystemClipboard(const Editor& e) {
    const QImage image = ClipImage(e);
    // A null image is not sent, so the clipboard keeps its contents.
    if (!image.isNull()) QGuiApplication::clipboard()->setImage(image);
}

QImage SystemClipboardImage() {
    return QGuiApplication::clipboard()->image();
}

}  // namespace glimmer
