#pragma once

// The plain text cell of a desktop table row: 12 px, kCellText unless a
// colour is given, cut with an ellipsis. `paint` is the drawing the kit's
// text delegate uses for model/view tables.

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

class DtCell : public QWidget {
    Q_OBJECT
public:
    explicit DtCell(QString text, std::optional<QColor> color = std::nullopt, std::optional<int> weight = std::nullopt,
        QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QColor color() const { return m_color; }

    static QColor defaultColor();
    static QFont fontFor(std::optional<int> weight);
    static void paint(QPainter& p, const QRectF& rect, const QString& text, const QColor& color, const QFont& font,
        Qt::Alignment align = Qt::AlignLeft);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    QColor m_color;
    QFont m_font;
};
