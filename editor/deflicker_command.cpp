/*
 * Runs Deflicker on a copy of the picture and takes the result over, as one undo step, only if
 * some cell changed. The report it returns also supplies the figures for DeflickerMessage.
 */
#include "editor/deflicker_command.h"

#include <cstdio>

#include "editor/image_paste.h"
#include "editor/picture_commands.h"

namespace glimmer {

Rect DeflickerArea(const Editor& e) {
    // The selection's cells as Paste image takes them: byte columns and lines.
    const Rect cells = ImagePasteArea(e);
    // Only x and width are in byte columns: column 2, width 3 becomes pixel 16, width 24.
    return {8 * cells.x, cells.y, 8 * cells.w, cells.h};
}

DeflickerReport DeflickerPicture(Editor& e, float tolerance) {
    DeflickerOptions options;
    options.tolerance = tolerance;
    options.mix = e.view.mixModel;
    const Rect area = DeflickerArea(e);
    if (area.empty()) return {};
    // Working on a copy means an exception or an unchanged result leaves the picture and its undo
    // history untouched.
    Picture steadier = e.picture;
    const DeflickerReport report = Deflicker(steadier, area, options);
    if (report.cellsChanged == 0) return report;
    const Planes before = e.picture.planes;
    TakeUndoSnapshot(e);
    e.picture.planes = steadier.planes;
    ForgetLastPaintPosition(e);
    PictureChange change = CellsChanged(report.cells);
    // Points at a local copy, so a listener may use it only during the tell.
    change.before = &before;
    e.tell(change);
    CloseUndoStep(e);
    return report;
}

std::string DeflickerMessage(const DeflickerReport& r) {
    const int cells = r.cellsChanged;
    char text[256];
    if (r.cellsChanged == 0) {
        std::snprintf(text, sizeof text,
                      "No cell got steadier within the tolerance: the mean flicker stays %.3f.",
                      r.flickerBefore);
    } else {
        // A zero mean before would divide by zero, so it counts as 0 % less; 0.200 before and
        // 0.150 after gives 25 %.
        const double less = r.flickerBefore > 0 ? 100.0 * (1.0 - r.flickerAfter / r.flickerBefore) : 0.0;
        std::snprintf(text, sizeof text,
                      "Mean flicker %.3f before, %.3f after (%.0f %% less); %d %s changed.", r.flickerBefore,
                      r.flickerAfter, less, cells, cells == 1 ? "cell" : "cells");
    }
    return text;
}

}  // namespace glimmer
