#include "pages/workflow_analysis/desktop/wf_email_settings_tab.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/desktop/wf_settings_field.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

WfEmailSettingsTab::WfEmailSettingsTab(WorkflowAnalysisController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("wfEmailSettingsTab"));
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    auto* scroll = wf_ui::scrollArea(this);
    outer->addWidget(scroll);
    auto* inner = new QWidget;
    auto* centre = box::row(inner, QMargins(0, 0, 0, 0));
    auto* form = new QWidget(inner);
    form->setMaximumWidth(640);
    centre->addWidget(form, 1);
    centre->addStretch(0);
    auto* column = box::column(form, QMargins(0, 4, 0, 24), 14);

    column->addWidget(wf_ui::text(QStringLiteral("Global Email Settings"), 16, 700, tokens::kTextOnSurface, form));
    auto* intro = new QLabel(form);
    intro->setTextFormat(Qt::RichText);
    intro->setWordWrap(true);
    intro->setText(QStringLiteral("These settings apply to <b>all email nodes</b> in this workflow. Individual nodes "
                                  "can override them in their own config."));
    intro->setStyleSheet(QStringLiteral("color:%1;font-size:13px;").arg(tokens::css(tokens::kSecondaryGrey)));
    column->addWidget(intro);

    const auto changed = [this](const QString&) {
        m_edited = true;
        redraw();
    };
    m_activeRow = wf_ui::card(form, 8);
    m_activeRow->setObjectName(QStringLiteral("wfSendWindowRow"));
    auto* switchRow = box::row(m_activeRow, QMargins(14, 12, 14, 12));
    auto* switchTexts = new QVBoxLayout;
    switchTexts->addWidget(
        wf_ui::text(QStringLiteral("Send Window Active"), 14, 600, tokens::kTextOnSurface, m_activeRow));
    switchTexts->addWidget(wf_ui::text(QStringLiteral("Only send emails within the configured time window"), 12, 400,
        tokens::kSecondaryGrey, m_activeRow));
    switchRow->addLayout(switchTexts, 1);
    m_active = new QCheckBox(m_activeRow);
    m_active->setObjectName(QStringLiteral("wfSendWindowSwitch"));
    connect(m_active, &QCheckBox::clicked, this, [this] {
        m_edited = true;
        redraw();
    });
    switchRow->addWidget(m_active);
    column->addWidget(m_activeRow);

    column->addWidget(wf_ui::text(QStringLiteral("Send Window"), 14, 700, tokens::kTextOnSurface, form));
    auto* times = new QHBoxLayout;
    times->setSpacing(12);
    m_start = new WfSettingsField(QStringLiteral("Start Time"), QStringLiteral("e.g. 08:00"), false, changed, {}, form);
    m_start->setObjectName(QStringLiteral("wfStartField"));
    m_end = new WfSettingsField(QStringLiteral("End Time"), QStringLiteral("e.g. 18:00"), false, changed, {}, form);
    m_end->setObjectName(QStringLiteral("wfEndField"));
    times->addWidget(m_start);
    times->addWidget(m_end);
    column->addLayout(times);
    m_zone = new WfSettingsField(QStringLiteral("Timezone"), QStringLiteral("e.g. UTC"), false, changed, {}, form);
    m_zone->setObjectName(QStringLiteral("wfZoneField"));
    column->addWidget(m_zone);
    QLabel* windowNote = wf_ui::text(
        QStringLiteral("Emails triggered outside this window will be queued and sent when the next window opens."), 12,
        400, tokens::kSecondaryGrey, form);
    windowNote->setWordWrap(true);
    column->addWidget(windowNote);

    column->addWidget(
        wf_ui::text(QStringLiteral("Random Delay Between Emails"), 14, 700, tokens::kTextOnSurface, form));
    auto* delays = new QHBoxLayout;
    delays->setSpacing(12);
    m_min = new WfSettingsField(QStringLiteral("Min (minutes)"), QStringLiteral("e.g. 2"), true, changed, {}, form);
    m_min->setObjectName(QStringLiteral("wfMinField"));
    m_max = new WfSettingsField(QStringLiteral("Max (minutes)"), QStringLiteral("e.g. 10"), true, changed, {}, form);
    m_max->setObjectName(QStringLiteral("wfMaxField"));
    delays->addWidget(m_min);
    delays->addWidget(m_max);
    column->addLayout(delays);
    QLabel* delayNote = wf_ui::text(QStringLiteral("A random delay between min and max minutes is added before each "
                                                   "email send to avoid spam detection."),
        12, 400, tokens::kSecondaryGrey, form);
    delayNote->setWordWrap(true);
    column->addWidget(delayNote);

    column->addWidget(wf_ui::text(QStringLiteral("Schedule Preview"), 14, 700, tokens::kTextOnSurface, form));
    m_window = wf_ui::text(QString(), 13, 500, tokens::kTextStandard, form);
    m_window->setObjectName(QStringLiteral("wfWindowPreview"));
    column->addWidget(m_window);
    m_delay = wf_ui::text(QString(), 13, 500, tokens::kTextStandard, form);
    m_delay->setObjectName(QStringLiteral("wfDelayPreview"));
    column->addWidget(m_delay);

    m_save = new DtPrimaryButton(
        QStringLiteral("save"), QStringLiteral("Save Email Settings"), [this] { save(); }, 42, form);
    m_save->setObjectName(QStringLiteral("wfSaveEmailSettings"));
    column->addWidget(m_save, 0, Qt::AlignLeft);
    column->addStretch(1);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // the scroll area turns it on

    core::watch(m_lifetime, [this] {
        m_c->workflowDetail();
        m_c->analytics();
        m_c->isSavingEmailSettings();
        if (!m_edited && !m_filled)
            loadFromDetail();
        redraw();
    });
}

