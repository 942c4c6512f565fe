#pragma once

// The row a chat shows while an answer is under way: the assistant's avatar
// (given by the screen) and a pale bubble of three dots that pulse one after
// the other, a 900 ms period repeating from 0. Dot i at time t has the
// opacity 0.3 + 0.7 × clamp(1 − 2 × |((t + i/3) mod 1) − 0.5|); only the
// dots are repainted on each frame.

#include <QColor>
#include <QElapsedTimer>
#include <QWidget>

class QTimer;

class TypingIndicator : public QWidget {
    Q_OBJECT
public:
    explicit TypingIndicator(QWidget* avatar, QWidget* parent = nullptr);

    static constexpr int kPeriodMs = 900;
    // The bubble's and the dots' colours (the pale grey bubble and grey
    // dots unless a screen gives its own).
    void setColours(const QColor& bubble, const QColor& dot);
    // The opacity of dot i at the animation value t (0 ≤ t < 1).
    static double dotOpacity(int i, double t);
    double value() const;
    QRect dotRect(int i) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void tick();
    QRect bubbleRect() const;

    QWidget* m_avatar;
    QTimer* m_timer;
    QElapsedTimer m_clock;
    int m_shown[3] = { -1, -1, -1 }; // the alpha each dot was last painted with
    QColor m_bubble;
    QColor m_dot;
};
