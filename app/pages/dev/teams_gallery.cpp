/*
 * Offers the team screens in two ways: a list of routes for the compact gallery, and a scrolling
 * page that shows tables and placeholders side by side. The page is filled by `createTeamsGallery`
 * from two sample builders, one for the members table and one for the performance table. The
 * performance table sits in a small widget that answers its sort requests by rebuilding, sorting
 * and handing back the sample.
 */
#include "pages/dev/teams_gallery.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/teams/compact/role_detail_shimmer.h"
#include "common_widgets/shimmers/team_detail_shimmer.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "core/lifetime.h"
#include "pages/shared/performance/team_performance_table.h"
#include "pages/teams/teams_tables.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace teams_gallery {

const QList<Entry>& compactEntries()
{
    const QVariantMap member { { QStringLiteral("id"), 2 } };
    const QVariantMap role11 { { QStringLiteral("id"), 11 } };
    // Built on the first call, so `kGallery` below, and any other object set up before `main`, can
    // use it without depending on the order in which files are initialised. Adding and editing
    // share a route and differ in whether an id is passed: member 2 or role 11.
    static const QList<Entry> list {
        { QStringLiteral("Teams"), QStringLiteral("/teams"), {} },
        { QStringLiteral("Add team member"), QStringLiteral("/add-new-team"), {} },
        { QStringLiteral("Update team member"), QStringLiteral("/add-new-team"), member },
        { QStringLiteral("Team member"), QStringLiteral("/team-profile"), member },
        { QStringLiteral("Role"), QStringLiteral("/role-detail"), role11 },
        { QStringLiteral("Add role"), QStringLiteral("/add-edit-role"), {} },
        { QStringLiteral("Edit role"), QStringLiteral("/add-edit-role"), role11 },
        { QStringLiteral("Team performance"), QStringLiteral("/team-performance"), {} },
        { QStringLiteral("Option lists"), QStringLiteral("/customization"), {} },
    };
    return list;
}

const compact_gallery::Gallery<Entry> kGallery {
    .name = QStringLiteral("teamScreens"),
    .heading = QStringLiteral("Team members, roles, team performance and the option lists (sign in as an "
                              "administrator first)"),
    .entries = compactEntries(),
};

} // namespace teams_gallery

namespace {

QList<Team> teamsGallerySample()
{
    QList<Team> rows;
    const char* names[] = { "Avery Castillo", "Jordan Nakamura", "Quinn Brennan", "Rowan Adeyemi", "Sasha Holm" };
    const char* roles[] = { "Master Admin", "Sales Manager", "Sub-Admin", "Support Agent", "Admin" };
    // The bound must match both arrays above, and the members table's minimum height in
    // `createTeamsGallery` counts the same five rows.
    for (int i = 0; i < 5; ++i) {
        Team t;
        t.id = i + 1;
        t.name = QLatin1String(names[i]);
        t.email = t.name.toLower().replace(u' ', u'.') + QStringLiteral("@sample.example");
        t.businessName = QStringLiteral("Sample Trading Co.");
        t.userType = QLatin1String(roles[i]);
        t.contact = QStringLiteral("+1415555%1").arg(100 + i * 7);
        t.country = i % 2 ? QStringLiteral("Canada") : QStringLiteral("United States");
        // The zero before the day is part of the text, so the date is well formed for days 1 to 9
        // only; five rows use 1 to 5.
        t.createdOn = QStringLiteral("2024-03-0%1T10:00:00Z").arg(i + 1);
        t.leads_count = i * 4 + 1;
        t.status_counts = { i, i + 1, 2 };
        rows << t;
    }
    return rows;
}

QList<TeamMember> teamsGalleryPerformance()
{
    // The win-rate bands at their edges, a member without deals and one without anything.
    struct Row {
        const char* name;
        qint64 leads, created, won;
        double rate;
    };
    // The rates are written by hand, not worked out from the deals: the second member has 7 of 10
    // won but a rate of 89.6. That value and 49.5 would round up to 90 and 50, so each sits just
    // under the neighbour it is paired with.
    const Row rows[] = { { "Avery Castillo", 24, 10, 9, 90 }, { "Jordan Nakamura", 18, 10, 7, 89.6 },
        { "Quinn Brennan", 12, 8, 4, 50 }, { "Rowan Adeyemi", 9, 5, 2, 49.5 }, { "Sasha Holm", 5, 0, 0, 0 },
        { "", 0, 0, 0, 0 } };
    QList<TeamMember> out;
    qint64 id = 1;
    for (const Row& r : rows) {
        TeamMember m;
        m.id = id++;
        m.name = QLatin1String(r.name);
        // Without this test the nameless member would get the bare "@sample.example" as an
        // address.
        m.email
            = m.name.isEmpty() ? QString() : m.name.toLower().replace(u' ', u'.') + QStringLiteral("@sample.example");
        m.leads = r.leads;
        m.dealsCreated = r.created;
        m.dealsWon = r.won;
        m.winRate = r.rate;
        out << m;
    }
    return out;
}

// The sample table keeps its own selection and sort.
class TeamsGalleryPerformance : public QWidget {
public:
    explicit TeamsGalleryPerformance(QWidget* parent)
        : QWidget(parent)
    {
        auto* v = box::column(this, QMargins(0, 0, 0, 0));
        // The table works on this widget's selection through a pointer and reports a wanted sort
        // as a key, leaving the sorting to `sortBy`.
        m_table = new TeamPerformanceTable(
            &m_selected, [this](const QString& key) { sortBy(key); }, this);
        m_table->setObjectName(QStringLiteral("teamsGalleryPerformance"));
        // The 6 is the number of members in `teamsGalleryPerformance`; change them together.
        m_table->setMinimumHeight(42 + 6 * TeamPerformanceTableModel::kRowHeight + 16);
        v->addWidget(m_table);
        // The key is still empty here, so the members first appear in the sample's order.
        m_table->setRows(teamsGalleryPerformance(), m_key, m_ascending);
    }

private:
    void sortBy(const QString& key)
    {
        // Must come before `m_key` is replaced, as it compares the new key with the old one.
        // Asking for "leads" sorts ascending, "leads" again descending, and "name" after that
        // ascending once more.
        m_ascending = key == m_key ? !m_ascending : true;
        m_key = key;
        // Starts from the fresh sample each time, so members with equal values keep the sample's
        // order in both directions. Sorted by "dealsTotal", the first two members have 10 each and
        // the first stays ahead of the second either way.
        QList<TeamMember> rows = teamsGalleryPerformance();
        std::stable_sort(rows.begin(), rows.end(), [this](const TeamMember& a, const TeamMember& b) {
            // Names and e-mails are compared in lower case. The key "dealsTotal" stands for the
            // deals created, and a key not listed falls through to the win rate, so a new sortable
            // column needs its own branch.
            const auto value = [this](const TeamMember& m) -> QVariant {
                if (m_key == u"name")
                    return m.name.toLower();
                if (m_key == u"email")
                    return m.email.toLower();
                if (m_key == u"leads")
                    return m.leads;
                if (m_key == u"dealsWon")
                    return m.dealsWon;
                if (m_key == u"dealsTotal")
                    return m.dealsCreated;
                return m.winRate;
            };
            const int c = DtRecordTableModel::compareValues(value(a), value(b));
            // Equal values must give false in both directions, which is why descending tests `c >
            // 0` and does not negate the ascending result.
            return m_ascending ? c < 0 : c > 0;
        });
        m_table->setRows(rows, m_key, m_ascending);
    }

