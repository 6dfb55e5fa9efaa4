// Whether the picture has changes not yet saved, and the files a picture can come from
// by their extension.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "editor/editor.h"
#include "formats/file_io.h"

namespace glimmer {

// Save: the picture as it is now is the saved one (the undo history's saved place).
// Open and New need no call: they start the history afresh at the picture they bring.
void RememberSaved(Editor& e);
// Whether the picture stands elsewhere in the undo history than where it was last
// saved, opened or made new.
bool IsModified(const Editor& e);

// Every kind of file the editor opens or imports, by its extension (any letter case).
enum class OpenKind : std::uint8_t { None, Mgs, Scr, HobetaScr, Img, HobetaImg, Mg };
OpenKind OpenKindOf(const std::string& path);

// Open or import the file as its kind says; a kind the editor does not read throws
// FileError naming the file.
void OpenFileOfKind(Editor& e, const std::string& path, OpenKind kind);

// The picture as MGS bytes, the way Save writes it.
Bytes PictureBytes(const Editor& e);
// Take a picture from MGS bytes (a recovery file): everything checked first, then
// the planes, char height and border, zoom 1 and a fresh render.
void RestorePictureBytes(Editor& e, const Bytes& bytes, const std::string& path);

}  // namespace glimmer
