#pragma once

// A box with a fill and a rounded outline whose colour and width can change
// with the state of what it holds (idle, focused, error, disabled). The
// fields of the kit draw their outlines with it.

#include <QColor>
#include <QWidget>

#include <optional>

struct FieldBorder {
    QColor color;
    double width = 1;
    bool visible = true;

    static FieldBorder side(QRgb argb, double width = 1) { return { QColor::fromRgba(argb), width, true }; }
    // No outline at all.
    static FieldBorder none() { return { QColor(), 0, false }; }
    bool operator==(const FieldBorder&) const = default;
};

class OutlineFrame : public QWidget {
    Q_OBJECT
public:
    explicit OutlineFrame(QWidget* parent = nullptr);

    void setBorder(const FieldBorder& border);
    const FieldBorder& border() const { return m_border; }
    void setRadius(double radius);
    double radius() const { return m_radius; }
    // No fill when empty.
    void setFill(std::optional<QColor> fill);
    std::optional<QColor> fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FieldBorder m_border;
    double m_radius = 0;
    std::optional<QColor> m_fill;
};
