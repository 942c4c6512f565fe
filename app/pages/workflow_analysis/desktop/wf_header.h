#pragma once

// The analysis page's header: while the first answers are awaited the
// header skeleton; then the workflow's name, its status pill, the size
// text, Pause or Activate, and "Save", which reloads the analysis. Without
// the analytics' workflow id the two buttons are disabled.

#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <QWidget>

#include <optional>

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
    // What the header shows, to tell whether a change needs it built again.
    struct Shown {
        bool skeleton = true;
        QString title;
        QString status;
        std::optional<qint64> nodes;
        std::optional<qint64> edges;
        bool hasId = false;
        bool paused = false;
        bool updating = false;
        bool operator==(const Shown&) const = default;
    };

    void rebuild();

    WorkflowAnalysisController* m_c;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loaded = nullptr;
    std::optional<Shown> m_shown;
    core::Lifetime m_lifetime { this };
};
