/*
 * Lays out the status bar at fixed pixel positions and afterwards mirrors editor state into it.
 * Building creates every widget that the refresh uses, so it must run first. The refresh sets the
 * swatch colours each time, but changes a text or the flicker field's visibility only when it
 * differs from what the widget already has. The flicker field is placed anew on every refresh,
 * because its position depends on the bar's current width.
 */
#include "app/status_bar.h"

#include <QLabel>
#include <algorithm>

#include "editor/editor.h"
#include "editor/flicker.h"
#include "editor/status_texts.h"
#include "ui/image_view.h"
#include "ui/panel.h"

namespace glimmer {

void StatusBar::build(QWidget* parent, Editor& /*e*/) {
    Panel_StatusBar_1 = new ui::Panel(parent, "Panel_StatusBar_1");
    Panel_StatusBar_1->setBevelOuter(ui::Bevel::Raised);

    auto* caption = new QLabel(QStringLiteral("Current Char Palette:"), Panel_StatusBar_1);
    caption->setObjectName("Label_CurrentCharPalette");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setGeometry(8, 3, 140, 16);
    // The swatches are 32 pixels wide and start 35 apart, which leaves gaps of 3: the first ends
    // at 185 and the second starts at 188.
    const int swatchX[4] = {153, 188, 223, 258};
    for (std::size_t k = 0; k < 4; ++k) {
        auto* swatch = new ui::Panel(Panel_StatusBar_1, QStringLiteral("Status_Color%1").arg(k));
        swatch->setGeometry(swatchX[k], 3, 32, 16);
        swatch->setSingleBorder(true);
        Status_Color[k] = swatch;
    }
    const char* labelNames[4] = {"Status_Ax", "Status_Ay", "Status_Bx", "Status_By"};
    const int labelX[4] = {664, 728, 792, 856};
    for (std::size_t k = 0; k < 4; ++k) {
        auto* label = new QLabel(Panel_StatusBar_1);
        label->setObjectName(labelNames[k]);
        label->move(labelX[k], 4);
        label->setVisible(false);  // kept up to date, never shown
        labels[k] = label;
    }

    FlickerMapField = new QWidget(Panel_StatusBar_1);
    FlickerMapField->setObjectName("FlickerMapField");
    FlickerMapField->setGeometry(0, 3, 420, 16);
    auto* low = new QLabel(QStringLiteral("0"), FlickerMapField);
    low->setGeometry(0, 0, 10, 16);
    // The legend image is a member because the view is given its address, which a local variable
    // could not provide beyond this method.
    legend_ = FlickerLegend(128, 12);
    FlickerMapLegend = new ui::ImageView(FlickerMapField, "FlickerMapLegend", &legend_);
    FlickerMapLegend->move(12, 2);
    auto* high = new QLabel(QStringLiteral("1"), FlickerMapField);
    high->setGeometry(144, 0, 10, 16);
    Status_FlickerMap = new QLabel(FlickerMapField);
    Status_FlickerMap->setObjectName("Status_FlickerMap");
    // The figures take the rest of the field: 162 + 258 = 420, the field's width.
    Status_FlickerMap->setGeometry(162, 0, 258, 16);
    FlickerMapField->setVisible(false);
    // Wide enough for the longest text each can have, so that neither moves the other
    // while the pointer moves; the rest of the bar stays free for messages.
    const auto makeText = [this](const char* name, int x, const QString& longest) {
        auto* label = new QLabel(Panel_StatusBar_1);
        label->setObjectName(name);
        // The width comes from the label's own font metrics plus 8 pixels of slack, so it follows
        // the font in use.
        label->setGeometry(x, 3, label->fontMetrics().horizontalAdvance(longest) + 8, 16);
        return label;
    };
    Status_Pointer =
        makeText("Status_Pointer", 300,
                 QString::fromUtf8("Pixel 255, 191 \u00B7 Cell 31, 191 \u00B7 INK0+INK1: bright magenta + "
                                   "bright magenta (#FEFEFE)"));
    // Placed from the pointer label's measured edge. QRect's right() is left + width - 1, so
    // adding 12 leaves 11 free pixels: a label at 300 that is 400 wide has right() 699, and this
    // one starts at 711.
    Status_Selection = makeText("Status_Selection", Status_Pointer->geometry().right() + 12,
                                QStringLiteral("Selection 32 x 192 cells"));
    Status_MixNotice = new QLabel(Panel_StatusBar_1);
    Status_MixNotice->setObjectName("Status_MixNotice");
    Status_MixNotice->setGeometry(Status_Selection->geometry().right() + 12, 3, 620, 16);
}

void StatusBar::sync(const Editor& e) const {
    for (std::size_t k = 0; k < 4; ++k) Status_Color[k]->setColour(QColor::fromRgb(e.status.Status_Color[k]));
    const std::string* texts[4] = {&e.status.Status_Ax, &e.status.Status_Ay, &e.status.Status_Bx,
                                   &e.status.Status_By};
    for (std::size_t k = 0; k < 4; ++k) {
        const QString text = QString::fromStdString(*texts[k]);
        if (labels[k]->text() != text) labels[k]->setText(text);
    }
    const FlickerState& f = e.flicker;
    // Keeps the field 6 pixels from the right edge: a bar 1000 wide puts it at 1000 - 420 - 6 =
    // 574. A bar 400 wide would give -26, which is raised to 0.
    FlickerMapField->move(std::max(0, Panel_StatusBar_1->width() - FlickerMapField->width() - 6), 3);
    // With the map off, the old text stays in place, unseen because the field is hidden.
    if (f.map) {
        const QString text = QString::fromStdString(FlickerMapText({f.mean, f.percentile95}));
        if (Status_FlickerMap->text() != text) Status_FlickerMap->setText(text);
    }
    // The two values are equal exactly when the visibility is wrong: hidden with the map on, or
    // shown with it off. isHidden reports the field's own setting, whereas isVisible would also be
    // false while the bar itself is not on screen.
    if (FlickerMapField->isHidden() == f.map) FlickerMapField->setVisible(f.map);
    const QString pointer = QString::fromStdString(PointerStatusText(e));
    if (Status_Pointer->text() != pointer) Status_Pointer->setText(pointer);
    const QString selection = QString::fromStdString(SelectionStatusText(e));
    if (Status_Selection->text() != selection) Status_Selection->setText(selection);
    const QString notice = QString::fromStdString(e.status.mixNotice);
    if (Status_MixNotice->text() != notice) Status_MixNotice->setText(notice);
}

}  // namespace glimmer
