/*
 * Shows one deal in three columns, or in two when the page is narrow, and keeps it in step with a
 * DealsController that others may share. refresh() starts the fetches, the controller's notifiers
 * call refreshView(), and that picks the body to show and rebuilds the columns when the deal or
 * its logs differ from what was last built. The builders make fresh widgets from the model each
 * time, so a pointer to one of them is good only until the next rebuild. The chosen tab is kept
 * outside the widgets and so survives it.
 */
#include "pages/deals/profile/deal_profile_screen_desktop.h"

#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/deals_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/deals/compact/deal_editors.h"
#include "pages/deals/deal_table_format.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "common_widgets/profile/profile_body_stack.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "utils/env.h"
#include "utils/link_launcher.h"
#include "utils/methods.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A hint sentence of a side card: it wraps in a narrow column rather than
// being cut mid-word.
QLabel* dealHint(const QString& text)
{
    QLabel* hint = profile::label(text, 12, 400, tokens::kTextSecondarySlate);
    hint->setWordWrap(true);
    return hint;
}

// The three-column limit below comes to 2 * 280 + 4 * 16 + 560 = 1184. Its four 16s are the two
// outer margins and two gaps that buildColumns() gives its row, so the numbers have to change
// together.
constexpr int kDealProfileSideWidth = 280;
// Room for the two side columns, the gaps and a middle column of 560.
constexpr int kDealProfileThreeColumnWidth = 2 * kDealProfileSideWidth + 4 * 16 + 560;
constexpr tokens::Colour kDealGreen = tokens::kPositiveGreen;
constexpr tokens::Colour kDealGreenDark = tokens::kLiveGreen;
constexpr tokens::Colour kDealAmountGreen = tokens::kSuccessGreen;

QString dealTrimmedName(const QString& name, const std::optional<QString>& last)
{
    // A blank last name adds no space: "Ann" with "  " stays "Ann". The outer trim covers the
    // opposite case, where an empty name with "Lee" gives "Lee" and not " Lee".
    const QString l = last.value_or(QString()).trimmed();
    return (l.isEmpty() ? name : name + u' ' + l).trimmed();
}

QString dealOr(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

// A scroll area of the page's columns, without a frame, scrolling up and down only.
QScrollArea* dealScroll(QWidget* content, int width)
{
    QScrollArea* area = profile::profileScrollArea(content, width);
    // The area made it fill its background: the page's shows through.
    content->setAutoFillBackground(false);
    return area;
}

QWidget* dealGradientCircle(const QString& text, int size)
{
    return profile::initialsCircle(text, size, kDealGreen, kDealGreenDark);
}

QWidget* dealLinkValue(const std::optional<QString>& value)
{
    return profile::linkValue(value.value_or(QString()));
}

QWidget* dealChipOrDash(const QString& label, const QColor& color, const QString& icon)
{
    // Null tells dealFieldRowWith() that there is nothing to show, so no empty chip is drawn for a
    // value without a label.
    if (label.trimmed().isEmpty())
        return nullptr;
    return profile::statusChip(label, tokens::Colour { color.rgba() }, icon);
}

QWidget* dealFieldRowWith(const QString& icon, const QString& label, QWidget* view)
{
    // The row gets either a view or a text, not both. Without a view the text is present but
    // empty, so the row treats it as a blank value.
    return profile::fieldRow(icon, label, view ? std::nullopt : std::optional<QString>(QString()), view);
}

QWidget* dealSectionCard(const QString& icon, const QString& title, QWidget* content)
{
    auto* w = new QWidget;
    auto* v = profile::column(w, 12);
    v->addWidget(profile::sectionHeader(icon, title));
    // The layout takes the content as a child of the card, so a caller passes a freshly made
    // widget and does not delete it.
    v->addWidget(content);
    return profile::sidebarCard(w, 16);
}

QWidget* dealAssocLine(const QString& icon, const QString& label, const QString& value)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("dealAssocLine"));
    auto* h = box::row(w, { 0, 0, 0, 0 }, 10);
    h->addWidget(profile::tile(icon, 30, 16, tokens::kBrandBlue, profile::tint(tokens::kBrandBlue, 0.1), 8));
    auto* v = new QVBoxLayout;
    v->setSpacing(2);
    v->addWidget(profile::label(label, 11, 400, tokens::kTextCaptionSlate));
    QLabel* val = profile::label(value.trimmed().isEmpty() ? QStringLiteral("—") : value, 13, 600);
    // The limit has to fit the narrow column. A side card has 280 - 34 = 246 inside, as in
    // profileCard(); the 30 tile and the gap of 10 leave 206, so 190 stays within it.
    profile::wrapWhenLong(val, 190);
    v->addWidget(val);
    h->addLayout(v, 1);
    return w;
}

QWidget* dealInfoLine(const QString& icon, const QString& value, QWidget* link = nullptr)
{
    auto* w = new QWidget;
    auto* h = box::row(w, { 0, 0, 0, 0 }, 8);
    h->addWidget(profile::icon(icon, 14, tokens::kTextCaptionSlate));
    // A link carries its own text, so the value is drawn only when no link is given.
    if (link) {
        h->addWidget(link, 1);
    } else {
        QLabel* l = profile::label(value, 12, 400, tokens::kTextSecondarySlate);
        profile::wrapWhenLong(l, 200);
        h->addWidget(l, 1);
    }
    return w;
}

