/*
 * Builds the compact leads screen, with a list of contact cards and one of company cards under a
 * switch, a search bar and status chips, and the bottom sheets that set a date filter or pick a
 * way to add leads. User actions go to the controller; watchers then refill the lists from its
 * values. Both lists pass through one fill function, which chooses between spinner, failure, empty
 * text and cards. The sheets are coroutines that yield the value they are dismissed with, or
 * nothing. The tab borrows the controller by plain pointer, so the controller has to live as long
 * as the tab.
 */
#include "pages/email/compact/email_leads_tab.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/avatar_stack/avatar_stack.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/email/email_main_controller.h"
#include "core/lifetime.h"
#include "pages/shared/email_ui.h"
#include "pages/shared/linkedin/linkedin_common_list.h"
#include "utils/app_clock.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/shown_text.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

// Names the first sender and counts the others: three names starting with Ann give "Sent via Ann
// +2". No names give an empty string, which companyCard takes as a sign to leave out both the text
// and the info icon.
QString emailSenderText(const QStringList& names)
{
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return QStringLiteral("Sent via ") + names.first();
    return QStringLiteral("Sent via ") + names.first() + QStringLiteral(" +") + QString::number(names.size() - 1);
}

namespace email_leads {

const QString kTooltip = QStringLiteral(
    "Gmail Account Used To Deliver The Message\n(Round-Robin Sender Pool \u2014 Not The Owner Of The Lead).");

QWidget* avatar(const QString& website, const QString& displayName, QWidget* parent)
{
    // The picture comes from the website's favicon, and the name goes along with it; an empty name
    // is replaced by "?" so that the circle has a text to work with.
    CircularCommonWidget::Options o;
    o.radius = 20;
    o.profilePictureUrl = WebsiteUtils::faviconUrl(website);
    o.name = displayName.isEmpty() ? QStringLiteral("?") : displayName;
    return new CircularCommonWidget(o, parent);
}

// Builds a card from the contact as it is now. Nothing in it updates itself: when the data
// changes, fill() throws the cards away and makes new ones. Empty fields leave out their line, so
// cards differ in height.
QWidget* contactCard(const EmailContactModel& m, QWidget* parent)
{
    auto* card = email_ui::card(parent);
    card->setObjectName(QStringLiteral("emailLeadCard"));
    auto* h = box::row(card, QMargins(14, 12, 14, 12), 12);
    // The company's name stands in for a missing contact name only in the avatar; the title of
    // such a contact is a dash.
    const QString display = m.name.isEmpty() ? m.companyName : m.name;
    h->addWidget(avatar(m.website, display, card), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(3);
    auto* top = new QHBoxLayout;
    QLabel* name
        = email_ui::text(m.name.isEmpty() ? QStringLiteral("\u2014") : m.name, 14, 700, tokens::kTextOnSurface, card);
    profile::elide(name); // as the company card's title
    top->addWidget(name, 1);
    // A contact whose state the answer did not give has no chip.
    if (m.stateKnown) {
        // Opened outranks sent: a contact with both flags shows "Opened", one with neither shows
        // "Pending".
        const bool opened = m.opened;
        const QString label = opened ? QStringLiteral("Opened")
            : m.emailSent            ? QStringLiteral("Sent")
                                     : QStringLiteral("Pending");
        const tokens::Colour colour = opened ? tokens::kSuccessGreen
            : m.emailSent                    ? tokens::kBrandBlue
                                             : tokens::kPendingOrange;
        top->addWidget(email_ui::pill(label, tokens::color(colour), card));
    }
    col->addLayout(top);
    if (!m.email.isEmpty()) {
        QLabel* email = email_ui::text(m.email, 12, 400, tokens::kSecondaryGrey, card);
        profile::elide(email);
        col->addWidget(email);
    }
    // One line of each: what the line can show, not texts of megabytes joined.
    QStringList role;
    if (!m.companyName.isEmpty())
        role << shown_text::prefix(m.companyName, 1);
    if (!m.title.isEmpty())
        role << shown_text::prefix(m.title, 1);
    if (!role.isEmpty()) {
        QLabel* line = email_ui::text(role.join(QStringLiteral(" \u2022 ")), 12, 400, tokens::kTextBody, card);
        profile::elide(line);
        col->addWidget(line);
    }
    if (m.sentAt && !m.sentAt->isEmpty())
        col->addWidget(email_ui::text(QStringLiteral("Sent ") + ReadableDateExtension::toReadableDateLabel(*m.sentAt),
            11, 400, tokens::kNeutralGrey, card));
    h->addLayout(col, 1);
    return card;
}

// The info icon of a company card: a tap shows the sender tooltip, hidden
// again 3 s after the last tap.
class SenderInfo : public email_ui::Clickable {
public:
    explicit SenderInfo(QWidget* parent)
        : email_ui::Clickable({}, parent)
    {
        setObjectName(QStringLiteral("senderInfoIcon"));
        setFixedSize(20, 20);
        auto* l = box::row(this, QMargins(0, 0, 0, 0));
        l->addWidget(new MaterialIcon(QStringLiteral("info_outline"), 16, tokens::color(tokens::kSecondaryGrey), this),
            0, Qt::AlignCenter);
        // A single shot that each tap starts afresh: taps at 0 s and 2 s hide the tooltip at 5 s,
        // not at 3 s.
        m_hide = new QTimer(this);
        m_hide->setSingleShot(true);
        m_hide->setInterval(3000);
        m_hide->setObjectName(QStringLiteral("senderTooltipTimer"));
        // Qt has one tooltip for the whole application, so this hides whichever one is showing at
        // that moment.
        QObject::connect(m_hide, &QTimer::timeout, this, [] { QToolTip::hideText(); });
        setOnClick([this] {
            m_hide->stop();
            QToolTip::showText(mapToGlobal(QPoint(width() / 2, 0)), kTooltip, this);
            m_hide->start();
        });
    }
    // The timer is a child of the widget and is still alive here, since Qt deletes children only
    // after this body has run.
    ~SenderInfo() override { m_hide->stop(); }

private:
    QTimer* m_hide;
};

// Builds the card from top to bottom: head, contacts reached, unreadable notice, status line and
// footer. Apart from the head, each part is added only if it has something to show, so a sparse
// lead gives a short card with no blank bands.
QWidget* companyCard(const EmailCompanyLeadModel& m, QWidget* parent)
{
    auto* card = email_ui::card(parent);
    card->setObjectName(QStringLiteral("emailCompanyCard"));
    auto* col = box::column(card, QMargins(14, 12, 14, 12), 8);
    // The other way round from contactCard: the company's name comes first and the contact's name
    // stands in for it, here in both the avatar and the title.
    const QString display = m.companyName.isEmpty() ? m.name : m.companyName;
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(avatar(m.website, display, card));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title
        = email_ui::text(display.isEmpty() ? QStringLiteral("\u2014") : display, 14, 700, tokens::kTextOnSurface, card);
    title->setObjectName(QStringLiteral("companyTitle"));
    // One line cut at the card's width: a long name asks for no width and
    // so never widens the list past the window.
    profile::elide(title);
    titles->addWidget(title);
    const QString domain = m.website.isEmpty() ? QString() : WebsiteUtils::domain(m.website);
    if (!domain.isEmpty()) {
        QLabel* site = email_ui::text(domain, 12, 400, tokens::kSecondaryGrey, card);
        profile::elide(site);
        titles->addWidget(site);
    }
    head->addLayout(titles, 1);
    col->addLayout(head);

    if (m.contactCount > 0) {
        DtCardLook band;
        band.fill = tokens::color(tokens::kBandGrey);
        band.radius = 8;
        auto* reached = new DtPaintedCard(band, card);
        reached->setObjectName(QStringLiteral("contactsReached"));
        auto* rh = box::row(reached, QMargins(10, 6, 10, 6));
        rh->addWidget(email_ui::text(QString::number(m.contactCount)
                + (m.contactCount == 1 ? QStringLiteral(" Contact Reached") : QStringLiteral(" Contacts Reached")),
            12, 600, tokens::kTextStandard, reached));
        rh->addStretch(1);
        // One slot for each contact reached, at most 5. The limit is applied to the 64-bit count
        // before the cast, so a huge count can't overflow the int.
        const int slots = int(std::min<qint64>(m.contactCount, 5));
        QStringList pictures;
        QStringList names;
        for (int i = 0; i < slots; ++i) {
            pictures << QString();
            // The count may exceed the contacts found, and the slots follow the count: 4 reached
            // with 2 found gives two names and two blanks. The size check keeps at() inside the
            // list.
            names << (i < m.foundContacts.size() ? m.foundContacts.at(i).name : QString());
        }
        auto* stack = new AvatarStack(pictures, names, 3, reached);
        stack->setObjectName(QStringLiteral("contactAvatarStack"));
        rh->addWidget(stack);
        col->addWidget(reached);
    }
    // Found contacts and tracked e-mails the answer held but could not be read.
    if (QLabel* notice = dt::unreadableNotice(m.unreadableContacts, QStringLiteral("companyContactsUnreadable"), card))
        col->addWidget(notice);

    const QString sender = emailSenderText(m.senderNames());
    const QString label = m.statusLabel();
    const int delivered = m.deliveredCount();
    // The line is made only if something will stand on it; otherwise an empty layout would still
    // add its spacing. Each condition has its own branch below, so a new chip has to be added in
    // both places.
    if (delivered > 0 || m.openCount > 0 || !sender.isEmpty() || label == u"Pending") {
        auto* status = new QHBoxLayout;
        status->setSpacing(6);
        // Only "Pending" becomes a chip from the label; the other states are told by the delivered
        // and opened counts that follow.
        if (label == u"Pending")
            status->addWidget(email_ui::pill(QStringLiteral("Pending"), tokens::color(tokens::kPendingOrange), card));
        if (delivered > 0)
            status->addWidget(email_ui::pill(QStringLiteral("Delivered \u2022 ") + QString::number(delivered),
                tokens::color(tokens::kBrandBlue), card));
        if (m.openCount > 0)
            status->addWidget(email_ui::pill(QStringLiteral("Opened \u2022 ") + QString::number(m.openCount),
                tokens::color(tokens::kSuccessGreen), card));
        if (!sender.isEmpty()) {
            // After the chips, what room is left: a long sender list ends in "…".
            auto* text = email_ui::text(sender, 12, 500, tokens::kSecondaryGrey, card);
            text->setObjectName(QStringLiteral("senderText"));
            text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            profile::elide(text);
            status->addWidget(text, 1);
            status->addWidget(new SenderInfo(card));
        } else {
            // With no sender text to take the spare width, a stretch keeps the chips at the left.
            status->addStretch(1);
        }
        col->addLayout(status);
    }
    QStringList footer;
    if (!m.runDate.isEmpty())
        footer << QStringLiteral("Fetched ") + ReadableDateExtension::toMonthDayYear(m.runDate);
    if (m.sentAt && !m.sentAt->isEmpty())
        footer << QStringLiteral("Sent ") + ReadableDateExtension::toMonthDayYear(*m.sentAt);
    // One date is enough for a footer, and two are joined by a bullet. The chevron belongs to this
    // line, so a card without dates has none.
    if (!footer.isEmpty()) {
        auto* f = new QHBoxLayout;
        auto* line = email_ui::text(footer.join(QStringLiteral(" \u2022 ")), 11, 400, tokens::kNeutralGrey, card);
        line->setObjectName(QStringLiteral("companyFooter"));
        f->addWidget(line, 1);
        f->addWidget(
            new MaterialIcon(QStringLiteral("chevron_right"), 16, dt::withAlpha(tokens::kNeutralGrey, 0.5), card));
        col->addLayout(f);
    }
    return card;
}

// One view's pull-to-refresh list.
struct ListView {
    // Handles to widgets that the parent of `root` owns. Copying the struct copies the pointers,
    // not the widgets, which is how listView can return it by value.
    QWidget* root = nullptr;
    QStackedWidget* stack = nullptr; // 0: spinner, 1: list
    AppSmartRefresh* refresh = nullptr;
    QVBoxLayout* rows = nullptr;
    ShowingListCount* count = nullptr;
};

// Builds the lasting frame of a list. fill() later replaces only what stands in `rows`, so the
// scroll area and the refresh control stay the same through every reload.
ListView listView(const QString& name, RefreshController* controller, std::function<void()> onRefresh,
    std::function<void()> onLoading, QWidget* parent)
{
    ListView v;
    v.root = new QWidget(parent);
    v.root->setObjectName(name);
    auto* col = box::column(v.root, QMargins(0, 0, 0, 0));
    v.stack = new QStackedWidget(v.root);
    auto* spinnerHolder = new QWidget(v.stack);
    auto* sl = new QVBoxLayout(spinnerHolder);
    sl->addWidget(new CircularProgress(32, tokens::color(tokens::kBrandBlue), spinnerHolder), 0, Qt::AlignCenter);
    // The spinner has to be added before the list, because fill() picks the page by number: 0 for
    // the spinner, 1 for the list.
    v.stack->addWidget(spinnerHolder);
    QScrollArea* area = nullptr;
    // scrollColumn also hands back its scroll area through `area`, which the refresh control below
    // needs, so this call has to come first.
    v.rows = email_ui::scrollColumn(v.stack, &area, name + QStringLiteral("Scroll"));
    v.refresh
        = new AppSmartRefresh(area, controller, true, std::move(onRefresh), std::move(onLoading), nullptr, v.stack);
    // The cards scroll in a view that ends above the round "+" floating 24 px
    // over the list's corner (56 px across), so it lies over none of their
    // chips wherever the list stands, not only at its end.
    v.refresh->setEndRoom(24 + 56 + 12);
    v.stack->addWidget(v.refresh);
    col->addWidget(v.stack);
    return v;
}

class LeadsTab : public QWidget {
public:
    // Builds the controls and both lists once; after that the subscriptions held by m_lifetime
    // keep them up to date. The two lists are filled separately, whichever is in view, so
    // switching only changes the page and loads nothing here.
    LeadsTab(EmailMainController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("emailLeadsTab"));
        auto* col = box::column(this, QMargins(16, 10, 16, 0), 8);
        // The switcher shares the controller's leadsView, the same value the watcher below
        // compares with "By Company". That text therefore appears twice and has to stay the same
        // in both places.
        auto* switcher = new CommonTabSwitcher({ QStringLiteral("By Contacts"), QStringLiteral("By Company") }, nullptr,
            &c->leadsView, std::nullopt, true, false, 10, this);
        switcher->setObjectName(QStringLiteral("leadsViewSwitcher"));
        col->addWidget(switcher);
        InlineSearchBar::Options search;
        search.controller = &c->searchController;
        search.hintText = QStringLiteral("Search leads");
        search.onChanged = [c](const QString& text) { c->onSearchChanged(text); };
        search.showFilter = true;
        search.filterIconPath = QStringLiteral("assets/svg/range_setting.svg");
        search.onFilterTap = [this] { openDateFilter(); };
        auto* bar = new InlineSearchBar(search, this);
        bar->setObjectName(QStringLiteral("leadsSearchBar"));
        col->addWidget(bar);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(8);
        const QList<QPair<QString, QString>> statuses { { QStringLiteral("All"), QStringLiteral("all") },
            { QStringLiteral("Pending"), QStringLiteral("pending") },
            { QStringLiteral("Sent"), QStringLiteral("sent") },
            { QStringLiteral("Opened"), QStringLiteral("opened") } };
        for (const auto& [label, value] : statuses) {
            // The value is copied into the handler, because the loop variable refers into
            // `statuses`, which is gone by the time a chip is tapped.
            auto* chip = new email_ui::Clickable([c, value = value] { c->onStatusFilterChanged(value); }, this);
            chip->setObjectName(QStringLiteral("statusChip_") + value);
            auto* l = box::row(chip, QMargins(14, 5, 14, 5));
            auto* text = email_ui::text(label, 13, 500, tokens::kTextStandard, chip);
            l->addWidget(text);
            // A tap does not style its chip directly. Each chip compares the controller's filter
            // with its own value, so exactly the matching one turns blue, even when the filter is
            // changed from elsewhere.
            c->statusFilter.subscribe(m_lifetime, [chip, text, value = value](const QString& current) {
                DtCardLook look;
                look.radius = 16;
                look.border = current == value ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kBorderGrey);
                chip->setLook(look);
                dt::setLabelStyle(text, 13, 500,
                    current == value ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kTextStandard));
            });
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        col->addLayout(chips);

        m_views = new QStackedWidget(this);
        m_contacts = listView(
            QStringLiteral("emailContactsList"), &c->leadsRefreshController, [c] { c->onRefresh(); },
            [c] { c->loadMore(); }, m_views);
        m_companies = listView(
            QStringLiteral("emailCompaniesList"), &c->companyRefreshController, [c] { c->onRefreshCompanies(); },
            [c] { c->loadMoreCompanies(); }, m_views);
        m_views->addWidget(m_contacts.root);
        m_views->addWidget(m_companies.root);
        col->addWidget(m_views, 1);

        // Contacts are the default: a view name other than "By Company" shows them.
        core::watch(m_lifetime, [this] { m_views->setCurrentIndex(m_c->leadsView.value() == u"By Company" ? 1 : 0); });
        core::watch(m_lifetime, [this] {
            const QList<EmailContactModel> rows = m_c->leads.value();
            const bool loading = m_c->isLeadsLoading.value();
            // Pulling up for more works only while the controller says that more rows remain.
            m_contacts.refresh->setEnablePullUp(m_c->hasMoreLeads.value());
            // The retry function outlives this call inside the failure line, so it captures the
            // controller by value. The card builder may refer to `rows` by reference, because
            // fill() is done with it before it returns.
            fill(m_contacts, int(rows.size()), loading, m_c->leadsCount.value(),
                { m_c->leadsUnreadable.value(), m_c->leadsError.value(), [c = m_c] { c->onRefresh(); } },
                QStringLiteral("Leads"), QStringLiteral("No leads found"),
                [&](QWidget* p, int i) { return contactCard(rows.at(i), p); });
        });
        // The same for companies, reading only the company values, with its own refresh and
        // failure so that one list can fail while the other shows its cards.
        core::watch(m_lifetime, [this] {
            const QList<EmailCompanyLeadModel> rows = m_c->companyLeads.value();
            const bool loading = m_c->isCompanyLeadsLoading.value();
            m_companies.refresh->setEnablePullUp(m_c->hasMoreCompanyLeads.value());
            fill(m_companies, int(rows.size()), loading, m_c->companyLeadsCount.value(),
                { m_c->companyLeadsUnreadable.value(), m_c->companyLeadsError.value(),
                    [c = m_c] { c->onRefreshCompanies(); } },
                QStringLiteral("Companies"), QStringLiteral("No companies found"),
                [&](QWidget* p, int i) { return companyCard(rows.at(i), p); });
        });
    }

private:
    // What a list's answers left untold: the records that could not be
    // read, the last load's failure and how to load it again.
    struct Outcome {
        qint64 unreadable = 0;
        QString error;
        std::function<void()> retry;
    };

