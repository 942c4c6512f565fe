/*
 * Builds a scrolling page that shows the desktop list and table widgets with sample data, and
 * picks which developer gallery to create from an environment variable. One state object, owned by
 * the page, holds the filter values, the paging position and the table model; widgets are given
 * pointers to its fields and callbacks that change it. Filter edits reach the chip bars only when
 * applyFilters rebuilds the applied list. The drawers and dialogs are opened through the
 * table_kit_gallery functions, which take the page widget. The galleries that do not use the root
 * view get an overlay host here if none exists yet.
 */
#include "pages/dev/phone_forms_gallery.h"
#include "pages/dev/table_kit_gallery.h"
#include "utils/app_clock.h"

#include "common_widgets/icons/action_icons.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "pages/dev/auth_compact_gallery.h"
#include "pages/dev/campaign_screens_gallery.h"
#include "pages/dev/company_screens_gallery.h"
#include "pages/dev/brain_screens_gallery.h"
#include "pages/dev/business_screens_gallery.h"
#include "pages/dev/partner_screens_gallery.h"
#include "pages/dev/contact_screens_gallery.h"
#include "pages/dev/email_agent_gallery.h"
#include "pages/dev/find_leads_gallery.h"
#include "pages/dev/import_screens_gallery.h"
#include "pages/dev/invite_screens_gallery.h"
#include "pages/dev/invoice_screens_gallery.h"
#include "pages/dev/meta_ads_gallery.h"
#include "pages/dev/outreach_tabs_gallery.h"
#include "pages/dev/outreach_agent_gallery.h"
#include "pages/dev/linkedin_gallery.h"
#include "pages/dev/deal_forms_gallery.h"
#include "pages/dev/deal_screens_gallery.h"
#include "pages/dev/meeting_screens_gallery.h"
#include "pages/dev/lead_screens_gallery.h"
#include "pages/dev/task_screens_gallery.h"
#include "pages/dev/teams_gallery.h"
#include "pages/dev/workflow_analysis_gallery.h"
#include "pages/dev/workflow_screens_gallery.h"
#include "pages/dev/template_screens_gallery.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/applied_filters_bar.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/desktop_list_scaffold.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/desktop/multi_select_picker_dialog.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "core/observable.h"
#include "pages/dev/table_kit_sample.h"
#include "utils/toast.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace {

// Sample user for the owner filters and the picker. Those widgets identify a user by the id
// written as a decimal string, while the applied filters carry the id as a number.
struct Owner {
    int id = 0;
    QString name;
};

// Ids follow the position in the array, starting at 1, so the 35 names get ids 1 to 35. Other code
// depends on that order: the initial ownerKey "2" means the second name, so reordering the array
// changes who is preselected.
QList<Owner> allOwners()
{
    static const char* const names[] = { "Priya Raman", "Daniel Okafor", "Marta Kowalczyk", "Luis Fernandez",
        "Hannah Lindqvist", "Tobias Brandt", "Aiko Tanaka", "Samuel Mensah", "Clara Duarte", "Noah Feldman",
        "Leila Haddad", "Oskar Nilsson", "Beatriz Souza", "Ravi Menon", "Freya Holm", "Mateo Ruiz", "Ingrid Solberg",
        "Kwame Asante", "Sofia Marino", "Elias Weber", "Yara Nasser", "Hugo Lambert", "Anika Joshi", "Felix Braun",
        "Nadia Petrova", "Omar Sayed", "Lucia Romero", "Jasper Vos", "Mina Park", "Ruben Costa", "Zara Qureshi",
        "Emil Jansen", "Talia Cohen", "Viktor Hale", "Greta Lund" };
    QList<Owner> out;
    int id = 1;
    for (const char* n : names)
        out.append({ id++, QString::fromUtf8(n) });
    return out;
}

// A stand-in loader: ten owners a page after a short wait, filtered by name.
QCoro::Task<QList<Owner>> fetchOwners(int page, QString search)
{
    // Both parameters are taken by value, so the coroutine frame keeps its own copy of search
    // across this wait, whatever happens to the caller's string.
    co_await QCoro::sleepFor(std::chrono::milliseconds(120));
    QList<Owner> matching;
    for (const Owner& o : allOwners())
        if (search.isEmpty() || o.name.contains(search, Qt::CaseInsensitive))
            matching << o;
    // Pages count from 1. With no search text, page 1 takes positions 0 to 9 and page 4 starts at
    // 30 and returns the last five. Page 5 starts past the end, where mid gives an empty list.
    co_return matching.mid((page - 1) * 10, 10);
}

const QStringList kCallStatuses = { QStringLiteral("Not Called"), QStringLiteral("Interested"),
    QStringLiteral("Call Back"), QStringLiteral("Not Interested") };