// A link line that opens through the kind's opener (mail composer, dialer, browser).
QWidget* dealContactLink(const QString& value, std::function<void()> open)
{
    auto* l = profile::label(value, 12, 500, tokens::kBrandBlue);
    l->setCursor(Qt::PointingHandCursor);
    l->setObjectName(QStringLiteral("dealContactLink"));
    // A long address ends in "…" at the card's edge, whole in its tooltip.
    profile::elide(l);
    // A small event filter gives the label a click without a label subclass. It overrides one
    // virtual function and has no signals or slots, so this local class needs no Q_OBJECT.
    struct Opener : QObject {
        std::function<void()> run;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease && run) {
                // A copy is run, because what it opens may lead to a rebuild that deletes the
                // label, and with it this filter and its function, before the call has returned.
                const auto r = run;
                r();
            }
            // The event is not consumed, so the label still gets its own mouse handling.
            return false;
        }
    };
    auto* opener = new Opener;
    // As a child of the label, the filter is deleted together with it.
    opener->setParent(l);
    opener->run = std::move(open);
    l->installEventFilter(opener);
    return l;
}

QWidget* dealTimelineRow(const QString& label, const QString& value)
{
    return profile::timelineRow(label, value);
}

QString dealReadableOrNa(const std::optional<QString>& v)
{
    // Text made of spaces counts as absent, so it reads "Not Available" and never reaches the date
    // formatter.
    const QString t = v.value_or(QString()).trimmed();
    return t.isEmpty() ? QStringLiteral("Not Available") : formatDateTimeReadable(t);
}

// "05 Mar 2025" of the local day, as the tables show the closing date.
QString dealClosingDay(const std::optional<QString>& v)
{
    return deal_format::closingDay(v.value_or(QString()));
}

QWidget* dealActivityRow(const DealLog& log)
{
    QWidget* w = profile::activityRow(log.performedBy.name, log.action, log.timestamp, kDealGreen, kDealGreenDark);
    w->setObjectName(QStringLiteral("dealActivityRow"));
    return w;
}

QWidget* dealPlaceholderTab(const QString& icon, const QString& text)
{
    return profile::placeholderTab(icon, text);
}

// The Meeting tab: the scheduler for this deal, its e-mail the first attendee.
QWidget* dealMeetingBody(qint64 dealId, const QString& email)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("meetingBody"));
    // The body carries the same record that the scheduler is given, so it can be read from this
    // widget without reaching into the scheduler.
    w->setProperty("recordKind", QStringLiteral("deal"));
    w->setProperty("recordId", QString::number(dealId));
    w->setProperty("recordEmail", email);
    auto* v = box::column(w, { 0, 0, 0, 0 });
    v->addWidget(new DesktopMeetingScheduler(QStringLiteral("deal"), QString::number(dealId), email, w), 1);
    return w;
}

} // namespace

QString DealProfileScreenDesktop::linkLabel(const QString& value)
{
    return profile::linkLabel(value);
}

QString DealProfileScreenDesktop::dealEmail(const DealDetailModel& deal)
{
    // The first record that holds an address wins, in the order contact, lead, company, business
    // record. A deal with a lead and a company address but no contact one gives the lead's. The
    // result feeds the Email tile and the Meeting tab.
    if (deal.contactData && deal.contactData->email)
        return *deal.contactData->email;
    if (deal.leadData && deal.leadData->email)
        return *deal.leadData->email;
    if (deal.companyData && deal.companyData->companyEmail)
        return *deal.companyData->companyEmail;
    if (deal.businessRecordData && deal.businessRecordData->email)
        return *deal.businessRecordData->email;
    return {};
}

QString DealProfileScreenDesktop::dealInitials(const QString& name)
{
    // A name of spaces alone has no letters to take, so it gets the fixed "D" as well.
    return name.trimmed().isEmpty() ? QStringLiteral("D") : profile::initials(name);
}

// The page's state together with the builders of its widgets. The raw widget pointers own nothing,
// as Qt parents and layouts do, and those below the content body are set anew at each rebuild.
struct DealProfileScreenDesktop::Private {
    DealProfileScreenDesktop* q = nullptr;
    qint64 dealId = 0;
    // Good for one use: refreshView() clears it when the deal is first built, so later reloads do
    // not open the editor again.
    bool openAbout = false;
    // Held weakly, because the controller is not the page's own. refreshView(), refresh() and the
    // destructor test it before use.
    QPointer<DealsController> ctrl;
    Tab tab = Tab::overview;
    QStackedLayout* stack = nullptr;
    // This body and notFound are made in the constructor; loadFailed and content stay null until
    // they are first needed.
    QWidget* loading = nullptr;
    QWidget* notFound = nullptr;
    QWidget* loadFailed = nullptr; // the deal could not be loaded
    QWidget* content = nullptr;
    DtTabStrip* tabs = nullptr;
    QStackedWidget* bodies = nullptr;
    QVBoxLayout* leftColumn = nullptr;
    QVBoxLayout* rightColumn = nullptr;
    // One widget holding the right column's cards, so arrangeColumns() can move them as a whole
    // between the columns.
    QWidget* rightCards = nullptr;
    QScrollArea* rightScroll = nullptr;
    // How the cards lie now; empty means that they have not been placed since the last build.
    std::optional<bool> folded;
    // What the columns on screen were built from. refreshView() compares it with the controller's
    // state to avoid needless rebuilds, and resetting it forces one.
    std::optional<DealDetailModel> shown;
    std::optional<DealLogsResponse> shownLogs;
    bool shownLogsLoading = false;

