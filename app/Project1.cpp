// The program: start the toolkit, make the main window, run until it closes.
#include <QApplication>
#include <string>
#include <vector>

#include "app/Unit1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // No display name: the toolkit would add it to the caption, which names the
    // application already.
    QApplication::setApplicationName(QStringLiteral("Glimmerdraw"));
    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
    glimmer::ui::QtPlatform platform;
    glimmer::TForm1 form(platform, args, QApplication::applicationFilePath().toStdString());
    form.show();
    return QApplication::exec();
}