    // Empties the column and builds it again in a fixed order: count line, failure, unreadable
    // notice, empty text, cards. With no rows, a running load shows the spinner and a failed one
    // shows the failure alone. With rows held, a failure goes above the cards, which stay.
    void fill(ListView& v, int n, bool loading, qint64 count, const Outcome& outcome, const QString& label,
        const QString& empty, const std::function<QWidget*(QWidget*, int)>& build)
    {
        // The spinner page is for a load with nothing to show yet; with rows held, a reload leaves
        // them in view.
        v.stack->setCurrentIndex(loading && n == 0 ? 0 : 1);
        // Cleared before the early return below, so a failure page can't end up under the cards of
        // an earlier load.
        email_ui::clear(v.rows);
        QWidget* holder = v.rows->parentWidget();
        // A failed load with nothing held is the failure with Retry, never
        // an empty list or a count of 0.
        if (n == 0 && !loading && !outcome.error.isEmpty()) {
            v.rows->addWidget(compact_list::FailureLine::page(outcome.error, outcome.retry, holder), 1);
            return;
        }
        // The count comes from the controller and not from `n`, since `n` covers only the rows
        // loaded so far: 20 cards may stand under a count of 340.
        auto* line
            = new CommonListCountSortWidget([count] { return QString::number(count); }, label, false, loading, holder);
        line->setObjectName(QStringLiteral("leadsCountLine"));
        v.rows->addWidget(line);
        // Only reached with rows held, as the empty case has returned above. While a new load
        // runs, the error of the last one is not shown.
        if (!loading && !outcome.error.isEmpty()) {
            const auto failure = compact_list::FailureLine::make(holder, outcome.retry);
            failure.show(outcome.error, loading);
            v.rows->addWidget(failure.box);
        }
        if (QLabel* notice = dt::unreadableNotice(outcome.unreadable, QStringLiteral("leadsUnreadable"), holder))
            v.rows->addWidget(notice);
        // The empty text needs an answer that really held nothing: if records came but could not
        // be read, the notice above says so and "not found" would be wrong.
        if (n == 0 && !loading && outcome.unreadable == 0) {
            auto* none = email_ui::text(empty, 14, 500, tokens::kSecondaryGrey, holder);
            none->setObjectName(QStringLiteral("leadsEmpty"));
            none->setAlignment(Qt::AlignCenter);
            none->setMinimumHeight(200);
            v.rows->addWidget(none);
        }
        for (int i = 0; i < n; ++i)
            v.rows->addWidget(build(holder, i));
        // Takes the spare height, so a few cards stay at the top instead of spreading over the
        // view.
        v.rows->addStretch(1);
    }

