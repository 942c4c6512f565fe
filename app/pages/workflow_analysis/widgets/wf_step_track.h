#pragma once

// The steps of one run as circles (the node's icon on the step colour at
// 10 %) joined by short green connectors, with each step's label under its
// circle, in a sideways-scrolling row. A tap on a circle opens its tooltip
// (a tap on the open one closes it and, the selection cleared, opens it
// again); any scroll of the track and any press elsewhere close it.

#include "models/workflow/workflow_run_models.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class WfStepTooltipOverlay;

class WfStepTrack : public QWidget {
    Q_OBJECT
public:
    WfStepTrack(QList<StepLog> steps, std::function<QString(const QString&)> iconOf, QWidget* parent = nullptr);
    ~WfStepTrack() override;

    static constexpr int kCircle = 40;
    static constexpr int kConnector = 24;

    QList<QWidget*> circles() const { return m_circles; }
    QList<QWidget*> connectors() const { return m_connectors; }
    QScrollArea* scrollArea() const { return m_scroll; }
    std::optional<int> selected() const { return m_selected; }
    WfStepTooltipOverlay* tooltip() const;

    void onCircleTap(int index);
    void dismiss();

private:
    QList<StepLog> m_steps;
    QList<QWidget*> m_circles;
    QList<QWidget*> m_connectors;
    QScrollArea* m_scroll = nullptr;
    std::optional<int> m_selected;
    QPointer<WfStepTooltipOverlay> m_tooltip;
};