    // Picks the body from the controller's state as it is now, whichever notifier called. A deal
    // already held is tested before a failure, so a reload that fails leaves the columns on screen
    // instead of replacing them with the failure body.
    void refreshView()
    {
        if (!ctrl)
            return;
        const auto& detail = ctrl->dealDetail.peek();
        // The controller holds a single detail, which may belong to another deal, so it counts
        // only when its id is this page's.
        const bool own = detail && detail->id == dealId;
        // The spinner is for a deal not held yet. While the same deal reloads, its columns stay
        // up.
        if (ctrl->isLoadingDetail.peek() && !own) {
            stack->setCurrentWidget(loading);
            return;
        }
        if (!own) {
            // "Not found" only for a deal the server does not have.
            if (const QString failure = ctrl->dealLoadFailure.peek(); !failure.isEmpty()) {
                profile::showMade(stack, loadFailed, [this] {
                    return profile::loadFailureBody(QStringLiteral("dealLoadFailed"), [self = QPointer(q)] {
                        if (self)
                            self->refresh();
                    });
                });
                // Set on each pass and not just when the body is made, since the same body serves
                // later failures with other reasons.
                profile::setLoadFailureReason(loadFailed, failure);
                return;
            }
            stack->setCurrentWidget(notFound);
            return;
        }
        // dealLogsId says whose logs the controller holds. Another deal's logs count as none, so
        // they are never shown under this deal.
        const std::optional<DealLogsResponse> logs
            = ctrl->dealLogsId.peek() == dealId ? ctrl->dealLogs.peek() : std::nullopt;
        const bool logsLoading = ctrl->isLoadingLogs.peek();
        // One load can set off several notifiers. When deal, logs and loading flag equal those
        // last built, the columns are kept, because a rebuild would replace the scroll areas and
        // the meeting scheduler with new ones.
        if (content && shown && *shown == *detail && shownLogs == logs && shownLogsLoading == logsLoading) {
            stack->setCurrentWidget(content);
            return;
        }
        // Stored before the build, since recentActivity() and logsBody() read shownLogs and
        // shownLogsLoading and not the controller.
        shown = *detail;
        shownLogs = logs;
        shownLogsLoading = logsLoading;
        profile::replaceBody(stack, content, [&] { return buildColumns(*detail); });
        if (openAbout) {
            // Cleared before the editor opens, so a refresh that comes while it is open cannot
            // open a second one.
            openAbout = false;
            openAboutEditor();
        }
    }

    std::function<void()> refresher() const
    {
        // Handed to the edit drawers, which may call it late. Through the weak pointer such a call
        // does nothing once the page has gone.
        return [self = QPointer<DealProfileScreenDesktop>(q)] {
            if (self)
                self->refresh();
        };
    }

    void openAboutEditor()
    {
        QCoro::connect(showDealAboutEditDrawer(q, dealId, refresher()), q, [] {});
    }

    // Called from refreshView() alone, after it has checked the controller and stored the logs,
    // and the cards and tabs built below rely on both.
    QWidget* buildColumns(const DealDetailModel& deal)
    {
        auto* w = new QWidget(q);
        w->setObjectName(QStringLiteral("dealProfileColumns"));
        auto* h = box::row(w, { 16, 16, 16, 16 }, 16);
        auto* left = new QWidget;
        leftColumn = profile::column(left, 14);
        leftColumn->addWidget(profileCard(deal));
        leftColumn->addWidget(snapshotCard(deal));
        leftColumn->addWidget(associationsCard(deal));
        // The stretch has to remain the last item, because arrangeColumns() puts the folded cards
        // directly before it.
        leftColumn->addStretch(1);
        QScrollArea* leftScroll = dealScroll(left, kDealProfileSideWidth);
        leftScroll->setObjectName(QStringLiteral("leftColumn"));
        h->addWidget(leftScroll);
        // The stretch factor gives the spare width to the middle column, while the side columns
        // are built for their set width.
        h->addWidget(middleColumn(deal), 1);
        rightCards = new QWidget;
        auto* rc = profile::column(rightCards, 14);
        rc->addWidget(recordInfoCard(deal));
        rc->addWidget(companyCard(deal));
        rc->addWidget(contactCard(deal));
        rc->addWidget(leadCard(deal));
        auto* right = new QWidget;
        rightColumn = profile::column(right, 14);
        rightColumn->addStretch(1);
        rightScroll = dealScroll(right, kDealProfileSideWidth);
        rightScroll->setObjectName(QStringLiteral("rightColumn"));
        h->addWidget(rightScroll);
        // The new cards lie in neither column yet. Clearing this makes arrangeColumns() place them
        // even when the page's width has not changed since the last build.
        folded = std::nullopt;
        arrangeColumns();
        return w;
    }

    // Three columns while the middle one keeps its room; else the right
    // column's cards continue under the left column's.
    void arrangeColumns()
    {
        // A resize can come before the first deal is built, when there are no columns to arrange.
        if (!rightCards || !leftColumn || !rightColumn || !rightScroll)
            return;
        // At a width of 1183 the cards fold under the left column; at 1184 they have their own.
        const bool fold = q->width() < kDealProfileThreeColumnWidth;
        // An empty value equals neither true nor false, so the first call after a build always
        // goes on. Later calls stop here until the width crosses the limit.
        if (folded == fold)
            return;
        folded = fold;
        if (fold) {
            // Inserting also takes the cards out of their former layout. The left column holds
            // three cards and the stretch, so count() is 4 and the cards go in at 3, above the
            // stretch.
            leftColumn->insertWidget(leftColumn->count() - 1, rightCards);
            rightScroll->hide();
        } else {
            // Position 0 is ahead of the right column's stretch, which keeps the cards at the top.
            rightColumn->insertWidget(0, rightCards);
            rightScroll->show();
        }
    }