    void openDateFilter()
    {
        // The sheet stays open for as long as the user likes, so both ends are guarded: the
        // callback is dropped if the tab is gone, and the pointer turns null if the controller is.
        QPointer<EmailMainController> c(m_c);
        QCoro::connect(
            showEmailLeadsDateFilterSheet(m_c->runDateAfter.peek(), m_c->dateFilter.peek(), m_c->runDateBefore.peek()),
            this, [c](std::optional<EmailDateFilterResult> r) {
                // No result means the sheet was closed without Apply, and the filter in force
                // stays. Reset followed by Apply does give a result: "all" without dates.
                if (c && r)
                    c->onDateFilterApplied(r->from, r->preset, r->to);
            });
    }

    EmailMainController* m_c;
    QStackedWidget* m_views;
    ListView m_contacts;
    ListView m_companies;
    // Declared last and so destroyed first, before the members that the watchers use.
    core::Lifetime m_lifetime { this };
};

QString fmt(const QDate& d)
{
    // The app's English locale is used, so month names don't follow the language of the system.
    return locale_format::english().toString(d, QStringLiteral("d MMM yyyy"));
}

// The date filter sheet's content.
class DateFilterSheet : public QWidget {
public:
    // The sheet works on its own copy of the filter. Nothing outside it changes until Apply closes
    // it with a result, so closing it another way drops the edits.
    DateFilterSheet(std::optional<QDate> from, QString preset, std::optional<QDate> to)
        : m_selected(std::move(preset))
        , m_from(from)
        , m_to(to)
    {
        setObjectName(QStringLiteral("emailLeadsDateFilterSheet"));
        auto* col = box::column(this, QMargins(0, 8, 0, 16), 0);
        auto* header = box::row(nullptr, QMargins(16, 8, 12, 8));
        header->addWidget(
            email_ui::text(QStringLiteral("Select Time Range"), 16, 700, tokens::kTextOnSurface, this), 1);
        // The frame is looked up at the tap and not here, because the sheet is put into a frame
        // only after it has been constructed.
        auto* close = new email_ui::Clickable([this] { BottomSheetFrame::enclosing(this)->dismiss(); }, this);
        close->setObjectName(QStringLiteral("dateFilterClose"));
        close->setFixedSize(28, 28);
        auto* cl = box::row(close, QMargins(0, 0, 0, 0));
        cl->addWidget(new MaterialIcon(QStringLiteral("close"), 20, tokens::color(tokens::kSecondaryGrey), close), 0,
            Qt::AlignCenter);
        header->addWidget(close);
        col->addLayout(header);
        m_rows = new QVBoxLayout;
        m_rows->setSpacing(0);
        col->addLayout(m_rows);
        auto* buttons = box::row(nullptr, QMargins(16, 12, 16, 0), 12);
        PrimaryButton::Options reset;
        reset.label = QStringLiteral("Reset");
        reset.backgroundColor = Qt::white;
        reset.labelColor = tokens::color(tokens::kBrandBlue);
        reset.borderColor = tokens::color(tokens::kBrandBlue);
        // Changes only the sheet's own state and leaves it open; Apply is still needed for the
        // reset to take effect.
        reset.onPressed = [this] {
            m_selected = QStringLiteral("all");
            m_from.reset();
            m_to.reset();
            rebuild();
        };
        auto* resetButton = new PrimaryButton(reset, this);
        resetButton->setObjectName(QStringLiteral("dateFilterReset"));
        PrimaryButton::Options apply;
        apply.label = QStringLiteral("Apply Filter");
        apply.onPressed = [this] { applyFilter(); };
        auto* applyButton = new PrimaryButton(apply, this);
        applyButton->setObjectName(QStringLiteral("dateFilterApply"));
        buttons->addWidget(resetButton, 1);
        buttons->addWidget(applyButton, 2);
        col->addLayout(buttons);
        // The first fill of the preset rows; it needs m_rows, which is why it comes after the
        // layout has been built.
        rebuild();
    }

private:
    // Works out the dates of a preset at the moment of Apply, so they count from the current day
    // even if the sheet has been open past midnight. "all" carries no dates, and "custom" carries
    // those picked, either of which may be missing.
    void applyFilter()
    {
        EmailDateFilterResult r;
        r.preset = m_selected;
        if (m_selected == u"custom") {
            r.from = m_from;
            r.to = m_to;
        } else if (m_selected != u"all") {
            const auto dates = EmailDateFilterResult::datesFor(m_selected, app_clock::today());
            r.from = dates.first;
            r.to = dates.second;
        }
        // The value must hold exactly this type, since sheetChoice is asked for it; another type
        // would reach the caller as no choice.
        BottomSheetFrame::enclosing(this)->dismiss(QVariant::fromValue(r));
    }

