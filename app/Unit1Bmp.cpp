// The "Export to *.BMP" panel: a floating tool window with the nine sizes.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/Unit1.h"
#include "formats/bmp.h"
#include "ui/CapPanel.h"
#include "ui/panel.h"

namespace glimmer {

namespace {

constexpr int kPanelWidth = 225;
constexpr int kPanelHeight = 377;

}  // namespace

// Runs once, after buildWindow has made EditMode_MGS. The panel is built complete and then hidden;
// showExportToBmpPanel brings it up later.
void TForm1::buildExportToBmpPanel() {
    Panel_ExportToBmp = new ui::Panel(EditMode_MGS, "Panel_ExportToBmp");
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
        // Radio buttons that share a parent exclude one another, so making them all direct
        // children of the panel is what forms the group.
        auto* button = new QRadioButton(QString::fromLatin1(kBmpSizes[static_cast<std::size_t>(i)].caption),
                                        Panel_ExportToBmp);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Rows are 26 pixels apart, with 22 more before the sixth: index 4 stands at 160, index 5
        // at 208 and index 8 at 286. The last row ends at 306, above the push buttons at 333.
        const int y = i < 5 ? 56 + 26 * i : 56 + 26 * 5 + 22 + 26 * (i - 5);
        button->setGeometry(6, y, kPanelWidth - 8, 20);
        // The array has nine places and the fitting test below reads every one, so kBmpSizeCount
        // has to be nine.
        RadioButtons[i] = button;
    }
    RadioButtons[0]->setChecked(true);
    // The panel's width is fixed; a wide desktop font steps down until every caption fits.
    QFont font = RadioButtons[0]->font();
    const auto fits = [this] {
        for (const QRadioButton* button : RadioButtons)
            if (button->sizeHint().width() > button->width()) return false;
        return true;
    };
    // Stops at 8 pixels even if a caption is still too wide. From the form's 11 pixels that is
    // three steps at most.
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
    connect(Button4, &QPushButton::clicked, this, [this] { guarded([this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { guarded([this] { Button5Click(); }); });

    Panel_ExportToBmp->hide();
}

// The Editor's flag and the widget change together so that they agree. Raising matters because the
// panel shares its parent with other windows that may cover it.
void TForm1::showExportToBmpPanel(bool shown) {
    editor_->windows.Panel_ExportToBmp = shown;
    Panel_ExportToBmp->setVisible(shown);
    if (shown) Panel_ExportToBmp->raise();
}

void TForm1::ExporttoBMP1Click() {
    showExportToBmpPanel(true);
}

void TForm1::Button5Click() {
    showExportToBmpPanel(false);
}

void TForm1::Button4Click() {
    // Sizes count from 1, so the first button gives 1 and the ninth gives 9.
    int size = 1;
    for (int i = 0; i < kBmpSizeCount; ++i) {
        if (RadioButtons[i]->isChecked()) {
            size = i + 1;
            break;
        }
    }
    const Editor& e = *editor_;
    // The image is made before the dialog opens, so a failure here is reported without asking for
    // a file name. Cancelling the dialog writes nothing but still closes the panel.
    const Image image = BuildBmpImage(e.buffers.MixedBuffer, e.border.BorderPreviewColour, size);
    if (const auto path = runSaveDialog(QStringLiteral("*.bmp|*.bmp"), ".bmp")) WriteBmpFile(image, *path);
    // A file that cannot be written stops above and leaves the panel up.
    showExportToBmpPanel(false);
}

}  // namespace glimmer
