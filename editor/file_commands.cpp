/*
 * Carries pictures between files and the editor. A load or import reads the whole file first, then
 * StoreReadPicture opens an undo step and swaps the picture in, then the zoom is reset and the
 * listeners are told. An import closes that undo step, while LoadMgs drops the history instead.
 * The writers take a const editor and hand its picture, in most cases with the border codes, to
 * the format functions.
 */
#include "editor/file_commands.h"

#include "editor/palette_controller.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/zoom.h"

namespace glimmer {

void WriteZxFile(const Editor& e, ZxFileKind kind, const ZxExportOptions& options, const std::string& path) {
    ZxFileBytes bytes;
    try {
        bytes = ZxFileFor(kind, e.picture, e.border.codes(), options);
    } catch (const FileError&) {
        // Passes on unchanged; only the errors caught below still need the path added.
        throw;
    } catch (const Error& error) {
        throw FileError(path, error.what());
    }
    WriteFileAtomically(path, bytes);
}

// The snapshot must come first, while the old planes and char height are still in place. The undo
// step stays open for the caller to close or clear.
void StoreReadPicture(Editor& e, const ReadPicture& read) {
    TakeUndoSnapshot(e);
    e.picture.planes = read.planes;
    e.picture.CharHeight = read.CharHeight;
    ForgetLastPaintPosition(e);
    // The selection belongs to the picture replaced; the refresh that follows wipes its
    // frame.
    e.selection.Active = false;
}

void LoadMgs(Editor& e, const std::string& path) {
    const ReadMgs read = ReadMgsFile(path);
    StoreReadPicture(e, read.picture);
    // A file without a border, or with one the table lacks, leaves the current border selected.
    if (read.border) {
        if (const std::optional<BorderCell> cell = FindBorderCell(*read.border))
            SelectBorder(e, cell->column, cell->row);
    }
    // Through zoom 2 and back, so that the canvas is laid out and drawn afresh.
    SetZoom(e, 2);
    RefreshCanvas(e, true);
    SetZoom(e, 1);
    e.tell(WholePictureChanged(true));
    // Undo never leaves the file opened.
    ClearUndoHistory(e);
}

void WriteMgsFile(const Editor& e, const std::string& path) {
    WriteMgsFile(e.picture, e.border.codes(), path);
}

void ImportZxScreenFile(Editor& e, const std::string& path, bool withHeader, ZxScreenKind kind) {
    const ReadPicture read = ReadZxScreenFile(path, withHeader, kind);
    StoreReadPicture(e, read);
    SetZoom(e, 1);
    e.tell(WholePictureChanged(true));
    CloseUndoStep(e);
}

void ImportMgFile(Editor& e, const std::string& path) {
    const ReadPicture read = ReadMgFile(path);
    StoreReadPicture(e, read);
    SetZoom(e, 1);
    e.tell(WholePictureChanged(true));
    CloseUndoStep(e);
}

void WriteMgFile(const Editor& e, const std::string& path) {
    WriteMgFile(e.picture, e.border.codes(), path);
}

void WriteMg1File(const Editor& e, const std::string& path) {
    WriteMg1File(e.picture, e.border.codes(), path);
}

void WriteImgFile(const Editor& e, const std::string& path) {
    WriteImgFile(e.picture, path);
}

std::optional<EmulatorPreviewFiles> WriteEmulatorPicture(const Editor& e) {
    return WriteEmulatorPicture(e.picture, e.border.codes(), e.ProgramDir);
}

}  // namespace glimmer
