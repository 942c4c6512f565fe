/*
 * Builds the bodies of the four integration tabs. A TabBody holds a function that makes its
 * content and runs it again after a queued change, so the builders here read the controller's
 * current values and keep nothing between builds. Gmail, WhatsApp and Meta Ads go through
 * serviceBody, which chooses between failure, ring, disconnected and connected view from the
 * members it is pointed at. LinkedIn goes through FollowedLinkedin, which moves its subscriptions
 * to another controller when the present one is destroyed. Actions start controller tasks through
 * guarded pointers, and the changes those tasks make queue the next build.
 */
#include "pages/integration/integration_tab_bodies.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/integration_controller.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/lifetime.h"
#include "pages/integration/integration_parts.h"
#include "utils/design_tokens.h"
#include "utils/empty_text.h"
#include "utils/svg_gen_image.h"
#include "utils/plain_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

#include <memory>

using namespace integration_parts;

namespace integration_tabs {

namespace {

// These texts are constants because each one appears twice, in a control's tooltip and in the note
// under it.
const QString kWhatsappNotYet = QStringLiteral("Connecting WhatsApp Business from the app is not available yet.");
const QString kMetaNotYet = QStringLiteral("Connecting Meta Ads from the app is not available yet.");
const QString kGuideNotYet = QStringLiteral("The setup guide is not available yet.");

// A tab's body on the light grey ground: its content, built anew (after the
// events in hand) whenever what it shows changes, scrolled when taller than
// the page.
class TabBody : public QWidget {
public:
    // The content function receives the new page as the parent for its widgets and returns the one
    // to place. It has to return a widget in every case, since the result goes straight into a
    // layout; the callers return an empty QWidget when there is nothing to show.
    TabBody(std::function<QWidget*(QWidget*)> content, QWidget* parent)
        : QWidget(parent)
        , m_content(std::move(content))
    {
        auto* layout = box::column(this, QMargins(0, 0, 0, 0));
        // The handler calls scrolled() at the time of the build, so the content is made from the
        // values of that moment and not from those at the time of the request.
        m_body.attach(this, layout, [this](bool) { m_body.show(scrolled()); });
        m_body.queue(true);
    }
    // Asks for a new build instead of making one on the spot. The change often starts from a
    // button inside the present content, and that button must finish handling its click before it
    // is replaced.
    void queue() { m_body.queue(false); }
    // Subscriptions whose handlers hold a pointer to this body belong on this lifetime, so that
    // they end together with the body.
    core::Lifetime& lifetime() { return m_lifetime; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), tokens::color(tokens::kShellBackground));
    }

private:
    QWidget* scrolled()
    {
        // Has no parent yet; clearScrollOf takes it as the content of the scroll area and the body
        // as the area's parent.
        auto* page = new QWidget;
        auto* column = box::column(page, QMargins(24, 28, 24, 28));
        // The content keeps its own width in the middle of the page, and the stretch after it
        // holds it at the top when the page is taller.
        column->addWidget(m_content(page), 0, Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch(1);
        // The tab's own grey shows through.
        QScrollArea* area = clearScrollOf(page, this, ScrollSideways::AsNeeded);
        dt::styleScrollBars(area);
        return area;
    }

    std::function<QWidget*(QWidget*)> m_content;
    ScreenBody m_body;
    // Declared last, so it is destroyed first, while m_body is still there for a handler to reach.
    core::Lifetime m_lifetime { this };
};

// A centred column of the given width.
QVBoxLayout* centredColumn(QWidget* box, int width)
{
    // The fixed width keeps the content from growing with the window, and long lines wrap inside
    // it.
    box->setFixedWidth(width);
    auto* column = box::column(box, QMargins(0, 0, 0, 0), 10);
    return column;
}

QLabel* centred(QLabel* label)
{
    // Returns the same label, so it can be wrapped around the call that makes one and passed on to
    // a layout.
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QWidget* spinner(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("integrationSpinner"));
    // A box 120 wide with 80 of empty space on top, so the ring stands below the tab strip and not
    // right against it.
    auto* column = centredColumn(box, 120);
    column->addSpacing(80);
    column->addWidget(new CircularProgress(32, tokens::color(tokens::kBrandBlue), box), 0, Qt::AlignHCenter);
    return box;
}

QHBoxLayout* buttonRow()
{
    // Opens a row with a stretch on the left. The caller adds its buttons and passes the row to
    // endRow, which adds the matching stretch; without that the buttons would sit at the right
    // edge.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch(1);
    return row;
}

void endRow(QVBoxLayout* column, QHBoxLayout* row)
{
    // The second stretch centres the buttons between the two. Adding the row to the column also
    // hands over its ownership, so a row from buttonRow must end up here.
    row->addStretch(1);
    column->addLayout(row);
}

// "Connected on: " and the time, centred.
QLabel* connectedOn(const std::optional<QDateTime>& at, QWidget* parent)
{
    // formatConnected returns a dash when there is no valid time, so the caption is not left
    // without a value.
    QLabel* line
        = dt::label(QStringLiteral("Connected on: ") + formatConnected(at), 13, 400, tokens::kSecondaryGrey, parent);
    line->setObjectName(QStringLiteral("integrationConnectedOn"));
    return centred(line);
}

// The round mark, the title and the line of a disconnected account.
QVBoxLayout* disconnectedHead(QWidget* box, QWidget* mark, const QString& title, const QString& line)
{
    // Returns the column still open, with a gap of 8 at its end, so that the caller can go on with
    // its connect button.
    auto* column = centredColumn(box, 540);
    column->addWidget(mark, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(centred(dt::label(title, 18, 700, tokens::kTextOnSurface, box)));
    column->addWidget(centred(dt::label(line, 13, 400, tokens::kSecondaryGrey, box)));
    column->addSpacing(8);
    return column;
}

QVBoxLayout* connectedHead(QWidget* box, tokens::Colour colour, const QString& title)
{
    // The counterpart for a connected account, 520 wide instead of 540. It also leaves the column
    // open, for the account's details and buttons.
    auto* column = centredColumn(box, 520);
    column->addWidget(checkBubble(colour, box), 0, Qt::AlignHCenter);
    column->addSpacing(6);
    QLabel* heading = centred(dt::label(title, 18, 700, tokens::kTextOnSurface, box));
    heading->setObjectName(QStringLiteral("integrationConnectedTitle"));
    column->addWidget(heading);
    return column;
}

// A label above its value, both centred.
void captioned(QVBoxLayout* column, QWidget* box, const QString& caption, const QString& value, tokens::Colour colour,
    const QString& objectName)
{
    // The object name goes on the value and not on the caption, so a lookup by name gives the text
    // that changes.
    column->addWidget(centred(dt::label(caption, 13, 400, tokens::kSecondaryGrey, box)));
    QLabel* shown = centred(dt::label(value, 15, 600, colour, box));
    shown->setObjectName(objectName);
    column->addWidget(shown);
}

DtCardLook boxLook(tokens::Colour fill = tokens::kWhite)
{
    // Gives the boxes inside the tabs one look. The fill is the part that varies: the search field
    // passes a muted one, and the others stay white.
    DtCardLook look;
    look.fill = tokens::color(fill);
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = 8;
    return look;
}

// Turns a member function such as fetchStatus into a button action. The pointer is tested when the
// action runs, not when it is made, so a press after the controller has gone does nothing. The
// task is started on the controller's lifetime because the button that started it may be replaced
// by the next build while the task is still running.
template <class F> std::function<void()> run(QPointer<IntegrationController> ctrl, F operation)
{
    return [ctrl, operation] {
        if (ctrl)
            ctrl->lifetime().start(std::invoke(operation, ctrl.data()));
    };
}

// Refresh (without an action while the status loads) and the service's
// disconnect button on one row under its connected view.
template <class Fetch, class Disconnect>
void addRefreshAndDisconnect(QVBoxLayout* column, QWidget* box, IntegrationController* ctrl, bool loading, Fetch fetch,
    const QString& disconnectText, bool disconnecting, Disconnect disconnect)
{
    // Loading and disconnecting are separate: a running fetch takes away the refresh action alone,
    // and a running disconnect makes its own button busy. The refresh case does arise, because
    // serviceBody keeps the connected view up while a known status is fetched again.
    QHBoxLayout* row = buttonRow();
    row->addWidget(refreshButton(loading ? std::function<void()>() : run(ctrl, fetch), false, box));
    row->addWidget(disconnectButton(disconnectText, disconnecting, run(ctrl, disconnect), box));
    column->addSpacing(6);
    endRow(column, row);
}

// The disconnected view of a service the page cannot connect yet: its mark
// in a tinted circle, the title and line, and a connect button (on `fill`,
// else the blue gradient) that does nothing, whose tooltip and the note
// under it say `why`.
struct NotYetService {
    // The two users of this struct fill it by position, and most fields are strings. A field moved
    // or inserted here would shift the texts without a compile error, so both lists have to change
    // with it.
    QString name;
    QString mark;
    tokens::Colour markColour;
    QString title;
    QString line;
    QString connectIcon;
    QString connectLabel;
    QString connectName;
    QString why;
    std::optional<tokens::Colour> fill;
};

QWidget* notYetDisconnected(const NotYetService& s, QWidget* parent)
{
    // The mark's ground is the mark's own colour at 12 %, so a service sets one colour for both.
    auto* box = new QWidget(parent);
    box->setObjectName(s.name);
    QVBoxLayout* column = disconnectedHead(
        box, iconCircle(s.mark, s.markColour, dt::withAlpha(s.markColour, 0.12), 72, box), s.title, s.line);
    // The empty braces are the missing action: there is nothing for a press to start.
    auto* connect = new FilledButton(s.connectIcon, s.connectLabel, {}, box, s.fill);
    connect->setObjectName(s.connectName);
    connect->setToolTip(plainToolTip(s.why));
    column->addWidget(connect, 0, Qt::AlignHCenter);
    column->addWidget(unavailableNote(s.why, box));
    return box;
}

// --- Gmail ---

QWidget* aliasesSection(const QStringList& aliases, std::function<void()> refresh, QWidget* parent)
{
    // The refresh action comes from the caller. gmailConnected passes fetchStatus, so the aliases
    // are reloaded as part of the whole Gmail status and not by a request of their own.
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("integrationAliases"));
    auto* column = box::column(section, QMargins(0, 8, 0, 0), 8);
    auto* header = new QHBoxLayout;
    QLabel* count
        = dt::label(QStringLiteral("Email Aliases (%1)").arg(aliases.size()), 14, 600, tokens::kTextOnSurface, section);
    count->setObjectName(QStringLiteral("integrationAliasCount"));
    // The stretch on the count pushes the refresh button to the right edge of the header.
    header->addWidget(count, 1);
    auto* again = new OutlinedButton(QStringLiteral("refresh"), QStringLiteral("Refresh Aliases"), tokens::kBrandBlue,
        std::move(refresh), 32, section);
    again->setObjectName(QStringLiteral("integrationRefreshAliases"));
    header->addWidget(again);
    column->addLayout(header);
    auto* box = new DtPaintedCard(boxLook(), section);
    box->setObjectName(QStringLiteral("integrationAliasList"));
    auto* rows = box::column(box, QMargins(14, 10, 14, 10), 8);
    // An empty list gets a sentence in the box, so the frame does not stand there with nothing in
    // it.
    if (aliases.isEmpty()) {
        rows->addWidget(centred(
            dt::label(QStringLiteral("No aliases found for this account."), 13, 400, tokens::kSecondaryGrey, box)));
    }
    for (const QString& alias : aliases) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(
            new MaterialIcon(QStringLiteral("alternate_email"), 16, tokens::color(tokens::kSecondaryGrey), box));
        row->addWidget(dt::label(alias, 13, 400, tokens::kTextOnSurface, box), 1);
        rows->addLayout(row);
    }
    column->addWidget(box);
    return section;
}

