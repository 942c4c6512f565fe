/*
 * Builds the find-leads page: a tab strip over pages built on demand, with the search form, the
 * results of a run and the add-leads tab put together here, and the scheduler, history and
 * settings tabs made elsewhere. The widgets keep hardly any state: clicks and typing write to the
 * shared controller, and watches copy its values back into the widgets. A search starts from the
 * AI or the ICP body; the controller then calls openResults, which this page sets, to swap the
 * form for the results. Helpers at the top turn an ICP into text and rows of found people into
 * JSON for the contacts.
 */
#include "pages/find_leads/compact/find_leads_screen.h"

#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_deferred_pages.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/find_leads/find_leads_controller.h"
#include "controller/find_leads/history_tab_controller.h"
#include "core/text_editing_controller.h"
#include "core/service_locator.h"
#include "pages/find_leads/tabs/find_leads_tabs.h"
#include "pages/find_leads/widgets/companies_tab_body.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "pages/find_leads/widgets/outreach_sheet.h"
#include "core/navigator.h"
#include "pages/shared/add_leads/tabs/add_leads_tab.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/link_launcher.h"
#include "utils/locale_format.h"
#include "utils/toast.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace find_leads_page {

// Gives one line for each part of the ICP that is filled in, so a part without a value leaves no
// empty heading. The ICP body shows the text in place of the company filters while an ICP is
// selected.
QString icpSummary(const UserIcpModel& icp)
{
    QStringList lines;
    const IcpFirmographic& f = icp.firmographic;
    if (!f.industries.isEmpty())
        lines << QStringLiteral("Industries: ") + f.industries.join(QStringLiteral(", "));
    if (!f.hq.isEmpty())
        lines << QStringLiteral("HQ Countries: ") + f.hq.join(QStringLiteral(", "));
    // A range with both ends at 0 counts as not set and is left out, as is one marked unlimited.
    // One end is enough to show it: 0 and 500 give "$0 – $500". The employee range below follows
    // the same rule.
    if (!f.revenueUnlimited && (f.revenueMin > 0 || f.revenueMax > 0))
        lines << QStringLiteral("Annual Revenue: $%1 – $%2").arg(f.revenueMin).arg(f.revenueMax);
    if (!f.employeesUnlimited && (f.employeesMin > 0 || f.employeesMax > 0))
        lines << QStringLiteral("Employee Count: %1 – %2").arg(f.employeesMin).arg(f.employeesMax);
    if (!icp.techStack.isEmpty())
        lines << QStringLiteral("Tech Stack: ") + icp.techStack.join(QStringLiteral(", "));
    if (!icp.exclusions.isEmpty())
        lines << QStringLiteral("Exclusions: ") + icp.exclusions.join(QStringLiteral(", "));
    // Titles are stored as one comma-separated text. "CTO, ,VP Sales " is split, trimmed and rid
    // of blanks, then shown as "CTO, VP Sales" after the persona's name. A persona without titles
    // adds no line, even when it has a name.
    for (const IcpPersona& p : icp.personas) {
        QStringList titles;
        for (const QString& piece : p.titles.split(u','))
            if (!piece.trimmed().isEmpty())
                titles << piece.trimmed();
        if (!titles.isEmpty())
            lines << (p.name.isEmpty() ? QStringLiteral("Persona") : p.name) + QStringLiteral(": ")
                    + titles.join(QStringLiteral(", "));
    }
    return lines.isEmpty() ? QStringLiteral("No filters in this ICP") : lines.join(u'\n');
}

// What the add-leads screens hand over, as the people add-to-contacts takes.
struct Suggestion {
    // The short text on the chip and the card's title; the prompt is the full sentence that goes
    // into the search box.
    QString label;
    QString prompt;
};

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid. The chips under the prompt and the cards of the example sheet both read
// it, and a new entry shows up in both in this order.
const QList<Suggestion>& suggestions()
{
    static const QList<Suggestion> list {
        { QStringLiteral("VP of Sales"),
            QStringLiteral("VP of Sales at SaaS companies in North America, 50–500 employees") },
        { QStringLiteral("FinTech CTOs"), QStringLiteral("CTOs at fintech startups in London, series A or B") },
        { QStringLiteral("E-commerce Marketing Directors"),
            QStringLiteral("Marketing directors at e-commerce brands, revenue over $5M") },
        { QStringLiteral("Funded Startup Founder"),
            QStringLiteral("Find founders of funded startups with 10–200 employees.") },
    };
    return list;
}

