/*
 * Builds the content of a sheet describing one workflow run and opens it. The constructor puts a
 * scrolling part (header, step track, detail grids) above a footer of buttons that stays in view.
 * The static helpers turn the run's optional fields into text and return an empty string when
 * there is nothing to tell, which makes addGrid() drop that cell. Both buttons close the sheet
 * through guarded pointers, and the lead button gets an action only when leadId() finds an id.
 */
#include "pages/workflow_analysis/widgets/workflow_path_bottom_sheet.h"

#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "core/navigator.h"
#include "models/workflow/workflow_json.h"
#include "pages/workflow_analysis/widgets/common_workflow_details_lead_card.h"
#include "pages/workflow_analysis/widgets/wf_step_track.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/app_clock.h"
#include "utils/conversions.h"
#include "utils/value_formatters.h"
#include "utils/locale_format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

std::optional<qint64> WorkflowPathSheetContent::leadId(const WorkflowDetailsLeadModel& run)
{
    // The comparison ignores case, and a missing model becomes an empty string that can't match.
    if (run.triggerModel.value_or(QString()).toLower() != u"lead.contact")
        return std::nullopt;
    bool ok = false;
    // The whole trimmed text has to be a number: " 42 " gives 42, while "42a", an empty id or one
    // too large for 64 bits gives none.
    const qint64 id = run.triggerId.value_or(QString()).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QString WorkflowPathSheetContent::conditionResult(const QList<StepLog>& steps)
{
    for (const StepLog& s : steps) {
        // Steps without output are skipped here, which is what allows the output to be
        // dereferenced below.
        if (s.nodeType.value_or(QString()).toLower() != u"condition" || !s.output)
            continue;
        const json::Value* v = s.output->if_contains("condition_result");
        // A result that is missing or not a boolean doesn't end the search: if the first condition
        // holds the text "true" and the second holds false, the answer is "Failed".
        if (v && v->is_bool())
            return v->get_bool() ? QStringLiteral("Passed") : QStringLiteral("Failed");
    }
    return {};
}

QString WorkflowPathSheetContent::triggerModelText(const QString& model)
{
    // "lead.contact" gives "Contact", and a model without a dot is used whole. A trailing dot
    // leaves an empty text.
    const QString last = model.trimmed().section(u'.', -1).trimmed();
    return workflow_rules::capitalised(last);
}

QString WorkflowPathSheetContent::startedText(const std::optional<QString>& at)
{
    // A missing time is parsed as an empty string, so it ends the same way as an unreadable one.
    const auto parsed = workflow_json::parseDate(at.value_or(QString()));
    return parsed ? locale_format::formatShort(app_clock::local(*parsed), u"MMM d, h:mm AP") : QString();
}

namespace {

// Adds a heading and its label and value pairs, two to a row. The widgets belong to `parent`,
// which should be the widget that `column` lays out.
void addGrid(
    QVBoxLayout* column, const QString& heading, const QList<std::pair<QString, QString>>& items, QWidget* parent)
{
    // Empty values are filtered out before positions are given, so the remaining cells close up
    // without holes.
    QList<std::pair<QString, QString>> shown;
    for (const auto& item : items)
        if (!item.second.isEmpty())
            shown << item;
    // With nothing to show, the heading is left out too.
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
        // The sheet doesn't scroll sideways, so a long value has to wrap within its half of the
        // width.
        v->setWordWrap(true);
        cell->addWidget(v);
        // Fills row by row: the third shown item, i = 2, goes to row 1, column 0.
        grid->addLayout(cell, i / 2, i % 2);
    }
    column->addLayout(grid);
}

} // namespace

