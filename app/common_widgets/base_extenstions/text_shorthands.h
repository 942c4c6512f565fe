#pragma once

// One-line shorthands for texts, gaps, radii, boxes and tinted vector images.
// Sizes given to the text shorthands are design sizes (scaled by the text
// factor); the gap and radius shorthands take values already scaled.

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"

#include <QColor>
#include <QString>

#include <optional>

class QLayout;
class QWidget;

// The named arguments of the text shorthands; each shorthand has its own
// defaults for the ones left out.
struct TextArgs {
    std::optional<int> maxLines;
    std::optional<TextOverflow> overflow;
    std::optional<double> size;
    std::optional<Qt::Alignment> textAlign;
    std::optional<QColor> textColor;
};

// The application font (the theme's family) at a weight and a design size.
TextStyle themeTextStyle(int weight, double size, const QColor& color);

namespace WidgetTextX {
AppText* textRegular(const QString& text, const QColor& color, const TextArgs& args = {});
AppText* textMedium(const QString& text, const QColor& color, const TextArgs& args = {});
AppText* textSemibold(const QString& text, double size, const TextArgs& args = {});
AppText* textBoldLocal(const QString& text, double size, const TextArgs& args = {});
AppText* textRegularLocal(const QString& text, const QColor& color, double size);
AppText* textMediumLocal(const QString& text, const QColor& color, double size);
AppText* textSemiboldLocal(const QString& text, const QColor& color, double size, const TextArgs& args = {});
AppText* textRegularLocalSecondary(const QString& text, const QColor& color, const TextArgs& args = {});
AppText* textMediumLocalSecondary(const QString& text, const TextArgs& args = {});
AppText* textBoldLocalSecondary(const QString& text, const QColor& color, double size);
AppText* textSemiboldLocalSecondary(const QString& text, const QColor& color, double size);
} // namespace WidgetTextX

namespace DoubleExtension {
// An empty box of that height / width.
QWidget* toVSB(double height);
QWidget* toHSB(double width);
BorderRadius toAllBorderRadius(double radius);
} // namespace DoubleExtension

// The row or column in a white box: 14r outside left and right, 6r above and
// below, 16r inside; square corners, no border, no shadow.
namespace RoundedCornerWidgetX {
QWidget* roundedCornerView(QLayout* rowOrColumn);
} // namespace RoundedCornerWidgetX

namespace ImageExtension {
// The vector asset at that size (its own size where none is given); with a
// colour every painted pixel takes it.
QWidget* toSvgImage(const QString& assetPath, std::optional<QColor> color = std::nullopt,
    std::optional<double> height = std::nullopt, std::optional<double> width = std::nullopt);
QWidget* toSvgImageSize(const QString& assetPath, const QColor& color, double size);
} // namespace ImageExtension