QWidget* gmailDisconnected(IntegrationController* ctrl, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("gmailDisconnected"));
    QVBoxLayout* column = disconnectedHead(box,
        iconCircle(QStringLiteral("mail"), tokens::kSecondaryGrey, tokens::color(tokens::kQuietFill), 72, box),
        QStringLiteral("Connect your Gmail account"),
        QStringLiteral("Send emails on behalf of your Gmail account from inside the CRM."));
    // Read once, so that the action, the flat fill and the spinner agree within one build. A
    // change of the flag rebuilds the tab, because gmailBody lists isConnecting among its watched
    // values.
    const bool connecting = ctrl->isConnecting.peek();
    // While connecting the action is empty, so a second press cannot start another connection.
    auto* connect = new FilledButton(QStringLiteral("login"), QStringLiteral("Connect Gmail"),
        connecting ? std::function<void()>() : run(ctrl, &IntegrationController::connectGmail), box);
    connect->setObjectName(QStringLiteral("connectGmail"));
    connect->setFlat(connecting);
    // Goes with setFlat above: the white ring stands on the grey fill until the flag drops and the
    // tab is built again.
    connect->setBusy(connecting, Qt::white);
    column->addWidget(connect, 0, Qt::AlignHCenter);
    return box;
}

QWidget* gmailConnected(IntegrationController* ctrl, const GmailStatus& status, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("gmailConnected"));
    QVBoxLayout* column = connectedHead(box, tokens::kBrandBlue, QStringLiteral("Gmail Connected Successfully!"));
    // An address that is missing or empty is shown as a dash, so the caption keeps its value line.
    captioned(column, box, QStringLiteral("Connected account:"), orDash(status.email.value_or(QString())),
        tokens::kBrandBlue, QStringLiteral("gmailConnectedEmail"));
    column->addWidget(connectedOn(status.connectedAt, box));
    // The status is a reference into the controller's value, which is fine for the length of this
    // call: its texts go into labels here, and the actions hold the controller and not the status.
    column->addWidget(aliasesSection(status.aliases, run(ctrl, &IntegrationController::fetchStatus), box));
    addRefreshAndDisconnect(column, box, ctrl, ctrl->isLoading.peek(), &IntegrationController::fetchStatus,
        QStringLiteral("Disconnect Gmail"), ctrl->isDisconnecting.peek(), &IntegrationController::disconnectGmail);
    return box;
}