// Renames the keys on the way: "title" becomes "job_title", "company_name" becomes "company" and
// "website" becomes "company_website". A key absent from the row reads as an empty string, so each
// person has the same six fields and no row is dropped.
json::Array peopleOf(const QList<QVariantMap>& rows)
{
    json::Array people;
    for (const QVariantMap& r : rows) {
        json::Object p { { "name", json::toJsonString(r.value(QStringLiteral("name")).toString()) },
            { "job_title", json::toJsonString(r.value(QStringLiteral("title")).toString()) },
            { "email", json::toJsonString(r.value(QStringLiteral("email")).toString()) },
            { "linkedin_url", json::toJsonString(r.value(QStringLiteral("linkedin_url")).toString()) },
            { "company", json::toJsonString(r.value(QStringLiteral("company_name")).toString()) },
            { "company_website", json::toJsonString(r.value(QStringLiteral("website")).toString()) } };
        people.push_back(std::move(p));
    }
    return people;
}

} // namespace find_leads_page

using namespace find_leads_page;
using namespace find_leads_ui;

namespace {

// Lays out the tabs and binds them to the controller, which it doesn't own. The constructor needs
// a live controller, since the search form reads it while being built.
class FindLeadsScreen : public QWidget {
public:
    FindLeadsScreen(FindLeadsController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("findLeadsScreen"));
        QVBoxLayout* root = pageFrame(this, tokens::kWhite, QStringLiteral("Find Leads"));

        // The count, the labels below and the addPage calls must agree in number and order: the
        // index is the one link between a tab and its page. Scheduler, for instance, is the third
        // label and the third page, index 2.
        auto* tabs = new TabController(5, this);
        auto* strip = new AppTabBarCommonWidget(
            { QStringLiteral("Search"), QStringLiteral("Add Leads"), QStringLiteral("Scheduler"),
                QStringLiteral("History"), QStringLiteral("Settings") },
            {}, tabs, this);
        strip->setObjectName(QStringLiteral("findLeadsTabs"));
        root->addWidget(strip);
        // Each tab is built the first time it is chosen: opening the page
        // costs the search form alone.
        auto* pages = new DtDeferredPages(this);
        pages->setObjectName(QStringLiteral("findLeadsPages"));
        pages->addPage([this](QWidget* parent) { return buildSearch(parent); });
        pages->addPage([this](QWidget* parent) { return buildAddLeads(parent); });
        pages->addPage([this](QWidget* parent) { return createSchedulerTab(m_c, parent); });
        // The history tab finds its controller when first shown.
        pages->addPage([](QWidget* parent) {
            // The controller is registered only if nobody did so before, so a screen opened again
            // finds the existing registration and doesn't replace it. This has to come before the
            // find below.
            if (!core::isRegistered<HistoryTabController>())
                core::ServiceLocator::instance().lazyPut<HistoryTabController>();
            return createHistoryTab(core::find<HistoryTabController>(), parent);
        });
        pages->addPage([this](QWidget* parent) { return createSettingsTab(m_c, parent); });
        // The first page is chosen by hand, because the connection below is made afterwards and
        // passes on later tab changes only.
        pages->setCurrentIndex(0);
        root->addWidget(pages, 1);
        connect(tabs, &TabController::indexChanged, pages, [pages](int i) { pages->setCurrentIndex(i); });
    }

