// The main window: it owns the editor, one object per window or strip, and the
// handlers of the canvas, the palette windows and the timers. Each handler is a slot
// of the name the form gives it and forwards to the core or to the window it belongs
// to; every one is bound through `bind`. The commands of the menus, the tool bar and
// the keys are rows of the command table (app/commands.cpp).
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_menu.h"
#include "app/window_drag.h"
#include "editor/editor.h"
#include "editor/unsaved_work.h"

class QAction;
class QKeyEvent;
class QMouseEvent;
class QTimer;
class QDragEnterEvent;
class QDropEvent;
class QWheelEvent;

namespace glimmer {

namespace ui {
class Panel;
class Platform;
}  // namespace ui

struct Command;
class BmpExportPanel;
class CanvasNavigation;
class RecoveryFile;
class BorderPaletteWindow;
class ConvertWindow;
class CorrectorWindow;
class FullPaletteWindow;
class MainMenu;
class PictureWindow;
class PngExportPanel;
class PreviewWindow;
class StatusBar;
class ToolBar;
class ZoomPreviewWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `args` are the command-line arguments after the program name.
    MainWindow(ui::Platform& platform, std::vector<std::string> args, std::string exePath);
    ~MainWindow() override;

    Editor& editor() { return *editor_; }
    DragState& drag() { return drag_; }
    FileDialogState OpenDialog1;
    FileDialogState SaveDialog1;

    // Bring every widget in line with the editor's state and repaint what changed.
    void syncView();
    QAction* menuItem(const QString& name) const;
    // Run the command of this id from the command table, as its menu item, button or
    // key would; false when no command has that id or it is not offered now.
    bool runCommand(std::string_view id);
    ConvertWindow& convertWindow() { return *convert_; }
    // Key preview: every key reaches these first, whatever has the focus. A key that
    // runs any command is used up.
    bool FormKeyDown(QKeyEvent* event);
    void keyReleased(QKeyEvent* event);

    // Unsaved work. While the undo history stands elsewhere than where the picture was
    // last opened, saved or made new, ask Save / Discard / Cancel; true when the command
    // that asks may go on (saved or discarded), false when cancelled or when the save
    // failed or was cancelled. Every command that replaces or drops the picture calls
    // this first.
    bool maybeSave();
    bool isModified() const;
    // The MGS file the picture was last opened from or saved to; empty before.
    const std::string& currentFile() const { return currentFile_; }
    // Open or import any file the editor reads, by its extension, after maybeSave; an
    // image of the PC world opens the Import image window.
    void openFile(const std::string& path);
    void importImageFile(const std::string& path);
    // Write the recovery file now when the picture is unsaved, remove it when not.
    void writeRecovery();

  public slots:
    // Picture window and canvas
    void toggleMaximisePicture();
    void canvasPressed(QMouseEvent* event);
    void canvasMoved(QMouseEvent* event);
    void canvasReleased(QMouseEvent* event);

    // Palette windows
    void fullPalettePressed(QMouseEvent* event);
    void paper0StripPressed(QMouseEvent* event);
    void ink0StripPressed(QMouseEvent* event);
    void paper1StripPressed(QMouseEvent* event);
    void ink1StripPressed(QMouseEvent* event);
    void chooseScreen0Paper();
    void chooseScreen0Ink();
    void chooseScreen1Paper();
    void chooseScreen1Ink();
    void borderPalettePressed(QMouseEvent* event);
    void gradientPalettePressed(QMouseEvent* event);

    // Corrector, preview windows, BMP export panel
    void closeCorrector();
    void correctorPressed(QMouseEvent* event);
    void exchangeCorrectorCell();
    void previewMoved(QMouseEvent* event);
    void previewPressed(QMouseEvent* event);
    void previewBorderMoved(QMouseEvent* event);
    void exportBmpFromPanel();
    void closeBmpExport();
    // The Import image window and the PNG export panel
    void acceptConversion();
    void cancelConversion();
    void stopConversion();
    void acceptPngExport();
    void cancelPngExport();

    // Timers
    void timerTick();
    void gradientBlinkTick();
    // The flicker view's pace: the next screen when its time has come.
    void flickerTick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The command table reaches the form's windows and its file commands.
    friend std::span<const Command> Commands();

    void setUp();
    void firstShown();
    void aboutToClose();
    void buildWindow();
    void layoutClientArea();
    void Panel_Editor_PictureResize();

