/*
 * Builds the phone page's body from the values the Gmail controller holds at that moment. The
 * constructor puts the app bar in place, asks for a first build and subscribes to the five values
 * the page depends on; a change in one of them queues another build. A build picks the spinner, a
 * failure line, the card, or the line with the card below it, and the card in turn picks the
 * connected or the disconnected view. The refresh, retry and disconnect actions start tasks on the
 * controller's own lifetime, and their outcome comes back through the watched values, so the views
 * keep no state of their own.
 */
#include "pages/integration/compact/integration_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/google_calendar_connect_sheet.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/integration_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/integration/integration_parts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/svg_gen_image.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

using namespace integration_parts;

namespace {

// These two insets lie on both sides of the content, so kCardRoom is 360 - 2 * (16 + 18) = 292.
// Changing either one also moves the width at which the address and the aliases are cut.
constexpr int kPageMargin = 16;
constexpr int kCardPadding = 18;
// The width inside the card on a phone.
constexpr int kCardRoom = 360 - 2 * (kPageMargin + kCardPadding);

// Hands back the label it was given, so it can wrap a dt::label call in place. Word wrap lets a
// long sentence grow in height instead of asking for a wider card.
QLabel* centred(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// "MM/dd/yyyy, hh:mm a" in local time; empty for none.
QString connectedTime(const std::optional<QDateTime>& at)
{
    // Presence is tested before validity, so a time that is stored but invalid gives the empty
    // text too. The hour runs on the twelve-hour clock: 15:05 local time is written with 03:05.
    return at && at->isValid() ? locale_format::format(app_clock::local(*at), u"MM/dd/yyyy, hh:mm a") : QString();
}

} // namespace

// The page's working state and its builders. Members are destroyed in reverse order, so lifetime,
// standing last, goes before the body that its handlers use.
struct IntegrationScreen::Private {
    IntegrationScreen* q = nullptr;
    // The controller is not owned here and can go before the page; the pointer then turns null,
    // which is why it is tested before use.
    QPointer<IntegrationController> ctrl;
    ScreenBody body;

    void rebuild();
    QWidget* card(QWidget* parent);
    void buildConnectedView(QWidget* card, QVBoxLayout* column, const GmailStatus& status);
    void buildDisconnectedView(QWidget* card, QVBoxLayout* column);

    core::Lifetime lifetime;
};

IntegrationScreen::IntegrationScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("integrationScreen"));
    // Set before a build can run, because rebuild parents the spinner and the scroll area to it.
    d->q = this;
    d->ctrl = core::find<IntegrationController>();
    dtFillBackground(this, tokens::color(tokens::kShellBackground));
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
    // The bar goes into the column before the body is attached to that same column, which keeps it
    // on top.
    column->addWidget(CustomAppBar::secondary(
        QStringLiteral("Integration"), {}, [] { core::Navigator::instance().back(); }, true, this));
    d->body.attach(this, column, [this](bool) { d->rebuild(); });
    // Asked for before the controller test below, so that a page without a controller still gets a
    // body: rebuild then shows the spinner.
    d->body.queue(true);
    if (!d->ctrl)
        return;
    // The watched values differ in type (flags, an optional status, a text), so the handler takes
    // whatever comes and ignores it; rebuild reads the current values itself.
    const auto queue = [this](const auto&) { d->body.queue(false); };
    core::onAnyChange(d->lifetime, queue, d->ctrl->isLoading, d->ctrl->isConnecting, d->ctrl->isDisconnecting,
        d->ctrl->gmailStatus, d->ctrl->gmailError);
    // Back in the application: this screen asks for the Gmail state too.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // The signal reports other states as well, such as going inactive, and those fetch
            // nothing. The controller is tested at that moment because it may have gone since the
            // connection was made. The fetch runs on the controller's lifetime, so leaving the
            // page does not end it.
            if (state == Qt::ApplicationActive && d->ctrl)
                d->ctrl->lifetime().start(d->ctrl->fetchStatus());
        });
}

IntegrationScreen::~IntegrationScreen()
{
    // Done in the destructor's body, while d and its ScreenBody still exist: the change handler
    // reaches both.
    d->lifetime.cut();
}

IntegrationController* IntegrationScreen::controller() const
{
    // Null when there was no controller to find or when it has been destroyed since.
    return d->ctrl;
}

