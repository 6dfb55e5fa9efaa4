// The File menu's commands: open and save, the imports, the exports and the emulator
// preview. Each asks the shell for a file name and hands the rest to the core.
#include <QFile>
#include <QFileInfo>

#include "app/Unit1.h"
#include "formats/emulator.h"
#include "formats/file_io.h"
#include "formats/img.h"
#include "formats/mg.h"
#include "formats/mgs.h"

namespace glimmer {

void TForm1::bindFileMenu() {
    bindMenuItem("Open1", &TForm1::Open1Click);
    bindMenuItem("Save1", &TForm1::Save1Click);
    bindMenuItem("Importfromimg2", &TForm1::Importfromimg2Click);
    bindMenuItem("Importfromimg1", &TForm1::Importfromimg1Click);
    bindMenuItem("Importfromscr1", &TForm1::Importfromscr1Click);
    bindMenuItem("Importfromscr2", &TForm1::Importfromscr2Click);
    bindMenuItem("Importfrommg1mg2mg4mg81", &TForm1::Importfrommg1mg2mg4mg81Click);
    bindMenuItem("Exporttoimg2", &TForm1::Exporttoimg2Click);
    bindMenuItem("Exporttomg01", &TForm1::Exporttomg01Click);
    bindMenuItem("Exporttomg11", &TForm1::Exporttomg11Click);
    bindMenuItem("Exporttomg21", &TForm1::Exporttomg21Click);
    bindMenuItem("Exporttomg81", &TForm1::Exporttomg81Click);
    bindMenuItem("ExporttoBMP1", &TForm1::ExporttoBMP1Click);
    bindMenuItem("PreviewonZX1", &TForm1::PreviewonZX1Click);
}

std::optional<std::string> TForm1::runFileDialog(FileDialogState& dialog, const QString& filter, bool save) {
    dialog.filter = filter;
    const std::optional<QString> chosen =
        platform_.runFileDialog(this, {dialog.filter, dialog.initialDir, save});
    if (!chosen) return std::nullopt;
    return QFile::encodeName(*chosen).toStdString();
}

std::optional<std::string> TForm1::runSaveDialog(const QString& filter, const char* extension) {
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
        if (!platform_.askYesNo(this,
                                QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name)))
            return std::nullopt;
    }
    return path;
}

void TForm1::Open1Click() {
    if (const auto path = runFileDialog(OpenDialog1, QStringLiteral("*.mgs|*.mgs"), false))
        LoadMgs(*editor_, *path);
}

void TForm1::Save1Click() {
    if (const auto path = runSaveDialog(QStringLiteral("*.mgs|*.mgs"), ".mgs")) WriteMgsFile(*editor_, *path);
}

void TForm1::ImportZxScreenFile(bool withHeader, ZxScreenKind kind) {
    // Both SCR commands offer plain ".scr" names.
    const QString filter = kind == ZxScreenKind::SCR ? QStringLiteral("*.scr|*.scr")
                           : withHeader              ? QStringLiteral("*.$img|*.$img")
                                                     : QStringLiteral("*.img|*.img");
    if (const auto path = runFileDialog(OpenDialog1, filter, false))
        glimmer::ImportZxScreenFile(*editor_, *path, withHeader, kind);
}

void TForm1::Importfromimg2Click() {
    ImportZxScreenFile(false, ZxScreenKind::IMG);
}
void TForm1::Importfromimg1Click() {
    ImportZxScreenFile(true, ZxScreenKind::IMG);
}
void TForm1::Importfromscr1Click() {
    ImportZxScreenFile(false, ZxScreenKind::SCR);
}
void TForm1::Importfromscr2Click() {
    ImportZxScreenFile(true, ZxScreenKind::SCR);
}

void TForm1::Importfrommg1mg2mg4mg81Click() {
    if (const auto path =
            runFileDialog(OpenDialog1, QStringLiteral("*.mg1/mg2/mg4/mg8|*.mg1;*.mg2;*.mg4;*.mg8"), false))
        ImportMgFile(*editor_, *path);
}

void TForm1::Exporttoimg2Click() {
    if (const auto path = runSaveDialog(QStringLiteral("*.img|*.img"), ".img")) WriteImgFile(*editor_, *path);
}

// The four MG items differ only in filter and extension: the file always has the
// layout of the picture's char height, the one its header names.
void TForm1::exportMg(const QString& filter, const char* extension) {
    if (const auto path = runSaveDialog(filter, extension)) WriteMgFile(*editor_, *path);
}

void TForm1::Exporttomg01Click() {
    exportMg(QStringLiteral("*.mg1|*.mg1"), ".mg1");
}
void TForm1::Exporttomg11Click() {
    exportMg(QStringLiteral("*.mg2|*.mg2"), ".mg2");
}
void TForm1::Exporttomg21Click() {
    exportMg(QStringLiteral("*.mg4|*.mg4"), ".mg4");
}
void TForm1::Exporttomg81Click() {
    exportMg(QStringLiteral("*.mg8|*.mg8"), ".mg8");
}

bool TForm1::RunCommand(const QString& program, const QString& workingDir) {
    return platform_.startDetached(program, workingDir);
}

void TForm1::PreviewonZX1Click() {
    const std::optional<EmulatorPreviewFiles> files = WriteEmulatorPicture(*editor_);
    if (!files) return;
    const QString batch = QFile::decodeName(QByteArray::fromStdString(files->batchFile));
    const QFileInfo info(batch);
    QString problem;
    if (!info.exists())
        problem = QStringLiteral("it does not exist");
    else if (!info.isFile() || !info.isExecutable())
        problem = QStringLiteral("it is not a program that can be run");
    else if (!RunCommand(batch, QFile::decodeName(QByteArray::fromStdString(files->workingDir))))
        problem = QStringLiteral("it could not be started");
    if (!problem.isEmpty())
        platform_.showError(this,
                            QStringLiteral("The emulator preview cannot start %1: %2.").arg(batch, problem));
}

}  // namespace glimmer