// --- WhatsApp Business ---

QWidget* whatsappDisconnected(QWidget* parent)
{
    // Nothing connects WhatsApp Business from here yet: the control says so
    // instead of pretending to work.
    return notYetDisconnected(
        { QStringLiteral("whatsappDisconnected"), QStringLiteral("chat"), tokens::kPositiveGreen,
            QStringLiteral("Connect WhatsApp Business"),
            QStringLiteral("Reach contacts on WhatsApp from inside the CRM and automate replies."),
            QStringLiteral("add"), QStringLiteral("Connect WhatsApp"), QStringLiteral("connectWhatsapp"),
            kWhatsappNotYet, tokens::kPositiveGreen },
        parent);
}

QWidget* whatsappConnected(IntegrationController* ctrl, const WhatsappStatus& status, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("whatsappConnected"));
    QVBoxLayout* column = connectedHead(box, tokens::kPositiveGreen, QStringLiteral("WhatsApp Business Connected!"));
    captioned(column, box, QStringLiteral("Business Name:"), orDash(status.businessName.value_or(QString())),
        tokens::kPositiveGreen, QStringLiteral("whatsappBusinessName"));
    // A missing or empty phone number leaves the line out altogether, unlike the business name
    // above, which falls back to a dash.
    if (const QString phone = status.phoneNumber.value_or(QString()); !phone.isEmpty()) {
        QLabel* line = centred(dt::label(phone, 12, 400, tokens::kSecondaryGrey, box));
        line->setObjectName(QStringLiteral("whatsappPhone"));
        column->addWidget(line);
    }
    column->addWidget(connectedOn(status.connectedAt, box));
    // Uses WhatsApp's own loading and disconnecting flags, so a Gmail or Meta request does not
    // touch these buttons.
    addRefreshAndDisconnect(column, box, ctrl, ctrl->isWhatsappLoading.peek(),
        &IntegrationController::fetchWhatsappStatus, QStringLiteral("Disconnect WhatsApp"),
        ctrl->isWhatsappDisconnecting.peek(), &IntegrationController::disconnectWhatsapp);
    // Has an empty action like the connect buttons of the services that cannot be connected here,
    // and explains itself in the same two places, tooltip and note.
    auto* guide = new OutlinedButton(
        QStringLiteral("download"), QStringLiteral("Download Guide"), tokens::kBrandBlue, {}, 40, box);
    guide->setObjectName(QStringLiteral("whatsappDownloadGuide"));
    guide->setToolTip(kGuideNotYet);
    column->addSpacing(4);
    column->addWidget(guide, 0, Qt::AlignHCenter);
    column->addWidget(unavailableNote(kGuideNotYet, box));
    return box;
}

