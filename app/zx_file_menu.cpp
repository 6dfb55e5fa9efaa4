// The File menu's ZX commands: the exports that make a ZX Spectrum program or screen of
// the picture, and the emulator preview that runs such a program in Fuse.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "app/file_menu.h"
#include "app/settings.h"
#include "editor/editor.h"
#include "editor/file_commands.h"
#include "ui/platform.h"
#include "zxprog/zx_program.h"

namespace glimmer {

namespace {

QString Decoded(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

struct ZxKindText {
    QString filter;
    const char* extension;
};

ZxKindText TextOf(ZxFileKind kind) {
    switch (kind) {
        case ZxFileKind::Sna:
            return {QStringLiteral("*.sna|*.sna"), ".sna"};
        case ZxFileKind::Z80:
            return {QStringLiteral("*.z80|*.z80"), ".z80"};
        case ZxFileKind::Tap:
            return {QStringLiteral("*.tap|*.tap"), ".tap"};
        case ZxFileKind::Scr:
            break;
    }
    return {QStringLiteral("*.scr|*.scr"), ".scr"};
}

// True when a file can be made in the folder; asked of the file system itself, since
// permission bits do not tell a read-only mount or an immutable folder.
bool CanCreateFileIn(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral("/.glimmer-probe-XXXXXX"));
    return probe.open();
}

// The emulator named by the user: ZXVIEW_EMULATOR, else the settings' emulator command.
struct EmulatorOverride {
    QString command;
    QString source;  // where it was named, for messages
};

std::optional<EmulatorOverride> EmulatorOverrideNamed() {
    const QString fromEnvironment = qEnvironmentVariable("ZXVIEW_EMULATOR");
    if (!fromEnvironment.isEmpty())
        return EmulatorOverride{fromEnvironment, QStringLiteral("ZXVIEW_EMULATOR")};
    const QString fromSettings = EditorSettings::emulatorCommand();
    if (!fromSettings.isEmpty())
        return EmulatorOverride{fromSettings, QStringLiteral("the setting emulator/command")};
    return std::nullopt;
}

bool IsRunnable(const QString& command) {
    if (command.contains('/')) {
        const QFileInfo info(command);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(command).isEmpty();
}

const QString kInstallAdvice = QStringLiteral(
    "Install the packages fuse-emulator-sdl and opense-basic "
    "(sudo apt-get install fuse-emulator-sdl opense-basic).");

// Why no emulator can be started, or nothing when one can: the scripts run the
// override, else fuse-sdl or fuse-gtk with the opense ROM (ZXVIEW_ROM names another).
QString MissingEmulator(const std::optional<EmulatorOverride>& chosen) {
    if (chosen) {
        if (IsRunnable(chosen->command)) return {};
        return QStringLiteral(
                   "The emulator preview cannot start the emulator \"%1\" named by %2: it is not "
                   "installed. Name another, or clear it to use Fuse. %3")
            .arg(chosen->command, chosen->source, kInstallAdvice);
    }
    if (!IsRunnable(QStringLiteral("fuse-sdl")) && !IsRunnable(QStringLiteral("fuse-gtk")))
        return QStringLiteral(
                   "No ZX Spectrum emulator can be started for the preview: Fuse (fuse-sdl or "
                   "fuse-gtk) is not installed. %1")
            .arg(kInstallAdvice);
    QString rom = qEnvironmentVariable("ZXVIEW_ROM");
    if (rom.isEmpty()) rom = QStringLiteral("/usr/share/spectrum-roms/opense.rom");
    const QFileInfo romInfo(rom);
    if (!romInfo.isFile() || !romInfo.isReadable())
        return QStringLiteral(
                   "No ZX Spectrum emulator can be started for the preview: Fuse has no ROM, %1 is "
                   "missing. %2")
            .arg(rom, kInstallAdvice);
    return {};
}

}  // namespace

void FileMenu::exportZx(const Editor& e, ZxFileKind kind) {
    ZxExportOptions options;
    if (kind == ZxFileKind::Scr) {
        const std::optional<int> screen =
            platform_.askChoice(parent_, QStringLiteral("Which screen goes into the .scr file?"),
                                {QStringLiteral("Screen 0"), QStringLiteral("Screen 1")}, 0);
        if (!screen) return;
        options.screen = *screen;
    } else if (kind != ZxFileKind::Sna) {
        // A .sna always runs as a Pentagon 128; the others carry the machine they are for.
        const std::optional<int> machine = platform_.askChoice(
            parent_, QStringLiteral("Which machine is the %1 file for?").arg(TextOf(kind).extension),
            {QStringLiteral("Pentagon 128"), QStringLiteral("Spectrum 128")}, 0);
        if (!machine) return;
        options.machine = *machine == 1 ? ZxMachine::Spectrum128 : ZxMachine::Pentagon;
    }
    const ZxKindText text = TextOf(kind);
    const std::optional<std::string> path = runSaveDialog(text.filter, text.extension);
    if (!path) return;
    WriteZxFile(e, kind, options, *path);
}

void FileMenu::previewOnZx(const Editor& e) {
    std::optional<EmulatorPreviewFiles> files = EmulatorPreviewFor(e.ProgramDir, e.picture.CharHeight);
    if (!files) return;
    // Once the program is installed its folder is not the user's to write: the picture
    // file then goes to a folder of the user's own, which becomes the script's working
    // folder, and the script still runs from the program's folder.
    const QString programFolder = Decoded(files->workingDir);
    if (QFileInfo(programFolder).isDir() && !CanCreateFileIn(programFolder)) {
        const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                                   QStringLiteral("/zxview");
        if (!QDir().mkpath(userFolder))
            throw FileError(QFile::encodeName(userFolder).toStdString(), "cannot create the folder");
        const std::string name = QFileInfo(Decoded(files->pictureFile)).fileName().toStdString();
        files->workingDir = QFile::encodeName(userFolder).toStdString();
        files->pictureFile = files->workingDir + "/" + name;
    }
    if (e.picture.CharHeight == 1)
        WriteMg1File(e, files->pictureFile);
    else
        WriteMgFile(e, files->pictureFile);

    const QString batch = Decoded(files->batchFile);
    const QFileInfo info(batch);
    QString problem;
    if (!info.exists())
        problem = QStringLiteral("it does not exist");
    else if (!info.isFile() || !info.isExecutable())
        problem = QStringLiteral("it is not a program that can be run");
    if (!problem.isEmpty()) {
        platform_.showError(parent_,
                            QStringLiteral("The emulator preview cannot start %1: %2.").arg(batch, problem));
        return;
    }
    // The script is started detached and its complaints would reach no one: what it
    // needs is looked for here first.
    const std::optional<EmulatorOverride> chosen = EmulatorOverrideNamed();
    const QString missing = MissingEmulator(chosen);
    if (!missing.isEmpty()) {
        platform_.showError(parent_, missing);
        return;
    }
    QStringList environment;
    if (chosen) environment << QStringLiteral("ZXVIEW_EMULATOR=") + chosen->command;
    if (!RunCommand(batch, Decoded(files->workingDir), environment))
        platform_.showError(
            parent_,
            QStringLiteral("The emulator preview cannot start %1: it could not be started.").arg(batch));
}

}  // namespace glimmer
