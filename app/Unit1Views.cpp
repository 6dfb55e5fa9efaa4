// The colour corrector, the preview and zoom-preview windows and the gradient
// palette: their controls, their handlers, and bringing them in line with the editor.
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "app/Unit1.h"
#include "editor/preview.h"
#include "ui/CapPanel.h"
#include "ui/bevel_button.h"
#include "editor/corrector.h"
#include "editor/gradient_palette.h"
#include "ui/icon_label.h"
#include "ui/image_view.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

// Shared by the close icon's placement below, which centres the icon in a strip of this height.
constexpr int kTitleHeight = ui::kTitleStripHeight;
const QString kIconClose = QStringLiteral(":/icons/close.xpm");

// A panel with a one-pixel border holding an image view at (1, 1).
ui::Panel* MakeFramedImage(QWidget* parent, const QString& panelName, QRect geometry, ui::ImageView*& view,
                           const QString& viewName, Image* image) {
    // The view is handed back through the reference parameter and the frame as the result; the
    // frame is the view's parent, so Qt deletes the view with it. The geometry includes the
    // border: a frame of 242 by 18 leaves 240 by 16 for the picture.
    auto* panel = new ui::Panel(parent, panelName);
    panel->setSingleBorder(true);
    panel->setGeometry(geometry);
    view = new ui::ImageView(panel, viewName, image);
    view->move(1, 1);
    return panel;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                        bool enabled) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setEnabled(enabled);
    // Without focus, a click on the button leaves the keyboard with the widget that had it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(at);
    // No layout manages these labels, so each must be sized to its text by hand.
    l->adjustSize();
    return l;
}

// The gradient picture is drawn with black as its transparent colour: the window's
// face shows through around the swatches.
class TransparentImageView : public ui::ImageView {
  public:
    using ui::ImageView::ImageView;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const Image* img = image();
        const auto* panel = qobject_cast<const ui::Panel*>(parentWidget());
        // The whole widget is filled first, because the transparent pixels drawn later let this
        // colour through. A parent that is not a ui::Panel gives the default face colour.
        p.fillRect(rect(), panel ? panel->colour() : ui::kBtnFace);
        if (!img || img->width() == 0) return;
        // The picture is made once at start, so its transparent form is made once too.
        if (converted_ != img) {
            argb_ = QImage(img->width(), img->height(), QImage::Format_ARGB32);
            for (int y = 0; y < img->height(); ++y) {
                const Rgb* in = img->row(y);
                auto* out = reinterpret_cast<QRgb*>(argb_.scanLine(y));
                // The test masks off the top byte, so 0xFF000000 counts as black and becomes 0,
                // fully transparent. Other pixels are copied whole, so their top byte serves as
                // alpha: 0xFF0000C0 stays opaque.
                for (int x = 0; x < img->width(); ++x) out[x] = (in[x] & 0xFFFFFFu) == 0 ? 0u : in[x];
            }
            converted_ = img;
        }
        p.drawImage(0, 0, argb_);
    }

  private:
    QImage argb_;
    // The image that argb_ was made from, compared by address only. Pixels changed later inside
    // the same Image do not cause a new conversion.
    const Image* converted_ = nullptr;
};

}  // namespace