const QStringList kCountries = { QStringLiteral("Australia"), QStringLiteral("Canada"), QStringLiteral("India"),
    QStringLiteral("Japan"), QStringLiteral("Kenya"), QStringLiteral("Netherlands"), QStringLiteral("Portugal"),
    QStringLiteral("United States") };
// Raw keys, kept in this form in the state and in the applied filters. The filter drawer derives a
// readable label from them only for display.
const QStringList kSources = { QStringLiteral("website"), QStringLiteral("referral"), QStringLiteral("trade_show"),
    QStringLiteral("linkedin"), QStringLiteral("cold_call"), QStringLiteral("import") };

// Short dollar label for the revenue slider. Millions are rounded to tenths by scaling first:
// 1,250,000 / 100,000 = 12.5, which rounds to 13 and prints "$1.3M". Thousands are rounded to
// whole units, so 2,500 gives "$3K", and 640 stays "$640".
QString money(double x)
{
    if (x >= 1000000)
        return QStringLiteral("$") + QString::number(std::round(x / 100000) / 10, 'f', 1) + QStringLiteral("M");
    if (x >= 1000)
        return QStringLiteral("$") + QString::number(std::round(x / 1000), 'f', 0) + QStringLiteral("K");
    return QStringLiteral("$") + QString::number(std::round(x), 'f', 0);
}

// Everything the page's widgets share. The filter fields hold what is being edited, and applied
// holds the list the chip bars show; the two agree only after applyFilters has run, so code that
// changes a filter field must call it for the chips to follow.
class TableKitGalleryState : public QObject {
public:
    explicit TableKitGalleryState(QObject* parent)
        : QObject(parent)
    {
    }

    TextEditingController search { this };
    TextEditingController nameFilter { this };
    TextEditingController createdFrom { QStringLiteral("2024-03-01"), this };
    TextEditingController createdTo { this };
    core::Rx<QString> callStatus { QStringLiteral("Interested") };
    core::Rx<std::optional<QString>> country;
    // Holds an Owner id as text, because the single-select row compares string keys. An empty
    // string means no owner is chosen.
    core::Rx<QString> ownerKey { QStringLiteral("2") };
    core::RxList<Owner> owners;
    core::Rx<QString> sources { QStringLiteral("website,referral") };
    core::Rx<std::optional<QDate>> meetingFrom { QDate(2024, 5, 1) };
    core::Rx<std::optional<QDate>> meetingTo;
    core::Rx<RangeValues> employees { RangeValues { 200, 5000 } };
    core::Rx<RangeValues> revenue { RangeValues { 0, 25000000 } };
    core::RxList<AppliedFilter> applied;
    // Matches the count on the "All Contacts" tab. At the initial 500 rows a page it makes 25
    // pages, the last one with 480 rows, although the table itself holds only sample records.
    core::Rx<int> total { 12480 };
    table_kit_sample::Model model;
    int page = 1;
    int pageSize = 500;
    bool isGrid = false;
    int tab = 0;

    // Rebuilds the applied list from scratch, in a fixed order, so no entry can be left over from
    // an earlier state. Each entry has a key, the text to show and the value that removeFilter
    // gets back. ownerKey, the meeting dates and the two ranges add no entry.
    void applyFilters()
    {
        QList<AppliedFilter> out;
        if (!nameFilter.text().isEmpty())
            out.append({ QStringLiteral("name"), nameFilter.text(), nameFilter.text() });
        if (!callStatus.peek().isEmpty())
            out.append({ QStringLiteral("call_status"), callStatus.peek(), callStatus.peek() });
        if (country.peek())
            out.append({ QStringLiteral("country"), *country.peek(), *country.peek() });
        // Owners and sources give one entry per chosen item, all under the same key, so a single
        // item can be removed through its value. An owner shows the name but carries the id.
        for (const Owner& o : owners.peek())
            out.append({ QStringLiteral("assigned_to_user"), o.name, o.id });
        for (const QString& s : FilterCsvMultiSelectRow::currentList(sources.peek()))
            out.append({ QStringLiteral("source"), s, s });
        if (!createdFrom.text().isEmpty())
            out.append({ QStringLiteral("created_after"), createdFrom.text(), createdFrom.text() });
        if (!createdTo.text().isEmpty())
            out.append({ QStringLiteral("created_before"), createdTo.text(), createdTo.text() });
        applied.assign(out);
    }

    // Resets the editable values but leaves applied alone, so a caller that wants the chips to
    // disappear must run applyFilters afterwards. The clear handlers of both chip bars do so; the
    // drawer's clear action does not, and there the chips stay until Apply is pressed.
    void clearFilters()
    {
        nameFilter.clear();
        createdFrom.clear();
        createdTo.clear();
        callStatus = QString();
        country = std::nullopt;
        ownerKey = QString();
        owners.clear();
        sources = QString();
        meetingFrom = std::nullopt;
        meetingTo = std::nullopt;
        // A range has no empty value, so cleared means the full span. These limits repeat the
        // slider limits given in filterBody and must change together with them.
        employees = RangeValues { 0, 10000 };
        revenue = RangeValues { 0, 100000000 };
    }

