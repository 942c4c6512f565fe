/*
 * Shows the LinkedIn accounts as a grid of cards under a toolbar of filters. Filtering has two
 * layers: search text and status are written to the controller and answered by its
 * filteredAgents(), while account, stage and time stay in the tab and are applied to that result
 * by applyLocalFilters. A change in either layer, in the agents or in the loading state leads to
 * rebuildArea, which discards the old cards and builds new ones. The cards call the controller
 * through weak pointers and wait for its new values instead of changing the list themselves. An
 * event filter on the scrolled body rebuilds the grid when its width calls for another number of
 * columns.
 */
#include "pages/linkedin/linkedin_settings_tab.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/lifetime.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "utils/design_tokens.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace linkedin_settings {

// Counts the whole columns that fit, held between 1 and 5. A width just short of two columns gives
// 1, and so does a zero or negative width, so callers can divide by the result.
int columnsFor(int width)
{
    return std::clamp(width / kColumnWidth, 1, 5);
}

// Reads the stage counts for the card's badges in the order in which the JSON object yields them,
// leaving out stages without a positive whole count.
QList<QPair<QString, qint64>> stageCounts(const LinkedinAccountModel& agent)
{
    QList<QPair<QString, qint64>> out;
    for (const auto& m : agent.leadCounts) {
        const json::Value& v = m.value();
        qint64 n = 0;
        // The parser may store a number as signed, unsigned or floating, so all three are read. An
        // unsigned value too large for qint64 is capped at its maximum instead of wrapping to a
        // negative one.
        if (v.is_int64())
            n = v.get_int64();
        else if (v.is_uint64())
            n = qint64(std::min<quint64>(v.get_uint64(), quint64(std::numeric_limits<qint64>::max())));
        else if (v.is_double())
            n = qint64(v.get_double());
        else
            continue; // a text is no count
        // A fraction is cut to its whole part: 2.7 is listed as 2, while 0.5 becomes 0 and is left
        // out. Zero and negative counts are left out too.
        if ((v.is_double() ? v.get_double() : double(n)) > 0 && n > 0)
            out.append({ json::toQString(m.key()), n });
    }
    return out;
}

namespace {

// Looks the stage up by its lower-case name, so the entry "Queued" reads the key "queued". A
// missing key or a value that is not a number counts as not having the stage.
bool linkedinHasStage(const LinkedinAccountModel& agent, const QString& stage)
{
    const json::Value* v = agent.leadCounts.if_contains(json::toJsonString(stage.toLower()));
    if (!v)
        return false;
    if (v->is_int64())
        return v->get_int64() > 0;
    if (v->is_uint64())
        return v->get_uint64() > 0;
    if (v->is_double())
        return v->get_double() > 0;
    return false;
}

// Turns a time entry into seconds; "Last 7 days" gives 604800. The texts must match
// kLinkedinTimeEntries exactly, since any other text, "All time" included, gives no limit.
std::optional<qint64> linkedinTimeWindowSecs(const QString& time)
{
    if (time == u"Last 24 hours")
        return 24 * 3600;
    if (time == u"Last 7 days")
        return 7 * 24 * 3600;
    if (time == u"Last 30 days")
        return 30 * 24 * 3600;
    return std::nullopt;
}

} // namespace

// An agent has to pass all three filters, and the order of the input is kept. `now` comes from the
// caller, so the result depends on the arguments alone.
QList<LinkedinAccountModel> applyLocalFilters(const QList<LinkedinAccountModel>& agents, const QString& account,
    const QString& stage, const QString& time, const QDateTime& now)
{
    const auto window = linkedinTimeWindowSecs(time);
    QList<LinkedinAccountModel> out;
    for (const LinkedinAccountModel& a : agents) {
        if (account == u"Connected only" && !a.isConnected())
            continue;
        if (account == u"Disconnected only" && a.isConnected())
            continue;
        // Any text other than the "all" entry is treated as a stage name, so a renamed first entry
        // would be looked up as a stage and hide the agents that lack it.
        if (stage != u"All pipeline stages" && !linkedinHasStage(a, stage))
            continue;
        // An agent without a creation date passes only while no time window is chosen. The limit
        // itself is included: exactly 24 hours old still passes "Last 24 hours", one second more
        // does not.
        if (window && (!a.createdAt || a.createdAt->secsTo(now) > *window))
            continue;
        out.append(a);
    }
    return out;
}

