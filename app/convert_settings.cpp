#include "app/convert_settings.h"

#include "app/settings.h"

#include <QString>
#include <QVariant>
#include <array>
#include <utility>

namespace glimmer {

namespace {

// Read through the editor's settings, so that a settings file that is not a regular
// file is left alone here too.
struct Store {
    QVariant value(const char* key) const { return EditorSettings::value(QString::fromLatin1(key)); }
    void setValue(const char* key, const QVariant& v) {
        EditorSettings::setValue(QString::fromLatin1(key), v);
    }
};

constexpr std::array<std::pair<FitMode, const char*>, 3> kFits = {
    {{FitMode::Fit, "fit"}, {FitMode::Fill, "fill"}, {FitMode::Stretch, "stretch"}}};
constexpr std::array<std::pair<Dither, const char*>, 5> kDithers = {{{Dither::None, "none"},
                                                                     {Dither::Bayer4, "bayer4"},
                                                                     {Dither::Bayer8, "bayer8"},
                                                                     {Dither::FloydSteinberg, "fs"},
                                                                     {Dither::Atkinson, "atkinson"}}};

template <typename T, std::size_t N>
T Named(const Store& s, const char* key, const std::array<std::pair<T, const char*>, N>& names, T fallback) {
    const QString word = s.value(key).toString();
    for (const auto& [value, name] : names)
        if (word == QLatin1String(name)) return value;
    return fallback;
}

template <typename T, std::size_t N>
QString NameOf(T value, const std::array<std::pair<T, const char*>, N>& names) {
    for (const auto& [v, name] : names)
        if (v == value) return QString::fromLatin1(name);
    return {};
}

// The same ranges as the conversion takes.
float Number(const Store& s, const char* key, float low, float high, float fallback) {
    bool ok = false;
    const double v = s.value(key).toDouble(&ok);
    return ok && v >= low && v <= high ? static_cast<float>(v) : fallback;
}

}  // namespace

ConvertOptions StoredConvertOptions() {
    const Store s;
    const ConvertOptions d;
    ConvertOptions o;
    o.fit = Named(s, "import/fit", kFits, d.fit);
    o.dither = Named(s, "import/dither", kDithers, d.dither);
    o.ditherStrength = Number(s, "import/ditherStrength", 0, 1, d.ditherStrength);
    o.flickerWeight = Number(s, "import/flicker", 0, 1000, d.flickerWeight);
    o.adjustments.brightness = Number(s, "import/brightness", -1, 1, d.adjustments.brightness);
    o.adjustments.contrast = Number(s, "import/contrast", 0, 100, d.adjustments.contrast);
    o.adjustments.saturation = Number(s, "import/saturation", 0, 100, d.adjustments.saturation);
    o.adjustments.gamma = Number(s, "import/gamma", 0.01f, 100, d.adjustments.gamma);
    return o;
}

void StoreConvertOptions(const ConvertOptions& o) {
    Store s;
    s.setValue("import/fit", NameOf(o.fit, kFits));
    s.setValue("import/dither", NameOf(o.dither, kDithers));
    s.setValue("import/ditherStrength", static_cast<double>(o.ditherStrength));
    s.setValue("import/flicker", static_cast<double>(o.flickerWeight));
    s.setValue("import/brightness", static_cast<double>(o.adjustments.brightness));
    s.setValue("import/contrast", static_cast<double>(o.adjustments.contrast));
    s.setValue("import/saturation", static_cast<double>(o.adjustments.saturation));
    s.setValue("import/gamma", static_cast<double>(o.adjustments.gamma));
}

}  // namespace glimmer
