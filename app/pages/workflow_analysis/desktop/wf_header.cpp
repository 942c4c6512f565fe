#include "pages/workflow_analysis/desktop/wf_header.h"

#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/workflow_analysis/desktop/workflow_analysis_skeletons.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The outlined Pause / Activate of the header, in green.
class GreenOutlineButton : public DtLabelledButton {
public:
    using DtLabelledButton::DtLabelledButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor green = isEnabled() ? dt::c(tokens::kActiveGreen) : dt::withAlpha(tokens::kTextOnSurface, 0.38);
        dt::paintBox(p, rect(), tokens::kFieldRadius, stateOverlay(dt::c(tokens::kActiveGreen)), green);
        paintContent(p, green);
    }
};

} // namespace

WfHeader::PillLook WfHeader::pillLook(const QString& status)
{
    const QString s = status.toLower();
    if (s == u"active")
        return { s, tokens::kChipGreenFill, tokens::kChipGreenText };
    if (s == u"paused")
        return { s, tokens::kChipAmberFill, tokens::kChipAmberText };
    if (s.isEmpty())
        return { QStringLiteral("\u2014"), tokens::kPanelBorder, tokens::kChipSlateText };
    return { s, tokens::kSelectedRow, tokens::kChipBlueText };
}

WfHeader::WfHeader(WorkflowAnalysisController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("wfHeader"));
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new WorkflowAnalysisHeaderSkeleton(this));
    core::watch(m_lifetime, [this] {
        m_c->isLoading();
        m_c->workflowDetail();
        m_c->analytics();
        m_c->workflowStatus();
        m_c->isStatusUpdating();
        rebuild();
    });
}

void WfHeader::rebuild()
{
    const bool skeleton = m_c->isLoading.peek() && !m_c->workflowDetail.peek() && m_c->analytics.peek().isEmpty();
    const auto& detail = m_c->workflowDetail.peek();
    const WorkflowAnalyticsModel* a = m_c->analytics.peek().isEmpty() ? nullptr : &m_c->analytics.peek().constFirst();
    Shown shown;
    shown.skeleton = skeleton;
    if (!skeleton) {
        shown.title = detail ? detail->name : (a ? a->workflowName : QString());
        if (shown.title.isEmpty())
            shown.title = QStringLiteral("Workflow Details");
        shown.status = m_c->workflowStatus.peek();
        if (shown.status.isEmpty() && a)
            shown.status = a->workflowStatus;
        shown.status = shown.status.toLower();
        shown.nodes = a ? a->nodeCount : std::optional<qint64>(0);
        shown.edges = a ? a->edgeCount : std::optional<qint64>(0);
        // Without the analytics' workflow id neither button can act: they are disabled.
        shown.hasId = !m_c->currentWorkflowId().isEmpty();
        shown.paused = m_c->workflowStatus.peek() == QLatin1String("paused");
        shown.updating = m_c->isStatusUpdating.peek();
    }
    // The answers come one by one, each with the loading flag or another
    // field: the header is built again only when what it shows changes.
    if (m_shown == shown)
        return;
    m_shown = shown;
    if (m_loaded) {
        m_stack->removeWidget(m_loaded);
        m_loaded->deleteLater();
        m_loaded = nullptr;
    }
    if (skeleton) {
        m_stack->setCurrentIndex(0);
        return;
    }
    const QString& title = shown.title;
    const QString& status = shown.status;

    m_loaded = new QWidget(this);
    m_loaded->setObjectName(QStringLiteral("wfHeaderLoaded"));
    auto* row = box::row(m_loaded, QMargins(0, 0, 0, 0), 16);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    QLabel* name = wf_ui::text(title, 20, 700, tokens::kTextOnSurface, m_loaded);
    name->setObjectName(QStringLiteral("wfTitle"));
    // A name wider than the header is cut with "…" at the width it gets.
    profile::elide(name);
    left->addWidget(name);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(10);
    const WfHeader::PillLook look = pillLook(status);
    auto* pill = wf_ui::tag(look.label, look.ground, look.text, 10, 12, m_loaded);
    pill->setObjectName(QStringLiteral("wfStatusPill"));
    meta->addWidget(pill);
    // A count the answer did not give reads as none, never as a zero.
    const auto count
        = [](const std::optional<qint64>& c) { return c ? QString::number(*c) : QStringLiteral("\u2014"); };
    QLabel* size = wf_ui::text(
        count(shown.nodes) + QStringLiteral(" nodes \u00b7 ") + count(shown.edges) + QStringLiteral(" edges"), 13, 400,
        tokens::kSecondaryGrey, m_loaded);
    size->setObjectName(QStringLiteral("wfSizeText"));
    meta->addWidget(size);
    meta->addStretch(1);
    left->addLayout(meta);
    row->addLayout(left, 1);

    const bool hasId = shown.hasId;
    QPointer<WorkflowAnalysisController> c(m_c);
    const bool paused = shown.paused;
    auto* statusButton = new GreenOutlineButton(
        paused ? QStringLiteral("play_arrow") : QStringLiteral("pause"),
        paused ? QStringLiteral("Activate") : QStringLiteral("Pause"),
        [c, paused] {
            if (!c || c->isStatusUpdating.peek())
                return;
            c->lifetime().start(paused ? c->activateWorkflow() : c->pauseWorkflow());
        },
        38, m_loaded);
    statusButton->setObjectName(QStringLiteral("wfStatusButton"));
    statusButton->setBusy(shown.updating, tokens::color(tokens::kActiveGreen));
    statusButton->setEnabled(hasId && !shown.updating);
    row->addWidget(statusButton, 0, Qt::AlignVCenter);
    auto* save = new DtPrimaryButton(
        QStringLiteral("refresh"), QStringLiteral("Save"),
        [c] {
            if (c && !c->currentWorkflowId().isEmpty())
                c->lifetime().start(c->refreshData(c->currentWorkflowId()));
        },
        40, m_loaded);
    save->setObjectName(QStringLiteral("wfSaveButton"));
    save->setEnabled(hasId);
    row->addWidget(save, 0, Qt::AlignVCenter);
    m_stack->addWidget(m_loaded);
    m_stack->setCurrentWidget(m_loaded);
}
