#pragma once

// The coloured bar of detail pages: `thickness` tall, with 6 px of empty
// space above and below (unscaled). Distinct from the list divider of
// common_widgets/custom_divider.

#include <QColor>
#include <QWidget>
#include "utils/design_tokens.h"

namespace details_widgets {

class CustomDivider : public QWidget {
    Q_OBJECT
public:
    explicit CustomDivider(
        QColor color = QColor::fromRgba(tokens::kDividerLight), double thickness = 1, QWidget* parent = nullptr);
    QColor color() const { return m_color; }
    double thickness() const { return m_thickness; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_color;
    double m_thickness;
};

} // namespace details_widgets
