// A platform for shell tests: dialogs answer from a script, messages are recorded,
// programs are not started but noted, and the pointer is a point the test sets.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "ui/platform.h"

namespace glimmer::test {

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
    };
    std::vector<Started> started;
    bool startSucceeds = true;
    QPoint pointer;
    std::vector<std::pair<Qt::MouseButton, QPoint>> clicks;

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
        started.push_back({program, workingDir});
        return startSucceeds;
    }
    QPoint pointerPos() override { return pointer; }
    void setPointerPos(const QPoint& global) override { pointer = global; }
    // Delivered like the real platform does: to the widget under the pointer.
    void clickAtPointer(Qt::MouseButton button) override {
        clicks.emplace_back(button, pointer);
        ui::ClickAt(pointer, button);
    }
};

}  // namespace glimmer::test
