#pragma once

// The compact screens' check box: a rounded square, blue with a white tick
// while checked, white with a grey rim otherwise, then its text. The whole
// widget takes the click, as a row of a sheet does.

#include <QCheckBox>

class AppCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit AppCheckBox(const QString& text = {}, QWidget* parent = nullptr);

    static constexpr int kBox = 20;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent*) override;
};
