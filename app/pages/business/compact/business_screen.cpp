/*
 * Builds the records tab and joins it with the saved lists into one two-tab screen. The tab
 * describes itself to the shared base through a Parts value and then answers the base's virtual
 * calls: loading, searching, drawing rows, deleting and adding to a list. Each of these goes to
 * the one BusinessController that the filter sheet also edits, so filters, chips, rows and
 * selection share the same state. The screen passes that controller and the list controller to
 * buildWithLists(), with callbacks for the selection and search actions and a factory for the page
 * of one list.
 */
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
#include "controller/list/bulk_action.h"
#include "controller/business_controller.h"
#include "controller/business_list_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/business/compact/business_filter_sheet.h"
#include "pages/business/compact/business_list_detail_screen.h"
#include "pages/shared/members/common_business_list.h"
#include "pages/shared/lists/compact_delete_flow.h"
#include "pages/shared/members/compact_member_pickers.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Handed to the delete flow as a function, so the count is put in when the question is asked: 3
// gives "Are you sure you want to delete 3 business(es)?".
QString compactDeleteBusinessText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" business(es)?");
}

// The dial address of a contact number: its digits and "+" only.
QString businessDialNumber(const QString& contact)
{
    // Spaces, dashes and brackets are dropped: "+91 98765-43210" becomes "+919876543210". A "+" is
    // kept wherever it stands, not just in front.
    QString out;
    for (const QChar ch : contact)
        if (ch.isDigit() || ch == u'+')
            out += ch;
    return out.trimmed();
}

// ---- The records tab ------------------------------------------------------

class BusinessCompactTab : public CompactMemberTab {
public:
    // The Parts value carries pointers into the controller's list state, search text and applied
    // filters, not copies, so the tab works on live values and depends on the controller staying
    // alive.
    explicit BusinessCompactTab(BusinessController* controller)
        : m_c(controller)
    {
        Parts p;
        p.prefix = QStringLiteral("business");
        p.controller = controller;
        p.state = &controller->list.state;
        p.search = &controller->list.state.searchText;
        p.addToList = true;
        p.openFilters = [] { BusinessFilterSheet::show(); };
        p.chips = &controller->appliedFilters;
        p.emptyPicture = QStringLiteral(":/assets/svg/company_border.svg");
        p.emptyTitle = QStringLiteral("No business found");
        p.emptyButton = QStringLiteral("Refresh");
        // Shows the total from the list state, which is not the number of rows loaded so far.
        p.count = [controller] { return QString::number(controller->list.state.total.peek()); };
        p.countNoun = QStringLiteral("All Business");
        build(std::move(p));
        // The applying flag lies outside the list state given in Parts, so it needs its own
        // subscription. It queues a refresh, and syncMore() reads the flag.
        controller->isApplyingFilters.changes(m_lifetime, [this](bool) { m_f.queue(); });
    }

private:
    // The flag is passed through to fetchBusiness() unchanged; the tab keeps no paging state of
    // its own.
    QCoro::Task<bool> load(bool more) override { return ended(m_c->fetchBusiness(more)); }
    void searchChanged(const QString& text) override { m_c->onSearchChanged(text); }
    void removeChip(const QString& key, const QVariant& value) override
    {
        // The filter has to be removed before applyFilter() is started, or the list would be asked
        // for with the old value still in it. The task's end needs no handling here, hence the
        // empty callback.
        m_c->removeAppliedFilter(key, value);
        QCoro::connect(m_c->applyFilter(), m_c.data(), [] {});
    }
    void clearChips() override
    {
        QCoro::connect(m_c->clearDealFilterAndReload(), m_c.data(), [] {});
    }
    // Adds just one case to the base's display: while filters are being applied, the placeholder
    // replaces the rows, so results of the previous filters are not shown as the new ones. When
    // the flag is off it changes nothing.
    void syncMore() override
    {
        if (m_c->isApplyingFilters.peek()) {
            m_f.shimmer->show();
            m_f.rows->hide();
        }
    }

