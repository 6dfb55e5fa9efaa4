// The real questions of the Qt platform, answered from the keyboard the way a person
// answers them: Save / Discard / Cancel with Alt+S, Alt+D, Escape and Enter; the
// recovery question with Enter (Restore), Alt+D (Discard), Escape or the window's
// close button (neither: asked again at the next start).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "ui/platform.h"

using namespace glimmer;

namespace {

// Set when a question did not end by the answer given, and had to be closed.
bool gLeftOpen = false;

// Does `act` to the question once it is shown and has the focus; a question still open
// long after is closed, so that a key that does nothing fails the test, not hangs it.
void WhenAsked(std::function<void(QWidget*)> act) {
    gLeftOpen = false;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* question = QApplication::activeModalWidget();
        if (!question || !question->isVisible() || QApplication::activeWindow() != question) return;
        timer->stop();
        timer->deleteLater();
        act(question);
        QTimer::singleShot(10000, question, [question] {
            gLeftOpen = true;
            question->close();
        });
    });
    timer->start();
}

std::function<void(QWidget*)> Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [key, modifiers](QWidget* question) {
        QWidget* target = question->focusWidget() ? question->focusWidget() : question;
        QTest::keyClick(target, key, modifiers);
    };
}

ui::RecoveryQuestion Question() {
    QImage thumbnail(256, 192, QImage::Format_RGB32);
    thumbnail.fill(QColor(0, 0, 0xFE));
    thumbnail.setPixel(10, 20, qRgb(0xFE, 0, 0));
    return {"Restore the picture you were working on?", "kept.mgs, last kept 2026-12-26 11:30:05", thumbnail};
}

}  // namespace

class QuestionsTest : public QObject {
    Q_OBJECT
    ui::QtPlatform platform;

  private slots:
    void saveDiscardCancelFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("choice");
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << int(ui::SaveChoice::Save);
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << int(ui::SaveChoice::Discard);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << int(ui::SaveChoice::Cancel);
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << int(ui::SaveChoice::Save);
    }
    void saveDiscardCancelFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, choice);
        WhenAsked(Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(int(platform.askSaveDiscardCancel(nullptr, "The picture a.mgs has unsaved changes.")),
                 choice);
    }

    void recoveryFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("choice");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << int(ui::RecoveryChoice::Restore);
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << int(ui::RecoveryChoice::Discard);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << int(ui::RecoveryChoice::Later);
    }
    void recoveryFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, choice);
        WhenAsked(Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(int(platform.askRecovery(nullptr, Question())), choice);
        QVERIFY(!gLeftOpen);
    }

    // What the question shows, and its close button.
    void recoveryQuestionShowsThePictureAndCloses() {
        QImage shown;
        QString details;
        QString restoreText;
        bool restoreIsDefault = false;
        WhenAsked([&](QWidget* question) {
            shown = question->findChild<QLabel*>("RecoveryThumbnail")->pixmap().toImage();
            details = question->findChild<QLabel*>("RecoveryDetails")->text();
            auto* restore = question->findChild<QPushButton*>("RestoreButton");
            restoreText = restore->text();
            restoreIsDefault = restore->isDefault();
            question->close();
        });
        QCOMPARE(platform.askRecovery(nullptr, Question()), ui::RecoveryChoice::Later);
        QVERIFY(!gLeftOpen);
        QCOMPARE(shown.size(), QSize(256, 192));
        QCOMPARE(shown.pixel(10, 20) & 0xFFFFFFu, 0xFE0000u);
        QCOMPARE(shown.pixel(0, 0) & 0xFFFFFFu, 0x0000FEu);
        QCOMPARE(details, "kept.mgs, last kept 2026-12-26 11:30:05");
        QCOMPARE(restoreText, "&Restore");
        QVERIFY(restoreIsDefault);
    }
};

QTEST_MAIN(QuestionsTest)
#include "questions_test.moc"
