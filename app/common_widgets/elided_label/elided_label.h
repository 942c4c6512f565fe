#pragma once

// A one-line label that cuts its text with an ellipsis when it is narrower
// than the text, and then shows the full text as its tooltip. It holds what
// one line can show at its widest (QLabel measures all it holds for every
// size hint): `text()` is the full text of any text that fits a line, and of
// a longer one the start of it, ending in "…".

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    ElidedLabel(const QString& text, double pixelSize, int weight, QRgb color, QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
};
