/*
 * Builds the desktop leads page: a table with frozen columns, a search row with filters, exports
 * and per-row actions, all over one leads controller. A pick in a dropdown or in the agent
 * selector becomes a set of changes that the controller applies to its filters; the subscription
 * to those filters then updates the dropdowns, rebuilds the selector and places the filters anew.
 * The controls thus repeat what the controller holds instead of deciding it. The constructor must
 * create the toolbar widgets before the first placement, which measures them.
 */
#include "pages/linkedin/tabs/linkedin_leads_tab.h"
#include "utils/shown_text.h"

#include "common_widgets/icons/action_icons.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/linkedin/linkedin_leads_controller.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "pages/linkedin/tabs/linkedin_lead_dialogs.h"
#include "pages/linkedin/tabs/linkedin_leads_table.h"
#include "utils/design_tokens.h"
#include "pages/linkedin/tabs/linkedin_leads_export_flow.h"
#include "utils/plain_text.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {

// A small painted button of the toolbar: an icon and, when given, a label,
// in `color` with a border of the same (outlined) or on a white box.
class LeadToolbarButton : public QAbstractButton {
public:
    // The size is fixed here from the label, so a later setText() would not widen the button.
    // Without a label it is a 34 px square; a label 70 px wide gives 34 + 80 = 114, of which
    // paintEvent leaves 74 for the text.
    LeadToolbarButton(QString icon, QString label, QColor color, QColor border, QString tip, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(std::move(icon))
        , m_color(std::move(color))
        , m_border(std::move(border))
    {
        setText(label);
        setToolTip(plainToolTip(tip));
        setCursor(Qt::PointingHandCursor);
        const int w = label.isEmpty() ? 34 : 34 + int(dt_text_width(label));
        setFixedSize(w, 34);
    }

protected:
    // Must measure with the font that paintEvent draws with, or the label no longer fits its box.
    static qreal dt_text_width(const QString& text)
    {
        return QFontMetricsF(dt::font(13, 500)).horizontalAdvance(text) + 10;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, rect(), 6, Qt::white, m_border);
        // Alone, the 18 px icon is centred: 8 + 18 + 8 = 34. Beside a label it covers 10 to 28,
        // and the text starts at 32.
        icons::paint(p, QRectF(text().isEmpty() ? 8 : 10, 8, 18, 18), m_icon, m_color);
        if (!text().isEmpty()) {
            p.setFont(dt::font(13, 500));
            p.setPen(m_color);
            p.drawText(rect().adjusted(32, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        }
    }

private:
    QString m_icon;
    QColor m_color;
    QColor m_border;
};

// Each pair is the label shown and the value the filter receives. The two may differ in wording,
// as "Messages" and "messaged" do, so neither can be derived from the other.
const QList<LinkedinLeadFilterOption> kStatusOptions { { QStringLiteral("Captured"), QStringLiteral("captured") },
    { QStringLiteral("Enriched"), QStringLiteral("enriched") }, { QStringLiteral("Warmed"), QStringLiteral("warmed") },
    { QStringLiteral("Invite Sent"), QStringLiteral("invite_sent") },
    { QStringLiteral("Connected"), QStringLiteral("connected") },
    { QStringLiteral("Messages"), QStringLiteral("messaged") },
    { QStringLiteral("Replied"), QStringLiteral("replied") },
    { QStringLiteral("Nurturing"), QStringLiteral("nurturing") },
    { QStringLiteral("Meeting Booked"), QStringLiteral("meeting booked") },
    { QStringLiteral("Dormant"), QStringLiteral("dormant") },
    { QStringLiteral("Disqualified"), QStringLiteral("disqualified") } };
const QList<LinkedinLeadFilterOption> kSourceOptions { { QStringLiteral("Build Search"),
                                                           QStringLiteral("build_search") },
    { QStringLiteral("Build Via URL"), QStringLiteral("build_via_url") },
    { QStringLiteral("Post Search"), QStringLiteral("post_search") },
    { QStringLiteral("Invite Via URL"), QStringLiteral("invite_via_url") },
    { QStringLiteral("Grow Page"), QStringLiteral("grow_page") },
    { QStringLiteral("Manual Inbound"), QStringLiteral("manual_inbound") } };
// The bounds stand only in the labels, while the filter receives the word. Editing a number here
// changes the text and not which leads are chosen.
const QList<LinkedinLeadFilterOption> kHotOptions { { QStringLiteral("Warm (31+)"), QStringLiteral("warm") },
    { QStringLiteral("Hot (61+)"), QStringLiteral("hot") },
    { QStringLiteral("Handoff (86+)"), QStringLiteral("handoff") } };
// "Never Contacted" is a choice with a value of its own, unlike "All" in the menu, which removes
// the filter.
const QList<LinkedinLeadFilterOption> kContactOptions { { QStringLiteral("Last 24 Hours"), QStringLiteral("24h") },
    { QStringLiteral("Last 7 Days"), QStringLiteral("7d") }, { QStringLiteral("Last 30 Days"), QStringLiteral("30d") },
    { QStringLiteral("Never Contacted"), QStringLiteral("never") } };

} // namespace

LinkedinLeadFilterDropdown::LinkedinLeadFilterDropdown(QString title, QList<LinkedinLeadFilterOption> options,
    int width, std::function<void(const std::optional<QString>&)> onChanged, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(std::move(title))
    , m_options(std::move(options))
    , m_onChanged(std::move(onChanged))
{
    // Built from the member because the parameter was moved from above; gives names such as
    // "leadFilter:Source".
    setObjectName(QStringLiteral("leadFilter:") + m_title);
    setFixedSize(width, 34);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &LinkedinLeadFilterDropdown::openMenu);
}

// Changes the display without calling m_onChanged, so showFilters can copy the controller's
// filters into the dropdowns without starting another filter change.
void LinkedinLeadFilterDropdown::setCurrent(const std::optional<QString>& value)
{
    m_current = value;
    update();
}

// A value that matches none of the options counts as no choice: the box keeps its plain colours,
// in step with shownText, which then falls back to the title.
bool LinkedinLeadFilterDropdown::hasChoice() const
{
    return std::any_of(m_options.begin(), m_options.end(),
        [this](const LinkedinLeadFilterOption& o) { return m_current && o.value == *m_current; });
}

QString LinkedinLeadFilterDropdown::shownText() const
{
    for (const LinkedinLeadFilterOption& o : m_options)
        if (m_current && o.value == *m_current)
            return o.label;
    return m_title;
}

void LinkedinLeadFilterDropdown::openMenu()
{
    QList<DtMenuItem> items;
    DtMenuItem all;
    all.text = QStringLiteral("All");
    // The empty string stands for "no filter" and is turned back into nullopt when picked, so no
    // option may have an empty value.
    all.value = QString();
    all.checked = !m_current;
    items << all;
    for (const LinkedinLeadFilterOption& o : m_options) {
        DtMenuItem item;
        item.text = o.label;
        item.value = o.value;
        item.checked = m_current && *m_current == o.value;
        items << item;
    }
    DtMenuOptions options;
    // At least 180 px, so the menu may be wider than the dropdown it belongs to: a box of 140
    // still gets a menu of 180.
    options.minWidth = std::max(180, width());
    options.offsetY = 38;
    DtMenu* menu = DtMenu::open(this, items, options);
    if (!menu)
        return;
    QPointer<LinkedinLeadFilterDropdown> self(this);
    connect(menu, &DtMenu::picked, this, [self](const QVariant& value) {
        // Calling an empty std::function throws, so a dropdown made without a callback ignores the
        // pick.
        if (!self || !self->m_onChanged)
            return;
        const QString v = value.toString();
        // m_current is left alone here. The box shows the new choice only when the controller's
        // filters come back through setCurrent.
        self->m_onChanged(v.isEmpty() ? std::nullopt : std::optional(v));
    });
}

void LinkedinLeadFilterDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool chosen = hasChoice();
    const QColor blue = dt::c(tokens::kBrandBlue);
    dt::paintBox(
        p, rect(), 6, Qt::white, chosen ? dt::withAlpha(tokens::kBrandBlue, 0.6) : dt::c(tokens::kLeadCheckBorder));
    const QFont font = dt::font(13, chosen ? 500 : 400);
    p.setFont(font);
    p.setPen(chosen ? blue : dt::c(tokens::kTextOnSurface));
    // The arrow begins 24 px from the right edge, so the 28 px margin keeps a 4 px gap before it.
    // In a box 140 wide the text gets 102 px, and a longer label is elided.
    const QRect textRect = rect().adjusted(10, 0, -28, 0);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
        shown_text::elided(QFontMetrics(font), shownText(), Qt::ElideRight, textRect.width()));
    icons::paint(p, QRectF(width() - 24, 8, 18, 18), QStringLiteral("keyboard_arrow_down"),
        chosen ? blue : dt::c(tokens::kSecondaryGrey));
}

