// The desktop's clipboard: the copied cells go there as an image, as shown, so that
// they paste into other programs; an image found there can be pasted in.
#pragma once

#include <QImage>

#include "convert/source_image.h"

namespace glimmer {

struct Editor;

// The copied rectangle of the picture as the editor shows it, mixed, 1:1.
QImage ClipImage(const Editor& e);
// ClipImage on the system clipboard.
void PutClipOnSystemClipboard(const Editor& e);
// The system clipboard's image; a null image when it holds none.
QImage SystemClipboardImage();

}  // namespace glimmer
