#pragma once

// The start and end of an agent's daily active window as two 24-hour time
// buttons bound to observable times of day owned by the caller's
// controller. A choice is written straight into the observable; no check
// relates start and end.

#include <QTime>
#include <QWidget>

namespace core {
template <class T> class Rx;
}
class QLabel;

class ActiveHoursWidget : public QWidget {
    Q_OBJECT
public:
    ActiveHoursWidget(core::Rx<QTime>& startTime, core::Rx<QTime>& endTime, QWidget* parent = nullptr);

    // "09:05": hour and minute padded to two digits.
    static QString timeText(const QTime& time);
    QString startText() const;
    QString endText() const;
    QWidget* startButton() const { return m_start; }
    QWidget* endButton() const { return m_end; }

private:
    QWidget* m_start;
    QWidget* m_end;
};
