#include "pages/partners/compact/partners_screen.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/bottom_sheet/create_list_bottom_sheet.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/bulk_action.h"
#include "controller/partner_list_controller.h"
#include "controller/partners_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/business/compact/common_business_list.h"
#include "pages/contacts/compact/contact_action_buttons.h"
#include "pages/partners/compact/partner_filter_sheet.h"
#include "pages/partners/compact/partner_list_detail_screen.h"
#include "pages/shared/compact_delete_flow.h"
#include "pages/shared/compact_member_pickers.h"
#include "pages/shared/compact_member_screen.h"
#include "pages/shared/contact_page_links.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString compactDeletePartnersText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" partner(s)?");
}

// ---- The partners tab ---------------------------------------------------

class PartnersCompactTab : public QWidget {
public:
    explicit PartnersCompactTab(PartnersController* controller)
        : m_c(controller)
        , m_search(new TextEditingController(controller->searchQuery.peek(), this))
    {
        setObjectName(QStringLiteral("partnersCompactTab"));
        QPointer<PartnersController> c(controller);
        m_f.sync = [this] { sync(); };
        m_f.build(
            this,
            [this, c] {
                if (c)
                    QCoro::connect(c->refreshPartners(), this, [this] { m_f.refresh.refreshCompleted(true); });
            },
            [this, c] {
                if (c)
                    QCoro::connect(c->fetchPartners(true), this, [this] { m_f.refresh.loadComplete(); });
            });
        m_f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
        m_f.selection = new compact_list::SelectionBar(false, m_f.column);
        m_f.selection->setObjectName(QStringLiteral("partnersSelectionBar"));
        m_assign = new compact_member::BarAction(
            QStringLiteral("Bulk Assign"), QStringLiteral("bulkAssign"), [this] { m_lifetime.start(bulkAssign()); });
        m_move = new compact_member::BarAction(QStringLiteral("Move to Teams"), QStringLiteral("moveToTeams"),
            [this] { m_lifetime.start(moveToTeams()); });
        m_addToList = new compact_member::BarAction(
            QStringLiteral("Add To List"), QStringLiteral("addToList"), [this] { m_lifetime.start(addToList()); });
        compact_member::addBarActions(m_f.selection, { m_assign, m_move, m_addToList }, 8);
        m_f.layout->addWidget(m_f.selection);
        connect(m_f.selection->deleteButton, &QPushButton::clicked, this, [this] { m_lifetime.start(deleteFlow()); });
        connect(m_f.selection->cancelButton, &QPushButton::clicked, this, [c] {
            if (c)
                c->clearPartnerSelection();
        });
        m_f.search = m_f.makeSearch(
            m_search,
            [c](const QString& text) {
                if (c)
                    c->onSearchChanged(text);
            },
            [] { PartnerFilterSheet::show(); });
        m_f.search->setObjectName(QStringLiteral("partnersSearch"));
        m_f.layout->addWidget(m_f.search);
        m_chips = new AppliedFiltersList(
            &controller->appliedFilters,
            [c](const QString& key, const QVariant& value) {
                if (c)
                    c->removeAppliedFilter(key, value);
            },
            [c] {
                if (c)
                    c->clearPartnerFilter();
            },
            m_f.column);
        m_chips->setObjectName(QStringLiteral("partnersChips"));
        m_f.layout->addWidget(m_chips);
        m_f.shimmer = new TeamListShimmer(8, m_f.column);
        m_f.layout->addWidget(m_f.shimmer);
        EmptyStateWidget::Options eo;
        eo.imagePath = QStringLiteral(":/assets/svg/partners_more.svg");
        eo.isPrimaryBtnShow = true;
        eo.buttonText = QStringLiteral("Create Partner");
        eo.onButtonPressed = [] { core::Navigator::instance().to(QStringLiteral("/add-new-partner")); };
        eo.isSecondaryBtnShow = false;
        m_f.empty = new EmptyStateWidget(QStringLiteral("No partners found"), eo, m_f.column);
        m_f.empty->setObjectName(QStringLiteral("partnersEmpty"));
        m_f.empty->setMinimumHeight(420);
        m_f.layout->addWidget(m_f.empty);
        eo.isPrimaryBtnShow = false;
        m_noHits = new EmptyStateWidget(QStringLiteral("No partners found"), eo, m_f.column);
        m_noHits->setObjectName(QStringLiteral("partnersNoHits"));
        m_noHits->setMinimumHeight(420);
        m_f.layout->addWidget(m_noHits);
        m_f.addFailure([this, c] {
            if (c)
                m_lifetime.start(c->fetchPartners());
        });
        m_f.addCount([c] { return c ? QString::number(c->partners.state.total.peek()) : QStringLiteral("0"); },
            QStringLiteral("All Partners"));
        m_f.count->setObjectName(QStringLiteral("partnersCount"));
        m_f.addRows();

        const auto onChange = [this](const auto&) { m_f.queue(); };
        m_f.watch(controller->partners.state, m_lifetime);
        controller->appliedFilters.changes(m_lifetime, onChange);
        controller->isFilterApplied.changes(m_lifetime, onChange);
        controller->searchQuery.changes(m_lifetime, [this](const QString& text) {
            if (m_search->text() != text)
                m_search->setText(text);
            m_f.queue();
        });
        sync();
    }

private:
    void sync()
    {
        if (!m_c)
            return;
        const core::ListState<Partner>& state = m_c->partners.state;
        const bool selecting = state.selectionMode.peek();
        const qsizetype n = state.selectedIds.peek().size();
        m_f.showState(state);
        // A search that finds nothing offers no new partner, and keeps its bar.
        const bool noHits = m_f.empty->isVisible() && !m_c->searchQuery.peek().isEmpty();
        m_noHits->setVisible(noHits);
        if (noHits)
            m_f.empty->hide();
        for (compact_member::BarAction* a : { m_assign, m_move, m_addToList })
            a->setLive(n > 0);
        m_f.search->setVisible(!selecting);
        m_chips->setVisible(!selecting && m_c->isFilterApplied.peek() && !m_c->appliedFilters.peek().isEmpty());
        fillRows();
    }

