#include "pages/business/compact/business_screen.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/bottom_sheet/create_list_bottom_sheet.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/bulk_action.h"
#include "controller/business_controller.h"
#include "controller/business_list_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/business/compact/business_filter_sheet.h"
#include "pages/business/compact/business_list_detail_screen.h"
#include "pages/business/compact/common_business_list.h"
#include "pages/contacts/compact/contact_action_buttons.h"
#include "pages/shared/compact_delete_flow.h"
#include "pages/shared/compact_member_pickers.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString compactDeleteBusinessText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" business(es)?");
}

// The dial address of a contact number: its digits and "+" only.
QString businessDialNumber(const QString& contact)
{
    QString out;
    for (const QChar ch : contact)
        if (ch.isDigit() || ch == u'+')
            out += ch;
    return out.trimmed();
}

// ---- The records tab ------------------------------------------------------

class BusinessCompactTab : public QWidget {
public:
    explicit BusinessCompactTab(BusinessController* controller)
        : m_c(controller)
        , m_search(new TextEditingController(controller->searchQuery.peek(), this))
    {
        setObjectName(QStringLiteral("businessCompactTab"));
        QPointer<BusinessController> c(controller);
        m_f.sync = [this] { sync(); };
        m_f.build(
            this,
            [this, c] {
                if (c)
                    QCoro::connect(c->refreshBusiness(), this, [this] { m_f.refresh.refreshCompleted(true); });
            },
            [this, c] {
                if (c)
                    QCoro::connect(c->fetchBusiness(true), this, [this] { m_f.refresh.loadComplete(); });
            });
        m_f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
        m_f.addSelectionBar(true);
        m_f.selection->setObjectName(QStringLiteral("businessSelectionBar"));
        connect(m_f.selection->deleteButton, &QPushButton::clicked, this, [this] { m_lifetime.start(deleteFlow()); });
        connect(m_f.selection->cancelButton, &QPushButton::clicked, this, [c] {
            if (c)
                c->clearBusinessSelection();
        });
        connect(m_f.selection->addToList, &QPushButton::clicked, this, [this] {
            if (m_c && !m_c->list.state.selectedIds.peek().isEmpty())
                m_lifetime.start(addToList());
        });
        m_f.search = m_f.makeSearch(
            m_search,
            [c](const QString& text) {
                if (c)
                    c->onSearchChanged(text);
            },
            [] { BusinessFilterSheet::show(); });
        m_f.search->setObjectName(QStringLiteral("businessSearch"));
        m_f.layout->addWidget(m_f.search);
        m_chips = new AppliedFiltersList(
            &controller->appliedFilters,
            [c](const QString& key, const QVariant& value) {
                if (!c)
                    return;
                c->removeAppliedFilter(key, value);
                QCoro::connect(c->applyFilter(), c.data(), [] {});
            },
            [c] {
                if (c)
                    QCoro::connect(c->clearDealFilterAndReload(), c.data(), [] {});
            },
            m_f.column);
        m_chips->setObjectName(QStringLiteral("businessChips"));
        m_f.layout->addWidget(m_chips);
        m_f.shimmer = new TeamListShimmer(8, m_f.column);
        m_f.layout->addWidget(m_f.shimmer);
        EmptyStateWidget::Options eo;
        eo.imagePath = QStringLiteral(":/assets/svg/company_border.svg");
        eo.isPrimaryBtnShow = true;
        eo.buttonText = QStringLiteral("Refresh");
        eo.onButtonPressed = [this, c] {
            if (c)
                m_lifetime.start(c->refreshBusiness());
        };
        eo.isSecondaryBtnShow = false;
        m_f.empty = new EmptyStateWidget(QStringLiteral("No business found"), eo, m_f.column);
        m_f.empty->setObjectName(QStringLiteral("businessEmpty"));
        m_f.empty->setMinimumHeight(420);
        m_f.layout->addWidget(m_f.empty);
        m_f.addFailure([this, c] {
            if (c)
                m_lifetime.start(c->refreshBusiness());
        });
        m_f.addCount([c] { return c ? QString::number(c->list.state.total.peek()) : QStringLiteral("0"); },
            QStringLiteral("All Business"));
        m_f.count->setObjectName(QStringLiteral("businessCount"));
        m_f.addRows();

        const auto onChange = [this](const auto&) { m_f.queue(); };
        m_f.watch(controller->list.state, m_lifetime);
        controller->appliedFilters.changes(m_lifetime, onChange);
        controller->isApplyingFilters.changes(m_lifetime, onChange);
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
        const core::ListState<Business>& state = m_c->list.state;
        const bool selecting = state.selectionMode.peek();
        m_f.showState(state);
        if (m_c->isApplyingFilters.peek()) {
            m_f.shimmer->show();
            m_f.rows->hide();
        }
        // A search with no hits keeps its bar, so it can be cleared in place.
        m_f.search->setVisible(!selecting);
        m_chips->setVisible(!selecting && !m_c->appliedFilters.peek().isEmpty());
        fillRows();
    }