// A lead cap of zero or less counts as not set, and the invite limit is shown instead: cap 0 with
// limit 25 gives "Daily Leads: 25".
QString dailyLeadsText(const LinkedinAccountModel& agent)
{
    return QStringLiteral("Daily Leads: ")
        + QString::number(agent.dailyLeadCap > 0 ? agent.dailyLeadCap : agent.dailyInviteLimit);
}

} // namespace linkedin_settings

namespace {

// "All" is a label for the user; the controller's filter calls it "Total", and the tab translates
// in both directions.
const QStringList kLinkedinStatusEntries { "All", "Active", "Paused", "Connected" };
// These texts are also the filter values. applyLocalFilters compares them word for word and
// Private starts with the first of each list, so a change here has to be made there too.
const QStringList kLinkedinAccountEntries { "All accounts", "Connected only", "Disconnected only" };
const QStringList kLinkedinStageEntries { "All pipeline stages", "Enriched", "Queued", "Invited", "Connected",
    "Replied", "Disqualified" };
const QStringList kLinkedinTimeEntries { "All time", "Last 24 hours", "Last 7 days", "Last 30 days" };

// A white button of the card's action row: icon and label, three looks.
class LinkedinCardActionButton : public QAbstractButton {
public:
    enum class Look { plain, primary, destructive };
    LinkedinCardActionButton(const QString& icon, const QString& label, Look look, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(icon)
        , m_look(look)
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(30);
        // The buttons share the row's width and may get narrower than their label, which
        // paintEvent then shortens.
        setMinimumWidth(60);
        setFont(dt::font(11, 600));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Shows a spinner in the icon's place. It is created at the first loading state and afterwards
    // only hidden and shown again.
    void setLoading(bool loading)
    {
        m_loading = loading;
        if (loading && !m_spinner) {
            m_spinner = new CircularProgress(12, colorOf(), this);
            m_spinner->setObjectName(QStringLiteral("linkedinCardSpinner"));
        }
        if (m_spinner)
            m_spinner->setVisible(loading);
        // Must follow the change of m_loading: on a button without an icon the spinner widens the
        // content, which moves its start to the left.
        layoutSpinner();
        update();
    }
    bool loading() const { return m_loading; }

protected:
    QColor colorOf() const
    {
        switch (m_look) {
        case Look::destructive:
            return QColor::fromRgba(tokens::kDangerRed);
        case Look::primary:
            return QColor::fromRgba(tokens::kBrandBlue);
        case Look::plain:
            break;
        }
        return QColor::fromRgba(tokens::kTextOnSurface);
    }
    QColor borderOf() const
    {
        switch (m_look) {
        case Look::destructive:
            // fromRgb ignores the constant's alpha, so this outline is opaque.
            return QColor::fromRgb(tokens::kDestructiveOutline);
        case Look::primary:
            return QColor::fromRgba(tokens::kBrandBlue);
        case Look::plain:
            break;
        }
        return QColor::fromRgba(tokens::kBorderGrey);
    }
    // Width of icon and label together; the 15 is the 12 pixel icon and a gap of 3. A label 50
    // wide beside an icon makes 65, and in a button 100 wide it starts at 17.
    int contentWidth() const
    {
        const int iconSpace = (m_icon.isEmpty() && !m_loading) ? 0 : 15;
        return iconSpace + fontMetrics().horizontalAdvance(text());
    }
    // Uses the same start as paintEvent, so the spinner lies exactly where the icon was. Change
    // the two together.
    void layoutSpinner()
    {
        if (m_spinner)
            m_spinner->move((width() - contentWidth()) / 2, (height() - 12) / 2);
    }
    void resizeEvent(QResizeEvent*) override { layoutSpinner(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, QRectF(rect()), 6, Qt::white, borderOf());
        const QColor c = colorOf();
        int x = (width() - contentWidth()) / 2;
        if (!m_icon.isEmpty() && !m_loading) {
            icons::paint(p, QRectF(x, (height() - 12) / 2.0, 12, 12), m_icon, c);
        }
        // While loading no icon is painted, but the label still moves aside for the spinner, which
        // is a child widget and paints itself.
        if (!m_icon.isEmpty() || m_loading)
            x += 15;
        p.setPen(c);
        p.setFont(font());
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
            shown_text::elided(fontMetrics(), text(), Qt::ElideRight, width() - x));
    }

private:
    QString m_icon;
    Look m_look;
    bool m_loading = false;
    // Null until the first setLoading(true); the button owns it as its parent.
    CircularProgress* m_spinner = nullptr;
};

// Plain text is set because QLabel would otherwise guess the format and render a name that
// contains markup.
QLabel* linkedinText(const QString& text, double px, int weight, tokens::Colour color, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, color, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// One agent's card.
class LinkedinAgentSettingsCard : public DtPaintedCard {
public:
    // The card shows the agent as it was when built, and its callbacks carry that copy. Later
    // changes reach the screen through new cards, not by updating this one.
    LinkedinAgentSettingsCard(const LinkedinAccountModel& agent, LinkedinMainController* controller,
        const std::function<void(const LinkedinAccountModel&)>& configure, QWidget* parent)
        : DtPaintedCard(look(false), parent)
        , m_agent(agent)
    {
        setObjectName(QStringLiteral("linkedinAgentCard"));
        setAccessibleName(agent.agentName.isEmpty() ? QStringLiteral("Unnamed Agent") : agent.agentName);
        // Makes Qt send the hover events that event() turns into the border colour.
        setAttribute(Qt::WA_Hover);
        auto* column = box::column(this, QMargins(14, 14, 14, 14), 10);

        auto* head = new QHBoxLayout;
        head->setSpacing(10);
        head->addWidget(new LinkedinAgentAvatar(agent.agentName, agent.agentAvatarUrl, 40, this), 0, Qt::AlignTop);
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        auto* name = linkedinText(agent.agentName.isEmpty() ? QStringLiteral("Unnamed Agent") : agent.agentName, 14,
            600, tokens::kTextOnSurface, this);
        name->setObjectName(QStringLiteral("linkedinCardName"));
        // A long name or handle ends in "…" at the card's edge, whole in its tooltip.
        profile::elide(name);
        names->addWidget(name);
        if (!agent.linkedinUsername.isEmpty()) {
            auto* handle
                = linkedinText(QLatin1Char('@') + agent.linkedinUsername, 11, 400, tokens::kSecondaryGrey, this);
            handle->setObjectName(QStringLiteral("linkedinCardHandle"));
            profile::elide(handle);
            names->addWidget(handle);
        }
        head->addLayout(names, 1);
        auto* state = new QVBoxLayout;
        state->setSpacing(4);
        auto* dot = linkedinText(agent.isActive ? QStringLiteral("● Active") : QStringLiteral("● Paused"), 11, 500,
            agent.isActive ? tokens::kPositiveGreen : tokens::kTextBody, this);
        dot->setObjectName(QStringLiteral("linkedinActiveDot"));
        state->addWidget(dot, 0, Qt::AlignRight);
        auto* toggle = new LinkedinSwitch(this);
        toggle->setObjectName(QStringLiteral("linkedinCardSwitch"));
        // Set before the signal is connected; otherwise building a card for an active agent would
        // itself call toggleAgentActive.
        toggle->setChecked(agent.isActive);
        // The buttons' callbacks hold the controller weakly, so a click after it has gone does
        // nothing.
        QPointer<LinkedinMainController> guard(controller);
        connect(toggle, &QAbstractButton::toggled, this, [guard, agent](bool on) {
            if (guard)
                QCoro::connect(guard->toggleAgentActive(agent, on), guard.data(), [] {});
        });
        state->addWidget(toggle, 0, Qt::AlignRight);
        head->addLayout(state);
        column->addLayout(head);

        DtCardLook pillLook;
        pillLook.fill = QColor::fromRgb(tokens::kQuietFill);
        pillLook.radius = 10;
        auto* pill
            = new DtPaintedLabel(linkedin_settings::dailyLeadsText(agent), pillLook, QMargins(10, 3, 10, 3), this);
        pill->setObjectName(QStringLiteral("linkedinDailyLeads"));
        pill->setFont(dt::font(11, 600));
        column->addWidget(pill, 0, Qt::AlignLeft);

        const auto counts = linkedin_settings::stageCounts(agent);
        // An agent without positive counts gets neither the heading nor the badges.
        if (!counts.isEmpty()) {
            column->addWidget(linkedinText(QStringLiteral("LEAD PIPELINE"), 10, 700, tokens::kSecondaryGrey, this));
            auto* badges = new QWidget(this);
            auto* flow = new FlowLayout(badges, 6);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const auto& [stage, n] : counts)
                flow->addWidget(new LinkedinStatusBadge(stage, QString::number(n), badges));
            column->addWidget(badges);
        }
        // Pushes the buttons and the foot to the bottom, so they line up across a row of cards
        // whose badges take different heights.
        column->addStretch(1);

        auto* actions = new QHBoxLayout;
        actions->setSpacing(6);
        auto* configureButton = new LinkedinCardActionButton(
            QStringLiteral("settings"), QStringLiteral("Configure"), LinkedinCardActionButton::Look::primary, this);
        connect(configureButton, &QAbstractButton::clicked, this, [configure, agent] {
            if (configure)
                configure(agent);
        });
        m_update = new LinkedinCardActionButton(
            QStringLiteral("refresh"), QStringLiteral("Update"), LinkedinCardActionButton::Look::plain, this);
        QPointer<LinkedinCardActionButton> update(m_update);
        // A second click while the update runs is ignored. The button is held weakly as well,
        // because a rebuild can delete this card before the answer comes.
        connect(m_update, &QAbstractButton::clicked, this, [guard, update, id = agent.id]() -> void {
            if (!guard || !update || update->loading())
                return;
            update->setLoading(true);
            // The spinner stops whatever the result is; the bool is not used here.
            QCoro::connect(guard->syncAgentProfile(id), guard.data(), [update](bool) {
                if (update)
                    update->setLoading(false);
            });
        });
        auto* disconnect = new LinkedinCardActionButton(
            QString(), QStringLiteral("Disconnect"), LinkedinCardActionButton::Look::destructive, this);
        // The card does not remove itself; it goes when the controller's agents change and the
        // area is rebuilt.
        connect(disconnect, &QAbstractButton::clicked, this, [guard, agent] {
            if (guard)
                QCoro::connect(guard->deleteAccount(agent), guard.data(), [] {});
        });
        actions->addWidget(configureButton);
        actions->addWidget(m_update);
        actions->addWidget(disconnect);
        column->addLayout(actions);

        const QString partner = agent.partnerName.trimmed();
        // The partner comes first, then the business name, then the company name. Trimming makes a
        // name of blanks count as empty: partner "  ", no business and company "Acme" show "Acme"
        // under the BUSINESS tag.
        const QString business
            = agent.businessName.trimmed().isEmpty() ? agent.companyName.trimmed() : agent.businessName.trimmed();
        const QString owner = partner.isEmpty() ? business : partner;
        // With neither an owner nor a creation date, the divider and the foot are left out.
        if (!owner.isEmpty() || agent.createdAt) {
            column->addWidget(dt::horizontalDivider(this, tokens::kDividerLight));
            auto* foot = new QHBoxLayout;
            foot->setSpacing(6);
            if (!owner.isEmpty()) {
                const QRgb tagColor = partner.isEmpty() ? tokens::kAudienceInfluencer : tokens::kTeal;
                DtCardLook tagLook;
                tagLook.fill = dt::withAlpha(tagColor, 0.12);
                tagLook.radius = 4;
                auto* tag
                    = new DtPaintedLabel(partner.isEmpty() ? QStringLiteral("BUSINESS") : QStringLiteral("PARTNER"),
                        tagLook, QMargins(5, 1, 5, 1), this);
                tag->setObjectName(QStringLiteral("linkedinOwnerTag"));
                tag->setFont(dt::font(9, 700));
                QPalette tp = tag->palette();
                tp.setColor(QPalette::WindowText, QColor::fromRgba(tagColor));
                tag->setPalette(tp);
                foot->addWidget(tag);
                auto* ownerName = linkedinText(owner, 11, 500, tokens::kTextBody, this);
                ownerName->setObjectName(QStringLiteral("linkedinOwnerName"));
                // A long name ends in "…" at the card's edge, whole in its tooltip.
                profile::elide(ownerName);
                foot->addWidget(ownerName, 1);
            }
            if (agent.createdAt) {
                // Without an owner this stretch pushes the date to the right edge. With one, the
                // owner's name already takes the spare width, so the stretch is 0.
                foot->addStretch(owner.isEmpty() ? 1 : 0);
                foot->addWidget(new MaterialIcon(
                    QStringLiteral("calendar_today"), 12, QColor::fromRgba(tokens::kSecondaryGrey), this));
                // The time is converted before formatting, so the day shown is the local one.
                foot->addWidget(linkedinText(QStringLiteral("Added ")
                        + app_clock::local(*agent.createdAt).toString(QStringLiteral("d MMM yyyy")),
                    11, 400, tokens::kSecondaryGrey, this));
            }
            column->addLayout(foot);
        }
    }

protected:
    // The look is changed first, then the event goes on to the base class so its own handling
    // still runs.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
            setLook(look(e->type() == QEvent::HoverEnter));
        return DtPaintedCard::event(e);
    }

private:
    // Static because the constructor calls it for the base class, before the card's own members
    // exist.
    static DtCardLook look(bool hovered)
    {
        DtCardLook l;
        l.fill = Qt::white;
        l.border = hovered ? dt::withAlpha(tokens::kBrandBlue, 0.4) : QColor::fromRgba(tokens::kBorderGrey);
        l.radius = 10;
        return l;
    }

