/*
 * Builds the two-tab screen of team members and roles from shared compact-list parts. TeamsScreen
 * finds both controllers and hands a Setup of callbacks to its base class; each tab describes
 * itself in a Parts value and then supplies loading, row filling and deletion through overrides.
 * Rows, selection and search text live in the controllers, so the screen and its tabs act on the
 * same state. Row widgets take plain copies of the data and report taps and long presses through
 * callbacks. Opening a page from the add sheet and tapping a member tile are put off to the next
 * event loop turn, since the widget clicked may be gone by then.
 */
#include "pages/teams/compact/teams_screen.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/list/bulk_action.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/lists/compact_delete_flow.h"
#include "pages/shared/members/compact_member_pickers.h"
#include "pages/shared/members/compact_member_screen.h"
#include "pages/shared/members/compact_member_tab.h"
#include "pages/teams/compact/team_filter_sheet.h"
#include "utils/conversions.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// The widest a member tile's role chip grows.
constexpr int kUserTypeMostWidth = 140;

// Passed by address to the delete flow, which supplies the count. For 3 it gives "Are you sure you
// want to delete 3 team(s)?"; the "(s)" saves a separate singular form.
QString compactDeleteTeamsText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" team(s)?");
}

QString compactDeleteRolesText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" role(s)?");
}

// ---- The members tab ----------------------------------------------------

class TeamsCompactTab : public CompactMemberTab {
public:
    // Describes the tab and calls build() last, once Parts is complete. Parts takes addresses of
    // fields inside the controller, so the controller must not be null here.
    explicit TeamsCompactTab(TeamsController* controller)
        : m_c(controller)
    {
        Parts p;
        p.prefix = QStringLiteral("teams");
        p.controller = controller;
        p.state = &controller->teams.state;
        p.search = &controller->list.state.searchText;
        // The two bulk actions run as coroutines on the tab's lifetime; the buttons only start
        // them.
        p.actions = { new compact_member::BarAction(QStringLiteral("Bulk Assign"), QStringLiteral("bulkAssign"),
                          [this] { m_lifetime.start(bulkAssign()); }),
            new compact_member::BarAction(QStringLiteral("Move to Partners"), QStringLiteral("moveToPartners"),
                [this] { m_lifetime.start(movePartners()); }) };
        p.actionSpacing = 10;
        p.openFilters = [] { TeamFilterSheet::show(); };
        p.chips = &controller->appliedFilters;
        p.chipsShown = &controller->hasAppliedFilters;
        p.emptyPicture = QStringLiteral(":/assets/svg/teams_more.svg");
        p.emptyTitle = QStringLiteral("No teams found");
        // Shows the total kept in the list state, not the number of rows loaded, so the two can
        // differ while pages remain to be fetched.
        p.count = [controller] { return QString::number(controller->teams.state.total.peek()); };
        p.countNoun = QStringLiteral("Teams");
        build(std::move(p));
    }

private:
    // With more set it fetches further rows; otherwise it refreshes the list.
    QCoro::Task<bool> load(bool more) override { return more ? m_c->fetchTeams(true) : m_c->refreshTeams(); }
    void searchChanged(const QString& text) override { m_c->onSearchChanged(text); }
    void removeChip(const QString& key, const QVariant& value) override { m_c->removeAppliedFilter(key, value); }
    void clearChips() override { m_c->clearTeamFilter(); }

    // Adds one tile per loaded row to the layout and removes nothing itself. Selection mode and
    // the chosen ids are read once, before the loop, so the tiles of one pass agree with each
    // other.
    void fillRows() override
    {
        const bool selecting = m_c->teams.state.selectionMode.peek();
        const QList<qint64> chosen = m_c->teams.state.selectedIds.peek();
        for (const Team& t : m_c->teams.state.rows.peek()) {
            const qint64 id = t.id;
            TeamsScreenListTile::Options o;
            o.name = t.name;
            o.email = t.email;
            o.businessName = t.businessName;
            // Numbers become text here, so a count of zero arrives at the tile as "0", not as an
            // empty string.
            o.leadsText = QString::number(t.leads_count);
            o.inProgressText = QString::number(t.status_counts.inProgress);
            o.userType = t.userType;
            o.selectionMode = selecting;
            o.selected = chosen.contains(id);
            o.onTap = tapOf(id, QStringLiteral("/team-profile"));
            o.onLongPress = longPressOf(id);
            // The options are moved into the tile, so o must not be read after this line; the id
            // needed below is kept in its own variable.
            auto* tile = new TeamsScreenListTile(std::move(o), m_f.rows);
            tile->setProperty("teamId", id);
            m_f.rowsLayout->addWidget(tile);
        }
    }