    void fillRows()
    {
        const core::ListState<Business>& state = m_c->list.state;
        const bool selecting = state.selectionMode.peek();
        const QList<qint64> chosen = state.selectedIds.peek();
        if (!m_f.changedRows(state.rows.peek(), selecting, chosen))
            return;
        m_f.clearRows();
        QPointer<BusinessController> c(m_c);
        QPointer<QWidget> page(this);
        for (const Business& b : state.rows.peek()) {
            const qint64 id = b.id;
            CommonBusinessList::Options o;
            o.title = b.businessName;
            o.subtitle = b.user.name;
            o.countsText = QString::number(b.assignedLeadsCount) + QStringLiteral(" Leads");
            o.followUpStatus = b.followUpStatus;
            o.status = b.status;
            o.pictureUrl = WebsiteUtils::faviconUrl(b.websiteUrl.value_or(QString()));
            o.selectionMode = selecting;
            o.selected = chosen.contains(id);
            if (!b.user.contact.trimmed().isEmpty()) {
                const QString number = businessDialNumber(b.user.contact);
                o.onCall = [number, page] {
                    if (!number.isEmpty() && page)
                        LinkLauncher::phone(number, page);
                };
            }
            const QString email = b.user.email.trimmed();
            const QString name = b.user.name;
            o.onMail = [email, name] { contact_actions::launchEmailOrTellMissing(email, name); };
            o.onTap = [c, id] {
                if (!c)
                    return;
                if (c->list.state.selectionMode.peek()) {
                    c->toggleBusinessSelection(id);
                    return;
                }
                QVariantMap args;
                args.insert(QStringLiteral("id"), id);
                core::Navigator::instance().to(QStringLiteral("/business-profile"), args);
            };
            o.onLongPress = [c, id] {
                if (!c)
                    return;
                if (!c->list.state.selectionMode.peek())
                    c->list.state.setSelectionMode(true);
                c->toggleBusinessSelection(id);
            };
            auto* card = new CommonBusinessList(std::move(o), m_f.rows);
            card->setProperty("businessId", id);
            m_f.rowsLayout->addWidget(card);
        }
    }

    QCoro::Task<> deleteFlow()
    {
        return compact_delete::askThenDelete(m_c, QStringLiteral("Delete Business"), &m_c->list.state.selectedIds,
            &compactDeleteBusinessText, &BusinessController::deleteSelectedBusiness, BusinessController::deleteTexts());
    }

    QCoro::Task<> addToList()
    {
        QPointer<BusinessController> c(m_c);
        compact_member::AddToList a;
        a.countNoun = QStringLiteral("business");
        a.lists = core::findOrPut<BusinessListController>();
        a.fetchLists = [c](int page, QString search) -> QCoro::Task<json::Array> {
            if (!c)
                co_return json::Array();
            co_return co_await c->fetchBusinessLists(page, std::move(search));
        };
        a.add = [c](qint64 listId) -> QCoro::Task<> {
            if (!c)
                co_return;
            const bool ok = co_await c->addBusinessToList(listId);
            if (c
                && compact_member::tell(ok, QStringLiteral("Business added to list successfully"),
                    QStringLiteral("Failed to add business to list"), c->errorMessage.peek()))
                c->clearBusinessSelection();
        };
        return compact_member::pickListToAddTo(std::move(a), this);
    }

