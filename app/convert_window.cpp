/*
 * Runs image conversions on worker threads and shows the outcome of the latest one. restart()
 * copies the controls and the image into a new Job; its worker fits, converts and draws both views
 * into an Outcome, then queues a call to finished() on the window's thread. current_ points to the
 * one job whose outcome counts, while superseded jobs stay in jobs_ until their own call arrives.
 * Widgets and the window's state are touched on the window's thread, and a running worker shares
 * just the Job's atomics with it. build() has to come first, as the other methods use the controls
 * it makes.
 */
#include "app/convert_window.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/convert_settings.h"
#include "convert/colour_space.h"
#include "editor/editor.h"
#include "render/render_buffers.h"
#include "render/renderer.h"

namespace glimmer {

// One worker and the values both threads touch while it runs, hence the atomics. Destroying a Job
// blocks until its thread has ended, and a std::thread destroyed while joinable would end the
// program; cancel is set first so that the wait lasts no longer than the conversion takes to
// notice it.
struct ConvertWindow::Job {
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    // Starts at 1, so that progress read before the first report is 0 of 1 and not a division by
    // zero.
    std::atomic<int> total{1};
    std::thread thread;
    ~Job() {
        cancel = true;
        if (thread.joinable()) thread.join();
    }
};

// Filled by the worker and handed over whole through the event queue, so it needs no lock. When
// converted is false and failure is empty, the conversion was cancelled.
struct ConvertWindow::Outcome {
    bool converted = false;
    QString failure;
    // Which image it was made from, held so that no later image can take its address.
    std::shared_ptr<const RgbImage> image;
    FitMode fit = FitMode::Fit;
    std::shared_ptr<const ScreenImage> fitted;
    Picture picture;
    // The views are QImage because a worker may paint those; they become a QPixmap on the window's
    // thread.
    QImage source;
    QImage shown;
};

namespace {

constexpr int kViewWidth = 2 * kPictureWidth;
constexpr int kViewHeight = 2 * kPictureHeight;

// Indexes fitted_, which has three slots, so the values of FitMode must stay within 0 to 2.
std::size_t FitIndex(FitMode fit) {
    return static_cast<std::size_t>(fit);
}

// The fitted and adjusted source as the converter sees it, at 2:1.
QImage SourceView(const ScreenImage& fitted, const Adjustments& adjustments) {
    // Adjusted in a copy: the fitted image is shared with later conversions, which would otherwise
    // start from colours already adjusted.
    ScreenImage adjusted = fitted;
    if (!adjustments.isIdentity()) Adjust(adjusted, adjustments);
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    const auto byte = [](float linear) {
        return std::clamp(
            static_cast<int>(std::lround(255.0f * LinearToSrgb(std::clamp(linear, 0.0f, 1.0f)))), 0, 255);
    };
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) {
            const LinearRgb& p = adjusted.at(x, y);
            row[x] = qRgb(byte(p.r), byte(p.g), byte(p.b));
        }
    }
    // Fast scaling takes the nearest pixel, so each source pixel stays a sharp 2x2 block.
    return image.scaled(kViewWidth, kViewHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The picture as the editor shows it, mixed, at 2:1.
QImage PictureView(const Picture& picture, MixModel mix) {
    const auto buffers = std::make_unique<RenderBuffers>();
    buffers->mixModel = mix;
    RenderPicture(picture, *buffers);
    const Image& mixed = buffers->MixedBuffer2x;
    // This QImage only borrows the rows of the mixed buffer, which is freed on return; the copy
    // gives the result its own pixels. The stride of width times 4 relies on rows that follow each
    // other without padding.
    return QImage(reinterpret_cast<const uchar*>(mixed.row(0)), mixed.width(), mixed.height(),
                  static_cast<qsizetype>(mixed.width()) * 4, QImage::Format_RGB32)
        .copy();
}

// A box rounds what it is given to its decimals, and options() reads the rounded value back: with
// 3 decimals, a stored 0.1234 becomes 0.123.
QDoubleSpinBox* MakeSpinBox(QWidget* parent, const char* name, double low, double high, double step,
                            int decimals) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    // The value changes with each key typed, not just when the box is left.
    box->setKeyboardTracking(true);
    return box;
}

// Each item carries its value as data, so rows can be reordered or renamed without changing what
// options() reads.
QComboBox* MakeCombo(QWidget* parent, const char* name,
                     std::initializer_list<std::pair<const char*, int>> items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto& [caption, value] : items) box->addItem(QString::fromLatin1(caption), value);
    return box;
}

}  // namespace

ConvertWindow::ConvertWindow() = default;

ConvertWindow::~ConvertWindow() {
    // Workers post their outcome to this object, so they must all have ended before the QObject
    // part is destroyed. Calls already queued are dropped with it.
    current_ = nullptr;
    jobs_.clear();  // each cancelled and waited for
}