// --- Meta Ads ---

QWidget* metaDisconnected(QWidget* parent)
{
    // The values follow the field order of NotYetService; the nullopt at the end means that no
    // fill of its own is given.
    return notYetDisconnected(
        { QStringLiteral("metaDisconnected"), QStringLiteral("campaign"), tokens::kBrandBlue,
            QStringLiteral("Connect Meta Ads"), QStringLiteral("Run and track Meta ad campaigns from inside the CRM."),
            QStringLiteral("login"), QStringLiteral("Connect Meta Ads"), QStringLiteral("connectMetaAds"), kMetaNotYet,
            std::nullopt },
        parent);
}

QWidget* metaDetailRow(const QString& label, const QString& value, const QString& objectName, QWidget* parent)
{
    // The stretch on the label pushes the value to the right edge, so the values of several rows
    // line up there.
    auto* row = new QWidget(parent);
    auto* layout = box::row(row, QMargins(0, 0, 0, 0));
    layout->addWidget(dt::label(label, 13, 400, tokens::kSecondaryGrey, row), 1);
    QLabel* shown = dt::label(value, 13, 700, tokens::kTextOnSurface, row);
    shown->setObjectName(objectName);
    layout->addWidget(shown);
    return row;
}

// The status and the account are two separate values of the controller. The account can still be
// absent when the status already says connected, so the rows have to do without it.
QWidget* metaConnected(IntegrationController* ctrl, const MetaAdsStatus& status,
    const std::optional<MetaAdsAccount>& account, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("metaConnected"));
    QVBoxLayout* column = connectedHead(box, tokens::kBrandBlue, QStringLiteral("Meta Ads Connected!"));
    auto* details = new DtPaintedCard(boxLook(), box);
    details->setObjectName(QStringLiteral("metaAccountDetails"));
    auto* rows = box::column(details, QMargins(16, 12, 16, 12), 10);
    rows->addWidget(dt::label(QStringLiteral("Ad Account Details"), 14, 600, tokens::kTextOnSurface, details));
    rows->addWidget(dt::horizontalDivider(details));
    // No account and an account without a name both give empty text, which the row below shows as
    // a dash.
    const QString name = account ? account->name.value_or(QString()) : QString();
    // The account's currency when it names one (even an empty one), else the state's.
    const std::optional<QString> currency = account && account->currency ? account->currency : status.currency;
    rows->addWidget(
        metaDetailRow(QStringLiteral("Account Name"), orDash(name), QStringLiteral("metaAccountName"), details));
    // Presence decides here, not content: an account whose currency is an empty text shows a dash
    // even if the status says "EUR", and "EUR" appears when the account has no currency at all or
    // there is no account.
    rows->addWidget(metaDetailRow(
        QStringLiteral("Currency"), orDash(currency.value_or(QString())), QStringLiteral("metaCurrency"), details));
    column->addSpacing(6);
    column->addWidget(details);
    column->addWidget(connectedOn(status.connectedAt, box));
    addRefreshAndDisconnect(column, box, ctrl, ctrl->isMetaLoading.peek(), &IntegrationController::fetchMetaStatus,
        QStringLiteral("Disconnect Meta Ads"), ctrl->isMetaDisconnecting.peek(),
        &IntegrationController::disconnectMeta);
    return box;
}

