#include "pages/teams/compact/teams_screen.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/desktop/dt_painted_card.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/bulk_action.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/compact_delete_flow.h"
#include "pages/shared/compact_member_pickers.h"
#include "pages/shared/compact_member_screen.h"
#include "pages/teams/compact/team_filter_sheet.h"
#include "utils/conversions.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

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

QString compactDeleteTeamsText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" team(s)?");
}

QString compactDeleteRolesText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" role(s)?");
}

// ---- The members tab ----------------------------------------------------

class TeamsCompactTab : public QWidget {
public:
    explicit TeamsCompactTab(TeamsController* controller)
        : m_c(controller)
        , m_search(new TextEditingController(controller->searchQuery.peek(), this))
    {
        setObjectName(QStringLiteral("teamsCompactTab"));
        QPointer<TeamsController> c(controller);
        m_f.sync = [this] { sync(); };
        m_f.build(
            this,
            [this, c] {
                if (c)
                    QCoro::connect(c->refreshTeams(), this, [this](bool) { m_f.refresh.refreshCompleted(true); });
            },
            [this, c] {
                if (!c)
                    return;
                // A failed page ends the load; the rows shown stay.
                QCoro::connect(c->fetchTeams(true), this, [this](bool ok) {
                    if (ok)
                        m_f.refresh.loadComplete();
                    else
                        m_f.refresh.loadFailed();
                });
            });
        m_f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
        m_f.selection = new compact_list::SelectionBar(false, m_f.column);
        m_f.selection->setObjectName(QStringLiteral("teamsSelectionBar"));
        m_assign = new compact_member::BarAction(
            QStringLiteral("Bulk Assign"), QStringLiteral("bulkAssign"), [this] { m_lifetime.start(bulkAssign()); });
        m_move = new compact_member::BarAction(QStringLiteral("Move to Partners"), QStringLiteral("moveToPartners"),
            [this] { m_lifetime.start(movePartners()); });
        compact_member::addBarActions(m_f.selection, { m_assign, m_move }, 10);
        m_f.layout->addWidget(m_f.selection);
        connect(m_f.selection->deleteButton, &QPushButton::clicked, this, [this] { m_lifetime.start(deleteFlow()); });
        connect(m_f.selection->cancelButton, &QPushButton::clicked, this, [c] {
            if (c)
                c->teams.state.clearSelection();
        });
        m_f.search = m_f.makeSearch(
            m_search,
            [c](const QString& text) {
                if (c)
                    c->onSearchChanged(text);
            },
            [] { TeamFilterSheet::show(); });
        m_f.search->setObjectName(QStringLiteral("teamsSearch"));
        m_f.layout->addWidget(m_f.search);
        m_chips = new AppliedFiltersList(
            &controller->appliedFilters,
            [c](const QString& key, const QVariant& value) {
                if (c)
                    c->removeAppliedFilter(key, value);
            },
            [c] {
                if (c)
                    c->clearTeamFilter();
            },
            m_f.column);
        m_chips->setObjectName(QStringLiteral("teamsChips"));
        m_f.layout->addWidget(m_chips);
        m_f.shimmer = new TeamListShimmer(8, m_f.column);
        m_f.layout->addWidget(m_f.shimmer);
        EmptyStateWidget::Options eo;
        eo.imagePath = QStringLiteral(":/assets/svg/teams_more.svg");
        eo.isPrimaryBtnShow = false;
        eo.isSecondaryBtnShow = false;
        m_f.empty = new EmptyStateWidget(QStringLiteral("No teams found"), eo, m_f.column);
        m_f.empty->setObjectName(QStringLiteral("teamsEmpty"));
        m_f.empty->setMinimumHeight(420);
        m_f.layout->addWidget(m_f.empty);
        m_f.addFailure([this, c] {
            if (c)
                m_lifetime.start(c->fetchTeams());
        });
        m_f.addCount([c] { return c ? QString::number(c->teams.state.total.peek()) : QStringLiteral("0"); },
            QStringLiteral("Teams"));
        m_f.count->setObjectName(QStringLiteral("teamsCount"));
        m_f.addRows();

        const auto onChange = [this](const auto&) { m_f.queue(); };
        m_f.watch(controller->teams.state, m_lifetime);
        controller->appliedFilters.changes(m_lifetime, onChange);
        controller->hasAppliedFilters.changes(m_lifetime, onChange);
        controller->searchQuery.changes(m_lifetime, [this](const QString& text) {
            if (m_search->text() != text)
                m_search->setText(text);
        });
        sync();
    }

private:
    void sync()
    {
        if (!m_c)
            return;
        const bool selecting = m_c->teams.state.selectionMode.peek();
        const qsizetype n = m_c->teams.state.selectedIds.peek().size();
        m_f.showState(m_c->teams.state);
        m_assign->setLive(n > 0);
        m_move->setLive(n > 0);
        m_f.search->setVisible(!selecting);
        m_chips->setVisible(!selecting && m_c->hasAppliedFilters.peek() && !m_c->appliedFilters.peek().isEmpty());
        fillRows();
    }

