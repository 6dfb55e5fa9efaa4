#include "app/file_menu.h"

#include <QFile>
#include <QFileInfo>

#include "cli/image_file.h"
#include "editor/editor.h"
#include "editor/file_commands.h"
#include "formats/bmp.h"
#include "formats/file_io.h"
#include "formats/png.h"
#include "formats/source_export.h"
#include "render/render_buffers.h"
#include "render/renderer.h"
#include "ui/platform.h"

namespace glimmer {

std::optional<std::string> FileMenu::runFileDialog(FileDialogState& dialog, const QString& filter,
                                                   bool save) {
    dialog.filter = filter;
    const std::optional<QString> chosen =
        platform_.runFileDialog(parent_, {dialog.filter, dialog.initialDir, save});
    if (!chosen) return std::nullopt;
    // The next use of this dialog starts where this one ended; the folder is kept
    // between runs.
    dialog.initialDir = QFileInfo(*chosen).absolutePath();
    return QFile::encodeName(*chosen).toStdString();
}

std::optional<std::string> FileMenu::runSaveDialog(const QString& filter, const char* extension) {
    const std::optional<std::string> chosen = runFileDialog(SaveDialog1, filter, true);
    if (!chosen) return std::nullopt;
    const std::string path = WithDefaultExtension(*chosen, extension);
    // A device, pipe or folder, or a file this user may not write, is refused before
    // anything is asked or written.
    RequireWritableTarget(path);
    // The dialog asked about the name it was given; a file under the longer name has
    // not been asked about yet.
    if (path != *chosen && QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(path)))) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(path));
        if (!platform_.askYesNo(parent_,
                                QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name)))
            return std::nullopt;
    }
    return path;
}

std::optional<std::string> FileMenu::openMgs(Editor& e) {
    auto path = runFileDialog(OpenDialog1, QStringLiteral("*.mgs|*.mgs"), false);
    if (path) LoadMgs(e, *path);
    return path;
}

std::optional<std::string> FileMenu::saveMgs(const Editor& e) {
    auto path = runSaveDialog(QStringLiteral("*.mgs|*.mgs"), ".mgs");
    if (path) WriteMgsFile(e, *path);
    return path;
}

std::optional<std::string> FileMenu::ImportZxScreenFile(Editor& e, bool withHeader, ZxScreenKind kind) {
    // Both SCR commands offer plain ".scr" names.
    const QString filter = kind == ZxScreenKind::SCR ? QStringLiteral("*.scr|*.scr")
                           : withHeader              ? QStringLiteral("*.$img|*.$img")
                                                     : QStringLiteral("*.img|*.img");
    auto path = runFileDialog(OpenDialog1, filter, false);
    if (path) glimmer::ImportZxScreenFile(e, *path, withHeader, kind);
    return path;
}

std::optional<std::string> FileMenu::importMg(Editor& e) {
    auto path =
        runFileDialog(OpenDialog1, QStringLiteral("*.mg1/mg2/mg4/mg8|*.mg1;*.mg2;*.mg4;*.mg8"), false);
    if (path) ImportMgFile(e, *path);
    return path;
}

void FileMenu::exportImg(const Editor& e) {
    if (const auto path = runSaveDialog(QStringLiteral("*.img|*.img"), ".img")) WriteImgFile(e, *path);
}

// The file always has the layout of the picture's char height, the one its header names.
void FileMenu::exportMg(const Editor& e, const QString& filter, const char* extension) {
    if (const auto path = runSaveDialog(filter, extension)) WriteMgFile(e, *path);
}

void FileMenu::exportAsm(const Editor& e) {
    if (const auto path = runSaveDialog(QStringLiteral("*.asm|*.asm"), ".asm"))
        WriteAsmFile(e.picture, *path);
}

void FileMenu::exportCHeader(const Editor& e) {
    if (const auto path = runSaveDialog(QStringLiteral("*.h|*.h"), ".h")) WriteCHeaderFile(e.picture, *path);
}

void FileMenu::exportBmp(Editor& e, int size) {
    const Image image = BuildBmpImage(e.buffers.MixedBuffer, e.border.BorderPreviewColour, size);
    if (const auto path = runSaveDialog(QStringLiteral("*.bmp|*.bmp"), ".bmp")) WriteBmpFile(image, *path);
    // A file that cannot be written stops above and leaves the panel up.
    e.windows.Panel_ExportToBmp = false;
}

std::optional<RgbImage> FileMenu::chooseImage(QString& name) {
    const auto path = runFileDialog(
        OpenDialog1,
        // The dialog matches letter case: both spellings of each extension.
        QStringLiteral(
            "Images (PNG, JPEG, GIF, BMP, WebP, TIFF)|*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.webp;*.tif;*.tiff;"
            "*.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.WEBP;*.TIF;*.TIFF"),
        false);
    if (!path) return std::nullopt;
    RgbImage image = ReadImageFile(*path);
    name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(*path))).fileName();
    return image;
}

bool FileMenu::exportPng(const Editor& e, int size, int screen) {
    // Painting redraws only the mixed buffers: the screens are drawn afresh.
    const auto buffers = std::make_unique<RenderBuffers>();
    buffers->mixModel = e.view.mixModel;  // as the canvas shows it
    RenderPicture(e.picture, *buffers);
    const Image& source = screen == 0   ? buffers->Screen0Buffer
                          : screen == 1 ? buffers->Screen1Buffer
                                        : buffers->MixedBuffer;
    const Image image = BuildBmpImage(source, e.border.BorderPreviewColour, size);
    const auto path = runSaveDialog(QStringLiteral("*.png|*.png"), ".png");
    if (!path) return false;
    WritePngFile(image, *path);
    return true;
}

bool FileMenu::RunCommand(const QString& program, const QString& workingDir, const QStringList& environment) {
    if (environment.isEmpty()) return platform_.startDetached(program, workingDir);
    return platform_.startDetached(program, workingDir, environment);
}

}  // namespace glimmer
