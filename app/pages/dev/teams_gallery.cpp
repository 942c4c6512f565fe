#include "pages/dev/teams_gallery.h"

#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/shimmers/team_detail_shimmer.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "pages/teams/teams_tables.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QList<Team> teamsGallerySample()
{
    QList<Team> rows;
    const char* names[] = { "Avery Castillo", "Jordan Nakamura", "Quinn Brennan", "Rowan Adeyemi", "Sasha Holm" };
    const char* roles[] = { "Master Admin", "Sales Manager", "Sub-Admin", "Support Agent", "Admin" };
    for (int i = 0; i < 5; ++i) {
        Team t;
        t.id = i + 1;
        t.name = QLatin1String(names[i]);
        t.email = t.name.toLower().replace(u' ', u'.') + QStringLiteral("@sample.example");
        t.businessName = QStringLiteral("Sample Trading Co.");
        t.userType = QLatin1String(roles[i]);
        t.contact = QStringLiteral("+1415555%1").arg(100 + i * 7);
        t.country = i % 2 ? QStringLiteral("Canada") : QStringLiteral("United States");
        t.createdOn = QStringLiteral("2024-03-0%1T10:00:00Z").arg(i + 1);
        t.leads_count = i * 4 + 1;
        t.status_counts = { i, i + 1, 2 };
        rows << t;
    }
    return rows;
}

} // namespace

QWidget* createTeamsGallery(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("teamsGallery"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(12);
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
    auto* list = new QVBoxLayout;
    list->addWidget(dt::label(QStringLiteral("Team list placeholder"), 13, 600, tokens::kSecondaryGrey, page));
    auto* listShimmer = new TeamListShimmer(8, page);
    listShimmer->setObjectName(QStringLiteral("teamsGalleryListShimmer"));
    listShimmer->setFixedWidth(380);
    list->addWidget(listShimmer, 1);
    shimmers->addLayout(list);
    auto* detail = new QVBoxLayout;
    detail->addWidget(dt::label(QStringLiteral("Team member placeholder"), 13, 600, tokens::kSecondaryGrey, page));
    auto* detailShimmer = new TeamDetailShimmer(page);
    detailShimmer->setObjectName(QStringLiteral("teamsGalleryDetailShimmer"));
    detailShimmer->setFixedWidth(380);
    detail->addWidget(detailShimmer, 1);
    shimmers->addLayout(detail);
    shimmers->addStretch(1);
    col->addLayout(shimmers, 1);
    return page;
}
