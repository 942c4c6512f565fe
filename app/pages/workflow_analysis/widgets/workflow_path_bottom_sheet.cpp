#include "pages/workflow_analysis/widgets/workflow_path_bottom_sheet.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "core/navigator.h"
#include "models/workflow/workflow_json.h"
#include "pages/workflow_analysis/widgets/common_workflow_details_lead_card.h"
#include "pages/workflow_analysis/widgets/wf_step_track.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/value_formatters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

std::optional<qint64> WorkflowPathSheetContent::leadId(const WorkflowDetailsLeadModel& run)
{
    if (run.triggerModel.value_or(QString()).toLower() != u"lead.contact")
        return std::nullopt;
    bool ok = false;
    const qint64 id = run.triggerId.value_or(QString()).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

namespace {

void addGrid(
    QVBoxLayout* column, const QString& heading, const QList<std::pair<QString, QString>>& items, QWidget* parent)
{
    QList<std::pair<QString, QString>> shown;
    for (const auto& item : items)
        if (!item.second.isEmpty())
            shown << item;
    if (shown.isEmpty())
        return;
    column->addWidget(wf_ui::text(heading, 11, 700, tokens::kSecondaryGrey, parent));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    for (int i = 0; i < shown.size(); ++i) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(wf_ui::text(shown[i].first, 10, 600, tokens::kSecondaryGrey, parent));
        QLabel* v = wf_ui::text(shown[i].second, 13, 500, tokens::kTextOnSurface, parent);
        v->setWordWrap(true);
        cell->addWidget(v);
        grid->addLayout(cell, i / 2, i % 2);
    }
    column->addLayout(grid);
}

} // namespace

WorkflowPathSheetContent::WorkflowPathSheetContent(WorkflowDetailsLeadModel run, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowPathSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = wf_ui::scrollArea(this, Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    const auto contact = run.triggerContactInfo.value_or(TriggerContactInfo {});
    auto* head = new QHBoxLayout;
    CircularCommonWidget::Options avatar;
    avatar.name = contact.name.value_or(QString());
    avatar.profilePictureUrl = contact.profilePicture.value_or(QString());
    avatar.radius = 20;
    head->addWidget(new CircularCommonWidget(avatar, inner));
    auto* names = new QVBoxLayout;
    const QString name = run.displayName().isEmpty() ? QStringLiteral("\u2014") : run.displayName();
    for (QLabel* l : { wf_ui::text(name, 15, 600, tokens::kTextOnSurface, inner),
             wf_ui::text(contact.email.value_or(QString()), 12, 400, tokens::kSecondaryGrey, inner) }) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setVisible(!l->text().isEmpty());
        names->addWidget(l);
    }
    head->addLayout(names, 1);
    const QString status = run.status.value_or(QString());
    head->addWidget(new wf_ui::Pill(workflow_rules::capitalised(status),
                        tokens::color(CommonWorkflowDetailsLeadCard::statusColour(status)), 0.1, inner),
        0, Qt::AlignTop);
    column->addLayout(head);
    if (run.stepLogs && !run.stepLogs->isEmpty()) {
        m_track = new WfStepTrack(*run.stepLogs, &workflow_rules::nodeIcon, inner);
        column->addWidget(m_track);
    }
    const auto started = workflow_json::parseDate(run.startedAt.value_or(QString()));
    QString condition;
    for (const StepLog& s : run.stepLogs.value_or(QList<StepLog> {}))
        if (s.nodeType.value_or(QString()).toLower() == u"condition")
            condition = s.outputFlag("condition_result") ? QStringLiteral("Passed") : QStringLiteral("Failed");
    addGrid(column, QStringLiteral("EXECUTION DETAILS"),
        { { QStringLiteral("STARTED"), started ? DateFormatting::toReadableDateFormat(*started) : QString() },
            { QStringLiteral("DURATION"), DurationFormattingExtension::formatDuration(run.durationSec) },
            { QStringLiteral("EVENT"), workflow_rules::capitalised(run.triggerEvent.value_or(QString())) },
            { QStringLiteral("CONDITION RESULT"), condition },
            { QStringLiteral("TYPE"), run.triggerModel.value_or(QString()) },
            { QStringLiteral("WORKFLOW STATUS"), workflow_rules::capitalised(status) } },
        inner);
    addGrid(column, QStringLiteral("LEAD DETAILS"),
        { { QStringLiteral("COMPANY"), contact.company.value_or(QString()) },
            { QStringLiteral("MOBILE"), contact.mobilePhone.value_or(QString()) },
            { QStringLiteral("PHONE"), contact.phone.value_or(QString()) },
            { QStringLiteral("LEAD ID"), run.triggerId.value_or(QString()) } },
        inner);
    column->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 12);
    auto* view = new QPushButton(QStringLiteral("View Lead"), this);
    view->setObjectName(QStringLiteral("pathViewLead"));
    const auto id = leadId(run);
    view->setEnabled(id.has_value());
    connect(view, &QPushButton::clicked, this, [this, id] {
        if (!id)
            return;
        CustomBottomSheet::closeCustom(this);
        core::Navigator::instance().to(QStringLiteral("/contact-profile"),
            QVariantMap { { QStringLiteral("id"), *id }, { QStringLiteral("isFromMaster"), false } });
    });
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("pathClose"));
    connect(close, &QPushButton::clicked, this, [this] { CustomBottomSheet::closeCustom(this); });
    m_viewLead = view;
    m_close = close;
    buttons->addWidget(view, 1);
    buttons->addWidget(close, 1);
    outer->addLayout(buttons);
}

void WorkflowPathBottomSheet::show(const WorkflowDetailsLeadModel& run)
{
    auto* content = new WorkflowPathSheetContent(run);
    QCoro::connect(
        CustomBottomSheet::showCustom(content, QStringLiteral("Workflow Path"), 0.75), content, [](auto&&) {});
}