void ConvertWindow::build(QWidget* parent, Editor& /*e*/) {
    ConvertImageWindow = new QDialog(parent);
    ConvertImageWindow->setObjectName("ConvertImageWindow");
    ConvertImageWindow->setWindowTitle(QStringLiteral("Import image"));
    ConvertImageWindow->setModal(true);
    auto* grid = new QGridLayout(ConvertImageWindow);

    const auto view = [this](const char* name) {
        auto* label = new QLabel(ConvertImageWindow);
        label->setObjectName(name);
        // A fixed size keeps the layout still while open() clears the pictures.
        label->setFixedSize(kViewWidth, kViewHeight);
        label->setStyleSheet(QStringLiteral("background: black"));
        return label;
    };
    ConvertSource = view("ConvertSource");
    ConvertResult = view("ConvertResult");
    grid->addWidget(ConvertSource, 0, 0);
    grid->addWidget(ConvertResult, 0, 1);

    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    ConvertCharHeight =
        MakeCombo(ConvertImageWindow, "ConvertCharHeight", {{"8x8", 8}, {"8x4", 4}, {"8x2", 2}, {"8x1", 1}});
    ConvertFit = MakeCombo(ConvertImageWindow, "ConvertFit",
                           {{"Fit (letterbox on black)", static_cast<int>(FitMode::Fit)},
                            {"Fill (crop)", static_cast<int>(FitMode::Fill)},
                            {"Stretch", static_cast<int>(FitMode::Stretch)}});
    ConvertDither = MakeCombo(ConvertImageWindow, "ConvertDither",
                              {{"None", static_cast<int>(Dither::None)},
                               {"Ordered, Bayer 4x4", static_cast<int>(Dither::Bayer4)},
                               {"Ordered, Bayer 8x8", static_cast<int>(Dither::Bayer8)},
                               {"Floyd-Steinberg", static_cast<int>(Dither::FloydSteinberg)},
                               {"Atkinson", static_cast<int>(Dither::Atkinson)}});
    ConvertDitherStrength = MakeSpinBox(ConvertImageWindow, "ConvertDitherStrength", 0, 1, 0.05, 2);
    ConvertFlicker = MakeSpinBox(ConvertImageWindow, "ConvertFlicker", 0, 1000, 0.01, 3);
    ConvertHue = MakeSpinBox(ConvertImageWindow, "ConvertHue", 0, 100, 0.5, 2);
    ConvertBrightness = MakeSpinBox(ConvertImageWindow, "ConvertBrightness", -1, 1, 0.05, 2);
    ConvertContrast = MakeSpinBox(ConvertImageWindow, "ConvertContrast", 0, 100, 0.05, 2);
    ConvertSaturation = MakeSpinBox(ConvertImageWindow, "ConvertSaturation", 0, 100, 0.05, 2);
    ConvertGamma = MakeSpinBox(ConvertImageWindow, "ConvertGamma", 0.01, 100, 0.05, 2);
    left->addRow(QStringLiteral("Char height"), ConvertCharHeight);
    left->addRow(QStringLiteral("Fit"), ConvertFit);
    left->addRow(QStringLiteral("Dithering"), ConvertDither);
    left->addRow(QStringLiteral("Dither strength"), ConvertDitherStrength);
    left->addRow(QStringLiteral("Flicker weight"), ConvertFlicker);
    left->addRow(QStringLiteral("Hue weight"), ConvertHue);
    right->addRow(QStringLiteral("Brightness"), ConvertBrightness);
    right->addRow(QStringLiteral("Contrast"), ConvertContrast);
    right->addRow(QStringLiteral("Saturation"), ConvertSaturation);
    right->addRow(QStringLiteral("Gamma"), ConvertGamma);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);

    auto* buttons = new QHBoxLayout;
    ConvertProgress = new QProgressBar(ConvertImageWindow);
    ConvertProgress->setObjectName("ConvertProgress");
    ConvertProgress->setRange(0, 100);
    ConvertStop = new QPushButton(QStringLiteral("Stop"), ConvertImageWindow);
    ConvertStop->setObjectName("ConvertStop");
    ConvertOk = new QPushButton(QStringLiteral("OK"), ConvertImageWindow);
    ConvertOk->setObjectName("ConvertOk");
    ConvertCancel = new QPushButton(QStringLiteral("Cancel"), ConvertImageWindow);
    ConvertCancel->setObjectName("ConvertCancel");
    // Enter, also in an option's box (which takes the value typed first), is OK.
    for (QPushButton* b : {ConvertStop, ConvertCancel}) b->setAutoDefault(false);
    ConvertOk->setDefault(true);
    buttons->addWidget(ConvertProgress, 1);
    buttons->addWidget(ConvertStop);
    buttons->addStretch();
    buttons->addWidget(ConvertOk);
    buttons->addWidget(ConvertCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    // The worker writes only its counters. This timer reads them on the window's thread every 25
    // ms, and its ticks also make the bar and Stop appear once a conversion has lasted long
    // enough.
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(25);
    connect(progressTimer_, &QTimer::timeout, this, &ConvertWindow::showProgress);
    // Fills the controls just made, so it has to come after them.
    showOptions(StoredConvertOptions());
    ConvertImageWindow->hide();
}

