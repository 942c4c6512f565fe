#pragma once

// The kit's check box beside a label, drawn as the tables' selection box is
// (an 18 px rounded square, filled blue with a white tick when checked), its
// text at the right. A click anywhere on it toggles it; it is a QCheckBox in
// every other way.

#include <QCheckBox>

class DtCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DtCheckBox(const QString& text = {}, QWidget* parent = nullptr);

    static constexpr int kBoxSize = 18;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;
};