    LinkedinAccountModel m_agent;
    LinkedinCardActionButton* m_update = nullptr;
};

} // namespace

struct LinkedinSettingsTab::Private {
    explicit Private(LinkedinSettingsTab* q)
        : q(q)
        , lifetime(q)
    {
    }

    LinkedinSettingsTab* q;
    // Not owned, and must not be null: the constructor reads it at once.
    LinkedinMainController* controller = nullptr;
    std::function<void(const LinkedinAccountModel&)> configure;
    // The callbacks of the three page filters hold references to these strings, so they must stay
    // at one address for the life of the tab.
    QString account = QStringLiteral("All accounts");
    QString stage = QStringLiteral("All pipeline stages");
    QString time = QStringLiteral("All time");
    LinkedinDropdown* statusBox = nullptr;
    LinkedinDropdown* accountBox = nullptr;
    LinkedinDropdown* stageBox = nullptr;
    LinkedinDropdown* timeBox = nullptr;
    QLabel* totals = nullptr;
    QLabel* actives = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* bodyColumn = nullptr;
    QWidget* area = nullptr;
    // The columns of the last grid built, 0 until there is one. It keeps its value while a
    // spinner, a failure or the "no match" text is shown.
    int columns = 0;
    core::Lifetime lifetime;

    void rebuildArea();
    void refreshHeader()
    {
        totals->setText(QString::number(controller->totalAgents()));
        actives->setText(QString::number(controller->activeAgents()));
    }
    // Turns the controller's "Total" into the box's "All"; the status box's onChosen does the
    // reverse.
    static QString statusLabel(const QString& filter) { return filter == u"Total" ? QStringLiteral("All") : filter; }
};

