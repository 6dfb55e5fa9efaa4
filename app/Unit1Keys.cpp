// The keyboard commands: the key preview that sees every key first, the translation
// of Qt's keys into the key table's, and the command table that runs each action.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "app/Unit1.h"

#include "app/picture_window.h"
#include "editor/clipboard.h"
#include "editor/key_table.h"
#include "editor/mouse_tools.h"
#include "editor/picture_commands.h"
#include "editor/refresh.h"
#include "ui/canvas_widget.h"
#include "ui/platform.h"

namespace glimmer {

namespace {

// The keycodes of the main keyboard's top row on X11 and Wayland: 10 is "1" .. 18 is
// "9", 19 is "0". They name the physical key whatever the layout makes of it, so
// Shift+8 or an AZERTY "8" key is still the 8 key.
constexpr quint32 kTopRowFirst = 10;
constexpr quint32 kTopRowLast = 19;

Key DigitKey(int d) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + d);
}

// Letters by their character; digits by the top-row key (the numeric keypad's digits
// are not ours); everything else by its key.
Key KeyOf(const QKeyEvent* event) {
    const int k = event->key();
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    const quint32 code = event->nativeScanCode();
    if (!keypad && code >= kTopRowFirst && code <= kTopRowLast)
        return DigitKey(static_cast<int>((code - kTopRowFirst + 1) % 10));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? Key::Other : DigitKey(k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<Key>(static_cast<int>(Key::A) + (k - Qt::Key_A));
    switch (k) {
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Delete:
            return Key::Delete;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_F12:
            return Key::F12;
        default:
            return Key::Other;
    }
}

KeyModifiers ModifiersOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    return {(m & Qt::ControlModifier) != 0, (m & Qt::AltModifier) != 0, (m & Qt::ShiftModifier) != 0};
}

// Sees the keys of the whole application before the widget with the focus does.
class KeyPreview : public QObject {
  public:
    KeyPreview(TForm1* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only this window's keys, and not while a menu is open.
        if (!widget || widget->window() != form_ || QApplication::activePopupWidget()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (t == QEvent::KeyPress) return form_->FormKeyDown(key);
        // A held key repeats as presses and releases; only the real release counts.
        if (!key->isAutoRepeat()) form_->FormKeyUp(key);
        return false;
    }

  private:
    TForm1* form_;
};

}  // namespace

void TForm1::installKeyPreview() {
    new KeyPreview(this);  // owned by the window
    keyReleaseTimer_ = new QTimer(this);
    keyReleaseTimer_->setObjectName("KeyReleaseTimer");
    keyReleaseTimer_->setSingleShot(true);
    keyReleaseTimer_->setInterval(static_cast<int>(kRepeatGapMs));
    connect(keyReleaseTimer_, &QTimer::timeout, this, [this] { SettleKeyRelease(*editor_); });
}

bool TForm1::FormKeyDown(QKeyEvent* event) {
    const std::vector<KeyAction> actions = KeyActions(KeyOf(event), ModifiersOf(event));
    BeginKeyDown(*editor_, event->key(), event->timestamp());
    if (actions.empty()) return false;
    guarded([this, &actions] {
        for (KeyAction a : actions) runKeyAction(a);
    });
    return true;
}

void TForm1::FormKeyUp(QKeyEvent* event) {
    KeyReleased(*editor_, event->key(), event->timestamp());
    keyReleaseTimer_->start();
    picture_->Editor_IMG_MGSFull->setCursor(Qt::ArrowCursor);
}

void TForm1::stepPointer(int dx, int dy, int pixels) {
    const QPoint p = platform_.pointerPos();
    platform_.setPointerPos(p + QPoint(dx * pixels, dy * pixels));
}