// The page's state behind its d pointer. The widgets are held by plain pointers and belong to
// their Qt parents, so nothing here deletes them except the agent selector, which is replaced on
// each rebuild.
struct LinkedinLeadsTab::Private {
    LinkedinLeadsController* leads = nullptr;
    // May be null, when no such controller is registered or it has gone; each use has to check it.
    QPointer<LinkedinMainController> main;
    LinkedinLeadsTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    QHBoxLayout* filterRow = nullptr;
    QWidget* filterHost = nullptr;
    LinkedinAgentSelectorDesktop* agentSelector = nullptr;
    QList<LinkedinLeadFilterDropdown*> dropdowns;
    QAbstractButton* clearFilter = nullptr;
    QAbstractButton* exportButton = nullptr;
    // The countdowns move while the rows stay.
    QTimer clock;
    QScrollArea* filterScroll = nullptr;
    QWidget* inboundNote = nullptr;
    // The line under the search row that holds the filters when the row has
    // no room for all of them.
    QWidget* filterLine = nullptr;
    // Where the filters are now. placeFilters compares against it and touches the layouts only
    // when the place changes.
    bool filtersBelow = false;
    // Bounds the subscriptions made in the constructor. As the last member it is destroyed first,
    // before the fields that their callbacks read.
    core::Lifetime lifetime;