    // Undoes one applied entry. The keys must be spelled as applyFilters writes them; an unknown
    // key changes no filter, and the list is simply rebuilt. The value matters only for owners and
    // sources, where several entries share a key.
    void removeFilter(const QString& key, const QVariant& value)
    {
        if (key == QLatin1String("name"))
            nameFilter.clear();
        else if (key == QLatin1String("call_status"))
            callStatus = QString();
        else if (key == QLatin1String("country"))
            country = std::nullopt;
        else if (key == QLatin1String("assigned_to_user"))
            owners.removeIf([&value](const Owner& o) { return o.id == value.toInt(); });
        else if (key == QLatin1String("source")) {
            // The sources live in one comma-separated string, so it is split, filtered and joined
            // again. Removing "website" from "website,referral" leaves "referral", and removing
            // the last source leaves an empty string.
            QStringList list = FilterCsvMultiSelectRow::currentList(sources.peek());
            list.removeAll(value.toString());
            sources = list.join(u',');
        } else if (key == QLatin1String("created_after"))
            createdFrom.clear();
        else if (key == QLatin1String("created_before"))
            createdTo.clear();
        // Comes last because it replaces the applied list. By now key and value have been used, so
        // it does not matter if they refer to an element of the old list.
        applyFilters();
    }
};

// A null gallery, which a cleared QPointer yields, gives null instead of a lookup, so callers must
// test the result.
TableKitGalleryState* stateOf(QWidget* gallery)
{
    return gallery ? gallery->findChild<TableKitGalleryState*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    QLabel* l = dt::label(text, 13, 700, tokens::kSecondaryGrey, parent);
    l->setContentsMargins(24, 18, 24, 8);
    return l;
}

