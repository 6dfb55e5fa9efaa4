// The desktop habits of the main window: unsaved work and its prompt, Save, the
// recovery file, the settings kept between runs, recent files, dropped files, the
// wheel over the canvas and the Help menu.
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include "app/canvas_navigation.h"
#include "app/help_windows.h"
#include "app/main_window.h"
#include "app/picture_window.h"
#include "app/recovery.h"
#include "app/settings.h"
#include "app/window_placement.h"
#include "cli/image_kinds.h"
#include "editor/file_commands.h"
#include "editor/refresh.h"
#include "editor/toggles.h"
#include "editor/wheel_zoom.h"
#include "editor/zoom.h"
#include "formats/mgs.h"
#include "render/renderer.h"
#include "ui/app_icon.h"
#include "ui/canvas_widget.h"
#include "ui/panel.h"
#include "ui/platform.h"

namespace glimmer {

namespace {

constexpr int kRecoveryIntervalMs = 30000;

// GLIMMERDRAW_RECOVERY_INTERVAL_MS shortens the interval for tests.
int RecoveryInterval() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("GLIMMERDRAW_RECOVERY_INTERVAL_MS", &ok);
    return ok && ms > 0 ? ms : kRecoveryIntervalMs;
}

QString Decoded(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string Encoded(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The tool windows whose place and visibility are kept, with their flag.
struct KeptWindow {
    const char* name;
    bool WindowState::*shown;
};
constexpr KeptWindow kKeptWindows[] = {
    {"Panel_Color", &WindowState::Panel_Color},
    {"Panel_Border", &WindowState::Panel_Border},
    {"Panel_Preview", &WindowState::Panel_Preview},
    {"Panel_ZoomPreview", &WindowState::Panel_ZoomPreview},
    {"Panel_Corrector", &WindowState::Panel_Corrector},
};

}  // namespace

// Called at the end of creation, before the command-line file is opened.
void MainWindow::setUpDesktop() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(ui::DrawAppIcon(size)));
    setWindowIcon(icon);
    setAcceptDrops(true);
    navigation_ = std::make_unique<CanvasNavigation>(
        picture_->ScrollBox_EditPicture,
        std::initializer_list<QWidget*>{picture_->scrollContent, picture_->Panel_EditPicture,
                                        picture_->Editor_IMG_MGSFull});
    recovery_ = std::make_unique<RecoveryFile>(RecoveryFile::DefaultFolder());
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setObjectName("RecoveryTimer");
    recoveryTimer_->setInterval(RecoveryInterval());
    bindDesktopHandlers();

    restoreSettings();
    rebuildRecentMenu();
}

void MainWindow::restoreSettings() {
    Editor& e = *editor_;
    if (!EditorSettings::usable())
        platform_.showError(this, QStringLiteral("%1 is not a regular file: the settings are not read and "
                                                 "will not be saved. The editor starts with the defaults.")
                                      .arg(EditorSettings::filePath()));
    if (!restoreWindowGeometry(EditorSettings::windowGeometry())) placeAsAtFirstStart();
    // A tool window's place is taken when the window lies on the main window as it
    // would be on the largest screen; keepToolWindowsInside then keeps it inside.
    QRect room;
    for (const QScreen* screen : QGuiApplication::screens()) room = room.united(QRect({}, screen->size()));
    for (const KeptWindow& k : kKeptWindows) {
        const auto kept = EditorSettings::toolWindow(QString::fromLatin1(k.name));
        if (!kept) continue;
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(k.name));
            w && room.intersects({kept->pos, w->size()}))
            w->move(kept->pos);
        e.windows.*k.shown = kept->shown;
    }
    if (const auto zoom = ParseZoomSetting(EditorSettings::zoom().toStdString())) ApplyZoom(e, *zoom);
    if (const auto on = EditorSettings::grid(QStringLiteral("charGrid"))) e.view.CharGridOn = *on;
    if (const auto on = EditorSettings::grid(QStringLiteral("pixelGrid"))) e.view.PixelGridOn = *on;
    const QString mix = EditorSettings::value(QStringLiteral("view/mixModel")).toString();
    if (mix == QLatin1String(MixModelName(MixModel::Light))) SetMixModel(e, MixModel::Light);
}

