#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "ui/platform.h"

namespace glimmer::ui {

QString QtFilterOf(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> QtPlatform::runFileDialog(QWidget* parent, const FileDialogRequest& r) {
    const QString filter = QtFilterOf(r.filter);
    const QString name = r.save ? QFileDialog::getSaveFileName(parent, QString(), r.initialDir, filter)
                                : QFileDialog::getOpenFileName(parent, QString(), r.initialDir, filter);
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
    return QProcess::startDetached(program, {}, workingDir);
}

bool QtPlatform::startDetached(const QString& program, const QString& workingDir,
                               const QStringList& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
        const qsizetype eq = entry.indexOf('=');
        if (eq > 0) env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(workingDir);
    process.setProcessEnvironment(env);
    return process.startDetached();
}

std::optional<int> QtPlatform::askChoice(QWidget* parent, const QString& text, const QStringList& choices,
                                         int preselected) {
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, QApplication::applicationDisplayName(), text,
                                                 choices, preselected, false, &ok);
    if (!ok) return std::nullopt;
    const qsizetype index = choices.indexOf(chosen);
    if (index < 0) return std::nullopt;
    return static_cast<int>(index);
}

bool QtPlatform::askYesNo(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

SaveChoice QtPlatform::askSaveDiscardCancel(QWidget* parent, const QString& text) {
    const auto answer = QMessageBox::warning(parent, QApplication::applicationDisplayName(), text,
                                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                             QMessageBox::Save);
    if (answer == QMessageBox::Save) return SaveChoice::Save;
    if (answer == QMessageBox::Discard) return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

QPoint QtPlatform::pointerPos() { return QCursor::pos(); }

void QtPlatform::setPointerPos(const QPoint& global) { QCursor::setPos(global); }

void ClickAt(const QPoint& global, Qt::MouseButton button) {
    QWidget* target = QApplication::widgetAt(global);
    if (!target) return;
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(global), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(global), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void QtPlatform::clickAtPointer(Qt::MouseButton button) { ClickAt(QCursor::pos(), button); }

}  // namespace glimmer::ui