// Builds the part below the header line anew from the controller's current values and the three
// page filters. It reads only what is there and starts no load, except through the retry button.
void LinkedinSettingsTab::Private::rebuildArea()
{
    // The old cards go later: one of them may be the sender of what rebuilds.
    if (area) {
        area->hide();
        area->deleteLater();
    }
    area = new QWidget(body);
    area->setObjectName(QStringLiteral("linkedinAgentArea"));
    auto* column = box::column(area, QMargins(0, 0, 0, 0));
    const auto& agents = controller->agents.peek();
    const QString failure = controller->agentsError.peek();
    const auto retry = [c = QPointer(controller)] {
        if (c)
            QCoro::connect(c->fetchAgents(), c.data(), [] {});
    };
    // While a load runs, an earlier failure is hidden, so pressing retry takes the message away
    // until the new result comes.
    const bool loading = controller->isLoading.peek();
    if (!failure.isEmpty() && !loading) {
        // A failed load is never "no agents": the reason over the cards kept, or in their place.
        const DtLoadFailure shownFailure = DtLoadFailure::make(
            area, agents.isEmpty() ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, retry);
        shownFailure.setText(failure);
        column->addWidget(shownFailure.box);
    }
    // The spinner stands in only when there is nothing to show; a reload with agents present
    // leaves the cards in place.
    if (loading && agents.isEmpty()) {
        column->addSpacing(80);
        auto* spinner = new CircularProgress(32, QColor::fromRgba(tokens::kBrandBlue), area);
        spinner->setObjectName(QStringLiteral("linkedinAgentsSpinner"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        column->addSpacing(80);
    } else if (!agents.isEmpty() || failure.isEmpty()) {
        // Reached with agents present, or with none and no failure. An account list that is simply
        // empty therefore also ends in the "no match" text below.
        const QList<LinkedinAccountModel> shown = linkedin_settings::applyLocalFilters(
            controller->filteredAgents(), account, stage, time, app_clock::now());
        if (shown.isEmpty()) {
            column->addSpacing(80);
            column->addWidget(
                new MaterialIcon(QStringLiteral("group"), 40, QColor::fromRgba(tokens::kNeutralGrey), area), 0,
                Qt::AlignHCenter);
            auto* none
                = linkedinText(QStringLiteral("No agents match your filters"), 14, 500, tokens::kSecondaryGrey, area);
            none->setObjectName(QStringLiteral("linkedinNoAgents"));
            column->addWidget(none, 0, Qt::AlignHCenter);
            column->addSpacing(80);
        } else {
            // Stored for eventFilter, which compares it with the count that the new width would
            // give.
            columns = linkedin_settings::columnsFor(q->gridWidth());
            auto* grid = new QGridLayout;
            grid->setSpacing(14);
            // Equal stretches share the width evenly between the columns.
            for (int c = 0; c < columns; ++c)
                grid->setColumnStretch(c, 1);
            // Cards fill the grid row by row: with 3 columns, card 4 counted from zero goes to row
            // 1, column 1.
            for (int i = 0; i < shown.size(); ++i)
                grid->addWidget(
                    new LinkedinAgentSettingsCard(shown[i], controller, configure, area), i / columns, i % columns);
            // Empty slots keep every card at the column width.
            for (int i = int(shown.size()); i % columns != 0; ++i) {
                // Five cards in 3 columns need one slot, at row 1, column 2; the loop then stops
                // at 6. A full last row adds none.
                auto* slot = new QWidget(area);
                slot->setObjectName(QStringLiteral("linkedinEmptySlot"));
                grid->addWidget(slot, i / columns, i % columns);
            }
            column->addLayout(grid);
        }
    }
    // Index 1 is below the header line and above the closing stretch. An old area still awaiting
    // deletion moves down one place, but being hidden it takes no room.
    bodyColumn->insertWidget(1, area);
    area->show();
}

// Builds the toolbar and the scrolled body, fills them once, then subscribes, and last starts a
// load if one is needed. That order lets the subscriptions see the changes the load makes, and
// refreshHeader and rebuildArea need the labels and the body to exist.
LinkedinSettingsTab::LinkedinSettingsTab(
    LinkedinMainController* controller, std::function<void(const LinkedinAccountModel&)> configure, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("linkedinSettingsTab"));
    d->controller = controller;
    d->configure = std::move(configure);
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);

    auto* toolbar = new QWidget(this);
    auto* row = box::row(toolbar, QMargins(20, 12, 20, 0), 10);
    DtSearchBar::Options search;
    search.hint = QStringLiteral("Search by name or username...");
    search.height = 36;
    // Only writes the query; the cards follow through the subscription to searchQuery further
    // down.
    search.onChanged = [c = QPointer<LinkedinMainController>(controller)](const QString& text) {
        if (c)
            c->searchQuery = text;
    };
    auto* searchBar = new DtSearchBar(search, toolbar);
    searchBar->setObjectName(QStringLiteral("linkedinSearch"));
    // The query lives in the controller, so a tab opened later shows the text that is still
    // filtering.
    searchBar->lineEdit()->setText(controller->searchQuery.peek());
    row->addWidget(searchBar, 1);
    d->statusBox = new LinkedinDropdown(kLinkedinStatusEntries, 140, toolbar);
    d->statusBox->setObjectName(QStringLiteral("linkedinStatusFilter"));
    // The choice goes to the controller alone. Its change then comes back to set the box's text
    // and rebuild the cards.
    d->statusBox->onChosen = [this](const QString& v) {
        if (v.isEmpty())
            return;
        d->controller->statusFilter = v == u"All" ? QStringLiteral("Total") : v;
    };
    // A filter the page keeps itself: its choice is shown and the cards are laid out again.
    const auto pageFilter
        = [this, toolbar](const QStringList& entries, int width, const QString& name, QString& value) {
              auto* box = new LinkedinDropdown(entries, width, toolbar);
              box->setObjectName(name);
              box->setCurrent(value);
              // `value` refers to a field of Private, not to a local, so it stays valid after the
              // constructor returns. It is written before rebuildArea, which reads it.
              box->onChosen = [this, box, &value](const QString& v) {
                  if (v.isEmpty())
                      return;
                  value = v;
                  box->setCurrent(v);
                  d->rebuildArea();
              };
              return box;
          };
    d->accountBox = pageFilter(kLinkedinAccountEntries, 160, QStringLiteral("linkedinAccountFilter"), d->account);
    d->stageBox = pageFilter(kLinkedinStageEntries, 180, QStringLiteral("linkedinStageFilter"), d->stage);
    d->timeBox = pageFilter(kLinkedinTimeEntries, 140, QStringLiteral("linkedinTimeFilter"), d->time);
    row->addWidget(d->statusBox);
    row->addWidget(d->accountBox);
    row->addWidget(d->stageBox);
    row->addWidget(d->timeBox);
    auto* refresh = new DtRefreshButton(
        [c = QPointer<LinkedinMainController>(controller)] {
            if (c)
                QCoro::connect(c->fetchAgents(), c.data(), [] {});
        },
        36, toolbar);
    refresh->setObjectName(QStringLiteral("linkedinRefresh"));
    row->addWidget(refresh);
    column->addWidget(toolbar);

    auto* scroll = clearScroll(this);
    // A bar that came and went with the grid's height would change the columns back and forth.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d->body = new QWidget(scroll);
    d->body->setAutoFillBackground(false);
    // Lets eventFilter see the body's resizes, from which the column count is worked out.
    d->body->installEventFilter(this);
    d->bodyColumn = box::column(d->body, QMargins(20, 20, 20, 20), 16);
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(linkedinText(QStringLiteral("LinkedIn Agents"), 16, 700, tokens::kTextOnSurface, d->body));
    header->addStretch(1);
    header->addWidget(linkedinText(QStringLiteral("Total Agents: "), 13, 500, tokens::kTextBody, d->body));
    d->totals = linkedinText(QString(), 13, 700, tokens::kBrandBlue, d->body);
    d->totals->setObjectName(QStringLiteral("linkedinTotalAgents"));
    header->addWidget(d->totals);
    header->addWidget(linkedinText(QStringLiteral(" / "), 13, 500, tokens::kTextBody, d->body));
    d->actives = linkedinText(QString(), 13, 700, tokens::kPositiveGreen, d->body);
    d->actives->setObjectName(QStringLiteral("linkedinActiveAgents"));
    header->addWidget(d->actives);
    d->bodyColumn->addLayout(header);
    // Keeps the header and the cards at the top when they are shorter than the view.
    d->bodyColumn->addStretch(1);
    scroll->setWidget(d->body);
    column->addWidget(scroll, 1);

    d->refreshHeader();
    d->rebuildArea();
    // The box follows the controller's filter, so it is also right when something else changes
    // that filter.
    controller->statusFilter.subscribe(
        d->lifetime, [this](const QString& f) { d->statusBox->setCurrent(Private::statusLabel(f)); });
    const auto rebuild = [this](const auto&) { d->rebuildArea(); };
    // The agents have their own handler because the totals depend on them too; the values listed
    // below only need the cards rebuilt.
    controller->agents.changes(d->lifetime, [this](const QList<LinkedinAccountModel>&) {
        d->refreshHeader();
        d->rebuildArea();
    });
    core::onAnyChange(d->lifetime, rebuild, controller->isLoading, controller->agentsError, controller->searchQuery,
        controller->statusFilter);
    // Agents already held, or a load already running, are used as they are; the toolbar's refresh
    // button can still fetch again.
    if (controller->agents.peek().isEmpty() && !controller->isLoading.peek())
        QCoro::connect(controller->fetchAgents(), controller, [] {});
}

LinkedinSettingsTab::~LinkedinSettingsTab() = default;

int LinkedinSettingsTab::columns() const
{
    // The count of the last grid built, not necessarily of what is shown now.
    return d->columns;
}

QString LinkedinSettingsTab::accountFilter() const
{
    return d->account;
}

QString LinkedinSettingsTab::stageFilter() const
{
    return d->stage;
}

QString LinkedinSettingsTab::timeFilter() const
{
    return d->time;
}

// The 40 is the body column's left and right margin of 20 each and must change with them: a body
// 1000 wide leaves 960 for the cards.
int LinkedinSettingsTab::gridWidth() const
{
    return d->body->width() - 40;
}

// Rebuilds only when the resize changes the number of columns; within one count the grid stretches
// by itself. Before the first grid the count is 0 and resizes are ignored. The event is passed on,
// so the body still handles its own resize.
bool LinkedinSettingsTab::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == d->body && e->type() == QEvent::Resize && d->columns != 0
        && linkedin_settings::columnsFor(gridWidth()) != d->columns)
        d->rebuildArea();
    return QWidget::eventFilter(watched, e);
}