    ~FindLeadsScreen() override
    {
        // The controller can outlive the screen, and openResults holds a plain pointer to the
        // search pages. It is cleared here, while the child widgets still exist, so a search that
        // ends later can't switch a deleted page. If the controller went first, the QPointer is
        // null and there is nothing to clear.
        if (m_c)
            m_c->openResults = nullptr;
    }

private:
    // The form, and the results once a search has started; of the form the
    // AI and ICP bodies each once first chosen.
    QWidget* buildSearch(QWidget* parent)
    {
        // Two pages, the form at 0 and the results at 1. Going to the results and back only
        // changes the index, so the form keeps its widgets.
        auto* page = new DtDeferredPages(parent);
        page->setObjectName(QStringLiteral("findLeadsSearch"));
        page->addPage([this](QWidget* parent) {
            auto* form = new QWidget(parent);
            auto* col = box::column(form, QMargins(0, 0, 0, 0));
            // The switcher works on searchMode through its label text, not an index. The watch
            // below compares with the same "AI Search", so renaming the label here means changing
            // it there too; with other text the ICP body would show.
            col->addWidget(new CommonTabSwitcher({ QStringLiteral("AI Search"), QStringLiteral("ICP Search") }, nullptr,
                &m_c->searchMode, std::nullopt, true, true, 8));
            auto* bodies = new DtDeferredPages(form);
            bodies->addPage([this](QWidget* parent) { return buildAiBody(parent); });
            bodies->addPage([this](QWidget* parent) { return buildIcpBody(parent); });
            col->addWidget(bodies, 1);
            core::watch(m_lifetime,
                [this, bodies] { bodies->setCurrentIndex(m_c->searchMode.value() == u"AI Search" ? 0 : 1); });
            return form;
        });
        // The results page gets the stack it sits in, so that its "New search" button can go back
        // to the form at index 0.
        page->addPage([this, page](QWidget* parent) { return buildResults(page, parent); });
        page->setCurrentIndex(0);
        // The controller knows nothing of the widgets; it calls this hook to bring up the results.
        // The pointer is a plain one, which is why the destructor takes the hook away.
        m_c->openResults = [page] { page->setCurrentIndex(1); };
        return page;
    }

