// Everything the shell tests share: a platform that answers from a script, the main
// window built on it (shown and exposed, or not), and mouse events sent straight to a
// widget with the screen position the test chooses.
#pragma once

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <optional>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "ui/platform.h"

namespace glimmer::test {

// Every test process keeps its settings and recovery files in a folder of its own,
// made before anything reads them and removed at exit: no test reads the user's.
inline const QString kTestHome = [] {
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    return home.path();
}();

// The settings of the editor and its recovery folder, as at a first start.
inline void ForgetEverything() {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "glimmerdraw", "glimmerdraw").clear();
    QDir recovery(kTestHome + "/data/glimmerdraw/recovery");
    for (const QString& name : recovery.entryList(QDir::Files | QDir::System | QDir::Hidden))
        recovery.remove(name);
}

// Dialogs answer from a script, messages are recorded, programs are not started but
// noted, and the pointer is a point the test sets.
class ScriptedPlatform : public ui::Platform {
  public:
    // Answers for the next file dialogs, in order; an empty answer or none left means
    // "cancelled".
    QStringList dialogAnswers;
    std::vector<ui::FileDialogRequest> dialogRequests;
    QStringList errors;
    QStringList informations;
    struct Started {
        QString program;
        QString workingDir;
        QStringList environment;  // "NAME=value" entries added to the editor's own
    };
    std::vector<Started> started;
    bool startSucceeds = true;
    // Answers for the next choices (an index, -1 for cancelled); none left takes the
    // preselected one. The questions are noted.
    QList<int> choiceAnswers;
    QStringList choiceQuestions;
    QPoint pointer;
    std::vector<std::pair<Qt::MouseButton, QPoint>> clicks;
    // Answers to "save the changes?" and to yes/no questions, in order; none left
    // means Cancel, and No.
    std::vector<ui::SaveChoice> saveAnswers;
    QStringList saveQuestions;
    std::vector<bool> yesNoAnswers;
    QStringList yesNoQuestions;
    // Answers to the recovery question, in order; none left means Later. The
    // questions asked are kept whole.
    std::vector<ui::RecoveryChoice> recoveryAnswers;
    std::vector<ui::RecoveryQuestion> recoveryQuestions;

    ui::SaveChoice askSaveDiscardCancel(QWidget*, const QString& text) override {
        saveQuestions << text;
        if (saveAnswers.empty()) return ui::SaveChoice::Cancel;
        const ui::SaveChoice answer = saveAnswers.front();
        saveAnswers.erase(saveAnswers.begin());
        return answer;
    }
    bool askYesNo(QWidget*, const QString& text) override {
        yesNoQuestions << text;
        if (yesNoAnswers.empty()) return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.erase(yesNoAnswers.begin());
        return answer;
    }

    ui::RecoveryChoice askRecovery(QWidget*, const ui::RecoveryQuestion& question) override {
        recoveryQuestions.push_back(question);
        if (recoveryAnswers.empty()) return ui::RecoveryChoice::Later;
        const ui::RecoveryChoice answer = recoveryAnswers.front();
        recoveryAnswers.erase(recoveryAnswers.begin());
        return answer;
    }

    std::optional<QString> runFileDialog(QWidget*, const ui::FileDialogRequest& request) override {
        dialogRequests.push_back(request);
        if (dialogAnswers.isEmpty()) return std::nullopt;
        const QString answer = dialogAnswers.takeFirst();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
    void showError(QWidget*, const QString& text) override { errors << text; }
    void showInformation(QWidget*, const QString& text) override { informations << text; }
    bool startDetached(const QString& program, const QString& workingDir) override {
        started.push_back({program, workingDir, {}});
        return startSucceeds;
    }
    bool startDetached(const QString& program, const QString& workingDir,
                       const QStringList& environment) override {
        started.push_back({program, workingDir, environment});
        return startSucceeds;
    }
    std::optional<int> askChoice(QWidget*, const QString& text, const QStringList& choices,
                                 int preselected) override {
        choiceQuestions << text + " [" + choices.join('|') + "]";
        const int answer = choiceAnswers.isEmpty() ? preselected : choiceAnswers.takeFirst();
        if (answer < 0) return std::nullopt;
        return answer;
    }
    // Answers for the next numbers asked (NaN for cancelled); none left takes the value
    // offered. The questions are noted.
    QList<double> numberAnswers;
    QStringList numberQuestions;
    std::optional<double> askNumber(QWidget*, const QString& text, double value, double, double,
                                    int) override {
        numberQuestions << text + " [" + QString::number(value) + "]";
        const double answer = numberAnswers.isEmpty() ? value : numberAnswers.takeFirst();
        if (answer != answer) return std::nullopt;
        return answer;
    }
    QPoint pointerPos() override { return pointer; }
    void setPointerPos(const QPoint& global) override { pointer = global; }
    // Delivered like the real platform does: to the widget under the pointer.
    void clickAtPointer(Qt::MouseButton button) override {
        clicks.emplace_back(button, pointer);
        ui::ClickAt(pointer, button);
    }
};

// Where the tests pretend the program lies.
inline constexpr const char* kExePath = "/opt/glimmer/bin/glimmerdraw";

// A mouse event with the buttons a user holds, sent the way the window system does.
inline void SendButtons(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A press, move or release of one button; `global` is the screen point the event
// carries (by default the widget's own).
inline void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint local,
                      std::optional<QPoint> global = std::nullopt) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    const QPointF g = global ? QPointF(*global) : QPointF(w->mapToGlobal(local));
    QMouseEvent ev(type, QPointF(local), g, type == QEvent::MouseMove ? Qt::NoButton : button, held,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

inline void Press(QWidget* w, QPoint local = {2, 2}, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonPress, b, local);
}
inline void Click(QWidget* w, QPoint local = {2, 2}, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonPress, b, local);
    SendMouse(w, QEvent::MouseButtonRelease, b, local);
}

// The main window on the scripted platform, shown and exposed.
struct ShownForm {
    bool fresh = (ForgetEverything(), true);  // before the form reads anything
    ScriptedPlatform platform;
    MainWindow form{platform, {}, kExePath};

    explicit ShownForm(QSize size = {1400, 1000}) {
        form.resize(size);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) qFatal("the window was not shown");
    }
    Editor& e() { return form.editor(); }
    // A control by its name; a missing one ends the test run.
    template <typename T = QWidget>
    T* get(const QString& name) {
        auto* w = form.findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
};

// Help > Keyboard shortcuts opened, and its rows read: keys to what they do. Null when
// the window's table is not shown.
inline std::optional<QMap<QString, QString>> ShownShortcuts(ShownForm& f) {
    f.form.menuItem("Keyboardshortcuts1")->trigger();
    auto* table = f.form.findChild<QTableWidget*>("KeyboardShortcutsTable");
    if (!table || !table->isVisible()) return std::nullopt;
    QMap<QString, QString> shown;
    for (int r = 0; r < table->rowCount(); ++r) shown[table->item(r, 0)->text()] = table->item(r, 1)->text();
    return shown;
}

}  // namespace glimmer::test
