#pragma once

#include <QColor>
#include <QWidget>
#include "utils/design_tokens.h"

// An indeterminate circular progress spinner, painted.
class CircularProgress : public QWidget {
    Q_OBJECT
public:
    explicit CircularProgress(
        int diameter = 36, QColor color = QColor::fromRgba(tokens::kBrandBlue), QWidget* parent = nullptr);
    void setColor(const QColor& color);
    // The ring's line width; 0 (the default) follows the diameter.
    void setStrokeWidth(qreal width);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    class QVariantAnimation* m_spin;
    QColor m_color;
    int m_angle = 0;
    qreal m_stroke = 0;
};
