#include "app/help_windows.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace glimmer {

namespace {

struct KeyRow {
    const char* keys;
    const char* action;
};

// Every key the window answers to, in the order of the key table, then the file keys.
constexpr KeyRow kKeyRows[] = {
    {"P", "Pencil tool"},
    {"N", "Fill Char tool"},
    {"S", "Selection tool"},
    {"L", "Line tool"},
    {"Esc", "End the line; remove the selection"},
    {"Ctrl+D", "Remove the selection"},
    {"6 / 7 / 8 / 9", "Step the pointer left / right / down / up (faster while held)"},
    {"Ctrl+6 / 7 / 8 / 9", "Move the pointer one screen pixel"},
    {"0", "Left click at the pointer"},
    {"Space", "Right click at the pointer (pick the cell's colours)"},
    {"Delete", "Delete the selection"},
    {"Ctrl+C", "Copy the selection"},
    {"Ctrl+V", "Paste at the pointer"},
    {"Ctrl+Left / Right / Up / Down", "Rotate the pixels"},
    {"Ctrl+Z", "Undo"},
    {"1 / 2 / 3 / 4", "Choose char palette entry 0 / 1 / 2 / 3"},
    {"C", "Show or hide the Full Palette window"},
    {"V or F12", "Show or hide the Preview window"},
    {"Alt+V", "Show or hide the Preview Zoom window"},
    {"B", "Show or hide the Border Palette window"},
    {"G", "Char grid on or off"},
    {"H", "Pixel grid on or off"},
    {"Q", "PIX on or off (painting writes pixels)"},
    {"W", "RGB on or off (painting writes colours)"},
    {"Right / Up / Down", "Redraw the canvas"},
    {"Ctrl+O", "Open *.mgs"},
    {"Ctrl+S", "Save"},
    {"Ctrl+Shift+S", "Save *.mgs (under a new name)"},
    {"Ctrl+Q", "Quit"},
    {"Ctrl+wheel", "Zoom in or out around the pointer"},
    {"Wheel / Shift+wheel", "Scroll up and down / sideways"},
    {"Middle button drag", "Pan the picture"},
};

}  // namespace

QDialog* ShowKeyboardShortcuts(QWidget* parent) {
    auto* dialog = parent->findChild<QDialog*>(QStringLiteral("KeyboardShortcuts"));
    if (!dialog) {
        dialog = new QDialog(parent);
        dialog->setObjectName("KeyboardShortcuts");
        dialog->setWindowTitle(QStringLiteral("Keyboard shortcuts"));
        auto* table = new QTableWidget(static_cast<int>(std::size(kKeyRows)), 2, dialog);
        table->setObjectName("KeyboardShortcutsTable");
        table->setHorizontalHeaderLabels({QStringLiteral("Keys"), QStringLiteral("Command")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int r = 0; r < table->rowCount(); ++r) {
            table->setItem(r, 0, new QTableWidgetItem(QString::fromLatin1(kKeyRows[r].keys)));
            table->setItem(r, 1, new QTableWidgetItem(QString::fromLatin1(kKeyRows[r].action)));
        }
        table->resizeColumnsToContents();
        table->horizontalHeader()->setStretchLastSection(true);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(table);
        dialog->resize(560, 640);
    }
    dialog->show();
    dialog->raise();
    return dialog;
}

QString AboutText() {
    return QStringLiteral(
               "Glimmerdraw %1\n"
               "An editor for ZX Spectrum gigascreen pictures.\n\n"
               "Licence: GNU General Public License, version 3 or later.\n"
               "Built with Qt %2, running on Qt %3.")
        .arg(QStringLiteral(GLIMMER_VERSION), QStringLiteral(QT_VERSION_STR),
             QString::fromLatin1(qVersion()));
}

}  // namespace glimmer
