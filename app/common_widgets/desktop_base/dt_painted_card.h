#pragma once

// Boxes that paint their own rounded background instead of carrying a style
// sheet. A style sheet on a widget makes Qt re-polish it and everything under
// it whenever the tree is built or moved; a page of cards built this way
// opens several times faster. The look of a style-sheet box is kept: the
// border is inside the widget and counts as contents margin, so a layout in
// the card sits where it sat under `border: 1px solid`.

#include "common_widgets/desktop_base/dt_measured_label.h"

#include <QColor>
#include <QLabel>
#include <QMargins>
#include <QWidget>

#include <optional>

struct DtCardLook {
    QColor fill = Qt::white;
    QColor border = Qt::transparent; // transparent: no border
    double radius = 10;
    int borderWidth = 1;
    // A gradient from `fill` to `fillEnd`, top left to bottom right.
    std::optional<QColor> fillEnd;
    // A bar of `leftRuleWidth` along the left edge (quotes), square.
    int leftRuleWidth = 0;
    QColor leftRule;
};

class DtPaintedCard : public QWidget {
    Q_OBJECT
public:
    explicit DtPaintedCard(const DtCardLook& look, QWidget* parent = nullptr);
    const DtCardLook& look() const { return m_look; }
    void setLook(const DtCardLook& look);
    // A band across the top, as tall as `header` (a child) reaches: painted
    // in `fill` with its top corners rounded and a `rule` line under it.
    void setHeaderBand(QWidget* header, const QColor& fill, const QColor& rule);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DtCardLook m_look;
    QWidget* m_header = nullptr;
    QColor m_headerFill;
    QColor m_headerRule;
};

// A label on its own painted box (badges, pills, quotes); `padding` is
// inside the border, as a style sheet's padding is, and a padded or bordered
// label indents its text by half an "x", as a framed QLabel does. Its text is
// measured once (DtMeasuredLabel).
class DtPaintedLabel : public DtMeasuredLabel {
    Q_OBJECT
public:
    DtPaintedLabel(const QString& text, const DtCardLook& look, const QMargins& padding, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateIndent();
    DtCardLook m_look;
    bool m_boxed = false;
};

namespace dt {
// Paints `look` over `rect` (the whole widget).
void paintCard(QPainter& p, const QRectF& rect, const DtCardLook& look);
} // namespace dt
