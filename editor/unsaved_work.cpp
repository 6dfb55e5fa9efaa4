/*
 * Asks the editor whether the picture stands at its saved place, sends a path to the right reader
 * by its extension, and turns the picture into MGS bytes and back. OpenKindOf names the kind and
 * OpenFileOfKind acts on it, so a new kind needs a branch in both. RestorePictureBytes reads what
 * PictureBytes makes, and leaves the picture marked as not saved.
 */
#include "editor/unsaved_work.h"

#include "editor/file_commands.h"
#include "editor/palette_controller.h"
#include "editor/zoom.h"
#include "model/file_name.h"

namespace glimmer {

void RememberSaved(Editor& e) {
    e.markSaved();
}

bool IsModified(const Editor& e) {
    return e.modified();
}

OpenKind OpenKindOf(const std::string& path) {
    // The dot is part of what is compared: "A.SCR" becomes ".scr" and gives Scr, while ".$scr" is
    // a kind of its own.
    const std::string ext = LowerExtension(path);
    if (ext == ".mgs") return OpenKind::Mgs;
    if (ext == ".scr") return OpenKind::Scr;
    if (ext == ".$scr") return OpenKind::HobetaScr;
    if (ext == ".img") return OpenKind::Img;
    if (ext == ".$img") return OpenKind::HobetaImg;
    if (ext == ".mg1" || ext == ".mg2" || ext == ".mg4" || ext == ".mg8") return OpenKind::Mg;
    return OpenKind::None;
}

void OpenFileOfKind(Editor& e, const std::string& path, OpenKind kind) {
    switch (kind) {
        case OpenKind::Mgs:
            LoadMgs(e, path);
            return;
        case OpenKind::Scr:
            // The bool alone tells a Hobeta file from a plain one; the last argument picks the
            // screen kind.
            ImportZxScreenFile(e, path, false, ZxScreenKind::SCR);
            return;
        case OpenKind::HobetaScr:
            ImportZxScreenFile(e, path, true, ZxScreenKind::SCR);
            return;
        case OpenKind::Img:
            ImportZxScreenFile(e, path, false, ZxScreenKind::IMG);
            return;
        case OpenKind::HobetaImg:
            ImportZxScreenFile(e, path, true, ZxScreenKind::IMG);
            return;
        case OpenKind::Mg:
            ImportMgFile(e, path);
            return;
        case OpenKind::None:
            break;
    }
    throw FileError(path, "the editor does not open files of this kind");
}

Bytes PictureBytes(const Editor& e) {
    return MgsBytes(e.picture, e.border.codes());
}

void RestorePictureBytes(Editor& e, const Bytes& bytes, const std::string& path) {
    // Read before the editor is touched, so bytes refused with an exception leave the current
    // picture alone.
    const ReadMgs read = ReadMgsBytes(bytes, path);
    StoreReadPicture(e, read.picture);
    if (read.border) {
        // A border that has no cell in the table is passed over, and the border chosen before
        // stays.
        if (const std::optional<BorderCell> cell = FindBorderCell(*read.border))
            SelectBorder(e, cell->column, cell->row);
    }
    SetZoom(e, 1);
    e.tell(WholePictureChanged(true));
    // Whatever its file holds, the picture restored is not saved, even where it
    // happens to equal the picture the editor started with.
    e.closeStep();
    e.forgetSaved();
}

}  // namespace glimmer
