// The keyboard commands: the key preview that sees every key first, the translation
// of Qt's keys into the key table's, and the dispatcher that runs each action.
#include <QApplication>
#include <QKeyEvent>

#include "app/Unit1.h"

#include "edit/clipboard.h"
#include "edit/mouse_tools.h"
#include "model/picture_commands.h"
#include "render/preview.h"
#include "render/renderer.h"
#include "ui/canvas_widget.h"
#include "ui/key_table.h"
#include "ui/palette_controller.h"
#include "ui/toggles.h"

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
    Editor_IMG_MGSFull->setCursor(Qt::ArrowCursor);
}

void TForm1::stepPointer(int dx, int dy, int pixels) {
    const QPoint p = platform_.pointerPos();
    platform_.setPointerPos(p + QPoint(dx * pixels, dy * pixels));
}

void TForm1::runKeyAction(KeyAction action) {
    Editor& e = *editor_;
    switch (action) {
        case KeyAction::SetToolPencil:
            SetTool(e, Tool::Pencil);
            break;
        case KeyAction::SetToolFillChar:
            SetTool(e, Tool::FillChar);
            break;
        case KeyAction::SetToolLine:
            SetTool(e, Tool::Line);
            break;
        case KeyAction::SetToolSelection:
            SetTool(e, Tool::Selection);
            break;
        case KeyAction::EndLine:
            e.line.LineStarted = false;
            break;
        case KeyAction::PointerStepLeft:
            stepPointer(-1, 0, NextPointerStep(e));
            break;
        case KeyAction::PointerStepRight:
            stepPointer(1, 0, NextPointerStep(e));
            break;
        case KeyAction::PointerStepDown:
            stepPointer(0, 1, NextPointerStep(e));
            break;
        case KeyAction::PointerStepUp:
            stepPointer(0, -1, NextPointerStep(e));
            break;
        case KeyAction::PointerPixelLeft:
            stepPointer(-1, 0, 1);
            break;
        case KeyAction::PointerPixelRight:
            stepPointer(1, 0, 1);
            break;
        case KeyAction::PointerPixelDown:
            stepPointer(0, 1, 1);
            break;
        case KeyAction::PointerPixelUp:
            stepPointer(0, -1, 1);
            break;
        case KeyAction::ClickLeft:
            platform_.clickAtPointer(Qt::LeftButton);
            break;
        case KeyAction::ClickRight:
            platform_.clickAtPointer(Qt::RightButton);
            break;
        case KeyAction::UndoSwap:
            UndoSwap(e);
            break;
        case KeyAction::SelectCharPaletteEntry0:
            SelectCharPaletteEntry(e, 0);
            break;
        case KeyAction::SelectCharPaletteEntry1:
            SelectCharPaletteEntry(e, 1);
            break;
        case KeyAction::SelectCharPaletteEntry2:
            SelectCharPaletteEntry(e, 2);
            break;
        case KeyAction::SelectCharPaletteEntry3:
            SelectCharPaletteEntry(e, 3);
            break;
        case KeyAction::ToggleFullPalette:
            ToggleFullPaletteWindow(e);
            break;
        case KeyAction::ToggleBorderPalette:
            ToggleBorderPaletteWindow(e);
            break;
        case KeyAction::ToggleCharGrid:
            ToggleCharGrid(e);
            break;
        case KeyAction::TogglePixelGrid:
            TogglePixelGrid(e);
            break;
        case KeyAction::TogglePixFlag:
            TogglePixFlag(e);
            break;
        case KeyAction::ToggleRgbFlag:
            ToggleRgbFlag(e);
            break;
        case KeyAction::RefreshCanvas:
            RefreshCanvas(e, false);
            break;
        case KeyAction::RemoveSelection:
            Removeselection1Click();
            break;
        case KeyAction::DeleteSelection:
            DeleteDEL1Click();
            break;
        case KeyAction::CopySelection:
            Copy1Click();
            break;
        case KeyAction::PasteClip:
            PasteClip(e, pointerOverCanvas());
            break;
        case KeyAction::RotatePixelsLeft:
            RotatepixelsLeft1Click();
            break;
        case KeyAction::RotatePixelsRight:
            Rotatepixelsright1Click();
            break;
        case KeyAction::RotatePixelsUp:
            RotatepixelsUp1Click();
            break;
        case KeyAction::RotatePixelsDown:
            RotatepixelsDown1Click();
            break;
        case KeyAction::TogglePreviewWindow:
            glimmer::TogglePreviewWindow(e);
            break;
        case KeyAction::ToggleZoomPreviewWindow:
            glimmer::ToggleZoomPreviewWindow(e);
            break;
    }
}

}  // namespace glimmer