void ConvertWindow::sync(const Editor& /*e*/) {
    updateControls();
}

// OK depends on the image alone and stays enabled during a conversion, because acceptWhenDone()
// can take the wish early. A conversion of 60 ms never shows the bar; one still running at 100 ms
// does at the next tick.
void ConvertWindow::updateControls() {
    const bool busy = running();
    ConvertOk->setEnabled(image_ != nullptr);
    // stop() invalidates started_, and elapsed() has no meaning on an invalid timer, so validity
    // is tested first.
    const bool slow = busy && started_.isValid() && started_.elapsed() >= kProgressAfterMs;
    ConvertProgress->setVisible(slow);
    ConvertStop->setEnabled(slow);
}

void ConvertWindow::showOptions(const ConvertOptions& o) const {
    // Held until the function returns. Without these blockers each control set would signal a
    // change while the controls after it still show old values.
    const QSignalBlocker b[] = {QSignalBlocker(ConvertCharHeight), QSignalBlocker(ConvertFit),
                                QSignalBlocker(ConvertDither),     QSignalBlocker(ConvertDitherStrength),
                                QSignalBlocker(ConvertFlicker),    QSignalBlocker(ConvertHue),
                                QSignalBlocker(ConvertBrightness), QSignalBlocker(ConvertContrast),
                                QSignalBlocker(ConvertSaturation), QSignalBlocker(ConvertGamma)};
    // findData gives -1 for a value without a row, which would leave nothing selected and read
    // back as 0. The first row is taken instead: a char height of 3 shows as 8x8.
    ConvertCharHeight->setCurrentIndex(std::max(0, ConvertCharHeight->findData(o.charHeight)));
    ConvertFit->setCurrentIndex(std::max(0, ConvertFit->findData(static_cast<int>(o.fit))));
    ConvertDither->setCurrentIndex(std::max(0, ConvertDither->findData(static_cast<int>(o.dither))));
    ConvertDitherStrength->setValue(o.ditherStrength);
    ConvertFlicker->setValue(o.flickerWeight);
    ConvertHue->setValue(o.hueWeight);
    ConvertBrightness->setValue(o.adjustments.brightness);
    ConvertContrast->setValue(o.adjustments.contrast);
    ConvertSaturation->setValue(o.adjustments.saturation);
    ConvertGamma->setValue(o.adjustments.gamma);
}

ConvertOptions ConvertWindow::options() const {
    ConvertOptions o;
    o.charHeight = ConvertCharHeight->currentData().toInt();
    o.fit = static_cast<FitMode>(ConvertFit->currentData().toInt());
    o.dither = static_cast<Dither>(ConvertDither->currentData().toInt());
    o.ditherStrength = static_cast<float>(ConvertDitherStrength->value());
    o.flickerWeight = static_cast<float>(ConvertFlicker->value());
    o.hueWeight = static_cast<float>(ConvertHue->value());
    // No control shows the mix; it is the one open() took from the editor.
    o.mix = mix_;
    o.adjustments.brightness = static_cast<float>(ConvertBrightness->value());
    o.adjustments.contrast = static_cast<float>(ConvertContrast->value());
    o.adjustments.saturation = static_cast<float>(ConvertSaturation->value());
    o.adjustments.gamma = static_cast<float>(ConvertGamma->value());
    return o;
}

void ConvertWindow::open(RgbImage image, const QString& name, const Editor& e) {
    // Comes before the image is replaced, so that an outcome still on its way for the old image no
    // longer counts as current.
    stop();
    image_ = std::make_shared<const RgbImage>(std::move(image));
    // These belong to the old image; restart() would hand them to the worker in place of the new
    // one.
    fitted_ = {};
    result_.reset();
    failure_.clear();
    ConvertSource->clear();
    ConvertResult->clear();
    // The options of the last use, in this run or an earlier one; the char height
    // is the picture's own.
    ConvertOptions o = StoredConvertOptions();
    o.charHeight = e.picture.CharHeight;
    mix_ = e.view.mixModel;
    // restart() reads its options from the controls, so they must show these values before it is
    // called.
    showOptions(o);
    ConvertImageWindow->setWindowTitle(QStringLiteral("Import image: %1").arg(name));
    ConvertImageWindow->show();
    ConvertImageWindow->raise();
    restart();
}