    void fillRows()
    {
        const bool selecting = m_c->teams.state.selectionMode.peek();
        const QList<qint64> chosen = m_c->teams.state.selectedIds.peek();
        if (!m_f.changedRows(m_c->teams.state.rows.peek(), selecting, chosen))
            return;
        m_f.clearRows();
        QPointer<TeamsController> c(m_c);
        for (const Team& t : m_c->teams.state.rows.peek()) {
            const qint64 id = t.id;
            TeamsScreenListTile::Options o;
            o.name = t.name;
            o.email = t.email;
            o.businessName = t.businessName;
            o.leadsText = QString::number(t.leads_count);
            o.inProgressText = QString::number(t.status_counts.inProgress);
            o.userType = t.userType;
            o.selectionMode = selecting;
            o.selected = chosen.contains(id);
            o.onTap = [c, id] {
                if (!c)
                    return;
                if (c->teams.state.selectionMode.peek()) {
                    c->teams.state.toggle(id);
                    return;
                }
                QVariantMap args;
                args.insert(QStringLiteral("id"), id);
                core::Navigator::instance().to(QStringLiteral("/team-profile"), args);
            };
            o.onLongPress = [c, id] {
                if (!c)
                    return;
                if (!c->teams.state.selectionMode.peek())
                    c->teams.state.setSelectionMode(true);
                c->teams.state.toggle(id);
            };
            auto* tile = new TeamsScreenListTile(std::move(o), m_f.rows);
            tile->setProperty("teamId", id);
            m_f.rowsLayout->addWidget(tile);
        }
    }

    QCoro::Task<> deleteFlow()
    {
        return compact_delete::askThenDelete(m_c, QStringLiteral("Delete Teams"), &m_c->teams.state.selectedIds,
            &compactDeleteTeamsText, &TeamsController::deleteSelectedTeams, TeamsController::deleteTexts());
    }

    QCoro::Task<> movePartners()
    {
        QPointer<TeamsController> c(m_c);
        const bool ok = co_await c->moveToPartners();
        if (c
            && compact_member::tell(ok, QStringLiteral("Teams moved to partners successfully"),
                QStringLiteral("Failed to move teams to partners"), c->errorMessage.peek()))
            c->teams.state.clearSelection();
    }

    QCoro::Task<> bulkAssign()
    {
        QPointer<TeamsController> c(m_c);
        return compact_member::pickBusinessToAssign([c](QList<qint64> ids) -> QCoro::Task<> {
            if (!c)
                co_return;
            const bool ok = co_await c->bulkAssignToBusiness(std::move(ids));
            if (c
                && compact_member::tell(ok, QStringLiteral("Teams assigned to business successfully"),
                    QStringLiteral("Failed to assign teams to business"), c->errorMessage.peek()))
                c->teams.state.clearSelection();
        });
    }

