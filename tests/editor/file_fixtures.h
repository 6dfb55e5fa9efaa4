// The editor's file commands: a record of the editor state a refused file must leave
// alone, and an editor made ready to show that nothing moved.
#pragma once

#include <functional>
#include <string>

#include "editor/editor.h"
#include "tests/formats/format_fixtures.h"

namespace glimmer::test {

// The parts of the editor a refused file must not change.
struct EditorRecord {
    Planes planes;
    std::size_t undoSteps;
    std::size_t redoSteps;
    std::size_t undoBytes;
    int charHeight;
    int borderColumn;
    int borderRow;
    Rgb borderColour;
    int zoom;
    int pixelScale;
    Rect canvasPanel;
    PaintPosition lastPaint;
    std::uint64_t renderGeneration;  // no render, so no part-drawn canvas either
    Rgb borderPaletteCorner;

    explicit EditorRecord(const Editor& e)
        : planes(e.picture.planes),
          undoSteps(e.undoHistory.undoCount()),
          redoSteps(e.undoHistory.redoCount()),
          undoBytes(e.undoHistory.bytes()),
          charHeight(e.picture.CharHeight),
          borderColumn(e.border.BorderColumn),
          borderRow(e.border.BorderRow),
          borderColour(e.border.BorderPreviewColour),
          zoom(e.view.ZoomLevel),
          pixelScale(e.view.PixelScale),
          canvasPanel(e.layout.panel),
          lastPaint(e.LastPaintPosition),
          renderGeneration(e.buffers.generation),
          borderPaletteCorner(e.palettes.Img_Palette_Border.pixel(16 * e.border.BorderColumn + 4,
                                                                  16 * e.border.BorderRow + 4)) {}
    friend bool operator==(const EditorRecord&, const EditorRecord&) = default;
};

// An editor holding a picture that is not the start-up one, at zoom 3 with border cell (4, 1).
void PrepareEditor(Editor& e, int charHeight);

// Run a file command that must refuse the file at `path` on an editor made ready by
// PrepareEditor(charHeight): it must throw a FileError naming that file and leave the
// editor exactly as it was. Returns the error's whole message ("" when it was accepted,
// which has failed the test already); `what` names the case in failures.
std::string ExpectRefused(int charHeight, const std::string& path,
                          const std::function<void(Editor&)>& command, const std::string& what = "");

}  // namespace glimmer::test
