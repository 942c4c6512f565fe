#pragma once

// The white card with the grey border that the compact LinkedIn screens put
// their sections in.

#include <QMargins>
#include <QWidget>

class QVBoxLayout;

class LinkedinColumnCard : public QWidget {
public:
    // Rounded `radius`; `column` laid out inside it with `margins` and `spacing`.
    LinkedinColumnCard(double radius, const QMargins& margins, int spacing, QWidget* parent);
    QVBoxLayout* column;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_radius;
};
