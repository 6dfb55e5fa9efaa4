/*
 * Lays out the panel on which a BMP size is picked, and reports the pick as a number counted from
 * 1. build has to run first, since the other methods use the widgets it creates. Visibility is
 * kept as a flag in the editor: open sets it and shows the panel at once, while sync brings the
 * panel in line with it later. Clicks on Ok and Cancel are connected by the form.
 */
#include "app/bmp_export_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/window_parts.h"
#include "editor/editor.h"
#include "formats/bmp.h"
#include "ui/CapPanel.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

constexpr int kPanelWidth = 225;
// With nine buttons the last one ends at 286 + 20 = 306, above the Ok row at 377 - 44 = 333.
constexpr int kPanelHeight = 377;

}  // namespace

void BmpExportPanel::build(QWidget* parent, Editor& /*e*/) {
    Panel_ExportToBmp = new ui::Panel(parent, "Panel_ExportToBmp");
    Panel_ExportToBmp->setBevelOuter(ui::Bevel::Raised);
    Panel_ExportToBmp->setGeometry(152, 48, kPanelWidth, kPanelHeight);

    Panel19 = ui::MakeTitleStrip(Panel_ExportToBmp, "Panel19", QStringLiteral("Export to *.BMP"), 1);
    Panel19->setGeometry(1, 1, kPanelWidth - 2, ui::kTitleStripHeight);

    Size = new QLabel(QStringLiteral("Select resolution and options:"), Panel_ExportToBmp);
    Size->setObjectName("Size");
    QFont bold = Size->font();
    bold.setBold(true);
    Size->setFont(bold);
    Size->setGeometry(10, 28, kPanelWidth - 20, 16);

    // One group of nine; the four sizes with a border stand a little apart below.
    for (int i = 0; i < kBmpSizeCount; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(kBmpSizes[static_cast<std::size_t>(i)].caption),
                                        Panel_ExportToBmp);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Rows are 26 apart, with 22 more before the sixth: index 4 lies at 160 and index 5 at
        // 208.
        const int y = i < 5 ? 56 + 26 * i : 56 + 26 * 5 + 22 + 26 * (i - 5);
        button->setGeometry(6, y, kPanelWidth - 8, 20);
        RadioButtons[static_cast<std::size_t>(i)] = button;
    }
    // Buttons with one parent exclude each other, so exactly one is checked from here on.
    RadioButtons[0]->setChecked(true);
    // The panel's width is fixed; a wide desktop font steps down until every caption fits.
    QFont font = RadioButtons[0]->font();
    const auto fits = [this] {
        for (const QRadioButton* button : RadioButtons)
            if (button->sizeHint().width() > button->width()) return false;
        return true;
    };
    // Widths are measured again after each step; 8 pixels is the floor, even if a caption is still
    // too wide.
    while (!fits() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        for (QRadioButton* button : RadioButtons) button->setFont(font);
    }

    Button4 = new QPushButton(QStringLiteral("Ok"), Panel_ExportToBmp);
    Button4->setObjectName("Button4");
    Button4->setGeometry(24, kPanelHeight - 44, 80, 25);
    Button5 = new QPushButton(QStringLiteral("Cancel"), Panel_ExportToBmp);
    Button5->setObjectName("Button5");
    Button5->setGeometry(kPanelWidth - 24 - 80, kPanelHeight - 44, 80, 25);

    Panel_ExportToBmp->hide();
}

void BmpExportPanel::sync(const Editor& e) const {
    ShowWindow(Panel_ExportToBmp, e.windows.Panel_ExportToBmp);
}

void BmpExportPanel::open(Editor& e) const {
    // Without the flag, the next sync would hide the panel again.
    e.windows.Panel_ExportToBmp = true;
    Panel_ExportToBmp->show();
    Panel_ExportToBmp->raise();
}

int BmpExportPanel::chosenSize() const {
    for (std::size_t i = 0; i < RadioButtons.size(); ++i)
        if (RadioButtons[i]->isChecked()) return static_cast<int>(i) + 1;
    return 1;
}

}  // namespace glimmer
