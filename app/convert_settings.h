// The Import image window's options as the editor's settings file keeps them between
// runs ("import/..." keys), in the words the converter's options take.
#pragma once

#include "convert/convert.h"

namespace glimmer {

// The options last stored; each one never stored, or stored out of its range, has its
// default. The char height is not kept: the window takes the picture's.
ConvertOptions StoredConvertOptions();
void StoreConvertOptions(const ConvertOptions& options);

}  // namespace glimmer
