/*
 * Shows one deal by turning the state of a shared DealsController into one of four bodies: a
 * shimmer, a failure note, a not-found note, or the profile with its header and tabs. The
 * constructor first writes the route's id into the controller, then subscribes to its observables,
 * asks for the deal if it is not held yet, and draws the first body. Later changes queue a rebuild
 * through bodyHost, where wantedState picks the body. An unforced rebuild replaces the body only
 * when that state differs, while a forced one redraws the same state with new data.
 */
#include "pages/deals/compact/deal_detail_screen.h"

#include "common_widgets/app_bar/collapsing_app_bar.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/lists/compact_delete_menu.h"
#include "pages/shared/records/compact_record_screen.h"
#include "pages/deals/compact/deal_detail_shimmer.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"
#include "models/deal/deal_model.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "pages/deals/compact/deal_detail_tabs.h"
#include "pages/shared/meetings/schedule_meeting_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/methods.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace compact_deal_screen {

constexpr tokens::Colour kDealHeaderMuted = tokens::kSecondaryGrey;
constexpr tokens::Colour kDealHeaderGreen = tokens::kSuccessGreen;

// "Label: " in grey, then the value in its colour.
QWidget* labelledValue(const QString& label, const QString& value, const QColor& color, const char* name)
{
    auto* w = new QWidget;
    auto* h = box::row(w, { 0, 0, 0, 0 }, 0);
    h->addWidget(profile::label(label, 12, 500, kDealHeaderMuted));
    // The colour goes through its rgba value, so an alpha part set by the caller is kept.
    QLabel* v = profile::label(value, 12, 600, tokens::Colour { color.rgba() });
    v->setObjectName(QString::fromLatin1(name));
    h->addWidget(v);
    return w;
}

} // namespace compact_deal_screen

// The fields used here but not declared, such as state, bodyHost, tabs, lifetime and
// shownExpanded, are inherited from Parts.
struct DealDetailScreen::Private : CompactRecordDetail::Parts {
    DealDetailScreen* q = nullptr;
    QPointer<DealsController> c;
    // Whether this screen asked for its deal: once that load ends without
    // the deal, the screen says so.
    bool asked = false;
    // Opened without an id: it shows the deal the controller holds as
    // current, and a "not found" of that deal has nothing to ask again.
    bool withoutId = false;

    // Both ensureLoaded and wantedState rely on this test, so a detail left in the controller from
    // another deal is not taken for the current one.
    bool holdsCurrent() const { return isCurrentRecord(c->dealDetail.peek(), c->currentDealId.peek()); }

    // Once, when the screen opens: a load of this deal already running is
    // not sent again; one of another deal is superseded.
    void ensureLoaded()
    {
        const auto current = c->currentDealId.peek();
        // With no current id there is nothing to fetch, and a deal already held is shown as it is.
        // In both cases asked stays false.
        if (!current || holdsCurrent())
            return;
        asked = true;
        load(c, *current);
    }

    // The deal and its activity log.
    static void load(DealsController* c, qint64 dealId)
    {
        // Both tasks start on the controller's lifetime, not on the screen's. The method is static
        // and takes the controller as an argument so that the retry callback can use it without
        // holding this struct.
        c->lifetime().start(c->fetchDealDetail(dealId));
        c->lifetime().start(c->fetchDealLogs(dealId));
    }

    QString wantedState() const
    {
        // The order of these tests matters. A held deal wins over a running load, so the profile
        // stays up during a reload. The missing id is tested before the loading flags, because
        // asked is false without an id and the shimmer would otherwise stay.
        if (holdsCurrent())
            return QStringLiteral("profile");
        if (!c->currentDealId.peek())
            return QStringLiteral("notFound");
        // For example, with deal 7 current but not held and no load running, asked = false gives
        // "loading" and asked = true gives "failed".
        if (c->isLoadingDetail.peek() || !asked)
            return QStringLiteral("loading");
        // The load ended without this deal: failed, refused or gone. Not an empty list.
        return QStringLiteral("failed");
    }

