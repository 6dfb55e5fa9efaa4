// The program: read the command line, start the toolkit, make the main window, run
// until it closes.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#ifdef GLIMMER_HAVE_X11
#include <X11/XKBlib.h>
#include <QGuiApplication>
#endif
#include "ui/platform.h"

namespace {

// Whether a window can be shown: an X or Wayland display, or a platform plugin that
// needs none (offscreen, vnc, ...) named by QT_QPA_PLATFORM.
bool HasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return true;
    if (platform.startsWith("xcb")) return !qEnvironmentVariableIsEmpty("DISPLAY");
    if (platform.startsWith("wayland")) return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// On X a held key repeats as releases and presses, which a busy editor may not pair;
// the X server can send the presses alone instead.
void AskForDetectableAutoRepeat() {
#ifdef GLIMMER_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (Display* display = x11->display()) {
            Bool supported = False;
            XkbSetDetectableAutoRepeat(display, True, &supported);
        }
    }
#endif
}

// The parser names the program after the executable it cannot know before the
// toolkit starts; the help names it as people type it.
QString HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
    if (text.startsWith(QStringLiteral("Usage: ")) && options > 0 && options < firstLineEnd)
        text.replace(7, options - 7, QStringLiteral("glimmerdraw"));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // No display name: the toolkit would add it to the caption, which names the
    // application already.
    QCoreApplication::setApplicationName(QStringLiteral("Glimmerdraw"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLIMMER_VERSION));

    // The command line is read before the toolkit starts, so that --help and
    // --version work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("An editor for ZX Spectrum gigascreen pictures.\n"
                       "FILE is opened by its extension: .mgs is opened; .scr, .$scr, .img, .$img,\n"
                       ".mg1, .mg2, .mg4 and .mg8 are imported; an image (.png, .jpg, .jpeg,\n"
                       ".gif, .bmp, .webp, .tif, .tiff) opens the Import image window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A picture to open at start."),
                                 QStringLiteral("[FILE]"));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "glimmerdraw: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(HelpText(parser)), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("glimmerdraw %s\n", GLIMMER_VERSION);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "glimmerdraw: one FILE at most\n");
        return 2;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "glimmerdraw: a display is needed (DISPLAY or WAYLAND_DISPLAY is not set)\n");
        return 1;
    }

    QApplication app(argc, argv);
    AskForDetectableAutoRepeat();
    std::vector<std::string> args;
    for (const QString& f : files) args.push_back(QFile::encodeName(f).toStdString());
    glimmer::ui::QtPlatform platform;
    glimmer::MainWindow form(platform, args, QApplication::applicationFilePath().toStdString());
    form.show();
    return QApplication::exec();
}