    // The prompt lives in the controller, and the text box, the clear button, the chips and the
    // example sheet all write it there. One watch brings the value back into the box, so none of
    // them needs to know about the others.
    QWidget* buildAiBody(QWidget* parent)
    {
        auto* w = new QWidget(parent);
        w->setObjectName(QStringLiteral("findLeadsAiBody"));
        auto* outer = box::column(w, QMargins(0, 12, 0, 0));
        QVBoxLayout* col = scrollingColumn(w, outer);
        col->addWidget(text(QStringLiteral("Finds Leads"), 18, 600, tokens::kTextOnSurface));
        col->addWidget(text(QStringLiteral("Find the right companies and contacts"), 13, 400, tokens::kTextMuted));
        QVBoxLayout* promptCol = nullptr;
        QFrame* promptCard = card(&promptCol, QStringLiteral("findLeadsPromptCard"));
        auto* head = new QHBoxLayout;
        head->addWidget(new MaterialIcon(QStringLiteral("auto_awesome"), 22, tokens::color(tokens::kBrandBlue)));
        auto* headTexts = new QVBoxLayout;
        headTexts->setSpacing(0);
        headTexts->addWidget(text(QStringLiteral("AI Search"), 15, 600, tokens::kTextOnSurface));
        headTexts->addWidget(
            text(QStringLiteral("Describe your ideal lead in plain English"), 12, 400, tokens::kTextMuted));
        head->addLayout(headTexts, 1);
        promptCol->addLayout(head);
        promptCol->addWidget(dt::horizontalDivider(promptCard));
        AppTextField* prompt = textBox(
            QStringLiteral("findLeadsPrompt"),
            QStringLiteral("e.g. Find CTOs at SaaS companies in India\nwith 50\u2013200 employees"), m_c->prompt.peek(),
            [this](const QString& t) { m_c->prompt = t; }, 4);
        promptCol->addWidget(prompt);
        auto* clearPrompt = new DtSecondaryButton(
            QStringLiteral("close"), QStringLiteral("Clear"), [this] { m_c->prompt = QString(); });
        clearPrompt->setObjectName(QStringLiteral("findLeadsPromptClear"));
        promptCol->addWidget(clearPrompt, 0, Qt::AlignRight);
        // Typing writes the prompt, which runs this watch in turn. The text then matches already
        // and is left alone; without the comparison the box would be rewritten under the user's
        // cursor at each key. A chip or Clear makes the two differ, and only then is the text set.
        core::watch(m_lifetime, [this, prompt, clearPrompt] {
            const QString t = m_c->prompt.value();
            if (prompt->text() != t)
                prompt->controller()->setText(t);
            clearPrompt->setVisible(!t.isEmpty());
        });
        col->addWidget(promptCard);

        auto* past
            = new DtCheckBox(QStringLiteral("Include previously found companies"), nullptr, DtCheckBox::Look::Compact);
        past->setObjectName(QStringLiteral("findLeadsIncludePast"));
        // The box and the controller update each other without going round in circles: Qt emits
        // toggled only when the state really changes, so setChecked with the value just stored
        // stays silent.
        connect(past, &QCheckBox::toggled, this, [this](bool on) { m_c->includePastResults = on; });
        core::watch(m_lifetime, [this, past] { past->setChecked(m_c->includePastResults.value()); });
        QVBoxLayout* pastCol = nullptr;
        QFrame* pastCard = card(&pastCol, QStringLiteral("findLeadsIncludePastCard"));
        pastCol->addWidget(past);
        col->addWidget(pastCard);

        QLabel* filters = text(QString(), 12, 500, tokens::kBrandBlue);
        filters->setObjectName(QStringLiteral("findLeadsAiFilters"));
        col->addWidget(filters);
        // Tells the user that company filters set on the other body also apply to the AI search.
        // With an ICP selected the line is hidden, as the ICP body then shows that ICP's summary
        // and not the filters.
        core::watch(m_lifetime, [this, filters] {
            // The values read here and in the loop are dropped on purpose: reading them inside the
            // watch is what makes it run again when a filter changes. Take the reads out and the
            // count could go stale.
            m_c->companySizes.value();
            for (int i = 0; i < kFindLeadsFilterCount; ++i)
                m_c->filter(FindLeadsFilter(i)).value();
            const int n = m_c->appliedFilterCount();
            filters->setVisible(n > 0 && !m_c->selectedIcp.value());
            // The shared text ends its phrase with "applied"; that word is cut, since this
            // sentence goes on with a verb of its own.
            filters->setText(QStringLiteral("%1 from the ICP tab's company filters go with this search")
                                 .arg(appliedFiltersText(n).replace(QStringLiteral(" applied"), QString())));
        });

        auto* suggestionHead = new QHBoxLayout;
        suggestionHead->addWidget(text(QStringLiteral("Suggestion"), 14, 600, tokens::kTextOnSurface), 1);
        auto* viewAll = new DtSecondaryButton(
            QString(), QStringLiteral("View all >"), [this] { m_lifetime.start(openExampleSearches()); });
        viewAll->setObjectName(QStringLiteral("findLeadsViewAllExamples"));
        suggestionHead->addWidget(viewAll);
        col->addLayout(suggestionHead);
        auto* chipsBox = new QWidget;
        auto* chips = new FlowLayout(chipsBox, 8);
        chips->setContentsMargins(0, 0, 0, 0);
        for (const Suggestion& sg : suggestions()) {
            // The click handler keeps its own copy of the prompt. A click fills the box and does
            // not start a search, so the user can still edit the text.
            const QString full = sg.prompt;
            auto* chip
                = new DtSecondaryButton(QStringLiteral("north_east"), sg.label, [this, full] { m_c->prompt = full; });
            chip->setObjectName(QStringLiteral("findLeadsSuggestion"));
            chips->addWidget(chip);
        }
        col->addWidget(chipsBox);
        col->addStretch(1);

        auto* find = new DtPrimaryButton(QStringLiteral("auto_awesome"), QStringLiteral("Find Leads"),
            [this] { m_lifetime.start(m_c->submitAiSearch()); });
        find->setObjectName(QStringLiteral("findLeadsAiButton"));
        // Both search buttons follow the same isSearching flag, so a search started from one body
        // also blocks the button of the other, and a second click can't start another search
        // meanwhile.
        core::watch(m_lifetime, [this, find] {
            find->setBusy(m_c->isSearching.value());
            find->setEnabled(!m_c->isSearching.value());
        });
        // Added to the outer column and not to the scrolling one, so the button stays in view
        // however long the content above it gets.
        outer->addWidget(find);
        return w;
    }

