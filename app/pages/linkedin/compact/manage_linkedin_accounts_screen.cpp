/*
 * Lists the connected LinkedIn accounts under a search field and four counting filter chips, with
 * placeholder, failure and empty bodies for when there are no agents. Typing and chip clicks only
 * write the controller's search query and status filter. The subscription made in the constructor
 * then runs rebuild(), which updates the chips and builds the cards again inside the same list
 * body. Controller and filters are shared with other screens, so the destructor resets both
 * filters, after cutting its own subscriptions.
 */
#include "pages/linkedin/compact/manage_linkedin_accounts_screen.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "pages/linkedin/linkedin_leads_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/lifetime.h"
#include "core/refresh_controller.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/shared/records/compact_record_parts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace manage_linkedin_accounts {

constexpr tokens::Colour kManageActiveGreen = tokens::kPositiveGreen;
constexpr tokens::Colour kManagePausedGrey = tokens::kTextBody;
constexpr tokens::Colour kManageBorder = tokens::kBorderGrey;

// Each label does three jobs: it is the chip's text, the value written to `statusFilter` on a
// click, and by its position the key to the count in refreshStats(). "Total" is also the value the
// destructor resets to. Renaming or moving one means changing those places too.
const char* const kStatChipLabels[] = { "Total", "Active", "Paused", "Connected" };

// One line that ends in an ellipsis when it does not fit; `text()` stays whole.
class ManageElidedLabel : public QLabel {
public:
    ManageElidedLabel(const QString& text, double size, int weight, QRgb color, QWidget* parent)
        : QLabel(text, parent)
    {
        // Names come from account data, so markup in them is shown as typed and not interpreted.
        setTextFormat(Qt::PlainText);
        dt::setLabelStyle(this, size, weight, QColor::fromRgba(color));
        // Ignored lets the layout make the label narrower than its text. With the usual policy a
        // long name would push the badge and the switch out of the row.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setProperty("elidesItself", true); // paints its text cut with "…"; text() stays whole
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        const QRect r = contentsRect();
        // Cut anew on each paint to the current width, so the label follows a resize without
        // storing a shortened text.
        p.drawText(
            r, Qt::AlignLeft | Qt::AlignVCenter, shown_text::elided(fontMetrics(), text(), Qt::ElideRight, r.width()));
    }
};

// "● ACTIVE" on green at 12 %, "● PAUSED" on light grey.
QLabel* statusBadge(bool active, QWidget* parent)
{
    auto* badge = dt::label(active ? QStringLiteral("\u25CF ACTIVE") : QStringLiteral("\u25CF PAUSED"), 10, 600,
        active ? kManageActiveGreen : kManagePausedGrey, parent);
    badge->setObjectName(QStringLiteral("linkedinAgentCardStatus"));
    // The alpha is given out of 255: 12 % of 255 is about 31.
    badge->setStyleSheet(active
            ? QStringLiteral("background:rgba(34,197,94,31);border-radius:9px;padding:2px 6px;")
            : QStringLiteral("background:%1;border-radius:9px;padding:2px 6px;").arg(tokens::css(tokens::kBadgeGrey)));
    return badge;
}

} // namespace manage_linkedin_accounts

// ---- LinkedinAgentCard ----

