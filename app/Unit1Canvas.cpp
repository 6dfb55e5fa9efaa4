// The editing canvas's mouse handlers, the zoom and tool buttons of the tool bar and
// the status bar's cell display.
#include <QLabel>
#include <QMouseEvent>

#include "app/Unit1.h"

#include <cmath>
#include "editor/mouse_tools.h"
#include "editor/preview.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "ui/bevel_button.h"
#include "ui/canvas_widget.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

// The canvas pixel under the pointer: rounded down, as picture pixels are, also when
// the desktop scales by a fraction.
QPoint CanvasPointOf(const QMouseEvent* event) {
    // A plain cast would round toward zero: -0.5 would become 0, a pixel inside the canvas, where
    // floor gives -1. Such positions occur when a drag leaves the canvas at the left or top.
    const QPointF p = event->position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

constexpr int kButtonTop = 3;

// Reads buttons(), the set held down, and not button(), which is empty for a move event. In a
// press event the set already includes the new button.
Buttons ButtonsOf(const QMouseEvent* event) {
    const Qt::MouseButtons b = event->buttons();
    return {b.testFlag(Qt::LeftButton), b.testFlag(Qt::RightButton), b.testFlag(Qt::MiddleButton)};
}

}  // namespace

// Called at the end of buildWindow, since it needs both bars and the canvas. The new controls hold
// no state of their own; syncCanvasControls sets them from the Editor.
void TForm1::buildCanvasControls() {
    using ui::BevelButton;
    // The order of the rows matters: syncCanvasControls takes the button at index i for zoom level
    // i + 1.
    const struct {
        const char* name;
        const char* icon;
        const char* resource;
        int x;
        void (TForm1::*handler)();
    } zooms[] = {
        {"KEY_Zoom1_1", "Image10", ":/icons/zoom1.xpm", 4, &TForm1::KEY_Zoom1_1MouseDown},
        {"KEY_Zoom2_1", "Image11", ":/icons/zoom2.xpm", 36, &TForm1::KEY_Zoom2_1MouseDown},
        {"KEY_Zoom3_1", "Image12", ":/icons/zoom3.xpm", 68, &TForm1::Image12MouseDown},
        {"KEY_Zoom4_1", "Image13", ":/icons/zoom4.xpm", 100, &TForm1::Image13MouseDown},
    };
    for (std::size_t i = 0; i < std::size(zooms); ++i) {
        const auto& z = zooms[i];
        auto* b = new BevelButton(Panel_Instruments, z.name, z.icon, z.resource, QString(),
                                  BevelButton::Look::Inner);
        b->move(z.x, kButtonTop);
        // Copied out of the table because the table is gone when this method returns, while the
        // lambda runs on later presses and captures its own copy.
        const auto handler = z.handler;
        // Connected to pressed, so the button acts when the mouse goes down and does not wait for
        // the release.
        connect(b, &BevelButton::pressed, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        zoomButtons_[i] = b;
    }

    // The tool in a row must be the one its handler selects, because the button is lit by
    // comparing that tool with the current one.
    const struct {
        const char* name;
        const char* icon;
        const char* resource;
        const char* hint;
        int x;
        Tool tool;
        void (TForm1::*handler)();
    } tools[] = {
        {"Key_Instrument_Paint", "Image7", ":/icons/pencil.xpm", "Pencil (use hotkey 'P')", 692, Tool::Pencil,
         &TForm1::Key_Instrument_PaintMouseDown},
        {"Key_Instrument_Line", "Image15", ":/icons/line.xpm", "Line (use hotkey 'L')", 724, Tool::Line,
         &TForm1::Key_Instrument_LineMouseDown},
        {"Key_Instrument_FillChar", "Image8", ":/icons/fillchar.xpm", "Fill Char (use hotkey 'N')", 756,
         Tool::FillChar, &TForm1::Key_Instrument_FillCharMouseDown},
        {"Key_Instrument_Select", "Image9", ":/icons/select.xpm", "Selection (use hotkey 'S')", 788,
         Tool::Selection, &TForm1::Key_Instrument_SelectMouseDown},
    };
    for (std::size_t i = 0; i < std::size(tools); ++i) {
        const auto& t = tools[i];
        auto* b = new BevelButton(Panel_Instruments, t.name, t.icon, t.resource, QString::fromUtf8(t.hint),
                                  BevelButton::Look::Inner);
        b->move(t.x, kButtonTop);
        const auto handler = t.handler;
        connect(b, &BevelButton::pressed, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        // The tool is stored beside its button, so unlike the zoom row these may be reordered
        // freely.
        toolButtons_[i] = {b, t.tool};
    }

    auto* caption = new QLabel(QStringLiteral("Current Char Palette:"), Panel_StatusBar_1);
    caption->setObjectName("Label_CurrentCharPalette");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setGeometry(8, 3, 140, 16);
    // Steps of 35 with swatches 32 wide leave gaps of three pixels.
    const int swatchX[4] = {153, 188, 223, 258};
    for (int k = 0; k < 4; ++k) {
        auto* swatch = new ui::Panel(Panel_StatusBar_1, QStringLiteral("Status_Color%1").arg(k));
        swatch->setGeometry(swatchX[k], 3, 32, 16);
        swatch->setSingleBorder(true);
        Status_Color[k] = swatch;
    }
    const char* labelNames[4] = {"Status_Ax", "Status_Ay", "Status_Bx", "Status_By"};
    const int labelX[4] = {664, 728, 792, 856};
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(Panel_StatusBar_1);
        label->setObjectName(labelNames[k]);
        label->move(labelX[k], 4);
        label->setVisible(false);  // kept up to date, never shown
        statusLabels_[k] = label;
    }

    // These connect directly because the three handlers call guarded themselves, after reading
    // what they need from the event.
    connect(Editor_IMG_MGSFull, &ui::CanvasWidget::mousePressed, this, &TForm1::Editor_IMG_MGSFullMouseDown);
    connect(Editor_IMG_MGSFull, &ui::CanvasWidget::mouseMoved, this, &TForm1::Editor_IMG_MGSFullMouseMove);
    connect(Editor_IMG_MGSFull, &ui::CanvasWidget::mouseReleased, this, &TForm1::Editor_IMG_MGSFullMouseUp);
}

// Called from syncView, so it runs after every guarded handler and on every timer tick. The null
// tests cover controls that have not been built yet, as the arrays start out empty.
void TForm1::syncCanvasControls() {
    const Editor& e = *editor_;
    for (int i = 0; i < 4; ++i)
        if (zoomButtons_[i]) zoomButtons_[i]->setOn(e.view.ZoomLevel == i + 1);
    for (const ToolButton& t : toolButtons_)
        if (t.button) t.button->setOn(e.CurrentTool == t.tool);
    // The one-argument fromRgb ignores the alpha bits, so a colour stored with zero there still
    // shows opaque.
    for (int k = 0; k < 4; ++k)
        if (Status_Color[k]) Status_Color[k]->setColour(QColor::fromRgb(e.status.Status_Color[k]));
    const std::string* texts[4] = {&e.status.Status_Ax, &e.status.Status_Ay, &e.status.Status_Bx,
                                   &e.status.Status_By};
    for (int k = 0; k < 4; ++k) {
        const QString text = QString::fromStdString(*texts[k]);
        // The text is set only when it differs, which spares the label needless updates on the
        // regular ticks.
        if (statusLabels_[k] && statusLabels_[k]->text() != text) statusLabels_[k]->setText(text);
    }
}

void TForm1::Editor_IMG_MGSFullMouseDown(QMouseEvent* event) {
    const QPoint p = CanvasPointOf(event);
    // Position and buttons are read before guarded is entered. Capturing them by reference works
    // because guarded runs the lambda before it returns.
    const Buttons held = ButtonsOf(event);
    guarded([&] {
        CanvasMouseDown(*editor_, p.x(), p.y(), held);
        // A click paints without a move: the zoom preview shows it at once.
        UpdateZoomPreview(*editor_, {p.x(), p.y()});
    });
}

void TForm1::Editor_IMG_MGSFullMouseMove(QMouseEvent* event) {
    const QPoint p = CanvasPointOf(event);
    const Buttons held = ButtonsOf(event);
    guarded([&] {
        // The tool acts first, so that the zoom preview drawn after it includes what this move
        // painted.
        CanvasMouseMove(*editor_, p.x(), p.y(), held);
        UpdateZoomPreview(*editor_, {p.x(), p.y()});
    });
}

void TForm1::Editor_IMG_MGSFullMouseUp(QMouseEvent* /*event*/) {
    // Neither position nor buttons are passed on: the end of a stroke works from what the press
    // and the moves left in the Editor.
    guarded([&] { CanvasMouseUp(*editor_); });
}

// The four zoom handlers differ only in the level. The level is set first because the canvas has
// to be redrawn at the new scale; guarded then calls syncView, which resizes the canvas widget and
// lights the matching button.
void TForm1::KEY_Zoom1_1MouseDown() {
    SetZoom(*editor_, 1);
    RefreshCanvas(*editor_, true);
}
void TForm1::KEY_Zoom2_1MouseDown() {
    SetZoom(*editor_, 2);
    RefreshCanvas(*editor_, true);
}
void TForm1::Image12MouseDown() {
    SetZoom(*editor_, 3);
    RefreshCanvas(*editor_, true);
}
void TForm1::Image13MouseDown() {
    SetZoom(*editor_, 4);
    RefreshCanvas(*editor_, true);
}

// The tool handlers change the Editor alone. The lit button follows in syncCanvasControls, so a
// tool chosen by any other route lights the same button.
void TForm1::Key_Instrument_PaintMouseDown() {
    SetTool(*editor_, Tool::Pencil);
}
void TForm1::Key_Instrument_LineMouseDown() {
    SetTool(*editor_, Tool::Line);
}
void TForm1::Key_Instrument_FillCharMouseDown() {
    SetTool(*editor_, Tool::FillChar);
}
void TForm1::Key_Instrument_SelectMouseDown() {
    SetTool(*editor_, Tool::Selection);
}

}  // namespace glimmer
