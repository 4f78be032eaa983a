/*
 * Measures and corrects how well a colour stands out against a background. luminance() linearises
 * each channel and weights them, and contrast() turns two luminances into a ratio. on() steps a
 * colour's lightness until that ratio reaches kReadableContrast.
 */
#include "data/ui/ReadableColour.h"

#include <QWidget>

#include <cmath>

namespace ReadableColour {

namespace {

double luminance(const QColor &colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

double contrast(const QColor &a, const QColor &b) {
    const double first = luminance(a);
    const double second = luminance(b);
    // The 0.05 keeps the ratio finite for black, so black on white gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor on(const QColor &wanted, const QColor &background) {
    if (contrast(wanted, background) >= kReadableContrast)
        return wanted;
    // Away from the background's lightness, in the wanted hue, until it reads.
    const bool darkBackground = luminance(background) < 0.18;
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    float alpha = 0;
    wanted.getHslF(&hue, &saturation, &lightness, &alpha);
    QColor shifted = wanted;
    // Runs at most 20 steps of 0.05, which spans the whole 0 to 1 range. The last shade is
    // returned even if the clamp stops it short of the ratio.
    for (int step = 0; step < 20 && contrast(shifted, background) < kReadableContrast; ++step) {
        lightness = std::clamp(lightness + (darkBackground ? 0.05F : -0.05F), 0.0F, 1.0F);
        shifted = QColor::fromHslF(hue, saturation, lightness, alpha);
    }
    return shifted;
}

void setTextColour(QWidget *widget, const QColor &wanted) {
    QPalette palette = widget->palette();
    // The colour is judged against the widget's own background role.
    const QColor colour = on(wanted, palette.color(widget->backgroundRole()));
    palette.setColor(widget->foregroundRole(), colour);
    widget->setPalette(palette);
}

} // namespace ReadableColour
