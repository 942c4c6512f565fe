/*
 * Shows one agent's page and supplies the icon-and-label button it uses. The constructor picks an
 * agent if none is held, subscribes to the held agent and to the loading flag, draws once and then
 * starts a fetch. From there on, a change to either value throws the body away and builds it anew.
 * The widgets are filled from a copy taken early in rebuild(), and presses go on to the controller
 * or the navigator. bodyState() tells which of the three bodies the last rebuild() chose.
 */
#include "pages/linkedin/compact/agent_detail_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// The label is stored as the button's own text(), which paintEvent() reads back. The icon string
// is kept apart because it is drawn in a different font.
ActionButton::ActionButton(const QString& icon, const QString& label, bool destructive, bool primary, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_destructive(destructive)
    , m_primary(primary)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The destructive test comes first here, in border() and in ink(). The three have to agree on that
// order, or a button made with both flags would mix two colour schemes.
QColor ActionButton::fill() const
{
    if (m_destructive) {
        QColor c = tokens::color(tokens::kDestructiveRed);
        c.setAlphaF(0.05f);
        return c;
    }
    return m_primary ? tokens::color(tokens::kBrandBlue) : QColor(Qt::white);
}

QColor ActionButton::border() const
{
    if (m_destructive) {
        QColor c = tokens::color(tokens::kDestructiveRed);
        c.setAlphaF(0.5f);
        return c;
    }
    return m_primary ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kBorderGrey);
}

QColor ActionButton::ink() const
{
    if (m_destructive)
        return tokens::color(tokens::kDestructiveRed);
    return m_primary ? QColor(Qt::white) : tokens::color(tokens::kTextOnSurface);
}

void ActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border());
    p.setBrush(fill());
    // A one-pixel outline is centred on its path, so the half-pixel inset keeps it wholly inside
    // the widget instead of losing its outer half at the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::DemiBold);
    QFont icons(QStringLiteral("Material Icons"));
    icons.setPixelSize(18);
    const int textWidth = QFontMetrics(f).horizontalAdvance(text());
    const int total = 18 + 8 + textWidth;
    // Icon (18), gap (8) and text are centred as one block. In a button 140 wide with a text 70
    // wide, total is 96 and x is 22: the icon covers 22 to 40 and the text starts at 48, which is
    // x + 26.
    const int x = (width() - total) / 2;
    p.setPen(ink());
    p.setFont(icons);
    p.drawText(QRect(x, 0, 18, height()), Qt::AlignCenter, m_icon);
    p.setFont(f);
    p.drawText(QRect(x + 26, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

namespace agent_detail_view {

constexpr tokens::Colour kDetailActive = tokens::kTextOnSurface;
constexpr tokens::Colour kDetailPaused = tokens::kSecondaryGrey;

QLabel* plain(const QString& s, double size, int weight, tokens::Colour color, QWidget* parent)
{
    auto* l = dt::label(s, size, weight, color, parent);
    // Names and usernames are account data. As plain text, a name that contains HTML tags is shown
    // literally, where QLabel's automatic detection could render it as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QWidget* card(QWidget* parent, const char* name)
{
    // The rule is tied to the object name, so the border stays on this box and does not reach the
    // labels inside it. The first arg() fills %1, the colour, and the second fills %2, the name,
    // although %2 stands first in the string.
    auto* w = styledBox(QString::fromLatin1(name),
        QStringLiteral("#%2{background:white;border:1px solid %1;border-radius:10px;}")
            .arg(tokens::css(tokens::kBorderGrey))
            .arg(QString::fromLatin1(name)),
        parent);
    return w;
}

} // namespace agent_detail_view

// `controller` becomes null when the controller is destroyed, which is why rebuild() tests it.
// `body` is the widget now shown in `column`. `lifetime` is declared last and so destroyed first,
// before the members the subscribed callbacks use.
struct AgentDetailScreen::Private {
    explicit Private(AgentDetailScreen* q)
        : lifetime(q)
    {
    }
    QPointer<LinkedinMainController> controller;
    QVBoxLayout* column = nullptr;
    QWidget* body = nullptr;
    QString state;
    core::Lifetime lifetime;
};

AgentDetailScreen::AgentDetailScreen(LinkedinMainController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->controller = controller;
    d->column = compact_screen::screenColumn(this, QStringLiteral("agentDetailScreen"));
    d->column->addWidget(compact_screen::backBar(QStringLiteral("Account Details"), this));
    if (!controller) {
        rebuild();
        return;
    }
    // Falls back to the first agent of the list when none was chosen; with an empty list the
    // detail stays unset. It runs before the subscriptions below, so this assignment does not
    // cause a rebuild of its own.
    if (!controller->agentDetail.peek() && !controller->agents.peek().isEmpty())
        controller->agentDetail = controller->agents.peek().front();
    controller->agentDetail.changes(d->lifetime, [this](const auto&) { rebuild(); });
    controller->isDetailLoading.changes(d->lifetime, [this](bool) { rebuild(); });
    rebuild();
    // The page already shows the held agent when the fetch starts. A new value arrives through the
    // agentDetail subscription, so the continuation has nothing to do. Without an agent there is
    // no id to ask for.
    if (const auto& a = controller->agentDetail.peek())
        QCoro::connect(controller->fetchAgentById(a->id), controller, [] {});
}

AgentDetailScreen::~AgentDetailScreen() = default;

QString AgentDetailScreen::bodyState() const
{
    return d->state;
}

void AgentDetailScreen::rebuild()
{
    using namespace agent_detail_view;
    // The current body is taken out before the next one is built; the later replaceBody() call in
    // either branch puts the new one in.
    compact_screen::replaceBody(d->body, d->column, nullptr);
    LinkedinMainController* c = d->controller;
    const std::optional<LinkedinAccountModel> agent = c ? c->agentDetail.peek() : std::nullopt;
    if (!agent) {
        auto* box = new QWidget(this);
        auto* col = new QVBoxLayout(box);
        // The spinner is only for a page with no agent. While one is held, a running fetch leaves
        // its data in view. If loading ends and there is still no agent, the flag's change leads
        // to a rebuild that ends in "missing".
        if (c && c->isDetailLoading.peek()) {
            d->state = QStringLiteral("spinner");
            col->addWidget(new CircularProgress(32, QColor::fromRgba(tokens::kBrandBlue), box), 0, Qt::AlignCenter);
        } else {
            d->state = QStringLiteral("missing");
            col->addStretch(1);
            col->addWidget(new MaterialIcon(QStringLiteral("person_off"), 48, QColor::fromRgba(kDetailPaused), box), 0,
                Qt::AlignHCenter);
            col->addWidget(plain(QStringLiteral("Agent not found"), 15, 500, kDetailPaused, box), 0, Qt::AlignHCenter);
            col->addStretch(1);
        }
        compact_screen::replaceBody(d->body, d->column, box);
        return;
    }
    d->state = QStringLiteral("agent");
    // The handlers below capture this copy, so a press acts on the agent the page was drawn with,
    // even if the controller's value has changed in between.
    const LinkedinAccountModel a = *agent;
    // A paused agent gets grey headings, limits and pipeline counts, while its name and the status
    // row keep their normal colour.
    const tokens::Colour ink = a.isActive ? kDetailActive : kDetailPaused;
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("agentDetailInner"));
    inner->setStyleSheet(QStringLiteral("#agentDetailInner{background:white;}"));
    auto* col = box::column(inner, QMargins(16, 12, 16, 16), 12);

    QWidget* profile = card(inner, "agentProfileCard");
    auto* pcol = box::column(profile, QMargins(14, 14, 14, 14));
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new LinkedinAgentAvatar(a.agentName, a.agentAvatarUrl, 48, profile));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = plain(a.agentName.isEmpty() ? QStringLiteral("Unnamed Agent") : a.agentName, 16, 600,
        tokens::kTextOnSurface, profile);
    name->setObjectName(QStringLiteral("agentDetailName"));
    names->addWidget(name);
    if (!a.linkedinUsername.isEmpty()) {
        auto* user = plain(QStringLiteral("@") + a.linkedinUsername, 12, 400, tokens::kSecondaryGrey, profile);
        user->setObjectName(QStringLiteral("agentDetailUsername"));
        names->addWidget(user);
    }
    top->addLayout(names, 1);
    auto* pill = plain(a.isActive ? QStringLiteral("\u25CF ACTIVE") : QStringLiteral("\u25CF PAUSED"), 11, 600,
        a.isActive ? tokens::kPositiveGreen : tokens::kTextBody, profile);
    pill->setObjectName(QStringLiteral("agentDetailStatus"));
    pill->setStyleSheet(a.isActive
            ? QStringLiteral("background:%1;border-radius:10px;padding:3px 8px;")
                  .arg(tokens::css(tokens::kChipGreenFill))
            : QStringLiteral("background:%1;border-radius:10px;padding:3px 8px;").arg(tokens::css(tokens::kQuietFill)));
    top->addWidget(pill, 0, Qt::AlignTop);
    pcol->addLayout(top);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(plain(QStringLiteral("Automation Status"), 14, 500, tokens::kTextOnSurface, profile), 1);
    auto* toggle = new LinkedinSwitch(profile);
    toggle->setObjectName(QStringLiteral("agentDetailSwitch"));
    // Set before the connect below. setChecked(true) emits toggled, so with the handler already
    // attached, each rebuild for an active agent would call toggleAgentActive().
    toggle->setChecked(a.isActive);
    QPointer<LinkedinMainController> guard(c);
    connect(toggle, &QAbstractButton::toggled, this, [guard, a](bool on) {
        if (guard)
            QCoro::connect(guard->toggleAgentActive(a, on), guard.data(), [] {});
    });
    statusRow->addWidget(toggle);
    pcol->addLayout(statusRow);
    col->addWidget(profile);

    col->addWidget(plain(QStringLiteral("Performance Limits"), 15, 600, ink, inner));
    auto* limits = new QHBoxLayout;
    limits->setSpacing(8);
    const std::pair<qint64, const char*> tiles[] = { { a.dailyInviteLimit, "Invites/day" },
        { a.dailyMessageLimit, "Messages/day" }, { a.dailyLeadCap, "Lead cap" } };
    for (const auto& [value, label] : tiles) {
        QWidget* tile = card(inner, "agentLimitTile");
        auto* t = box::column(tile, QMargins(8, 10, 8, 10));
        auto* v = plain(QString::number(value), 18, 700, ink, tile);
        v->setAlignment(Qt::AlignCenter);
        auto* l = plain(QString::fromLatin1(label), 11, 400, ink, tile);
        l->setAlignment(Qt::AlignCenter);
        t->addWidget(v);
        t->addWidget(l);
        limits->addWidget(tile, 1);
    }
    col->addLayout(limits);

    col->addWidget(plain(QStringLiteral("Lead Pipeline Summary"), 15, 600, ink, inner));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    const struct {
        const char* key;
        const char* label;
        tokens::Colour color;
    } stages[] = { { "invited", "Invited", tokens::kInfoBlue }, { "connected", "Connected", tokens::kAccentViolet },
        { "replied", "Replied", tokens::kPositiveGreen }, { "warmed", "Warmed", tokens::kAccentAmber },
        { "enriched", "Enriched", tokens::kInfoBlue }, { "queued", "Queued", tokens::kTextBody } };
    // Fills two columns row by row: "Warmed" (i = 3) lands in row 3 / 2 = 1, column 3 % 2 = 1. The
    // bound 6 must match the entries in `stages`. `key` is what getLeadCount() is asked for,
    // `label` is what the user reads.
    for (int i = 0; i < 6; ++i) {
        QWidget* tile = card(inner, "agentPipelineTile");
        tile->setAccessibleName(QString::fromLatin1(stages[i].label));
        auto* r = box::row(tile, QMargins(10, 10, 10, 10));
        auto* dot = new QWidget(tile);
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;")
                               .arg(QColor::fromRgba(a.isActive ? stages[i].color : kDetailPaused).name()));
        r->addWidget(dot);
        r->addWidget(plain(QString::fromLatin1(stages[i].label), 13, 400, ink, tile), 1);
        auto* count = plain(QString::number(a.getLeadCount(QString::fromLatin1(stages[i].key))), 14, 600, ink, tile);
        count->setObjectName(QStringLiteral("agentPipelineCount"));
        r->addWidget(count);
        grid->addWidget(tile, i / 2, i % 2);
    }
    col->addLayout(grid);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* configure = new ActionButton(QStringLiteral("settings"), QStringLiteral("Configure"), false, true, inner);
    configure->setObjectName(QStringLiteral("agentDetailConfigure"));
    connect(configure, &QAbstractButton::clicked, this, [a] {
        core::Navigator::instance().to(QStringLiteral("/linkedin-agent-configuration"),
            QVariantMap { { QStringLiteral("agent"), QVariant::fromValue(a) } });
    });
    // This local name hides QObject::disconnect() for the rest of the function, so a call to that
    // one would have to be qualified.
    auto* disconnect = new ActionButton(QStringLiteral("delete"), QStringLiteral("Disconnect"), true, false, inner);
    disconnect->setObjectName(QStringLiteral("agentDetailDisconnect"));
    connect(disconnect, &QAbstractButton::clicked, this, [guard, a] {
        if (guard)
            QCoro::connect(guard->disconnectAccount(a), guard.data(), [] {});
    });
    actions->addWidget(configure, 1);
    actions->addWidget(disconnect, 1);
    col->addLayout(actions);
    col->addStretch(1);
    // `inner` was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(inner);
    compact_screen::replaceBody(d->body, d->column, scroll);
}

void AgentDetailBinding::dependencies()
{
    // The test leaves an existing registration in place, so a controller that already holds an
    // agent is not swapped for a fresh one.
    if (!core::isRegistered<LinkedinMainController>())
        core::ServiceLocator::instance().lazyPut<LinkedinMainController>();
}
