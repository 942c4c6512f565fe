#pragma once

// A tinted SVG icon in a filled circle: the picture of empty states and the
// success page. The icon is 40 % of the circle's size.

#include <QColor>
#include <QWidget>

#include <optional>
#include "utils/design_tokens.h"

enum class OverlayIcon { none };

class IconWithRounded : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString svgPath;
        OverlayIcon overlay = OverlayIcon::none; // no visible effect
        QColor iconColor = QColor::fromRgba(tokens::kBrandBlue);
        QColor backgroundColor = QColor::fromRgba(tokens::kRoundIconFill);
        std::optional<int> size; // default 110w
    };
    explicit IconWithRounded(Options options, QWidget* parent = nullptr);
    int diameter() const { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Options m_o;
    int m_size;
};
