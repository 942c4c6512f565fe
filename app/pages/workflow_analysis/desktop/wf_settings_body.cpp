/*
 * Builds the settings tab as a row of sub-tabs over one panel, making the widgets afresh on each
 * build instead of updating them in place. rebuild() empties the column, adds the sub-tabs, takes
 * the first entry of the controller's analytics and hands its lists to the panel builder that
 * m_selected calls for. A click stores the new choice, reports it through m_onSubTab and queues
 * another rebuild. The panel builders are static and work from the lists and parent they are
 * given, so nothing such as a scroll position is carried from one build to the next.
 */
#include "pages/workflow_analysis/desktop/wf_settings_body.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_sub_tab.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/desktop/wf_coming_soon.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// `selected` is just the starting choice, since later clicks overwrite m_selected. `onSubTab` may
// be empty; the click handler tests it before calling.
WfSettingsBody::WfSettingsBody(WorkflowAnalysisController* controller, WfSettingsSubTab selected,
    std::function<void(WfSettingsSubTab)> onSubTab, QWidget* parent)
    : WfControllerBody(controller, QStringLiteral("wfSettingsBody"), 16, parent)
    , m_selected(selected)
    , m_onSubTab(std::move(onSubTab))
{
    // The value read here is dropped: reading analytics() is what names it as the thing to rebuild
    // on. The call belongs in this constructor body, where m_selected, m_onSubTab and m_lifetime
    // already exist and rebuild() resolves to this class's override; in the base constructor
    // neither would hold.
    rebuildOnChanges(m_lifetime, [this] { m_c->analytics(); });
}

