#pragma once

// A small filled circle for a yes/no column: green with a white tick when
// active, red with a white cross otherwise; the mark is 0.64 of the size.

#include <QWidget>

class QPainter;

class DtStatusCircle : public QWidget {
    Q_OBJECT
public:
    explicit DtStatusCircle(bool active, int size = 18, QWidget* parent = nullptr);
    bool isActive() const { return m_active; }

    static void paint(QPainter& p, const QRectF& rect, bool active);
    static QString iconName(bool active);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_active;
};