LinkedinAgentCard::LinkedinAgentCard(LinkedinAccountModel agent, std::function<void(bool)> onToggle, QWidget* parent)
    : LinkedinTapCard(parent)
    , m_agent(std::move(agent))
{
    using namespace manage_linkedin_accounts;
    setObjectName(QStringLiteral("linkedinManageCard"));
    setAccessibleName(m_agent.agentName);
    setCursor(Qt::PointingHandCursor);
    // A plain QWidget subclass does not paint a style sheet's background and border without this
    // attribute. The rule below selects by object name, so it must match the name set above, and
    // it leaves the children alone.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#linkedinManageCard{background:white;border:1px solid %1;border-radius:12px;}")
                      .arg(tokens::css(tokens::kBorderGrey)));
    auto* row = box::row(this, QMargins(16, 16, 16, 16), 12);
    CircularCommonWidget::Options avatar;
    avatar.radius = 24;
    avatar.name = m_agent.agentName;
    avatar.profilePictureUrl = m_agent.agentAvatarUrl;
    row->addWidget(new CircularCommonWidget(avatar, this), 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name
        = new ManageElidedLabel(m_agent.agentName.isEmpty() ? QStringLiteral("Unnamed Agent") : m_agent.agentName, 14,
            600, tokens::kTextOnSurface, this);
    name->setObjectName(QStringLiteral("linkedinAgentCardName"));
    names->addWidget(name);
    // Without a username the line is left out altogether, so no lone "@" appears.
    if (!m_agent.linkedinUsername.isEmpty()) {
        auto* user = new ManageElidedLabel(
            QStringLiteral("@") + m_agent.linkedinUsername, 12, 400, tokens::kSecondaryGrey, this);
        user->setObjectName(QStringLiteral("linkedinAgentCardUsername"));
        names->addWidget(user);
    }
    first->addLayout(names, 1);
    first->addWidget(statusBadge(m_agent.isActive, this), 0, Qt::AlignVCenter);
    m_toggle = new LinkedinSwitch(this);
    m_toggle->setObjectName(QStringLiteral("linkedinAgentCardSwitch"));
    // Set before the connection below, so that showing the stored state is not reported as a
    // change by the user. `toggled` also fires when code changes the switch, so a later
    // setChecked() would reach the callback.
    m_toggle->setChecked(m_agent.isActive);
    connect(m_toggle, &QAbstractButton::toggled, this, [onToggle = std::move(onToggle)](bool on) {
        if (onToggle)
            onToggle(on);
    });
    first->addWidget(m_toggle, 0, Qt::AlignVCenter);
    right->addLayout(first);
    auto* limits = new ManageElidedLabel(limitsText(m_agent), 12, 400, tokens::kSecondaryGrey, this);
    limits->setObjectName(QStringLiteral("linkedinAgentCardLimits"));
    right->addWidget(limits);
    row->addLayout(right, 1);
}

// Limits of 20 and 50 give "20 Invites/day  •  50 Messages/day". Zero is printed like any other
// number.
QString LinkedinAgentCard::limitsText(const LinkedinAccountModel& agent)
{
    return QString::number(agent.dailyInviteLimit) + QStringLiteral(" Invites/day  \u2022  ")
        + QString::number(agent.dailyMessageLimit) + QStringLiteral(" Messages/day");
}

// The controller is looked up at the time of the tap, not handed to the card. If none is
// registered, the tap does nothing. The agent passed on is the card's own copy from when it was
// built.
void LinkedinAgentCard::tapped()
{
    if (auto* c = core::find<LinkedinMainController>())
        c->onAgentDetailTap(m_agent);
}

// ---- LinkedinStatChip ----

LinkedinStatChip::LinkedinStatChip(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(label);
    setAccessibleName(label);
    setObjectName(QStringLiteral("linkedinStatChip"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(62);
}

// An equal value causes no repaint. This matters because refreshStats() sets all four chips on
// every change, even a single typed letter.
void LinkedinStatChip::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    update();
}

// The chip does not select itself on a click. The click changes the controller's filter, and
// refreshStats() then sets this on all the chips, so the highlight follows the filter.
void LinkedinStatChip::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void LinkedinStatChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Qt::white;
    QColor border = QColor::fromRgba(manage_linkedin_accounts::kManageBorder);
    QColor ink = QColor::fromRgba(tokens::kTextOnSurface);
    if (m_selected) {
        ink = QColor::fromRgba(tokens::kAccentBlue);
        // Fill and border are both the ink colour at a lower opacity, so one token sets the whole
        // selected look.
        fill = ink;
        fill.setAlphaF(0.08f);
        border = ink;
        border.setAlphaF(0.4f);
    }
    dt::paintBox(p, QRectF(rect()), 10, fill, border, 1);
    p.setPen(ink);
    p.setFont(dt::font(20, 600));
    // At the fixed height of 62 the margins of 6 leave 50: 30 for the number and 20 for the label.
    // A new height changes only the label's share.
    const QRect inner = rect().adjusted(4, 6, -4, -6);
    p.drawText(QRect(inner.left(), inner.top(), inner.width(), 30), Qt::AlignCenter, QString::number(m_count));
    // The label shrinks to fit the chip, down to 8.
    double size = 12;
    QFont f = dt::font(size, 500);
    // Goes down by half steps from 12, measuring each time, and stops at 8 even if the text is
    // still too wide.
    while (size > 8 && QFontMetrics(f).horizontalAdvance(text()) > inner.width()) {
        size -= 0.5;
        f = dt::font(size, 500);
    }
    p.setFont(f);
    p.drawText(QRect(inner.left(), inner.top() + 30, inner.width(), inner.height() - 30), Qt::AlignCenter, text());
}

