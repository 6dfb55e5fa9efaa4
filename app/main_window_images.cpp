// The handlers that bring images of the PC world in and take pictures out: Import
// image, Paste image, Export to *.png.
#include <QFileInfo>

#include "app/convert_window.h"
#include "app/main_window.h"
#include "app/png_export_panel.h"
#include "app/system_clipboard.h"
#include "cli/image_file.h"
#include "editor/deflicker_command.h"
#include "editor/file_commands.h"
#include "editor/image_paste.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "editor/zoom.h"
#include "ui/platform.h"

namespace glimmer {

void MainWindow::openImportWindow() {
    if (!maybeSave()) return;
    QString name;
    if (std::optional<RgbImage> image = fileMenu_->chooseImage(name))
        convert_->open(std::move(*image), name, *editor_);
}

// The Import image window for an image named on the command line or dropped. A file
// that is no usable image throws before the window opens.
void MainWindow::importImageFile(const std::string& path) {
    if (!maybeSave()) return;
    RgbImage image = ReadImageFile(path);
    convert_->open(std::move(image), QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName(),
                   *editor_);
}

// One undoable step, like every command that replaces the picture's cells. Before the
// result of the options shown is there, it is taken as soon as it is.
void MainWindow::acceptConversion() {
    if (!convert_->ready()) {
        convert_->acceptWhenDone();
        return;
    }
    const std::optional<Picture>& result = convert_->result();
    Editor& e = *editor_;
    StoreReadPicture(e, ReadPicture{result->planes, result->CharHeight});
    convert_->close();
    SetZoom(e, 1);
    e.tell(WholePictureChanged(true));
    CloseUndoStep(e);
    pictureNamed({});  // like every import: not yet in any MGS file
}

void MainWindow::cancelConversion() {
    convert_->close();
}

void MainWindow::stopConversion() {
    convert_->stop();
}

void MainWindow::pasteImage() {
    const QImage image = SystemClipboardImage();
    if (image.isNull()) {
        platform_.showInformation(this, QStringLiteral("The clipboard holds no image."));
        return;
    }
    PasteImage(*editor_, RgbImageOf(image, "the clipboard's image"));
}

void MainWindow::deflicker() {
    const std::optional<double> tolerance = platform_.askNumber(
        this,
        QStringLiteral("How far may a pixel's colour move (OKLab distance)? The mixes within it that "
                       "flicker least are taken."),
        kDefaultDeflickerTolerance, 0.0, kMaxDeflickerTolerance, 3);
    if (!tolerance) return;
    const DeflickerReport report = DeflickerPicture(*editor_, static_cast<float>(*tolerance));
    platform_.showInformation(this, QString::fromStdString(DeflickerMessage(report)));
}

void MainWindow::acceptPngExport() {
    // A file that cannot be written stops here and leaves the panel up.
    fileMenu_->exportPng(*editor_, pngExport_->chosenSize(), pngExport_->chosenScreen());
    pngExport_->close();
}

void MainWindow::cancelPngExport() {
    pngExport_->close();
}

}  // namespace glimmer
