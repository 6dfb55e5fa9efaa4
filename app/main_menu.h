// The main menu: every item with its caption and separator, in its place. Items stay
// disabled until a handler is bound to them.
#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMainWindow;

namespace glimmer {

class MainMenu {
  public:
    void build(QMainWindow* window);
    // The item of this name, or null.
    QAction* item(const QString& name) const;

  private:
    QHash<QString, QAction*> items_;
};

}  // namespace glimmer