// ---- ManageLinkedinAccountsScreen ----

struct ManageLinkedinAccountsScreen::Private {
    explicit Private(ManageLinkedinAccountsScreen* owner)
        : q(owner)
        , lifetime(owner)
    {
    }
    ManageLinkedinAccountsScreen* q;
    QPointer<LinkedinMainController> controller;
    // These two belong to the screen and not to the list body, which only gets their addresses.
    // They stay the same objects when the list is replaced and built again.
    TextEditingController search;
    RefreshController refresh;
    QVBoxLayout* column = nullptr;
    QWidget* body = nullptr;
    QString state;
    // The list's parts, kept while the list is shown so typing keeps its field.
    QList<LinkedinStatChip*> chips;
    // Refers to widgets inside the current body, like the pointers around it, so setBody() resets
    // them all whenever the body changes.
    compact_list::FailureLine failureLine;
    QWidget* cards = nullptr;
    QVBoxLayout* cardsColumn = nullptr;
    core::Lifetime lifetime;

    // The old body's parts are forgotten before the new one is built.
    void setBody(const std::function<QWidget*()>& build, const QString& name)
    {
        // Takes a function and not a finished widget because the order matters: list() fills
        // `chips`, `cards` and `failureLine` itself. Were it run before the clearing, the new
        // pointers would be wiped and the refresh methods would find nothing to update.
        compact_screen::replaceBody(body, column, nullptr);
        chips.clear();
        failureLine = {};
        cards = nullptr;
        cardsColumn = nullptr;
        QWidget* next = build();
        state = name;
        compact_screen::replaceBody(body, column, next);
    }

    void rebuild()
    {
        LinkedinMainController* c = controller;
        if (!c)
            return;
        // Looks at all loaded agents, not the filtered ones. A search without a match therefore
        // stays in the list body, where refreshCards() shows its own message and the search field
        // remains usable.
        const bool none = c->agents.peek().isEmpty();
        // The placeholder is only for a load with nothing to show. During a reload with agents
        // present the list stays up, unlike on the LinkedIn home, where loading always brings the
        // spinner.
        if (none && c->isLoading.peek()) {
            if (state != u"shimmer")
                setBody([] { return new LinkedinLeadsShimmer; }, QStringLiteral("shimmer"));
            return;
        }
        const QString failure = c->agentsError.peek();
        if (none && !failure.isEmpty()) {
            // A failed load is never "no accounts".
            if (state != u"failed")
                setBody([this] { return failedState(); }, QStringLiteral("failed"));
            failureLine.show(failure, false);
            return;
        }
        if (none) {
            if (state != u"empty")
                setBody([this] { return emptyState(); }, QStringLiteral("empty"));
            return;
        }
        // Built only on entry. Later changes go through the three calls below, which leave the
        // search field and its cursor untouched.
        if (state != u"list")
            setBody([this] { return list(); }, QStringLiteral("list"));
        // With agents present an error does not replace the list: if three accounts are loaded and
        // a reload fails, the three cards stay and the reason goes to this line.
        failureLine.show(failure, c->isLoading.peek());
        refreshStats();
        refreshCards();
    }

    void retry()
    {
        if (LinkedinMainController* c = controller)
            QCoro::connect(c->fetchAgents(), c, [] {});
    }

