// The Help menu's windows: the keyboard shortcuts and the About text.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace glimmer {

// The window listing every key, made on first use and raised afterwards.
QDialog* ShowKeyboardShortcuts(QWidget* parent);
// Version, licence and the Qt version the editor runs on.
QString AboutText();

}  // namespace glimmer