    explicit Private(QObject* owner)
        : lifetime(owner)
    {
    }

    // Looks in the filtered list first and then in the controller's list state, so an action on a
    // row can still find a lead that has just left the filter. The result is a copy, which stays
    // valid when the lists change.
    std::optional<LinkedinLeadModel> leadOf(qint64 id) const
    {
        for (const LinkedinLeadModel& lead : leads->filteredLeads.peek())
            if (lead.id == id)
                return lead;
        return leads->leads.state.find(id);
    }

    void applyChange(const LeadsFilterOptions::Changes& changes, LinkedinLeadsTab* q)
    {
        // Starts from the filters as they are at the moment of the pick, so changing one dropdown
        // keeps the choices of the others.
        leads->applyFilters(leads->filters.peek().copyWith(changes));
        // A new filter shows its first page.
        Q_UNUSED(q);
    }

    // The selector gets its options at construction, so a change of agents, error or filter is
    // shown by building a new one and swapping it into the same place in the row.
    void rebuildAgentSelector(LinkedinLeadsTab* q)
    {
        const QList<LinkedinAccountModel> agents = main ? main->agents.peek() : QList<LinkedinAccountModel>();
        // Stays empty when the filter names an agent that is not in the list, for example before
        // the agents have arrived; the filter itself is not changed by that.
        std::optional<LinkedinAccountModel> chosen;
        if (const auto id = leads->filters.peek().agentId)
            for (const LinkedinAccountModel& a : agents)
                if (a.id == *id)
                    chosen = a;
        LinkedinAgentSelectorDesktop::Options o;
        o.agents = agents;
        o.selected = chosen;
        o.width = 180;
        o.height = 34;
        o.showSubtitle = false;
        o.showAllOption = true;
        // An empty agent list counts as known only when the main controller exists and reports no
        // error; otherwise the selector is told that the number is not known.
        o.countKnown = main && main->agentsError.peek().isEmpty();
        QPointer<LinkedinLeadsTab> guard(q);
        o.onChanged = [guard](const std::optional<LinkedinAccountModel>& agent) {
            if (!guard)
                return;
            LeadsFilterOptions::Changes c;
            // A choice without an agent passes an empty id, which takes the agent filter off.
            c.agentId = agent ? std::optional<qint64>(agent->id) : std::optional<qint64>();
            guard->d->applyChange(c, guard);
        };
        auto* next = new LinkedinAgentSelectorDesktop(o, filterHost);
        next->setObjectName(QStringLiteral("leadAgentSelector"));
        if (agentSelector) {
            filterRow->replaceWidget(agentSelector, next);
            // Deletion has to wait for the event loop: a pick in the old selector changes the
            // filters, which can lead back here while that selector's own callback is still
            // running.
            agentSelector->deleteLater();
        } else {
            // The first selector goes to index 0, ahead of the dropdowns, which the constructor
            // has already added.
            filterRow->insertWidget(0, next);
        }
        agentSelector = next;
        next->show();
    }