    // Forwards the shared flow's task and is not a coroutine itself. The flow gets the address of
    // the selected ids, the text function and the controller method that deletes, so the same
    // steps serve members and roles.
    QCoro::Task<> deleteFlow() override
    {
        return compact_delete::askThenDelete(m_c, QStringLiteral("Delete Teams"), &m_c->teams.state.selectedIds,
            &compactDeleteTeamsText, &TeamsController::deleteRows, TeamsController::deleteTexts());
    }

    // Leaves the choice of rows to the shared helper; this tab supplies the controller method and
    // the two result messages.
    QCoro::Task<> movePartners()
    {
        return compact_member::actOnChosen(m_c, &TeamsController::moveToPartners,
            QStringLiteral("Teams moved to partners successfully"), QStringLiteral("Failed to move teams to partners"));
    }

    QCoro::Task<> bulkAssign()
    {
        return compact_member::assignChosenToBusiness(m_c, &TeamsController::bulkAssignToBusiness,
            QStringLiteral("Teams assigned to business successfully"),
            QStringLiteral("Failed to assign teams to business"));
    }

    // Guarded, so it turns null when the controller is destroyed. The overrides use it without a
    // check and so need a live controller.
    QPointer<TeamsController> m_c;
};

// ---- The roles tab ------------------------------------------------------

class RolesCompactTab : public CompactMemberTab {
public:
    // Roles set no bulk actions, filter sheet or chips, so those Parts keep their defaults.
    // followSearch is switched off here, unlike in the members tab.
    explicit RolesCompactTab(RolesController* controller)
        : m_c(controller)
    {
        Parts p;
        p.prefix = QStringLiteral("roles");
        p.controller = controller;
        p.state = &controller->roles.state;
        p.search = &controller->list.state.searchText;
        p.followSearch = false;
        p.emptyPicture = QStringLiteral(":/assets/svg/teams_more.svg");
        p.emptyTitle = QStringLiteral("No roles found");
        // Counts the loaded rows, where the members tab shows the stored total. With 20 roles
        // loaded the text is "20".
        p.count = [controller] { return QString::number(controller->roles.state.rows.peek().size()); };
        p.countNoun = QStringLiteral("Roles");
        build(std::move(p));
    }

private:
    QCoro::Task<bool> load(bool more) override { return more ? m_c->fetchRoles(true) : m_c->refreshRoles(); }
    void searchChanged(const QString& text) override { m_c->onSearchChanged(text); }

    void fillRows() override
    {
        const bool selecting = m_c->roles.state.selectionMode.peek();
        const QList<qint64> chosen = m_c->roles.state.selectedIds.peek();
        for (const RoleModel& r : m_c->roles.state.rows.peek()) {
            const qint64 id = r.id;
            CommonListItemOptions o;
            o.title = StringCasingExtension::capitalizeWords(r.name);
            // The number on the row is the size of the role's permission list, so an empty list
            // shows "0".
            o.countText = QString::number(r.permissions.size());
            o.countLabel = QStringLiteral("Permission");
            o.initialsStyle = true;
            o.isSelectionMode = selecting;
            o.isSelected = chosen.contains(id);
            o.onTap = tapOf(id, QStringLiteral("/role-detail"));
            // A tap on the selection mark does the same as a tap on the row. This copy needs onTap
            // to be set already, so the order of the two lines matters.
            o.onSelectTap = o.onTap;
            o.onLongPress = longPressOf(id);
            auto* item = new CommonListItem(std::move(o), m_f.rows);
            item->setObjectName(QStringLiteral("roleRow"));
            item->setProperty("roleId", id);
            m_f.rowsLayout->addWidget(item);
        }
    }

