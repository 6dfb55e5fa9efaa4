// Everything that would block or reach outside the process: file dialogs, message
// boxes, starting a program, the system pointer. The main window gets one; the real
// one uses Qt, tests pass a scripted one.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QWidget;

namespace glimmer::ui {

struct FileDialogRequest {
    QString filter;      // in the editor's own form: "*.mgs|*.mgs"
    QString initialDir;  // empty: the platform's default folder
    bool save = false;   // a save dialog asks before overwriting
};

// The answer to "save the changes first?".
enum class SaveChoice : std::uint8_t { Save, Discard, Cancel };

// The question about a picture kept from an editor that did not end cleanly.
struct RecoveryQuestion {
    QString text;      // the question
    QString details;   // the picture's file name (or "Untitled") and when it was kept
    QImage thumbnail;  // the picture as the editor shows it, small
};

// The answer to it: Later keeps the file for the next start (the question closed
// without a choice).
enum class RecoveryChoice : std::uint8_t { Restore, Discard, Later };

class Platform {
  public:
    virtual ~Platform() = default;
    // The chosen file, or nothing when cancelled.
    virtual std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual void showError(QWidget* parent, const QString& text) = 0;
    virtual void showInformation(QWidget* parent, const QString& text) = 0;
    // A question with Yes and No; true for Yes. A platform that cannot ask says No.
    virtual bool askYesNo(QWidget* /*parent*/, const QString& /*text*/) { return false; }
    // Save, Discard or Cancel; a platform that cannot ask cancels.
    virtual SaveChoice askSaveDiscardCancel(QWidget* /*parent*/, const QString& /*text*/) {
        return SaveChoice::Cancel;
    }
    // Restore (the default), Discard, or Later when closed; a platform that cannot ask
    // keeps the file.
    virtual RecoveryChoice askRecovery(QWidget* /*parent*/, const RecoveryQuestion& /*question*/) {
        return RecoveryChoice::Later;
    }
    // Start a program without waiting for it; false when it could not be started.
    virtual bool startDetached(const QString& program, const QString& workingDir) = 0;
    // The same with these "NAME=value" entries added to the environment it inherits.
    virtual bool startDetached(const QString& program, const QString& workingDir,
                               const QStringList& environment) {
        return environment.isEmpty() && startDetached(program, workingDir);
    }
    // One of several choices (none when cancelled); `preselected` is offered first. A
    // platform that cannot ask takes it.
    virtual std::optional<int> askChoice(QWidget* /*parent*/, const QString& /*text*/,
                                         const QStringList& /*choices*/, int preselected) {
        return preselected;
    }
    // A number in low..high with this many decimals (none when cancelled); `value` is
    // offered first. A platform that cannot ask takes it.
    virtual std::optional<double> askNumber(QWidget* /*parent*/, const QString& /*text*/, double value,
                                            double /*low*/, double /*high*/, int /*decimals*/) {
        return value;
    }
    virtual QPoint pointerPos() = 0;
    virtual void setPointerPos(const QPoint& global) = 0;
    // A press followed at once by its release, delivered to the widget under the pointer.
    virtual void clickAtPointer(Qt::MouseButton button) = 0;
};

// Turn the editor's "text|patterns" filters ("*.mg1/mg2|*.mg1;*.mg2") into Qt's
// "text (patterns)" form.
QString QtFilterOf(const QString& filter);

// A press followed at once by its release, sent to the widget under a screen point as
// an ordinary click.
void ClickAt(const QPoint& global, Qt::MouseButton button);

class QtPlatform : public Platform {
  public:
    std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request) override;
    void showError(QWidget* parent, const QString& text) override;
    void showInformation(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    SaveChoice askSaveDiscardCancel(QWidget* parent, const QString& text) override;
    RecoveryChoice askRecovery(QWidget* parent, const RecoveryQuestion& question) override;
    bool startDetached(const QString& program, const QString& workingDir) override;
    bool startDetached(const QString& program, const QString& workingDir,
                       const QStringList& environment) override;
    std::optional<double> askNumber(QWidget* parent, const QString& text, double value, double low,
                                    double high, int decimals) override;
    std::optional<int> askChoice(QWidget* parent, const QString& text, const QStringList& choices,
                                 int preselected) override;
    QPoint pointerPos() override;
    void setPointerPos(const QPoint& global) override;
    void clickAtPointer(Qt::MouseButton button) override;
};

}  // namespace glimmer::ui