    QPointer<TeamsController> m_c;
    TextEditingController* m_search;
    compact_list::Frame m_f;
    AppliedFiltersList* m_chips = nullptr;
    compact_member::BarAction* m_assign = nullptr;
    compact_member::BarAction* m_move = nullptr;
    core::Lifetime m_lifetime { this };
};

// ---- The roles tab ------------------------------------------------------

class RolesCompactTab : public QWidget {
public:
    explicit RolesCompactTab(RolesController* controller)
        : m_c(controller)
        , m_search(new TextEditingController(controller->searchQuery.peek(), this))
    {
        setObjectName(QStringLiteral("rolesCompactTab"));
        QPointer<RolesController> c(controller);
        m_f.sync = [this] { sync(); };
        m_f.build(
            this,
            [this, c] {
                if (c)
                    QCoro::connect(c->refreshRoles(), this, [this](bool) { m_f.refresh.refreshCompleted(true); });
            },
            [this, c] {
                if (c)
                    QCoro::connect(c->fetchRoles(true), this, [this](bool ok) {
                        if (ok)
                            m_f.refresh.loadComplete();
                        else
                            m_f.refresh.loadFailed();
                    });
            });
        m_f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
        m_f.selection = new compact_list::SelectionBar(false, m_f.column);
        m_f.selection->setObjectName(QStringLiteral("rolesSelectionBar"));
        m_f.layout->addWidget(m_f.selection);
        connect(m_f.selection->deleteButton, &QPushButton::clicked, this, [this] { m_lifetime.start(deleteFlow()); });
        connect(m_f.selection->cancelButton, &QPushButton::clicked, this, [c] {
            if (c)
                c->roles.state.clearSelection();
        });
        InlineSearchBar::Options so;
        so.controller = m_search;
        so.onChanged = [c](const QString& text) {
            if (c)
                c->onSearchChanged(text);
        };
        m_f.search = new InlineSearchBar(so, m_f.column);
        m_f.search->setObjectName(QStringLiteral("rolesSearch"));
        m_f.search->setContentsMargins(16, 12, 16, 4);
        m_f.layout->addWidget(m_f.search);
        m_f.shimmer = new TeamListShimmer(8, m_f.column);
        m_f.layout->addWidget(m_f.shimmer);
        EmptyStateWidget::Options eo;
        eo.imagePath = QStringLiteral(":/assets/svg/teams_more.svg");
        eo.isPrimaryBtnShow = false;
        eo.isSecondaryBtnShow = false;
        m_f.empty = new EmptyStateWidget(QStringLiteral("No roles found"), eo, m_f.column);
        m_f.empty->setObjectName(QStringLiteral("rolesEmpty"));
        m_f.empty->setMinimumHeight(420);
        m_f.layout->addWidget(m_f.empty);
        m_f.addFailure([this, c] {
            if (c)
                m_lifetime.start(c->refreshRoles());
        });
        m_f.addCount([c] { return c ? QString::number(c->roles.state.rows.peek().size()) : QStringLiteral("0"); },
            QStringLiteral("Roles"));
        m_f.count->setObjectName(QStringLiteral("rolesCount"));
        m_f.addRows();
        m_f.watch(controller->roles.state, m_lifetime);
        sync();
    }

private:
    void sync()
    {
        if (!m_c)
            return;
        m_f.showState(m_c->roles.state);
        m_f.search->setVisible(!m_c->roles.state.selectionMode.peek());
        fillRows();
    }