    void rebuild(bool force)
    {
        const QString next = wantedState();
        if (next == state && !force)
            return;
        state = next;
        using namespace compact_deal_screen;
        if (next == QLatin1String("loading"))
            bodyHost.show(bodyHost.underBackBar(new DealDetailShimmer));
        else if (next == QLatin1String("failed")) {
            // A deal opened without an id has nothing to ask again when it is gone.
            QPointer<DealsController> guard(c);
            // The id is read when the button is pressed, not when the body is built, so a retry
            // asks for the deal that is current by then. It does nothing if the controller is gone
            // or has no current id.
            const auto retry = [guard] {
                const auto current = guard ? guard->currentDealId.peek() : std::nullopt;
                if (current)
                    load(guard, *current);
            };
            bodyHost.show(
                bodyHost.underBackBar(compact_record_screen::missedBody(c->errorMessage.peek(), c->dealMissing.peek(),
                    { QStringLiteral("Deal"), QStringLiteral(":/assets/svg/deal_tab.svg"), "dealLoadFailed" }, retry,
                    withoutId ? std::function<void()>() : retry)));
        } else if (next == QLatin1String("profile"))
            bodyHost.show(buildProfile(*c->dealDetail.peek()));
        else
            bodyHost.show(bodyHost.underBackBar(
                compact_record_screen::centredNote(QStringLiteral("Deal not found"), "dealNotFound")));
    }

    QWidget* buildProfile(const DealDetailModel& deal);
    QList<QWidget*> moreMenu(qint64 dealId);
};

// The id is captured by value when the page is built, so the menu deletes the deal it was drawn
// for, even if the controller's current id has changed since.
QList<QWidget*> DealDetailScreen::Private::moreMenu(qint64 dealId)
{
    QPointer<DealsController> guard(c);
    return compact_delete::shownRecordMenu(c, q, QStringLiteral("Delete deal"), "dealMoreMenu",
        { QStringLiteral("Delete deal"), QStringLiteral("Are you sure you want to delete 1 deal?"),
            QStringLiteral("Deals deleted successfully"), QStringLiteral("Failed to delete deals"),
            [guard, dealId]() -> QCoro::Task<bool> { co_return co_await guard->deleteDeal(dealId); },
            [guard] { return guard->errorMessage.peek(); } });
}