WorkflowPathSheetContent::WorkflowPathSheetContent(WorkflowDetailsLeadModel run, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowPathSheet"));
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    // With the sideways bar off, wide content would be cut, hence the eliding and wrapping labels
    // below.
    auto* scroll = wf_ui::scrollArea(this, Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);
    auto* inner = new QWidget;
    auto* column = box::column(inner, QMargins(16, 8, 16, 8), 12);
    // A run without contact info gets an empty one, so the fields below can be read without
    // further checks.
    const auto contact = run.triggerContactInfo.value_or(TriggerContactInfo {});
    auto* head = new QHBoxLayout;
    CircularCommonWidget::Options avatar;
    avatar.name = contact.name.value_or(QString());
    avatar.profilePictureUrl = contact.profilePicture.value_or(QString());
    avatar.radius = 20;
    head->addWidget(new CircularCommonWidget(avatar, inner));
    auto* names = new QVBoxLayout;
    const QString name = run.displayName().isEmpty() ? QStringLiteral("\u2014") : run.displayName();
    // A long name or address ends in "…" before the status.
    for (QLabel* l : { new ElidedLabel(name, 15, 600, tokens::kTextOnSurface, inner),
             new ElidedLabel(contact.email.value_or(QString()), 12, 400, tokens::kSecondaryGrey, inner) }) {
        // Ignored stops a long text from demanding its full width, so the label shrinks and the
        // status pill keeps its place.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Hides the address line when there is none; the name has a dash as its fallback and so
        // stays visible.
        l->setVisible(!l->text().isEmpty());
        names->addWidget(l);
    }
    head->addLayout(names, 1);
    const QString status = run.status.value_or(QString());
    if (!status.isEmpty())
        head->addWidget(new wf_ui::Pill(workflow_rules::capitalised(status),
                            tokens::color(CommonWorkflowDetailsLeadCard::statusColour(status)), 0.12, inner),
            0, Qt::AlignTop);
    column->addLayout(head);
    // An absent list and an empty one are treated alike: no track is made and track() returns
    // null.
    if (run.stepLogs && !run.stepLogs->isEmpty()) {
        m_track = new WfStepTrack(*run.stepLogs, &workflow_rules::nodeIcon, inner);
        column->addWidget(m_track);
    }
    // The order here is the reading order. Without a condition result, TYPE moves up from index 4
    // to 3 and sits beside EVENT.
    addGrid(column, QStringLiteral("EXECUTION DETAILS"),
        { { QStringLiteral("STARTED"), startedText(run.startedAt) },
            { QStringLiteral("DURATION"), DurationFormattingExtension::formatDuration(run.durationSec) },
            { QStringLiteral("EVENT"),
                StringCasingExtension::capitalizeWords(run.triggerEvent.value_or(QString()).trimmed()) },
            { QStringLiteral("CONDITION RESULT"), conditionResult(run.stepLogs.value_or(QList<StepLog> {})) },
            { QStringLiteral("TYPE"), triggerModelText(run.triggerModel.value_or(QString())) },
            { QStringLiteral("WORKFLOW STATUS"), workflow_rules::capitalised(status) } },
        inner);
    // LEAD ID shows the trigger id as it came, even where leadId() rejects it and "View Lead" is
    // inactive.
    addGrid(column, QStringLiteral("LEAD DETAILS"),
        { { QStringLiteral("COMPANY"), contact.company.value_or(QString()) },
            { QStringLiteral("MOBILE"), contact.mobilePhone.value_or(QString()) },
            { QStringLiteral("PHONE"), contact.phone.value_or(QString()) },
            { QStringLiteral("LEAD ID"),
                run.triggerId && !run.triggerId->isEmpty() ? u'#' + *run.triggerId : QString() } },
        inner);
    column->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on

    // The footer: "View Lead" (active for a contact's whole-number id) over "Close".
    auto* rule = new DtPaintedCard(DtCardLook { tokens::color(tokens::kBorderGrey) }, this);
    rule->setFixedHeight(1);
    // The rule and the buttons go into the outer column, not the scrolled one, so they stay
    // visible however long the details are.
    outer->addWidget(rule);
    auto* buttons = box::column(nullptr, QMargins(16, 10, 16, 12), 10);
    const auto id = leadId(run);
    PrimaryButton::Options viewLook;
    viewLook.label = QStringLiteral("View Lead");
    viewLook.height = 50;
    // Without an id no handler is set, and the colours in the other branch make the button look
    // inactive.
    if (id) {
        // The button's action may run when the content is already gone; the QPointer is null then
        // and the action does nothing.
        QPointer<WorkflowPathSheetContent> self(this);
        viewLook.onPressed = [self, id] {
            if (!self)
                return;
            // The sheet is closed before navigating. From here on the handler uses only its own
            // copy of the id, not the content widget.
            CustomBottomSheet::closeCustom(self);
            core::Navigator::instance().to(QStringLiteral("/contact-profile"),
                QVariantMap { { QStringLiteral("id"), *id }, { QStringLiteral("isFromMaster"), false } });
        };
    } else {
        viewLook.disabledColor = tokens::color(tokens::kBorderGrey);
        viewLook.labelColor = tokens::color(tokens::kSecondaryGrey);
    }
    auto* view = new PrimaryButton(viewLook, this);
    view->setObjectName(QStringLiteral("pathViewLead"));
    PrimaryButton::Options closeLook;
    closeLook.label = QStringLiteral("Close");
    closeLook.height = 50;
    closeLook.backgroundColor = tokens::color(tokens::kWhite);
    closeLook.borderColor = tokens::color(tokens::kBorderGrey);
    closeLook.labelColor = tokens::color(tokens::kTextOnSurface);
    QPointer<WorkflowPathSheetContent> self(this);
    closeLook.onPressed = [self] {
        if (self)
            CustomBottomSheet::closeCustom(self);
    };
    auto* close = new PrimaryButton(closeLook, this);
    close->setObjectName(QStringLiteral("pathClose"));
    m_viewLead = view;
    m_close = close;
    buttons->addWidget(view);
    buttons->addWidget(close);
    outer->addLayout(buttons);
}

void WorkflowPathBottomSheet::show(const WorkflowDetailsLeadModel& run)
{
    // Made without a parent, because the content is handed to the sheet on the next line.
    auto* content = new WorkflowPathSheetContent(run);
    // The coroutine's result is dropped by the empty callback, so the caller doesn't wait for the
    // sheet to close. The content serves as context object, which ends the connection when it is
    // destroyed.
    QCoro::connect(
        CustomBottomSheet::showCustom(content, QStringLiteral("Workflow Path"), 0.75), content, [](auto&&) {});
}
