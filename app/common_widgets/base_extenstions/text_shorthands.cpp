#include "common_widgets/base_extenstions/text_shorthands.h"

#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QLayout>
#include <QSvgRenderer>

#include <cmath>

namespace {

constexpr double kDefaultSize = 12;

// An empty gap whose size hint is its size, so layouts give it exactly that.
class Gap : public QWidget {
public:
    explicit Gap(QSize size)
        : m_size(size)
    {
    }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

private:
    QSize m_size;
};

AppText* make(const QString& text, const TextStyle& style, const TextArgs& args)
{
    auto* t = new AppText(text, style);
    if (args.maxLines)
        t->setMaxLines(*args.maxLines);
    if (args.overflow)
        t->setOverflow(*args.overflow);
    t->setAlignment(args.textAlign.value_or(Qt::AlignLeft));
    return t;
}

TextStyle secondary(int weight, double size, const QColor& color)
{
    return BaseFonts::instance().secondaryFont(weight, size).withColor(color);
}

QString resourcePath(const QString& path)
{
    return path.startsWith(u':') ? path : QStringLiteral(":/") + path;
}

} // namespace

TextStyle themeTextStyle(int weight, double size, const QColor& color)
{
    TextStyle s;
    s.pixelSize = ScreenUtil::sp(size);
    s.weight = weight;
    s.color = color;
    return s;
}

AppText* WidgetTextX::textRegular(const QString& text, const QColor& color, const TextArgs& args)
{
    return make(text, themeTextStyle(400, args.size.value_or(kDefaultSize), color), args);
}

AppText* WidgetTextX::textMedium(const QString& text, const QColor& color, const TextArgs& args)
{
    return make(text, themeTextStyle(500, args.size.value_or(kDefaultSize), color), args);
}

AppText* WidgetTextX::textSemibold(const QString& text, double size, const TextArgs& args)
{
    return make(text, themeTextStyle(600, size, args.textColor.value_or(tokens::color(tokens::kTextStandard))), args);
}

AppText* WidgetTextX::textBoldLocal(const QString& text, double size, const TextArgs& args)
{
    return make(text, themeTextStyle(700, size, args.textColor.value_or(tokens::color(tokens::kTextOnSurface))), args);
}

AppText* WidgetTextX::textRegularLocal(const QString& text, const QColor& color, double size)
{
    return make(text, themeTextStyle(400, size, color), {});
}

AppText* WidgetTextX::textMediumLocal(const QString& text, const QColor& color, double size)
{
    return make(text, themeTextStyle(500, size, color), {});
}

AppText* WidgetTextX::textSemiboldLocal(const QString& text, const QColor& color, double size, const TextArgs& args)
{
    return make(text, themeTextStyle(600, size, color), args);
}

AppText* WidgetTextX::textRegularLocalSecondary(const QString& text, const QColor& color, const TextArgs& args)
{
    return make(text, secondary(400, args.size.value_or(kDefaultSize), color), args);
}

AppText* WidgetTextX::textMediumLocalSecondary(const QString& text, const TextArgs& args)
{
    return make(text,
        secondary(500, args.size.value_or(kDefaultSize), args.textColor.value_or(tokens::color(tokens::kTextStandard))),
        args);
}

AppText* WidgetTextX::textBoldLocalSecondary(const QString& text, const QColor& color, double size)
{
    return make(text, secondary(700, size, color), {});
}

AppText* WidgetTextX::textSemiboldLocalSecondary(const QString& text, const QColor& color, double size)
{
    return make(text, secondary(600, size, color), {});
}

QWidget* DoubleExtension::toVSB(double height)
{
    auto* w = new Gap(QSize(0, int(std::round(height))));
    w->setFixedHeight(int(std::round(height)));
    w->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return w;
}

QWidget* DoubleExtension::toHSB(double width)
{
    auto* w = new Gap(QSize(int(std::round(width)), 0));
    w->setFixedWidth(int(std::round(width)));
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    return w;
}

BorderRadius DoubleExtension::toAllBorderRadius(double radius)
{
    return BorderRadius::circular(radius);
}

QWidget* RoundedCornerWidgetX::roundedCornerView(QLayout* rowOrColumn)
{
    BoxDecoration deco;
    deco.color = tokens::color(tokens::kWhite);
    auto* box = new DecoratedBox(deco);
    const int side = int(std::round(ScreenUtil::r(14)));
    const int vertical = int(std::round(ScreenUtil::r(6)));
    const int inner = int(std::round(ScreenUtil::r(16)));
    box->setMargin(QMargins(side, vertical, side, vertical));
    box->setPadding(QMargins(inner, inner, inner, inner));
    box->setContentLayout(rowOrColumn);
    return box;
}

QWidget* ImageExtension::toSvgImage(
    const QString& assetPath, std::optional<QColor> color, std::optional<double> height, std::optional<double> width)
{
    QSvgRenderer renderer(resourcePath(assetPath));
    QSizeF own = renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF(24, 24);
    if (own.isEmpty())
        own = QSizeF(24, 24);
    double w = width.value_or(0);
    double h = height.value_or(0);
    if (!width && !height) {
        w = own.width();
        h = own.height();
    } else if (!width) {
        w = h * own.width() / own.height();
    } else if (!height) {
        h = w * own.height() / own.width();
    }
    return SvgGenImage(assetPath).svg(color, int(std::round(w)), int(std::round(h)));
}

QWidget* ImageExtension::toSvgImageSize(const QString& assetPath, const QColor& color, double size)
{
    const int s = int(std::round(size));
    return SvgGenImage(assetPath).svg(color, s, s);
}