void IntegrationScreen::Private::rebuild()
{
    // This test also covers card and the two views, which use ctrl without testing it again. They
    // run within this same call, so the pointer stays good for them.
    if (!ctrl || ctrl->isLoading.peek()) {
        auto* box = new QWidget(q);
        box->setObjectName(QStringLiteral("integrationSpinner"));
        auto* column = new QVBoxLayout(box);
        column->addWidget(new CircularProgress(32, tokens::color(tokens::kBrandBlue), box), 0, Qt::AlignCenter);
        body.show(box);
        return;
    }
    // Created without a parent; clearScrollOf receives it below as the content of the scroll area.
    auto* page = new QWidget;
    auto* column = box::column(page, QMargins(kPageMargin, 20, kPageMargin, 20));
    // A state that could not be read is no state: its reason and Retry, over
    // the card of the state last read, never the disconnected card in its place.
    const QString failed = ctrl->gmailError.peek();
    if (!failed.isEmpty()) {
        // Retry is pressed long after this build has returned, so it captures its own guarded
        // pointer and does nothing once the controller is gone.
        QPointer<IntegrationController> owner = ctrl;
        const compact_list::FailureLine line = compact_list::FailureLine::make(page, [owner] {
            if (owner)
                owner->lifetime().start(owner->fetchStatus());
        });
        line.box->setObjectName(QStringLiteral("integrationStatusFailed"));
        line.show(failed, false);
        column->addWidget(line.box);
    }
    // Three outcomes: no failure gives the card, a failure with an earlier status gives the line
    // and the card, and a failure before a first status gives the line alone.
    if (failed.isEmpty() || ctrl->gmailStatus.peek())
        column->addWidget(card(page));
    // Takes up the spare height, so a short card stays at the top of a tall window.
    column->addStretch(1);
    QScrollArea* area = clearScrollOf(page, q);
    area->setObjectName(QStringLiteral("integrationScroll"));
    useThinScrollBars(area);
    body.show(area);
}

QWidget* IntegrationScreen::Private::card(QWidget* parent)
{
    DtCardLook look;
    look.fill = tokens::color(tokens::kWhite);
    look.radius = 12;
    auto* box = new DtPaintedCard(look, parent);
    box->setObjectName(QStringLiteral("integrationCard"));
    // The card takes ownership of the effect in setGraphicsEffect, so nothing has to delete it.
    auto* shadow = new QGraphicsDropShadowEffect(box);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    shadow->setColor(tokens::color(tokens::kFilterDrawerShadow));
    box->setGraphicsEffect(shadow);
    auto* column = box::column(box, QMargins(kCardPadding, 24, kCardPadding, 24), 10);
    // Refers to the controller's own value without a copy. That holds because the view is built
    // before this method returns, and the buttons capture the controller rather than the status.
    const std::optional<GmailStatus>& status = ctrl->gmailStatus.peek();
    // No status at all counts as disconnected. This is reached when nothing failed and nothing has
    // been read yet.
    if (status && status->connected)
        buildConnectedView(box, column, *status);
    else
        buildDisconnectedView(box, column);
    return box;
}

void IntegrationScreen::Private::buildDisconnectedView(QWidget* card, QVBoxLayout* column)
{
    // The object name is the same in both states; this property tells them apart.
    card->setProperty("view", QStringLiteral("disconnected"));
    column->addWidget(
        iconCircle(QStringLiteral("mail"), tokens::kBrandBlue, tokens::color(tokens::kAvatarFill), 72, card), 0,
        Qt::AlignHCenter);
    column->addSpacing(4);
    column->addWidget(centred(dt::label(QStringLiteral("Email Integration"), 18, 700, tokens::kTextOnSurface, card)));
    column->addWidget(centred(dt::label(QStringLiteral("Allow our application to access your email account to send "
                                                       "emails on your behalf."),
        13, 400, tokens::kSecondaryGrey, card)));
    column->addWidget(
        centred(dt::label(QStringLiteral("Your data will be handled securely and according to our privacy policy."), 13,
            400, tokens::kSecondaryGrey, card)));
    column->addSpacing(8);
    // While a connection starts the label is left empty and the busy ring below stands in its
    // place.
    const bool connecting = ctrl->isConnecting.peek();
    // The sheet explains how to connect the calendar; the button itself
    // starts no connection.
    auto* connect = new FilledButton(
        QString(), connecting ? QString() : QStringLiteral("Connect to Email"),
        [] {
            // The sheet's result is ignored, but its task still needs a context. The application
            // serves as that context because this page may be rebuilt or closed while the sheet is
            // open; the handler captures nothing for the same reason.
            QCoro::connect(CustomBottomSheet::showCustom(new GoogleCalendarConnectSheet,
                               GoogleCalendarConnectSheet::kSheetTitle, GoogleCalendarConnectSheet::kHeightFactor),
                QCoreApplication::instance(), [](const std::optional<QVariant>&) {});
        },
        card);
    connect->setObjectName(QStringLiteral("connectToEmail"));
    // Lets the button fill the card's width. FilledButton then centres its content in the extra
    // room.
    connect->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect->setBusy(connecting, Qt::white);
    column->addWidget(connect);
}

