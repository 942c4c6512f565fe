#pragma once

// The tooltip of one step circle: a window-wide transparent layer that
// runs `dismiss` on any press anywhere and lets the press through to what
// lies below, with a white card 4 below the circle (its width the window's
// less 50, at most 280; kept 16 from the left edge and inside the right)
// and an arrow pointing at the circle's centre.

#include "models/workflow/workflow_run_models.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class WfStepTooltipOverlay : public QWidget {
    Q_OBJECT
public:
    WfStepTooltipOverlay(
        StepLog step, QPoint circleTopLeft, QSize circleSize, std::function<void()> dismiss, QWidget* window);
    ~WfStepTooltipOverlay() override;

    QRect cardRect() const { return m_card; }
    // The card's left edge and width in a window `windowWidth` wide.
    static QRect placeCard(int windowWidth, QPoint circleTopLeft, QSize circleSize, int cardHeight);
    // "Email  •  Success  •  Dec 1, 09:00 AM"; each piece only when present.
    static QString detailLine(const StepLog& step);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StepLog m_step;
    QPoint m_circle;
    QSize m_circleSize;
    std::function<void()> m_dismiss;
    QRect m_card;
};
