#pragma once

// Icons of the Material Design icon font, looked up by their ligature name
// ("check_circle", "close", ...). The font comes from the system package; a
// missing font draws nothing rather than the name.

#include <QColor>
#include <QWidget>

class QPainter;

namespace icons {

bool isAvailable();
QFont font(int pixelSize);
void paint(QPainter& painter, const QRectF& rect, const QString& name, const QColor& color);

} // namespace icons

// A fixed-size widget that shows one icon.
class MaterialIcon : public QWidget {
    Q_OBJECT
public:
    MaterialIcon(const QString& name, int pixelSize, const QColor& color, QWidget* parent = nullptr);
    void setIcon(const QString& name);
    void setColor(const QColor& color);
    QString iconName() const { return m_name; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
    QColor m_color;
};
