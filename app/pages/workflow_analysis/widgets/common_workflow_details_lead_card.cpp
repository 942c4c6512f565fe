/*
 * Builds the card of one lead run from top to bottom: contact and status, start and duration, the
 * path of step icons, and the link. The static helpers turn the run into colours and texts without
 * touching any widget, and the constructor places their results. Most fields of the run are
 * optional, so a missing one becomes an empty string, and a line that ends up empty is left out.
 * The card keeps just the link afterwards; the tap callback lives in the link's connection.
 */
#include "pages/workflow_analysis/widgets/common_workflow_details_lead_card.h"

#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/styled_button/styled_button.h"
#include "models/workflow/workflow_json.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"
#include "utils/value_formatters.h"
#include "utils/locale_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Case does not matter: "Failed" and "failed" are both red. An empty or unknown status is grey.
tokens::Colour CommonWorkflowDetailsLeadCard::statusColour(const QString& status)
{
    const QString s = status.toLower();
    return valueFor(s,
        { { u"running", tokens::kBrandBlue }, { u"completed", tokens::kSuccessGreen },
            { u"failed", tokens::kDestructiveRed } },
        tokens::kSecondaryGrey);
}

// For the three types tested first, the step's result decides and its status is ignored: a
// condition that ran with status "success" but has a false condition_result is red. Other types
// are coloured by status, and grey when that is missing or unknown.
tokens::Colour CommonWorkflowDetailsLeadCard::stepColour(const StepLog& step)
{
    const QString type = step.nodeType.value_or(QString()).toLower();
    if (type == u"condition")
        return step.outputFlag("condition_result") ? tokens::kBrandBlue : tokens::kDestructiveRed;
    if (type == u"email_validator")
        return step.outputFlag("email_valid") ? tokens::kBrandBlue : tokens::kDestructiveRed;
    if (type == u"end")
        return step.outputFlag("ended") ? tokens::kBrandBlue : tokens::kDestructiveRed;
    const QString s = step.status.value_or(QString()).toLower();
    if (s == u"success" || s == u"running")
        return tokens::kBrandBlue;
    return valueFor(
        s, { { u"failed", tokens::kDestructiveRed }, { u"delayed", tokens::kStepWaiting } }, tokens::kSecondaryGrey);
}

// A start that cannot be parsed and an empty duration are each dropped with their separator, so
// with neither the line is empty and the constructor adds no label. The start is converted to
// local time before the day is taken, since the day can differ near midnight.
QString CommonWorkflowDetailsLeadCard::metaLine(const WorkflowDetailsLeadModel& run)
{
    QStringList parts;
    if (const auto at = workflow_json::parseDate(run.startedAt.value_or(QString())))
        parts << QStringLiteral("Started ") + locale_format::formatShort(app_clock::local(*at), u"MMM d");
    if (const QString d = DurationFormattingExtension::formatDuration(run.durationSec); !d.isEmpty())
        parts << d;
    return parts.join(QStringLiteral("  \u2022  "));
}

// Seven steps give four icons and "+3"; exactly four give four icons and an empty string. The
// icons are those of the first steps in their order, on which the constructor relies to colour
// them.
QPair<QStringList, QString> CommonWorkflowDetailsLeadCard::pathIcons(const QList<StepLog>& steps)
{
    QStringList icons;
    const int shown = steps.size() <= 4 ? int(steps.size()) : 4;
    for (int i = 0; i < shown; ++i)
        icons << workflow_rules::nodeIcon(steps[i].nodeType.value_or(QString()));
    const QString more = steps.size() > 4 ? QStringLiteral("+") + QString::number(steps.size() - 4) : QString();
    return { icons, more };
}

CommonWorkflowDetailsLeadCard::CommonWorkflowDetailsLeadCard(
    WorkflowDetailsLeadModel run, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowDetailsLeadCard"));
    const auto [card, column] = wf_ui::framedColumn(this, 12, QMargins(12, 12, 12, 12), 8);
    // Without contact data an empty contact stands in, so the avatar gets an empty name and the
    // e-mail line is left out.
    const auto contact = run.triggerContactInfo.value_or(TriggerContactInfo {});
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    CircularCommonWidget::Options avatar;
    avatar.name = contact.name.value_or(QString());
    avatar.radius = 18;
    head->addWidget(new CircularCommonWidget(avatar, card));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    const QString name = run.displayName().isEmpty() ? QStringLiteral("\u2014") : run.displayName();
    QLabel* nameLabel = wf_ui::text(name, 14, 600, tokens::kTextOnSurface, card);
    nameLabel->setObjectName(QStringLiteral("leadCardName"));
    // Beside the status chip a long name or address ends in "…".
    profile::elide(nameLabel);
    names->addWidget(nameLabel);
    if (const QString email = contact.email.value_or(QString()); !email.isEmpty()) {
        QLabel* e = wf_ui::text(email, 12, 400, tokens::kSecondaryGrey, card);
        e->setObjectName(QStringLiteral("leadCardEmail"));
        profile::elide(e);
        names->addWidget(e);
    }
    head->addLayout(names, 1);
    const QString status = run.status.value_or(QString());
    // The chip is added even for a run without a status, in grey.
    auto* chip = new wf_ui::Pill(workflow_rules::capitalised(status), tokens::color(statusColour(status)), 0.1, card);
    chip->setObjectName(QStringLiteral("leadCardStatus"));
    head->addWidget(chip, 0, Qt::AlignTop);
    column->addLayout(head);
    if (const QString meta = metaLine(run); !meta.isEmpty())
        column->addWidget(wf_ui::text(meta, 11, 500, tokens::kSecondaryGrey, card));
    // The optional is tested before it is read; neither missing nor empty step logs produce a path
    // row.
    if (run.stepLogs && !run.stepLogs->isEmpty()) {
        auto* pill = new QWidget(card);
        pill->setObjectName(QStringLiteral("leadCardPath"));
        auto* row = box::row(pill, QMargins(0, 0, 0, 0), 4);
        const auto [iconList, more] = pathIcons(*run.stepLogs);
        for (int i = 0; i < iconList.size(); ++i) {
            // An arrow goes before every icon but the first, so it always stands between two
            // steps. No arrow leads to the "+N".
            if (i > 0) {
                auto* arrow = new QLabel(pill);
                arrow->setFont(icons::font(12));
                arrow->setText(QStringLiteral("chevron_right"));
                row->addWidget(arrow);
            }
            auto* icon = new QLabel(pill);
            icon->setTextFormat(Qt::PlainText);
            icon->setObjectName(QStringLiteral("leadCardPathIcon"));
            icon->setFont(icons::font(16));
            icon->setText(workflow_rules::glyphOfAsset(iconList[i]));
            // Icon i belongs to step i, so the same index fetches the step for its colour and
            // cannot run past the logs.
            icon->setStyleSheet(QStringLiteral("color:%1;").arg(tokens::css(stepColour(run.stepLogs->at(i)))));
            row->addWidget(icon);
        }
        if (!more.isEmpty())
            row->addWidget(wf_ui::text(more, 11, 600, tokens::kSecondaryGrey, pill));
        row->addStretch(1);
        column->addWidget(pill);
    }
    auto* link = styledButton(QStringLiteral("Workflow Path"), QStringLiteral("leadCardPathLink"),
        QStringLiteral("QPushButton{color:%1;border:none;font-size:12px;font-weight:600;text-align:left;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        card);
    link->setFlat(true);
    // The callback moves into the connection, which ends with the card because the card is its
    // context object. The test matters because calling an empty std::function throws.
    connect(link, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    m_link = link;
    column->addWidget(link, 0, Qt::AlignLeft);
}
