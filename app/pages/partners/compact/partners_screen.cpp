/*
 * Builds the compact partners page from two tabs: tiles for the partners and a list of the saved
 * partner lists. PartnersCompactTab hands its base one Parts value with the controller's state,
 * the bar actions and the texts, and then supplies the loading, the search, the rows and the
 * delete flow through overrides. Rows, search text and selected ids live in PartnersController;
 * the tab reads them with peek() when it fills its tiles and keeps no copy between fills.
 * PartnersScreen looks up the controllers, creates the tab and passes both to buildWithLists.
 */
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
#include "controller/list/bulk_action.h"
#include "controller/partner_list_controller.h"
#include "controller/partners_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/members/common_business_list.h"
#include "pages/partners/compact/partner_filter_sheet.h"
#include "pages/partners/compact/partner_list_detail_screen.h"
#include "pages/shared/lists/compact_delete_flow.h"
#include "pages/shared/members/compact_member_pickers.h"
#include "pages/shared/members/compact_member_screen.h"
#include "pages/shell/contact_page_links.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Passed by address to askThenDelete, so its signature has to fit that call. With n = 3 the text
// reads "Are you sure you want to delete 3 partner(s)?"; the "(s)" stays for n = 1 as well.
QString compactDeletePartnersText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" partner(s)?");
}

// ---- The partners tab ---------------------------------------------------

class PartnersCompactTab : public CompactMemberTab {
public:
    // Fills Parts completely before the one call to build(), which takes it by move. Several
    // fields are addresses inside the controller (state, search text, chips and their shown flag),
    // so they show its live values and the controller must outlive their use.
    explicit PartnersCompactTab(PartnersController* controller)
        : m_c(controller)
    {
        Parts p;
        p.prefix = QStringLiteral("partners");
        p.controller = controller;
        p.state = &controller->partners.state;
        p.search = &controller->list.state.searchText;
        // Each bar action only starts its task on m_lifetime and returns at once, so the button's
        // handler does not wait for the requests. The flows report the outcome through the success
        // and failure texts they pass on.
        p.actions = { new compact_member::BarAction(QStringLiteral("Bulk Assign"), QStringLiteral("bulkAssign"),
                          [this] { m_lifetime.start(bulkAssign()); }),
            new compact_member::BarAction(QStringLiteral("Move to Teams"), QStringLiteral("moveToTeams"),
                [this] { m_lifetime.start(moveToTeams()); }),
            new compact_member::BarAction(QStringLiteral("Add To List"), QStringLiteral("addToList"),
                [this] { m_lifetime.start(addToList()); }) };
        p.openFilters = [] { PartnerFilterSheet::show(); };
        p.chips = &controller->appliedFilters;
        p.chipsShown = &controller->isFilterApplied;
        p.emptyPicture = QStringLiteral(":/assets/svg/partners_more.svg");
        p.emptyTitle = QStringLiteral("No partners found");
        p.emptyButton = QStringLiteral("Create Partner");
        p.onEmptyButton = [] { core::Navigator::instance().to(QStringLiteral("/add-new-partner")); };
        // Reads state.total when called and not the length of state.rows, because the rows held
        // can be fewer than the total while further pages are still to be loaded.
        p.count = [controller] { return QString::number(controller->partners.state.total.peek()); };
        p.countNoun = QStringLiteral("All Partners");
        build(std::move(p));
    }

private:
    QCoro::Task<bool> load(bool more) override { return ended(m_c->fetchPartners(more)); }
    void searchChanged(const QString& text) override { m_c->onSearchChanged(text); }
    void removeChip(const QString& key, const QVariant& value) override { m_c->removeAppliedFilter(key, value); }
    void clearChips() override { m_c->clearPartnerFilter(); }
    // Swaps the "Create Partner" empty state for a plain one while a search text is set. With no
    // rows and the text "abc", m_f.empty is hidden and m_noHits shown; with no rows and no text,
    // m_f.empty stays. Because this hides m_f.empty itself and then judges by its visibility, that
    // visibility has to be decided afresh before each call: a second run on the hidden widget
    // would take m_noHits away too.
    void syncMore() override
    {
        // Created on the first call and kept for later ones. It is inserted directly after
        // m_f.empty, so whichever of the two is visible takes the same place in the column.
        if (!m_noHits) {
            EmptyStateWidget::Options eo;
            eo.imagePath = QStringLiteral(":/assets/svg/partners_more.svg");
            eo.isPrimaryBtnShow = false;
            eo.isSecondaryBtnShow = false;
            m_noHits = new EmptyStateWidget(QStringLiteral("No partners found"), eo, m_f.column);
            m_noHits->setObjectName(QStringLiteral("partnersNoHits"));
            m_noHits->setMinimumHeight(420);
            m_f.layout->insertWidget(m_f.layout->indexOf(m_f.empty) + 1, m_noHits);
        }
        // A search that finds nothing offers no new partner, and keeps its bar.
        const bool noHits = m_f.empty->isVisible() && !m_c->list.state.searchText.peek().isEmpty();
        m_noHits->setVisible(noHits);
        if (noHits)
            m_f.empty->hide();
    }