    // Shows the examples in a sheet and waits for the user's choice. The task is suspended as long
    // as the sheet is open, so afterwards it uses its local variables alone and not the screen's
    // members.
    QCoro::Task<> openExampleSearches()
    {
        // A guarded copy taken before the wait: the controller may be deleted while the sheet is
        // open, and the pointer then reads as null.
        const QPointer<FindLeadsController> c = m_c;
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("exampleSearches"));
        auto* outer = box::column(list, QMargins(16, 0, 16, 16));
        outer->addWidget(
            text(QStringLiteral("Select an example to auto-fill your search"), 13, 400, tokens::kTextMuted));
        // The cards scroll above Close: the sheet is shorter than them on a
        // small window, and squeezed they would cut their buttons.
        auto* scroll = new QScrollArea(list);
        scroll->setObjectName(QStringLiteral("exampleSearchesScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto* cards = new QWidget(scroll->viewport());
        cards->setAutoFillBackground(false);
        auto* col = box::column(cards, QMargins(0, 0, 8, 0)); // clear of the thin bar
        for (const Suggestion& sg : suggestions()) {
            QVBoxLayout* cardCol = nullptr;
            QFrame* f = card(&cardCol, QStringLiteral("exampleCard"));
            QLabel* title = text(sg.label, 14, 600, tokens::kBrandBlue);
            title->setWordWrap(true); // a phone's sheet is narrower than the longest title
            cardCol->addWidget(title);
            cardCol->addWidget(
                wrapped(QStringLiteral("\"") + sg.prompt + QStringLiteral("\""), 12, tokens::kTextMuted));
            const QString full = sg.prompt;
            // Closes the sheet with the prompt as its result, which the co_await below hands back.
            // The Close button passes no value, and that is how the two are told apart.
            auto* use = new DtSecondaryButton(QStringLiteral("chevron_right"), QStringLiteral("Use this search"),
                [list, full] { CustomBottomSheet::closeCustom(list, QVariant(full)); });
            use->setObjectName(QStringLiteral("exampleUse"));
            cardCol->addWidget(use, 0, Qt::AlignRight);
            col->addWidget(f);
        }
        col->addStretch(1);
        scroll->setWidget(cards);
        useThinScrollBars(scroll);
        outer->addWidget(scroll, 1);
        auto* close = new DtPrimaryButton(
            QString(), QStringLiteral("Close"), [list] { CustomBottomSheet::closeCustom(list); }, 44);
        close->setObjectName(QStringLiteral("exampleClose"));
        close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        outer->addWidget(close);
        const std::optional<QVariant> chosen
            = co_await CustomBottomSheet::showCustom(list, QStringLiteral("Example Searches"), 0.7);
        // The prompt changes only if the controller still exists and an example was picked. When
        // the sheet is closed without a choice, what the user had typed stays.
        if (c && chosen && chosen->isValid())
            c->prompt = chosen->toString();
    }

    // Shows either the summary of the selected ICP or the company filters to fill in by hand, with
    // one Submit button for both.
    QWidget* buildIcpBody(QWidget* parent)
    {
        auto* w = new QWidget(parent);
        w->setObjectName(QStringLiteral("findLeadsIcpBody"));
        auto* col = box::column(w, QMargins(0, 12, 0, 0));
        col->addWidget(text(QStringLiteral("ICP Profile"), 14, 500));
        // Created without an action, because the action needs the button itself as the anchor for
        // its menu; it is set once the pointer exists.
        auto* picker = new DtSecondaryButton(QStringLiteral("work"), QStringLiteral("Select ICP"), {});
        picker->setObjectName(QStringLiteral("findLeadsIcpPicker"));
        const QPointer<DtSecondaryButton> anchor = picker;
        picker->setAction([this, anchor] {
            if (!anchor || m_c->icps.peek().isEmpty())
                return;
            QList<DtMenuItem> items;
            // The menu items carry positions in this copy, and the picked handler keeps the same
            // copy. If the controller's list changes while the menu is open, picking the third
            // item (value 2) still selects the ICP the user saw there.
            const QList<UserIcpModel> icps = m_c->icps.peek();
            for (int i = 0; i < icps.size(); ++i) {
                DtMenuItem item;
                item.text = icps[i].name.isEmpty() ? QStringLiteral("Unnamed ICP") : icps[i].name;
                item.value = i;
                items.append(item);
            }
            if (DtMenu* menu = DtMenu::open(anchor, items))
                connect(menu, &DtMenu::picked, this, [this, icps](const QVariant& v) {
                    // The value is used as an index, so it is held to the range of the list first.
                    if (v.toInt() >= 0 && v.toInt() < icps.size())
                        m_c->selectIcp(icps[v.toInt()]);
                });
        });
        col->addWidget(picker, 0, Qt::AlignLeft);
        // Page 0 is the summary and page 1 the filters; the watch below picks by these numbers, so
        // the order of the two addWidget calls matters.
        auto* bodies = new QStackedWidget;
        auto* summary = wrapped(QString());
        summary->setObjectName(QStringLiteral("findLeadsIcpSummary"));
        summary->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        bodies->addWidget(summary);
        bodies->addWidget(createCompaniesTabBody(m_c));
        col->addWidget(bodies, 1);
        core::watch(m_lifetime, [this, picker, summary, bodies] {
            const std::optional<UserIcpModel>& icp = m_c->selectedIcp.value();
            picker->setText(icp ? icp->name + (icp->isDefault ? QStringLiteral("  (Default Profile)") : QString())
                                : QStringLiteral("Select ICP"));
            picker->setVisible(!m_c->icps.value().isEmpty());
            // Without an ICP the old summary is left in its label, as the filters page covers it
            // by then.
            if (icp)
                summary->setText(icpSummary(*icp));
            bodies->setCurrentIndex(icp ? 0 : 1);
        });
        auto* submit = new DtPrimaryButton(
            QStringLiteral("search"), QStringLiteral("Submit"), [this] { m_lifetime.start(m_c->submit()); });
        submit->setObjectName(QStringLiteral("findLeadsIcpButton"));
        core::watch(m_lifetime, [this, submit] {
            submit->setBusy(m_c->isSearching.value());
            submit->setEnabled(!m_c->isSearching.value());
        });
        col->addWidget(submit);
        return w;
    }

    // Builds the toolbar, the progress view and the list of results once; a single watch then
    // fills and shows them from the controller's state, so a new run reuses the same widgets.
    QWidget* buildResults(DtDeferredPages* page, QWidget* parent)
    {
        auto* w = new QWidget(parent);
        w->setObjectName(QStringLiteral("findLeadsResults"));
        auto* col = box::column(w, QMargins(0, 0, 0, 0));
        // At the phone's width the toolbar is three rows, each with room for
        // its texts: the way back and the run's status; the People and
        // Companies switch; the two actions side by side, as wide as each other.
        auto* bar = new QHBoxLayout;
        auto* back = new DtSecondaryButton(QStringLiteral("arrow_back"), QStringLiteral("New search"), [this, page] {
            // Polling is stopped before the form comes back, so the run left behind is no longer
            // asked for its status while the user prepares another search.
            m_c->stopPolling();
            page->setCurrentIndex(0);
        });
        back->setObjectName(QStringLiteral("findLeadsNewSearch"));
        bar->addWidget(back);
        auto* status = text(QString(), 14, 500);
        status->setObjectName(QStringLiteral("findLeadsStatus"));
        status->setWordWrap(true); // a long failure takes lines, not the button's room
        bar->addWidget(status, 1);
        col->addLayout(bar);
        auto* toggle = new CommonTabSwitcher({ QStringLiteral("People"), QStringLiteral("Companies") },
            &m_c->resultsTab, nullptr, std::nullopt, true, true, 8);
        toggle->setObjectName(QStringLiteral("findLeadsResultsToggle"));
        col->addWidget(toggle);
        auto* actions = new QHBoxLayout;
        auto* add = new DtPrimaryButton(QStringLiteral("person_add"), QStringLiteral("Add to Contacts"),
            [this] { m_lifetime.start(m_c->addToContactsFromRun(m_c->leadsNotAdded())); });
        add->setObjectName(QStringLiteral("findLeadsAddContacts"));
        actions->addWidget(add, 1);
        auto* outreach = new DtSecondaryButton(QStringLiteral("send"), QStringLiteral("Outreach"), [this] {
            const QPointer<FindLeadsController> c = m_c;
            // The run is fixed when the sheet opens. Should the controller move on to another run
            // while the user fills in the sheet, the request still goes to the run it was opened
            // for.
            const qint64 run = m_c->runId();
            m_lifetime.start(OutreachSheet::open(
                m_c->outreachNeedsPassword(), [c, run](QString type, QString pw) -> QCoro::Task<bool> {
                    // The sheet may outlast the controller; the request then counts as failed and
                    // nothing is sent.
                    if (!c)
                        co_return false;
                    const EndpointReply r = co_await c->requestOutreach(run, type, pw);
                    co_return r.ok();
                }));
        });
        outreach->setObjectName(QStringLiteral("findLeadsOutreach"));
        actions->addWidget(outreach, 1);
        // With the Ignored policy a button's text no longer has a say in its width, so the equal
        // stretch alone splits the row in half. Otherwise "Add to Contacts (25)" would take more
        // room than "Outreach".
        for (QWidget* b : std::initializer_list<QWidget*> { add, outreach })
            b->setSizePolicy(QSizePolicy::Ignored, b->sizePolicy().verticalPolicy());
        col->addLayout(actions);
        auto* figures = new QHBoxLayout;
        QLabel* stats = text(QString(), 13, 400, tokens::kTextMuted);
        stats->setObjectName(QStringLiteral("findLeadsStats"));
        figures->addWidget(stats);
        col->addLayout(figures);
        auto* retry = new DtSecondaryButton(
            QStringLiteral("refresh"), QStringLiteral("Retry"), [this] { m_lifetime.start(m_c->fetchRunLeads()); });
        retry->setObjectName(QStringLiteral("findLeadsRetry"));
        col->addWidget(retry, 0, Qt::AlignLeft);
        auto* progress = new RunProgressView(w);
        col->addWidget(progress, 1);
        auto* rows = scrollingRows(w, col);
        // The scrolling area is what scrollingRows has just added last to the column, and it is
        // picked up from there to be shown and hidden as a whole. This must follow that call
        // directly: with another widget added in between, the watch would hide the wrong one.
        QWidget* results = col->itemAt(col->count() - 1)->widget();
        core::watch(m_lifetime, [this, status, stats, add, outreach, toggle, retry, rows, progress, results] {
            // The values are read up front and not inside the branches, so the watch depends on
            // them whichever status text is chosen. The references are used within this pass only;
            // the card builder below takes its own copy of the added ids.
            const auto& st = m_c->runStatus.value();
            const bool polling = m_c->isPolling.value();
            const QString pollError = m_c->pollError.value();
            const QList<FindLeadsRunLeadModel>& leads = m_c->runLeads.value();
            const QSet<qint64>& added = m_c->addedLeadIds.value();
            const bool failed = m_c->leadsLoadFailed.value();
            // The first match wins, so the order counts: a polling error comes before the running
            // state, and both failures come before the empty list. Placed earlier, "No leads
            // found" would hide the reason why the list is empty.
            if (!pollError.isEmpty())
                status->setText(pollError);
            else if (polling)
                status->setText(QStringLiteral("Finding Leads..."));
            else if (st && st->status == u"failed")
                status->setText(QStringLiteral("Search failed: ")
                    + (st->error.isEmpty() ? QStringLiteral("Something went wrong. Please try again.") : st->error));
            else if (failed)
                status->setText(QStringLiteral("Failed to load leads"));
            else if (leads.isEmpty())
                status->setText(QStringLiteral("No leads found"));
            else
                status->setText(QStringLiteral("%1 Found").arg(leads.size()));
            // Before the first status has arrived there is no run to count from, and the figures
            // read 0.
            stats->setText(QStringLiteral("%1 Companies · %2 People · %3 Leads")
                               .arg(st ? st->companiesFound : 0)
                               .arg(st ? st->peopleFound : 0)
                               .arg(st ? st->leadsCount : 0));
            // While the run goes on its progress stands in for the results.
            const bool running = polling && pollError.isEmpty();
            progress->setStatus(st);
            progress->setVisible(running);
            results->setVisible(!running);
            stats->setVisible(!polling);
            // Retry loads the leads of the run again, so it is offered when loading them failed. A
            // run that itself failed doesn't bring it up.
            retry->setVisible(!polling && failed);
            // Counts the leads whose id isn't among the added ones. With 5 leads of which 2 are
            // added, the button reads "Add to Contacts (3)"; once none are left it reads "Added to
            // Contacts" and is disabled.
            const int waiting = int(std::count_if(
                leads.begin(), leads.end(), [&](const FindLeadsRunLeadModel& l) { return !added.contains(l.id); }));
            add->setText(
                waiting ? QStringLiteral("Add to Contacts (%1)").arg(waiting) : QStringLiteral("Added to Contacts"));
            add->setEnabled(waiting > 0 && !m_c->isAddingToContacts.value());
            add->setBusy(m_c->isAddingToContacts.value());
            add->setVisible(!leads.isEmpty());
            outreach->setVisible(!leads.isEmpty());
            toggle->setVisible(!leads.isEmpty());
            // Index 1 is "Companies", the second label of the switcher. Both views are made from
            // the same list of leads, so switching needs no new request: one groups them by
            // company, the other gives each lead a card.
            if (m_c->resultsTab.value() == 1)
                fillRows(
                    rows, LeadsCompanyGroup::group(leads), [](const LeadsCompanyGroup& g) { return companyCard(g); });
            else
                fillRows(
                    rows, leads, [added](const FindLeadsRunLeadModel& l) { return leadCard(l, added.contains(l.id)); });
        });
        return w;
    }

    // Hosts the shared add-leads tab, which reports the chosen rows through callbacks and gets
    // back whether they were added.
    QWidget* buildAddLeads(QWidget* parent)
    {
        const QPointer<FindLeadsController> c = m_c;
        // Holds the guarded controller and not the screen, and answers false once the controller
        // is gone. The rows are first turned into the JSON fields the contacts call takes.
        const AddLeadsCallback add = [c](QList<QVariantMap> rows) -> QCoro::Task<bool> {
            if (!c)
                co_return false;
            co_return co_await c->addToContacts(peopleOf(rows));
        };
        // Adding contacts, importing a CSV and adding from leads end in the same step here, so one
        // callback serves the three of them.
        AddLeadsTab::Callbacks callbacks;
        callbacks.onAddContacts = add;
        callbacks.onImportCsv = add;
        callbacks.onAddFromLeads = add;
        return new AddLeadsTab(callbacks, parent);
    }

    // Not owned. Handlers that may run after a wait take a copy of this pointer and test it before
    // use.
    QPointer<FindLeadsController> m_c;
    // Holds the watches and the running tasks. As a member it is destroyed before QWidget deletes
    // the children, which matters because the watches keep plain pointers to those child widgets.
    core::Lifetime m_lifetime { this };
};

} // namespace

// The way in for the rest of the program, which sees a plain QWidget and not the class. The
// controller must not be null and stays the caller's; the parent, if given, owns the screen.
QWidget* createFindLeadsScreen(FindLeadsController* controller, QWidget* parent)
{
    return new FindLeadsScreen(controller, parent);
}