    QWidget* failedState()
    {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        // Free space is split one to two, which puts the message at about a third of the height.
        v->addStretch(1);
        failureLine = compact_list::FailureLine::make(page, [this] { retry(); });
        v->addWidget(failureLine.box);
        v->addStretch(2);
        return page;
    }

    QWidget* emptyState()
    {
        EmptyStateWidget::Options o;
        o.imagePath = QStringLiteral("assets/svg/linkedin.svg");
        o.description = QStringLiteral("Connect a LinkedIn account to start automating your outreach.");
        o.buttonText = QStringLiteral("Connect Account");
        o.isPrimaryBtnShow = true;
        o.onButtonPressed = [c = controller] {
            if (c)
                QCoro::connect(c->onAddAccount(), c.data(), [] {});
        };
        auto* empty = new EmptyStateWidget(QStringLiteral("No LinkedIn Accounts"), o);
        empty->setObjectName(QStringLiteral("manageAccountsEmpty"));
        if (empty->primaryButton())
            empty->primaryButton()->setObjectName(QStringLiteral("manageAccountsConnect"));
        return empty;
    }

    QWidget* list()
    {
        const auto [scroll, inner, v] = scrollColumn(QStringLiteral("manageAccountsScroll"),
            QStringLiteral("manageAccountsInner"), QStringLiteral("white"), QMargins(0, 8, 0, 16), 8);

        auto* searchRow = box::row(nullptr, QMargins(16, 0, 16, 0));
        InlineSearchBar::Options so;
        so.controller = &search;
        so.hintText = QStringLiteral("Search accounts...");
        // Writing the query is all that happens here; the subscription brings the change back to
        // rebuild(), which filters the cards.
        so.onChanged = [c = controller](const QString& text) {
            if (c)
                c->searchQuery = text;
        };
        auto* bar = new InlineSearchBar(so, inner);
        bar->setObjectName(QStringLiteral("manageAccountsSearch"));
        searchRow->addWidget(bar);
        v->addLayout(searchRow);

        auto* stats = box::row(nullptr, QMargins(16, 0, 16, 0), 8);
        for (const char* label : manage_linkedin_accounts::kStatChipLabels) {
            auto* chip = new LinkedinStatChip(QString::fromLatin1(label), inner);
            chip->setObjectName(QStringLiteral("linkedinStatChip:") + QString::fromLatin1(label));
            // `label` is a pointer to a string literal, which lives as long as the program, so
            // capturing the bare pointer is enough.
            QObject::connect(chip, &QAbstractButton::clicked, chip, [c = controller, label] {
                if (c)
                    c->statusFilter = QString::fromLatin1(label);
            });
            stats->addWidget(chip, 1);
            // Appended in label order, which refreshStats() relies on when it matches chips to
            // counts by index.
            chips.append(chip);
        }
        v->addLayout(stats);
        failureLine = compact_list::FailureLine::make(inner, [this] { retry(); });
        v->addWidget(failureLine.box);

        cards = new QWidget(inner);
        cardsColumn = box::column(cards, QMargins(16, 8, 16, 8), 12);
        v->addWidget(cards, 1);
        scroll->setWidget(inner);
        QPointer<ManageLinkedinAccountsScreen> self(q);
        // The pull gesture must be ended by refreshCompleted() on each path: at once when there is
        // no controller, otherwise when the fetch has finished. A failed fetch shows through
        // `agentsError` in rebuild(), not here.
        return new AppSmartRefresh(scroll, &refresh, false,
            [this, self] {
                LinkedinMainController* c = controller;
                if (!c) {
                    refresh.refreshCompleted();
                    return;
                }
                QCoro::connect(c->fetchAgents(), q, [this, self] {
                    if (self)
                        refresh.refreshCompleted();
                });
            },
            {});
    }

