/*
 * Builds the named text styles and registers the bundled fonts. Each named style is made on its
 * first read and kept for the rest of the run, so the screen scale has to be known by then. The
 * with methods hand out changed copies, and font, css and applyTo turn a style into what Qt takes.
 * Primary and secondary styles share one scaling step and differ in whether the family is named.
 */
#include "utils/app_text_style.h"

#include "utils/app_paths.h"
#include "utils/screen_util.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QWidget>

QFont TextStyle::font() const
{
    QFont f = family.isEmpty() ? QFont() : QFont(family);
    // Qt takes only pixel sizes above 0, so a 0.4 that rounds to 0 becomes 1, while 11.6 becomes
    // 12.
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setWeight(fontWeight(weight));
    return f;
}

TextStyle TextStyle::withColor(const QColor& c) const
{
    TextStyle s = *this;
    s.color = c;
    return s;
}

TextStyle TextStyle::withWeight(int w) const
{
    TextStyle s = *this;
    s.weight = w;
    return s;
}

TextStyle TextStyle::withSize(double px) const
{
    TextStyle s = *this;
    s.pixelSize = px;
    return s;
}

// Labels paint with WindowText, entry fields and item views with Text; setting both lets one call
// serve either kind. setColor without a group covers the disabled state too, so a disabled widget
// keeps this colour.
void TextStyle::applyTo(QWidget* widget) const
{
    widget->setFont(font());
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

QString TextStyle::css() const
{
    // HexArgb writes the opacity first, "#ff2a2a2a" for an opaque 0x2A2A2A, the order Qt's style
    // sheets read. The weight goes in as it is, while font() clamps it to 100..900.
    QString s = QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
                    .arg(std::max(1, qRound(pixelSize)))
                    .arg(weight)
                    .arg(color.name(QColor::HexArgb));
    if (!family.isEmpty())
        s += QStringLiteral(" font-family: '%1';").arg(family);
    return s;
}

namespace {
TextStyle primary(double size, int weight)
{
    TextStyle s;
    s.pixelSize = ScreenUtil::sp(size);
    s.weight = weight;
    return s;
}
} // namespace

// Defines one accessor whose style is a function-local static, so nothing is scaled before the
// first call. An expression with commas inside braces needs its own parentheses, as
// text18StyleW500 has, or the preprocessor takes it for further arguments.
#define KESTRUM_STYLE(name, expr)                                                                                      \
    const TextStyle& AppTextStyle::name()                                                                              \
    {                                                                                                                  \
        static const TextStyle s = expr;                                                                               \
        return s;                                                                                                      \
    }

KESTRUM_STYLE(text10StyleW400, primary(10, 400))
KESTRUM_STYLE(text10StyleW500, primary(10, 500))
KESTRUM_STYLE(text10StyleW600, primary(10, 600))
KESTRUM_STYLE(text10StyleW700, primary(10, 700))
KESTRUM_STYLE(text12StyleW400, primary(12, 400))
KESTRUM_STYLE(text12StyleW500, primary(12, 500))
KESTRUM_STYLE(text12StyleW600, primary(12, 600))
KESTRUM_STYLE(text12StyleW700, primary(12, 700))
KESTRUM_STYLE(text14StyleW400, primary(14, 400))
KESTRUM_STYLE(text14StyleW500, primary(14, 500))
KESTRUM_STYLE(text14StyleW600, primary(14, 600))
KESTRUM_STYLE(text14StyleW700, primary(14, 700))
KESTRUM_STYLE(text16StyleW400, primary(16, 400))
KESTRUM_STYLE(text16StyleW500, primary(16, 500))
KESTRUM_STYLE(text16StyleW600, primary(16, 600))
KESTRUM_STYLE(text16StyleW700, primary(16, 700))
KESTRUM_STYLE(text18StyleW500, (TextStyle { 18, 500 })) // fixed: not scaled
KESTRUM_STYLE(text18StyleW600, primary(18, 600))
KESTRUM_STYLE(text18StyleW700, primary(18, 700))
KESTRUM_STYLE(text20StyleW400, primary(20, 400))
KESTRUM_STYLE(text20StyleW500, primary(20, 500))
KESTRUM_STYLE(text20StyleW600, primary(20, 600))
KESTRUM_STYLE(text20StyleW700, primary(20, 700))
KESTRUM_STYLE(text24StyleW500, primary(24, 500))
KESTRUM_STYLE(text12SecondaryStyleW400, BaseFonts::instance().secondaryFont(400, 12))
KESTRUM_STYLE(text12SecondaryStyleW600, BaseFonts::instance().secondaryFont(600, 12))
KESTRUM_STYLE(text14SecondaryStyleW500, BaseFonts::instance().secondaryFont(500, 14))
KESTRUM_STYLE(text14SecondaryStyleW600, BaseFonts::instance().secondaryFont(600, 14))
KESTRUM_STYLE(text16SecondaryStyleW500, BaseFonts::instance().secondaryFont(500, 16))
KESTRUM_STYLE(text16SecondaryStyleW600, BaseFonts::instance().secondaryFont(600, 16))
KESTRUM_STYLE(text20SecondaryStyleW500, BaseFonts::instance().secondaryFont(500, 20))
KESTRUM_STYLE(text24SecondaryStyleW700, BaseFonts::instance().secondaryFont(700, 24))

#undef KESTRUM_STYLE

BaseFonts& BaseFonts::instance()
{
    static BaseFonts fonts;
    return fonts;
}

// Goes through primary for the size, so the caller passes design pixels; scaling them beforehand
// would scale twice.
TextStyle BaseFonts::secondaryFont(int weight, double size) const
{
    TextStyle s = primary(size, weight);
    s.family = QString::fromLatin1(kPoppins);
    return s;
}

QStringList BaseFonts::load()
{
    // The folder is read on the first call only. The application object must exist by then, as the
    // folder is found from the program's path.
    static const QStringList families = [] {
        QStringList found;
        const QDir dir(QDir(app_paths::assetFolder()).filePath(QStringLiteral("fonts")));
        // The font files picked by their endings rather than by name filters:
        // a filter is a regular expression, and compiling one brings in the
        // expression library's code, which nothing else before the sign-in
        // page runs.
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (!file.endsWith(u".ttf", Qt::CaseInsensitive) && !file.endsWith(u".otf", Qt::CaseInsensitive))
                continue;
            // A file Qt cannot load gives -1, for which no families are listed, so the loop simply
            // goes on. Weights of one family may come in separate files, hence the check for a
            // name already found.
            const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
            for (const QString& f : QFontDatabase::applicationFontFamilies(id))
                if (!found.contains(f))
                    found << f;
        }
        // Inter comes from the system's font package; nothing to register.
        return found;
    }();
    return families;
}