// Builds the windows once and connects their handlers. The editor, EditMode_MGS, Panel_Color, the
// menu and the two preview keys must exist before the call. The views are given the addresses of
// images inside the editor, so those images have to stay where they are while the views are in
// use.
void TForm1::buildViews() {
    Editor& e = *editor_;
    CorrectorState& k = e.corrector;

    // The colour corrector.
    Panel_Corrector = ui::MakeToolWindow(EditMode_MGS, "Panel_Corrector", {0, 40, 1041, 585});
    Panel12 = ui::MakeTitleStrip(Panel_Corrector, "Panel12", QStringLiteral("Color Corrector"), 2);
    Image16 = new ui::IconLabel(Panel12, "Image16", kIconClose);
    Image16->move(Panel12->width() - Image16->width() - 2, (kTitleHeight - Image16->height()) / 2);
    // Handlers are run through guarded because an exception must not leave a slot that Qt has
    // called.
    connect(Image16, &ui::IconLabel::clicked, this, [this] { guarded([this] { Image16Click(); }); });
    IMGCorrector0 = new ui::ImageView(Panel_Corrector, "IMGCorrector0", &k.IMGCorrector0);
    IMGCorrector0->move(3, 22);
    IMGCorrector1 = new ui::ImageView(Panel_Corrector, "IMGCorrector1", &k.IMGCorrector1);
    IMGCorrector1->move(520, 22);
    // Both screens share one handler, which receives only the position. A click at (20, 30)
    // therefore chooses the same cell whichever screen it lands on.
    for (ui::ImageView* view : {IMGCorrector0, IMGCorrector1}) {
        // The inner lambda holds event by reference, so it has to run before the slot returns.
        connect(view, &ui::ImageView::mousePressed, this,
                [this](QMouseEvent* event) { guarded([&] { IMGCorrector0MouseDown(event); }); });
    }
    // The height of 100 is only a starting value; syncViews sets it from charPanelHeight.
    PanelCorrChar0 = MakeFramedImage(Panel_Corrector, "PanelCorrChar0", {8, 414, 100, 100}, IMGCorrChar0,
                                     "IMGCorrChar0", &k.IMGCorrChar0);
    PanelCorrChar1 = MakeFramedImage(Panel_Corrector, "PanelCorrChar1", {520, 414, 100, 100}, IMGCorrChar1,
                                     "IMGCorrChar1", &k.IMGCorrChar1);
    MakeLabel(Panel_Corrector, "LabelP0", QStringLiteral("P0"), {120, 415});
    MakeLabel(Panel_Corrector, "LabelI0", QStringLiteral("I0"), {120, 438});
    MakeLabel(Panel_Corrector, "LabelP1", QStringLiteral("P1"), {635, 415});
    MakeLabel(Panel_Corrector, "LabelI1", QStringLiteral("I1"), {635, 438});
    MakeFramedImage(Panel_Corrector, "Panel13", {138, 413, 242, 18}, ImgCorrPAP0, "ImgCorrPAP0",
                    &k.ImgCorrPAP0);
    MakeFramedImage(Panel_Corrector, "Panel14", {138, 436, 242, 18}, ImgCorrINK0, "ImgCorrINK0",
                    &k.ImgCorrINK0);
    MakeFramedImage(Panel_Corrector, "Panel15", {654, 413, 242, 18}, ImgCorrPAP1, "ImgCorrPAP1",
                    &k.ImgCorrPAP1);
    MakeFramedImage(Panel_Corrector, "Panel16", {654, 436, 242, 18}, ImgCorrINK1, "ImgCorrINK1",
                    &k.ImgCorrINK1);
    const QString withPix = QStringLiteral("Exchange INK/PAP with PIX");
    MakeButton(Panel_Corrector, "Button2", withPix, {120, 464, 153, 25}, false);
    MakeButton(Panel_Corrector, "Button3", withPix, {632, 464, 153, 25}, false);
    MakeButton(Panel_Corrector, "Button8", QStringLiteral("Exchange INK0 / INK1 without pixels"),
               {8, 520, 505, 25}, false);
    MakeButton(Panel_Corrector, "Button9", QStringLiteral("Exchange PAP0 / PAP1 without pixels"),
               {520, 520, 513, 25}, false);
    Button1 = MakeButton(Panel_Corrector, "Button1", QStringLiteral("Exchange Chars between screens"),
                         {8, 552, 1025, 25}, true);
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    bindMenuItem("ShowHide1", &TForm1::ShowHide1Click);
    // Only the title strip drags this window, so presses on the pictures are left to choosing a
    // cell.
    makeDraggable(Panel_Corrector, {Panel12});

    // The preview and its frame.
    Panel_Preview = ui::MakeToolWindow(EditMode_MGS, "Panel_Preview", {24, 56, 650, 510});
    Panel20 = ui::MakeTitleStrip(Panel_Preview, "Panel20", QStringLiteral("Preview and Zoom Selector"), 2);
    PanelBorderPreview = new ui::Panel(Panel_Preview, "PanelBorderPreview");
    PanelBorderPreview->setSingleBorder(true);
    PanelBorderPreview->setGeometry(3, 22, 642, 481);
    // Without tracking, Qt reports moves only while a button is held down, and hovering would go
    // unnoticed. The panel reports moves over the margin around the picture; the picture, a child
    // at (65, 50), needs tracking of its own.
    PanelBorderPreview->setMouseTracking(true);
    connect(PanelBorderPreview, &ui::Panel::mouseMoved, this,
            [this](QMouseEvent* event) { guarded([&] { PanelBorderPreviewMouseMove(event); }); });
    Editor_IMG_Preview =
        new ui::ImageView(PanelBorderPreview, "Editor_IMG_Preview", &e.preview.Editor_IMG_Preview);
    Editor_IMG_Preview->move(65, 50);
    Editor_IMG_Preview->setMouseTracking(true);
    connect(Editor_IMG_Preview, &ui::ImageView::mouseMoved, this,
            [this](QMouseEvent* event) { guarded([&] { Editor_IMG_PreviewMouseMove(event); }); });
    connect(Editor_IMG_Preview, &ui::ImageView::mousePressed, this,
            [this](QMouseEvent* event) { guarded([&] { Editor_IMG_PreviewMouseDown(event); }); });

    // The zoom preview.
    Panel_ZoomPreview = ui::MakeToolWindow(EditMode_MGS, "Panel_ZoomPreview", {552, 112, 276, 227});
    Panel21 = ui::MakeTitleStrip(Panel_ZoomPreview, "Panel21", QStringLiteral("Preview Zoom"), 2);
    Panel17 = MakeFramedImage(Panel_ZoomPreview, "Panel17", {9, 24, 258, 194}, Editor_IMG_ZoomPreview,
                              "Editor_IMG_ZoomPreview", &e.preview.Editor_IMG_ZoomPreview);
    // The preview's bare face drags it as well as its title strip; the zoom preview moves by its
    // strip alone.
    makeDraggable(Panel_Preview, {Panel_Preview, Panel20});
    makeDraggable(Panel_ZoomPreview, {Panel21});
    // These two slots call guarded themselves, so they are connected without a wrapping lambda.
    connect(KEY_Preview, &ui::BevelButton::pressed, this, &TForm1::KEY_PreviewMouseDown);
    connect(KEY_ZoomPreview, &ui::BevelButton::pressed, this, &TForm1::Image14MouseDown);

    // The gradient palette, at the left of the full palette.
    Image_PaletteGradient =
        new TransparentImageView(Panel_Color, "Image_PaletteGradient", &e.gradient.Image_PaletteGradient);
    // Being a child of Panel_Color, the picture takes its background from that panel when it
    // paints.
    Image_PaletteGradient->move(8, 40);
    connect(Image_PaletteGradient, &ui::ImageView::mousePressed, this,
            [this](QMouseEvent* event) { guarded([&] { Image_PaletteGradientMouseDown(event); }); });
}

