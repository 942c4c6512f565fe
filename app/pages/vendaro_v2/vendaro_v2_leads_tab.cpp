/*
 * Shows the agent's leads as a searchable, filterable list of cards, grouped by contact or by
 * company. The tab holds no lead data: search text, grouping, filters and records live in the
 * controller, and user input goes straight back to it. Two watched functions, one for the filter
 * chips and one for the list, rebuild their part of the tab from the controller's current values.
 * Tapping a contact opens that person's mail page, while tapping a company opens a sheet of its
 * people, from which the same mail page can be reached.
 */
#include "pages/vendaro_v2/vendaro_v2_leads_tab.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/lifetime.h"
#include "common_widgets/elided_label/elided_label.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_lead_screens.h"
#include "pages/vendaro_v2/vendaro_v2_widgets.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

// Matches the exact filter value, and an unknown one is returned unchanged rather than hidden. The
// table is needed for texts that capitalising alone would not give, such as "email_not_found" to
// "Email-not-found". It is static, so it is built once, on the first call.
QString vendaroLeadsStatusLabel(const QString& status)
{
    static const QList<QPair<QString, QString>> labels { { QStringLiteral("all"), QStringLiteral("All") },
        { QStringLiteral("discovered"), QStringLiteral("Discovered") },
        { QStringLiteral("enriched"), QStringLiteral("Enriched") },
        { QStringLiteral("pending"), QStringLiteral("Pending") },
        { QStringLiteral("scheduled"), QStringLiteral("Scheduled") },
        { QStringLiteral("sent"), QStringLiteral("Sent") }, { QStringLiteral("failed"), QStringLiteral("Failed") },
        { QStringLiteral("email_not_found"), QStringLiteral("Email-not-found") } };
    for (const auto& [value, label] : labels)
        if (value == status)
            return label;
    return status;
}

namespace vendaro_leads {

// `color` applies to the text only; the icon stays grey whatever is passed.
QWidget* iconLine(
    const QString& icon, const QString& text, QWidget* parent, tokens::Colour color = tokens::kSecondaryGrey)
{
    auto* row = new QWidget(parent);
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 6);
    h->addWidget(new MaterialIcon(icon, 15, tokens::color(tokens::kSecondaryGrey), row));
    // An address or a name longer than the card ends in "…".
    h->addWidget(new ElidedLabel(text, 13, 500, color, row), 1);
    return row;
}

// The card copies what it shows from `p` into its labels, so the record need not outlive the call.
// Whatever the tap needs must be held by `onTap` itself.
QWidget* leadCard(const VendaroV2People& p, std::function<void()> onTap, QWidget* parent)
{
    auto* card
        = vendaro_ui::tapCard(QStringLiteral("vendaroLeadCard:") + QString::number(p.id), std::move(onTap), parent);
    const auto [col, top]
        = vendaro_ui::cardTexts(card, vendaro_ui::avatar(vendaro_ui::initialOf(p.name), 20, 16, card), p.name, 4);
    // Only the exact values "sent" and "scheduled" get their own colour and wording. Others appear
    // as they came, in grey, so "pending" reads "pending", and an empty status adds no pill.
    QColor pillColor = tokens::color(tokens::kSecondaryGrey);
    QString pillText = p.status;
    if (p.status == u"sent") {
        pillColor = tokens::color(tokens::kPositiveGreen);
        pillText = QStringLiteral("Sent");
    } else if (p.status == u"scheduled") {
        pillColor = tokens::color(tokens::kBrandBlue);
        pillText = QStringLiteral("Scheduled");
    }
    if (!pillText.isEmpty())
        top->addWidget(email_ui::pill(pillText, pillColor, card));
    col->addWidget(new ElidedLabel(p.role, 13, 500, tokens::kSecondaryGrey, card));
    col->addWidget(iconLine(QStringLiteral("business"), p.companyName, card));
    auto* mailRow = new QHBoxLayout;
    mailRow->setSpacing(6);
    mailRow->addWidget(iconLine(QStringLiteral("mail_outline"), p.email, card), 1);
    // The address check ignores case, so "VERIFIED" gives a green "Verified". Other values are
    // shown as they came, in red, and a person without this value gets no pill.
    if (p.emailStatus) {
        const bool verified = p.emailStatus->toLower() == u"verified";
        mailRow->addWidget(email_ui::pill(verified ? QStringLiteral("Verified") : *p.emailStatus,
            tokens::color(verified ? tokens::kSuccessGreen : tokens::kDangerRed), card));
    }
    col->addLayout(mailRow);
    return card;
}

