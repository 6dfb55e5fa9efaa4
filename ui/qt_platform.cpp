/*
 * Puts the program's dialogs, process launches and pointer control on top of Qt. The methods that
 * ask something block until the user answers. They turn a cancelled dialog into an empty optional,
 * or into the answer that changes nothing: No, Cancel or Later. The launch methods return once the
 * child has been started and do not wait for it to end. Nothing is kept between calls, so the
 * methods can be called in any order.
 */
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStringList>

#include "ui/platform.h"

namespace glimmer::ui {

// Turns "label|patterns|label|patterns" into Qt's filter syntax. "Images|*.png;*.bmp|All|*.*"
// splits into four parts and gives "Images (*.png *.bmp);;All (*.*)".
QString QtFilterOf(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    // Parts are taken in pairs. A last part without a partner, such as the one a closing '|'
    // leaves, is dropped, and a filter without any '|' gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // The two-argument arg() fills both places in one pass, so a "%1" inside a label is not
        // replaced again.
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> QtPlatform::runFileDialog(QWidget* parent, const FileDialogRequest& r) {
    const QString filter = QtFilterOf(r.filter);
    const QString name = r.save ? QFileDialog::getSaveFileName(parent, QString(), r.initialDir, filter)
                                : QFileDialog::getOpenFileName(parent, QString(), r.initialDir, filter);
    // Qt reports a cancelled dialog as an empty name.
    if (name.isEmpty()) return std::nullopt;
    return name;
}

void QtPlatform::showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

void QtPlatform::showInformation(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

bool QtPlatform::startDetached(const QString& program, const QString& workingDir) {
    // The program is passed apart from its (empty) argument list, so a path with spaces is not
    // split.
    return QProcess::startDetached(program, {}, workingDir);
}

bool QtPlatform::startDetached(const QString& program, const QString& workingDir,
                               const QStringList& environment) {
    // The child starts from this process's environment and the entries are laid over it. Setting
    // the entries alone would take away variables such as PATH.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
        const qsizetype eq = entry.indexOf('=');
        // Splits at the first '=', so "A=b=c" sets A to "b=c". An entry without '=' (-1) or with
        // an empty name (0) is skipped.
        if (eq > 0) env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    // The static startDetached takes no environment, hence the object. It may go out of scope on
    // return, because a detached child does not depend on it.
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(workingDir);
    process.setProcessEnvironment(env);
    return process.startDetached();
}

std::optional<int> QtPlatform::askChoice(QWidget* parent, const QString& text, const QStringList& choices,
                                         int preselected) {
    bool ok = false;
    // The false makes the list read-only, so the answer is the text of one of the choices.
    const QString chosen = QInputDialog::getItem(parent, QApplication::applicationDisplayName(), text,
                                                 choices, preselected, false, &ok);
    if (!ok) return std::nullopt;
    // Qt returns the text, not its position, so the choices have to differ from each other for the
    // index to be the one picked.
    const qsizetype index = choices.indexOf(chosen);
    if (index < 0) return std::nullopt;
    return static_cast<int>(index);
}

std::optional<double> QtPlatform::askNumber(QWidget* parent, const QString& text, double value, double low,
                                            double high, int decimals) {
    bool ok = false;
    const double chosen = QInputDialog::getDouble(parent, QApplication::applicationDisplayName(), text, value,
                                                  low, high, decimals, &ok);
    // A number comes back after a cancel too; only ok tells the two cases apart.
    if (!ok) return std::nullopt;
    return chosen;
}

bool QtPlatform::askYesNo(QWidget* parent, const QString& text) {
    // No is the default button and also what Escape gives, so only a deliberate Yes returns true.
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Alt+S saves, Alt+D discards, Escape cancels; Enter takes Save.
SaveChoice QtPlatform::askSaveDiscardCancel(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("SaveQuestion"));
    // Fixed texts replace the standard labels, whose shortcut letters depend on style and
    // translation.
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // Whatever is neither Save nor Discard counts as Cancel, including closing the window.
    if (clicked == box.button(QMessageBox::Save)) return SaveChoice::Save;
    if (clicked == box.button(QMessageBox::Discard)) return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

// Enter restores; Discard needs its own click or Alt+D; Escape or the window's close
// button leave the file for the next start.
RecoveryChoice QtPlatform::askRecovery(QWidget* parent, const RecoveryQuestion& question) {
    // The widgets are children of this dialog, which is on the stack, so they are deleted with it
    // on return.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("RecoveryQuestion"));
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    auto* thumbnail = new QLabel(&dialog);
    thumbnail->setObjectName(QStringLiteral("RecoveryThumbnail"));
    thumbnail->setPixmap(QPixmap::fromImage(question.thumbnail));
    thumbnail->setFrameShape(QFrame::Box);
    auto* text = new QLabel(question.text, &dialog);
    auto* details = new QLabel(question.details, &dialog);
    details->setObjectName(QStringLiteral("RecoveryDetails"));
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* restore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("RestoreButton"));
    QPushButton* discard = buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("DiscardButton"));
    // Push buttons in a dialog are auto-default, so Enter would press Discard once it had the
    // focus. Without that, Enter goes to Restore.
    discard->setAutoDefault(false);
    restore->setDefault(true);
    QObject::connect(restore, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Must differ from QDialog::Rejected (0) and QDialog::Accepted (1), because exec() returns all
    // three through the same int.
    constexpr int kDiscarded = 2;
    QObject::connect(discard, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kDiscarded); });

    auto* words = new QVBoxLayout;
    words->addWidget(text);
    words->addWidget(details);
    words->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(thumbnail, 0, Qt::AlignTop);
    top->addLayout(words);
    // The inner layouts were made without a parent; addLayout hands them to this one.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(buttons);
    restore->setFocus();

    const int answer = dialog.exec();
    if (answer == QDialog::Accepted) return RecoveryChoice::Restore;
    if (answer == kDiscarded) return RecoveryChoice::Discard;
    return RecoveryChoice::Later;
}

QPoint QtPlatform::pointerPos() {
    return QCursor::pos();
}

void QtPlatform::setPointerPos(const QPoint& global) {
    QCursor::setPos(global);
}

// Sends the events straight to the widget within this call, without the window system. Nothing
// happens when none of the application's widgets is at the point.
void ClickAt(const QPoint& global, Qt::MouseButton button) {
    QWidget* target = QApplication::widgetAt(global);
    if (!target) return;
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The buttons state describes the moment after the event: the press lists the button as held,
    // the release lists none.
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void QtPlatform::clickAtPointer(Qt::MouseButton button) {
    ClickAt(QCursor::pos(), button);
}

}  // namespace glimmer::ui