namespace {

QLabel* grey(const QString& t, QWidget* parent, double px = 12)
{
    return wf_ui::text(t, px, 400, tokens::kSecondaryGrey, parent);
}

// A vertically scrolling column; `fill` adds to it.
QWidget* scrolling(QWidget* parent, const char* name, const std::function<void(QWidget*, QVBoxLayout*)>& fill)
{
    // `fill` runs before this function returns and is not kept, so callers can pass lambdas that
    // capture their arguments by reference.
    auto* scroll = wf_ui::scrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    auto* inner = new QWidget(scroll);
    auto* c = box::column(inner, QMargins(0, 0, 4, 20), 0);
    // The content goes in before setWidget(), because a QScrollArea does not show a widget whose
    // layout is added after it.
    fill(inner, c);
    c->addStretch(1);
    scroll->setWidget(inner);
    // This must follow setWidget(), which switches the inner widget's background filling on; set
    // earlier, it would be undone and the column would paint its own background over what lies
    // behind.
    inner->setAutoFillBackground(false);
    return scroll;
}

// Stands in for a list that has no entries. `name` becomes the object name, by which one empty
// text can be told from another.
QWidget* centred(const QString& text, QWidget* parent, const char* name)
{
    QLabel* l = grey(text, parent, 13);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A title in bold capitals, 6 from its count in grey parentheses.
QWidget* sectionLabel(const QString& title, qsizetype count, QWidget* parent)
{
    // The title is passed on as it stands, so the capitals must come from the caller: "TRIGGER
    // ACTIVITY" with 3 triggers reads "TRIGGER ACTIVITY (3)".
    auto* w = new QWidget(parent);
    auto* row = box::row(w, QMargins(0, 0, 0, 0), 6);
    row->addWidget(wf_ui::text(title, 12, 700, tokens::kTextOnSurface, w));
    row->addWidget(grey(QStringLiteral("(%1)").arg(count), w));
    row->addStretch(1);
    return w;
}

// `highlighted` picks the fill, the number's colour and also the object name, so it doubles as the
// mark of the 30-day pill. A pill for a third period would need its own name, not just another
// caption.
QWidget* periodPill(qint64 count, const QString& caption, bool highlighted, QWidget* parent)
{
    DtCardLook look;
    look.fill = tokens::color(highlighted ? tokens::kSelectedRow : tokens::kPeriodPillGrey);
    look.radius = 4;
    auto [pill, c] = dtCardBox(look, parent, { 10, 6, 10, 6 }, 0);
    pill->setObjectName(highlighted ? QStringLiteral("wfPeriodPill30") : QStringLiteral("wfPeriodPill7"));
    c->addWidget(
        wf_ui::text(QString::number(count), 14, 700, highlighted ? tokens::kBrandBlue : tokens::kTextBody, pill));
    c->addWidget(grey(caption, pill, 11));
    return pill;
}

// Two columns: label, tags and period pills on the left, the all-time total on the right. The left
// one takes the spare width, which holds the total against the right edge.
QWidget* triggerCard(const TriggerStat& t, QWidget* parent)
{
    DtPaintedCard* card = wf_ui::stripCard(parent, tokens::kWhite, tokens::kPanelBorder, tokens::kNoStrip, 10);
    card->setObjectName(QStringLiteral("wfTriggerCard"));
    auto* row = box::row(card, QMargins(16, 14, 16, 14));
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(
        wf_ui::text(t.label.isEmpty() ? QStringLiteral("Trigger") : t.label, 14, 700, tokens::kTextOnSurface, card));
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    if (!t.triggerModel.isEmpty())
        tags->addWidget(wf_ui::tag(t.triggerModel, tokens::kTriggerModelFill, tokens::kTriggerModelText, 3, 11, card));
    if (!t.triggerEvent.isEmpty())
        tags->addWidget(wf_ui::tag(t.triggerEvent, tokens::kSelectedRow, tokens::kChipBlueText, 3, 11, card));
    tags->addStretch(1);
    if (!t.triggerModel.isEmpty() || !t.triggerEvent.isEmpty()) {
        left->addSpacing(8);
        left->addLayout(tags);
    }
    left->addSpacing(12);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(8);
    pills->addWidget(periodPill(t.fires7d, QStringLiteral("last 7 days"), false, card));
    pills->addWidget(periodPill(t.fires30d, QStringLiteral("last 30 days"), true, card));
    pills->addStretch(1);
    left->addLayout(pills);
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    QLabel* total = wf_ui::text(QString::number(t.totalFires), 20, 700, tokens::kTextOnSurface, card);
    total->setObjectName(QStringLiteral("wfTriggerTotal"));
    right->addWidget(total, 0, Qt::AlignRight);
    right->addWidget(grey(QStringLiteral("total fires"), card), 0, Qt::AlignRight);
    right->addStretch(1);
    row->addLayout(right);
    return card;
}

// Falls back to the node type when there is no label; with both empty the title is empty too.
QString nodeTitle(const NodeStat& n)
{
    return n.label.isEmpty() ? n.nodeType : n.label;
}

// The limit itself counts as good: 49 is red, 50 is green. RateBar and the action cards share this
// function, so a node has the same colour in both places.
tokens::Colour rateColour(int rate)
{
    return rate < 50 ? tokens::kErrorRed : tokens::kPositiveGreen;
}

QWidget* bigStat(qint64 value, const QString& caption, tokens::Colour colour, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* c = box::column(w, QMargins(0, 0, 0, 0), 2);
    c->addWidget(wf_ui::text(QString::number(value), 18, 700, colour, w));
    c->addWidget(grey(caption, w, 11));
    return w;
}

// One card of the sideways strip in actionsList(). The fixed width keeps the cards equal whatever
// their titles, and the strip's height is later taken from their size hints, so content added here
// makes the strip taller.
QWidget* actionNodeCard(const NodeStat& n, QWidget* parent)
{
    DtPaintedCard* card = wf_ui::stripCard(parent, tokens::kWhite, tokens::kPanelBorder, tokens::kNoStrip, 10);
    card->setObjectName(QStringLiteral("wfActionNodeCard"));
    card->setFixedWidth(300);
    auto* c = box::column(card, QMargins(16, 14, 16, 14), 0);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(wf_ui::nodeTypeIcon(n.nodeType, n.actionType, card), 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    QLabel* title = wf_ui::text(nodeTitle(n), 14, 700, tokens::kTextOnSurface, card);
    // With the Ignored policy a long title no longer asks for its full text width; it takes what
    // the icon leaves of the card's 300 instead of pushing the layout wider.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(title);
    names->addWidget(wf_ui::nodeTypeBadge(n.nodeType, n.actionType, card), 0, Qt::AlignLeft);
    head->addLayout(names, 1);
    c->addLayout(head);
    c->addSpacing(10);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(20);
    figures->addWidget(bigStat(n.total, QStringLiteral("total"), tokens::kTextOnSurface, card));
    figures->addWidget(bigStat(n.success, QStringLiteral("ok"), tokens::kPositiveGreen, card));
    figures->addWidget(bigStat(n.failed, QStringLiteral("err"), tokens::kErrorRed, card));
    figures->addStretch(1);
    c->addLayout(figures);
    c->addSpacing(8);
    const int rate = workflow_rules::successRate(n.success, n.total);
    auto* rateRow = new QHBoxLayout;
    rateRow->setSpacing(8);
    rateRow->addWidget(grey(QStringLiteral("success rate"), card));
    QLabel* rateText = wf_ui::text(QString::number(rate) + u'%', 13, 700, rateColour(rate), card);
    rateText->setObjectName(QStringLiteral("wfActionRate"));
    rateRow->addWidget(rateText);
    rateRow->addStretch(1);
    c->addLayout(rateRow);
    c->addSpacing(2);
    auto* avgRow = new QHBoxLayout;
    avgRow->setSpacing(0);
    avgRow->addWidget(grey(QStringLiteral("avg "), card));
    avgRow->addWidget(wf_ui::text(workflow_rules::settingsAverage(n.avgMs), 12, 600, tokens::kTextBody, card));
    avgRow->addStretch(1);
    c->addLayout(avgRow);
    return card;
}

// A rounded 6-high bar on grey filled to `rate` %, then the percentage.
class RateBar : public QWidget {
public:
    // `rate` is a whole percentage. It is stored unchanged, and the limits are applied when
    // painting.
    RateBar(int rate, QWidget* parent)
        : QWidget(parent)
        , m_rate(rate)
    {
        setObjectName(QStringLiteral("wfRateBar"));
        setMinimumHeight(18);
    }
    int rate() const { return m_rate; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = tokens::color(rateColour(m_rate));
        // The 44 kept free at the right is the gap of 8 plus the 36 wide text box drawn below, so
        // the three numbers must change together. At a width of 144 the bar is 100 long, a rate of
        // 75 fills 75 of it, and the text spans 108 to 144. Below a width of 44 the bar shrinks to
        // nothing instead of going negative.
        const double barWidth = std::max(0, width() - 44);
        const QRectF bar(0, height() / 2.0 - 3, barWidth, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kBorderGrey));
        p.drawRoundedRect(bar, 3, 3);
        p.setBrush(ink);
        // Only the fill is limited to 0 to 100 %; the text shows the rate as given.
        p.drawRoundedRect(QRectF(bar.topLeft(), QSizeF(barWidth * std::clamp(m_rate / 100.0, 0.0, 1.0), 6)), 3, 3);
        // The pen was turned off so that the bars have no outline, and text is drawn with the pen,
        // so it has to be set again here.
        p.setPen(ink);
        p.setFont(dt::font(12, 700));
        p.drawText(
            QRectF(barWidth + 8, 0, 36, height()), Qt::AlignRight | Qt::AlignVCenter, QString::number(m_rate) + u'%');
    }

private:
    int m_rate;
};

// The table's columns: NODE 4 shares, TYPE 2, four of 66, AVG 72, RATE 3.
void tableRow(QHBoxLayout* row, const QList<QWidget*>& cells)
{
    // Both arrays are indexed by the cell's position, so `cells` may hold at most 8 widgets in
    // column order. Each column has either a stretch or a fixed width, never both. For a row 874
    // wide, the margins (32), seven gaps (56) and fixed columns (336) leave 450, shared 4:2:3 as
    // 200, 100 and 150.
    const int stretch[] = { 4, 2, 0, 0, 0, 0, 0, 3 };
    const int fixed[] = { 0, 0, 66, 66, 66, 66, 72, 0 };
    for (int i = 0; i < cells.size(); ++i) {
        if (fixed[i])
            cells[i]->setFixedWidth(fixed[i]);
        else
            cells[i]->setMinimumWidth(0);
        // Each row is a layout of its own, so columns line up only if the content has no say in
        // their width. Ignoring the size hints leaves the shares alone to decide; otherwise a long
        // node name would shift the columns of its row.
        if (stretch[i])
            cells[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(cells[i], stretch[i]);
    }
}

// The header and the rows use the same margins, the same gap of 8 and tableRow(), which is what
// keeps captions above their figures. A change to one of these must be made to both.
QWidget* allNodeStatsTable(const QList<NodeStat>& nodes, QWidget* parent)
{
    DtPaintedCard* card = wf_ui::stripCard(parent, tokens::kWhite, tokens::kPanelBorder, tokens::kNoStrip, 10);
    card->setObjectName(QStringLiteral("wfAllNodeStatsTable"));
    auto* c = box::column(card, QMargins(1, 1, 1, 1), 0);
    auto* header = new QWidget(card);
    auto* hr = box::row(header, QMargins(16, 10, 16, 10), 8);
    QList<QWidget*> captions;
    for (const char* t : { "NODE", "TYPE", "TOTAL", "OK", "FAIL", "SKIP", "AVG", "RATE" })
        captions << wf_ui::text(QString::fromLatin1(t), 11, 600, tokens::kSecondaryGrey, header);
    tableRow(hr, captions);
    card->setHeaderBand(header, tokens::color(tokens::kShimmerHeaderBand), tokens::color(tokens::kShimmerRowLine));
    c->addWidget(header);
    for (int i = 0; i < nodes.size(); ++i) {
        const NodeStat& n = nodes[i];
        // The line goes before every row but the first, so 3 nodes get 2 lines and none touches
        // the header or the card's bottom edge.
        if (i > 0) {
            auto* line = new DtPaintedCard(DtCardLook { tokens::color(tokens::kShimmerRowLine) }, card);
            line->setFixedHeight(1);
            c->addWidget(line);
        }
        auto* rowWidget = new QWidget(card);
        rowWidget->setObjectName(QStringLiteral("wfNodeStatsRow"));
        auto* r = box::row(rowWidget, QMargins(16, 10, 16, 10), 8);
        auto* nodeCell = new QWidget(rowWidget);
        auto* nc = box::row(nodeCell, QMargins(0, 0, 0, 0), 8);
        nc->addWidget(wf_ui::nodeTypeIcon(n.nodeType, n.actionType, nodeCell));
        QLabel* title = wf_ui::text(nodeTitle(n), 13, 600, tokens::kTextOnSurface, nodeCell);
        // The title must be able to shrink inside its cell as well, since the cell's width comes
        // from the column shares and not from the text.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        nc->addWidget(title, 1);
        auto* typeCell = new QWidget(rowWidget);
        auto* tc = box::row(typeCell, QMargins(0, 0, 0, 0));
        tc->addWidget(wf_ui::nodeTypeBadge(n.nodeType, n.actionType, typeCell));
        tc->addStretch(1);
        const auto number = [&](qint64 v, tokens::Colour colour) {
            return wf_ui::text(QString::number(v), 13, 600, colour, rowWidget);
        };
        const int rate = workflow_rules::successRate(n.success, n.total);
        // The order must match the captions above and the widths in tableRow(). A failure count
        // turns red from 1 upwards; zero stays grey so that it does not stand out.
        tableRow(r,
            { nodeCell, typeCell, number(n.total, tokens::kTextOnSurface), number(n.success, tokens::kPositiveGreen),
                number(n.failed, n.failed >= 1 ? tokens::kErrorRed : tokens::kSecondaryGrey),
                number(n.skipped, tokens::kSecondaryGrey),
                wf_ui::text(workflow_rules::settingsAverage(n.avgMs), 13, 600, tokens::kSecondaryGrey, rowWidget),
                new RateBar(rate, rowWidget) });
        c->addWidget(rowWidget);
    }
    return card;
}

QWidget* nodePill(qint64 count, const QString& caption, tokens::Colour colour, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* row = box::row(w, QMargins(0, 0, 0, 0), 4);
    row->addWidget(wf_ui::dot(colour, 8, w));
    row->addWidget(wf_ui::text(QString::number(count), 12, 700, colour, w));
    row->addWidget(grey(caption, w));
    return w;
}

// A 6-high rounded bar, green on light red, filled to `share` (0 to 1).
class ProgressBar : public QWidget {
public:
    // The share is limited here, once, so paintEvent() can multiply it by the width without
    // drawing past the bar.
    ProgressBar(double share, QWidget* parent)
        : QWidget(parent)
        , m_share(std::clamp(share, 0.0, 1.0))
    {
        setObjectName(QStringLiteral("wfProgressBar"));
        setFixedHeight(6);
    }
    double share() const { return m_share; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kChipRedFill));
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        // With a share of 0 only the red track is drawn.
        if (m_share > 0) {
            p.setBrush(tokens::color(tokens::kActiveGreen));
            p.drawRoundedRect(QRectF(0, 0, width() * m_share, height()), 3, 3);
        }
    }

private:
    double m_share;
};

// One card of the progress panel. All four pills are shown even when their counts are zero, so the
// cards keep the same make-up from node to node.
QWidget* nodeStatRow(const NodeStat& n, QWidget* parent)
{
    DtPaintedCard* card = wf_ui::stripCard(parent, tokens::kWhite, tokens::kPanelBorder, tokens::kNoStrip, 10);
    card->setObjectName(QStringLiteral("wfNodeStatRow"));
    auto* c = box::column(card, QMargins(16, 12, 16, 12), 0);
    auto* head = new QHBoxLayout;
    QLabel* title = wf_ui::text(nodeTitle(n), 13, 700, tokens::kTextOnSurface, card);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(title, 1);
    QLabel* ratio = grey(QStringLiteral("%1/%2 success").arg(n.success).arg(n.total), card);
    ratio->setObjectName(QStringLiteral("wfNodeStatRatio"));
    head->addWidget(ratio);
    c->addLayout(head);
    c->addSpacing(8);
    // A node that has never run has a total of 0; dividing by at least 1 then gives 0/1, an empty
    // bar, instead of 0/0. With 3 successes of 4 the share is 0.75.
    c->addWidget(new ProgressBar(double(n.success) / double(std::max<qint64>(1, n.total)), card));
    c->addSpacing(6);
    auto* pillsBox = new QWidget(card);
    auto* pills = new FlowLayout(pillsBox, 10);
    pills->addWidget(nodePill(n.failed, QStringLiteral("failed"), tokens::kErrorRed, pillsBox));
    pills->addWidget(nodePill(n.skipped, QStringLiteral("skipped"), tokens::kSeriesGreyLight, pillsBox));
    pills->addWidget(nodePill(n.delayed, QStringLiteral("delayed"), tokens::kAccentAmber, pillsBox));
    pills->addWidget(nodePill(n.running, QStringLiteral("running"), tokens::kAccentIndigo, pillsBox));
    c->addWidget(pillsBox);
    return card;
}

} // namespace