    QWidget* profileCard(const DealDetailModel& deal)
    {
        auto* card = new QWidget;
        auto* v = profile::column(card, 0);
        auto* cover = new QWidget;
        // The cover has no layout, so its parts are placed by hand and overlap. The banner takes
        // the top 80, and the ring starts at 36 and is 88 high, ending at 36 + 88 = 124, the
        // height set here.
        cover->setFixedHeight(124);
        DtCardLook bannerLook;
        bannerLook.fill = QColor::fromRgba(kDealGreen);
        bannerLook.fillEnd = QColor::fromRgba(kDealGreenDark);
        bannerLook.radius = 8;
        auto* banner = new DtPaintedCard(bannerLook, cover);
        banner->setGeometry(0, 0, kDealProfileSideWidth - 34, 80);
        // A radius of 44 on a square of 88 makes a full circle. The avatar of 80 placed at 4, 4
        // leaves a white rim of 4 all round.
        auto* ring = new DtPaintedCard(DtCardLook { Qt::white, Qt::transparent, 44 }, cover);
        ring->setFixedSize(88, 88);
        // Centres the ring in the banner's width: (246 - 88) / 2 = 79 from the left.
        ring->move((kDealProfileSideWidth - 34 - 88) / 2, 36);
        QWidget* avatar = dealGradientCircle(DealProfileScreenDesktop::dealInitials(deal.dealName), 80);
        avatar->setParent(ring);
        avatar->setObjectName(QStringLiteral("dealAvatar"));
        avatar->move(4, 4);
        v->addWidget(cover);
        v->addSpacing(6);
        QLabel* name = profile::label(deal.dealName.isEmpty() ? QStringLiteral("—") : deal.dealName, 16, 700);
        name->setObjectName(QStringLiteral("dealName"));
        name->setAlignment(Qt::AlignHCenter);
        name->setWordWrap(true);
        v->addWidget(name);
        // Tests whether an amount is present, not its size: an amount of 0 shows "$0", and a deal
        // without one gets no pill.
        if (deal.dealAmount) {
            v->addSpacing(8);
            DtCardLook pill;
            pill.fill = profile::tint(kDealAmountGreen, 0.12);
            pill.radius = 12;
            QLabel* amount = profile::boxedLabel(QStringLiteral("$") + QString::number(*deal.dealAmount), 12, 700,
                kDealAmountGreen, pill, QMargins(10, 4, 10, 4));
            amount->setObjectName(QStringLiteral("dealAmountPill"));
            v->addWidget(amount, 0, Qt::AlignHCenter);
        }
        v->addSpacing(14);
        v->addWidget(profile::rule(tokens::kProfileCardRule));
        v->addSpacing(12);
        auto* actions = new QWidget;
        auto* al = box::row(actions, { 0, 0, 0, 0 });
        const QString email = DealProfileScreenDesktop::dealEmail(deal);
        QString phone;
        // The order differs from dealEmail(): here the business record comes first and the company
        // second. With neither number the Call tile is told that it has nothing to call.
        if (deal.businessRecordData && deal.businessRecordData->contact)
            phone = *deal.businessRecordData->contact;
        else if (deal.companyData && deal.companyData->companyPhone)
            phone = *deal.companyData->companyPhone;
        // The tiles' functions capture the address and number by value, because a click comes long
        // after this call and its references have ended.
        al->addWidget(
            profile::actionTile(QStringLiteral("mail_outline"), QStringLiteral("Email"), tokens::kEmailActionRed,
                !email.isEmpty(), [email] { LinkLauncher::open(QStringLiteral("mailto:") + email); }),
            1);
        al->addWidget(profile::actionTile(QStringLiteral("phone"), QStringLiteral("Call"), kDealGreen,
                          !phone.trimmed().isEmpty(), [phone] { LinkLauncher::open(QStringLiteral("tel:") + phone); }),
            1);
        al->addWidget(profile::actionTile(QStringLiteral("videocam"), QStringLiteral("Meet"), tokens::kMeetBlue, true,
                          [] { LinkLauncher::open(env::value(env::kMeetingLinkBase)); }),
            1);
        v->addWidget(actions);
        return profile::sidebarCard(card, 16);
    }

    QWidget* snapshotCard(const DealDetailModel& deal)
    {
        auto* w = new QWidget;
        auto* v = profile::column(w, 14);
        v->addWidget(profile::sectionHeader(QStringLiteral("flag"), QStringLiteral("Deal Snapshot")));
        // The label decides whether there is a chip at all; the colour comes from the same raw
        // value, so the two belong together.
        v->addWidget(dealFieldRowWith(QStringLiteral("timeline"), QStringLiteral("Stage"),
            dealChipOrDash(ctrl->getDealStageLabel(deal.dealStage), ctrl->getDealStageColor(deal.dealStage),
                QStringLiteral("timeline"))));
        v->addWidget(dealFieldRowWith(QStringLiteral("priority_high"), QStringLiteral("Priority"),
            dealChipOrDash(ctrl->getPriorityLabel(deal.priority), ctrl->getPriorityColor(deal.priority),
                QStringLiteral("priority_high"))));
        v->addWidget(profile::twoColGrid(
            { profile::fieldRow(QStringLiteral("category"), QStringLiteral("Type"), ctrl->getDealTypeLabel(deal.type)),
                profile::fieldRow(QStringLiteral("account_tree"), QStringLiteral("Pipeline"),
                    ctrl->getPipelineLabel(deal.pipeline)) }));
        return profile::sidebarCard(w, 16);
    }

