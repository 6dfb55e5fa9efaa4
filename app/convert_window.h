// The "Import image" window: an image of the PC world beside the picture it converts
// to, with every option of the conversion. Each change starts a new conversion on a
// worker thread and cancels the one running; the window never waits for it.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "convert/convert.h"
#include "model/picture.h"

class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace glimmer {

struct Editor;

class ConvertWindow : public QObject {
    Q_OBJECT
  public:
    ConvertWindow();
    ~ConvertWindow() override;

    void build(QWidget* parent, Editor& e);
    void sync(const Editor& e);
    // Show the window for this image with the options it had when it last closed
    // (kept between runs; the defaults at first) and the picture's char height, and
    // start the first conversion.
    void open(RgbImage image, const QString& name, const Editor& e);
    // Hide it; its options are kept for the next time.
    void close();
    bool isOpen() const;

    // The options as the controls show them.
    ConvertOptions options() const;
    // Convert with the options shown; a conversion still running is cancelled.
    void restart();
    // Stop the running conversion; the last finished result stays.
    void stop();
    bool running() const { return current_ != nullptr; }
    // The picture of the options shown, once their conversion has finished.
    const std::optional<Picture>& result() const { return result_; }
    // Whether the result of the options shown is there to be taken.
    bool ready() const { return !running() && result_.has_value(); }
    // OK before the result is there: it is taken once the conversion ends. A stop, a
    // cancel or a failure drops the wish.
    void acceptWhenDone();
    bool acceptPending() const { return acceptPending_; }

    QDialog* ConvertImageWindow = nullptr;
    QLabel* ConvertSource = nullptr;
    QLabel* ConvertResult = nullptr;
    QComboBox* ConvertCharHeight = nullptr;
    QComboBox* ConvertFit = nullptr;
    QComboBox* ConvertDither = nullptr;
    QDoubleSpinBox* ConvertDitherStrength = nullptr;
    QDoubleSpinBox* ConvertFlicker = nullptr;
    QDoubleSpinBox* ConvertHue = nullptr;
    QDoubleSpinBox* ConvertBrightness = nullptr;
    QDoubleSpinBox* ConvertContrast = nullptr;
    QDoubleSpinBox* ConvertSaturation = nullptr;
    QDoubleSpinBox* ConvertGamma = nullptr;
    QProgressBar* ConvertProgress = nullptr;
    QPushButton* ConvertStop = nullptr;
    QPushButton* ConvertOk = nullptr;
    QPushButton* ConvertCancel = nullptr;

    // Runs on the worker before each conversion, with its cancel flag: a test makes a
    // conversion as slow as it needs.
    std::function<void(const std::atomic<bool>& cancel)> beforeConversion;

    // Longer conversions than this show their progress and the Stop button.
    static constexpr int kProgressAfterMs = 100;

  signals:
    // A conversion ended: with a result, cancelled, or failed.
    void conversionEnded();

  private:
    struct Job;
    struct Outcome;
    void finished(Job* job, const std::shared_ptr<Outcome>& outcome);
    void showProgress();
    void updateControls();
    void showOptions(const ConvertOptions& options) const;

    std::shared_ptr<const RgbImage> image_;
    // The image fitted by each fit mode, kept while the window shows one image.
    std::array<std::shared_ptr<const ScreenImage>, 3> fitted_{};
    std::vector<std::unique_ptr<Job>> jobs_;  // running or cancelled, not yet ended
    Job* current_ = nullptr;
    std::optional<Picture> result_;
    QString failure_;
    QTimer* progressTimer_ = nullptr;
    QElapsedTimer started_;
    bool acceptPending_ = false;
    // The editor's mix model when the window opened: the conversion aims at those mixes.
    MixModel mix_ = MixModel::Table;

  public:
    // What the last conversion that failed said; empty after one that did not.
    const QString& failure() const { return failure_; }
};

}  // namespace glimmer
