/*
 * Builds the PNG export panel with two independent radio groups, one for the size and one for the
 * picture, and reports the choice through the groups' button ids. Whether the panel is open is
 * kept in the panel itself, not in the editor: open and close change that state and sync applies
 * it to the widget. The build method must run first, since the others use the widgets and groups
 * it creates.
 */
#include "app/png_export_panel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/window_parts.h"
#include "formats/bmp.h"
#include "ui/CapPanel.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

constexpr int kPanelWidth = 225;
constexpr int kPanelHeight = 480;

}  // namespace

void PngExportPanel::build(QWidget* parent, Editor& /*e*/) {
    Panel_ExportToPng = new ui::Panel(parent, "Panel_ExportToPng");
    Panel_ExportToPng->setBevelOuter(ui::Bevel::Raised);
    Panel_ExportToPng->setGeometry(392, 48, kPanelWidth, kPanelHeight);
    Panel22 = ui::MakeTitleStrip(Panel_ExportToPng, "Panel22", QStringLiteral("Export to *.png"), 1);
    Panel22->setGeometry(1, 1, kPanelWidth - 2, ui::kTitleStripHeight);

    auto* label = new QLabel(QStringLiteral("Select resolution and picture:"), Panel_ExportToPng);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(10, 28, kPanelWidth - 20, 16);

    // The sizes stand as on the BMP panel; the choice of picture below them.
    sizes_ = new QButtonGroup(Panel_ExportToPng);
    for (int i = 0; i < kBmpSizeCount; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(kBmpSizes[static_cast<std::size_t>(i)].caption),
                                        Panel_ExportToPng);
        button->setObjectName(QStringLiteral("PngSize%1").arg(i + 1));
        // Rows are 26 apart, with an extra gap of 22 before the sixth: the fifth button (i = 4)
        // stands at 160, the sixth at 208 instead of 186.
        const int y = i < 5 ? 56 + 26 * i : 56 + 26 * 5 + 22 + 26 * (i - 5);
        button->setGeometry(6, y, kPanelWidth - 8, 20);
        // Ids start at 1, so a size is its place in kBmpSizes plus one; chosenSize returns this
        // number.
        sizes_->addButton(button, i + 1);
        PngSize[static_cast<std::size_t>(i)] = button;
    }
    PngSize[0]->setChecked(true);
    QFont font = PngSize[0]->font();
    // Compares the width each caption wants with the fixed width its button was given above, so
    // the geometry must be set before this is asked.
    const auto fits = [this] {
        for (const QRadioButton* button : PngSize)
            if (button->sizeHint().width() > button->width()) return false;
        return true;
    };
    // Shrinks all the size buttons together, one pixel at a time, until the widest caption fits or
    // the font is down to 8 pixels. Qt reports -1 for a font sized in points, and then the loop
    // does not run.
    while (!fits() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        for (QRadioButton* button : PngSize) button->setFont(font);
    }

    screens_ = new QButtonGroup(Panel_ExportToPng);
    const char* const names[3] = {"PngScreenMix", "PngScreen0", "PngScreen1"};
    const char* const captions[3] = {"Mixed (as shown)", "Screen 0", "Screen 1"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(captions[i]), Panel_ExportToPng);
        button->setObjectName(names[i]);
        // Leaves room for nine size rows and their gap: the three choices stand at 326, 350 and
        // 374, above the push buttons at 436.
        button->setGeometry(6, 56 + 26 * 9 + 22 + 14 + 24 * i, kPanelWidth - 8, 20);
        screens_->addButton(button, i);  // ids below 0 are Qt's own
        PngScreen[static_cast<std::size_t>(i)] = button;
    }
    PngScreen[0]->setChecked(true);

    PngExportOk = new QPushButton(QStringLiteral("Ok"), Panel_ExportToPng);
    PngExportOk->setObjectName("PngExportOk");
    PngExportOk->setGeometry(24, kPanelHeight - 44, 80, 25);
    PngExportCancel = new QPushButton(QStringLiteral("Cancel"), Panel_ExportToPng);
    PngExportCancel->setObjectName("PngExportCancel");
    PngExportCancel->setGeometry(kPanelWidth - 24 - 80, kPanelHeight - 44, 80, 25);
    Panel_ExportToPng->hide();
}

void PngExportPanel::sync(const Editor& /*e*/) const {
    // Passes on the panel's own state, so a sync keeps an opened panel open without the editor
    // knowing of it.
    ShowWindow(Panel_ExportToPng, shown_);
}

void PngExportPanel::open() {
    shown_ = true;
    // Shown at once rather than at the next sync, and raised above the sibling windows it may
    // overlap.
    Panel_ExportToPng->show();
    Panel_ExportToPng->raise();
}

void PngExportPanel::close() {
    // Only the state changes; the widget stays as it is until the next sync.
    shown_ = false;
}

int PngExportPanel::chosenSize() const {
    // With no button checked, checkedId is -1; the lower bound turns that into the first size.
    return std::max(1, sizes_->checkedId());
}

int PngExportPanel::chosenScreen() const {
    // Shifts the ids so that the result is the screen's own number: Mixed (id 0) gives -1, Screen
    // 0 gives 0 and Screen 1 gives 1.
    return screens_->checkedId() - 1;
}

}  // namespace glimmer
