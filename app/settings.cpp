#include "app/settings.h"

#include <QFileInfo>
#include <QSettings>

namespace glimmer {

namespace {

QSettings Store() {
    return {QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("glimmerdraw"),
            QStringLiteral("glimmerdraw")};
}

}  // namespace

QString EditorSettings::openFolder() {
    return Store().value("folders/open").toString();
}
QString EditorSettings::saveFolder() {
    return Store().value("folders/save").toString();
}
void EditorSettings::setFolders(const QString& open, const QString& save) {
    QSettings s = Store();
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
    QSettings s = Store();
    const QString key = QStringLiteral("windows/") + name;
    if (!s.contains(key + "/pos")) return std::nullopt;
    return ToolWindow{s.value(key + "/pos").toPoint(), s.value(key + "/shown").toBool()};
}
void EditorSettings::setToolWindow(const QString& name, const ToolWindow& w) {
    QSettings s = Store();
    const QString key = QStringLiteral("windows/") + name;
    s.setValue(key + "/pos", w.pos);
    s.setValue(key + "/shown", w.shown);
}

std::optional<int> EditorSettings::zoomLevel() {
    const QVariant v = Store().value("view/zoom");
    bool ok = false;
    const int level = v.toInt(&ok);
    if (!ok || level < 1 || level > 4) return std::nullopt;
    return level;
}
std::optional<bool> EditorSettings::grid(const QString& name) {
    const QVariant v = Store().value(QStringLiteral("view/") + name);
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}
void EditorSettings::setView(int zoomLevel, bool charGrid, bool pixelGrid) {
    QSettings s = Store();
    s.setValue("view/zoom", zoomLevel);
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
    files.removeAll(path);
    Store().setValue("recent/files", files);
}

}  // namespace glimmer
