// The Full Palette and Border Palette windows: their controls, and the handlers that
// hand each click to the palette controller.
#include <QLabel>
#include <QMouseEvent>

#include "app/Unit1.h"
#include "ui/CapPanel.h"
#include "ui/bevel_button.h"
#include "ui/image_view.h"
#include "editor/palette_controller.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

// Builds the two palette windows and turns clicks in them into calls on the palette controller.
// Pictures report presses with a position, while row buttons and swatches act on a release inside
// their own bounds. The handlers copy what they need from the event, then run the controller call
// through guarded on the shared editor. The tool bar has to be built first, because its swatches
// are wired here to the same handlers as the window's own. The strips, row buttons and swatches
// are kept in arrays that the tool bar's code later updates by index.
struct ZxRow {
    const char* button;
    const char* caption;
    const char* strip;
};

// Each row's button is named after the field its strip's colour does not go to.
constexpr ZxRow kZxRows[4] = {
    {"PalZX_i0", "PAP0", "IMG_INK0"},
    {"PalZX_p0", "INK0", "IMG_PAP0"},
    {"PalZX_i1", "PAP1", "IMG_INK1"},
    {"PalZX_p1", "INK1", "IMG_PAP1"},
};

// The index is the entry number given to SelectCharPaletteEntry. It counts in twos: the first
// screen's INK adds 2 and the second's adds 1, so entry 2 is INK0+PAP1.
constexpr const char* kSwatchLabels[4] = {"PAP0+PAP1", "PAP0+INK1", "INK0+PAP1", "INK0+INK1"};
constexpr const char* kSwatchHints[4] = {"INK0 + INK1", "INK0 + PAP1", "PAP0 + INK1", "PAP0 + PAP1"};

// A click: a release over the widget that was pressed.
template <typename Handler>
void OnClick(ui::Panel* panel, QObject* context, Handler handler) {
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The bounds test therefore drops a press that was dragged off. The button is not checked, so
    // a release of any mouse button counts.
    QObject::connect(panel, &ui::Panel::mouseReleased, context, [panel, handler](QMouseEvent* ev) {
        if (panel->rect().contains(ev->position().toPoint())) handler();
    });
}