// --- LinkedIn ---

QWidget* statTile(const QString& label, int count, tokens::Colour fill, tokens::Colour labelColour, QWidget* parent)
{
    auto [tile, column]
        = dtCardBox(DtCardLook { .fill = tokens::color(fill), .radius = 8 }, parent, { 14, 10, 14, 10 }, 4);
    // The name is made from the visible label, as in "agentStat_TOTAL", so changing a tile's label
    // also changes the name it is found by.
    tile->setObjectName(QStringLiteral("agentStat_") + label);
    QLabel* caption = dt::label(label, 11, 700, labelColour, tile);
    caption->setFont(dt::font(11, 700, 0.6));
    column->addWidget(caption);
    QLabel* value = dt::label(QString::number(count), 22, 700, tokens::kTextOnSurface, tile);
    value->setObjectName(QStringLiteral("agentStatCount"));
    column->addWidget(value);
    return tile;
}

// Needs a live controller, because it reads the agents straight away; linkedinBody checks this
// before building. The guarded pointer is for the button actions, which run later.
QWidget* agentsBlock(QPointer<LinkedinMainController> linkedin, QWidget* parent)
{
    auto* card = new DtPaintedCard(boxLook(), parent);
    card->setObjectName(QStringLiteral("linkedinAgentsBlock"));
    auto* column = box::column(card, QMargins(16, 14, 16, 16), 12);
    // Taken once at the top, so the header line, the TOTAL tile and the GHOST tile work from the
    // same number.
    const int total = int(linkedin->agents.peek().size());
    const int connected = linkedin->connectedAgents();
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(dt::label(QStringLiteral("LinkedIn Agents"), 15, 600, tokens::kTextOnSurface, card));
    QLabel* count = dt::label(QStringLiteral("%1 agents").arg(total), 12, 400, tokens::kSecondaryGrey, card);
    count->setObjectName(QStringLiteral("linkedinAgentCount"));
    titles->addWidget(count);
    header->addLayout(titles, 1);
    header->addWidget(refreshButton(
        [linkedin] {
            // The block may still be on screen for a moment after its controller was destroyed;
            // the refresh then does nothing.
            if (linkedin)
                linkedin->lifetime().start(linkedin->fetchAgents());
        },
        true, card));
    column->addLayout(header);
    // Drawn like the agents page's search field; it takes no input here.
    auto* search = new DtPaintedCard(boxLook(tokens::kSurfaceMuted), card);
    search->setObjectName(QStringLiteral("linkedinAgentSearch"));
    search->setFixedHeight(38);
    auto* searchRow = box::row(search, QMargins(12, 0, 12, 0), 8);
    searchRow->addWidget(new MaterialIcon(QStringLiteral("search"), 18, tokens::color(tokens::kSecondaryGrey), search));
    searchRow->addWidget(
        dt::label(QStringLiteral("Search by name or username…"), 13, 400, tokens::kDisabledText, search), 1);
    column->addWidget(search);
    // While the first agents load there are no counts to show: a ring, never
    // "0 agents".
    if (linkedin->agents.peek().isEmpty() && linkedin->isLoading.peek()) {
        // The count label already stands in the header by now, so it is hidden, and a hidden
        // widget takes no room in the layout.
        count->hide();
        auto* ring = new CircularProgress(24, tokens::color(tokens::kBrandBlue), card);
        ring->setObjectName(QStringLiteral("linkedinAgentsLoading"));
        column->addWidget(ring, 0, Qt::AlignHCenter);
        // Leaves before the failure and the tiles, so a first load shows the header, the search
        // box and the ring. A reload with agents already in the list does not come this way and
        // keeps its counts.
        return card;
    }
    // A load that failed says so with a way to retry: counts of none would
    // read as an account without agents. A failed reload keeps the counts
    // it had under the reason.
    const QString failure = linkedin->agentsError.peek();
    // With no agents the failure takes the place of the tiles. With agents from an earlier load it
    // is a band, and the tiles follow under it.
    if (!failure.isEmpty()) {
        const DtLoadFailure shown = DtLoadFailure::make(card,
            linkedin->agents.peek().isEmpty() ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, [linkedin] {
                // The same request as the header's refresh button, with the same test for a
                // controller that has gone.
                if (linkedin)
                    linkedin->lifetime().start(linkedin->fetchAgents());
            });
        shown.setText(failure);
        column->addWidget(shown.box);
        // The list is empty because it could not be read, so "0 agents" in the header is hidden as
        // well before the block ends here.
        if (linkedin->agents.peek().isEmpty()) {
            count->hide();
            return card;
        }
    }
    // The five tiles are added with a stretch of 1 each, so they share the width equally whatever
    // their numbers are.
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    tiles->addWidget(statTile(QStringLiteral("TOTAL"), total, tokens::kQuietFill, tokens::kTextOnSurface, card), 1);
    tiles->addWidget(statTile(QStringLiteral("ACTIVE"), linkedin->activeAgents(), tokens::kChipGreenFill,
                         tokens::kChipGreenText, card),
        1);
    tiles->addWidget(statTile(QStringLiteral("PAUSED"), linkedin->pausedAgents(), tokens::kChipAmberFill,
                         tokens::kChipAmberText, card),
        1);
    tiles->addWidget(
        statTile(QStringLiteral("CONNECTED"), connected, tokens::kChipBlueFill, tokens::kChipBlueText, card), 1);
    // Counts the agents that are not connected: with 5 in total and 3 connected it shows 2.
    tiles->addWidget(
        statTile(QStringLiteral("GHOST"), total - connected, tokens::kQuietFill, tokens::kTextBody, card), 1);
    column->addLayout(tiles);
    return card;
}

