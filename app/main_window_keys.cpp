// The keyboard: the key preview that sees every key first, and the translation of Qt's
// keys into the editor's; the command table says what each key runs.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "app/main_window.h"

#include "app/commands.h"
#include "app/picture_window.h"
#include "editor/key_table.h"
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
        case Qt::Key_Minus:
            return Key::Minus;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return Key::Plus;
        case Qt::Key_BracketLeft:
            return Key::BracketLeft;
        case Qt::Key_BracketRight:
            return Key::BracketRight;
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
    KeyPreview(MainWindow* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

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
        if (!key->isAutoRepeat()) form_->keyReleased(key);
        return false;
    }

  private:
    MainWindow* form_;
};

}  // namespace

void MainWindow::installKeyPreview() {
    new KeyPreview(this);  // owned by the window
    keyReleaseTimer_ = new QTimer(this);
    keyReleaseTimer_->setObjectName("KeyReleaseTimer");
    keyReleaseTimer_->setSingleShot(true);
    keyReleaseTimer_->setInterval(static_cast<int>(kRepeatGapMs));
    connect(keyReleaseTimer_, &QTimer::timeout, this, [this] { SettleKeyRelease(*editor_); });
}

bool MainWindow::FormKeyDown(QKeyEvent* event) {
    const std::vector<const Command*> commands = CommandsForKey(KeyOf(event), ModifiersOf(event));
    BeginKeyDown(*editor_, event->key(), event->timestamp());
    if (commands.empty()) return false;
    guarded([this, &commands] {
        for (const Command* c : commands)
            if (Offered(*c, *editor_)) c->run(*this);
    });
    return true;
}

void MainWindow::keyReleased(QKeyEvent* event) {
    KeyReleased(*editor_, event->key(), event->timestamp());
    keyReleaseTimer_->start();
    picture_->Editor_IMG_MGSFull->setCursor(Qt::ArrowCursor);
}

void MainWindow::stepPointer(int dx, int dy, int pixels) {
    const QPoint p = platform_.pointerPos();
    platform_.setPointerPos(p + QPoint(dx * pixels, dy * pixels));
}

}  // namespace glimmer