    // Picks one end of the custom range, limited by the other so that the two can't cross: From
    // may go up to To, or to today if To is not set, and To runs from From to today. An open start
    // reaches back to 1 January a hundred years ago.
    void pick(bool start)
    {
        const QDate today = app_clock::today();
        const QDate first = start ? QDate(today.year() - 100, 1, 1) : m_from.value_or(QDate(today.year() - 100, 1, 1));
        const QDate last = start ? m_to.value_or(today) : today;
        // Starts at today or at the nearest end of the range. The inner max is needed because
        // std::clamp requires ordered bounds: with From after today, `last` would lie before
        // `first`, and the range becomes that single day instead.
        const QDate initial = std::clamp(today, first, std::max(first, last));
        // The sheet may be gone by the time the date picker closes, so the answer goes through a
        // guarded pointer.
        QPointer<DateFilterSheet> guard(this);
        QCoro::connect(
            showAppDatePicker(first, initial, std::max(first, last)), this, [guard, start](std::optional<QDate> d) {
                // A cancelled picker keeps the date chosen before; there is no way to clear one
                // field here, only Reset, which clears both.
                if (!guard || !d)
                    return;
                (start ? guard->m_from : guard->m_to) = *d;
                guard->rebuild();
            });
    }

    // Draws the rows anew from m_selected, m_from and m_to instead of adjusting them, so code that
    // changes one of these has to call it afterwards or the sheet shows the old choice.
    void rebuild()
    {
        email_ui::clear(m_rows);
        for (const auto& [label, value] : EmailDateFilterResult::presets()) {
            const bool chosen = m_selected == value;
            auto* row = new email_ui::Clickable(
                [this, value = value] {
                    m_selected = value;
                    rebuild();
                },
                this);
            row->setObjectName(QStringLiteral("datePreset_") + value);
            DtCardLook look;
            look.radius = 0;
            look.fill = chosen ? tokens::color(tokens::kSelectedRow) : QColor(Qt::white);
            row->setLook(look);
            auto* h = box::row(row, QMargins(16, 12, 16, 12));
            h->addWidget(email_ui::text(
                             label, 14, chosen ? 600 : 400, chosen ? tokens::kBrandBlue : tokens::kTextOnSurface, row),
                1);
            if (chosen)
                h->addWidget(new MaterialIcon(QStringLiteral("check"), 18, tokens::color(tokens::kBrandBlue), row));
            else if (value == u"custom")
                h->addWidget(
                    new MaterialIcon(QStringLiteral("calendar_today"), 18, tokens::color(tokens::kSecondaryGrey), row));
            m_rows->addWidget(row);
            // The date fields exist only while "custom" is chosen. The dates themselves survive a
            // switch to another preset and are shown again on the way back; applyFilter leaves
            // them out in the meantime.
            if (value == u"custom" && chosen) {
                auto* fields = box::row(nullptr, QMargins(16, 8, 16, 8), 10);
                for (bool start : { true, false }) {
                    const std::optional<QDate>& d = start ? m_from : m_to;
                    auto* field = new email_ui::Clickable([this, start] { pick(start); }, this);
                    field->setObjectName(start ? QStringLiteral("dateFilterFrom") : QStringLiteral("dateFilterTo"));
                    DtCardLook fl;
                    fl.border = tokens::color(tokens::kBorderGrey);
                    fl.radius = 8;
                    field->setLook(fl);
                    auto* fh = box::row(field, QMargins(10, 8, 10, 8));
                    fh->addWidget(
                        email_ui::text(d ? fmt(*d) : (start ? QStringLiteral("From date") : QStringLiteral("To date")),
                            13, 400, d ? tokens::kTextOnSurface : tokens::kNeutralGrey, field),
                        1);
                    fh->addWidget(new MaterialIcon(
                        QStringLiteral("calendar_today"), 16, tokens::color(tokens::kSecondaryGrey), field));
                    fields->addWidget(field, 1);
                }
                m_rows->addLayout(fields);
            }
        }
    }