// Carries the editor's state one way, into the widgets. Handlers such as Image16Click change only
// the editor and rely on this method for the visible effect. Apart from the gradient picture and
// its timer, the widgets are used without a null check, so buildViews must have run.
void TForm1::syncViews() {
    Editor& e = *editor_;
    const WindowState& w = e.windows;
    // Shown windows lie over the picture window; the last one shown on top.
    const auto show = [](QWidget* window, bool visible) {
        // Only a change of state acts. A window that is already visible is not raised again, so
        // the stacking the user sees survives later calls.
        if (visible && !window->isVisible()) {
            window->show();
            window->raise();
        } else if (!visible && window->isVisible()) {
            window->hide();
        }
    };
    // The order matters when several windows appear in one call: the zoom preview is raised last
    // and ends up on top.
    show(Panel_Corrector, w.Panel_Corrector);
    show(Panel_Preview, w.Panel_Preview);
    show(Panel_ZoomPreview, w.Panel_ZoomPreview);

    const int charPanel = e.corrector.charPanelHeight;
    PanelCorrChar0->resize(100, charPanel);
    PanelCorrChar1->resize(100, charPanel);
    PanelBorderPreview->setColour(
        e.border.previewPanelColoured ? QColor::fromRgb(e.border.BorderPreviewColour) : ui::kBtnFace);
    // This comes before the loop, so that whatever it changes in the zoom picture can be repainted
    // in the same pass.
    RefreshZoomPreview(e);
    for (ui::ImageView* view :
         {IMGCorrector0, IMGCorrector1, IMGCorrChar0, IMGCorrChar1, ImgCorrPAP0, ImgCorrINK0, ImgCorrPAP1,
          ImgCorrINK1, Editor_IMG_Preview, Editor_IMG_ZoomPreview}) {
        view->updateDirty();
    }
    if (Image_PaletteGradient) Image_PaletteGradient->updateDirty();
    // QTimer::start on a running timer begins its interval anew. Starting only on a difference
    // keeps frequent calls from putting off the next timeout again and again.
    if (Timer_GradPal && Timer_GradPal->isActive() != e.gradient.Timer_GradPal) {
        if (e.gradient.Timer_GradPal) {
            Timer_GradPal->start();
        } else {
            Timer_GradPal->stop();
        }
    }
}