bool MainWindow::restoreWindowGeometry(const QByteArray& geometry) {
    // Judged as kept, before the toolkit's own repairs (which would make a sliver the
    // minimum size and pull a window from far off to the screen's edge).
    const std::optional<QRect> kept = KeptClientGeometry(geometry);
    QList<QRect> available;
    for (const QScreen* screen : QGuiApplication::screens()) available << screen->availableGeometry();
    if (!kept || !SaneWindowGeometry(*kept, minimumSize(), available) || !restoreGeometry(geometry))
        return false;
    // Bigger than the screen it is on now (kept on a larger one): fitted at once; the
    // frame is fitted too once the window manager has put it round the window.
    if (!isMaximized() && !isFullScreen()) {
        const QScreen* on = QGuiApplication::screenAt(normalGeometry().center());
        if (!on) on = QGuiApplication::primaryScreen();
        if (on) setGeometry(FitFrameInto(normalGeometry(), {}, on->availableGeometry(), minimumSize()));
    }
    return true;
}

// The first start covers the available area of the primary screen; keepOnScreen makes
// room for the frame once the window manager has put one round the window.
void MainWindow::placeAsAtFirstStart() {
    setWindowState(Qt::WindowNoState);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
}

// A window manager frames and places a new window some time after it is shown, and
// the toolkit learns the frame only then: until it has (or a while has passed), every
// move and resize of the window is checked.
void MainWindow::watchPlacement() {
    QWindow* window = windowHandle();
    if (!window) return;
    placementTimer_ = new QTimer(this);
    placementTimer_->setObjectName("PlacementTimer");
    placementTimer_->setSingleShot(true);
    placementTimer_->start(10000);
    placementCheck_ = new QTimer(this);
    placementCheck_->setSingleShot(true);
    placementCheck_->setInterval(0);
    const auto check = [this] {
        if (placementTimer_->isActive()) keepOnScreen();
    };
    connect(placementCheck_, &QTimer::timeout, this, check);
    for (auto signal :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(window, signal, this, check);
    placementCheck_->start();
    window->installEventFilter(this);
    // A new screen, or a change of the screen's size or of its panels: fitted again.
    const auto follow = [this](QScreen* screen) {
        for (QScreen* s : QGuiApplication::screens())
            disconnect(s, &QScreen::availableGeometryChanged, this, nullptr);
        if (screen) connect(screen, &QScreen::availableGeometryChanged, this, [this] { keepOnScreen(); });
    };
    connect(window, &QWindow::screenChanged, this, follow);
    follow(window->screen());
    connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        // Restored from maximised: the window manager places it again.
        if (state == Qt::WindowNoState && placementTimer_) {
            frameSeen_ = false;
            placementTimer_->start(10000);
        }
    });
}

void MainWindow::keepOnScreen() {
    if (isMaximized() || isFullScreen() || isMinimized() || !isVisible()) return;
    const QScreen* on = screen();
    if (!on) return;
    const QRect client = geometry();
    const QRect frame = frameGeometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect fit = FitFrameInto(client, margins, on->availableGeometry(), minimumSize());
    if (fit != client) setGeometry(fit);
    // Framed and fitted: a little longer for the window manager's last moves.
    if (!margins.isNull() && !frameSeen_ && placementTimer_) {
        frameSeen_ = true;
        placementTimer_->start(1000);
    }
}