    QPointer<BusinessController> m_c;
    TextEditingController* m_search;
    compact_list::Frame m_f;
    AppliedFiltersList* m_chips = nullptr;
    core::Lifetime m_lifetime { this };
};

} // namespace

// ---- The screen ---------------------------------------------------------

struct BusinessScreen::Private {
    QPointer<BusinessController> records;
    QPointer<BusinessListController> lists;
    core::Lifetime lifetime;
};

BusinessScreen::BusinessScreen(QWidget* parent)
    : CompactTabbedScreen(parent)
    , d(std::make_unique<Private>())
{
    d->records = core::findOrPut<BusinessController>();
    d->lists = core::findOrPut<BusinessListController>();

    Setup s;
    s.prefix = QStringLiteral("business");
    s.title = QStringLiteral("Business");
    s.tabTitles = { QStringLiteral("All Business"), QStringLiteral("Business List") };
    s.onSelect = [this] {
        if (onSecondTab()) {
            if (d->lists)
                d->lists->toggleSelectionMode();
        } else if (d->records) {
            d->records->toggleSelectionMode();
        }
    };
    s.onBack = [this] {
        if (d->records)
            d->records->clearSearch();
    };
    s.onTabChanged = [this](int index) {
        if (d->records && d->records->list.state.selectionMode.peek())
            d->records->clearBusinessSelection();
        if (d->lists && d->lists->lists.state.selectionMode.peek())
            d->lists->toggleSelectionMode();
        // The search of the tab left goes.
        if (index == 1) {
            if (d->records)
                d->records->clearSearch();
            if (d->lists && !d->lists->lists.state.isLoading.peek() && d->lists->lists.state.rows.peek().isEmpty())
                d->lifetime.start(d->lists->fetchLists());
        } else if (d->lists) {
            d->lists->clearSearch();
        }
    };
    s.onAdd = [this] {
        if (onSecondTab())
            d->lifetime.start([]() -> QCoro::Task<> {
                co_await CompactSourceListScreen::createFromSheet(core::findOrPut<BusinessListController>());
            }());
        else
            core::Navigator::instance().to(QStringLiteral("/add-new-business"));
    };
    s.showSelect = [this] {
        if (onSecondTab())
            return d->lists && (!d->lists->lists.state.rows.peek().isEmpty() || d->lists->lists.state.isLoading.peek());
        return d->records && (!d->records->businesses.peek().isEmpty() || d->records->list.state.isLoading.peek());
    };
    s.showAdd = [this] {
        if (onSecondTab())
            return d->lists && !d->lists->lists.state.rows.peek().isEmpty()
                && !d->lists->lists.state.selectionMode.peek();
        return d->records && !d->records->businesses.peek().isEmpty() && !d->records->list.state.selectionMode.peek();
    };
    build(std::move(s), new BusinessCompactTab(d->records),
        new CompactSourceListsTab(d->lists,
            { QStringLiteral("businessLists"), QStringLiteral("businessListRow"),
                QStringLiteral(":/assets/svg/company_border.svg"), QStringLiteral("No Business List Yet"), QString(),
                QStringLiteral("Create Business List"), QStringLiteral("No business lists "),
                QStringLiteral("Business List"), QStringLiteral("Business"),
                QStringLiteral(":/assets/svg/company_blue.svg"),
                [](qint64 id) -> QWidget* { return new BusinessListDetailScreen(id); },
                QStringLiteral("BusinessListDetailScreen") }));

    const auto onChange = [this](const auto&) { queueButtons(); };
    d->records->businesses.changes(d->lifetime, onChange);
    d->records->list.state.isLoading.changes(d->lifetime, onChange);
    d->records->list.state.selectionMode.changes(d->lifetime, onChange);
    d->lists->lists.state.rows.changes(d->lifetime, onChange);
    d->lists->lists.state.isLoading.changes(d->lifetime, onChange);
    d->lists->lists.state.selectionMode.changes(d->lifetime, onChange);
}

BusinessScreen::~BusinessScreen() = default;
