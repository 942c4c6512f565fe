#pragma once

// A panel filled with one colour (none when transparent) with a one-pixel
// rule along some of its edges, painted: what `background: …;
// border-right: 1px solid …` in a style sheet of the panel's own drew,
// without that style sheet, which makes every widget under the panel
// restyle against it whenever the panel is polished. The rule is drawn
// over the panel's last column or row; like a style sheet's border on a
// plain widget, it does not move the layout (give it that pixel as a
// margin).

#include <QColor>
#include <QWidget>

class DtRuledPanel : public QWidget {
public:
    DtRuledPanel(const QColor& fill, Qt::Edges rules, const QColor& rule, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    Qt::Edges m_rules;
    QColor m_rule;
};
