#pragma once

// A whole number within a range: a caption with the value in a badge, a
// continuous slider, and a line of explanation. The value lives in the
// caller's observable; the view follows it and stores every movement,
// rounded to a whole number. A stored value outside the range puts the
// thumb at the nearest end; the badge shows the number as stored.

#include "core/observable.h"

#include <QMargins>
#include <QWidget>

#include <optional>

class AppText;

class CommonSliderTrack : public QWidget {
    Q_OBJECT
public:
    CommonSliderTrack(double min, double max, QWidget* parent = nullptr);
    void setPosition(double value);
    double position() const { return m_position; }
    bool isPressed() const { return m_pressed; }
    // The x of a value along the track (for tests and painting).
    double xFor(double value) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void moved(double value);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Left and Right (Down and Up) move it by one, Home and End to its ends.
    void keyPressEvent(QKeyEvent* event) override;

private:
    double valueAt(double x) const;
    double inset() const;
    double m_min;
    double m_max;
    double m_position;
    bool m_pressed = false;
};

class CommonSliderWidget : public QWidget {
    Q_OBJECT
public:
    CommonSliderWidget(const QString& label, const QString& description, core::Rx<int>& value, double min, double max,
        std::optional<QMargins> padding = std::nullopt, QWidget* parent = nullptr);

    AppText* caption() const { return m_caption; }
    AppText* badgeText() const { return m_badge; }
    CommonSliderTrack* track() const { return m_track; }

private:
    void display(int value);
    core::Rx<int>& m_value;
    double m_min;
    double m_max;
    AppText* m_caption;
    AppText* m_badge;
    CommonSliderTrack* m_track;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