    QString m_selected;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    QVBoxLayout* m_rows;
};

// Opens `content` as a bottom sheet and waits for the value it closes with
// (none when dismissed or closed with another kind of value).
template <class T> QCoro::Task<std::optional<T>> sheetChoice(QWidget* content)
{
    BottomSheetFrame* sheet = BottomSheetFrame::open(content);
    // Without a sheet or its route there is nothing to wait for, so the caller gets the same
    // answer as for a dismissed sheet.
    if (!sheet || !sheet->route())
        co_return std::nullopt;
    // Suspends only this coroutine until the route ends; the event loop, and with it the sheet,
    // keeps running.
    co_return routeResultAs<T>(co_await sheet->route()->result());
}

} // namespace email_leads

// Gives callers a plain QWidget, so the tab's class stays private to this code. The parent owns
// the tab; the controller is only borrowed.
QWidget* createEmailLeadsTab(EmailMainController* controller, QWidget* parent)
{
    return new email_leads::LeadsTab(controller, parent);
}

// The arguments are taken by value because a coroutine can outlive the expression that called it,
// and references could then dangle.
QCoro::Task<std::optional<EmailDateFilterResult>> showEmailLeadsDateFilterSheet(
    std::optional<QDate> initialFrom, QString initialPreset, std::optional<QDate> initialTo)
{
    auto* content = new email_leads::DateFilterSheet(initialFrom, std::move(initialPreset), initialTo);
    co_return co_await email_leads::sheetChoice<EmailDateFilterResult>(content);
}

