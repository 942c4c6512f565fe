/*
 * Builds a five-tab page over one FindLeadsController. The builders lay the widgets out once, and
 * watches then refresh texts, button states and rows from the controller's values. Clicks start
 * controller tasks on the shared m_lifetime, and their results mostly return through those
 * watches. A search moves from its form to the results page through the openResults hook, which is
 * set here and cleared in the destructor. Lists are emptied and rebuilt on a change, so rows keep
 * no state of their own. Settings works on a draft: it is copied into the form, and written back
 * on Save.
 */
#include "pages/find_leads/find_leads_screen.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_menu.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_style.h"
#include "controller/find_leads/find_leads_controller.h"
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

// Base for the labels on this page. Plain text is forced because QLabel guesses the format by
// default: a company called "<b>Acme</b>" would otherwise be drawn in bold instead of as written.
QLabel* text(const QString& t, double size = 13, int weight = 400, tokens::Colour colour = tokens::kTextStandard)
{
    QLabel* l = dt::label(t, size, weight, colour);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* wrapped(const QString& t, double size = 13, tokens::Colour colour = tokens::kTextBody)
{
    QLabel* l = text(t, size, 400, colour);
    l->setWordWrap(true);
    return l;
}

// Empties a layout before its rows are rebuilt. It deals with widgets and stretches placed
// directly in the layout; widgets inside a nested layout would not be reached, so callers wrap
// each row in a QWidget.
void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A layout item does not own its widget, so the two are freed separately. The widget goes
        // through deleteLater because a rebuild can be set off by a button in the very row being
        // removed, whose handler may still be running.
        if (QWidget* w = item->widget())
            w->deleteLater();
        // takeAt passes ownership of the item to the caller.
        delete item;
    }
}

// A scrolling column whose rows the caller replaces.
QVBoxLayout* scrollingColumn(QWidget* parent, QVBoxLayout* into)
{
    auto* scroll = new QScrollArea(parent);
    // Lets the body follow the viewport's width, so rows stretch and wrapped labels reflow when
    // the window is resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(8);
    // The body gets its layout before it is handed over; QScrollArea expects that order, or the
    // content may not show. From here the scroll area owns the body.
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    into->addWidget(scroll, 1);
    return column;
}

// Turns a run's trigger into the badge shown in History. An empty or unknown trigger falls through
// to "ICP Search", so a new kind of run needs its own case here.
QString triggerBadge(const QString& trigger)
{
    if (trigger == u"scheduled")
        return QStringLiteral("Scheduled");
    if (trigger == u"ai_search")
        return QStringLiteral("AI Search");
    return QStringLiteral("ICP Search");
}