void WfEmailSettingsTab::loadFromDetail()
{
    const auto& d = m_c->workflowDetail.peek();
    if (!d)
        return;
    m_filled = true;
    m_active->setChecked(d->sendWindowActive.value_or(false));
    m_start->setText(d->sendWindowStart.value_or(QString()));
    m_end->setText(d->sendWindowEnd.value_or(QString()));
    m_zone->setText(d->sendWindowTimezone.value_or(QString()));
    m_min->setText(d->randomDelayMin ? QString::number(*d->randomDelayMin) : QString());
    m_max->setText(d->randomDelayMax ? QString::number(*d->randomDelayMax) : QString());
}

void WfEmailSettingsTab::redraw()
{
    const QString window = workflow_rules::scheduleWindow(m_start->text(), m_end->text(), m_zone->text());
    m_window->setText(QStringLiteral("Window: ") + (window.isEmpty() ? QStringLiteral("Not configured") : window));
    m_delay->setText(workflow_rules::delayPreview(m_min->text(), m_max->text()));
    const bool saving = m_c->isSavingEmailSettings.peek();
    m_save->setBusy(saving);
    m_save->setEnabled(!saving && m_c->workflowDetail.peek().has_value() && !m_c->currentWorkflowId().isEmpty());
    DtCardLook look;
    look.border = tokens::color(m_active->isChecked() ? tokens::kSuccessGreen : tokens::kBorderGrey);
    look.fill = tokens::color(m_active->isChecked() ? tokens::kChipGreenFill : tokens::kWhite);
    look.radius = 8;
    static_cast<DtPaintedCard*>(m_activeRow)->setLook(look);
}

void WfEmailSettingsTab::save()
{
    if (m_c->isSavingEmailSettings.peek())
        return;
    m_c->lifetime().start(m_c->saveEmailSettings(m_active->isChecked(), m_start->text().trimmed(),
        m_end->text().trimmed(), m_zone->text().trimmed(), workflow_rules::readDelay(m_min->text()),
        workflow_rules::readDelay(m_max->text())));
}