QWidget* linkedinContent(QPointer<LinkedinMainController> linkedin, QWidget* parent)
{
    // Reads the controller without a test, like agentsBlock, and so relies on linkedinBody having
    // made one. The box is 720 wide, more than the service tabs use, to give the five tiles room.
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("linkedinIntegration"));
    auto* column = centredColumn(box, 720);
    // The empty icon name gives a bare circle. The logo is an SVG file and not a kit icon, so it
    // is added as a child of the circle instead.
    QWidget* logo = iconCircle(QString(), tokens::kLinkedinBlue, dt::withAlpha(tokens::kLinkedinBlue, 0.1), 72, box);
    QWidget* mark = SvgGenImage(QStringLiteral("assets/svg/linkedin.svg"))
                        .svg(tokens::color(tokens::kLinkedinBlue), 34, 34, logo);
    // Centres the 34 px logo in the 72 px circle at (72 - 34) / 2 = 19. No layout does this, so a
    // change of either size has to be made here too.
    mark->move((72 - 34) / 2, (72 - 34) / 2);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(centred(dt::label(QStringLiteral("LinkedIn Integration"), 18, 700, tokens::kTextOnSurface, box)));
    column->addWidget(
        centred(dt::label(QStringLiteral("Connect your LinkedIn account via Kestrum to automate outreach."), 13, 400,
            tokens::kSecondaryGrey, box)));
    column->addWidget(
        centred(dt::label(QStringLiteral("You can connect multiple accounts."), 13, 400, tokens::kSecondaryGrey, box)));
    column->addSpacing(6);
    // This is the same flag the agents block reads, so the connect button is also held back while
    // the list of agents loads.
    const bool busy = linkedin->isLoading.peek();
    auto* connect = new FilledButton(QStringLiteral("add"), QStringLiteral("Connect LinkedIn Account"),
        busy ? std::function<void()>() : std::function<void()>([linkedin] {
            if (linkedin)
                linkedin->lifetime().start(linkedin->handleLinkedinConnect());
        }),
        box);
    connect->setObjectName(QStringLiteral("connectLinkedin"));
    connect->setFlat(busy);
    connect->setBusy(busy, Qt::white);
    column->addWidget(connect, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(agentsBlock(linkedin, box));
    return box;
}