    void fillRows()
    {
        const core::ListState<Partner>& state = m_c->partners.state;
        const bool selecting = state.selectionMode.peek();
        const QList<qint64> chosen = state.selectedIds.peek();
        if (!m_f.changedRows(state.rows.peek(), selecting, chosen))
            return;
        m_f.clearRows();
        QPointer<PartnersController> c(m_c);
        for (const Partner& p : state.rows.peek()) {
            const qint64 id = p.id;
            CommonBusinessList::Options o;
            o.title = StringCasingExtension::capitalizeWords(p.name);
            o.subtitle = p.businessName;
            o.countsText = QString::number(p.leadsCount.value_or(0)) + QStringLiteral(" Leads");
            const qint64 progress = p.statusCounts ? p.statusCounts->inProgress.value_or(0) : 0;
            o.followUpStatus = progress ? QString::number(progress) + QStringLiteral(" In Progress") : QString();
            o.status = p.type.trimmed();
            o.hideDot = true;
            o.pictureUrl = WebsiteUtils::faviconUrl(p.websiteUrl);
            o.selectionMode = selecting;
            o.selected = chosen.contains(id);
            QPointer<QWidget> page(this);
            if (const QString number = p.contact.trimmed(); !number.isEmpty())
                o.onCall = [number, page] {
                    if (page)
                        LinkLauncher::phone(number, page);
                };
            const QString email = p.email.trimmed();
            const QString name = p.name;
            o.onMail = [email, name] { contact_actions::launchEmailOrTellMissing(email, name); };
            o.onTap = [c, id] {
                if (!c)
                    return;
                if (c->partners.state.selectionMode.peek()) {
                    c->togglePartnerSelection(id);
                    return;
                }
                QVariantMap args;
                args.insert(QStringLiteral("id"), id);
                core::Navigator::instance().to(QStringLiteral("/partner-profile"), args);
            };
            o.onLongPress = [c, id] {
                if (!c || c->partners.state.selectionMode.peek())
                    return;
                c->togglePartnerSelection(id);
                c->partners.state.setSelectionMode(true);
            };
            const bool selected = o.selected;
            auto* tile = new CommonBusinessList(std::move(o), m_f.rows);
            tile->setObjectName(QStringLiteral("partnerTile"));
            tile->setProperty("partnerId", id);
            tile->setProperty("selected", selected);
            m_f.rowsLayout->addWidget(tile);
        }
    }

    QCoro::Task<> deleteFlow()
    {
        return compact_delete::askThenDelete(m_c, QStringLiteral("Delete Partners"), &m_c->partners.state.selectedIds,
            &compactDeletePartnersText, &PartnersController::deleteSelectedPartners, PartnersController::deleteTexts());
    }

    QCoro::Task<> moveToTeams()
    {
        QPointer<PartnersController> c(m_c);
        const bool ok = co_await c->moveToTeams();
        if (c
            && compact_member::tell(ok, QStringLiteral("Partners moved to teams successfully"),
                QStringLiteral("Failed to move partners to teams"), c->errorMessage.peek()))
            c->clearPartnerSelection();
    }

    QCoro::Task<> bulkAssign()
    {
        QPointer<PartnersController> c(m_c);
        return compact_member::pickBusinessToAssign([c](QList<qint64> ids) -> QCoro::Task<> {
            if (!c)
                co_return;
            const bool ok = co_await c->bulkAssignToBusiness(std::move(ids));
            if (c
                && compact_member::tell(ok, QStringLiteral("Partners assigned to business successfully"),
                    QStringLiteral("Failed to assign partners to business"), c->errorMessage.peek()))
                c->clearPartnerSelection();
        });
    }

