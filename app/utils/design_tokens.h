#pragma once

// The design tokens: colours, radii and durations shared by every screen.
// No colour or size literal belongs anywhere else.

#include <QColor>

namespace tokens {

// Colours (ARGB).
inline constexpr QRgb kBrandBlue = 0xFF2196F3;
inline constexpr QRgb kSecondaryGrey = 0xFF677489;
inline constexpr QRgb kBorderGrey = 0xFFE2E8F0;
inline constexpr QRgb kTextStandard = 0xFF2A2A2A;
inline constexpr QRgb kTextOnSurface = 0xFF1B1B1B;
inline constexpr QRgb kDestructiveRed = 0xFFDB0000;
inline constexpr QRgb kNeutralGrey = 0xFF9E9E9E;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

inline QColor color(QRgb argb)
{
    return QColor::fromRgba(argb);
}

// Shapes and motion.
inline constexpr int kButtonRadius = 8;
inline constexpr int kThemeAnimationMs = 200;

} // namespace tokens