    // The same flow as for members, run on the roles controller's own selection and delete method.
    QCoro::Task<> deleteFlow() override
    {
        return compact_delete::askThenDelete(m_c, QStringLiteral("Delete Roles"), &m_c->roles.state.selectedIds,
            &compactDeleteRolesText, &RolesController::deleteRows, RolesController::deleteTexts());
    }

    QPointer<RolesController> m_c;
};

// The add sheet's two rows.
class TeamsAddSheet : public QWidget {
public:
    // The sheet has no parent yet; it is passed to showCustom(), which puts it on screen. The
    // stretch at the end keeps the rows at the top when the sheet is taller than they are.
    TeamsAddSheet()
    {
        setObjectName(QStringLiteral("teamsAddSheet"));
        auto* v = box::column(this, QMargins(8, 4, 8, 16), 4);
        v->addWidget(row(QStringLiteral("groups"), QStringLiteral("Add Team Member"), QStringLiteral("/add-new-team")));
        v->addWidget(
            row(QStringLiteral("admin_panel_settings"), QStringLiteral("Add Role"), QStringLiteral("/add-edit-role")));
        v->addStretch(1);
    }

private:
    // Makes a flat button with its icon laid over it as a child label. The visible text is also
    // part of the object name, as in "addSheet_Add Role", so rewording a row changes the name it
    // is found by.
    QWidget* row(const QString& icon, const QString& text, const QString& route)
    {
        auto* b = new QPushButton;
        b->setObjectName(QStringLiteral("addSheet_") + text);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(48);
        // The left padding makes room for the icon: it starts at 14 and is 22 wide, so it ends at
        // 36 and leaves 12 px before the text at 48.
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;padding-left:48px;font-size:15px;"
                                        "color:%1;background:transparent;}")
                             .arg(tokens::css(tokens::kTextOnSurface)));
        b->setText(text);
        QLabel* glyph = profile::icon(icon, 22, tokens::kBrandBlue, b);
        // Placed by hand, not by a layout: 13 px from the top centres a 22 px icon in the 48 px
        // minimum height, as (48 - 22) / 2 = 13.
        glyph->move(14, 13);
        // Without this the label would take clicks that land on the icon, and the button would
        // miss them.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Closes the sheet first and navigates on the next event loop turn. The timer's context is
        // qApp and the route is captured by value, so the navigation still happens if this sheet
        // has been deleted meanwhile.
        QObject::connect(b, &QPushButton::clicked, this, [this, route] {
            CustomBottomSheet::closeCustom(this);
            QTimer::singleShot(0, qApp, [route] { core::Navigator::instance().to(route); });
        });
        return b;
    }
};

} // namespace

// ---- The member row -----------------------------------------------------

struct TeamsScreenListTile::Private {
    Options o;
    QTimer* press = nullptr;
    // Set when the press timer fires and cleared by the next press; it stops the release that ends
    // a long press from also counting as a tap.
    bool longPressed = false;
};