// Builds the text under the ICP picker, one line for each filter that is set. Filters that are
// empty are left out, and a profile with none at all gets a fixed sentence, so the result is never
// empty.
QString icpSummary(const UserIcpModel& icp)
{
    QStringList lines;
    const IcpFirmographic& f = icp.firmographic;
    if (!f.industries.isEmpty())
        lines << QStringLiteral("Industries: ") + f.industries.join(QStringLiteral(", "));
    if (!f.hq.isEmpty())
        lines << QStringLiteral("HQ Countries: ") + f.hq.join(QStringLiteral(", "));
    // A range is printed only when it is not unlimited and at least one end is above zero; 0 and 0
    // count as not filled in. The same test serves employees below: 0 and 50 give "Employee Count:
    // 0 – 50".
    if (!f.revenueUnlimited && (f.revenueMin > 0 || f.revenueMax > 0))
        lines << QStringLiteral("Annual Revenue: $%1 – $%2").arg(f.revenueMin).arg(f.revenueMax);
    if (!f.employeesUnlimited && (f.employeesMin > 0 || f.employeesMax > 0))
        lines << QStringLiteral("Employee Count: %1 – %2").arg(f.employeesMin).arg(f.employeesMax);
    if (!icp.techStack.isEmpty())
        lines << QStringLiteral("Tech Stack: ") + icp.techStack.join(QStringLiteral(", "));
    if (!icp.exclusions.isEmpty())
        lines << QStringLiteral("Exclusions: ") + icp.exclusions.join(QStringLiteral(", "));
    for (const IcpPersona& p : icp.personas) {
        QStringList titles;
        // Titles arrive as one comma-separated string. Each piece is trimmed and blank ones are
        // dropped: "CTO, , Head of IT" in an unnamed persona becomes "Persona: CTO, Head of IT". A
        // persona left with no titles gets no line.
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
json::Array peopleOf(const QList<QVariantMap>& rows)
{
    // The keys differ on the two sides: title becomes job_title, company_name becomes company, and
    // website becomes company_website. A key missing from a row reads as an empty string, so each
    // person carries all six fields and no row is dropped here.
    json::Array people;
    for (const QVariantMap& r : rows) {
        json::Object p;
        p["name"] = json::toJsonString(r.value(QStringLiteral("name")).toString());
        p["job_title"] = json::toJsonString(r.value(QStringLiteral("title")).toString());
        p["email"] = json::toJsonString(r.value(QStringLiteral("email")).toString());
        p["linkedin_url"] = json::toJsonString(r.value(QStringLiteral("linkedin_url")).toString());
        p["company"] = json::toJsonString(r.value(QStringLiteral("company_name")).toString());
        p["company_website"] = json::toJsonString(r.value(QStringLiteral("website")).toString());
        people.push_back(std::move(p));
    }
    return people;
}

} // namespace find_leads_page

using namespace find_leads_page;

namespace {

// The controller is held by QPointer because it is not owned here and may go first. Click handlers
// use it directly; coroutines that resume after a wait test a QPointer of their own before they go
// on.
class FindLeadsScreen : public QWidget {
public:
    FindLeadsScreen(FindLeadsController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("findLeadsScreen"));
        // The palette's Window colour is painted only when the widget fills its own background, so
        // the white needs both settings.
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, tokens::color(tokens::kWhite));
        setPalette(pal);
        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(24, 16, 24, 16);
        root->setSpacing(12);
        auto* head = new QHBoxLayout;
        head->addWidget(new DtSecondaryButton(
            QStringLiteral("arrow_back"), QStringLiteral("Back"), [] { core::Navigator::instance().back(); }));
        head->addStretch(1);
        head->addWidget(text(QStringLiteral("Find Leads"), 20, 600, tokens::kTextOnSurface));
        head->addStretch(1);
        root->addLayout(head);

        // The 5 has to match both the titles in the strip and the pages in the stack, which share
        // one order. A new tab means changing all three, and the index test for History below if
        // it comes earlier.
        auto* tabs = new TabController(5, this);
        auto* strip = new AppTabBarCommonWidget(
            { QStringLiteral("Search"), QStringLiteral("Add Leads"), QStringLiteral("Scheduler"),
                QStringLiteral("History"), QStringLiteral("Settings") },
            {}, tabs, this);
        strip->setObjectName(QStringLiteral("findLeadsTabs"));
        root->addWidget(strip);
        auto* pages = new QStackedWidget(this);
        pages->addWidget(buildSearch());
        pages->addWidget(buildAddLeads());
        pages->addWidget(buildScheduler());
        pages->addWidget(buildHistory());
        pages->addWidget(buildSettings());
        root->addWidget(pages, 1);
        // Index 3 is History. Its runs are loaded on the first visit, not when the page opens.
        // Later visits ask again only while the list is still empty and no load is under way;
        // otherwise the user refreshes by hand. peek reads the values without subscribing to them.
        connect(tabs, &TabController::indexChanged, pages, [this, pages](int i) {
            pages->setCurrentIndex(i);
            if (i == 3 && m_c->runs.state.rows.peek().isEmpty() && !m_c->runs.state.isLoading.peek())
                m_lifetime.start(m_c->runs.load());
        });
    }

    // The hook set in buildSearch captures a widget of this screen, so it must be removed before
    // that widget goes. The children are still alive here, since QWidget's destructor deletes them
    // after this body. The controller may already be gone, hence the test.
    ~FindLeadsScreen() override
    {
        if (m_c)
            m_c->openResults = nullptr;
    }

private:
    // Builds a stack of two pages: 0 holds the form with its two modes, 1 the results. Submitting
    // does not switch the page here; that is left to the openResults hook.
    QWidget* buildSearch()
    {
        auto* page = new QStackedWidget;
        page->setObjectName(QStringLiteral("findLeadsSearch"));
        auto* form = new QWidget;
        auto* col = new QVBoxLayout(form);
        col->setContentsMargins(0, 0, 0, 0);
        // The switcher is given the controller's searchMode itself, so its titles double as the
        // stored values. The watch below compares with the text "AI Search": renaming that tab
        // means changing both. Any other value shows the ICP body.
        col->addWidget(new CommonTabSwitcher({ QStringLiteral("AI Search"), QStringLiteral("ICP Search") }, nullptr,
            &m_c->searchMode, std::nullopt, true, true, 8));
        auto* bodies = new QStackedWidget;
        bodies->addWidget(buildAiBody());
        bodies->addWidget(buildIcpBody());
        col->addWidget(bodies, 1);
        core::watch(
            m_lifetime, [this, bodies] { bodies->setCurrentIndex(m_c->searchMode.value() == u"AI Search" ? 0 : 1); });
        page->addWidget(form);
        page->addWidget(buildResults(page));
        // Lets the controller bring up the results without knowing about widgets. It holds a bare
        // pointer to page, which is why the destructor resets it.
        m_c->openResults = [page] { page->setCurrentIndex(1); };
        return page;
    }

    QWidget* buildAiBody()
    {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 12, 0, 0);
        col->addWidget(text(QStringLiteral("Describe the companies and people you are looking for"), 14, 500));
        auto* prompt = new QPlainTextEdit;
        prompt->setObjectName(QStringLiteral("findLeadsPrompt"));
        prompt->setPlaceholderText(QStringLiteral("e.g. Boutique hotel groups in Germany refurbishing this year"));
        // Filled before the signal is connected, so putting the stored prompt back does not count
        // as an edit. After that each keystroke is written to the controller, and the prompt
        // survives closing and reopening the page as long as the controller lives.
        prompt->setPlainText(m_c->prompt.peek());
        connect(prompt, &QPlainTextEdit::textChanged, this, [this, prompt] { m_c->prompt = prompt->toPlainText(); });
        col->addWidget(prompt, 1);
        auto* find = new DtPrimaryButton(QStringLiteral("auto_awesome"), QStringLiteral("Find Leads"),
            [this] { m_lifetime.start(m_c->submitAiSearch()); });
        find->setObjectName(QStringLiteral("findLeadsAiButton"));
        // While a search runs the button is both busy and disabled, so a second click cannot start
        // another one. Submit in the ICP body follows the same flag.
        core::watch(m_lifetime, [this, find] {
            find->setBusy(m_c->isSearching.value());
            find->setEnabled(!m_c->isSearching.value());
        });
        col->addWidget(find);
        return w;
    }

    QWidget* buildIcpBody()
    {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 12, 0, 0);
        col->addWidget(text(QStringLiteral("ICP Profile"), 14, 500));
        // Created without an action because the action needs the button itself as the menu's
        // anchor; setAction supplies it once the pointer exists.
        auto* picker = new DtSecondaryButton(QStringLiteral("work"), QStringLiteral("Select ICP"), {});
        picker->setObjectName(QStringLiteral("findLeadsIcpPicker"));
        const QPointer<DtSecondaryButton> anchor = picker;
        picker->setAction([this, anchor] {
            // With no profiles there is nothing to pick, so the click does nothing instead of
            // opening an empty menu.
            if (!anchor || m_c->icps.peek().isEmpty())
                return;
            QList<DtMenuItem> items;
            // A copy, shared with the picked handler. The menu's values are positions in this
            // list, so value 1 still means the second entry shown even if the controller's list
            // changes while the menu is open.
            const QList<UserIcpModel> icps = m_c->icps.peek();
            for (int i = 0; i < icps.size(); ++i) {
                DtMenuItem item;
                item.text = icps[i].name.isEmpty() ? QStringLiteral("Unnamed ICP") : icps[i].name;
                item.value = i;
                items.append(item);
            }
            // open can return null, in which case there is nothing to connect.
            if (DtMenu* menu = DtMenu::open(anchor, items))
                connect(menu, &DtMenu::picked, this, [this, icps](const QVariant& v) {
                    if (v.toInt() >= 0 && v.toInt() < icps.size())
                        m_c->selectIcp(icps[v.toInt()]);
                });
        });
        col->addWidget(picker, 0, Qt::AlignLeft);
        auto* summary = wrapped(QString());
        summary->setObjectName(QStringLiteral("findLeadsIcpSummary"));
        col->addWidget(summary);
        col->addStretch(1);
        // selectedIcp is optional: with a value, the button shows its name, marked if it is the
        // default, and the summary lists its filters; without one, both fall back to a prompt. A
        // pick from the menu reaches these labels only through this watch.
        core::watch(m_lifetime, [this, picker, summary] {
            const std::optional<UserIcpModel>& icp = m_c->selectedIcp.value();
            picker->setText(icp ? icp->name + (icp->isDefault ? QStringLiteral("  (Default Profile)") : QString())
                                : QStringLiteral("Select ICP"));
            summary->setText(
                icp ? icpSummary(*icp) : QStringLiteral("No ICP yet: create one in Brain to search by profile."));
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

    // Builds the page that follows a run: a status line, the actions on its leads, and the leads
    // grouped by company. It takes the enclosing stack so that "New search" can switch back to the
    // form.
    QWidget* buildResults(QStackedWidget* page)
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("findLeadsResults"));
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QHBoxLayout;
        bar->addWidget(new DtSecondaryButton(QStringLiteral("arrow_back"), QStringLiteral("New search"), [this, page] {
            // Polling is stopped before the form returns, as nobody is looking at this run any
            // more.
            m_c->stopPolling();
            page->setCurrentIndex(0);
        }));
        auto* status = text(QString(), 14, 500);
        status->setObjectName(QStringLiteral("findLeadsStatus"));
        bar->addWidget(status, 1);
        // The leads are asked for at the moment of the click, so those already added are not sent
        // a second time.
        auto* add = new DtPrimaryButton(QStringLiteral("person_add"), QStringLiteral("Add to Contacts"),
            [this] { m_lifetime.start(m_c->addToContactsFromRun(m_c->leadsNotAdded())); });
        add->setObjectName(QStringLiteral("findLeadsAddContacts"));
        bar->addWidget(add);
        auto* password = new QLineEdit;
        password->setObjectName(QStringLiteral("findLeadsOutreachPassword"));
        password->setEchoMode(QLineEdit::Password);
        password->setPlaceholderText(QStringLiteral("Outreach password"));
        password->setMaximumWidth(180);
        bar->addWidget(password);
        auto* outreach = new DtSecondaryButton(QStringLiteral("send"), QStringLiteral("Outreach"), {});
        outreach->setObjectName(QStringLiteral("findLeadsOutreach"));
        // The action runs later, so button and field are held by QPointer and tested before use.
        const QPointer<DtSecondaryButton> anchor = outreach;
        const QPointer<QLineEdit> typed = password;
        outreach->setAction([this, anchor, typed] {
            if (!anchor)
                return;
            QList<DtMenuItem> items;
            // Only the first entry names std::pair: the element type is deduced from it as two
            // const char pointers, and the other braces convert to that. The first text is the
            // label, the second the value passed to startOutreach.
            for (const auto& [label, value] : { std::pair { "Email + LinkedIn", "both" }, { "Email only", "email" },
                     { "LinkedIn only", "linkedin" } }) {
                DtMenuItem item;
                item.text = QString::fromUtf8(label);
                item.value = QString::fromLatin1(value);
                items.append(item);
            }
            if (DtMenu* menu = DtMenu::open(anchor, items))
                connect(menu, &DtMenu::picked, this, [this, typed](const QVariant& v) {
                    // The password is read when a channel is picked, not when the menu opens, and
                    // is sent only if the controller asks for one. Otherwise an empty string goes
                    // along.
                    const QString secret = typed && m_c->outreachNeedsPassword() ? typed->text() : QString();
                    // The lambda captures nothing and takes all it needs as parameters. A
                    // coroutine keeps its parameters in its own frame, while captures would die
                    // with this temporary lambda at the first wait.
                    m_lifetime.start([](FindLeadsController* c, QString type, QString pw,
                                         QPointer<QLineEdit> field) -> QCoro::Task<> {
                        const QPointer<FindLeadsController> alive = c;
                        const bool started = co_await c->startOutreach(type, pw);
                        // The field is cleared only once outreach has started, so after a failure
                        // the typed password is still there for another try.
                        if (alive && started && field)
                            field->clear();
                    }(m_c, v.toString(), secret, typed));
                });
        });
        bar->addWidget(outreach);
        col->addLayout(bar);
        auto* rows = scrollingColumn(w, col);
        core::watch(m_lifetime, [this, status, add, outreach, password, rows] {
            const auto& st = m_c->runStatus.value();
            const bool polling = m_c->isPolling.value();
            const QString pollError = m_c->pollError.value();
            const QList<FindLeadsRunLeadModel>& leads = m_c->runLeads.value();
            const QSet<qint64>& added = m_c->addedLeadIds.value();
            // The first match decides the status line: a polling error, then a search still
            // running, then a failed run, then leads that would not load, and last the totals. For
            // example, 12 leads in 5 groups read "12 leads at 5 companies".
            if (!pollError.isEmpty())
                status->setText(pollError);
            else if (polling)
                status->setText(st ? QStringLiteral("Finding Leads... %1 — %2 companies, %3 people")
                                         .arg(orDashIfBlank(st->currentStep))
                                         .arg(st->companiesFound)
                                         .arg(st->peopleFound)
                                   : QStringLiteral("Finding Leads..."));
            else if (st && st->status == u"failed")
                status->setText(QStringLiteral("The search failed: ") + orDashIfBlank(st->error));
            else if (m_c->leadsLoadFailed.value())
                status->setText(QStringLiteral("Failed to load leads"));
            else
                status->setText(QStringLiteral("%1 leads at %2 companies")
                                    .arg(leads.size())
                                    .arg(LeadsCompanyGroup::group(leads).size()));
            // Counts the leads not yet in contacts: with 12 leads and 9 of them added, the button
            // reads "Add to Contacts (3)". At zero there is nothing left to send and it is
            // disabled.
            const int waiting = int(std::count_if(
                leads.begin(), leads.end(), [&](const FindLeadsRunLeadModel& l) { return !added.contains(l.id); }));
            add->setText(
                waiting ? QStringLiteral("Add to Contacts (%1)").arg(waiting) : QStringLiteral("Added to Contacts"));
            add->setEnabled(waiting > 0 && !m_c->isAddingToContacts.value());
            add->setBusy(m_c->isAddingToContacts.value());
            outreach->setEnabled(!leads.isEmpty());
            // The settings may not have loaded, so they are tested before hasOutreachPassword is
            // read. The field shows only if there are leads to contact and a password has been
            // set.
            password->setVisible(
                !leads.isEmpty() && m_c->settings.value() && m_c->settings.value()->hasOutreachPassword);
            // Rows are rebuilt from scratch on each change, so nothing outside this watch may keep
            // a pointer to one.
            clear(rows);
            for (const LeadsCompanyGroup& g : LeadsCompanyGroup::group(leads)) {
                rows->addWidget(text(joinNonEmpty({ g.companyName, g.industry,
                                         joinNonEmpty({ g.city, g.country }, QStringLiteral(", ")) }),
                    14, 600, tokens::kTextOnSurface));
                for (const FindLeadsRunLeadModel& l : g.leads)
                    rows->addWidget(leadRow(l, added.contains(l.id)));
            }
            // clear removed the stretch too, so it is put back after the rows each time; it takes
            // the spare height and keeps them at the top.
            rows->addStretch(1);
        });
        return w;
    }

    // Makes one lead's row. Its text columns share the width 2:2:2:1, so they line up roughly from
    // row to row, and a link button appears only when the lead has that address.
    QWidget* leadRow(const FindLeadsRunLeadModel& l, bool added)
    {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(12, 0, 0, 0);
        h->addWidget(text(orDashIfBlank(l.name), 13, 500), 2);
        h->addWidget(text(orDashIfBlank(l.jobTitle), 13, 400, tokens::kTextMuted), 2);
        h->addWidget(
            text(l.email.isEmpty() ? QStringLiteral("No e-mail yet") : l.email, 13, 400, tokens::kTextMuted), 2);
        h->addWidget(text(joinNonEmpty({ l.source, added ? QStringLiteral("In contacts") : QString() }), 12, 400,
                         tokens::kTextMuted),
            1);
        // Copied because l refers into a list that is replaced when leads change, while the button
        // lives on. Capturing row is fine, as the button is a child of it. The website below is
        // handled alike.
        const QString linkedin = l.linkedinUrl;
        if (!linkedin.isEmpty())
            h->addWidget(new DtSecondaryButton(QStringLiteral("open_in_new"), QStringLiteral("LinkedIn"),
                [linkedin, row] { LinkLauncher::linkedin(linkedin, row); }));
        const QString site = l.website;
        if (!site.isEmpty())
            h->addWidget(new DtSecondaryButton(QStringLiteral("language"), QStringLiteral("Website"),
                [site, row] { LinkLauncher::website(site, row); }));
        return row;
    }

    QWidget* buildAddLeads()
    {
        const QPointer<FindLeadsController> c = m_c;
        // One callback serves all three ways of adding leads: peopleOf converts the rows and the
        // controller stores them. It may run after the controller has gone, and then answers false
        // so the tab sees a failure.
        const AddLeadsCallback add = [c](QList<QVariantMap> rows) -> QCoro::Task<bool> {
            if (!c)
                co_return false;
            co_return co_await c->addToContacts(peopleOf(rows));
        };
        AddLeadsTab::Callbacks callbacks;
        callbacks.onAddContacts = add;
        callbacks.onImportCsv = add;
        callbacks.onAddFromLeads = add;
        return new AddLeadsTab(callbacks);
    }

    QWidget* buildScheduler()
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("findLeadsScheduler"));
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QHBoxLayout;
        bar->addWidget(text(QStringLiteral("Scheduled runs"), 16, 600, tokens::kTextOnSurface), 1);
        bar->addWidget(new DtSecondaryButton(QStringLiteral("refresh"), QStringLiteral("Refresh"),
            [this] { m_lifetime.start(m_c->fetchSchedules(true)); }));
        col->addLayout(bar);
        auto* rows = scrollingColumn(w, col);
        // The loading text is shown only while there are no rows, so a refresh leaves the current
        // schedules on screen until new ones arrive.
        core::watch(m_lifetime, [this, rows] {
            const QList<FindLeadsScheduleModel>& list = m_c->schedules.value();
            const bool loading = m_c->isLoadingSchedules.value();
            clear(rows);
            if (list.isEmpty())
                rows->addWidget(
                    text(loading ? QStringLiteral("Loading schedules…") : QStringLiteral("No schedules yet"), 13, 400,
                        tokens::kTextMuted));
            for (const FindLeadsScheduleModel& s : list) {
                auto* row = new QWidget;
                auto* h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, 0);
                // A schedule that has never run has no lastRunAt, and the line then ends in "not
                // run yet". The time is converted to local before the date is formatted.
                auto* info = new QVBoxLayout;
                info->addWidget(text(orDashIfBlank(s.name), 14, 600, tokens::kTextOnSurface));
                info->addWidget(
                    text(joinNonEmpty({ s.userIcpName, s.frequency, schedule_options::dayLabel(s.frequency, s.day),
                             s.runTime, QStringLiteral("up to %1 leads").arg(s.cap),
                             s.lastRunAt ? QStringLiteral("last run %1, %2 found")
                                               .arg(locale_format::format(s.lastRunAt->toLocalTime(), u"dd MMM yyyy"))
                                               .arg(s.lastFound)
                                         : QStringLiteral("not run yet") }),
                        12, 400, tokens::kTextMuted));
                h->addLayout(info, 1);
                auto* active = new QCheckBox(QStringLiteral("Active"));
                // Set before the connection, and clicked is used because it fires for the user's
                // clicks and not for setChecked. Showing the stored state therefore never sends it
                // back as a change.
                active->setChecked(s.active);
                // id and name are copied for the handlers: s belongs to the list this watch is
                // reading, which may be replaced before a click.
                const qint64 id = s.id;
                connect(active, &QCheckBox::clicked, this,
                    [this, id](bool on) { m_lifetime.start(m_c->toggleScheduleActive(id, on)); });
                h->addWidget(active);
                const QString name = s.name;
                h->addWidget(
                    new DtSecondaryButton(QStringLiteral("delete"), QStringLiteral("Delete"), [this, id, name] {
                        // The dialog and the request are both waits during which the controller
                        // can go away, so alive is tested after each one before anything else is
                        // done. As in the outreach handler, the coroutine takes parameters instead
                        // of captures.
                        m_lifetime.start([](FindLeadsController* c, qint64 id, QString name) -> QCoro::Task<> {
                            const QPointer<FindLeadsController> alive = c;
                            const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete schedule"),
                                QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.")
                                    .arg(name) });
                            if (!yes || !alive)
                                co_return;
                            const bool gone = co_await c->deleteSchedule(id);
                            if (!alive)
                                co_return;
                            customSnackBar(
                                gone ? QStringLiteral("Schedule deleted") : QStringLiteral("Failed to delete schedule"),
                                gone ? ToastType::success : ToastType::failed);
                        }(m_c, id, name));
                    }));
                rows->addWidget(row);
            }
            rows->addStretch(1);
        });
        return w;
    }

    QWidget* buildHistory()
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("findLeadsHistory"));
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QHBoxLayout;
        auto* count = text(QString(), 16, 600, tokens::kTextOnSurface);
        bar->addWidget(count, 1);
        bar->addWidget(new DtSecondaryButton(
            QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { m_lifetime.start(m_c->runs.refresh()); }));
        col->addLayout(bar);
        auto* rows = scrollingColumn(w, col);
        auto* more = new DtSecondaryButton(QStringLiteral("expand_more"), QStringLiteral("Load more"),
            [this] { m_lifetime.start(m_c->runs.loadMore()); });
        col->addWidget(more, 0, Qt::AlignHCenter);
        // An error is shown above the rows already loaded, not in place of them. The loading or
        // "No runs yet" text needs both an empty list and no error.
        core::watch(m_lifetime, [this, rows, count, more] {
            const auto& state = m_c->runs.state;
            const QList<FindLeadsRunModel>& list = state.rows.value();
            const QString error = state.error.value();
            // The heading uses the total from the state, not the number of rows: with 20 of 120
            // runs loaded it reads "Run history (120)" and "Load more" brings in the rest.
            count->setText(QStringLiteral("Run history (%1)").arg(state.total.value()));
            more->setVisible(state.hasMore.value());
            more->setBusy(state.isLoadingMore.value());
            clear(rows);
            if (!error.isEmpty())
                rows->addWidget(text(error, 13, 400, tokens::kDestructiveRed));
            else if (list.isEmpty())
                rows->addWidget(
                    text(state.isLoading.value() ? QStringLiteral("Loading runs…") : QStringLiteral("No runs yet"), 13,
                        400, tokens::kTextMuted));
            for (const FindLeadsRunModel& r : list) {
                auto* row = new QWidget;
                auto* h = new QHBoxLayout(row);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(text(triggerBadge(r.trigger), 12, 600, tokens::kBrandBlue));
                // A run started by a schedule is listed under the schedule's name; without one the
                // search query stands in.
                h->addWidget(
                    text(orDashIfBlank(r.scheduleName.isEmpty() ? r.searchQuery : r.scheduleName), 13, 500), 3);
                h->addWidget(
                    text(r.status, 12, 400, r.status == u"failed" ? tokens::kDestructiveRed : tokens::kTextMuted));
                h->addWidget(text(QStringLiteral("%1 leads · %2 companies").arg(r.leadsCount).arg(r.companiesFound), 12,
                                 400, tokens::kTextMuted),
                    1);
                // The date is the viewer's: a run created at 23:30 UTC on 1 May is listed as 02
                // May in a UTC+2 zone.
                h->addWidget(text(
                    locale_format::format(r.createdOn.toLocalTime(), u"dd MMM yyyy"), 12, 400, tokens::kTextMuted));
                rows->addWidget(row);
            }
            rows->addStretch(1);
        });
        return w;
    }

    // Lays out the settings form. Values travel in a circle: the watch at the end copies the
    // controller's draft into the fields, and Save copies the fields into the draft and sends it.
    QWidget* buildSettings()
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("findLeadsSettings"));
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        auto* state = text(QString(), 13, 400, tokens::kTextMuted);
        col->addWidget(state);
        auto* sliders = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        // The sliders work on the m_ members, not on the draft, so dragging one changes nothing in
        // the controller until Save. The last two arguments are the lowest and highest value
        // allowed.
        left->addWidget(new CommonSliderWidget(
            QStringLiteral("Leads per run"), QStringLiteral("Leads to find in each run."), m_leadsPerRun, 1, 25));
        left->addWidget(new CommonSliderWidget(QStringLiteral("LinkedIn people per company"),
            QStringLiteral("People looked up on LinkedIn at each company."), m_linkedinPeople, 1, 10));
        right->addWidget(new CommonSliderWidget(QStringLiteral("Apollo contacts per company"),
            QStringLiteral("Contacts taken from Apollo at each company."), m_apolloPeople, 1, 5));
        right->addWidget(new CommonSliderWidget(QStringLiteral("Notify threshold"),
            QStringLiteral("Only notify when at least this many new leads were found."), m_threshold, 1, 50));
        sliders->addLayout(left, 1);
        sliders->addLayout(right, 1);
        col->addLayout(sliders);
        auto* flags = new QHBoxLayout;
        auto* notify = new QCheckBox(QStringLiteral("Email me when new leads are found"));
        auto* enrich = new QCheckBox(QStringLiteral("Enrich people without e-mail after each run"));
        auto* deals = new QCheckBox(QStringLiteral("Create a deal on a positive reply"));
        flags->addWidget(notify);
        flags->addWidget(enrich);
        flags->addWidget(deals);
        flags->addStretch(1);
        col->addLayout(flags);
        auto* recipients = new QLineEdit;
        recipients->setPlaceholderText(QStringLiteral("Summary recipients, comma-separated"));
        col->addWidget(recipients);
        auto* password = new QLineEdit;
        password->setObjectName(QStringLiteral("findLeadsSettingsPassword"));
        password->setEchoMode(QLineEdit::Password);
        col->addWidget(password);
        auto* save = new DtPrimaryButton(QStringLiteral("save"), QStringLiteral("Save"), {});
        save->setObjectName(QStringLiteral("findLeadsSaveSettings"));
        col->addWidget(save, 0, Qt::AlignRight);
        col->addStretch(1);
        const QPointer<QLineEdit> typed = password;
        save->setAction([this, notify, enrich, deals, recipients, typed] {
            // Starts from the current draft, so any setting this form does not show keeps its
            // value.
            FindLeadsSettingsDraft d = m_c->settingsDraft.peek();
            d.leadsPerRun = m_leadsPerRun.peek();
            d.linkedinPeoplePerCompany = m_linkedinPeople.peek();
            d.apolloPeoplePerCompany = m_apolloPeople.peek();
            d.threshold = m_threshold.peek();
            d.emailNotify = notify->isChecked();
            d.emailEnrichEnabled = enrich->isChecked();
            d.pushToDeals = deals->isChecked();
            d.recipients = recipients->text();
            // The draft must be stored before saveSettings, which is given only the password. It
            // also keeps the form steady: when isSavingSettings changes, the watch below refills
            // the fields from the draft, and with the old draft the user's edits would vanish.
            m_c->settingsDraft = d;
            m_lifetime.start([](FindLeadsController* c, QString pw, QPointer<QLineEdit> field) -> QCoro::Task<> {
                const QPointer<FindLeadsController> alive = c;
                const bool saved = co_await c->saveSettings(pw);
                // The password travels beside the draft, not in it, and its field is emptied only
                // after a successful save.
                if (alive && saved && field)
                    field->clear();
            }(m_c, typed ? typed->text() : QString(), typed));
        });
        core::watch(m_lifetime, [this, state, save, notify, enrich, deals, recipients, password] {
            const FindLeadsSettingsDraft& d = m_c->settingsDraft.value();
            const auto& loaded = m_c->settings.value();
            // The slider values are only written here, and Save reads them with peek, so refilling
            // them does not set this watch off again.
            m_leadsPerRun = int(d.leadsPerRun);
            m_linkedinPeople = int(d.linkedinPeoplePerCompany);
            m_apolloPeople = int(d.apolloPeoplePerCompany);
            m_threshold = int(d.threshold);
            notify->setChecked(d.emailNotify);
            enrich->setChecked(d.emailEnrichEnabled);
            deals->setChecked(d.pushToDeals);
            recipients->setText(d.recipients);
            // The password itself is never put in the field; the placeholder only tells whether
            // one is set.
            password->setPlaceholderText(loaded && loaded->hasOutreachPassword
                    ? QStringLiteral("Outreach password is set — type a new one to change it")
                    : QStringLiteral("Set an outreach password"));
            const QString error = m_c->settingsError.value();
            // Loading comes first, then the error if no settings have arrived; once they have, the
            // line is blank.
            state->setText(m_c->isLoadingSettings.value() ? QStringLiteral("Loading settings…")
                    : !loaded                             ? error
                                                          : QString());
            // Saving is blocked until settings have loaded, so the form's starting values cannot
            // overwrite stored ones after a failed load. It is also blocked during a save, which
            // prevents a second one.
            save->setEnabled(loaded.has_value() && !m_c->isSavingSettings.value());
            save->setBusy(m_c->isSavingSettings.value());
        });
        return w;
    }

    QPointer<FindLeadsController> m_c;
    // Starting positions for the sliders until the watch copies the draft in; each lies within its
    // slider's range.
    core::Rx<int> m_leadsPerRun { 5 };
    core::Rx<int> m_linkedinPeople { 1 };
    core::Rx<int> m_apolloPeople { 1 };
    core::Rx<int> m_threshold { 1 };
    // Declared last, so it is ready before the constructor body starts its watches, and is
    // destroyed first, ahead of the slider values and m_c that they use.
    core::Lifetime m_lifetime { this };
};

} // namespace

QWidget* createFindLeadsScreen(FindLeadsController* controller, QWidget* parent)
{
    return new FindLeadsScreen(controller, parent);
}