QWidget* DealDetailScreen::Private::buildProfile(const DealDetailModel& deal)
{
    using namespace compact_deal_screen;
    const Header head = headerOf(deal);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("dealDetailHeader"));
    auto* hv = box::column(header, { 0, 4, 0, 4 }, 6);
    hv->addStretch(1);
    QLabel* title = profile::label(head.title, 17, 600, tokens::kTextOnSurface);
    title->setObjectName(QStringLiteral("dealDetailTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    // Caps the wrapped title at two lines: a line spacing of 20 gives 42 pixels. A longer name is
    // cut there instead of pushing the values further down.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    hv->addWidget(title);
    // One centred line of the three values; the priority goes below when they do not fit.
    QWidget* amount = labelledValue(
        QStringLiteral("Amount: "), head.amount, QColor::fromRgba(kDealHeaderGreen), "dealHeaderAmount");
    QWidget* stage = labelledValue(QStringLiteral("Stage: "), c->getDealStageLabel(deal.dealStage),
        c->getDealStageColor(deal.dealStage), "dealHeaderStage");
    QWidget* priority = labelledValue(QStringLiteral("Priority: "), c->getPriorityLabel(deal.priority),
        c->getPriorityColor(deal.priority), "dealHeaderPriority");
    constexpr int kValueGap = 10;
    // Before the screen has a width, 360 is assumed, which leaves 328. Size hints of 100, 110 and
    // 95 plus two gaps of 10 make 325 and fit on one line; with 100 instead of 95 the sum is 330
    // and the priority moves to its own row.
    const int room = (q->width() > 0 ? q->width() : 360) - 32;
    const bool oneLine
        = amount->sizeHint().width() + stage->sizeHint().width() + priority->sizeHint().width() + 2 * kValueGap <= room;
    const auto centredRow = [hv](const QList<QWidget*>& items) {
        auto* row = new QHBoxLayout;
        row->setSpacing(kValueGap);
        row->addStretch(1);
        for (QWidget* w : items)
            row->addWidget(w);
        row->addStretch(1);
        hv->addLayout(row);
    };
    if (oneLine)
        centredRow({ amount, stage, priority });
    else {
        centredRow({ amount, stage });
        centredRow({ priority });
    }
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(contact_actions::emailButton(head.email, head.title), 1);
    // An empty address is passed as nullopt, so "no address" has a single form for the button.
    actions->addWidget(new MeetingButtonUpdate(head.email.isEmpty() ? std::nullopt : std::optional<QString>(head.email),
                           QStringLiteral("deals"), QString::number(deal.id)),
        1);
    hv->addLayout(actions);
    hv->addStretch(1);

    // The height used is remembered so that resizeEvent can tell when the header is out of date.
    // Before the first layout 724 is assumed, which gives 202.
    shownExpanded = expandedHeight(q->height() > 0 ? q->height() : 724);
    return compact_record_screen::build(
        { QStringLiteral("dealDetail"), head.title, shownExpanded, header, moreMenu(deal.id),
            { QStringLiteral("Overview"), QStringLiteral("Allocation"), QStringLiteral("Activity Logs") },
            [this, &deal](QWidget* pages) {
                return QList<QWidget*> { compact_deal::overviewTab(deal, c, pages),
                    compact_deal::allocationTab(deal, deal.id, c, pages),
                    compact_deal::activityLogsTab(deal.id, c, pages) };
            },
            {} },
        q, tabs);
}

DealDetailScreen::DealDetailScreen(std::optional<qint64> routeId, QWidget* parent)
    : CompactRecordDetail(QStringLiteral("dealDetailScreen"), parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->c = core::findOrPut<DealsController>();
    d->withoutId = !routeId;
    // Written before the subscriptions below, so this assignment does not trigger them.
    if (routeId)
        d->c->currentDealId = routeId;
    hold(*d, [this](bool force) { d->rebuild(force); });
    // Unforced: a change of these values matters only if it leads to another state.
    const auto onChange = [this](const auto&) { d->bodyHost.queue(false); };
    core::onAnyChange(d->lifetime, onChange, d->c->isLoadingDetail, d->c->errorMessage, d->c->currentDealId);
    d->c->dealDetail.changes(d->lifetime, [this](const std::optional<DealDetailModel>& next) {
        // A new record of the shown deal (a save, an association) is drawn again.
        d->bodyHost.queue(d->state == QLatin1String("profile") && isCurrentRecord(next, d->c->currentDealId.peek()));
    });
    // The labels and colours follow the option lists.
    const auto options = [this](const auto&) { d->bodyHost.queue(d->state == QLatin1String("profile")); };
    core::onAnyChange(d->lifetime, options, d->c->dealStages, d->c->priorities, d->c->dealTypes, d->c->pipelines,
        d->c->referralSources);
    d->c->loadOptionListsOnce();
    // Runs before the first rebuild, so a deal that is already held goes straight to the profile
    // without a shimmer.
    d->ensureLoaded();
    d->rebuild(false);
}

DealDetailScreen* DealDetailScreen::fromArguments(const QVariant& arguments, QWidget* parent)
{
    return new DealDetailScreen(compact_record_screen::routeId(arguments), parent);
}

// Defined here because the unique_ptr needs the complete Private type to destroy it, and the
// header only declares that type.
DealDetailScreen::~DealDetailScreen() = default;

DealsController* DealDetailScreen::controller() const
{
    return d->c;
}

int DealDetailScreen::expandedHeight(int windowHeight)
{
    // Shorter windows give the header a larger share: 640 gives 224 and 723 gives 253, while 724
    // drops to 202. The result is truncated to whole pixels.
    return int(windowHeight * (windowHeight < 724 ? 0.35 : 0.28));
}

DealDetailScreen::Header DealDetailScreen::headerOf(const DealDetailModel& deal)
{
    Header h;
    h.title = StringCasing(deal.dealName);
    // Only a missing amount becomes "N/A"; an amount of 0 is a value and shows as "$0".
    h.amount = deal.dealAmount ? QStringLiteral("$") + QString::number(*deal.dealAmount) : QStringLiteral("N/A");
    const QString contact = deal.contactData ? deal.contactData->email.value_or(QString()) : QString();
    const QString lead = deal.leadData ? deal.leadData->email.value_or(QString()) : QString();
    // A missing contact, a contact without an address and one with an empty address all fall
    // through to the lead.
    h.email = !contact.isEmpty() ? contact : lead;
    return h;
}

void DealDetailScreen::resizeEvent(QResizeEvent* event)
{
    // The rebuild below is forced because the state is still "profile" and an unforced one would
    // be skipped. Heights that truncate to the same value queue nothing: 800 and 803 both give
    // 224.
    QWidget::resizeEvent(event);
    // The header follows the window's height.
    if (d->state == QLatin1String("profile") && expandedHeight(height()) != d->shownExpanded)
        d->bodyHost.queue(true);
}