QWidget* companyCard(const VendaroV2Company& c, std::function<void()> onTap, QWidget* parent)
{
    auto* card
        = vendaro_ui::tapCard(QStringLiteral("vendaroCompanyCard:") + QString::number(c.id), std::move(onTap), parent);
    const auto [col, top] = vendaro_ui::cardTexts(card,
        vendaro_ui::iconTile(QStringLiteral("apartment"), 40, 20, tokens::color(tokens::kQuietFill),
            tokens::color(tokens::kSecondaryGrey), card),
        c.companyName, 4);
    // Text and colour come from separate fields: the number from contactCount, the green or grey
    // from contactFound.
    top->addWidget(
        email_ui::pill(vendaro_ui::counted(c.contactCount, QStringLiteral("contact"), QStringLiteral("contacts")),
            tokens::color(c.contactFound ? tokens::kSuccessGreen : tokens::kSecondaryGrey), card));
    if (!c.website.isEmpty())
        col->addWidget(iconLine(QStringLiteral("link"), c.website, card));
    // City and country are each optional, and missing or empty ones are skipped: "Oslo" and
    // "Norway" give "Oslo, Norway", the country alone gives "Norway", and with neither the whole
    // line is left out.
    QStringList place;
    for (const auto& part : { c.city, c.country })
        if (part && !part->isEmpty())
            place << *part;
    if (!place.isEmpty())
        col->addWidget(iconLine(QStringLiteral("place"), place.join(QStringLiteral(", ")), card));
    return card;
}

// The constructor builds the fixed frame once. After that only the chips, the count text and the
// cards are replaced, so the search field and the switcher are not recreated when data changes.
class LeadsTab : public QWidget {
public:
    LeadsTab(VendaroV2Controller* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("vendaroLeadsTab"));
        auto* column = box::column(this, QMargins(20, 16, 20, 0), 12);
        column->addWidget(vendaro_ui::filterSearchBar(
            &c->leadsSearchController, QStringLiteral("Search by name, company, role…"),
            [c](const QString& text) { c->onLeadsSearchChanged(text); }, [c] { vendaro_ui::showFilterSheet(c, true); },
            QStringLiteral("vendaroLeadsSearch"), this));
        TabSwitcherOptions group;
        // The switcher works on the controller's own leadsGroup. The callback can therefore ignore
        // the index and label it gets and just tell the controller that the group changed.
        group.selectedLabel = &c->leadsGroup;
        group.onChanged = [c](int, const QString&) { c->onLeadsGroupChanged(); };
        auto* switcher = new TabSwitcher({ QStringLiteral("By contact"), QStringLiteral("By company") }, group, this);
        switcher->setObjectName(QStringLiteral("vendaroLeadsGroup"));
        column->addWidget(switcher);
        m_filters = new QWidget(this);
        m_filtersRow = box::row(m_filters, QMargins(0, 0, 0, 0), 8);
        column->addWidget(m_filters);
        m_count = email_ui::text(QString(), 13, 600, tokens::kSecondaryGrey, this);
        m_count->setObjectName(QStringLiteral("vendaroLeadsCount"));
        column->addWidget(m_count);

        // One pair of handlers serves both groupings for refreshing and loading more; rebuildList
        // decides by grouping whether more can be pulled up.
        m_list = new vendaro_ui::CardList(QStringLiteral("vendaroLeadsScroll"), true,
            vendaro_ui::pagedRefresh(c, &c->leadsRefreshController, &VendaroV2Controller::onLeadsRefresh,
                &VendaroV2Controller::onLeadsLoadMore),
            this);
        column->addWidget(m_list, 1);

        // The watches come last because both functions use the widgets created above, whose
        // pointers have no value until then.
        core::watch(m_lifetime, [this] { rebuildFilters(); });
        core::watch(m_lifetime, [this] { rebuildList(); });
    }