// Offers the ways to add leads and returns the one tapped, or nothing for Close or a dismissal. It
// adds no lead itself; acting on the choice is up to the caller.
QCoro::Task<std::optional<EmailAddLeadOption>> showEmailAddLeadSheet()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("emailAddLeadSheet"));
    auto* col = box::column(content, QMargins(16, 12, 16, 16), 6);
    col->addWidget(email_ui::text(QStringLiteral("Add Lead"), 18, 700, tokens::kTextOnSurface, content));
    col->addWidget(
        email_ui::text(QStringLiteral("Choose how you want to add leads"), 13, 400, tokens::kSecondaryGrey, content));
    struct Option {
        const char* title;
        const char* subtitle;
        const char* icon;
        EmailAddLeadOption option;
    };
    const Option options[] = {
        { "Add via List", "Select leads from an existing outreach list", "list", EmailAddLeadOption::viaList },
        { "All Contacts", "Browse and add contacts from your CRM", "contacts", EmailAddLeadOption::allContacts },
        { "Search", "Search companies or contacts to add manually", "search", EmailAddLeadOption::search },
        { "Import CSV", "Upload a CSV file to bulk import leads", "upload_file", EmailAddLeadOption::importCsv },
    };
    for (const Option& o : options) {
        DtCardLook tileLook;
        tileLook.fill = tokens::color(tokens::kAvatarFill);
        tileLook.radius = 8;
        auto* tile = new DtPaintedCard(tileLook);
        tile->setFixedSize(36, 36);
        auto* tl = box::row(tile, QMargins(0, 0, 0, 0));
        tl->addWidget(new MaterialIcon(QString::fromLatin1(o.icon), 18, tokens::color(tokens::kBrandBlue), tile), 0,
            Qt::AlignCenter);
        LinkedinCommonList::Options row;
        row.title = QString::fromLatin1(o.title);
        row.subtitle = QString::fromLatin1(o.subtitle);
        row.leading = tile;
        // The handler keeps a copy of the value, not `o`, a reference that ends with the loop
        // step.
        const EmailAddLeadOption value = o.option;
        row.onTap = [content, value] { BottomSheetFrame::enclosing(content)->dismiss(QVariant::fromValue(value)); };
        auto* item = new LinkedinCommonList(row, content);
        // The title without its spaces: "Add via List" becomes addLeadOption_AddviaList, so
        // rewording a title also changes the object name.
        item->setObjectName(QStringLiteral("addLeadOption_") + QString::fromLatin1(o.title).remove(QLatin1Char(' ')));
        col->addWidget(item);
    }
    PrimaryButton::Options close;
    close.label = QStringLiteral("Close");
    close.backgroundColor = Qt::white;
    close.labelColor = tokens::color(tokens::kTextStandard);
    close.borderColor = tokens::color(tokens::kBorderGrey);
    close.onPressed = [content] { BottomSheetFrame::enclosing(content)->dismiss(); };
    auto* closeButton = new PrimaryButton(close, content);
    closeButton->setObjectName(QStringLiteral("addLeadClose"));
    col->addWidget(closeButton);
    // Only here does the content enter a frame. The handlers above call enclosing() when tapped,
    // by which time there is one to find.
    co_return co_await email_leads::sheetChoice<EmailAddLeadOption>(content);
}