// Places widgets that were created without a parent; adding them to the layout hands them to the
// host. The closing stretch takes the spare width, which keeps the widgets together at the left
// instead of spreading them out.
QWidget* rowOfTableKitGallery(const QList<QWidget*>& widgets, QWidget* parent, int spacing = 12)
{
    auto* host = new QWidget(parent);
    auto* row = box::row(host, QMargins(24, 0, 24, 0), spacing);
    for (QWidget* w : widgets)
        row->addWidget(w, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return host;
}

// Builds the filter drawer's content directly on the state's fields. There is no draft copy to
// throw away, so the Apply button's work is to close the drawer and rebuild the applied list. The
// state must outlive the drawer, since the rows hold plain pointers into it.
QWidget* filterBody(TableKitGalleryState* s)
{
    auto* body = new FilterDrawerBody(QStringLiteral("Filter"), [s] { s->clearFilters(); }, {});
    QPointer<FilterDrawerBody> guard(body);
    // The button belongs to the body, so its action holds the body weakly rather than by a plain
    // pointer. applyFilters uses only the state and therefore still runs when the body is already
    // gone.
    body->header()->applyButton()->setAction([s, guard] {
        if (guard)
            closeFilterDrawer(guard);
        s->applyFilters();
    });
    body->addRow(new FilterTextRow(QStringLiteral("Name"), &s->nameFilter));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Call Status"), kCallStatuses, &s->callStatus));
    body->addRow(new FilterNullableSingleSelectRow(QStringLiteral("Country"), kCountries, &s->country));
    // Offers the first six owners, ids 1 to 6. The last function turns an owner into the key
    // stored in ownerKey, so its format must stay the plain decimal id for the initial "2" to
    // match.
    body->addRow(FilterDynamicSingleSelectRow::create<Owner>(
        QStringLiteral("Created By"), allOwners().mid(0, 6), &s->ownerKey, [](const Owner& o) { return o.name; },
        [](const Owner& o) { return QString::number(o.id); }));
    // Unlike the row above, this one is given a loader instead of a list, and it stores whole
    // Owner values, from which applyFilters takes both the name and the id.
    body->addRow(new FilterMultiSelectRow<Owner>(
        QStringLiteral("Assigned To"), &s->owners, [](const Owner& o) { return o.name; }, &fetchOwners,
        [](const Owner& o) { return QString::number(o.id); }));
    // Underscores become spaces and only the first letter is raised, so "trade_show" reads "Trade
    // show". The state keeps the raw key.
    body->addRow(new FilterCsvMultiSelectRow(
        QStringLiteral("Lead Source"), kSources, &s->sources, [](const QString& o) -> QString {
            QString t = o;
            t.replace(u'_', u' ');
            return t.left(1).toUpper() + t.mid(1);
        }));
    body->addRow(new FilterDateRangeRow(QStringLiteral("Created On"), &s->createdFrom, &s->createdTo));
    body->addRow(new FilterDateTimeRangeRow(QStringLiteral("Meeting Date"), &s->meetingFrom, &s->meetingTo));
    body->addRow(new FilterRangeSliderRow(QStringLiteral("Employees"), &s->employees, 0, 10000, 100));
    body->addRow(new FilterRangeSliderRow(QStringLiteral("Revenue"), &s->revenue, 0, 100000000, 100, &money));
    return body;
}

// Builds a sample edit form that exercises validation and the saving state without storing
// anything. It uses no gallery state, so each opening starts again from the values written here.
QWidget* editForm()
{
    auto* form = new EditDrawerForm(QStringLiteral("Edit Business Details"), QStringLiteral("SAVE"), {}, {});
    QPointer<EditDrawerForm> guard(form);
    // The controllers are children of the form and are deleted with it. The text fields receive
    // them as plain pointers.
    auto* name = new TextEditingController(QStringLiteral("Harbor & Pine Trading Co."), form);
    // This address fails its validator on purpose of the sample text: the part after the "@" is
    // "harborpine", which has no dot. The first press of Save therefore stops at the e-mail error
    // until the text is changed.
    auto* email = new TextEditingController(QStringLiteral("accounts@harborpine"), form);
    auto* notes = new TextEditingController(form);
    form->header()->closeButton()->setAction([guard] {
        if (guard)
            closeDesktopEditDrawer(guard);
    });
    form->addField(QStringLiteral("Business Name"), true,
        new DrawerTextField({ name, QStringLiteral("Enter business name"), TextInputType::text,
            [](const QString& t) -> std::optional<QString> {
                if (t.trimmed().isEmpty())
                    return QStringLiteral("Business name is required");
                return std::nullopt;
            },
            1, form->form() }));
    form->addField(QStringLiteral("Email"), true,
        new DrawerTextField({ email, QStringLiteral("Enter email"), TextInputType::emailAddress,
            [](const QString& t) -> std::optional<QString> {
                if (!t.contains(u'@') || !t.section(u'@', 1).contains(u'.'))
                    return QStringLiteral("Enter a valid email address");
                return std::nullopt;
            },
            1, form->form() }));
    form->addField(QStringLiteral("Description"), false,
        new DrawerTextField(
            { notes, QStringLiteral("Write a short description"), TextInputType::multiline, {}, 3, form->form() }));
    form->addField(QStringLiteral("Country"), false,
        new DrawerPickerField<QString>(
            QStringLiteral("Portugal"), QStringLiteral("Select country"), kCountries, [](const QString&) {}));
    form->addSection(QStringLiteral("Duration"));
    auto* start = new DrawerDateField({ QStringLiteral("2024-06-03"), QStringLiteral("Start date"), QDate(2024, 6, 3),
        QDate(2020, 1, 1), QDate(2030, 12, 31), {} });
    auto* end = new DrawerDateField({ QStringLiteral("   "), QStringLiteral("End date"), app_clock::today(),
        QDate(2020, 1, 1), QDate(2030, 12, 31), {} });
    form->addField(QStringLiteral("Start Date"), true, start);
    form->addField(QStringLiteral("End Date"), false, end);
    // Drops every connection made from the button's signals before the new action is set. Run
    // after setAction, it could take the new action away as well. The cast below makes the lookup
    // of setAction start in DtButtonBase instead of the button's own class.
    form->header()->saveButton()->disconnect();
    static_cast<DtButtonBase*>(form->header()->saveButton())->setAction([guard] {
        if (!guard || !guard->form()->validate())
            return;
        // Reached only when all validators pass. Nothing is sent, so the action ends by turning
        // the saving state on.
        guard->setSaving(true);
    });
    return form;
}

// Assembles the page from top to bottom in the order the widgets appear. The order of some steps
// matters: the state comes before the widgets that point into it, and the table's first selection
// is made before the selection bar starts to listen.
QWidget* buildGallery(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("tableKitGallery"));
    dtFillBackground(page, dt::c(tokens::kGalleryBackground));
    // A child of the page, so the page owns it. The callbacks below capture it as a plain pointer
    // because they belong to widgets inside the same page.
    auto* s = new TableKitGalleryState(page);
    auto* outer = box::column(page, QMargins(0, 0, 0, 0));
    auto* area = new QScrollArea(page);
    area->setObjectName(QStringLiteral("galleryScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    outer->addWidget(area);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("galleryContent"));
    dtFillBackground(content, dt::c(tokens::kGalleryBackground));
    auto* col = box::column(content, QMargins(0, 0, 0, 24), 0);
    area->setWidget(content);

    // Header, tabs, toolbar and chips, as a list screen stacks them.
    QPointer<QWidget> guard(page);
    auto* header
        = new DtListHeader(QStringLiteral("Contacts"), QStringLiteral("Every widget of the desktop list and table kit"),
            { new DtSecondaryButton(QString::fromLatin1(action_icons::kExport), QStringLiteral("Export"),
                  [] { customSnackBar(QStringLiteral("Export pressed")); }),
                new DtPrimaryButton(QStringLiteral("add"), QStringLiteral("Add New"),
                    [guard] { table_kit_gallery::openEditDrawer(guard); }) });
    dtFillBackground(header, Qt::white);
    col->addWidget(header);
    // The strip's callback needs the strip, which does not exist yet while the callback is being
    // passed to its constructor. The shared QPointer is captured now and filled in after
    // construction; until then, and once the strip is deleted, it reads null and the update is
    // skipped. The footer and the view toggle use the same arrangement.
    auto tabsRef = std::make_shared<QPointer<DtTabStrip>>();
    auto* tabs = new DtTabStrip({ { QStringLiteral("All Contacts"), 12480 }, { QStringLiteral("My Contacts"), 3 },
                                    { QStringLiteral("Contact List"), 0 }, { QStringLiteral("Device"), std::nullopt } },
        s->tab, [s, tabsRef](int i) {
            s->tab = i;
            if (*tabsRef)
                (*tabsRef)->setSelectedIndex(i);
        });
    *tabsRef = tabs;
    tabs->setObjectName(QStringLiteral("galleryTabs"));
    col->addWidget(tabs);
    auto* search = new DtSearchToolbar({ &s->search, {}, QStringLiteral("Search by name, email, phone, designation"),
        [guard] { table_kit_gallery::openFilterDrawer(guard); }, [] { customSnackBar(QStringLiteral("Refreshed")); } });
    col->addWidget(search);
    // Fills the applied list from the initial field values, so the bar below has its first chips
    // when it is built.
    s->applyFilters();
    col->addWidget(new DtAppliedFiltersBar(
        &s->applied, [s](const QString& k, const QVariant& v) { s->removeFilter(k, v); },
        [s] {
            s->clearFilters();
            s->applyFilters();
        }));

    // The count is read from the model at the moment Delete is pressed, not when the bar is built,
    // so the confirmation speaks of the current selection.
    auto* selection = new DtSelectionBar(
        0, [s] { s->model.clearSelection(); },
        [guard, s] { table_kit_gallery::openBulkDelete(guard, s->model.selectedCount()); });
    selection->hide();
    col->addWidget(selection);

    auto* shell = new DtFrozenTableShell;
    shell->setObjectName(QStringLiteral("galleryTable"));
    table_kit_sample::setUp(shell, &s->model, 500);
    s->model.setSelected(1, true);
    s->model.setSelected(3, true);
    shell->setFixedHeight(440);
    col->addWidget(shell);
    // Keeps the bar in step with the model: it shows the number of selected rows and disappears at
    // zero. The bar is the context object, so the connection ends when the bar is deleted.
    QObject::connect(&s->model, &table_kit_sample::Model::selectionChanged, selection, [s, selection] {
        const int n = s->model.selectedCount();
        selection->setCount(n);
        selection->setVisible(n > 0);
    });
    // The setSelected calls above ran before the connection existed, so their signals never
    // reached the bar. Without these two lines it would stay hidden until the selection next
    // changed.
    selection->setCount(s->model.selectedCount());
    selection->setVisible(s->model.selectedCount() > 0);

    // The footer only reports; the gallery keeps the paging state, as a screen would.
    auto footerRef = std::make_shared<QPointer<DtTableFooter>>();
    auto* footer = new DtTableFooter({ &s->total, s->pageSize, s->page,
        [s, footerRef](int size) {
            if (size == s->pageSize || !*footerRef)
                return;
            // Works out the new page from both the old and the new size, so s->pageSize may be
            // overwritten only afterwards. The early return above leaves the page as it is when
            // the same size is chosen again.
            s->page = dt_paging::pageAfterSizeChange(s->page, s->pageSize, size, s->total.peek());
            s->pageSize = size;
            (*footerRef)->setPageSize(size);
            (*footerRef)->setCurrentPage(s->page);
        },
        [s, footerRef](int page) {
            s->page = page;
            if (*footerRef)
                (*footerRef)->setCurrentPage(page);
        },
        20 });
    *footerRef = footer;
    footer->setObjectName(QStringLiteral("galleryFooter"));
    col->addWidget(footer);

    // The small controls, each with sample values.
    col->addWidget(sectionTitle(QStringLiteral("SUB-TABS, VIEW TOGGLE AND STAT CARDS"), content));
    auto subTabs = QList<QWidget*> { new DtSubTab(QStringLiteral("Triggers"), true, [] {}),
        new DtSubTab(QStringLiteral("Conditions"), false, [] {}), new DtSubTab(QStringLiteral("Actions"), false, [] {}),
        new DtSubTab(QStringLiteral("Progress"), false, [] {}) };
    // Filled after construction, as with the tab strip, so that the toggle's callback can reach
    // the toggle itself.
    auto toggleRef = std::make_shared<QPointer<DtViewToggle>>();
    auto* toggle = new DtViewToggle(s->isGrid, [s, toggleRef](bool grid) {
        s->isGrid = grid;
        if (*toggleRef)
            (*toggleRef)->setGrid(grid);
    });
    *toggleRef = toggle;
    subTabs.append(toggle);
    col->addWidget(rowOfTableKitGallery(subTabs, content, 8));
    col->addSpacing(14);
    // The captions cover three cases side by side: real text, an empty string and a lone dash.
    QList<QWidget*> cards = { new DtStatCard(QStringLiteral("Total leads"), QStringLiteral("1,284"),
                                  QStringLiteral("+12% this week"), dt::c(tokens::kBrandBlue)),
        new DtStatCard(QStringLiteral("Connected"), QStringLiteral("342"), QString(), dt::c(tokens::kPositiveGreen)),
        new DtStatCard(
            QStringLiteral("Replied"), QStringLiteral("87"), QStringLiteral("—"), dt::c(tokens::kAvatarPalette[3])),
        new DtStatCard(QStringLiteral("Meetings booked"), QStringLiteral("19"), QStringLiteral("4 this week"),
            dt::c(tokens::kAvatarPalette[1])),
        new DtStatCard(
            QStringLiteral("CRM synced"), QStringLiteral("640"), QString(), dt::c(tokens::kAvatarPalette[5])) };
    // The row's stretch would otherwise leave each card at its own natural width. Five cards of
    // 190, four gaps of 12 and two margins of 24 make a row 1046 pixels wide.
    for (QWidget* c : cards)
        c->setFixedWidth(190);
    col->addWidget(rowOfTableKitGallery(cards, content));

    col->addWidget(sectionTitle(QStringLiteral("CELLS, BUTTONS AND SEARCH"), content));
    // One configuration serves three chips that differ only in their value: a lower-case key, a
    // phrase and an empty string, the last of which leaves the chip without a value to show.
    DtOptionChipConfig chipConfig;
    chipConfig.options = table_kit_sample::callStatuses();
    chipConfig.placeholder = QStringLiteral("Call Status");
    chipConfig.tooltip = QStringLiteral("Change call status");
    chipConfig.onAddNew = [] {};
    auto* chipA = new DtOptionChip(chipConfig, QStringLiteral("interested"), {});
    chipA->setObjectName(QStringLiteral("galleryChip"));
    auto* chipB = new DtOptionChip(chipConfig, QStringLiteral("Left voicemail"), {});
    auto* chipC = new DtOptionChip(chipConfig, QString(), {});
    col->addWidget(
        rowOfTableKitGallery({ chipA, chipB, chipC, new DtAvatar(QStringLiteral("north star labs")),
                                 new DtAvatar(QStringLiteral("Sales Team"), std::nullopt, 32),
                                 new DtAvatar(QStringLiteral("  blue   river  group "), std::nullopt, 52),
                                 new DtAvatar(QStringLiteral("   "), std::nullopt, 32), new DtStatusCircle(true),
                                 new DtStatusCircle(false), new DtCell(QStringLiteral("Plain cell text")) },
            content));
    col->addSpacing(12);
    // The buttons here have no effect on the page. Cancel is given a callable that does nothing,
    // while Close is given an empty one, so the row shows the text button with both kinds of
    // input.
    col->addWidget(rowOfTableKitGallery(
        { new DtSearchBar({ nullptr, {}, QStringLiteral("Search team member by name or email…"), 40, 260 }),
            new DtFilterButton([] {}, QStringLiteral("Filter"), 40), new DtRefreshButton([] {}, 40),
            new CustomTextButton(QStringLiteral("Cancel"), [] {}), new CustomTextButton(QStringLiteral("Close"), {}),
            new DtSecondaryButton(
                QString::fromLatin1(action_icons::kImport), QStringLiteral("Import Contacts"), [] {}, 36),
            new DtPrimaryButton(QStringLiteral("person_add"), QStringLiteral("Add Contact"), [] {}) },
        content));

    col->addWidget(sectionTitle(QStringLiteral("MOBILE APPLIED FILTERS"), content));
    // Uses the same applied list and the same handlers as the desktop bar above, so removing a
    // chip in either place changes the one list behind both.
    auto* mobile = new AppliedFiltersList(
        &s->applied, [s](const QString& k, const QVariant& v) { s->removeFilter(k, v); },
        [s] {
            s->clearFilters();
            s->applyFilters();
        });
    auto* mobileHost = rowOfTableKitGallery({ mobile }, content);
    mobile->setFixedWidth(420);
    col->addWidget(mobileHost);

    col->addWidget(sectionTitle(QStringLiteral("TABLE WITHOUT A FROZEN COLUMN"), content));
    // The sample's columns from Name to City, without the check boxes.
    auto* plainModel
        = new table_kit_sample::Model(table_kit_sample::columns().subspan(table_kit_sample::Name, 8), false, -1, page);
    QList<table_kit_sample::Record> plainRows;
    for (table_kit_sample::Record r : table_kit_sample::rows(6, 900)) {
        // The model has eight columns beginning at Name, so each record drops cell 0 and keeps
        // cells 1 to 8. The start and the count must match the subspan above, or values would land
        // under the wrong headings. The loop variable is a copy, so the sample source is not
        // altered.
        r.cells = r.cells.mid(1, 8);
        plainRows << r;
    }
    plainModel->setRows(plainRows);
    auto* plain = new DtTableShell(1426);
    plain->setObjectName(QStringLiteral("galleryPlainTable"));
    plain->setModel(plainModel);
    // Comes to 368 pixels. The 6 is the number of sample records requested above, so a change
    // there has to be repeated here for the table to fit its rows.
    plain->setFixedHeight(44 + 6 * 52 + 12);
    col->addWidget(plain);

    col->addWidget(sectionTitle(QStringLiteral("LAYERS"), content));
    // These buttons call the same functions as the header, toolbar and selection bar. The bulk
    // delete here always asks about 3 rows, whatever is selected in the table.
    col->addWidget(rowOfTableKitGallery(
        { new DtSecondaryButton(QStringLiteral("tune"), QStringLiteral("Filter drawer"),
              [guard] { table_kit_gallery::openFilterDrawer(guard); }),
            new DtSecondaryButton(QStringLiteral("edit"), QStringLiteral("Edit drawer"),
                [guard] { table_kit_gallery::openEditDrawer(guard); }),
            new DtSecondaryButton(QStringLiteral("delete_outline"), QStringLiteral("Bulk delete"),
                [guard] { table_kit_gallery::openBulkDelete(guard, 3); }),
            new DtSecondaryButton(QStringLiteral("checklist"), QStringLiteral("Multi-select picker"),
                [guard] { table_kit_gallery::openPicker(guard); }),
            new DtSecondaryButton(QStringLiteral("calendar_today"), QStringLiteral("Date picker"),
                [guard] { table_kit_gallery::openDatePicker(guard); }) },
        content));
    col->addStretch(1);
    return page;
}

} // namespace

// Gives the builder external linkage. It creates no overlay host of its own;
// createDevGalleryFromEnvironment adds one when it is needed.
QWidget* createTableKitGallery(QWidget* parent)
{
    return buildGallery(parent);
}

namespace {

// The galleries over the application's root view, by the flag's value.
using RootGallery = QWidget* (*)(const RootViewBuilder&, QWidget*);
// Each name is compared with the flag's value from top to bottom and the first match wins, so
// names must be unique. The compact galleries differ only in the data given as template argument,
// which lets them share one create function with the signature of the hand-written ones.
const std::pair<const char*, RootGallery> kRootGalleries[] {
    { "auth-compact", &createAuthCompactGallery },
    { "contact-screens", &compact_gallery::create<contact_screens_gallery::kGallery> },
    { "company-screens", &compact_gallery::create<company_screens_gallery::kGallery> },
    { "campaign-screens", &compact_gallery::create<campaign_screens_gallery::kGallery> },
    { "email-agent", &createEmailAgentGallery },
    { "email-agents-compact", &compact_gallery::create<phone_forms_gallery::kEmailAgents> },
    { "deal-forms-compact", &compact_gallery::create<phone_forms_gallery::kDealForms> },
    { "outreach-agent-tabs", &createOutreachTabsGallery },
    { "outreach-agent", &createOutreachAgentGallery },
    { "linkedin-screens", &createLinkedinGallery },
    { "deal-screens", &compact_gallery::create<deal_screens_gallery::kGallery> },
    { "template-screens", &compact_gallery::create<template_screens_gallery::kGallery> },
    { "meeting-screens", &compact_gallery::create<meeting_screens_gallery::kGallery> },
    { "task-screens", &compact_gallery::create<task_screens_gallery::kGallery> },
    { "import-screens", &compact_gallery::create<import_screens_gallery::kGallery> },
    { "invite-screens", &compact_gallery::create<invite_screens_gallery::kGallery> },
    { "invoice-screens", &compact_gallery::create<invoice_screens_gallery::kGallery> },
    { "meta-ads", &compact_gallery::create<meta_ads_gallery::kGallery> },
    { "lead-screens", &createLeadScreensGallery },
    { "brain-screens", &compact_gallery::create<brain_screens_gallery::kGallery> },
    { "partner-screens", &compact_gallery::create<partner_screens_gallery::kGallery> },
    { "business-screens", &compact_gallery::create<business_screens_gallery::kGallery> },
    { "workflow-analysis", &compact_gallery::create<workflow_analysis_gallery::kGallery> },
    { "workflow-screens", &compact_gallery::create<workflow_screens_gallery::kGallery> },
    { "find-leads", &compact_gallery::create<find_leads_gallery::kGallery> },
    { "team-screens", &compact_gallery::create<teams_gallery::kGallery> },
};

// The galleries that bring their own overlay host.
const char* const kOwnGalleries[] = { "table-kit", "deal-forms", "teams" };

} // namespace

// Lists the root-view galleries first, then the others, each in table order. The second table
// serves only this list: a gallery added there also needs its own branch in
// createDevGalleryFromEnvironment, or its name is offered but creates nothing.
QStringList devGalleryNames()
{
    QStringList names;
    for (const auto& [name, create] : kRootGalleries)
        names << QString::fromLatin1(name);
    for (const char* name : kOwnGalleries)
        names << QString::fromLatin1(name);
    return names;
}

// Returns the gallery named by the flag, or null when the flag is unset or matches no name, so the
// caller must be ready for null. Names are compared exactly, including case.
QWidget* createDevGalleryFromEnvironment(QWidget* parent, const std::function<QWidget*(QWidget*)>& rootView)
{
    const QString wanted = qEnvironmentVariable("KESTRUM_GALLERY");
    // The galleries below that run without the root view bring the overlay
    // host (and its toasts) their drawers and sheets open in.
    const auto withOverlays = [](QWidget* page) {
        // An existing host is reused, so opening a gallery does not add a second one. A new host
        // is created on the page itself, and the toasts are installed right after it.
        if (!OverlayHost::instance()) {
            new OverlayHost(page);
            DesktopToasts::install();
        }
        return page;
    };
    // These galleries are built around the application's root view, so with an empty rootView the
    // whole table is skipped and their names lead to null at the end.
    if (rootView)
        for (const auto& [name, create] : kRootGalleries)
            if (wanted == QLatin1String(name))
                return create(rootView, parent);
    if (wanted == QLatin1String("table-kit"))
        return withOverlays(createTableKitGallery(parent));
    if (wanted == QLatin1String("deal-forms"))
        return withOverlays(createDealFormsGallery(parent));
    if (wanted == QLatin1String("teams"))
        return withOverlays(createTeamsGallery(parent));
    return nullptr;
}

namespace table_kit_gallery {

// Builds a new drawer body on each call. The values survive between openings because the rows work
// on the state's fields, not on copies in the drawer.
void openFilterDrawer(QWidget* gallery)
{
    if (TableKitGalleryState* s = stateOf(gallery))
        showFilterDrawer(gallery, filterBody(s));
}

void openEditDrawer(QWidget* gallery)
{
    if (gallery)
        showDesktopEditDrawerValue(gallery, editForm());
}

// Asks for confirmation and then reports the given count. No sample row is removed; confirming
// only clears the selection and shows the message, for example "3 deleted (sample data)".
void openBulkDelete(QWidget* gallery, int count)
{
    QPointer<QWidget> guard(gallery);
    // The answer arrives later, after this function has returned. The gallery is the context
    // object and the guard is tested as well, so nothing is done for a page closed in the
    // meantime. The count is captured by value and stays the one the user was asked about.
    QCoro::connect(dtConfirmBulkDelete(gallery, count, QStringLiteral("contacts"), QStringLiteral("contact")), gallery,
        [guard, count](bool confirmed) {
            if (!confirmed || !guard)
                return;
            if (TableKitGalleryState* s = stateOf(guard))
                s->model.clearSelection();
            customSnackBar(QString::number(count) + QStringLiteral(" deleted (sample data)"));
        });
}

void openPicker(QWidget* gallery)
{
    TableKitGalleryState* s = stateOf(gallery);
    if (!s)
        return;
    MultiSelectPickerDialog::Options o;
    o.title = QStringLiteral("Select Assigned To");
    // Skips three owners and takes two, so ids 4 and 5 start out selected. Both are on the first
    // page the loader returns, where their ticks can be seen at once.
    for (const Owner& owner : allOwners().mid(3, 2))
        o.initialSelected.append({ QString::number(owner.id), owner.name, owner });
    // Adapts fetchOwners to the dialog's row type. The lambda captures nothing and its parameters
    // live in the coroutine frame, so a load still waiting does not depend on the closure. The row
    // key is built as in initialSelected above, which is what lets loaded rows match the
    // preselected ones.
    o.fetchPage = [](int page, QString search) -> QCoro::Task<PickerPage<PickItem>> {
        const QList<Owner> owners = co_await fetchOwners(page, std::move(search));
        PickerPage<PickItem> out;
        for (const Owner& owner : owners)
            out.rows.append({ QString::number(owner.id), owner.name, owner });
        co_return out;
    };
    MultiSelectPickerDialog::open(std::move(o));
}

// The gallery is only tested for null here and is not passed on. The middle date lies between the
// two outer ones.
void openDatePicker(QWidget* gallery)
{
    if (gallery)
        showAppDatePicker(QDate(2000, 1, 1), QDate(2024, 5, 14), QDate(2030, 1, 1));
}

} // namespace table_kit_gallery