// The LinkedIn controller the tab shows. The one registered when the tab is
// built may be the LinkedIn page's, which closes with that page (the sidebar
// leaves it for this one): when it goes the tab follows the one registered
// then, so its buttons never act on a closed controller.
struct FollowedLinkedin {
    // Asked again on each call of follow, so the choice of controller stays with the page that
    // passed it in.
    std::function<LinkedinMainController*()> resolve;
    QPointer<LinkedinMainController> current;
    // The tab that owns this struct through its content function. It has to be set before follow
    // is called, which uses it without a test.
    TabBody* body = nullptr;

    // Takes the shared pointer to this same object so that it can make a weak one for the handler
    // below.
    void follow(const std::shared_ptr<FollowedLinkedin>& self)
    {
        current = resolve();
        // With no controller there is nothing to subscribe to and no destroyed signal to wait for,
        // so the following ends here and the tab stays empty.
        if (!current)
            return;
        // A local copy of the pointer, so that the handlers hold the tab itself and do not reach
        // through this struct.
        TabBody* shown = body;
        // Three values decide what the tab shows: the loading flag, the agents and the failure
        // text. Their subscriptions sit on the tab's lifetime, so a handler does not outlive the
        // tab it queues.
        current->isLoading.changes(shown->lifetime(), [shown](bool) { shown->queue(); });
        current->agents.changes(shown->lifetime(), [shown](const QList<LinkedinAccountModel>&) { shown->queue(); });
        current->agentsError.changes(shown->lifetime(), [shown](const QString&) { shown->queue(); });
        // The tab is the context, so the connection ends with it. The weak pointer keeps the
        // connection from holding this struct alive after the tab has let go of it. The new call
        // of follow connects to the next controller in turn, so the chain goes on through several
        // replacements.
        QObject::connect(current, &QObject::destroyed, shown, [weak = std::weak_ptr(self), shown] {
            if (auto again = weak.lock())
                again->follow(again);
            // Queued whether or not another controller was found: the content on screen was built
            // from the one that has gone and has to be replaced, by an empty page if need be.
            shown->queue();
        });
    }
};

// A connected service's tab: a ring while its first status loads, the
// failure with its Refresh when the last fetch failed (a state that was not
// loaded is neither shown nor offered to disconnect), its disconnected view
// until the status says it is connected, then its connected view; built anew
// when the loading flag, the failure, the status or any of `watched` changes.
template <class Status, class Disconnected, class Connected, class... Watched>
QWidget* serviceBody(IntegrationController* ctrl, QWidget* parent, const QString& name,
    core::Rx<bool> IntegrationController::*loading, core::Rx<QString> IntegrationController::*failure,
    QCoro::Task<> (IntegrationController::*fetch)(), core::Rx<std::optional<Status>> IntegrationController::*status,
    bool Status::*connected, Disconnected disconnected, Connected connectedView, Watched... watched)
{
    // The content function and its buttons run long after this call, so they get a guarded pointer
    // and not the plain one.
    QPointer<IntegrationController> guard(ctrl);
    auto* body = new TabBody(
        [guard, loading, failure, fetch, status, connected, disconnected, connectedView](QWidget* page) -> QWidget* {
            // An empty widget, since the body needs something to place even when the controller
            // has gone.
            if (!guard)
                return new QWidget(page);
            const std::optional<Status>& shown = ((*guard).*status).peek();
            const bool busy = ((*guard).*loading).peek();
            // The failure is tested first, so it also hides a status read earlier. This differs
            // from the phone page, which keeps its card under the failure line.
            if (const QString& why = ((*guard).*failure).peek(); !why.isEmpty()) {
                const DtLoadFailure failed = DtLoadFailure::make(page, DtLoadFailure::Kind::Page, run(guard, fetch));
                failed.setText(why);
                // While a fetch is running and the failure text is still set, the button stays
                // visible but cannot start a second fetch.
                failed.refresh->setEnabled(!busy);
                failed.box->setObjectName(QStringLiteral("integrationStatusFailed"));
                failed.box->setFixedWidth(520);
                return failed.box;
            }
            // The ring needs both a running fetch and no status. When a known status is fetched
            // again the present view stays up, so the tab does not flicker on a refresh.
            if (busy && !shown)
                return spinner(page);
            // Presence is tested first, as the flag can be read from a real status alone. Having
            // no status and no running fetch counts as disconnected.
            if (!shown || !((*shown).*connected))
                return disconnected(guard, page);
            return connectedView(guard, *shown, page);
        },
        parent);
    body->setObjectName(name);
    // Ignores the value it is given, since the content reads the current ones itself, and so fits
    // flags, texts and statuses alike. The subscriptions are made before the fetch further down is
    // started, so the changes that fetch makes reach the tab.
    const auto queue = [body](const auto&) { body->queue(); };
    (ctrl->*loading).changes(body->lifetime(), queue);
    (ctrl->*failure).changes(body->lifetime(), queue);
    ((ctrl->*watched).changes(body->lifetime(), queue), ...);
    (ctrl->*status).changes(body->lifetime(), queue);
    // A state loaded a while ago is confirmed again when its tab opens: what
    // the server no longer says is not shown as current for long.
    if ((ctrl->*status).peek() && !(ctrl->*loading).peek())
        run(guard, fetch)();
    // The parent given above owns the body; callers receive the pointer for placing it.
    return body;
}

} // namespace

