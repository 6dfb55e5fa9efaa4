// The tools' ids, and what painting, the selection, the clipboard and the status bar
// remember between events.
#pragma once

#include <cstdint>
#include <string>

#include "model/picture.h"
#include "render/image.h"

namespace glimmer {

enum class Tool : std::uint8_t {
    Pencil = 0,
    FillChar = 1,
    Line = 2,
    FloodFill = 3,
    Rectangle = 4,
    FilledRectangle = 5,
    Ellipse = 6,
    FilledEllipse = 7,
    Selection = 255,
};

// PIX: painting writes pixel bits. RGB: painting writes the cell's attribute pairs.
// MIX: painting shows the current mixed colour and chooses the cell's colours and
// pixels around it; PIX and RGB wait while it is on.
struct EditMode {
    bool pix = true;
    bool rgb = true;
    bool mix = false;
};

// The Pencil's and the Line's brush: 1 to 8 picture pixels, square or round.
struct BrushState {
    int size = 1;
    bool round = false;
};

// Byte column, cell row, bit and line of the last painted point; Ax = -1: none.
struct PaintPosition {
    int Ax = -1;
    int Ay = 0;
    int Bx = 0;
    int By = 0;
    friend constexpr bool operator==(const PaintPosition&, const PaintPosition&) = default;
};

// A rectangle of whole cells: byte columns and cell rows of the current char height.
struct SelectionState {
    bool Active = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The editor's own clipboard: the rectangle copied and the whole picture at that time.
struct ClipState {
    int ClipLeft = 0;
    int ClipTop = 0;
    int ClipWidth = 0;
    int ClipHeight = 0;
    Planes ClipPlanes{};
};

// The last key release while it may still be half of a held key's repeat.
struct KeyReleaseMemo {
    int key = -1;
    std::uint64_t time = 0;
    bool pending = false;
};

// The status bar: the hidden coordinate labels and the four swatches of the cell
// under the pointer.
struct StatusState {
    std::string Status_Ax = "CurrAx:0";
    std::string Status_Ay = "CurrAy:0";
    std::string Status_Bx = "CurrBx:0";
    std::string Status_By = "CurrBy:0";
    Rgb Status_Color[4] = {kBlack, kBlack, kBlack, kBlack};
    // The cell the swatches show (its byte column and top line; column -1: none yet):
    // a change of the picture or of the mix model shows it anew.
    int swatchColumn = -1;
    int swatchTop = 0;
    // The picture pixel under the pointer, while it is over the picture.
    bool pointerOnPicture = false;
    Point pointerPixel;
    // Said by the mixed-colour brush when a cell could not keep every colour painted.
    std::string mixNotice;
};

}  // namespace glimmer
