/*
 * Keeps the editor's preferences in a per-user settings file and picks a starting folder for file
 * dialogs. Each accessor opens a short-lived store, which first checks that the file can be used,
 * then reads or writes its keys and closes again. No values are cached here, so a read sees what
 * an earlier call stored. When the file cannot be used, reads yield empty defaults and writes are
 * dropped without an error.
 */
#include "app/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace glimmer {

namespace {

// The settings file, or nothing when something other than a regular file lies where it
// would be: a FIFO would block the editor on its first read, a device or a folder
// cannot hold it. Such a file is never read nor written; every value is its default.
class Store {
  public:
    Store() {
        // The check comes before QSettings is created, since creating it may already read the
        // file. On failure the pointer stays null, which the other methods test.
        if (EditorSettings::usable())
            s_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("glimmerdraw"), QStringLiteral("glimmerdraw"));
    }
    // An invalid QVariant converts to an empty string, empty list or false, so callers need no
    // separate error path.
    QVariant value(const QString& key) const { return s_ ? s_->value(key) : QVariant(); }
    bool contains(const QString& key) const { return s_ && s_->contains(key); }
    void setValue(const QString& key, const QVariant& v) {
        if (s_) s_->setValue(key, v);
    }

  private:
    std::unique_ptr<QSettings> s_;
};

}  // namespace

QString EditorSettings::filePath() {
    // This path has to name the same file that QSettings opens for the organisation and
    // application names above; otherwise the usability check would examine a different file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/glimmerdraw/glimmerdraw.conf");
}

bool EditorSettings::usable() {
    const QFileInfo file(filePath());
    // A missing file counts as usable, because QSettings creates it on the first write.
    return !file.exists() || file.isFile();
}

QVariant EditorSettings::value(const QString& key) {
    return Store().value(key);
}
void EditorSettings::setValue(const QString& key, const QVariant& v) {
    Store().setValue(key, v);
}

QString EditorSettings::openFolder() {
    return Store().value("folders/open").toString();
}
QString EditorSettings::saveFolder() {
    return Store().value("folders/save").toString();
}
void EditorSettings::setFolders(const QString& open, const QString& save) {
    // One store serves both keys; its changes are written out at the latest when it is destroyed
    // at the end of the call.
    Store s;
    s.setValue("folders/open", open);
    s.setValue("folders/save", save);
}

QByteArray EditorSettings::windowGeometry() {
    return Store().value("window/geometry").toByteArray();
}
void EditorSettings::setWindowGeometry(const QByteArray& geometry) {
    Store().setValue("window/geometry", geometry);
}

std::optional<EditorSettings::ToolWindow> EditorSettings::toolWindow(const QString& name) {
    Store s;
    const QString key = QStringLiteral("windows/") + name;
    // The position key alone decides whether the window was ever saved. If only the shown key were
    // absent, it would read as false.
    if (!s.contains(key + "/pos")) return std::nullopt;
    return ToolWindow{s.value(key + "/pos").toPoint(), s.value(key + "/shown").toBool()};
}
void EditorSettings::setToolWindow(const QString& name, const ToolWindow& w) {
    Store s;
    const QString key = QStringLiteral("windows/") + name;
    s.setValue(key + "/pos", w.pos);
    s.setValue(key + "/shown", w.shown);
}

QString EditorSettings::zoom() {
    return Store().value("view/zoom").toString();
}
std::optional<bool> EditorSettings::grid(const QString& name) {
    const QVariant v = Store().value(QStringLiteral("view/") + name);
    // Validity is tested before the conversion, because an unset key would also convert to false
    // and look like a grid that was switched off.
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}
void EditorSettings::setView(const QString& zoom, bool charGrid, bool pixelGrid) {
    Store s;
    s.setValue("view/zoom", zoom);
    s.setValue("view/charGrid", charGrid);
    s.setValue("view/pixelGrid", pixelGrid);
}

QString EditorSettings::emulatorCommand() {
    return Store().value(kEmulatorCommandKey).toString();
}
void EditorSettings::setEmulatorCommand(const QString& command) {
    Store().setValue(kEmulatorCommandKey, command);
}

QStringList EditorSettings::recentFiles() {
    QStringList files = Store().value("recent/files").toStringList();
    // Empty entries are dropped before the length is cut, so they do not take places from real
    // paths.
    files.removeAll(QString());
    while (files.size() > kRecentFiles) files.removeLast();
    return files;
}
void EditorSettings::addRecentFile(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(full);
    files.prepend(full);
    while (files.size() > kRecentFiles) files.removeLast();
    Store().setValue("recent/files", files);
}
void EditorSettings::removeRecentFile(const QString& path) {
    QStringList files = recentFiles();
    // Entries are compared as plain text, so the path must have the absolute form in which it was
    // stored.
    files.removeAll(path);
    Store().setValue("recent/files", files);
}

QString DialogFallbackFolder(const QString& exeFolder) {
    QString here = QDir::currentPath();
    const QFileInfo exe(exeFolder);
    // Canonical paths see through links, but are empty for a folder that does not exist. A missing
    // program folder is therefore compared as cleaned text, so that two empty results cannot count
    // as a match.
    const bool inProgramFolder = exe.exists() ? QFileInfo(here).canonicalFilePath() == exe.canonicalFilePath()
                                              : QDir::cleanPath(here) == QDir::cleanPath(exeFolder);
    if (!inProgramFolder) return here;
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir() && pictures != QDir::homePath()) return pictures;
    return QDir::homePath();
}

}  // namespace glimmer
