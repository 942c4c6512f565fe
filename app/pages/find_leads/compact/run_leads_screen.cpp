/*
 * Shows the leads of one past run, with its figures and the actions on it, over a
 * RunLeadsController. The constructor stacks four pages (loading, failed, empty, list) and a watch
 * picks one from the controller's values; buildList makes the fourth, with watches of its own for
 * the buttons and the cards. Clicks start controller tasks on m_lifetime, and what those change
 * comes back through the watches, not through the click handlers. The page itself starts a fetch
 * only from the retry action; it does not own the controller.
 */
#include "pages/find_leads/compact/run_leads_screen.h"

#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "controller/find_leads/find_leads_controller.h"
#include "controller/find_leads/run_leads_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "pages/find_leads/widgets/outreach_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace find_leads_ui;

namespace {

class RunLeadsScreen : public QWidget {
public:
    RunLeadsScreen(RunLeadsController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("runLeadsScreen"));
        QLabel* title = nullptr;
        // pageFrame hands the title label back through its last argument, so title is null until
        // this call returns.
        QVBoxLayout* root = pageFrame(this, tokens::kScreenGrey, c->title(), true, nullptr, &title);
        title->setObjectName(QStringLiteral("runLeadsTitle"));

        // The order of the addWidget calls fixes the indexes used by the watch below: 0 loading, 1
        // failed, 2 empty, 3 list. A page added in between shifts them.
        auto* states = new QStackedWidget;
        states->addWidget(loadingView(QStringLiteral("Loading leads…")));
        states->addWidget(loadFailedView(QStringLiteral("Failed to load leads"),
            QStringLiteral("Could not fetch leads for this run."), [this] { m_lifetime.start(m_c->fetch()); }));
        EmptyStateWidget::Options none;
        none.description = QStringLiteral("This run did not produce any leads.");
        none.isPrimaryBtnShow = false;
        states->addWidget(new EmptyStateWidget(QStringLiteral("No leads found"), none));
        states->addWidget(buildList());
        root->addWidget(states, 1);
        // The order of the tests matters. Loading wins over an old error, so a retry shows the
        // loading page again; an error wins over an empty list, so a failed fetch does not read as
        // "No leads found".
        core::watch(m_lifetime, [this, states] {
            states->setCurrentIndex(m_c->isLoading.value() ? 0
                    : m_c->hasError.value()                ? 1
                    : m_c->leads.value().isEmpty()         ? 2
                                                           : 3);
        });
    }

private:
    QWidget* buildList()
    {
        auto* w = new QWidget;
        auto* col = box::column(w, QMargins(0, 0, 0, 0), 0);
        const FindLeadsRunModel& run = m_c->run();
        QVBoxLayout* barCol = nullptr;
        QFrame* bar = card(&barCol, QStringLiteral("runLeadsActionBar"));
        QLabel* barTitle = text(m_c->title(), 16, 600, tokens::kTextOnSurface);
        barTitle->setObjectName(QStringLiteral("runLeadsBarTitle"));
        profile::elide(barTitle);
        barCol->addWidget(barTitle);
        if (!run.searchQuery.isEmpty()) {
            QLabel* q = wrapped(run.searchQuery, 12, tokens::kTextMuted);
            // Caps the query at two lines plus 4 px: with a line spacing of 15 that is 34 px.
            // Longer text is cut off, so a long prompt cannot push the buttons down.
            q->setMaximumHeight(q->fontMetrics().lineSpacing() * 2 + 4);
            barCol->addWidget(q);
        }
        barCol->addLayout(runFigures(run));
        barCol->addWidget(dt::horizontalDivider(bar));
        auto* actions = new QVBoxLayout;
        actions->setSpacing(8);
        auto* download = new DtSecondaryButton(QStringLiteral("file_download"), QStringLiteral("Download"),
            [this] { m_lifetime.start(m_c->downloadPdf()); });
        download->setObjectName(QStringLiteral("runLeadsDownload"));
        auto* enrich
            = new DtSecondaryButton(QStringLiteral("mail"), QString(), [this] { m_lifetime.start(m_c->enrich()); });
        enrich->setObjectName(QStringLiteral("runLeadsEnrich"));
        auto* outreach = new DtPrimaryButton(QStringLiteral("send"), QStringLiteral("Outreach"), [this] {
            const QPointer<RunLeadsController> c = m_c;
            // The password rule lives in the other controller, which may be absent; then the sheet
            // opens without asking for one.
            FindLeadsController* flc = core::find<FindLeadsController>();
            const bool needsPassword = flc && flc->outreachNeedsPassword();
            // The sheet calls back later, so the callback holds a QPointer instead of this and
            // reports false if the controller has gone by then.
            m_lifetime.start(OutreachSheet::open(needsPassword, [c](QString type, QString pw) -> QCoro::Task<bool> {
                if (!c)
                    co_return false;
                const EndpointReply r = co_await c->requestOutreach(type, pw);
                co_return r.ok();
            }));
        });
        outreach->setObjectName(QStringLiteral("runLeadsOutreach"));
        // Two to a row, Outreach under them: each keeps its words on a phone,
        // and Download alone (no Enrich) is as wide as Outreach.
        for (DtLabelledButton* b : { static_cast<DtLabelledButton*>(download), static_cast<DtLabelledButton*>(enrich),
                 static_cast<DtLabelledButton*>(outreach) })
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(8);
        pair->addWidget(download, 1);
        pair->addWidget(enrich, 1);
        actions->addLayout(pair);
        actions->addWidget(outreach);
        barCol->addLayout(actions);
        col->addWidget(bar);
        core::watch(m_lifetime, [this, download, enrich] {
            download->setText(m_c->isDownloading.value() ? QStringLiteral("...") : QStringLiteral("Download"));
            download->setEnabled(!m_c->isDownloading.value());
            // The value is dropped on purpose: reading it ties this watch to the list, so Enrich's
            // visibility and count follow when leads arrive or change. With 7 addresses missing
            // the button reads "Enrich (7)".
            m_c->leads.value();
            enrich->setVisible(m_c->offersEnrichment());
            enrich->setText(m_c->isEnriching.value() ? QStringLiteral("...")
                                                     : QStringLiteral("Enrich (%1)").arg(m_c->missingEmails()));
            enrich->setEnabled(!m_c->isEnriching.value());
        });
        const QPointer<RunLeadsController> c = m_c;
        auto* count = new ShowingListCount([c] { return c ? QString::number(c->leads.value().size()) : QString(); },
            QStringLiteral("leads"), true, false);
        count->setObjectName(QStringLiteral("runLeadsCount"));
        col->addWidget(count);
        LazyColumn* rows = scrollingRows(w, col);
        core::watch(m_lifetime, [this, rows] {
            const QList<FindLeadsRunLeadModel>& list = m_c->leads.value();
            fillRows(rows, list, [](const FindLeadsRunLeadModel& l) { return leadCard(l); });
        });
        return w;
    }

    QPointer<RunLeadsController> m_c;
    // Declared last, so it is destroyed before m_c, which the watches and handlers read.
    core::Lifetime m_lifetime { this };
};

} // namespace

QWidget* createRunLeadsScreen(RunLeadsController* controller, QWidget* parent)
{
    return new RunLeadsScreen(controller, parent);
}
