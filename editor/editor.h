// Everything the editor knows, in one object owned by the main window: the picture,
// the undo history, the colours, the view, the tools and the off-screen images.
// Operations take it by reference; a test makes one and calls them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/document.h"
#include "editor/flicker_state.h"
#include "editor/mix_stroke.h"
#include "editor/tool_box.h"
#include "editor/tool_state.h"
#include "editor/undo_history.h"
#include "model/border_table.h"
#include "model/colour_state.h"
#include "model/picture.h"
#include "render/canvas.h"
#include "render/image.h"
#include "render/image_frames.h"
#include "render/layout.h"
#include "render/pattern_lines.h"
#include "render/render_buffers.h"

namespace glimmer {

// Shown or hidden tool windows.
struct WindowState {
    bool Panel_Color = false;
    bool Panel_Border = false;
    bool Panel_Preview = false;
    bool Panel_ZoomPreview = false;
    bool Panel_Corrector = false;
    bool Panel_ExportToBmp = false;
};

// The palette pictures: the visible copies and the clean copies they are restored from.
struct PaletteImages {
    Image IMG_SRC_ZXPAL;
    Image IMG_SRC_FULLPAL;
    Image IMG_SRC_BORDER;
    Image IMG_PAP0;  // the four ZX palette strips
    Image IMG_INK0;
    Image IMG_PAP1;
    Image IMG_INK1;
    Image Img_Palette_full;
    Image Img_Palette_Border;
};

struct PreviewState {
    int PreviewFrameCol = 0;
    int PreviewFrameRow = 0;
    Image Editor_IMG_Preview{512, 384};
    Image Editor_IMG_ZoomPreview{256, 192};
    // The render generation the preview image was last copied from: only a render
    // makes a new copy necessary, painting draws into both.
    std::uint64_t copiedGeneration = ~std::uint64_t{0};
    // The pointer is over the picture in the preview: its frame is laid over the
    // picture until the pointer moves onto the border.
    bool frameShown = false;
    // The picture pixel the zoom preview is centred on: the last one under the pointer.
    Point zoomCentre{128, 96};
};

struct CorrectorState {
    int CorrectorColumn = 0;
    int CorrectorRow = 0;
    Image IMGCorrector0{512, 384};
    Image IMGCorrector1{512, 384};
    // The marching frame laid over both, as the frame timer's last tick laid it round
    // the chosen cell; choosing a cell or redrawing the images takes it off until the
    // next tick.
    std::optional<ImageFrame> frame;
    Image IMGCorrChar0{98, 98};  // the chosen cell and its eight neighbours, 4:1
    Image IMGCorrChar1{98, 98};
    Image ImgCorrPAP0{240, 16};  // ZX palette strips marking the cell's colours
    Image ImgCorrINK0{240, 16};
    Image ImgCorrPAP1{240, 16};
    Image ImgCorrINK1{240, 16};
    // PanelCorrChar0/1 show three cell rows of the char height they were last shown at.
    int charPanelHeight = 12 * 8 + 4;
};

// The gradient palette and the blink of the full palette cells of one of its swatches.
struct GradientState {
    Image Image_PaletteGradient;
    std::array<Point, 8> GradientHits{};  // top-left (16c, 16r) of each blinking cell
    int hitCount = 0;
    std::uint8_t BlinkCountdown = 0;
    Rgb BlinkColour = kBlack;
    bool Timer_GradPal = false;  // whether the blink timer should be running
};

// The document (picture, border, undo history) and everything around it.
struct Editor : Document {
    Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // The folder of the program's executable, with a trailing separator.
    std::string ProgramDir;

    ColourState colours;
    ViewState view;
    CanvasLayout layout;

    EditMode mode;
    BrushState brush;
    MixStroke mixStroke;
    ToolBox tools;  // the mouse tools and the one in hand
    PaintPosition LastPaintPosition;
    SelectionState selection;
    Point LastPointer;
    Point LastCanvasPointer;  // the last canvas point the pointer was over
    int FramePhase = 0;
    ClipState clip;
    Planes TransformScratch{};
    StatusState status;
    int CursorStepCount = 0;
    KeyReleaseMemo keyRelease;

    WindowState windows;

    // The off-screen images, made in this order at start.
    PatternLines lines;
    RenderBuffers buffers;
    Canvas canvas;  // Editor_IMG_MGSFull
    PaletteImages palettes;
    PreviewState preview;
    CorrectorState corrector;
    GradientState gradient;
    FlickerState flicker;
};

// The source the canvas shows for the editor's current state.
CanvasSource CanvasSourceOf(const Editor& e);

}  // namespace glimmer
