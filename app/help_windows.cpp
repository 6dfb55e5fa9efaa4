#include "app/help_windows.h"

#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/commands.h"

namespace glimmer {

namespace {

// Not keys, but the pointer's habits over the canvas, listed after them.
constexpr const char* kPointerRows[][2] = {
    {"Ctrl+wheel", "Zoom in or out around the pointer"},
    {"Wheel / Shift+wheel", "Scroll up and down / sideways"},
    {"Middle button drag", "Pan the picture"},
};

}  // namespace

// Every key of the command table, the menus' own among them, then the pointer's
// habits: the window is made from what binds the keys, so it cannot lag.
QDialog* ShowKeyboardShortcuts(QWidget* parent) {
    auto* dialog = parent->findChild<QDialog*>(QStringLiteral("KeyboardShortcuts"));
    if (!dialog) {
        QList<QPair<QString, QString>> rows;
        for (const KeyBindingText& t : KeyTableText())
            rows.append({QString::fromStdString(t.keys), QString::fromStdString(t.command)});
        for (const auto& p : kPointerRows)
            rows.append({QString::fromLatin1(p[0]), QString::fromLatin1(p[1])});

        dialog = new QDialog(parent);
        dialog->setObjectName("KeyboardShortcuts");
        dialog->setWindowTitle(QStringLiteral("Keyboard shortcuts"));
        auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, dialog);
        table->setObjectName("KeyboardShortcutsTable");
        table->setHorizontalHeaderLabels({QStringLiteral("Keys"), QStringLiteral("Command")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(false);
        for (int r = 0; r < table->rowCount(); ++r) {
            table->setItem(r, 0, new QTableWidgetItem(rows[r].first));
            table->setItem(r, 1, new QTableWidgetItem(rows[r].second));
        }
        table->resizeColumnsToContents();
        table->resizeRowsToContents();
        table->horizontalHeader()->setStretchLastSection(true);
        // As large as the content: every column whole, every row when the screen is
        // tall enough, else a scroll bar for the rows.
        table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(table);
        const QRect screen = parent->screen()->availableGeometry();
        const QSize wanted = dialog->sizeHint();
        dialog->resize(std::min(wanted.width(), screen.width() - 40),
                       std::min(wanted.height(), screen.height() - 80));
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