    static QWidget* associationsCard(const DealDetailModel& deal)
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("dealAssociations"));
        auto* v = profile::column(w, 10);
        v->addWidget(profile::sectionHeader(QStringLiteral("hub"), QStringLiteral("Associations")));
        // This test has to name the same records as the lines below it. A record added there but
        // not here would stay hidden on a deal that has no other association.
        if (!deal.contactData && !deal.leadData && !deal.companyData && !deal.partnersData) {
            v->addWidget(profile::label(QStringLiteral("No associations yet."), 12, 400, tokens::kTextSecondarySlate));
            return profile::sidebarCard(w, 16);
        }
        if (deal.contactData)
            v->addWidget(dealAssocLine(QStringLiteral("person"), QStringLiteral("Contact"),
                dealTrimmedName(deal.contactData->name, deal.contactData->lastName)));
        if (deal.leadData)
            v->addWidget(dealAssocLine(QStringLiteral("flag"), QStringLiteral("Lead"),
                dealTrimmedName(deal.leadData->name, deal.leadData->lastName)));
        if (deal.companyData)
            v->addWidget(
                dealAssocLine(QStringLiteral("business"), QStringLiteral("Company"), deal.companyData->companyName));
        if (deal.partnersData) {
            // The business name comes first and the user's name stands in when it is empty.
            // allocationBody() chooses in the same way, so both places name the partner alike.
            const QString partner = deal.partnersData->businessName.isEmpty() ? deal.partnersData->userName
                                                                              : deal.partnersData->businessName;
            v->addWidget(dealAssocLine(QStringLiteral("handshake"), QStringLiteral("Partner"), partner));
        }
        return profile::sidebarCard(w, 16);
    }

    static QWidget* recordInfoCard(const DealDetailModel& deal)
    {
        auto* w = new QWidget;
        auto* v = profile::column(w, 12);
        v->addWidget(dealTimelineRow(QStringLiteral("Created On"), dealReadableOrNa(deal.createdOn)));
        v->addWidget(dealTimelineRow(QStringLiteral("Updated At"), dealReadableOrNa(deal.updatedAt)));
        // The closing date is a day without a time, so it skips dealReadableOrNa() and needs its
        // own fallback for an empty result.
        const QString closing = dealClosingDay(deal.closedDate);
        v->addWidget(dealTimelineRow(
            QStringLiteral("Closing Date"), closing.isEmpty() ? QStringLiteral("Not Available") : closing));
        return dealSectionCard(QStringLiteral("fingerprint"), QStringLiteral("Record Info"), w);
    }

    QWidget* companyCard(const DealDetailModel& deal)
    {
        auto* w = new QWidget;
        auto* v = profile::column(w, 8);
        if (!deal.companyData) {
            v->addWidget(dealHint(QStringLiteral("See the company associated with this deal.")));
        } else {
            const DealCompanyData& c = *deal.companyData;
            v->addWidget(profile::label(c.companyName, 13, 600, tokens::kBrandBlue));
            // The phone and website links keep the page weakly, as they run on a click that may
            // come long after the build.
            QPointer<QWidget> ctx(q);
            // Trimmed before the tests below, so a field of spaces adds no line and the link opens
            // the bare value.
            const QString mail = dealOr(c.companyEmail).trimmed();
            const QString phone = dealOr(c.companyPhone).trimmed();
            const QString site = dealOr(c.website).trimmed();
            if (!mail.isEmpty())
                v->addWidget(dealInfoLine(QStringLiteral("mail_outline"), mail,
                    dealContactLink(mail, [mail] { LinkLauncher::email(mail); })));
            if (!phone.isEmpty())
                v->addWidget(dealInfoLine(QStringLiteral("phone"), phone,
                    dealContactLink(phone, [phone, ctx] { LinkLauncher::phone(phone, ctx); })));
            if (!site.isEmpty())
                v->addWidget(dealInfoLine(QStringLiteral("language"), site,
                    dealContactLink(site, [site, ctx] { LinkLauncher::website(site, ctx); })));
        }
        return dealSectionCard(QStringLiteral("business"), QStringLiteral("Associated Company"), w);
    }

    static QWidget* contactCard(const DealDetailModel& deal)
    {
        auto* w = new QWidget;
        auto* v = profile::column(w, 8);
        if (!deal.contactData) {
            v->addWidget(dealHint(QStringLiteral("See the contact associated with this deal.")));
        } else {
            const DealContactData& c = *deal.contactData;
            v->addWidget(profile::label(dealTrimmedName(c.name, c.lastName), 13, 600, tokens::kBrandBlue));
            const QString mail = dealOr(c.email).trimmed();
            if (!mail.isEmpty())
                v->addWidget(dealInfoLine(QStringLiteral("mail_outline"), mail,
                    dealContactLink(mail, [mail] { LinkLauncher::email(mail); })));
            if (!c.businessName.trimmed().isEmpty())
                v->addWidget(dealInfoLine(QStringLiteral("business"), c.businessName));
        }
        return dealSectionCard(QStringLiteral("contacts"), QStringLiteral("Associated Contact"), w);
    }

    static QWidget* leadCard(const DealDetailModel& deal)
    {
        auto* w = new QWidget;
        auto* v = profile::column(w, 8);
        if (!deal.leadData) {
            v->addWidget(dealHint(QStringLiteral("See the lead associated with this deal.")));
        } else {
            const DealLeadData& l = *deal.leadData;
            v->addWidget(profile::label(dealTrimmedName(l.name, l.lastName), 13, 600, tokens::kBrandBlue));
            // Goes through the fields in display order and leaves out the blank ones, so a lead
            // with just a country gets one line. These are plain texts, unlike the mail line in
            // contactCard().
            for (const auto& [icon, value] : { std::pair { QStringLiteral("mail_outline"), dealOr(l.email) },
                     std::pair { QStringLiteral("business"), dealOr(l.company) },
                     std::pair { QStringLiteral("language"), dealOr(l.country) } })
                if (!value.trimmed().isEmpty())
                    v->addWidget(dealInfoLine(icon, value));
        }
        return dealSectionCard(QStringLiteral("flag"), QStringLiteral("Associated Lead"), w);
    }

    QWidget* middleColumn(const DealDetailModel& deal)
    {
        auto* middle = new DtPaintedCard(profile::cardLook());
        middle->setObjectName(QStringLiteral("middleColumn"));
        auto* mv = box::column(middle, { 1, 1, 1, 1 }, 0);
        auto* header = new QWidget(middle);
        auto* hh = box::row(header, { 12, 10, 12, 10 });
        // The order of these titles, of the bodies added below and of the Tab values must agree,
        // because one index serves all three. The Allocation count is 1 with a partner and absent
        // without one, since a deal holds at most one here.
        tabs = new DtTabStrip(
            { { QStringLiteral("Overview"), std::nullopt },
                { QStringLiteral("Allocation"), deal.partnersData ? std::optional<int>(1) : std::nullopt },
                { QStringLiteral("Activity Logs"), std::nullopt }, { QStringLiteral("Meeting"), std::nullopt } },
            int(tab), [this](int i) { q->selectTab(Tab(i)); });
        // The pills scroll sideways when the column is narrower than they are.
        auto* tabScroll = clearScroll(header, QStringLiteral("dealTabScroll"), ScrollSideways::AsNeeded);
        tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Keeps the scroll area from squeezing the strip below its natural width; the strip
        // overflows instead, and that is what makes it scroll.
        tabs->setMinimumWidth(tabs->sizeHint().width());
        tabScroll->setWidget(tabs);
        tabScroll->setFixedHeight(tabs->sizeHint().height() + 8);
        dt::styleScrollBars(tabScroll);
        hh->addWidget(tabScroll, 1);
        mv->addWidget(header);
        mv->addWidget(profile::rule(profile::kCardBorder));
        bodies = new QStackedWidget(middle);
        // The overview is wrapped for scrolling here. The allocation and log bodies wrap
        // themselves, because their empty states are returned without a scroll area.
        bodies->addWidget(dealScroll(overviewBody(deal), 0));
        bodies->addWidget(allocationBody(deal));
        bodies->addWidget(logsBody());
        bodies->addWidget(dealMeetingBody(dealId, DealProfileScreenDesktop::dealEmail(deal)));
        // A rebuild makes a new stack that would start at its first page. The kept tab brings back
        // the chosen one, as it does for the strip above.
        bodies->setCurrentIndex(int(tab));
        mv->addWidget(bodies, 1);
        return middle;
    }

    QWidget* overviewBody(const DealDetailModel& deal)
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("dealOverview"));
        auto* v = profile::column(w, 14, 16);
        v->addWidget(
            profile::overviewSection(QStringLiteral("timeline"), QStringLiteral("Recent Activity"), recentActivity()));
        // The edit functions below reach the page through this pointer, and through it the current
        // Private, rather than holding either directly.
        QPointer<DealProfileScreenDesktop> self(q);
        v->addWidget(profile::overviewSection(
            QStringLiteral("handshake"), QStringLiteral("About Deal"), aboutDeal(deal), [self] {
                if (self)
                    self->d->openAboutEditor();
            }));
        v->addWidget(profile::overviewSection(
            QStringLiteral("work_outline"), QStringLiteral("Business Record Data"), businessRecord(deal), [self] {
                // The drawer gets the page's refresher, which loads the deal and its logs again,
                // so the continuation here has nothing left to do.
                if (self)
                    QCoro::connect(showDealBusinessRecordEditDrawer(self, self->dealId(), self->d->refresher()),
                        self.data(), [] {});
            }));
        auto* notes = new QWidget;
        auto* nv = profile::column(notes, 14);
        nv->addWidget(
            profile::fieldRow(QStringLiteral("description"), QStringLiteral("Description"), deal.dealDescription));
        nv->addWidget(profile::fieldRow(QStringLiteral("sticky_note_2"), QStringLiteral("Notes"), deal.dealNote));
        v->addWidget(profile::overviewSection(QStringLiteral("notes"), QStringLiteral("Description & Notes"), notes));
        v->addStretch(1);
        return w;
    }

    QWidget* recentActivity()
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("dealRecentActivity"));
        auto* v = profile::column(w, 10);
        // Loading is tested first. Logs that are still on their way look the same as none, and the
        // empty hint would be shown too early.
        if (shownLogsLoading) {
            v->addWidget(new CircularProgress(20), 0, Qt::AlignHCenter);
        } else if (!shownLogs || shownLogs->logs.isEmpty()) {
            v->addWidget(
                profile::emptyHint(QStringLiteral("history_toggle_off"), QStringLiteral("No activity recorded yet.")));
        } else {
            // Takes the first three in the order held. mid() stops at the end of the list, so a
            // deal with two logs shows two.
            for (const DealLog& log : shownLogs->logs.mid(0, 3))
                v->addWidget(dealActivityRow(log));
        }
        return w;
    }

    QWidget* aboutDeal(const DealDetailModel& deal)
    {
        // Null stands for a missing amount and leaves the row blank, which keeps it apart from a
        // real amount of 0, shown as "$0".
        QWidget* amount = deal.dealAmount ? static_cast<QWidget*>(profile::label(
                              QStringLiteral("$") + QString::number(*deal.dealAmount), 13, 600, kDealAmountGreen))
                                          : nullptr;
        const QString closing = dealClosingDay(deal.closedDate);
        auto* grid = profile::twoColGrid({
            profile::fieldRow(QStringLiteral("drive_file_rename_outline"), QStringLiteral("Deal name"), deal.dealName),
            dealFieldRowWith(QStringLiteral("payments"), QStringLiteral("Deal amount"), amount),
            dealFieldRowWith(QStringLiteral("timeline"), QStringLiteral("Stage"),
                dealChipOrDash(ctrl->getDealStageLabel(deal.dealStage), ctrl->getDealStageColor(deal.dealStage),
                    QStringLiteral("timeline"))),
            dealFieldRowWith(QStringLiteral("priority_high"), QStringLiteral("Priority"),
                dealChipOrDash(ctrl->getPriorityLabel(deal.priority), ctrl->getPriorityColor(deal.priority),
                    QStringLiteral("priority_high"))),
            profile::fieldRow(QStringLiteral("category"), QStringLiteral("Type"), ctrl->getDealTypeLabel(deal.type)),
            profile::fieldRow(
                QStringLiteral("account_tree"), QStringLiteral("Pipeline"), ctrl->getPipelineLabel(deal.pipeline)),
            profile::fieldRow(QStringLiteral("input"), QStringLiteral("Referral source"),
                ctrl->getReferralSourceLabel(deal.referralSource)),
            profile::fieldRow(QStringLiteral("event"), QStringLiteral("Closing date"), closing),
        });
        grid->setObjectName(QStringLiteral("dealAbout"));
        return grid;
    }

    QWidget* businessRecord(const DealDetailModel& deal)
    {
        if (!deal.businessRecordData)
            return profile::emptyHint(QStringLiteral("work_outline"), QStringLiteral("No business record yet."));
        const BusinessRecordData& b = *deal.businessRecordData;
        QPointer<QWidget> ctx(q);
        const QString mail = dealOr(b.email).trimmed();
        const QString phone = dealOr(b.contact).trimmed();
        // A link is made only for a value that is not blank. One made and then left out of the
        // grid would have no parent to delete it.
        QWidget* mailView = mail.isEmpty() ? nullptr : dealContactLink(mail, [mail] { LinkLauncher::email(mail); });
        QWidget* phoneView
            = phone.isEmpty() ? nullptr : dealContactLink(phone, [phone, ctx] { LinkLauncher::phone(phone, ctx); });
        auto* grid = profile::twoColGrid({
            profile::fieldRow(QStringLiteral("business"), QStringLiteral("Business name"), b.businessName),
            profile::fieldRow(QStringLiteral("person"), QStringLiteral("Contact name"), b.name),
            dealFieldRowWith(QStringLiteral("mail_outline"), QStringLiteral("Email"), mailView),
            dealFieldRowWith(QStringLiteral("phone"), QStringLiteral("Contact number"), phoneView),
            profile::fieldRow(QStringLiteral("place"), QStringLiteral("Address"), b.address),
            profile::fieldRow(QStringLiteral("location_city"), QStringLiteral("City"), b.city),
            profile::fieldRow(QStringLiteral("map"), QStringLiteral("State"), b.state),
            profile::fieldRow(QStringLiteral("public"), QStringLiteral("Country"), b.country),
            profile::fieldRow(QStringLiteral("markunread_mailbox"), QStringLiteral("ZIP code"), b.zipCode),
            dealFieldRowWith(QStringLiteral("language"), QStringLiteral("Website"), dealLinkValue(b.websiteUrl)),
            dealFieldRowWith(QStringLiteral("work_outline"), QStringLiteral("LinkedIn"), dealLinkValue(b.linkedinUrl)),
            dealFieldRowWith(QStringLiteral("facebook"), QStringLiteral("Facebook"), dealLinkValue(b.facebookUrl)),
            dealFieldRowWith(
                QStringLiteral("alternate_email"), QStringLiteral("Twitter / X"), dealLinkValue(b.xTwitterUrl)),
        });
        grid->setObjectName(QStringLiteral("dealBusinessRecord"));
        return grid;
    }

    static QWidget* allocationBody(const DealDetailModel& deal)
    {
        if (!deal.partnersData)
            return dealPlaceholderTab(QStringLiteral("group"), QStringLiteral("No allocations yet"));
        const PartnerData& p = *deal.partnersData;
        const QString name = p.businessName.isEmpty() ? p.userName : p.businessName;
        auto* box = new QWidget;
        auto* bv = profile::column(box, 12);
        auto* top = new QHBoxLayout;
        top->setSpacing(10);
        top->addWidget(dealGradientCircle(profile::initials(name), 34));
        top->addWidget(profile::label(name, 14, 700), 1);
        bv->addLayout(top);
        bv->addWidget(profile::twoColGrid(
            { profile::fieldRow(QStringLiteral("person"), QStringLiteral("Partner user"), p.userName),
                profile::fieldRow(QStringLiteral("mail_outline"), QStringLiteral("Email"), p.email) }));
        auto* card = new DtPaintedCard(profile::mutedLook(tokens::kPanelBorder));
        card->setObjectName(QStringLiteral("dealAllocation"));
        auto* cl = box::column(card, { 16, 16, 16, 16 });
        cl->addWidget(box);
        auto* w = new QWidget;
        auto* v = profile::column(w, 0, 16);
        v->addWidget(card);
        // Takes up the spare height, so the card stays at the top at its own size instead of
        // stretching over the tab.
        v->addStretch(1);
        return dealScroll(w, 0);
    }

    QWidget* logsBody()
    {
        // Goes through the same states as recentActivity(), but each one returns a whole tab body,
        // and here the log is not cut to three.
        if (shownLogsLoading)
            return profile::spinnerBody(QStringLiteral("dealProfileLoading"));
        if (!shownLogs || shownLogs->logs.isEmpty())
            return dealPlaceholderTab(QStringLiteral("history"), QStringLiteral("No activity logs yet"));
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("dealLogs"));
        auto* v = profile::column(w, 0, 16);
        // Built a screenful at a time as it scrolls into view.
        auto* rows = new LazyColumn(w);
        rows->column()->setSpacing(12);
        v->addWidget(rows);
        v->addStretch(1);
        // The logs are captured by value because rows are made while scrolling, long after this
        // call, when shownLogs may already hold a newer list. The index then still fits the size
        // given to reset().
        rows->reset(int(shownLogs->logs.size()),
            [logs = shownLogs->logs](int i, QVBoxLayout* column) { column->addWidget(dealActivityRow(logs.at(i))); });
        return dealScroll(w, 0);
    }

    // Last: its subscriptions go before anything they use.
    core::Lifetime lifetime;
};

