/*
 * Turns a ConvertOptions into one editor setting per option and back again. Storing and reading
 * share the same word tables, so a mode written by StoreConvertOptions is found again by
 * StoredConvertOptions, while numbers go out as doubles and come back through a range check. Each
 * option falls back on its own, so one bad entry does not cost the others. The mix model is not
 * written either: it comes back as the default, and the caller has to set it.
 */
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
QVariant Value(const char* key) {
    return EditorSettings::value(QString::fromLatin1(key));
}
void SetValue(const char* key, const QVariant& v) {
    EditorSettings::setValue(QString::fromLatin1(key), v);
}

// A mode without a row here would be stored as an empty word and read back as the default, so a
// new FitMode needs a row and a larger count.
constexpr std::array<std::pair<FitMode, const char*>, 3> kFits = {
    {{FitMode::Fit, "fit"}, {FitMode::Fill, "fill"}, {FitMode::Stretch, "stretch"}}};
constexpr std::array<std::pair<Dither, const char*>, 5> kDithers = {{{Dither::None, "none"},
                                                                     {Dither::Bayer4, "bayer4"},
                                                                     {Dither::Bayer8, "bayer8"},
                                                                     {Dither::FloydSteinberg, "fs"},
                                                                     {Dither::Atkinson, "atkinson"}}};

// The word must match a row exactly, letter case included: "Fill" is not "fill" and gives the
// fallback, as does a key that was never stored.
template <typename T, std::size_t N>
T Named(const char* key, const std::array<std::pair<T, const char*>, N>& names, T fallback) {
    const QString word = Value(key).toString();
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

// 2: "import/flicker" 0 is a choice, not the old default.
constexpr int kConvertSettingsVersion = 2;

// The same ranges as the conversion takes.
float Number(const char* key, float low, float high, float fallback) {
    bool ok = false;
    const double v = Value(key).toDouble(&ok);
    // A value out of range is replaced, not clamped: a dither strength of 1.5 gives the default,
    // not 1. NaN fails both comparisons and falls back too.
    return ok && v >= low && v <= high ? static_cast<float>(v) : fallback;
}

}  // namespace

ConvertOptions StoredConvertOptions() {
    const ConvertOptions d;
    ConvertOptions o;
    o.fit = Named("import/fit", kFits, d.fit);
    o.dither = Named("import/dither", kDithers, d.dither);
    o.ditherStrength = Number("import/ditherStrength", 0, 1, d.ditherStrength);
    o.flickerWeight = Number("import/flicker", 0, 1000, d.flickerWeight);
    // Settings written before the flicker weight had a default of its own hold 0 there
    // whether or not anyone chose it: they start at the default now.
    if (Value("import/version").toInt() < kConvertSettingsVersion && o.flickerWeight == 0)
        o.flickerWeight = d.flickerWeight;
    o.hueWeight = Number("import/hue", 0, 100, d.hueWeight);
    o.adjustments.brightness = Number("import/brightness", -1, 1, d.adjustments.brightness);
    o.adjustments.contrast = Number("import/contrast", 0, 100, d.adjustments.contrast);
    o.adjustments.saturation = Number("import/saturation", 0, 100, d.adjustments.saturation);
    // The low end is a float because the stored value was one: a gamma of 0.01f widened to double
    // lies just below 0.01 and would fail against a double 0.01.
    o.adjustments.gamma = Number("import/gamma", 0.01f, 100, d.adjustments.gamma);
    return o;
}

void StoreConvertOptions(const ConvertOptions& o) {
    SetValue("import/fit", NameOf(o.fit, kFits));
    SetValue("import/dither", NameOf(o.dither, kDithers));
    SetValue("import/ditherStrength", static_cast<double>(o.ditherStrength));
    // Without this number the next read would take a flicker weight of 0 chosen by the user for an
    // old default and replace it.
    SetValue("import/version", kConvertSettingsVersion);
    SetValue("import/flicker", static_cast<double>(o.flickerWeight));
    SetValue("import/hue", static_cast<double>(o.hueWeight));
    SetValue("import/brightness", static_cast<double>(o.adjustments.brightness));
    SetValue("import/contrast", static_cast<double>(o.adjustments.contrast));
    SetValue("import/saturation", static_cast<double>(o.adjustments.saturation));
    SetValue("import/gamma", static_cast<double>(o.adjustments.gamma));
}

}  // namespace glimmer