    void fillRows() override
    {
        const core::ListState<Business>& state = m_c->list.state;
        // The selection mode and the chosen ids are read once before the loop, so all cards of one
        // pass are built from the same selection.
        const bool selecting = state.selectionMode.peek();
        const QList<qint64> chosen = state.selectedIds.peek();
        for (const Business& b : state.rows.peek()) {
            const qint64 id = b.id;
            CommonBusinessList::Options o;
            o.title = b.businessName;
            o.subtitle = b.user.name;
            o.countsText = QString::number(b.assignedLeadsCount) + QStringLiteral(" Leads");
            o.followUpStatus = b.followUpStatus;
            o.status = b.status;
            // A business without a website passes an empty string here.
            o.pictureUrl = WebsiteUtils::faviconUrl(b.websiteUrl.value_or(QString()));
            o.selectionMode = selecting;
            o.selected = chosen.contains(id);
            // The call action is set only if the contact is more than blanks; otherwise onCall
            // stays unset. The mail action below is set for every row.
            if (!b.user.contact.trimmed().isEmpty())
                o.onCall = CommonBusinessList::callAction(businessDialNumber(b.user.contact), this);
            o.onMail = CommonBusinessList::mailAction(b.user.email.trimmed(), b.user.name);
            o.onTap = tapOf(id, QStringLiteral("/business-profile"));
            o.onLongPress = longPressOf(id);
            auto* card = new CommonBusinessList(std::move(o), m_f.rows);
            // The id is attached as a dynamic property, so a card can be matched to its record
            // from outside.
            card->setProperty("businessId", id);
            m_f.rowsLayout->addWidget(card);
        }
    }

    QCoro::Task<> deleteFlow() override
    {
        // Returns the helper's task directly instead of being a coroutine itself. The helper gets
        // the address of the live selection, not a copy made at this point.
        return compact_delete::askThenDelete(m_c, QStringLiteral("Delete Business"), &m_c->list.state.selectedIds,
            &compactDeleteBusinessText, &BusinessController::deleteRows, BusinessController::deleteTexts());
    }

    QCoro::Task<> addToList() override
    {
        // The list controller is looked up on use, and it is the same shared one the second tab is
        // built with. The member function pointers tell the shared flow how to fetch the lists and
        // how to add the chosen businesses.
        return compact_member::addChosenToList(m_c, core::findOrPut<BusinessListController>(),
            &BusinessController::fetchBusinessLists, &BusinessController::addBusinessToList,
            { QStringLiteral("business"), QStringLiteral("Business added to list successfully"),
                QStringLiteral("Failed to add business to list") },
            this);
    }

    QPointer<BusinessController> m_c;
};

} // namespace

// ---- The screen ---------------------------------------------------------

BusinessScreen::BusinessScreen(QWidget* parent)
    : CompactRecordListsScreen(parent)
{
    BusinessController* records = core::findOrPut<BusinessController>();
    // The callbacks below capture this QPointer, while the setup and the tab take the plain
    // pointer.
    QPointer<BusinessController> c(records);
    Setup s;
    s.prefix = QStringLiteral("business");
    s.title = QStringLiteral("Business");
    s.tabTitles = { QStringLiteral("All Business"), QStringLiteral("Business List") };
    // Each opened list gets a new detail page from the factory near the end of this call. The page
    // is made without a parent, so whoever calls the factory has to take it over.
    buildWithLists(std::move(s),
        { records, &records->list.state, [c] { c->toggleSelectionMode(); }, [c] { c->clearSearch(); },
            QStringLiteral("/add-new-business") },
        new BusinessCompactTab(records), core::findOrPut<BusinessListController>(),
        { QStringLiteral("businessLists"), QStringLiteral("businessListRow"),
            QStringLiteral(":/assets/svg/company_border.svg"), QStringLiteral("No Business List Yet"), QString(),
            QStringLiteral("Create Business List"), QStringLiteral("No business lists "),
            QStringLiteral("Business List"), QStringLiteral("Business"),
            QStringLiteral(":/assets/svg/company_blue.svg"),
            [](qint64 id) -> QWidget* { return new BusinessListDetailScreen(id); },
            QStringLiteral("BusinessListDetailScreen") });
}

BusinessScreen::~BusinessScreen() = default;