// With no triggers the centred text replaces the whole panel, heading and scroll area included.
QWidget* WfSettingsBody::triggersList(const QList<TriggerStat>& triggers, QWidget* parent)
{
    if (triggers.isEmpty())
        return centred(QStringLiteral("No triggers in this workflow."), parent, "wfTriggersEmpty");
    return scrolling(parent, "wfTriggersList", [&](QWidget* inner, QVBoxLayout* c) {
        c->addWidget(sectionLabel(QStringLiteral("TRIGGER ACTIVITY"), triggers.size(), inner));
        c->addSpacing(12);
        for (int i = 0; i < triggers.size(); ++i) {
            if (i > 0)
                c->addSpacing(10);
            c->addWidget(triggerCard(triggers[i], inner));
        }
    });
}

// The two sections are filled independently, each with its own count and its own empty text. The
// scroll area is therefore returned even when both lists are empty, unlike in the other two
// panels.
QWidget* WfSettingsBody::actionsList(const QList<NodeStat>& actions, const QList<NodeStat>& nodes, QWidget* parent)
{
    return scrolling(parent, "wfActionsList", [&](QWidget* inner, QVBoxLayout* c) {
        c->addWidget(sectionLabel(QStringLiteral("ACTION NODES"), actions.size(), inner));
        c->addSpacing(12);
        if (actions.isEmpty()) {
            c->addWidget(centred(QStringLiteral("No action nodes in this workflow."), inner, "wfActionsEmpty"));
        } else {
            auto* row = wf_ui::scrollArea(inner);
            row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // A strip of node cards, scrolled sideways where they do not fit.
            row->setProperty("scrollsSideways", true);
            auto* strip = new QWidget(row);
            auto* sr = box::row(strip, QMargins(0, 0, 0, 8), 12);
            for (const NodeStat& n : actions)
                sr->addWidget(actionNodeCard(n, strip));
            // Takes up the width left over, so a few cards stay together at the left.
            sr->addStretch(1);
            row->setWidget(strip);
            strip->setAutoFillBackground(false);
            // Measured once the cards are in the strip, as the size hint depends on them. Vertical
            // scroll bars are off in this area, so it has to be tall enough by itself: cards 150
            // high give 150 + 8 for the bottom margin + 14 = 172.
            row->setFixedHeight(strip->sizeHint().height() + 14);
            c->addWidget(row);
        }
        c->addSpacing(28);
        c->addWidget(sectionLabel(QStringLiteral("ALL NODE STATS"), nodes.size(), inner));
        c->addSpacing(12);
        if (nodes.isEmpty())
            c->addWidget(centred(QStringLiteral("No node stats available."), inner, "wfNodeStatsEmpty"));
        else
            c->addWidget(allNodeStatsTable(nodes, inner));
    });
}