void TForm1::ShowHide1Click() {
    ShowHideCorrector(*editor_);
}

void TForm1::Image16Click() {
    // Clears the flag only; the window itself is hidden by the next syncViews.
    editor_->windows.Panel_Corrector = false;
}

void TForm1::IMGCorrector0MouseDown(QMouseEvent* event) {
    // The position is relative to the view that was pressed, and toPoint rounds to the nearest
    // pixel, so 10.6 becomes 11.
    const QPoint p = event->position().toPoint();
    ChooseCorrectorCell(*editor_, p.x(), p.y());
}

void TForm1::Button1Click() {
    // No cell is passed, so the editor's own state has to say which one is exchanged.
    ExchangeCorrectorCell(*editor_);
}

void TForm1::Editor_IMG_PreviewMouseMove(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    PreviewMouseMove(*editor_, p.x(), p.y());
}

void TForm1::Editor_IMG_PreviewMouseDown(QMouseEvent*) {
    // The event's position is not used; the editor is all that the press has to go by.
    PreviewMouseDown(*editor_);
}

void TForm1::PanelBorderPreviewMouseMove(QMouseEvent*) {
    PreviewBorderMouseMove(*editor_);
}

void TForm1::TogglePreviewWindow() {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument, and the call would not compile.
    glimmer::TogglePreviewWindow(*editor_);
}

void TForm1::ToggleZoomPreviewWindow() {
    glimmer::ToggleZoomPreviewWindow(*editor_);
}

void TForm1::KEY_PreviewMouseDown() {
    guarded([this] { TogglePreviewWindow(); });
}

void TForm1::Image14MouseDown() {
    guarded([this] { ToggleZoomPreviewWindow(); });
}

void TForm1::Image_PaletteGradientMouseDown(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    GradientPaletteMouseDown(*editor_, p.x(), p.y());
}

void TForm1::Timer_GradPalTimer() {
    // Ticks arrive only while syncViews keeps Timer_GradPal running.
    guarded([this] { GradientBlinkTick(*editor_); });
}

}  // namespace glimmer
