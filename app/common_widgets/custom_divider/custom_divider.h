#pragma once

// The thin grey line between list rows: 1 px in kBorderGrey across the full
// width, centred in a box `height` tall. A box thinner than the line (0.1)
// still shows the whole line and takes almost no room.

#include <QWidget>

class CustomDivider : public QWidget {
    Q_OBJECT
public:
    explicit CustomDivider(double height = 1, QWidget* parent = nullptr);
    double boxHeight() const { return m_height; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_height;
};
