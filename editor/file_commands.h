// The file commands on the editor: each reads or writes through the pure layouts of
// formats/ and applies what it read (planes, char height, border, zoom, refresh). A
// file that cannot be read changes nothing.
#pragma once

#include <optional>
#include <string>

#include "editor/editor.h"
#include "formats/emulator.h"
#include "formats/img.h"
#include "formats/mg.h"
#include "formats/mgs.h"
#include "formats/zx_screen.h"
#include "zxprog/zx_export.h"

namespace glimmer {

// What every import and load ends with once the file has been accepted: an undo step
// begun (the border a load brings belongs to it), the new planes, the last painted
// point forgotten, the selection ended.
void StoreReadPicture(Editor& e, const ReadPicture& read);

// Open: the file's picture, char height and (when the table holds it) border cell,
// then the view back at zoom 1 with a fresh render, and the undo history started
// afresh with the file's picture as the saved place.
void LoadMgs(Editor& e, const std::string& path);
// Save: write the picture to exactly this path.
void WriteMgsFile(const Editor& e, const std::string& path);

// Replace the picture with the file's screens: char height 8, zoom 1, fresh render.
void ImportZxScreenFile(Editor& e, const std::string& path, bool withHeader, ZxScreenKind kind);

// Replace the picture with the file's: its char height, zoom 1, fresh render. The
// border pair stays.
void ImportMgFile(Editor& e, const std::string& path);
// Write the picture in the layout of its char height.
void WriteMgFile(const Editor& e, const std::string& path);
// Write the MG1 layout; only a picture of char height 1 has it.
void WriteMg1File(const Editor& e, const std::string& path);

void WriteImgFile(const Editor& e, const std::string& path);

// Write the picture as a ZX file of this kind (a program that shows it, or one screen);
// what cannot be written throws an error that names the file.
void WriteZxFile(const Editor& e, ZxFileKind kind, const ZxExportOptions& options, const std::string& path);

// Write the emulator preview's picture file into the zxview folder beside the program;
// nothing for a char height without a row. A file that cannot be written throws.
std::optional<EmulatorPreviewFiles> WriteEmulatorPicture(const Editor& e);

}  // namespace glimmer
