#pragma once

// The analysis page's header: while the first answers are awaited the
// header skeleton; then the workflow's name, its status pill, the size
// text, Pause or Activate, and "Save", which reloads the analysis. Without
// the analytics' workflow id the two buttons are disabled.

#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <QWidget>

class WorkflowAnalysisController;
class QStackedLayout;

class WfHeader : public QWidget {
    Q_OBJECT
public:
    explicit WfHeader(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

    // The status pill by the lower-cased status: "active" green, "paused"
    // amber, none "—" in slate, any other in blue.
    struct PillLook {
        QString label;
        tokens::Colour ground;
        tokens::Colour text;
    };
    static PillLook pillLook(const QString& status);

private:
    void rebuild();

    WorkflowAnalysisController* m_c;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loaded = nullptr;
    core::Lifetime m_lifetime { this };
};
