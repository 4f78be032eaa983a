#pragma once

#include <QColor>

class QWidget;

// Colours that carry a meaning (a sortable title, a marked row, a link, a warning) are chosen
// against what they are drawn on, so they read on a light and on a dark desktop alike: the
// wanted hue, made lighter or darker until it stands out from the background as plain text
// does (a contrast ratio of 4.5 or more).
namespace ReadableColour {

inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double contrast(const QColor &a, const QColor &b);
QColor on(const QColor &wanted, const QColor &background);
// Makes a widget's text that colour, against its own background.
void setTextColour(QWidget *widget, const QColor &wanted);

} // namespace ReadableColour