    void fillRows()
    {
        const bool selecting = m_c->roles.state.selectionMode.peek();
        const QList<qint64> chosen = m_c->roles.state.selectedIds.peek();
        if (!m_f.changedRows(m_c->roles.state.rows.peek(), selecting, chosen))
            return;
        m_f.clearRows();
        QPointer<RolesController> c(m_c);
        for (const RoleModel& r : m_c->roles.state.rows.peek()) {
            const qint64 id = r.id;
            CommonListItemOptions o;
            o.title = StringCasingExtension::capitalizeWords(r.name);
            o.countText = QString::number(r.permissions.size());
            o.countLabel = QStringLiteral("Permission");
            o.initialsStyle = true;
            o.isSelectionMode = selecting;
            o.isSelected = chosen.contains(id);
            o.onTap = [c, id] {
                if (!c)
                    return;
                if (c->roles.state.selectionMode.peek()) {
                    c->roles.state.toggle(id);
                    return;
                }
                QVariantMap args;
                args.insert(QStringLiteral("id"), id);
                core::Navigator::instance().to(QStringLiteral("/role-detail"), args);
            };
            o.onSelectTap = o.onTap;
            o.onLongPress = [c, id] {
                if (!c)
                    return;
                if (!c->roles.state.selectionMode.peek())
                    c->roles.state.setSelectionMode(true);
                c->roles.state.toggle(id);
            };
            auto* item = new CommonListItem(std::move(o), m_f.rows);
            item->setObjectName(QStringLiteral("roleRow"));
            item->setProperty("roleId", id);
            m_f.rowsLayout->addWidget(item);
        }
    }

    QCoro::Task<> deleteFlow()
    {
        return compact_delete::askThenDelete(m_c, QStringLiteral("Delete Roles"), &m_c->roles.state.selectedIds,
            &compactDeleteRolesText, &RolesController::deleteSelectedRoles, RolesController::deleteTexts());
    }

    QPointer<RolesController> m_c;
    TextEditingController* m_search;
    compact_list::Frame m_f;
    core::Lifetime m_lifetime { this };
};

// The add sheet's two rows.
class TeamsAddSheet : public QWidget {
public:
    TeamsAddSheet()
    {
        setObjectName(QStringLiteral("teamsAddSheet"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(8, 4, 8, 16);
        v->setSpacing(4);
        v->addWidget(row(QStringLiteral("groups"), QStringLiteral("Add Team Member"), QStringLiteral("/add-new-team")));
        v->addWidget(
            row(QStringLiteral("admin_panel_settings"), QStringLiteral("Add Role"), QStringLiteral("/add-edit-role")));
        v->addStretch(1);
    }

private:
    QWidget* row(const QString& icon, const QString& text, const QString& route)
    {
        auto* b = new QPushButton;
        b->setObjectName(QStringLiteral("addSheet_") + text);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(48);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;padding-left:48px;font-size:15px;"
                                        "color:%1;background:transparent;}")
                             .arg(tokens::css(tokens::kTextOnSurface)));
        b->setText(text);
        QLabel* glyph = profile::icon(icon, 22, tokens::kBrandBlue, b);
        glyph->move(14, 13);
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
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
    bool longPressed = false;
};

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
        d->longPressed = true;
        if (d->o.onLongPress)
            d->o.onLongPress();
    });
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 10, 10, 10);
    h->setSpacing(12);
    CircularCommonWidget::Options ao;
    ao.selectionMode = d->o.selectionMode;
    ao.selected = d->o.selected;
    ao.name = d->o.name;
    auto* avatar = new CircularCommonWidget(ao, this);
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
    name->setMinimumWidth(1);
    top->addWidget(name);
    if (!d->o.userType.isEmpty()) {
        DtCardLook pill;
        pill.fill = profile::tint(tokens::kBrandBlue, 0.1);
        pill.radius = 8;
        QLabel* type
            = profile::boxedLabel(d->o.userType.toUpper(), 10, 700, tokens::kBrandBlue, pill, QMargins(6, 2, 6, 2));
        type->setObjectName(QStringLiteral("tileUserType"));
        top->addWidget(type);
    }
    top->addStretch(1);
    middle->addLayout(top);
    QLabel* business = profile::label(d->o.businessName, 12, 400, tokens::kTextSecondarySlate);
    profile::elide(business);
    middle->addWidget(business);
    if (!d->o.email.trimmed().isEmpty()) {
        QLabel* mail = profile::label(d->o.email, 12, 400, tokens::kTextSecondarySlate);
        mail->setObjectName(QStringLiteral("tileEmail"));
        profile::elide(mail);
        middle->addWidget(mail);
    }
    const bool progress = !d->o.inProgressText.isEmpty() && d->o.inProgressText != u"0";
    if (!d->o.leadsText.isEmpty() || progress) {
        QLabel* leads
            = profile::label(leadsLine(d->o.leadsText, d->o.inProgressText), 12, 400, tokens::kTextSecondarySlate);
        leads->setObjectName(QStringLiteral("tileLeads"));
        middle->addWidget(leads);
    }
    h->addLayout(middle, 1);
    h->addWidget(profile::icon(QStringLiteral("chevron_right"), 20, tokens::kNeutralGrey), 0, Qt::AlignVCenter);
}