    // Run a handler; a failure is shown in a message box, never thrown into Qt. The
    // widgets follow the editor afterwards.
    void guarded(const std::function<void()>& handler);
    // Connect `signal` of `sender` to `handler` inside the guard. The handler is a slot
    // or a function of the form, with the signal's argument when it takes one.
    template <typename Sender, typename Signal, typename Handler>
    void bind(Sender* sender, Signal signal, Handler handler);
    // Every connection of every window, in one place; every menu item, tool-bar button
    // and key reaches its command through the command table.
    void bindHandlers();
    void bindCommands();
    void openImportWindow();
    void pasteImage();
    // "De-flicker…": asks the tolerance, then tells the flicker before and after.
    void deflicker();
    // Let `window` be dragged by each of `surfaces` (its title strips, and the window
    // itself where its own background drags it), with any mouse button.
    void makeDraggable(QWidget* window, std::initializer_list<ui::Panel*> surfaces);
    void installKeyPreview();
    void stepPointer(int dx, int dy, int pixels);
    // Whether the widget under the system pointer is the canvas's panel or inside it.
    bool pointerOverCanvas() const;

    // Unsaved work, recovery, settings and the other desktop habits (main_window_desktop.cpp).
    void setUpDesktop();
    void bindDesktopHandlers();
    void bindRecentItem(QAction* item, const QString& path);
    void restoreSettings();
    void storeSettings() const;
    // Window placement: the geometry kept in the settings when it is sane, else the
    // first start's; the frame kept on the screen's available area as the window
    // manager reports it after the window is shown, and again when the screen changes.
    bool restoreWindowGeometry(const QByteArray& geometry);
    void placeAsAtFirstStart();
    void watchPlacement();
    void keepOnScreen();
    void keepToolWindowsInside();
    void offerRecovery();
    // Saved to this MGS file: the history's saved place, the picture's name.
    void rememberSaved(const std::string& mgsFile);
    // The picture's MGS file (empty: none) after a save, Open, New or an import.
    void pictureNamed(const std::string& mgsFile);
    // A file was read: an MGS file names the picture, an import leaves it unnamed;
    // every file read is the newest recent file.
    void pictureOpened(const std::string& path, bool isMgs);
    void updateTitle();
    bool saveCurrent();
    bool saveAs();
    void rebuildRecentMenu();
    void openRecent(const QString& path);
    void canvasWheel(QWheelEvent* event);
    // The canvas, the preview and the zoom preview show the images of the screen the
    // flicker view shows now (or the flicker map, or the mixed picture).
    void showFlickerImages();
    // Start or stop the flicker view's pace as the editor has it.
    void paceFlicker();

    ui::Platform& platform_;
    std::vector<std::string> args_;
    std::string exePath_;
    std::unique_ptr<Editor> editor_;
    DragState drag_;
    bool shown_ = false;
    bool syncing_ = false;

    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<FileMenu> fileMenu_;
    ui::Panel* EditMode_MGS = nullptr;
    ui::Panel* Panel_WorkSpace = nullptr;
    std::unique_ptr<ToolBar> toolBar_;
    std::unique_ptr<StatusBar> statusBar_;
    std::unique_ptr<PictureWindow> picture_;
    std::unique_ptr<BmpExportPanel> bmpExport_;
    std::unique_ptr<FullPaletteWindow> fullPalette_;
    std::unique_ptr<BorderPaletteWindow> borderPalette_;
    std::unique_ptr<CorrectorWindow> corrector_;
    std::unique_ptr<PreviewWindow> preview_;
    std::unique_ptr<ZoomPreviewWindow> zoomPreview_;
    std::unique_ptr<ConvertWindow> convert_;
    std::unique_ptr<PngExportPanel> pngExport_;
    QTimer* Timer1 = nullptr;
    QTimer* Timer_GradPal = nullptr;
    // A key release counts once this has run out with no press of the same key.
    QTimer* keyReleaseTimer_ = nullptr;
    // One shot to the next change of screen, on a clock of its own: the changes keep
    // the display's rate however late one shot comes.
    QTimer* FlickerTimer = nullptr;
    QElapsedTimer flickerClock_;
    double flickerRate_ = 0;  // 0: not running

    // Where the dialogs start when no folder was chosen before; a folder equal to it is
    // not remembered as chosen.
    QString dialogFallback_;
    std::string currentFile_;
    std::unique_ptr<RecoveryFile> recovery_;
    QTimer* recoveryTimer_ = nullptr;
    std::unique_ptr<CanvasNavigation> navigation_;
    // Runs while the window manager may still frame and move the newly shown window.
    QTimer* placementTimer_ = nullptr;
    // Checks the placement once the event at hand is over.
    QTimer* placementCheck_ = nullptr;
    bool frameSeen_ = false;
};

}  // namespace glimmer
