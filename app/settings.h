// What the editor remembers between runs, in the user's settings file
// (`~/.config/glimmerdraw/glimmerdraw.conf`). With no settings the editor starts
// exactly as a first start does.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace glimmer {

// The keys, for whoever else reads them.
inline constexpr const char* kEmulatorCommandKey = "emulator/command";

class EditorSettings {
  public:
    static constexpr int kRecentFiles = 8;

    // Where the settings are kept, and whether they can be: false when something other
    // than a regular file lies there (a FIFO, a folder, a device). The editor then starts
    // with the defaults and writes nothing back.
    static QString filePath();
    static bool usable();

    static QString openFolder();
    static QString saveFolder();
    static void setFolders(const QString& open, const QString& save);

    static QByteArray windowGeometry();
    static void setWindowGeometry(const QByteArray& geometry);

    // A tool window's place and whether it is shown; nothing before it was first saved.
    struct ToolWindow {
        QPoint pos;
        bool shown = false;
    };
    static std::optional<ToolWindow> toolWindow(const QString& name);
    static void setToolWindow(const QString& name, const ToolWindow& w);

    // The zoom as kept ("8:1", "fit"; older files: the tool bar level); empty when unset.
    static QString zoom();
    static std::optional<bool> grid(const QString& name);
    static void setView(const QString& zoom, bool charGrid, bool pixelGrid);

    // Any other key, for the parts that keep settings of their own (the Import image
    // window); unset, or unusable settings, give an invalid value.
    static QVariant value(const QString& key);
    static void setValue(const QString& key, const QVariant& v);

    // The command the emulator preview starts; empty when none is set.
    static QString emulatorCommand();
    static void setEmulatorCommand(const QString& command);

    // Newest first, at most kRecentFiles.
    static QStringList recentFiles();
    static void addRecentFile(const QString& path);
    static void removeRecentFile(const QString& path);
};

// Where the file dialogs start when no folder was chosen before: the folder the editor
// was started from, unless that is the program's own folder (`exeFolder`), else the
// user's Pictures folder when there is one, else the home folder.
QString DialogFallbackFolder(const QString& exeFolder);

}  // namespace glimmer
