// The application icon, drawn at any size: four ZX colour cells on a dark tile, the
// last one the mix of two screens' colours. resources/desktop/glimmerdraw.svg is the
// same drawing.
#pragma once

#include <QImage>

namespace glimmer::ui {

QImage DrawAppIcon(int size);

}  // namespace glimmer::ui
