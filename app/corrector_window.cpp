/*
 * Builds the colour corrector's panel once and then brings it up to date from the editor's state.
 * The image views are given the addresses of images inside e.corrector, and the frame source keeps
 * a reference to the editor, so the Editor must outlive the panel. Pixels reach the screen by
 * changing those images and then calling sync(), which has the views refresh. build() must run
 * before sync(), which uses the pointers it fills in.
 */
#include "app/corrector_window.h"

#include <QPushButton>

#include "app/window_parts.h"
#include "editor/corrector.h"
#include "editor/editor.h"
#include "ui/CapPanel.h"
#include "ui/icon_label.h"
#include "ui/image_view.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

const QString kIconClose = QStringLiteral(":/icons/close.xpm");

}  // namespace

void CorrectorWindow::build(QWidget* parent, Editor& e) {
    CorrectorState& k = e.corrector;
    Panel_Corrector = ui::MakeToolWindow(parent, "Panel_Corrector", {0, 40, 1041, 585});
    Panel12 = ui::MakeTitleStrip(Panel_Corrector, "Panel12", QStringLiteral("Color Corrector"), 2);
    Image16 = new ui::IconLabel(Panel12, "Image16", kIconClose);
    // Placed after it is made because the position depends on the icon's own size: 2 pixels from
    // the right edge and centred in the strip's height.
    Image16->move(Panel12->width() - Image16->width() - 2, (ui::kTitleStripHeight - Image16->height()) / 2);
    IMGCorrector0 = new ui::ImageView(Panel_Corrector, "IMGCorrector0", &k.IMGCorrector0);
    IMGCorrector0->move(3, 22);
    IMGCorrector1 = new ui::ImageView(Panel_Corrector, "IMGCorrector1", &k.IMGCorrector1);
    IMGCorrector1->move(520, 22);
    // Captures the editor by reference, so the frames are worked out from its state at the time
    // they are asked for, not from its state now.
    for (ui::ImageView* view : {IMGCorrector0, IMGCorrector1})
        view->setFrameSource([&e] { return CorrectorFrames(e); });
    // The height of 100 is only a start, as sync() sets the real one. The frame is kept for that,
    // and the view inside it is handed back through IMGCorrChar0.
    PanelCorrChar0 = MakeFramedImage(Panel_Corrector, "PanelCorrChar0", {8, 414, 100, 100}, IMGCorrChar0,
                                     "IMGCorrChar0", &k.IMGCorrChar0);
    PanelCorrChar1 = MakeFramedImage(Panel_Corrector, "PanelCorrChar1", {520, 414, 100, 100}, IMGCorrChar1,
                                     "IMGCorrChar1", &k.IMGCorrChar1);
    MakeLabel(Panel_Corrector, "LabelP0", QStringLiteral("P0"), {120, 415});
    MakeLabel(Panel_Corrector, "LabelI0", QStringLiteral("I0"), {120, 438});
    MakeLabel(Panel_Corrector, "LabelP1", QStringLiteral("P1"), {635, 415});
    MakeLabel(Panel_Corrector, "LabelI1", QStringLiteral("I1"), {635, 438});
    // The frames of the four colour strips keep their size, so only the views in them are
    // remembered.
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
}

void CorrectorWindow::sync(const Editor& e) const {
    ShowWindow(Panel_Corrector, e.windows.Panel_Corrector);
    // The height comes from the corrector's state and can differ from one sync to the next; the
    // width stays at 100.
    const int charPanel = e.corrector.charPanelHeight;
    PanelCorrChar0->resize(100, charPanel);
    PanelCorrChar1->resize(100, charPanel);
    // Only these two views were given a frame source in build(), so only they have frames to
    // update.
    IMGCorrector0->updateFrames();
    IMGCorrector1->updateFrames();
    for (ui::ImageView* view : {IMGCorrector0, IMGCorrector1, IMGCorrChar0, IMGCorrChar1, ImgCorrPAP0,
                                ImgCorrINK0, ImgCorrPAP1, ImgCorrINK1})
        view->updateDirty();
}

}  // namespace glimmer
