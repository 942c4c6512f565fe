#pragma once

// The kit's one check box beside a label: a rounded square, filled blue with
// a white tick when checked (a dash when partly), white with a rim
// otherwise, its text at the right and cut with "…". A click anywhere on it
// toggles it; it is a QCheckBox in every other way.
//
// The desktop look is the tables' selection box (18 px, 13 px text); the
// compact screens' is larger (20 px, the text in the widget's own font and
// further off, inside its contents margins), as a row of a sheet is.

#include <QCheckBox>

class DtCheckBox : public QCheckBox {
    Q_OBJECT
public:
    enum class Look { Desktop, Compact };

    explicit DtCheckBox(const QString& text = {}, QWidget* parent = nullptr, Look look = Look::Desktop);

    static constexpr int kBoxSize = 18;
    static constexpr int kCompactBoxSize = 20;
    int boxSize() const { return m_look == Look::Compact ? kCompactBoxSize : kBoxSize; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int gap() const { return m_look == Look::Compact ? 12 : 8; }

    Look m_look;
};
