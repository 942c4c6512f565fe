#include "pages/partners/compact/partners_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/bottom_sheet/create_list_bottom_sheet.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/bulk_action.h"
#include "controller/business_controller.h"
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
#include "pages/shared/compact_member_screen.h"
#include "pages/shared/contact_page_links.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/toast.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString compactDeletePartnersText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" partner(s)?");
}

void tellAction(bool ok, PartnersController* c, const QString& done, const QString& failed)
{
    if (ok) {
        customSnackBar(done, ToastType::success);
        c->clearPartnerSelection();
        return;
    }
    customSnackBar(c->errorMessage.peek().isEmpty() ? failed : c->errorMessage.peek(), ToastType::failed);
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
        m_assign = new compact_member::BarAction(QStringLiteral("Bulk Assign"), QStringLiteral("bulkAssign"));
        m_move = new compact_member::BarAction(QStringLiteral("Move to Teams"), QStringLiteral("moveToTeams"));
        m_addToList = new compact_member::BarAction(QStringLiteral("Add To List"), QStringLiteral("addToList"));
        auto* actions = new QHBoxLayout;
        actions->setSpacing(8);
        actions->addWidget(m_assign, 1);
        actions->addWidget(m_move, 1);
        actions->addWidget(m_addToList, 1);
        static_cast<QVBoxLayout*>(m_f.selection->layout())->addLayout(actions);
        m_f.layout->addWidget(m_f.selection);
        connect(m_f.selection->deleteButton, &QPushButton::clicked, this, [this] { m_lifetime.start(deleteFlow()); });
        connect(m_f.selection->cancelButton, &QPushButton::clicked, this, [c] {
            if (c)
                c->clearPartnerSelection();
        });
        connect(m_assign, &QPushButton::clicked, this, [this] {
            if (m_assign->live())
                m_lifetime.start(bulkAssign());
        });
        connect(m_move, &QPushButton::clicked, this, [this] {
            if (m_move->live())
                m_lifetime.start(moveToTeams());
        });
        connect(m_addToList, &QPushButton::clicked, this, [this] {
            if (m_addToList->live())
                m_lifetime.start(addToList());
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
            o.onMail = [email, name] {
                if (email.isEmpty())
                    customSnackBar(QStringLiteral("Email Required"), ToastType::failed);
                else
                    contact_actions::launchEmail(email, name);
            };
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
        if (c)
            tellAction(ok, c, QStringLiteral("Partners moved to teams successfully"),
                QStringLiteral("Failed to move partners to teams"));
    }

    QCoro::Task<> bulkAssign()
    {
        QPointer<PartnersController> c(m_c);
        QPointer<BusinessController> b(core::findOrPut<BusinessController>());
        UnifiedPickerOptions<Business> o;
        o.searchHint = QStringLiteral("Search business...");
        // Made before it is awaited: the compiler destroys a temporary of a co_await expression
        // twice, and these callbacks hold guards.
        QCoro::Task<> shown = UnifiedPickerBottomSheet::show<Business>(
            [](const Business& r) { return r.businessName.isEmpty() ? QStringLiteral("Unknown") : r.businessName; },
            [b](qint64 page, QString search) -> QCoro::Task<PickerPage<Business>> {
                PickerPage<Business> out;
                if (!b)
                    co_return out;
                co_return PickerPage<Business>::of(co_await b->fetchBusinessPage(int(page), std::move(search)));
            },
            [](const Business& r) { return r.id; }, true,
            [c](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
                if (!c || ids.isEmpty())
                    co_return std::nullopt;
                const bool ok = co_await c->bulkAssignToBusiness(ids);
                if (c)
                    tellAction(ok, c, QStringLiteral("Partners assigned to business successfully"),
                        QStringLiteral("Failed to assign partners to business"));
                co_return std::nullopt;
            },
            QStringLiteral("Bulk Assign to Business"), std::move(o));
        co_await std::move(shown);
    }

    // "Add List" creates one and opens the picker again so that it can be chosen.
    QCoro::Task<> addToList()
    {
        QPointer<PartnersController> c(m_c);
        QPointer<PartnersCompactTab> self(this);
        auto reopen = std::make_shared<bool>(false);
        UnifiedPickerOptions<LeadList> o;
        o.searchHint = QStringLiteral("Search lists...");
        o.customActionText = QStringLiteral("Add List");
        o.onCustomAction = [reopen] {
            // The picker is the top layer while its own button is pressed.
            QPointer<OverlayLayer> picker = OverlayHost::instance() ? OverlayHost::instance()->topLayer() : nullptr;
            QCoro::connect(CompactSourceListScreen::createFromSheet(core::findOrPut<PartnerListController>()),
                QCoreApplication::instance(), [reopen, picker](bool created) {
                    if (!created)
                        return;
                    *reopen = true;
                    if (picker)
                        picker->close();
                });
        };
        QCoro::Task<> shown = UnifiedPickerBottomSheet::show<LeadList>(
            [](const LeadList& l) {
                return l.recordCount >= 1
                    ? l.name + QStringLiteral(" (") + QString::number(l.recordCount) + QStringLiteral(" partners)")
                    : l.name;
            },
            [c](qint64 page, QString search) -> QCoro::Task<PickerPage<LeadList>> {
                PickerPage<LeadList> out;
                if (!c)
                    co_return out;
                const json::Array rows = co_await c->fetchPartnerLists(int(page), std::move(search));
                for (const json::Value& row : rows)
                    if (row.is_object())
                        out.rows.append(LeadList::fromJson(row.get_object()));
                co_return out;
            },
            [](const LeadList& l) { return l.id; }, false,
            [c](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
                if (!c || ids.isEmpty())
                    co_return std::nullopt;
                const bool ok = co_await c->addPartnersToList(ids.first());
                if (c)
                    tellAction(ok, c, QStringLiteral("Partners added to list successfully"),
                        QStringLiteral("Failed to add partners to list"));
                co_return std::nullopt;
            },
            QStringLiteral("Add to List"), std::move(o));
        co_await std::move(shown);
        if (*reopen && self)
            co_await self->addToList();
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
    PartnersScreen* q = nullptr;
    QPointer<PartnersController> partners;
    QPointer<PartnerListController> lists;
    TabController* tabs = nullptr;
    QStackedWidget* pages = nullptr;
    QToolButton* select = nullptr;
    QToolButton* add = nullptr;
    bool queued = false;
    core::Lifetime lifetime { q };

    bool onLists() const { return tabs->index() != 0; }
    bool hasRows() const
    {
        if (onLists())
            return lists && (!lists->lists.state.rows.peek().isEmpty() || lists->lists.state.isLoading.peek());
        return partners
            && (!partners->partners.state.rows.peek().isEmpty() || partners->partners.state.isLoading.peek());
    }
    bool selecting() const
    {
        return onLists() ? (lists && lists->lists.state.selectionMode.peek())
                         : (partners && partners->partners.state.selectionMode.peek());
    }
    bool empty() const
    {
        return onLists() ? (!lists || lists->lists.state.rows.peek().isEmpty())
                         : (!partners || partners->partners.state.rows.peek().isEmpty());
    }

    void sync()
    {
        select->setVisible(hasRows());
        add->setVisible(!empty() && !selecting());
        add->raise();
    }
    void queue()
    {
        if (queued)
            return;
        queued = true;
        QTimer::singleShot(0, q, [this] {
            queued = false;
            sync();
        });
    }
};

PartnersScreen::PartnersScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("partnersScreen"));
    d->q = this;
    d->partners = core::findOrPut<PartnersController>();
    d->lists = core::findOrPut<PartnerListController>();

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    d->select = compact_member::selectButton();
    connect(d->select, &QToolButton::clicked, this, [this] {
        if (d->onLists()) {
            if (d->lists)
                d->lists->toggleSelectionMode();
        } else if (d->partners) {
            d->partners->toggleSelectionMode();
        }
    });
    auto back = [this] {
        if (d->partners)
            d->partners->clearSearch();
        core::Navigator::instance().back();
    };
    v->addWidget(CustomAppBar::secondary(QStringLiteral("Partners"), { d->select }, back, true, this));
    d->tabs = new TabController(2, this, 0);
    auto* strip = new AppTabBarCommonWidget(
        { QStringLiteral("All Partners"), QStringLiteral("Partner Lists") }, {}, d->tabs, this);
    strip->setObjectName(QStringLiteral("partnersTabBar"));
    v->addWidget(strip);
    d->pages = new QStackedWidget(this);
    d->pages->addWidget(new PartnersCompactTab(d->partners));
    d->pages->addWidget(new CompactSourceListsTab(d->lists,
        { QStringLiteral("partnerLists"), QStringLiteral("partnerListRow"),
            QStringLiteral(":/assets/svg/partners_more.svg"), QStringLiteral("No Partner List Yet"),
            QStringLiteral("Create lists to organize and manage your partners better."),
            QStringLiteral("Create Partner List"), QStringLiteral("No partners lists"), QStringLiteral("Partner Lists"),
            QStringLiteral("Partners"), QStringLiteral(":/assets/svg/partners_blue.svg"),
            [](qint64 id) -> QWidget* { return new PartnerListDetailScreen(id); },
            QStringLiteral("PartnerListDetailScreen") }));
    v->addWidget(d->pages, 1);
    connect(d->tabs, &TabController::indexChanged, this, [this](int index) {
        d->pages->setCurrentIndex(index);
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
        d->queue();
    });

    d->add = compact_member::addFab(this, QStringLiteral("partnersAddFab"));
    connect(d->add, &QToolButton::clicked, this, [this] {
        if (d->onLists())
            d->lifetime.start(CompactSourceListScreen::createFromSheet(core::findOrPut<PartnerListController>()));
        else
            core::Navigator::instance().to(QStringLiteral("/add-new-partner"));
    });

    const auto onChange = [this](const auto&) { d->queue(); };
    d->partners->partners.state.rows.changes(d->lifetime, onChange);
    d->partners->partners.state.isLoading.changes(d->lifetime, onChange);
    d->partners->partners.state.selectionMode.changes(d->lifetime, onChange);
    d->lists->lists.state.rows.changes(d->lifetime, onChange);
    d->lists->lists.state.isLoading.changes(d->lifetime, onChange);
    d->lists->lists.state.selectionMode.changes(d->lifetime, onChange);
    d->sync();
}

PartnersScreen::~PartnersScreen() = default;

TabController* PartnersScreen::tabController() const
{
    return d->tabs;
}

QAbstractButton* PartnersScreen::selectButton() const
{
    return d->select;
}

QAbstractButton* PartnersScreen::addButton() const
{
    return d->add;
}

void PartnersScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}

void PartnersScreen::resizeEvent(QResizeEvent*)
{
    compact_member::placeFab(this, d->add);
}