// Takes a function and not a controller, because the controller can change while the tab is open.
QWidget* linkedinBody(std::function<LinkedinMainController*()> linkedin, QWidget* parent)
{
    // The content function below holds this pointer, so the struct lives as long as the tab. It
    // refers back to the tab by a plain pointer, which makes no ownership loop.
    auto followed = std::make_shared<FollowedLinkedin>();
    followed->resolve = std::move(linkedin);
    auto* body = new TabBody(
        [followed](QWidget* page) -> QWidget* {
            // A controller can be closed while its object still exists, so both are tested. In
            // either case the tab is an empty page until another controller is followed.
            LinkedinMainController* c = followed->current;
            return c && !c->isClosed() ? linkedinContent(c, page) : new QWidget(page);
        },
        parent);
    body->setObjectName(QStringLiteral("integrationLinkedinBody"));
    // Set before follow runs, because follow subscribes on this body's lifetime.
    followed->body = body;
    // Picks the first controller. The build asked for in TabBody's constructor is queued and not
    // immediate, so it finds the controller already chosen.
    followed->follow(followed);
    return body;
}

// Adds the connecting and disconnecting flags to the watched values, since the buttons of the two
// views change with them.
QWidget* gmailBody(IntegrationController* ctrl, QWidget* parent)
{
    return serviceBody(
        ctrl, parent, QStringLiteral("integrationGmailBody"), &IntegrationController::isLoading,
        &IntegrationController::gmailError, &IntegrationController::fetchStatus, &IntegrationController::gmailStatus,
        &GmailStatus::connected, [](IntegrationController* c, QWidget* page) { return gmailDisconnected(c, page); },
        [](IntegrationController* c, const GmailStatus& s, QWidget* page) { return gmailConnected(c, s, page); },
        &IntegrationController::isConnecting, &IntegrationController::isDisconnecting);
}

// Watches the disconnecting flag alone beyond the common three values. The disconnected view takes
// no controller, as its button starts nothing.
QWidget* whatsappBody(IntegrationController* ctrl, QWidget* parent)
{
    return serviceBody(
        ctrl, parent, QStringLiteral("integrationWhatsappBody"), &IntegrationController::isWhatsappLoading,
        &IntegrationController::whatsappError, &IntegrationController::fetchWhatsappStatus,
        &IntegrationController::whatsappStatus, &WhatsappStatus::connected,
        [](IntegrationController*, QWidget* page) { return whatsappDisconnected(page); },
        [](IntegrationController* c, const WhatsappStatus& s, QWidget* page) { return whatsappConnected(c, s, page); },
        &IntegrationController::isWhatsappDisconnecting);
}

// The account is read from the controller when the connected view is built, not from the status.
// That is why metaAccount is watched too: without it, an account arriving after the status would
// leave dashes in the details.
QWidget* metaAdsBody(IntegrationController* ctrl, QWidget* parent)
{
    return serviceBody(
        ctrl, parent, QStringLiteral("integrationMetaBody"), &IntegrationController::isMetaLoading,
        &IntegrationController::metaError, &IntegrationController::fetchMetaStatus, &IntegrationController::metaStatus,
        &MetaAdsStatus::isConnected, [](IntegrationController*, QWidget* page) { return metaDisconnected(page); },
        [](IntegrationController* c, const MetaAdsStatus& s, QWidget* page) {
            return metaConnected(c, s, c->metaAccount.peek(), page);
        },
        &IntegrationController::isMetaDisconnecting, &IntegrationController::metaAccount);
}

} // namespace integration_tabs