// Builds the tile once from its options. There are no setters, so a changed name or selection
// needs a new tile. The timer made here separates a long press from a tap, together with the two
// mouse handlers.
TeamsScreenListTile::TeamsScreenListTile(Options options, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->o = std::move(options);
    setObjectName(QStringLiteral("teamTile"));
    setProperty("selected", d->o.selected);
    setCursor(Qt::PointingHandCursor);
    d->press = new QTimer(this);
    d->press->setSingleShot(true);
    d->press->setInterval(CommonListItem::kLongPressMs);
    connect(d->press, &QTimer::timeout, this, [this] {
        // The flag is set before the callback because the callback may change the list this tile
        // belongs to; nothing in the tile is written after it.
        d->longPressed = true;
        if (d->o.onLongPress)
            d->o.onLongPress();
    });
    auto* h = box::row(this, QMargins(12, 10, 10, 10), 12);
    CircularCommonWidget::Options ao;
    ao.selectionMode = d->o.selectionMode;
    ao.selected = d->o.selected;
    ao.name = d->o.name;
    auto* avatar = new CircularCommonWidget(ao, this);
    // Lets presses on the avatar reach the tile, so the whole row reacts alike.
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(avatar, 0, Qt::AlignTop);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    QLabel* name = profile::label(d->o.name, 15, 600, tokens::kTextOnSurface);
    name->setObjectName(QStringLiteral("tileName"));
    // A long name gives way to the phone's width, cut with "…".
    profile::elide(name);
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // An explicit minimum overrides the label's own minimum size hint, so the layout can squeeze a
    // long name. Zero would not do, as Qt takes it to mean that no minimum was set.
    name->setMinimumWidth(1);
    top->addWidget(name);
    if (!d->o.userType.isEmpty()) {
        DtCardLook pill;
        pill.fill = profile::tint(tokens::kBrandBlue, 0.1);
        pill.radius = 8;
        QLabel* type
            = profile::boxedLabel(d->o.userType.toUpper(), 10, 700, tokens::kBrandBlue, pill, QMargins(6, 2, 6, 2));
        type->setObjectName(QStringLiteral("tileUserType"));
        // A role named at length leaves the name its room: the chip ends in
        // "…" at a width every phone has, whole in its tooltip.
        const QString full = type->text();
        // The chip's width beyond its text, measured and not assumed. If the hint is 180 and the
        // text takes 168, chrome is 12 and the text below is cut to 140 - 12 = 128 px, which keeps
        // the whole chip at 140.
        const int chrome = type->sizeHint().width() - type->fontMetrics().horizontalAdvance(full);
        if (type->sizeHint().width() > kUserTypeMostWidth) {
            type->setText(shown_text::elided(type->fontMetrics(), full, Qt::ElideRight, kUserTypeMostWidth - chrome));
            // The tooltip gives the role as it was passed in, not in the chip's capitals.
            type->setToolTip(plainToolTip(d->o.userType));
        }
        top->addWidget(type);
    }
    top->addStretch(1);
    middle->addLayout(top);
    QLabel* business = profile::label(d->o.businessName, 12, 400, tokens::kTextSecondarySlate);
    profile::elide(business);
    middle->addWidget(business);
    // A blank or whitespace-only address adds no label, so such a tile has one line fewer. The
    // business line above is added even when empty.
    if (!d->o.email.trimmed().isEmpty()) {
        QLabel* mail = profile::label(d->o.email, 12, 400, tokens::kTextSecondarySlate);
        mail->setObjectName(QStringLiteral("tileEmail"));
        profile::elide(mail);
        middle->addWidget(mail);
    }
    // Both an empty string and "0" mean that nothing is in progress; leadsLine() applies the same
    // test, so the two should be changed together.
    const bool progress = !d->o.inProgressText.isEmpty() && d->o.inProgressText != u"0";
    if (!d->o.leadsText.isEmpty() || progress) {
        QLabel* leads
            = profile::label(leadsLine(d->o.leadsText, d->o.inProgressText), 12, 400, tokens::kTextSecondarySlate);
        leads->setObjectName(QStringLiteral("tileLeads"));
        middle->addWidget(leads);
    }
    // The text column takes the spare width, which pushes the chevron to the right edge.
    h->addLayout(middle, 1);
    h->addWidget(profile::icon(QStringLiteral("chevron_right"), 20, tokens::kNeutralGrey), 0, Qt::AlignVCenter);
}

TeamsScreenListTile::~TeamsScreenListTile() = default;

// Joins the two counts: "12" and "3" give "12 Leads • 3 In Progress". The values are used as text
// and are not parsed.
QString TeamsScreenListTile::leadsLine(const QString& leadsText, const QString& inProgressText)
{
    if (!inProgressText.isEmpty() && inProgressText != u"0")
        return leadsText + QStringLiteral(" Leads • ") + inProgressText + QStringLiteral(" In Progress");
    return QStringLiteral("No Lead");
}

void TeamsScreenListTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(tokens::kBorderGrey), 1));
    p.setBrush(d->o.selected ? profile::tint(tokens::kBrandBlue, 0.1) : QColor(Qt::white));
    // The half-pixel inset centres the 1 px border on whole pixels, so it is drawn sharp and stays
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// Starts the long-press timer for the left button. The base handler is not called, so the event
// stays accepted and the matching release comes to this tile.
void TeamsScreenListTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    d->longPressed = false;
    d->press->start();
}

void TeamsScreenListTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Has to be read before stop(), which would make it false every time. A stopped timer means
    // that the long press has fired or that no left press began here.
    const bool wasRunning = d->press->isActive();
    d->press->stop();
    // Only a short press released inside the tile is a tap; dragging out before letting go cancels
    // it.
    if (d->longPressed || !wasRunning || !rect().contains(event->position().toPoint()))
        return;
    // The tap may rebuild the list this row belongs to.
    auto tap = d->o.onTap;
    // Runs a copy of the callback with qApp as context, so it neither reads the tile nor is
    // cancelled if the tile is deleted first.
    QTimer::singleShot(0, qApp, [tap] {
        if (tap)
            tap();
    });
}

// ---- The screen ---------------------------------------------------------

struct TeamsScreen::Private {
    QPointer<TeamsController> teams;
    QPointer<RolesController> roles;
    core::Lifetime lifetime;
};

// Sets up the controllers, then the callbacks, then the tabs, and last the subscriptions. The tabs
// and subscriptions use the controllers without a null check, so the lookup has to come first.
TeamsScreen::TeamsScreen(QWidget* parent)
    : CompactTabbedScreen(parent)
    , d(std::make_unique<Private>())
{
    d->teams = core::findOrPut<TeamsController>();
    d->roles = core::findOrPut<RolesController>();

    // Asks the controller of the tab in front, and says no if that controller is gone. The tab is
    // looked up on each call, so one function serves both tabs.
    const auto showActions = [this] {
        return onSecondTab() ? (d->roles && d->roles->showActions()) : (d->teams && d->teams->showActions());
    };
    Setup s;
    s.prefix = QStringLiteral("teams");
    s.title = QStringLiteral("Teams");
    s.tabTitles = { QStringLiteral("Teams"), QStringLiteral("Roles") };
    // Works as a switch: the same button enters selection mode and leaves it, for the tab in
    // front.
    s.onSelect = [this] {
        if (onSecondTab()) {
            if (d->roles)
                d->roles->roles.state.setSelectionMode(!d->roles->roles.state.selectionMode.peek());
        } else if (d->teams) {
            d->teams->teams.state.setSelectionMode(!d->teams->teams.state.selectionMode.peek());
        }
    };
    // Clears the search of the tab in front and leaves the other tab's search as it was.
    s.onBack = [this] {
        if (onSecondTab()) {
            if (d->roles)
                d->roles->clearSearch();
        } else if (d->teams) {
            d->teams->clearSearch();
        }
    };
    // Clears the selection on both tabs whichever one was opened, so ids chosen on one tab can't
    // linger unseen while the other is in front.
    s.onTabChanged = [this](int) {
        if (d->teams)
            d->teams->teams.state.clearSelection();
        if (d->roles)
            d->roles->roles.state.clearSelection();
    };
    s.onAdd = [this] {
        // The lambda captures nothing, which matters because it is a temporary: a coroutine that
        // used captures after its first suspension would read a destroyed closure.
        d->lifetime.start([]() -> QCoro::Task<> {
            co_await CustomBottomSheet::showCustom(new TeamsAddSheet, QStringLiteral("Add Team or Role"), 0.3);
        }());
    };
    s.showSelect = showActions;
    // The add button needs the actions to be allowed and also hides during selection, while the
    // select button stays so that the mode can be left.
    s.showAdd = [this, showActions] {
        const bool selecting = onSecondTab() ? (d->roles && d->roles->roles.state.selectionMode.peek())
                                             : (d->teams && d->teams->teams.state.selectionMode.peek());
        return showActions() && !selecting;
    };
    // The order must match tabTitles: onSecondTab() picks the roles controller throughout, so the
    // roles tab has to be second.
    build(std::move(s), new TeamsCompactTab(d->teams), new RolesCompactTab(d->roles));

    const auto onChange = [this](const auto&) { queueButtons(); };
    // Changes to rows or selection mode in either list queue an update of the buttons. The
    // callback ignores the new value, since showSelect and showAdd read the current state
    // themselves.
    core::onAnyChange(d->lifetime, onChange, d->teams->teams.state.rows, d->teams->teams.state.selectionMode,
        d->roles->roles.state.rows, d->roles->roles.state.selectionMode);
}

TeamsScreen::~TeamsScreen() = default;
