#pragma once

// The cards of the desktop dashboard: the frame every section sits in, the
// statistic card, the painted deal funnel, the contact sources with their
// ring and legend, the quick actions, the team summary and the skeletons
// shown while a section has nothing yet. Each section watches only what it
// reads of the dashboard controller and rebuilds alone.

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "core/lifetime.h"
#include "models/deal/deal_model.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>

class DashboardController;
class QLayoutItem;
class QVBoxLayout;

namespace dashboard_cards {

// The white card with a thin border and round corners, around one column.
DtPaintedCard* card(QWidget* parent = nullptr);
// The column of a card (its layout, with the card's padding).
QVBoxLayout* column(DtPaintedCard* card);
// Replaces what `host` shows by `content` (the old content is deleted).
void show(QWidget* host, QWidget* content);
// A card's title line (15 px, bold).
QWidget* title(const QString& text, QWidget* parent = nullptr);
// "No pipeline data" and the like, centred in the rest of the card.
void addEmptyText(DtPaintedCard* card, const QString& text);
// A small blue link ("View All").
QWidget* link(const QString& text, std::function<void()> onClick, QWidget* parent = nullptr);
// The card's title line with "View All" at its right end, named `linkName`.
void addTitleWithViewAll(
    DtPaintedCard* card, const QString& text, std::function<void()> onViewAll, const QString& linkName);
// A section whose load failed: its card with `title` (none when empty), the
// reason and a Refresh that runs `retry`; never the section's empty text.
DtPaintedCard* failureCard(QWidget* parent, const QString& title, const QString& reason, std::function<void()> retry);

} // namespace dashboard_cards

// One counter card: the icon in a tinted square, the title, "label : value"
// and the sub-text; a click anywhere runs `onClick`.
class DashboardStatCard : public DtPaintedCard {
    Q_OBJECT
public:
    struct Spec {
        QString icon; // asset path
        QColor accent;
        QString title;
        QString label;
        QString value;
        QString subText;
        QColor subColor;
        std::function<void()> onClick;
    };
    explicit DashboardStatCard(Spec spec, QWidget* parent = nullptr);
    const Spec& spec() const { return m_spec; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The three lines are painted into spaces the card's layout keeps at
    // their texts' sizes, where labels would stand.
    struct Line {
        QString text;
        QFont font;
        QColor colour;
        QLayoutItem* space = nullptr;
    };
    Spec m_spec;
    QList<Line> m_lines;
    QLayoutItem* m_tile = nullptr; // where the icon's tile is painted
};

// The deal funnel, painted: per stage its name and "N Deals" over a bar
// filled to its percentage in the stage's colour.
class DashboardFunnel : public QWidget {
    Q_OBJECT
public:
    explicit DashboardFunnel(QList<PipelineFunnel> stages, QWidget* parent = nullptr);
    const QList<PipelineFunnel>& stages() const { return m_stages; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<PipelineFunnel> m_stages;
};

// The sections; each holds the dashboard controller it reads.
QWidget* createDashboardStatsRow(DashboardController* c, QWidget* parent);
QWidget* createDashboardPipelineSection(DashboardController* c, QWidget* parent);
QWidget* createDashboardSourcesSection(DashboardController* c, QWidget* parent);
QWidget* createDashboardQuickActions(QWidget* parent);
// `onViewAll` opens the team performance page.
QWidget* createDashboardTeamSection(DashboardController* c, std::function<void()> onViewAll, QWidget* parent);