// Cards keep the order of `nodes`, and the gap of 10 follows each one, the last included.
QWidget* WfSettingsBody::progressList(const QList<NodeStat>& nodes, QWidget* parent)
{
    if (nodes.isEmpty())
        return centred(QStringLiteral("No node progress data yet."), parent, "wfProgressEmpty");
    return scrolling(parent, "wfProgressList", [&](QWidget* inner, QVBoxLayout* c) {
        for (const NodeStat& n : nodes) {
            c->addWidget(nodeStatRow(n, inner));
            c->addSpacing(10);
        }
    });
}

void WfSettingsBody::rebuild()
{
    // Removes the sub-tabs as well as the old panel, which is why both are made again below.
    wf_ui::clear(m_column);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(20);
    // The position in this list is cast to WfSettingsSubTab, so the names must stay in the order
    // of the enum: index 2 is "Actions" and WfSettingsSubTab::actions. A new sub-tab needs an
    // entry in both and a case in the switch.
    const QStringList names { QStringLiteral("Triggers"), QStringLiteral("Conditions"), QStringLiteral("Actions"),
        QStringLiteral("Progress") };
    for (int i = 0; i < names.size(); ++i) {
        auto* t = new DtSubTab(
            names[i], int(m_selected) == i,
            [this, i] {
                // The choice is stored before the callback and the rebuild, so both work with the
                // new one.
                m_selected = WfSettingsSubTab(i);
                if (m_onSubTab)
                    m_onSubTab(m_selected);
                // The rebuild waits for the next turn of the event loop because it clears away the
                // very sub-tab whose click handler is still running. With `this` as the context,
                // the timer's call is dropped if the body is destroyed first.
                QTimer::singleShot(0, this, [this] { rebuild(); });
            },
            this);
        t->setObjectName(QStringLiteral("wfSettingsSubTab%1").arg(i));
        tabs->addWidget(t);
    }
    tabs->addStretch(1);
    m_column->addLayout(tabs);

    const auto& all = m_c->analytics.peek();
    const WorkflowAnalyticsModel empty;
    // Before any analytics have arrived, the default model stands in and the panels show their
    // empty texts. `a` is a reference, so `empty` has to live until the panel is built; the
    // builders copy what they show into widgets and keep no reference to it.
    const WorkflowAnalyticsModel& a = all.isEmpty() ? empty : all.constFirst();
    QWidget* panel = nullptr;
    // An enum value without a case would leave `panel` null when it reaches addWidget().
    switch (m_selected) {
    case WfSettingsSubTab::triggers:
        panel = triggersList(a.triggerStats, this);
        break;
    case WfSettingsSubTab::conditions:
        panel = wfComingSoon(QStringLiteral("Conditions"), this);
        break;
    case WfSettingsSubTab::actions:
        panel = actionsList(a.actionNodeStats, a.nodeStats, this);
        break;
    case WfSettingsSubTab::progress:
        panel = progressList(a.nodeStats, this);
        break;
    }
    m_column->addWidget(panel, 1);
}