    // Adds one tile per held row and removes none, so tiles of an earlier fill have to be gone
    // from m_f.rows before it runs or partners would appear twice. Selection mode and the chosen
    // ids are read once before the loop, so all tiles of one fill agree on them.
    void fillRows() override
    {
        const core::ListState<Partner>& state = m_c->partners.state;
        const bool selecting = state.selectionMode.peek();
        const QList<qint64> chosen = state.selectedIds.peek();
        for (const Partner& p : state.rows.peek()) {
            const qint64 id = p.id;
            CommonBusinessList::Options o;
            o.title = StringCasingExtension::capitalizeWords(p.name);
            o.subtitle = p.businessName;
            o.countsText = QString::number(p.leadsCount.value_or(0)) + QStringLiteral(" Leads");
            // Missing statusCounts and a missing inProgress both count as 0, and 0 leaves the text
            // empty: a count of 3 gives "3 In Progress", while none gives no "0 In Progress".
            const qint64 progress = p.statusCounts ? p.statusCounts->inProgress.value_or(0) : 0;
            o.followUpStatus = progress ? QString::number(progress) + QStringLiteral(" In Progress") : QString();
            o.status = p.type.trimmed();
            o.hideDot = true;
            o.pictureUrl = WebsiteUtils::faviconUrl(p.websiteUrl);
            o.selectionMode = selecting;
            o.selected = chosen.contains(id);
            // The number is trimmed before the test, so a contact made only of blanks leaves
            // onCall unset just as an empty one does.
            if (const QString number = p.contact.trimmed(); !number.isEmpty())
                o.onCall = CommonBusinessList::callAction(number, this);
            o.onMail = CommonBusinessList::mailAction(p.email.trimmed(), p.name);
            o.onTap = tapOf(id, QStringLiteral("/partner-profile"));
            o.onLongPress = longPressOf(id, true);
            // Copied out before o is moved into the tile, so that the property set below does not
            // depend on a moved-from object.
            const bool selected = o.selected;
            auto* tile = new CommonBusinessList(std::move(o), m_f.rows);
            tile->setObjectName(QStringLiteral("partnerTile"));
            // The properties carry the partner's id and selection on the widget itself, since all
            // tiles share one object name.
            tile->setProperty("partnerId", id);
            tile->setProperty("selected", selected);
            m_f.rowsLayout->addWidget(tile);
        }
    }

    // Hands over the address of the selected ids, not a copy, together with the function that
    // words the question for a given count and the controller method that deletes.
    QCoro::Task<> deleteFlow() override
    {
        return compact_delete::askThenDelete(m_c, QStringLiteral("Delete Partners"), &m_c->partners.state.selectedIds,
            &compactDeletePartnersText, &PartnersController::deleteRows, PartnersController::deleteTexts());
    }

    // Runs no request itself: actOnChosen gets the controller method and the two result texts.
    // Only the bar action in the constructor reaches this method, as it does bulkAssign.
    QCoro::Task<> moveToTeams()
    {
        return compact_member::actOnChosen(m_c, &PartnersController::moveToTeams,
            QStringLiteral("Partners moved to teams successfully"), QStringLiteral("Failed to move partners to teams"));
    }

    QCoro::Task<> bulkAssign()
    {
        return compact_member::assignChosenToBusiness(m_c, &PartnersController::bulkAssignToBusiness,
            QStringLiteral("Partners assigned to business successfully"),
            QStringLiteral("Failed to assign partners to business"));
    }

    // The list controller comes from the same lookup the screen uses for its lists tab, while both
    // the fetch of the lists and the adding are methods of PartnersController.
    QCoro::Task<> addToList() override
    {
        return compact_member::addChosenToList(m_c, core::findOrPut<PartnerListController>(),
            &PartnersController::fetchPartnerLists, &PartnersController::addPartnersToList,
            { QStringLiteral("partners"), QStringLiteral("Partners added to list successfully"),
                QStringLiteral("Failed to add partners to list") },
            this);
    }

    // Becomes null if the controller is destroyed. The overrides use it without a test, so the
    // controller has to be alive whenever the base calls them.
    QPointer<PartnersController> m_c;
    // Null until the first syncMore(); afterwards owned by m_f.column, its parent widget.
    EmptyStateWidget* m_noHits = nullptr;
};

} // namespace

// ---- The screen ---------------------------------------------------------

PartnersScreen::PartnersScreen(QWidget* parent)
    : CompactRecordListsScreen(parent)
{
    // The plain pointer serves the setup below; the callbacks capture the QPointer made from it,
    // because they run later.
    PartnersController* partners = core::findOrPut<PartnersController>();
    QPointer<PartnersController> c(partners);
    Setup s;
    s.prefix = QStringLiteral("partners");
    s.title = QStringLiteral("Partners");
    // The titles follow the order of the arguments below: the partners tab first, then the lists.
    s.tabTitles = { QStringLiteral("All Partners"), QStringLiteral("Partner Lists") };
    // The tab is created without a parent and handed over here. The detail screen of a list is not
    // built now: the lambda creates one for the id it is given.
    buildWithLists(std::move(s),
        { partners, &partners->partners.state, [c] { c->toggleSelectionMode(); }, [c] { c->clearSearch(); },
            QStringLiteral("/add-new-partner") },
        new PartnersCompactTab(partners), core::findOrPut<PartnerListController>(),
        { QStringLiteral("partnerLists"), QStringLiteral("partnerListRow"),
            QStringLiteral(":/assets/svg/partners_more.svg"), QStringLiteral("No Partner List Yet"),
            QStringLiteral("Create lists to organize and manage your partners better."),
            QStringLiteral("Create Partner List"), QStringLiteral("No partners lists"), QStringLiteral("Partner Lists"),
            QStringLiteral("Partners"), QStringLiteral(":/assets/svg/partners_blue.svg"),
            [](qint64 id) -> QWidget* { return new PartnerListDetailScreen(id); },
            QStringLiteral("PartnerListDetailScreen") });
}

PartnersScreen::~PartnersScreen() = default;