    // The table is given this list's address, so it has to stay a member and not become a local of
    // the constructor.
    core::RxList<qint64> m_selected;
    TeamPerformanceTable* m_table = nullptr;
    QString m_key;
    bool m_ascending = true;
};

} // namespace

QWidget* createTeamsGallery(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("teamsGalleryScroll"));
    // Lets the page follow the width of the view, while its minimum height makes a lower window
    // scroll instead of squeezing the tables.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("teamsGallery"));
    page->setMinimumHeight(1500);
    // The scroll area takes ownership of the page, so deleting the returned widget removes the
    // page and its children as well.
    scroll->setWidget(page);
    auto* col = box::column(page, QMargins(24, 20, 24, 20), 12);
    col->addWidget(dt::label(QStringLiteral("Team screens"), 20, 700, tokens::kTextOnSurface, page));
    col->addWidget(dt::label(QStringLiteral("Members table (sample rows)"), 13, 600, tokens::kSecondaryGrey, page));
    auto* model = new TeamTableModel;
    model->setRows(teamsGallerySample(), 0);
    auto* table = new TeamsTableView(model, TeamTableModel::kFrozenColumns, TeamTableModel::kFrozenWidth,
        TeamTableModel::kScrollWidth, TeamTableModel::kRowHeight, TeamTableModel::Name, TeamTableModel::Actions, page);
    table->setObjectName(QStringLiteral("teamsGalleryTable"));
    table->setMinimumHeight(42 + 5 * TeamTableModel::kRowHeight + 16);
    col->addWidget(table);
    auto* shimmers = new QHBoxLayout;
    shimmers->setSpacing(16);
    // A placeholder under its caption, in a column of the row.
    const auto addShimmer = [&](const QString& caption, const QString& name, const auto& make) {
        auto* column = new QVBoxLayout;
        column->addWidget(dt::label(caption, 13, 600, tokens::kSecondaryGrey, page));
        QWidget* shimmer = make();
        shimmer->setObjectName(name);
        // All placeholders get the same fixed width, and the stretch added after the last one
        // takes up what is left of the row.
        shimmer->setFixedWidth(380);
        column->addWidget(shimmer, 1);
        shimmers->addLayout(column);
    };
    // `addShimmer` holds this function's locals by reference and may only be called before it
    // returns, as here. The makers copy just the page pointer, which becomes each placeholder's
    // parent.
    addShimmer(QStringLiteral("Team list placeholder"), QStringLiteral("teamsGalleryListShimmer"),
        [page] { return new TeamListShimmer(8, page); });
    addShimmer(QStringLiteral("Team member placeholder"), QStringLiteral("teamsGalleryDetailShimmer"),
        [page] { return new TeamDetailShimmer(page); });
    addShimmer(QStringLiteral("Role placeholder"), QStringLiteral("teamsGalleryRoleShimmer"),
        [page] { return new RoleDetailShimmer(page); });
    shimmers->addStretch(1);
    col->addLayout(shimmers, 1);

    col->addWidget(
        dt::label(QStringLiteral("Team performance (sample members)"), 13, 600, tokens::kSecondaryGrey, page));
    col->addWidget(new TeamsGalleryPerformance(page));
    // Shown under the filled table, so that both states of the performance view are visible at
    // once.
    auto* empty = new TeamPerformanceEmpty(page);
    empty->setFixedHeight(140);
    col->addWidget(empty);
    return scroll;
}