private:
    void rebuildFilters()
    {
        const VendaroDateFilter date = m_c->dateFilter.value();
        const QString status = m_c->leadsStatus.value();
        const QString label = m_c->filterLabel();
        // Taking an item out of a layout does not delete its widget, so both are deleted here. The
        // closing stretch is an item without a widget, and deleting the null pointer it returns
        // does nothing.
        while (QLayoutItem* item = m_filtersRow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The row is hidden when no filter is set, so the column keeps no empty gap between the
        // switcher and the count.
        m_filters->setVisible(date != VendaroDateFilter::allTime || status != u"all");
        // The chip's callback holds a QPointer, which turns null when the controller is destroyed,
        // so a later click does nothing.
        QPointer<VendaroV2Controller> c = m_c;
        if (date != VendaroDateFilter::allTime)
            m_filtersRow->addWidget(vendaro_ui::dateFilterChip(m_c, label, m_filters));
        if (status != u"all")
            m_filtersRow->addWidget(vendaro_ui::activeFilterChip(
                vendaroLeadsStatusLabel(status),
                [c] {
                    if (c)
                        c->setLeadsStatus(QStringLiteral("all"));
                },
                m_filters));
        // The stretch keeps the chips at the left instead of letting them spread over the row.
        m_filtersRow->addStretch(1);
    }

    // Replaces all cards on each run. The grouping picks the records, the count text, the has-more
    // flag and the empty message together, so a new grouping would have to supply each of them.
    void rebuildList()
    {
        const bool byCompany = m_c->isLeadsByCompany();
        const bool loading = m_c->isLoading.value();
        // The old cards go first, and the widget returned here becomes the parent of the new ones.
        QWidget* content = m_list->clear();
        int shown = 0;
        VendaroV2Controller* c = m_c;
        if (byCompany) {
            const int total = m_c->totalCompaniesCount();
            m_count->setText(vendaro_ui::counted(total, QStringLiteral("company"), QStringLiteral("companies")));
            for (const VendaroV2Company& co : m_c->searchedCompanies()) {
                m_list->add(companyCard(
                    co,
                    [c, co] {
                        // `co` is copied into the callback because the tap comes long after the
                        // loop's reference has ended. The people, and then the mail of the chosen
                        // one, are looked up at the moment of the tap, so they reflect what the
                        // controller holds by then.
                        openVendaroV2CompanyContacts(co, c->peopleForCompany(co),
                            [c](VendaroV2People p) { openVendaroV2LeadEmail(p, c->emailForPerson(p)); });
                    },
                    content));
                ++shown;
            }
            m_list->refresh()->setEnablePullUp(m_c->companiesHasMore());
        } else {
            const int total = m_c->totalLeadsCount();
            m_count->setText(vendaro_ui::counted(total, QStringLiteral("lead"), QStringLiteral("leads")));
            for (const VendaroV2People& p : m_c->searchedPeoples()) {
                m_list->add(leadCard(
                    p, [c, p] { openVendaroV2LeadEmail(p, c->emailForPerson(p)); }, content));
                ++shown;
            }
            m_list->refresh()->setEnablePullUp(m_c->leadsHasMore());
        }
        // `shown` is the number of cards added in this run, separate from the controller's total
        // in the count text. The count of unreadable records follows the grouping, while the load
        // error and the reload action are the same for both.
        m_list->finish(shown, loading,
            byCompany ? QStringLiteral("No companies found") : QStringLiteral("No leads found"),
            { byCompany ? m_c->unreadableCompanies.value() : m_c->unreadablePeoples.value(), m_c->loadError.value(),
                [c] { c->loadAllData(); } });
    }

    // Not owned. It must not be null, and it must outlive the tab, since the search bar, the
    // switcher and the card callbacks keep plain pointers to it or into it.
    VendaroV2Controller* m_c;
    QWidget* m_filters;
    QHBoxLayout* m_filtersRow;
    QLabel* m_count;
    vendaro_ui::CardList* m_list;
    // Declared last, so it is destroyed before the tab's other members and before the child
    // widgets the watched functions use.
    core::Lifetime m_lifetime { this };
};

} // namespace vendaro_leads

// The tab becomes a child of `parent`, which deletes it; with a null parent the caller has to.
QWidget* createVendaroV2LeadsTab(VendaroV2Controller* controller, QWidget* parent)
{
    return new vendaro_leads::LeadsTab(controller, parent);
}
