// The main window: its assembly, creation, show and close, and its handlers.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/zx_screen.h"
#include "editor/editor.h"
#include "ui/platform.h"

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
class QKeyEvent;
class QMouseEvent;
class QScrollArea;
class QTimer;

namespace glimmer::ui {
class BevelButton;
class CanvasWidget;
class IconLabel;
class ImageView;
class Panel;
class TFreePanel;
}  // namespace glimmer::ui

namespace glimmer {

enum class KeyAction : std::uint8_t;

// The two shared file dialogs keep their filter and start folder between uses.
struct FileDialogState {
    QString filter;
    QString initialDir;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `args` are the command-line arguments after the program name.
    TForm1(ui::Platform& platform, std::vector<std::string> args, std::string exePath);
    ~TForm1() override;

    Editor& editor() { return *editor_; }
    FileDialogState OpenDialog1;
    FileDialogState SaveDialog1;

    // Bring every widget in line with the editor's state and repaint what changed.
    void syncView();
    // Run a handler; a failure is shown in a message box, never thrown into Qt.
    void guarded(const std::function<void()>& handler);
    QAction* menuItem(const QString& name) const;

public slots:
    void N8x8StandartGigascreen1Click();
    void N4x81Click();
    void N3x81Click();
    void N1x81Click();
    void Convertto8x8Click();
    void Convertto8x4Click();
    void Convertto8x2Click();
    void Convertto8x1Click();
    void Image6Click();
    void Timer1Timer();

    // Files
    void Open1Click();
    void Save1Click();
    void Importfromimg2Click();
    void Importfromimg1Click();
    void Importfromscr1Click();
    void Importfromscr2Click();
    void Importfrommg1mg2mg4mg81Click();
    void Exporttoimg2Click();
    void Exporttomg01Click();
    void Exporttomg11Click();
    void Exporttomg21Click();
    void Exporttomg81Click();
    void ExporttoBMP1Click();
    void Button4Click();
    void Button5Click();
    void PreviewonZX1Click();
    // Selection, clipboard, transforms
    void Removeselection1Click();
    void Copy1Click();
    void Paste1Click();
    void DeleteDEL1Click();
    void FlipHorizontal1Click();
    void FlipVertical1Click();
    void Rotate90cw1Click();
    void Rotatepixelsright1Click();
    void RotatepixelsLeft1Click();
    void RotatepixelsUp1Click();
    void RotatepixelsDown1Click();

    // Corrector, preview, gradient
    void ShowHide1Click();
    void Image16Click();
    void IMGCorrector0MouseDown(QMouseEvent* event);
    void Button1Click();
    void Editor_IMG_PreviewMouseMove(QMouseEvent* event);
    void Editor_IMG_PreviewMouseDown(QMouseEvent* event);
    void PanelBorderPreviewMouseMove(QMouseEvent* event);
    void TogglePreviewWindow();
    void ToggleZoomPreviewWindow();
    void KEY_PreviewMouseDown();
    void Image14MouseDown();
    void Image_PaletteGradientMouseDown(QMouseEvent* event);
    void Timer_GradPalTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void buildWindow();
    void buildMainMenu();
    // Enable a menu item and run `handler` (guarded, then syncView) when it is chosen.
    void bindMenuItem(const QString& name, void (TForm1::*handler)());
    void layoutClientArea();
    void Panel_Editor_PictureResize();
    // Selection, clipboard, transforms
    void bindEditMenu();
    // Whether the widget under the system pointer is the canvas's panel or inside it.
    bool pointerOverCanvas() const;
    // Corrector, preview, gradient
    void buildViews();
    void syncViews();