// The position is relative to the widget that got the event and is rounded to whole pixels.
Point PointOf(const QMouseEvent* ev) {
    const QPoint p = ev->position().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

void TForm1::buildPaletteWindows() {
    Editor& e = *editor_;
    // The views below are given the addresses of images held in the editor, not images of their
    // own.
    PaletteImages& p = e.palettes;

    Panel_Color = ui::MakeToolWindow(EditMode_MGS, "Panel_Color", QRect(3, 43, 342, 486));
    Panel1 = ui::MakeTitleStrip(Panel_Color, "Panel1", "Full Palette", 2);
    // The gradient palette (76 x 229 at (8, 40)) is placed here by its own window code.
    Panel_Palette = new ui::Panel(Panel_Color, "Panel_Palette");
    Panel_Palette->setBevelOuter(ui::Bevel::Lowered);
    Panel_Palette->setBevelInner(ui::Bevel::Lowered);
    Panel_Palette->setGeometry(92, 33, 244, 244);
    Img_Palette_full = new ui::ImageView(Panel_Palette, "Img_Palette_full", &p.Img_Palette_full);
    // The click handler is connected to this view, not to the panel round it, so its coordinates
    // start at the picture's corner and need no correction for this offset.
    Img_Palette_full->move(2, 2);
    connect(Img_Palette_full, &ui::ImageView::mousePressed, this, &TForm1::Img_Palette_fullMouseDown);

    Panel2 = ui::MakeTitleStrip(Panel_Color, "Panel2", "ZX Screen's Palette", 283);
    // These three arrays and kZxRows share one index, so they must keep the same order. Row 2, for
    // example, joins the PalZX_i1 button captioned PAP1 with the IMG_INK1 strip and their two
    // handlers.
    Image* stripImages[4] = {&p.IMG_INK0, &p.IMG_PAP0, &p.IMG_INK1, &p.IMG_PAP1};
    void (TForm1::*stripHandlers[4])(QMouseEvent*) = {&TForm1::IMG_INK0MouseDon, &TForm1::IMG_PAP0MouseDown,
                                                      &TForm1::IMG_INK1MouseDown, &TForm1::IMG_PAP1MouseDown};
    void (TForm1::*rowHandlers[4])() = {&TForm1::PalZX_i0Click, &TForm1::PalZX_p0Click,
                                        &TForm1::PalZX_i1Click, &TForm1::PalZX_p1Click};
    for (std::size_t i = 0; i < 4; ++i) {
        // Rows start at 304, 331, 358 and 385. With buttons 25 high the last ends at 410, just
        // above the next title strip at 414.
        const int y = 304 + 27 * static_cast<int>(i);
        auto* button =
            new ui::BevelButton(Panel_Color, kZxRows[i].button, QString::fromLatin1(kZxRows[i].caption),
                                QSize(73, 25), ui::BevelButton::Look::Outer);
        button->setColour(ui::kBtnFace);
        button->setBevelOuter(ui::Bevel::Raised);
        button->move(10, y);
        // The member pointer is copied into the lambda, because the handler array and the loop
        // index are gone by the time of a click.
        OnClick(button, this, [this, h = rowHandlers[i]] { (this->*h)(); });
        rowButtons_[i] = button;
        auto* strip = new ui::ImageView(Panel_Color, kZxRows[i].strip, stripImages[i]);
        strip->move(94, y + 4);
        connect(strip, &ui::ImageView::mousePressed, this, stripHandlers[i]);
        zxStrips_[i] = strip;
    }

    Panel11 = ui::MakeTitleStrip(Panel_Color, "Panel11", "Char's Palette", 414);
    void (TForm1::*swatchHandlers[4])() = {&TForm1::Pal4Color0Click, &TForm1::Pal4Color1Click,
                                           &TForm1::Pal4Color2Click, &TForm1::Pal4Color3Click};
    for (std::size_t k = 0; k < 4; ++k) {
        // Swatches start at 10, 92, 174 and 256; the last ends at 329, inside the window's width
        // of 342.
        const int x = 10 + 82 * static_cast<int>(k);
        auto* label = new QLabel(QString::fromLatin1(kSwatchLabels[k]), Panel_Color);
        label->setObjectName(QStringLiteral("Pal4Label%1").arg(k));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(x, 436, 73, 14);
        auto* swatch = new ui::Panel(Panel_Color, QStringLiteral("Pal4Color%1").arg(k));
        swatch->setGeometry(x, 452, 73, 25);
        swatch->setSingleBorder(true);
        // Black is only a starting colour; syncToolBarAndWindows sets the real one from the
        // editor.
        swatch->setColour(Qt::black);
        swatch->setToolTip(QString::fromLatin1(kSwatchHints[k]));
        OnClick(swatch, this, [this, h = swatchHandlers[k]] { (this->*h)(); });
        // The tool bar's swatch selects the same entry as the one in this window. It is created in
        // buildToolBar, which must have run by now.
        OnClick(CharPal_SelectedColor[k], this, [this, h = swatchHandlers[k]] { (this->*h)(); });
        Pal4Color[k] = swatch;
    }
    makeDraggable(Panel_Color, {Panel_Color, Panel1, Panel2, Panel11});

    Panel_Border = ui::MakeToolWindow(EditMode_MGS, "Panel_Border", QRect(345, 43, 164, 94));
    Panel5 = ui::MakeTitleStrip(Panel_Border, "Panel5", "Border Palette", 2);
    Img_Palette_Border = new ui::ImageView(Panel_Border, "Img_Palette_Border", &p.Img_Palette_Border);
    Img_Palette_Border->move(10, 30);
    connect(Img_Palette_Border, &ui::ImageView::mousePressed, this, &TForm1::Img_Palette_BorderMouseDown);
    makeDraggable(Panel_Border, {Panel_Border, Panel5});
}

void TForm1::Img_Palette_fullMouseDown(QMouseEvent* event) {
    const Point pt = PointOf(event);
    guarded([this, pt] { PickFullPalette(*editor_, pt.x, pt.y); });
}

void TForm1::IMG_INK0MouseDon(QMouseEvent* event) {
    const Point pt = PointOf(event);
    // The target follows the row's caption, not the view's name: IMG_INK0 sits in the row
    // captioned PAP0 and so sets Pap0. The other three strips are crossed in the same way. Only x
    // is passed, so the height of the click within a strip makes no difference.
    guarded([this, pt] { PickStrip(*editor_, PaletteStrip::Pap0, pt.x); });
}
void TForm1::IMG_PAP0MouseDown(QMouseEvent* event) {
    const Point pt = PointOf(event);
    guarded([this, pt] { PickStrip(*editor_, PaletteStrip::Ink0, pt.x); });
}
void TForm1::IMG_INK1MouseDown(QMouseEvent* event) {
    const Point pt = PointOf(event);
    guarded([this, pt] { PickStrip(*editor_, PaletteStrip::Pap1, pt.x); });
}
void TForm1::IMG_PAP1MouseDown(QMouseEvent* event) {
    const Point pt = PointOf(event);
    guarded([this, pt] { PickStrip(*editor_, PaletteStrip::Ink1, pt.x); });
}

void TForm1::Pal4Color0Click() {
    guarded([this] { SelectCharPaletteEntry(*editor_, 0); });
}
void TForm1::Pal4Color1Click() {
    guarded([this] { SelectCharPaletteEntry(*editor_, 1); });
}
void TForm1::Pal4Color2Click() {
    guarded([this] { SelectCharPaletteEntry(*editor_, 2); });
}
void TForm1::Pal4Color3Click() {
    guarded([this] { SelectCharPaletteEntry(*editor_, 3); });
}

void TForm1::PalZX_i0Click() {
    // In both screens 0 goes with the row captioned PAP and 1 with the row captioned INK, whatever
    // the i or p in the button's name suggests.
    guarded([this] { ChooseScreen0(*editor_, 0); });
}
void TForm1::PalZX_p0Click() {
    guarded([this] { ChooseScreen0(*editor_, 1); });
}
void TForm1::PalZX_i1Click() {
    guarded([this] { ChooseScreen1(*editor_, 0); });
}
void TForm1::PalZX_p1Click() {
    guarded([this] { ChooseScreen1(*editor_, 1); });
}

void TForm1::Img_Palette_BorderMouseDown(QMouseEvent* event) {
    const Point pt = PointOf(event);
    guarded([this, pt] { PickBorder(*editor_, pt.x, pt.y); });
}

}  // namespace glimmer
