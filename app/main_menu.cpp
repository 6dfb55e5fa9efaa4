// The main menu, made from the command table's rows in the order and nesting the user
// sees them.
#include "app/main_menu.h"

#include "app/commands.h"

#include <QMainWindow>
#include <QMenuBar>

namespace glimmer {

void MainMenu::build(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName("MainMenu1");
    // The open menu at each depth. A row is added to whichever menu was opened last one level up,
    // so a parent's row must come before those of its children.
    QMenu* level[3] = {nullptr, nullptr, nullptr};
    for (const Command& m : Commands()) {
        if (m.place == MenuPlace::None) continue;
        const QString name = QString::fromLatin1(m.id);
        const QString caption = QString::fromUtf8(m.caption);
        if (m.place == MenuPlace::Menu) {
            level[0] = bar->addMenu(caption);
            level[0]->setObjectName(name);
            level[0]->menuAction()->setObjectName(name + "_action");
            continue;
        }
        // Depth counts from 1 below the menu bar: a submenu at depth 1 goes into level[0] and
        // becomes level[1], which then takes the rows of depth 2. The array allows submenus down
        // to depth 2.
        QMenu* parent = level[m.depth - 1];
        if (m.place == MenuPlace::Submenu) {
            level[m.depth] = parent->addMenu(caption);
            level[m.depth]->setObjectName(name);
            level[m.depth]->menuAction()->setObjectName(name);
        } else if (m.place == MenuPlace::Separator) {
            parent->addSeparator()->setObjectName(name);
        } else {
            QAction* a = parent->addAction(caption);
            a->setObjectName(name);
            a->setEnabled(false);
            // Names must be unique, since a second insert under the same name replaces the first.
            items_.insert(name, a);
        }
    }
}

QAction* MainMenu::item(const QString& name) const {
    return items_.value(name, nullptr);
}

}  // namespace glimmer