// Each key action and what it runs, in the order of KeyAction. The tool-bar and menu
// actions run the handlers of their buttons and items.
void TForm1::runKeyAction(KeyAction action) {
    using Run = void (*)(TForm1&);
    struct Command {
        KeyAction action;
        Run run;
    };
    static constexpr Command kCommands[] = {
        {KeyAction::SetToolPencil, [](TForm1& f) { f.Key_Instrument_PaintMouseDown(); }},
        {KeyAction::SetToolFillChar, [](TForm1& f) { f.Key_Instrument_FillCharMouseDown(); }},
        {KeyAction::SetToolLine, [](TForm1& f) { f.Key_Instrument_LineMouseDown(); }},
        {KeyAction::SetToolSelection, [](TForm1& f) { f.Key_Instrument_SelectMouseDown(); }},
        {KeyAction::EndLine, [](TForm1& f) { EndLine(*f.editor_); }},
        {KeyAction::RemoveSelection, [](TForm1& f) { f.Removeselection1Click(); }},
        {KeyAction::PointerStepLeft, [](TForm1& f) { f.stepPointer(-1, 0, NextPointerStep(*f.editor_)); }},
        {KeyAction::PointerStepRight, [](TForm1& f) { f.stepPointer(1, 0, NextPointerStep(*f.editor_)); }},
        {KeyAction::PointerStepDown, [](TForm1& f) { f.stepPointer(0, 1, NextPointerStep(*f.editor_)); }},
        {KeyAction::PointerStepUp, [](TForm1& f) { f.stepPointer(0, -1, NextPointerStep(*f.editor_)); }},
        {KeyAction::ClickLeft, [](TForm1& f) { f.platform_.clickAtPointer(Qt::LeftButton); }},
        {KeyAction::ClickRight, [](TForm1& f) { f.platform_.clickAtPointer(Qt::RightButton); }},
        {KeyAction::PointerPixelLeft, [](TForm1& f) { f.stepPointer(-1, 0, 1); }},
        {KeyAction::PointerPixelRight, [](TForm1& f) { f.stepPointer(1, 0, 1); }},
        {KeyAction::PointerPixelDown, [](TForm1& f) { f.stepPointer(0, 1, 1); }},
        {KeyAction::PointerPixelUp, [](TForm1& f) { f.stepPointer(0, -1, 1); }},
        {KeyAction::DeleteSelection, [](TForm1& f) { f.DeleteDEL1Click(); }},
        {KeyAction::CopySelection, [](TForm1& f) { f.Copy1Click(); }},
        // The key pastes at the pointer, the menu item at the cell last under it.
        {KeyAction::PasteClip, [](TForm1& f) { PasteClip(*f.editor_, f.pointerOverCanvas()); }},
        {KeyAction::RotatePixelsLeft, [](TForm1& f) { f.RotatepixelsLeft1Click(); }},
        {KeyAction::RotatePixelsRight, [](TForm1& f) { f.Rotatepixelsright1Click(); }},
        {KeyAction::RotatePixelsUp, [](TForm1& f) { f.RotatepixelsUp1Click(); }},
        {KeyAction::RotatePixelsDown, [](TForm1& f) { f.RotatepixelsDown1Click(); }},
        {KeyAction::UndoStep, [](TForm1& f) { f.Undo1Click(); }},
        {KeyAction::RedoStep, [](TForm1& f) { f.Redo1Click(); }},
        {KeyAction::SelectCharPaletteEntry0, [](TForm1& f) { f.Pal4Color0Click(); }},
        {KeyAction::SelectCharPaletteEntry1, [](TForm1& f) { f.Pal4Color1Click(); }},
        {KeyAction::SelectCharPaletteEntry2, [](TForm1& f) { f.Pal4Color2Click(); }},
        {KeyAction::SelectCharPaletteEntry3, [](TForm1& f) { f.Pal4Color3Click(); }},
        {KeyAction::ToggleFullPalette, [](TForm1& f) { f.KEY_PaletteMouseDown(); }},
        {KeyAction::TogglePreviewWindow, [](TForm1& f) { f.TogglePreviewWindow(); }},
        {KeyAction::ToggleZoomPreviewWindow, [](TForm1& f) { f.ToggleZoomPreviewWindow(); }},
        {KeyAction::ToggleBorderPalette, [](TForm1& f) { f.KEY_BorderPaletteMouseDown(); }},
        {KeyAction::ToggleCharGrid, [](TForm1& f) { f.Key_GridMouseDown(); }},
        {KeyAction::TogglePixelGrid, [](TForm1& f) { f.Key_zGridMouseDown(); }},
        {KeyAction::TogglePixFlag, [](TForm1& f) { f.KEY_EditMode_PIXMouseDown(); }},
        {KeyAction::ToggleRgbFlag, [](TForm1& f) { f.KEY_EditMode_RGBMouseDown(); }},
        {KeyAction::RefreshCanvas, [](TForm1& f) { RefreshCanvas(*f.editor_, false); }},
    };
    static_assert(std::size(kCommands) == static_cast<std::size_t>(KeyAction::RefreshCanvas) + 1,
                  "a command for every key action");
    static_assert(
        [] {
            for (std::size_t i = 0; i < std::size(kCommands); ++i)
                if (static_cast<std::size_t>(kCommands[i].action) != i) return false;
            return true;
        }(),
        "the commands in the order of KeyAction");
    kCommands[static_cast<std::size_t>(action)].run(*this);
}

}  // namespace glimmer