void ConvertWindow::close() {
    // Reads the controls while there is still an image; closing again without one stores nothing.
    // A worker still running keeps its own reference to the image, so the resets below do not pull
    // it away.
    if (image_) StoreConvertOptions(options());
    stop();
    image_.reset();
    fitted_ = {};
    result_.reset();
    ConvertImageWindow->hide();
}

bool ConvertWindow::isOpen() const {
    return ConvertImageWindow->isVisible();
}

void ConvertWindow::restart() {
    if (!image_) return;
    // Only asks the old worker to end. Its Job stays in jobs_, and finished() removes it later, so
    // several may wind down at once.
    if (current_) current_->cancel = true;
    failure_.clear();
    const ConvertOptions o = options();
    // Held by pointer, so that the address the worker keeps stays valid when jobs_ grows or
    // another job is removed.
    jobs_.push_back(std::make_unique<Job>());
    Job* job = jobs_.back().get();
    current_ = job;
    started_.start();
    progressTimer_->start();
    ConvertProgress->setValue(0);
    job->thread = std::thread(
        [this, job, image = image_, fitted = fitted_[FitIndex(o.fit)], o, hook = beforeConversion] {
            auto outcome = std::make_shared<Outcome>();
            if (hook) hook(job->cancel);
            outcome->image = image;
            outcome->fit = o.fit;
            try {
                // Changing only the brightness, say, reuses the fitted image. It is set before
                // converting, so that even a cancelled conversion leaves it for the next one.
                outcome->fitted =
                    fitted ? fitted : std::make_shared<const ScreenImage>(FitToScreen(*image, o.fit));
                ConvertControl control;
                control.cancel = &job->cancel;
                control.progress = [job](int done, int total) {
                    job->done = done;
                    job->total = std::max(1, total);
                };
                outcome->converted = ConvertScreenImage(*outcome->fitted, o, outcome->picture, control);
                // Cancelled work needs no views. Wherever cancel is set, current_ moves off the
                // job too, so an outcome without views is not shown.
                if (outcome->converted && !job->cancel) {
                    outcome->source = SourceView(*outcome->fitted, o.adjustments);
                    outcome->shown = PictureView(outcome->picture, o.mix);
                }
            } catch (const std::exception& error) {
                outcome->failure = QString::fromStdString(error.what());
            }
            // Delivered on the window's thread; dropped if the window is gone by then.
            QMetaObject::invokeMethod(
                this, [this, job, outcome] { finished(job, outcome); }, Qt::QueuedConnection);
        });
    updateControls();
}

void ConvertWindow::acceptWhenDone() {
    // restart() leaves this wish standing, so an option changed while it is pending passes it on
    // to the newer conversion.
    acceptPending_ = true;
    if (!running()) restart();
}

// Does not wait for the worker. Clearing current_ is what makes finished() ignore the outcome when
// it arrives.
void ConvertWindow::stop() {
    acceptPending_ = false;
    if (current_) current_->cancel = true;
    current_ = nullptr;
    progressTimer_->stop();
    started_.invalidate();
    updateControls();
}

void ConvertWindow::showProgress() {
    if (!current_) return;
    const int total = current_->total;
    // Multiplied as long long, since 100 times a count above 21,474,836 would overflow an int.
    // With 48 of 192 done the bar shows 25.
    ConvertProgress->setValue(static_cast<int>(100LL * current_->done / std::max(1, total)));
    updateControls();
}

void ConvertWindow::finished(Job* job, const std::shared_ptr<Outcome>& outcome) {
    // Decided before the erase below frees the job. current_ is cleared for the same reason:
    // stop() would otherwise set cancel in freed memory.
    const bool isCurrent = job == current_;
    if (isCurrent) current_ = nullptr;
    // Read now because stop() clears the wish; it is put back only when the conversion succeeded.
    const bool accept = acceptPending_;
    // Kept from superseded jobs as well, as long as the window still shows the same image.
    if (outcome->fitted && image_ && outcome->image == image_)
        fitted_[FitIndex(outcome->fit)] = outcome->fitted;
    // The thread has nothing left to do but end.
    std::erase_if(jobs_, [job](const std::unique_ptr<Job>& j) { return j.get() == job; });
    if (!isCurrent) return;
    stop();
    if (!outcome->failure.isEmpty()) {
        failure_ = outcome->failure;
    } else if (outcome->converted) {
        // Restored before the signal, so that whoever handles it finds both the wish and the
        // result.
        acceptPending_ = accept;
        result_ = outcome->picture;
        ConvertSource->setPixmap(QPixmap::fromImage(outcome->source));
        ConvertResult->setPixmap(QPixmap::fromImage(outcome->shown));
    }
    updateControls();
    emit conversionEnded();
}

}  // namespace glimmer
