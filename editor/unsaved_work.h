// Whether the picture differs from the one last opened, saved or made new, and the
// files a picture can come from by their extension.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "editor/editor.h"
#include "formats/file_io.h"

namespace glimmer {

// The picture as it was when last opened, saved or made new. Comparing the whole
// picture after each event is exact whatever undo and redo did in between.
struct SavedCopy {
    Picture picture;
    int borderColumn = 0;
    int borderRow = 0;
    // A picture brought back from a recovery file is unsaved even where it happens to
    // equal the copy.
    bool forcedModified = false;
};

// The editor's picture, char height and border are now the saved ones.
void RememberSaved(SavedCopy& saved, const Editor& e);
bool IsModified(const SavedCopy& saved, const Editor& e);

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
