// The File menu's commands: each asks the user for a file name through the shared
// dialogs and hands the rest to the core.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "convert/source_image.h"
#include "formats/zx_screen.h"
#include "zxprog/zx_export.h"

class QWidget;

namespace glimmer {

struct Editor;

namespace ui {
class Platform;
}

// The two shared file dialogs keep their filter and start folder between uses.
struct FileDialogState {
    QString filter;
    QString initialDir;
};

class FileMenu {
  public:
    FileMenu(ui::Platform& platform, QWidget* parent, FileDialogState& openDialog,
             FileDialogState& saveDialog)
        : platform_(platform), parent_(parent), OpenDialog1(openDialog), SaveDialog1(saveDialog) {}

    // Each returns the file it read or wrote, nothing when the dialog was cancelled.
    std::optional<std::string> openMgs(Editor& e);
    std::optional<std::string> saveMgs(const Editor& e);
    std::optional<std::string> ImportZxScreenFile(Editor& e, bool withHeader, ZxScreenKind kind);
    std::optional<std::string> importMg(Editor& e);
    void exportImg(const Editor& e);
    // The four MG items differ only in filter and extension.
    void exportMg(const Editor& e, const QString& filter, const char* extension);
    // The picture's bytes as source for a program of one's own: assembler or C.
    void exportAsm(const Editor& e);
    void exportCHeader(const Editor& e);
    // The mixed picture at `size` (1 to 9); the panel goes once the file is written
    // or the dialog cancelled.
    void exportBmp(Editor& e, int size);
    // A ZX program that shows the picture, or one of its screens: the machine (a .sna
    // is always for the Pentagon) or the screen is asked first.
    void exportZx(const Editor& e, ZxFileKind kind);
    // Writes the picture file, checks that an emulator can be started and starts the
    // script of the picture's char height (zx_file_menu.cpp).
    void previewOnZx(const Editor& e);
    // An image of any kind the toolkit reads, chosen in OpenDialog1; nothing when
    // cancelled. A file that is no usable image throws a FileError naming it.
    std::optional<RgbImage> chooseImage(QString& name);
    // The mixed picture or one screen (`screen` -1, 0 or 1) at `size` (1 to 9) as PNG;
    // false when the dialog was cancelled.
    bool exportPng(const Editor& e, int size, int screen);

  private:
    // Run a shared dialog with this filter; the chosen path, or nothing when cancelled.
    std::optional<std::string> runFileDialog(FileDialogState& dialog, const QString& filter, bool save);
    // SaveDialog1 with this filter, the extension added to a name without it; nothing
    // when cancelled, or when the user keeps a file the added extension would replace.
    std::optional<std::string> runSaveDialog(const QString& filter, const char* extension);
    // Start a program in a working folder without waiting for it; true when it started.
    bool RunCommand(const QString& program, const QString& workingDir, const QStringList& environment = {});

    ui::Platform& platform_;
    QWidget* parent_;
    FileDialogState& OpenDialog1;
    FileDialogState& SaveDialog1;
};

}  // namespace glimmer