    QCoro::Task<> addToList()
    {
        QPointer<PartnersController> c(m_c);
        compact_member::AddToList a;
        a.countNoun = QStringLiteral("partners");
        a.lists = core::findOrPut<PartnerListController>();
        a.fetchLists = [c](int page, QString search) -> QCoro::Task<json::Array> {
            if (!c)
                co_return json::Array();
            co_return co_await c->fetchPartnerLists(page, std::move(search));
        };
        a.add = [c](qint64 listId) -> QCoro::Task<> {
            if (!c)
                co_return;
            const bool ok = co_await c->addPartnersToList(listId);
            if (c
                && compact_member::tell(ok, QStringLiteral("Partners added to list successfully"),
                    QStringLiteral("Failed to add partners to list"), c->errorMessage.peek()))
                c->clearPartnerSelection();
        };
        return compact_member::pickListToAddTo(std::move(a), this);
    }

    QPointer<PartnersController> m_c;
    TextEditingController* m_search;
    compact_list::Frame m_f;
    AppliedFiltersList* m_chips = nullptr;
    EmptyStateWidget* m_noHits = nullptr;
    compact_member::BarAction* m_assign = nullptr;
    compact_member::BarAction* m_move = nullptr;
    compact_member::BarAction* m_addToList = nullptr;
    core::Lifetime m_lifetime { this };
};

} // namespace

// ---- The screen ---------------------------------------------------------

struct PartnersScreen::Private {
    QPointer<PartnersController> partners;
    QPointer<PartnerListController> lists;
    core::Lifetime lifetime;
};

PartnersScreen::PartnersScreen(QWidget* parent)
    : CompactTabbedScreen(parent)
    , d(std::make_unique<Private>())
{
    d->partners = core::findOrPut<PartnersController>();
    d->lists = core::findOrPut<PartnerListController>();

    Setup s;
    s.prefix = QStringLiteral("partners");
    s.title = QStringLiteral("Partners");
    s.tabTitles = { QStringLiteral("All Partners"), QStringLiteral("Partner Lists") };
    s.onSelect = [this] {
        if (onSecondTab()) {
            if (d->lists)
                d->lists->toggleSelectionMode();
        } else if (d->partners) {
            d->partners->toggleSelectionMode();
        }
    };
    s.onBack = [this] {
        if (d->partners)
            d->partners->clearSearch();
    };
    s.onTabChanged = [this](int index) {
        if (d->partners && d->partners->partners.state.selectionMode.peek())
            d->partners->clearPartnerSelection();
        if (d->lists && d->lists->lists.state.selectionMode.peek())
            d->lists->toggleSelectionMode();
        // The search of the tab left goes.
        if (index == 1) {
            if (d->partners)
                d->partners->clearSearch();
            if (d->lists && !d->lists->lists.state.isLoading.peek() && d->lists->lists.state.rows.peek().isEmpty())
                d->lifetime.start(d->lists->fetchLists());
        } else if (d->lists) {
            d->lists->onSearchChanged(QString());
        }
    };
    s.onAdd = [this] {
        if (onSecondTab())
            d->lifetime.start(CompactSourceListScreen::createFromSheet(core::findOrPut<PartnerListController>()));
        else
            core::Navigator::instance().to(QStringLiteral("/add-new-partner"));
    };
    s.showSelect = [this] {
        if (onSecondTab())
            return d->lists && (!d->lists->lists.state.rows.peek().isEmpty() || d->lists->lists.state.isLoading.peek());
        return d->partners
            && (!d->partners->partners.state.rows.peek().isEmpty() || d->partners->partners.state.isLoading.peek());
    };
    s.showAdd = [this] {
        if (onSecondTab())
            return d->lists && !d->lists->lists.state.rows.peek().isEmpty()
                && !d->lists->lists.state.selectionMode.peek();
        return d->partners && !d->partners->partners.state.rows.peek().isEmpty()
            && !d->partners->partners.state.selectionMode.peek();
    };
    build(std::move(s), new PartnersCompactTab(d->partners),
        new CompactSourceListsTab(d->lists,
            { QStringLiteral("partnerLists"), QStringLiteral("partnerListRow"),
                QStringLiteral(":/assets/svg/partners_more.svg"), QStringLiteral("No Partner List Yet"),
                QStringLiteral("Create lists to organize and manage your partners better."),
                QStringLiteral("Create Partner List"), QStringLiteral("No partners lists"),
                QStringLiteral("Partner Lists"), QStringLiteral("Partners"),
                QStringLiteral(":/assets/svg/partners_blue.svg"),
                [](qint64 id) -> QWidget* { return new PartnerListDetailScreen(id); },
                QStringLiteral("PartnerListDetailScreen") }));

    const auto onChange = [this](const auto&) { queueButtons(); };
    d->partners->partners.state.rows.changes(d->lifetime, onChange);
    d->partners->partners.state.isLoading.changes(d->lifetime, onChange);
    d->partners->partners.state.selectionMode.changes(d->lifetime, onChange);
    d->lists->lists.state.rows.changes(d->lifetime, onChange);
    d->lists->lists.state.isLoading.changes(d->lifetime, onChange);
    d->lists->lists.state.selectionMode.changes(d->lifetime, onChange);
}

PartnersScreen::~PartnersScreen() = default;