DealProfileScreenDesktop::DealProfileScreenDesktop(
    DealsController* controller, qint64 dealId, bool openAboutEditor, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // Set before anything else, since the builders use it as parent and as context for their
    // callbacks.
    d->q = this;
    d->dealId = dealId;
    d->openAbout = openAboutEditor;
    setObjectName(QStringLiteral("dealProfileScreenDesktop"));
    if (!controller) {
        // Registered before it is looked up, so that find() has a controller to return.
        core::ServiceLocator::instance().lazyPut<DealsController>();
        controller = core::find<DealsController>();
    }
    d->ctrl = controller;
    d->stack = new QStackedLayout(this);
    d->loading = profile::spinnerBody(QStringLiteral("dealProfileLoading"));
    d->notFound = profile::notFoundBody(
        QStringLiteral("dealNotFound"), QStringLiteral("handshake"), 64, QStringLiteral("Deal not found"));
    // The first widget added to a QStackedLayout becomes the current one, so the spinner shows
    // until refreshView() chooses a body.
    d->stack->addWidget(d->loading);
    d->stack->addWidget(d->notFound);
    if (d->ctrl) {
        // Marks this deal as the controller's current one; the destructor takes the mark back.
        d->ctrl->currentDealId = dealId;
        // Each of these leads to the same refreshView(), which reads the whole state anew, so the
        // order in which they fire does not matter.
        for (core::RxNotifier* n : { d->ctrl->dealDetail.notifier(), d->ctrl->isLoadingDetail.notifier(),
                 d->ctrl->dealLogs.notifier(), d->ctrl->isLoadingLogs.notifier() })
            core::onChange(n, d->lifetime, [this] { d->refreshView(); });
        // The labels and colours follow the option lists, asked for here when
        // no screen has asked yet: a list that comes after the deal builds the
        // shown deal again with its labels.
        core::onAnyChange(
            d->lifetime,
            [this](const auto&) {
                // The deal itself has not changed, only its labels, so the comparison in
                // refreshView() would keep the old columns. Dropping the shown deal makes it build
                // them again.
                d->shown.reset();
                d->refreshView();
            },
            d->ctrl->dealStages, d->ctrl->priorities, d->ctrl->dealTypes, d->ctrl->pipelines, d->ctrl->referralSources);
        // Asked for after the subscriptions are in place, so a list or a deal that arrives at once
        // is not missed.
        d->ctrl->loadOptionListsOnce();
        refresh();
    }
    // Covers a deal that the controller already holds: the page picks its body now and does not
    // wait for a notifier.
    d->refreshView();
}