    void refreshStats()
    {
        LinkedinMainController* c = controller;
        // `chips` is empty while another body is shown. The number 4 is fixed here and in the
        // loop: with a fifth label this would return early and no chip would get its count.
        if (!c || chips.size() != 4)
            return;
        // Same order as kStatChipLabels: total, active, paused, connected.
        const int counts[] = { c->totalAgents(), c->activeAgents(), c->pausedAgents(), c->connectedAgents() };
        const QString filter = c->statusFilter.peek();
        for (int i = 0; i < 4; ++i) {
            chips[i]->setCount(counts[i]);
            // An exact comparison with the chip's text, so a filter value that is not one of the
            // four labels highlights none.
            chips[i]->setSelected(filter == chips[i]->text());
        }
    }

    void refreshCards()
    {
        LinkedinMainController* c = controller;
        if (!c || !cardsColumn)
            return;
        // The cards are thrown away and built again on each change, since a card shows the agent
        // as it was at its creation. Do not keep pointers to them between changes.
        compact_record::clear(cardsColumn);
        const QList<LinkedinAccountModel> shown = c->filteredAgents();
        if (shown.isEmpty()) {
            auto* none
                = dt::label(QStringLiteral("No accounts match your search"), 14, 400, tokens::kSecondaryGrey, cards);
            none->setObjectName(QStringLiteral("manageAccountsNoMatch"));
            none->setAlignment(Qt::AlignCenter);
            none->setMinimumHeight(200);
            cardsColumn->addWidget(none, 1);
            return;
        }
        for (const LinkedinAccountModel& agent : shown) {
            QPointer<LinkedinMainController> guard(c);
            auto* card = new LinkedinAgentCard(
                agent,
                [guard, agent](bool on) {
                    if (guard)
                        QCoro::connect(guard->toggleAgentActive(agent, on), guard.data(), [] {});
                },
                cards);
            cardsColumn->addWidget(card);
        }
        // Takes up the spare height, so that a few cards stay at the top at their own size instead
        // of being stretched.
        cardsColumn->addStretch(1);
    }
};

ManageLinkedinAccountsScreen::ManageLinkedinAccountsScreen(LinkedinMainController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->controller = controller;
    d->column = compact_screen::screenColumn(this, QStringLiteral("manageLinkedinAccountsScreen"));
    // The bar is added once, above the body, and stays in place while the bodies change.
    d->column->addWidget(compact_screen::backBar(QStringLiteral("Manage Accounts"), this));
    if (!controller)
        return;
    const auto rebuild = [this](const auto&) { d->rebuild(); };
    // Query and filter are watched as well as the load, since the chips and the cards depend on
    // them.
    core::onAnyChange(d->lifetime, rebuild, controller->isLoading, controller->agents, controller->agentsError,
        controller->searchQuery, controller->statusFilter);
    d->rebuild();
    // Every opening reloads, once the page is up; a load already running counts.
    QPointer<LinkedinMainController> guard(controller);
    QTimer::singleShot(0, this, [guard] {
        // The fetch is skipped only when a load is running and no agents are there yet. With
        // agents present it starts even if `isLoading` is set. The timer is bound to the screen,
        // so one closed before the timer fires starts nothing.
        if (guard && !(guard->isLoading.peek() && guard->agents.peek().isEmpty()))
            QCoro::connect(guard->fetchAgents(), guard.data(), [] {});
    });
}

ManageLinkedinAccountsScreen::~ManageLinkedinAccountsScreen()
{
    // The next screen on the same controller starts unfiltered.
    if (LinkedinMainController* c = d->controller) {
        // Must come before the two assignments: they change values this screen watches, and
        // rebuild() would otherwise run on a screen being destroyed.
        d->lifetime.cut();
        c->searchQuery = QString();
        c->statusFilter = QStringLiteral("Total");
    }
}

// One of "shimmer", "failed", "empty" or "list"; an empty string when the screen was made without
// a controller.
QString ManageLinkedinAccountsScreen::bodyState() const
{
    return d->state;
}

void ManageLinkedinAccountsBinding::dependencies()
{
    // A controller that is already registered is kept, so this page works on the same agents as
    // the screen it was opened from. Otherwise one is registered to be created on first use.
    if (!core::isRegistered<LinkedinMainController>())
        core::ServiceLocator::instance().lazyPut<LinkedinMainController>();
}