    void showFilters()
    {
        const LeadsFilterOptions f = leads->filters.peek();
        // The order must be the one in which the constructor adds the dropdowns, since they are
        // matched by index. A fifth dropdown needs a fifth value here, or the loop reads past the
        // array.
        const std::optional<QString> values[4] = { f.sdrStatus, f.source, f.hotScore, f.lastContacted };
        for (int i = 0; i < dropdowns.size(); ++i)
            dropdowns[i]->setCurrent(values[i]);
        // Showing or hiding this button changes the room the search row needs, so the filter
        // subscription calls placeFilters after this method.
        clearFilter->setVisible(!f.isEmpty());
    }

    // The filters stay in the search row while every one of them fits there
    // beside the search box, "Clear Filter", the export and Refresh;
    // otherwise they take the line under it, whole, rather than be cut or
    // lie over the buttons.
    void placeFilters(LinkedinLeadsTab* q)
    {
        DtSearchToolbar* toolbar = q->searchToolbar();
        auto* row = qobject_cast<QHBoxLayout*>(toolbar->layout());
        auto* card = toolbar->parentWidget() ? qobject_cast<QBoxLayout*>(toolbar->parentWidget()->layout()) : nullptr;
        // Without the expected layouts there is no place to move the filters to, so they stay
        // where they are.
        if (!row || !card || card->indexOf(toolbar) < 0)
            return;
        const QMargins m = row->contentsMargins();
        // The search box at its full width: the row shares its room between
        // the box and the filters, which must not get less than they need.
        int need = m.left() + m.right() + toolbar->searchBar()->maximumWidth() + filterHost->sizeHint().width()
            + inboundNote->minimumWidth();
        // Counts the search box, the filters and the note, which are always reckoned with; the
        // buttons add themselves below. With "Clear Filter" hidden and the other two shown that
        // makes five widgets and four gaps.
        int shown = 3;
        // isHidden() and not isVisible(): before the window is shown isVisible() is false for
        // every child, and the placement made in the constructor would leave the buttons out.
        for (QWidget* w : { static_cast<QWidget*>(clearFilter), static_cast<QWidget*>(exportButton),
                 static_cast<QWidget*>(toolbar->refreshButton()) })
            if (!w->isHidden()) {
                need += w->width();
                ++shown;
            }
        need += row->spacing() * (shown - 1);
        // The need does not depend on where the filters are at present, so the result cannot swing
        // back and forth at one width. With a need of 1200, a page 1199 wide puts them below and
        // one 1200 wide keeps them in the row.
        const bool below = q->width() < need;
        if (below == filtersBelow)
            return;
        filtersBelow = below;
        if (below) {
            // Made the first time it is needed, then hidden and shown again instead of being
            // rebuilt.
            if (!filterLine) {
                filterLine = new QWidget(toolbar->parentWidget());
                filterLine->setObjectName(QStringLiteral("leadFilterLine"));
                dtFillBackground(filterLine, Qt::white);
                box::row(filterLine, QMargins(m.left(), 0, m.right(), 8));
                card->insertWidget(card->indexOf(toolbar) + 1, filterLine);
            }
            // The buttons keep to the right of the row.
            const int at = row->indexOf(filterScroll);
            row->removeWidget(filterScroll);
            // The stretch takes over the index and the growth of the scroll area. The way back
            // looks for it directly before the note, so nothing may be inserted between the two.
            row->insertStretch(at, 1);
            filterLine->layout()->addWidget(filterScroll);
            filterLine->show();
        } else {
            if (filterLine) {
                filterLine->layout()->removeWidget(filterScroll);
                filterLine->hide();
            }
            const int at = row->indexOf(inboundNote);
            // Removes that stretch, after checking that the item really is a spacer, so that a
            // widget standing there is left alone. takeAt() hands over ownership, hence the
            // delete.
            if (QLayoutItem* gap = at > 0 ? row->itemAt(at - 1) : nullptr; gap && gap->spacerItem())
                delete row->takeAt(at - 1);
            filterScroll->setParent(toolbar);
            // The note's index is read again because it dropped by one if the stretch was removed:
            // from search, stretch, note the row became search, note, and the filters go in at 1.
            row->insertWidget(row->indexOf(inboundNote), filterScroll, 1);
        }
        // setParent() hides a widget, so it has to be shown explicitly after the move.
        filterScroll->show();
    }
};

