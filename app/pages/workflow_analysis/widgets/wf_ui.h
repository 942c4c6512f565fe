#pragma once

// Small pieces every workflow analysis view draws with: a plain-text label
// (server text is never read as rich text), a rounded pill, a white card,
// and a layout emptied before a view is rebuilt.

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

namespace wf_ui {

QLabel* text(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent = nullptr);

// A rounded pill with `text` in `colour` on the colour at `fillAlpha`.
class Pill : public QWidget {
    Q_OBJECT
public:
    Pill(QString text, QColor colour, double fillAlpha = 0.1, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    QColor m_colour;
    double m_alpha;
};

// A white card with a light border and rounded corners.
DtPaintedCard* card(QWidget* parent = nullptr, double radius = 10);

// A card of `fill` with a `border` and, when `strip` is not transparent, a
// 3-wide bar of it along the left edge.
DtPaintedCard* stripCard(
    QWidget* parent, tokens::Colour fill, tokens::Colour border, tokens::Colour strip, double radius);

// A small tag: `text` (plain) in `colour`, semi-bold, on `ground`.
DtPaintedLabel* tag(const QString& text, tokens::Colour ground, tokens::Colour colour, double radius = 3,
    double px = 11, QWidget* parent = nullptr);

// A round dot `size` px across, filled `colour`.
DtPaintedCard* dot(tokens::Colour colour, int size, QWidget* parent);

// A `size` dot of `colour` and, 5 apart, its `label` (legends).
QWidget* legendDot(const QString& label, tokens::Colour colour, QWidget* parent, int size = 8);

// The node-type look of the statistics: a 32 × 32 square of the type's
// ground with its icon at 16, and a small badge of the icon at 10 and the
// type's label.
QWidget* nodeTypeIcon(const QString& nodeType, const QString& actionType, QWidget* parent);
QWidget* nodeTypeBadge(const QString& nodeType, const QString& actionType, QWidget* parent);

// `owner` filled by such a card, and the column inside it.
struct FramedColumn {
    DtPaintedCard* card;
    QVBoxLayout* column;
};
FramedColumn framedColumn(QWidget* owner, double radius, const QMargins& padding, int spacing);

// A frameless scroll area that shows what lies behind it.
QScrollArea* scrollArea(QWidget* parent, Qt::ScrollBarPolicy sideways = Qt::ScrollBarAsNeeded);

// Deletes every item of `layout` and the widgets it holds.
void clear(QLayout* layout);

} // namespace wf_ui