TeamsScreenListTile::~TeamsScreenListTile() = default;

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
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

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
    const bool wasRunning = d->press->isActive();
    d->press->stop();
    if (d->longPressed || !wasRunning || !rect().contains(event->position().toPoint()))
        return;
    // The tap may rebuild the list this row belongs to.
    auto tap = d->o.onTap;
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

TeamsScreen::TeamsScreen(QWidget* parent)
    : CompactTabbedScreen(parent)
    , d(std::make_unique<Private>())
{
    d->teams = core::findOrPut<TeamsController>();
    d->roles = core::findOrPut<RolesController>();

    const auto showActions = [this] {
        return onSecondTab() ? (d->roles && d->roles->showActions()) : (d->teams && d->teams->showActions());
    };
    Setup s;
    s.prefix = QStringLiteral("teams");
    s.title = QStringLiteral("Teams");
    s.tabTitles = { QStringLiteral("Teams"), QStringLiteral("Roles") };
    s.onSelect = [this] {
        if (onSecondTab()) {
            if (d->roles)
                d->roles->roles.state.setSelectionMode(!d->roles->roles.state.selectionMode.peek());
        } else if (d->teams) {
            d->teams->teams.state.setSelectionMode(!d->teams->teams.state.selectionMode.peek());
        }
    };
    s.onBack = [this] {
        if (onSecondTab()) {
            if (d->roles)
                d->roles->clearSearch();
        } else if (d->teams) {
            d->teams->clearSearch();
        }
    };
    s.onTabChanged = [this](int) {
        if (d->teams)
            d->teams->teams.state.clearSelection();
        if (d->roles)
            d->roles->roles.state.clearSelection();
    };
    s.onAdd = [this] {
        d->lifetime.start([]() -> QCoro::Task<> {
            co_await CustomBottomSheet::showCustom(new TeamsAddSheet, QStringLiteral("Add Team or Role"), 0.3);
        }());
    };
    s.showSelect = showActions;
    s.showAdd = [this, showActions] {
        const bool selecting = onSecondTab() ? (d->roles && d->roles->roles.state.selectionMode.peek())
                                             : (d->teams && d->teams->teams.state.selectionMode.peek());
        return showActions() && !selecting;
    };
    build(std::move(s), new TeamsCompactTab(d->teams), new RolesCompactTab(d->roles));

    const auto onChange = [this](const auto&) { queueButtons(); };
    d->teams->teams.state.rows.changes(d->lifetime, onChange);
    d->teams->teams.state.selectionMode.changes(d->lifetime, onChange);
    d->roles->roles.state.rows.changes(d->lifetime, onChange);
    d->roles->roles.state.selectionMode.changes(d->lifetime, onChange);
}

TeamsScreen::~TeamsScreen() = default;