void MainWindow::storeSettings() const {
    const Editor& e = *editor_;
    EditorSettings::setWindowGeometry(saveGeometry());
    for (const KeptWindow& k : kKeptWindows) {
        if (const auto* w = findChild<QWidget*>(QString::fromLatin1(k.name)))
            EditorSettings::setToolWindow(QString::fromLatin1(k.name), {w->pos(), e.windows.*k.shown});
    }
    EditorSettings::setView(QString::fromStdString(ZoomSettingText(CurrentZoom(e))), e.view.CharGridOn,
                            e.view.PixelGridOn);
    EditorSettings::setValue(QStringLiteral("view/mixModel"),
                             QString::fromLatin1(MixModelName(e.view.mixModel)));
    // Only folders the user chose (or opened a file from) are remembered.
    const auto chosen = [this](const QString& dir, const QString& remembered) {
        return !dialogFallback_.isEmpty() && dir == dialogFallback_ ? remembered : dir;
    };
    EditorSettings::setFolders(chosen(OpenDialog1.initialDir, EditorSettings::openFolder()),
                               chosen(SaveDialog1.initialDir, EditorSettings::saveFolder()));
}

namespace {

// The question about one recovery file: its picture's name (`name`, empty: untitled),
// when it was kept, and the picture itself, small.
ui::RecoveryQuestion RecoveryQuestionOf(const QString& path, const QString& name, const Picture& picture) {
    const QString shown = name.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(name).fileName();
    const Image mixed = RenderPictureImage(picture, -1);
    QImage thumbnail(reinterpret_cast<const uchar*>(mixed.row(0)), mixed.width(), mixed.height(),
                     static_cast<qsizetype>(mixed.stride()) * 4, QImage::Format_RGB32);
    return {QStringLiteral("Restore the picture you were working on?"),
            QStringLiteral("%1, last kept %2")
                .arg(shown, RecoveryFile::KeptAt(path).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
            thumbnail.copy()};
}

}  // namespace

// A file left by an editor that did not end cleanly is offered back. Restoring it is a
// step on top of the picture as it is (undo goes back to it) and leaves the picture
// unsaved, under the file name it had; the file is removed only once this editor keeps
// the picture in a recovery file of its own. Discard removes it; a question closed
// without an answer keeps it for the next start.
void MainWindow::offerRecovery() {
    recovery_->start();
    const QStringList orphans = recovery_->claimOrphans();
    bool restored = false;
    for (const QString& path : orphans) {
        if (restored) {
            recovery_->release(path, false);  // offered at a later start
            continue;
        }
        const std::string file = Encoded(path);
        const QString name = RecoveryFile::PictureNameOf(path);
        Bytes bytes;
        ui::RecoveryQuestion question;
        try {
            bytes = ReadWholeFile(file);
            question = RecoveryQuestionOf(path, name, ReadMgsBytes(bytes, file).picture);
        } catch (const std::exception& error) {
            platform_.showError(this, QString::fromStdString(error.what()));
            recovery_->release(path, false);
            continue;
        }
        switch (platform_.askRecovery(this, question)) {
            case ui::RecoveryChoice::Restore:
                RestorePictureBytes(*editor_, bytes, file);
                currentFile_ = Encoded(name);
                restored = true;
                writeRecovery();
                recovery_->release(path, recovery_->exists());
                break;
            case ui::RecoveryChoice::Discard:
                recovery_->release(path, true);
                break;
            case ui::RecoveryChoice::Later:
                recovery_->release(path, false);
                break;
        }
    }
    updateTitle();
    recoveryTimer_->start();
}

void MainWindow::writeRecovery() {
    if (!recovery_) return;
    if (isModified()) {
        try {
            recovery_->write(PictureBytes(*editor_), Decoded(currentFile_));
        } catch (const std::exception&) {
            // A full disc must not stop the editing; the next tick tries again.
        }
    } else {
        recovery_->remove();
    }
}

bool MainWindow::isModified() const {
    return IsModified(*editor_);
}

void MainWindow::rememberSaved(const std::string& mgsFile) {
    RememberSaved(*editor_);
    pictureNamed(mgsFile);
}

void MainWindow::pictureNamed(const std::string& mgsFile) {
    currentFile_ = mgsFile;
    if (recovery_ && !isModified()) recovery_->remove();
    updateTitle();
}

void MainWindow::updateTitle() {
    const QString name =
        currentFile_.empty() ? QStringLiteral("Untitled") : QFileInfo(Decoded(currentFile_)).fileName();
    const QString title = QStringLiteral("%1%2 \u2014 Glimmerdraw x0.90")
                              .arg(name, isModified() ? QStringLiteral("*") : QString());
    if (windowTitle() != title) setWindowTitle(title);
}

bool MainWindow::maybeSave() {
    if (!isModified()) return true;
    const QString name =
        currentFile_.empty() ? QStringLiteral("Untitled") : QFileInfo(Decoded(currentFile_)).fileName();
    switch (platform_.askSaveDiscardCancel(
        this, QStringLiteral("The picture %1 has unsaved changes.\nSave them first?").arg(name))) {
        case ui::SaveChoice::Discard:
            return true;
        case ui::SaveChoice::Cancel:
            return false;
        case ui::SaveChoice::Save:
            break;
    }
    try {
        return saveCurrent();
    } catch (const std::exception& error) {
        platform_.showError(this, QString::fromStdString(error.what()));
        return false;
    }
}

// Throws when the file cannot be written; false when the user cancelled the dialog.
bool MainWindow::saveCurrent() {
    if (currentFile_.empty()) return saveAs();
    WriteMgsFile(*editor_, currentFile_);
    rememberSaved(currentFile_);
    return true;
}

bool MainWindow::saveAs() {
    const std::optional<std::string> path = fileMenu_->saveMgs(*editor_);
    if (!path) return false;
    rememberSaved(*path);
    EditorSettings::addRecentFile(Decoded(*path));
    rebuildRecentMenu();
    return true;
}

void MainWindow::openFile(const std::string& path) {
    const OpenKind kind = OpenKindOf(path);
    if (kind == OpenKind::None && IsImageFileName(path)) {
        importImageFile(path);
        return;
    }
    if (kind == OpenKind::None) throw FileError(path, "the editor does not open files of this kind");
    if (!maybeSave()) return;
    OpenFileOfKind(*editor_, path, kind);
    pictureOpened(path, kind == OpenKind::Mgs);
}

void MainWindow::pictureOpened(const std::string& path, bool isMgs) {
    // An imported picture has no MGS file of its own yet; the import is an undo step.
    pictureNamed(isMgs ? path : std::string());
    EditorSettings::addRecentFile(Decoded(path));
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu() {
    auto* menu = findChild<QMenu*>(QStringLiteral("OpenRecent1"));
    if (!menu) return;
    // The old items go once the event that may be running one of them is over.
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    const QStringList files = EditorSettings::recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setObjectName(QStringLiteral("OpenRecent1_%1").arg(i + 1));
        a->setData(path);
        a->setToolTip(path);
        bindRecentItem(a, path);
    }
    // Always there and enabled, so the File menu's items keep their places.
    if (files.isEmpty()) menu->addAction(QStringLiteral("No recent files"))->setEnabled(false);
}

void MainWindow::openRecent(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        EditorSettings::removeRecentFile(path);
        rebuildRecentMenu();
        platform_.showError(
            this, QStringLiteral("%1 no longer exists; it is taken off the recent files.").arg(path));
        return;
    }
    openFile(Encoded(path));
}

void MainWindow::canvasWheel(QWheelEvent* event) {
    const int turn = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (turn == 0) return;
    const QPoint at = event->position().toPoint();
    WalkZoomAround(*editor_, turn > 0 ? 1 : -1, {at.x(), at.y()});
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() &&
        (OpenKindOf(Encoded(urls.front().toLocalFile())) != OpenKind::None ||
         IsImageFileName(Encoded(urls.front().toLocalFile()))))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    const std::string path = Encoded(urls.front().toLocalFile());
    guarded([this, &path] { openFile(path); });
}

}  // namespace glimmer