    // Files
    void bindFileMenu();
    void buildExportToBmpPanel();
    void showExportToBmpPanel(bool shown);
    // Run a shared dialog with this filter; the chosen path, or nothing when cancelled.
    std::optional<std::string> runFileDialog(FileDialogState& dialog, const QString& filter, bool save);
    // SaveDialog1 with this filter, the extension added to a name without it; nothing
    // when cancelled, or when the user keeps a file the added extension would replace.
    std::optional<std::string> runSaveDialog(const QString& filter, const char* extension);
    void ImportZxScreenFile(bool withHeader, ZxScreenKind kind);
    void exportMg(const QString& filter, const char* extension);
    // Start a program in a working folder without waiting for it; true when it started.
    bool RunCommand(const QString& program, const QString& workingDir);

    ui::Platform& platform_;
    std::vector<std::string> args_;
    std::string exePath_;
    std::unique_ptr<Editor> editor_;
    bool shown_ = false;
    bool syncing_ = false;

    ui::Panel* EditMode_MGS = nullptr;
    ui::Panel* Panel_Instruments = nullptr;
    ui::Panel* Panel_StatusBar_1 = nullptr;
    ui::Panel* Panel_WorkSpace = nullptr;
    ui::TFreePanel* Panel_Editor_Picture = nullptr;
    ui::Panel* Panel3 = nullptr;
    ui::IconLabel* Image6 = nullptr;
    QScrollArea* ScrollBox_EditPicture = nullptr;
    QWidget* scrollContent_ = nullptr;
    ui::Panel* Panel_EditPicture = nullptr;
    ui::CanvasWidget* Editor_IMG_MGSFull = nullptr;
    QHash<QString, QAction*> menuItems_;
    QTimer* Timer1 = nullptr;
    QTimer* Timer_GradPal = nullptr;

    // Files
    ui::Panel* Panel_ExportToBmp = nullptr;
    ui::Panel* Panel19 = nullptr;
    QLabel* Size = nullptr;
    QRadioButton* RadioButtons[9] = {};
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;

    // Canvas, zoom and tools
public slots:
    void Editor_IMG_MGSFullMouseDown(QMouseEvent* event);
    void Editor_IMG_MGSFullMouseMove(QMouseEvent* event);
    void Editor_IMG_MGSFullMouseUp(QMouseEvent* event);
    void KEY_Zoom1_1MouseDown();
    void KEY_Zoom2_1MouseDown();
    void Image12MouseDown();
    void Image13MouseDown();
    void Key_Instrument_PaintMouseDown();
    void Key_Instrument_LineMouseDown();
    void Key_Instrument_FillCharMouseDown();
    void Key_Instrument_SelectMouseDown();

private:
    struct ToolButton {
        ui::BevelButton* button = nullptr;
        Tool tool = Tool::Pencil;
    };
    void buildCanvasControls();
    void syncCanvasControls();
    ui::BevelButton* zoomButtons_[4] = {};  // KEY_Zoom1_1 .. KEY_Zoom4_1
    ToolButton toolButtons_[4] = {};        // Key_Instrument_Paint, _Line, _FillChar, _Select
    ui::Panel* Status_Color[4] = {};
    QLabel* statusLabels_[4] = {};          // Status_Ax, Status_Ay, Status_Bx, Status_By
    // Tool bar, keys, windows, palettes
public:
    // Let `window` be dragged by each of `surfaces` (its title strips, and the window
    // itself where its own background drags it), with any mouse button.
    void makeDraggable(QWidget* window, std::initializer_list<QWidget*> surfaces);
    // The three steps of a drag, for any window made draggable.
    void windowDragMouseDown(QWidget* window);
    void windowDragMouseMove(QWidget* window);
    void windowDragMouseUp(QWidget* window);
    // Key preview: every key reaches these first, whatever has the focus. A key that
    // runs any command is used up.
    bool FormKeyDown(QKeyEvent* event);
    void FormKeyUp(QKeyEvent* event);

public slots:
    void Key_GridMouseDown();
    void Key_zGridMouseDown();
    void KEY_PaletteMouseDown();
    void KEY_BorderPaletteMouseDown();
    void KEY_EditMode_PIXMouseDown();
    void KEY_EditMode_RGBMouseDown();
    void Img_Palette_fullMouseDown(QMouseEvent* event);
    void IMG_INK0MouseDon(QMouseEvent* event);
    void IMG_PAP0MouseDown(QMouseEvent* event);
    void IMG_INK1MouseDown(QMouseEvent* event);
    void IMG_PAP1MouseDown(QMouseEvent* event);
    void Pal4Color0Click();
    void Pal4Color1Click();
    void Pal4Color2Click();
    void Pal4Color3Click();
    void PalZX_i0Click();
    void PalZX_p0Click();
    void PalZX_i1Click();
    void PalZX_p1Click();
    void Img_Palette_BorderMouseDown(QMouseEvent* event);

private:
    void buildToolBar();
    void buildPaletteWindows();
    void installKeyPreview();
    void syncToolBarAndWindows();
    void showCharPaletteSelection();
    // One keyboard command; commands built elsewhere get their case here.
    void runKeyAction(KeyAction action);
    void stepPointer(int dx, int dy, int pixels);
    void layoutPictureWindow();

