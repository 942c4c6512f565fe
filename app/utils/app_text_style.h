#pragma once

// The shared scale of named text styles. Sizes are design sizes, scaled by
// the text factor the first time a style is read (a later resize does not
// change a style that exists); `text18StyleW500` is a fixed 18 px. All are
// drawn in kTextStandard. Primary styles take the application's family
// (Poppins); secondary styles name Poppins explicitly.

#include "utils/design_tokens.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <algorithm>

class QWidget;

struct TextStyle {
    double pixelSize = 14;
    int weight = 400;
    QColor color = tokens::color(tokens::kTextStandard);
    QString family; // empty: the application's family

    QFont font() const;
    TextStyle withColor(const QColor& c) const;
    TextStyle withWeight(int w) const;
    TextStyle withSize(double px) const;
    // Sets the widget's font and text colour.
    void applyTo(QWidget* widget) const;
    // "font-size: 14px; font-weight: 500; color: #2a2a2a;" for style sheets.
    QString css() const;
};

class AppTextStyle {
public:
    static const TextStyle& text10StyleW400();
    static const TextStyle& text10StyleW500();
    static const TextStyle& text10StyleW600();
    static const TextStyle& text10StyleW700();
    static const TextStyle& text12StyleW400();
    static const TextStyle& text12StyleW500();
    static const TextStyle& text12StyleW600();
    static const TextStyle& text12StyleW700();
    static const TextStyle& text14StyleW400();
    static const TextStyle& text14StyleW500();
    static const TextStyle& text14StyleW600();
    static const TextStyle& text14StyleW700();
    static const TextStyle& text16StyleW400();
    static const TextStyle& text16StyleW500();
    static const TextStyle& text16StyleW600();
    static const TextStyle& text16StyleW700();
    static const TextStyle& text18StyleW500();
    static const TextStyle& text18StyleW600();
    static const TextStyle& text18StyleW700();
    static const TextStyle& text20StyleW400();
    static const TextStyle& text20StyleW500();
    static const TextStyle& text20StyleW600();
    static const TextStyle& text20StyleW700();
    static const TextStyle& text24StyleW500();

    static const TextStyle& text12SecondaryStyleW400();
    static const TextStyle& text12SecondaryStyleW600();
    static const TextStyle& text14SecondaryStyleW500();
    static const TextStyle& text14SecondaryStyleW600();
    static const TextStyle& text16SecondaryStyleW500();
    static const TextStyle& text16SecondaryStyleW600();
    static const TextStyle& text20SecondaryStyleW500();
    static const TextStyle& text24SecondaryStyleW700();
};

class BaseFonts {
public:
    static constexpr const char* kPoppins = "Poppins";
    static constexpr const char* kInter = "Inter";

    static BaseFonts& instance();
    // Poppins at the weight and the scaled size, in 0xFF2A2A2A.
    TextStyle secondaryFont(int weight, double size) const;

    // Registers the bundled fonts (assets/fonts next to the program) once.
    // Returns the families that were found.
    static QStringList load();
};

// Maps a CSS-style weight (100..900) to Qt's weight.
inline QFont::Weight fontWeight(int cssWeight)
{
    return QFont::Weight(std::clamp(cssWeight, 100, 900));
}
