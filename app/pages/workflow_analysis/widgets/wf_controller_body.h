#pragma once

// A workflow-analysis body drawn from its controller: a column without
// margins, its rows `spacing` apart, that the body rebuilds once now and
// again whenever anything its `read` reads changes.

#include "common_widgets/layout/box_layouts.h"
#include "core/lifetime.h"
#include "core/observable.h"

#include <QVBoxLayout>
#include <QWidget>

#include <functional>

class WorkflowAnalysisController;

class WfControllerBody : public QWidget {
protected:
    WfControllerBody(WorkflowAnalysisController* controller, const QString& name, int spacing, QWidget* parent)
        : QWidget(parent)
        , m_c(controller)
    {
        setObjectName(name);
        m_column = box::column(this, QMargins(0, 0, 0, 0));
        if (spacing >= 0)
            m_column->setSpacing(spacing);
    }

    // Rebuilds now, and again after a change of what `read` reads, while
    // `lifetime` (the body's own, declared last) lasts.
    void rebuildOnChanges(core::Lifetime& lifetime, std::function<void()> read)
    {
        core::watch(lifetime, [this, read = std::move(read)] {
            read();
            rebuild();
        });
    }

    virtual void rebuild() = 0;

    WorkflowAnalysisController* m_c;
    QVBoxLayout* m_column;
};