void IntegrationScreen::Private::buildConnectedView(QWidget* card, QVBoxLayout* column, const GmailStatus& status)
{
    card->setProperty("view", QStringLiteral("connected"));
    column->addWidget(
        iconCircle(QStringLiteral("check"), tokens::kBrandBlue, tokens::color(tokens::kAvatarFill), 72, card), 0,
        Qt::AlignHCenter);
    column->addSpacing(4);
    column->addWidget(
        centred(dt::label(QStringLiteral("Gmail Connected Successfully!"), 18, 700, tokens::kTextOnSurface, card)));
    auto* account = new QHBoxLayout;
    account->setSpacing(6);
    account->addStretch(1);
    account->addWidget(SvgGenImage(QStringLiteral("assets/svg/gmail.svg")).svg(std::nullopt, 20, 20, card));
    account->addWidget(dt::label(QStringLiteral("Connected account:"), 13, 400, tokens::kSecondaryGrey, card));
    account->addStretch(1);
    column->addLayout(account);
    // A missing address and an empty one both end up as "-" on the line below.
    const QString email = status.email.value_or(QString());
    QLabel* shownEmail
        = centred(dt::label(email.isEmpty() ? QStringLiteral("-") : email, 14, 600, tokens::kBrandBlue, card));
    // A long address is cut with "…" rather than widening the card.
    profile::wrapOrElide(shownEmail, kCardRoom);
    shownEmail->setObjectName(QStringLiteral("gmailConnectedEmail"));
    column->addWidget(shownEmail);
    const QString at = connectedTime(status.connectedAt);
    // Without a time the label stays in the column with no text, and its minimum height of one
    // text line keeps the rows below at the same place in both cases.
    QLabel* on = centred(dt::label(
        at.isEmpty() ? QString() : QStringLiteral("Connected on: ") + at, 12, 400, tokens::kSecondaryGrey, card));
    on->setObjectName(QStringLiteral("integrationConnectedOn"));
    on->setMinimumHeight(on->fontMetrics().height());
    column->addWidget(on);
    column->addSpacing(6);
    QLabel* count = dt::label(
        QStringLiteral("Email Aliases (%1)").arg(status.aliases.size()), 14, 600, tokens::kTextOnSurface, card);
    count->setObjectName(QStringLiteral("integrationAliasCount"));
    column->addWidget(count);
    auto [box, rows] = dtCardBox(
        DtCardLook { .fill = tokens::color(tokens::kWhite), .border = tokens::color(tokens::kBorderGrey), .radius = 8 },
        card, { 12, 10, 12, 10 }, 6);
    box->setObjectName(QStringLiteral("integrationAliasList"));
    // With an empty list this note is the box's one row, since the loop below then adds nothing.
    if (status.aliases.isEmpty())
        rows->addWidget(
            dt::label(QStringLiteral("No aliases found for this account."), 13, 400, tokens::kSecondaryGrey, box));
    for (const QString& alias : status.aliases) {
        QLabel* line = dt::label(alias, 13, 400, tokens::kTextOnSurface, box);
        line->setObjectName(QStringLiteral("integrationAlias"));
        // The box has a padding of 12 on both sides, so a row has 292 - 24 = 268 left.
        profile::wrapOrElide(line, kCardRoom - 24);
        rows->addWidget(line);
    }
    column->addWidget(box);
    column->addSpacing(6);
    auto* buttons = new QWidget(card);
    // Puts the buttons side by side where they fit and moves the second to a new line on a narrow
    // phone.
    auto* flow = new FlowLayout(buttons, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    // Shared by both button actions, which may run after the controller has gone.
    QPointer<IntegrationController> guard = ctrl;
    auto* refresh = refreshButton(
        [guard] {
            if (guard)
                guard->lifetime().start(guard->fetchStatus());
        },
        false, buttons);
    flow->addWidget(refresh);
    // During a disconnect the button gets an empty action, so a second press cannot start another
    // one. Its height of 40 matches the refresh button, which is built in its non-compact form.
    auto* disconnect = new OutlinedButton(QStringLiteral("logout"), QStringLiteral("Disconnect Gmail"),
        tokens::kDangerRed, ctrl->isDisconnecting.peek() ? std::function<void()>() : std::function<void()>([guard] {
            if (guard)
                guard->lifetime().start(guard->disconnectGmail());
        }),
        40, buttons);
    disconnect->setObjectName(QStringLiteral("integrationDisconnect"));
    flow->addWidget(disconnect);
    column->addWidget(buttons, 0, Qt::AlignHCenter);
}