DealProfileScreenDesktop::~DealProfileScreenDesktop()
{
    // Nothing of this page answers the change below, nor a load that ends later.
    d->lifetime.cut();
    // Another profile may have made its own deal the current one since, so the mark is cleared
    // only while it still names this deal.
    if (d->ctrl && d->ctrl->currentDealId.peek() == d->dealId)
        d->ctrl->currentDealId = std::nullopt;
}

qint64 DealProfileScreenDesktop::dealId() const
{
    return d->dealId;
}

void DealProfileScreenDesktop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Called at each size change, but widgets move only when the width crosses the three-column
    // limit.
    d->arrangeColumns();
}

DealProfileScreenDesktop::Tab DealProfileScreenDesktop::activeTab() const
{
    return d->tab;
}

void DealProfileScreenDesktop::selectTab(Tab tab)
{
    // The kept tab, the strip and the bodies are passed together so that they stay at one index.
    // The kept tab is also where the next rebuild starts.
    profile::selectTab(d->tab, tab, d->tabs, d->bodies);
}

void DealProfileScreenDesktop::refresh()
{
    if (!d->ctrl)
        return;
    // Neither fetch waits for the other, so the deal can show before its logs. Nothing is taken
    // from them here: results come through the notifiers set up in the constructor, and the
    // lifetime ties both fetches to the page.
    d->lifetime.start(d->ctrl->fetchDealDetail(d->dealId));
    d->lifetime.start(d->ctrl->fetchDealLogs(d->dealId));
}

QString DealProfileScreenDesktop::bodyState() const
{
    return profile::shownBodyName(d->stack,
        { { d->loading, QStringLiteral("loading") }, { d->notFound, QStringLiteral("notFound") } },
        QStringLiteral("columns"));
}

DtTabStrip* DealProfileScreenDesktop::tabStrip() const
{
    return d->tabs;
}

DealsController* DealProfileScreenDesktop::controller() const
{
    // Null once the controller has been deleted, so a caller has to test it.
    return d->ctrl;
}