    ui::BevelButton* Key_Grid = nullptr;
    ui::BevelButton* Key_zGrid = nullptr;
    ui::BevelButton* KEY_Palette = nullptr;
    ui::BevelButton* KEY_BorderPalette = nullptr;
    ui::BevelButton* KEY_Preview = nullptr;
    ui::BevelButton* KEY_ZoomPreview = nullptr;
    ui::BevelButton* KEY_EditMode_PIX = nullptr;
    ui::BevelButton* KEY_EditMode_RGB = nullptr;
    ui::Panel* Panel_CurrentColors = nullptr;
    std::array<ui::Panel*, 4> CharPal_SelectedColor{};

    ui::Panel* Panel_Color = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::Panel* Panel11 = nullptr;
    ui::Panel* Panel_Palette = nullptr;
    ui::ImageView* Img_Palette_full = nullptr;
    std::array<ui::ImageView*, 4> zxStrips_{};  // IMG_INK0, IMG_PAP0, IMG_INK1, IMG_PAP1
    std::array<ui::BevelButton*, 4> rowButtons_{};  // PalZX_i0, PalZX_p0, PalZX_i1, PalZX_p1
    std::array<ui::Panel*, 4> Pal4Color{};
    ui::Panel* Panel_Border = nullptr;
    ui::Panel* Panel5 = nullptr;
    ui::ImageView* Img_Palette_Border = nullptr;


    // Corrector, preview, gradient
    ui::Panel* Panel_Corrector = nullptr;
    ui::Panel* Panel12 = nullptr;
    ui::IconLabel* Image16 = nullptr;
    ui::ImageView* IMGCorrector0 = nullptr;
    ui::ImageView* IMGCorrector1 = nullptr;
    ui::Panel* PanelCorrChar0 = nullptr;
    ui::Panel* PanelCorrChar1 = nullptr;
    ui::ImageView* IMGCorrChar0 = nullptr;
    ui::ImageView* IMGCorrChar1 = nullptr;
    ui::ImageView* ImgCorrPAP0 = nullptr;
    ui::ImageView* ImgCorrINK0 = nullptr;
    ui::ImageView* ImgCorrPAP1 = nullptr;
    ui::ImageView* ImgCorrINK1 = nullptr;
    QPushButton* Button1 = nullptr;
    ui::Panel* Panel_Preview = nullptr;
    ui::Panel* Panel20 = nullptr;
    ui::Panel* PanelBorderPreview = nullptr;
    ui::ImageView* Editor_IMG_Preview = nullptr;
    ui::Panel* Panel_ZoomPreview = nullptr;
    ui::Panel* Panel21 = nullptr;
    ui::Panel* Panel17 = nullptr;
    ui::ImageView* Editor_IMG_ZoomPreview = nullptr;
    ui::ImageView* Image_PaletteGradient = nullptr;



};

}  // namespace glimmer