// The header comes from a lambda called on the spot because the base class is constructed before
// `d` exists.
LinkedinLeadsTab::LinkedinLeadsTab(QWidget* parent)
    : DtWorkspacePage(
        [] {
            Header h;
            h.objectName = QStringLiteral("linkedinLeadsTab");
            h.cardName = QStringLiteral("linkedinLeadsCard");
            h.bodyName = QStringLiteral("linkedinLeadsBody");
            h.embedded = true;
            return h;
        }(),
        parent)
    , d(std::make_unique<Private>(this))
{
    // The main controller is only looked up and may be absent, in which case the selector lists no
    // agents; the leads controller is created if there is none yet.
    d->main = core::find<LinkedinMainController>();
    d->leads = core::findOrPut<LinkedinLeadsController>();
    LinkedinLeadsController* c = d->leads;

    d->model = new LinkedinLeadsTableModel(this);
    d->table = addTable(d->model,
        { QStringLiteral("linkedinLeadsTable"), LinkedinLeadsTableModel::kFrozenColumns,
            LinkedinLeadsTableModel::kFrozenWidth, LinkedinLeadsTableModel::kScrollWidth,
            LinkedinLeadsTableModel::kRowHeight, -1 });
    d->table->setColumnDelegate(LinkedinLeadsTableModel::Name, new DtAvatarDelegate(32, d->table));
    d->clock.setInterval(clockTickMs());
    // Uses the same controller clock as the fill below, so a tick and a fresh page count from the
    // same time.
    connect(&d->clock, &QTimer::timeout, this, [this] { d->model->retime(d->leads->now()); });
    d->clock.start();
    QPointer<LinkedinLeadsTab> guard(this);
    // One delegate per column, each told its column; Name keeps the avatar delegate set above. All
    // of them report to the same handler, where the key names the action.
    for (int column = LinkedinLeadsTableModel::JobTitle; column < LinkedinLeadsTableModel::ColumnCount; ++column) {
        auto* delegate = new LinkedinLeadCellDelegate(column, d->table);
        d->table->setColumnDelegate(column, delegate);
        connect(delegate, &LinkedinLeadCellDelegate::triggered, this, [this](const QString& key, qint64 id) {
            // The lead is found by id and not by row, since rows may have moved or been replaced;
            // a click on a lead that is gone does nothing.
            const std::optional<LinkedinLeadModel> lead = d->leadOf(id);
            if (!lead)
                return;
            if (key == u"chat")
                linkedin_lead_dialogs::openChat(*lead);
            else if (key == u"monitor")
                linkedin_lead_dialogs::openMonitor(*lead);
            else if (key == u"journey")
                linkedin_lead_dialogs::openJourney(*lead);
            else if (key == u"pause")
                QCoro::connect(d->leads->togglePauseLead(*lead), this, [] {});
            else if (key == u"delete")
                deleteRow(id);
        });
    }
    connect(d->table, &DtFrozenTableShell::rowClicked, this, [this](int row) {
        // The row is checked against the rows held now, because it indexes the model's list
        // directly.
        if (row >= 0 && row < d->model->rows().size())
            openLinkedinContactProfile(d->model->rows()[row]);
    });

    Tab tab;
    tab.title = QStringLiteral("Leads");
    tab.list = &c->leads;
    tab.table = d->table;
    tab.model = d->model;
    tab.pages = PagesOf::HeldRows;
    // The count follows the filtered list, the same one that fill cuts its pages from; counting
    // all leads would offer pages with nothing on them.
    tab.shownCount = [c] { return c->filteredLeads.peek().size(); };
    tab.emptyWhenNoneShown = true;
    tab.fill = [c, model = d->model](qsizetype first, qsizetype count, const DtSortState& sort) {
        // Only the page's rows are sorted; a sort never moves a lead to another page.
        QList<LinkedinLeadModel> page = c->filteredLeads.peek().mid(first, count);
        model->setRows(LinkedinLeadsTableModel::sorted(std::move(page), sort.key, sort.ascending), c->now());
    };
    tab.emptyText = QStringLiteral("No leads found");
    tab.emptyIcon = QStringLiteral("people_outline");
    tab.emptyPageText = QStringLiteral("No leads on this page");
    tab.searchHint = QStringLiteral("Search by name...");
    tab.search = [c](const QString& text) { c->onSearchChanged(text); };
    tab.chips = &c->appliedFilters;
    tab.chipsName = QStringLiteral("linkedinLeadChips");
    tab.removeChip = [c](const QString& key, const QVariant& value) { c->removeFilter(key, value); };
    tab.clearChips = [c] { c->clearFilters(); };
    tab.pluralNoun = QStringLiteral("leads");
    tab.singularNoun = QStringLiteral("lead");
    tab.deleteRows = [c](QList<qint64> ids) -> QCoro::Task<> { co_await c->deleteRows(std::move(ids)); };
    addTab(std::move(tab));

    searchToolbar()->searchBar()->setMinimumWidth(160);
    // placeFilters reserves this maximum for the box, so raising it sends the filters to the line
    // below at wider windows too.
    searchToolbar()->searchBar()->setMaximumWidth(260);
    // The filter controls scroll sideways when the window is narrow.
    // Without a bar: the row scrolls with the wheel when the window is too narrow for it.
    auto* scroll = clearScroll(this, QStringLiteral("leadFilterScroll"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The 34 px controls plus the row's margins of 2 above and below.
    scroll->setFixedHeight(38);
    d->filterHost = new QWidget(scroll);
    d->filterHost->setAutoFillBackground(false);
    d->filterRow = box::row(d->filterHost, QMargins(0, 2, 0, 2), 8);
    // `change` writes the one field its dropdown stands for. The callback outlives this
    // constructor, so it holds `change` and the guard by value; the outer lambda may capture by
    // reference because it is called only here.
    const auto addDropdown
        = [&](const QString& title, const QList<LinkedinLeadFilterOption>& options, int width, auto change) {
              auto* box = new LinkedinLeadFilterDropdown(
                  title, options, width,
                  [guard, change](const std::optional<QString>& value) {
                      if (!guard)
                          return;
                      LeadsFilterOptions::Changes changes;
                      change(changes, value);
                      guard->d->applyChange(changes, guard);
                  },
                  d->filterHost);
              d->filterRow->addWidget(box);
              d->dropdowns << box;
          };
    addDropdown(QStringLiteral("SDR Status"), kStatusOptions, 140,
        [](LeadsFilterOptions::Changes& c, const std::optional<QString>& v) { c.sdrStatus = v; });
    addDropdown(QStringLiteral("Source"), kSourceOptions, 140,
        [](LeadsFilterOptions::Changes& c, const std::optional<QString>& v) { c.source = v; });
    addDropdown(QStringLiteral("Hot Score"), kHotOptions, 140,
        [](LeadsFilterOptions::Changes& c, const std::optional<QString>& v) { c.hotScore = v; });
    addDropdown(QStringLiteral("Last Contact"), kContactOptions, 150,
        [](LeadsFilterOptions::Changes& c, const std::optional<QString>& v) { c.lastContacted = v; });
    // Takes up spare width, so the controls stay together at the left.
    d->filterRow->addStretch(1);
    scroll->setWidget(d->filterHost);
    d->filterScroll = scroll;
    // The scroll area fills its content; the toolbar's white shows through.
    d->filterHost->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    // The stretch of 1 is repeated in placeFilters when the filters return to the row; the two
    // should stay equal.
    addToolbarWidget(scroll, 1);
    // The list holds every lead but the inbound ones that came in by
    // themselves (those added by hand read "inbound" under Source), while
    // the dashboard's total counts them all: the page says so, so the two
    // figures are not read as one. In the search row, whole: where the
    // filters take the line below, the row has room for it.
    auto* note = new ElidedLabel(
        QStringLiteral("Inbound leads are listed only when added by hand"), 12, 400, tokens::kSecondaryGrey, this);
    note->setObjectName(QStringLiteral("leadsInboundNote"));
    note->setToolTip(
        QStringLiteral("The dashboard's total leads include every inbound lead; this list shows those added by hand."));
    // Keeps the label from being elided. placeFilters counts this minimum as the note's share of
    // the row.
    note->setMinimumWidth(note->sizeHint().width());
    addToolbarWidget(note);
    d->inboundNote = note;
    // Needs filterHost and filterRow, so it comes after both are made.
    d->rebuildAgentSelector(this);

    auto* clear = new LeadToolbarButton(QStringLiteral("close"), QStringLiteral("Clear Filter"),
        dt::c(tokens::kDangerRed), dt::c(tokens::kDangerRed), QString(), this);
    clear->setObjectName(QStringLiteral("leadClearFilter"));
    connect(clear, &QAbstractButton::clicked, this, [c] { c->clearFilters(); });
    addToolbarWidget(clear);
    d->clearFilter = clear;
    auto* exporter = new LeadToolbarButton(QString::fromLatin1(action_icons::kExport), QString(),
        dt::c(tokens::kSecondaryGrey), dt::c(tokens::kBorderGrey), QStringLiteral("Export selected"), this);
    exporter->setObjectName(QStringLiteral("leadExport"));
    // The set is asked for at the click, so it is the selection of that moment; an empty one is
    // answered by the warning toast of exportLeads.
    connect(exporter, &QAbstractButton::clicked, this,
        [this, c] { QCoro::connect(linkedin_leads_export::exportLeads(c->exportSet(), this), this, [] {}); });
    addToolbarWidget(exporter);
    d->exportButton = exporter;
    // The band's own export: the chosen leads, hidden ones too.
    auto* bandExport = new LeadToolbarButton(QString::fromLatin1(action_icons::kExport), QStringLiteral("Export"),
        dt::c(tokens::kBrandBlue), dt::c(tokens::kBrandBlue), QString(), this);
    bandExport->setObjectName(QStringLiteral("leadBandExport"));
    connect(bandExport, &QAbstractButton::clicked, this,
        [this, c] { QCoro::connect(linkedin_leads_export::exportLeads(c->exportSet(), this), this, [] {}); });
    selectionBar()->addAction(bandExport);

    // The order matters: the first two calls settle whether "Clear Filter" shows and which
    // selector is in the row, and placeFilters measures both.
    c->filters.changes(d->lifetime, [this](const LeadsFilterOptions&) {
        d->showFilters();
        d->rebuildAgentSelector(this);
        d->placeFilters(this);
    });
    if (d->main) {
        d->main->agents.changes(d->lifetime, [this](const QList<LinkedinAccountModel>& agents) {
            d->model->setAgents(agents);
            d->rebuildAgentSelector(this);
        });
        // The error decides whether the selector treats the number of agents as known, so it is
        // rebuilt even when the list stays the same.
        d->main->agentsError.changes(d->lifetime, [this](const QString&) { d->rebuildAgentSelector(this); });
        // The agents already held go in directly; the subscription above takes care of later
        // changes.
        d->model->setAgents(d->main->agents.peek());
    }
    // Comes before the placement because a new "Clear Filter" button counts as shown until this
    // hides it.
    d->showFilters();
    start();
    d->placeFilters(this);
}

// Defined here, where Private is a complete type, as the unique_ptr needs for deleting it.
LinkedinLeadsTab::~LinkedinLeadsTab() = default;

// Runs on each step of a window resize; placeFilters returns early unless the width crosses the
// limit.
void LinkedinLeadsTab::resizeEvent(QResizeEvent* e)
{
    DtWorkspacePage::resizeEvent(e);
    d->placeFilters(this);
}

LinkedinLeadsController* LinkedinLeadsTab::controller() const
{
    return d->leads;
}

LinkedinLeadsTableModel* LinkedinLeadsTab::tableModel() const
{
    return d->model;
}

// Returned by reference so that the 20 s can be changed, but the constructor reads it once: a page
// already built keeps its interval.
int& LinkedinLeadsTab::clockTickMs()
{
    static int ms = 20000;
    return ms;
}

QList<LinkedinLeadFilterDropdown*> LinkedinLeadsTab::filterDropdowns() const
{
    return d->dropdowns;
}

// The pointer holds only until the next rebuild, which replaces the selector, so it should be
// fetched anew after a change of filters or agents.
QWidget* LinkedinLeadsTab::agentSelector() const
{
    return d->agentSelector;
}

QAbstractButton* LinkedinLeadsTab::clearFilterButton() const
{
    return d->clearFilter;
}

// The button in the search row, not the one in the selection band; both export the same set.
QAbstractButton* LinkedinLeadsTab::exportButton() const
{
    return d->exportButton;
}
