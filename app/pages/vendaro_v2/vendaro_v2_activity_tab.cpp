/*
 * Shows the agent's activity as a strip of event counts over a list of cards, either one per run
 * or one per timeline step. The tab holds no data of its own: two watched functions read the
 * activity controller's values and rebuild the strip and the list from scratch. Search, view
 * switch and level sheet write to the controller, and a pull asks it to fetch again. Tapping a run
 * opens a sheet that fetches that run's lines and groups them by event. Labels and colours of
 * events come from one table, which also sets the order of the strip.
 */
#include "pages/vendaro_v2/vendaro_v2_activity_tab.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "controller/vendaro_v2/vendaro_v2_activity_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_widgets.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vendaro_activity {

// Holds plain pointers to literals, so the table below can be a compile-time constant.
struct EventRow {
    const char* event;
    const char* label;
    QRgb color;
};

// Serves two uses: the lookup of a label and colour, and the chips of the summary strip, which
// appear in this order. A row added here adds a chip there.
constexpr EventRow kEvents[] = {
    { "schedule", "Scheduled", tokens::kInfoBlue },
    { "draft", "Drafted", tokens::kAccentAmber },
    { "send", "Sent", tokens::kEmerald },
    { "sweep_start", "Started", tokens::kAccentViolet },
    { "discover", "Discovered", tokens::kAccentIndigo },
    { "sweep_done", "Finished", tokens::kTeal },
    { "people_found", "People found", tokens::kAudienceGrowing },
    { "enrich", "Enriched", tokens::kOrange },
};

// Fixed English names keep the dates independent of the system's language.
const char* const kMonths[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

// Expects a valid date, whose month runs from 1 to 12. March is 3 and reads index 2, so 5 March
// 2024 becomes "5 Mar 2024".
QString dayText(const QDate& d)
{
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QLatin1String(kMonths[d.month() - 1])).arg(d.year());
}

} // namespace vendaro_activity

VendaroEventMeta vendaroEventMeta(const QString& event)
{
    // The match is exact, case included; whatever fails it goes on to the fallback below.
    for (const auto& e : vendaro_activity::kEvents)
        if (event == QLatin1String(e.event))
            return { QString::fromLatin1(e.label), tokens::color(e.color) };
    // A step the table does not know still reads as words among the labelled
    // ones: "reconcile_bounces" is "Reconcile bounces".
    const QString words = QString(event).replace(u'_', u' ').trimmed();
    // Only the first letter is raised and the rest stays as it came. An empty event gives an empty
    // label, since left() and mid() accept an empty string.
    return { words.left(1).toUpper() + words.mid(1), tokens::color(tokens::kSecondaryGrey) };
}

// The level is compared without regard to case. "info", an empty level and an unknown one all get
// the blue default.
QColor vendaroLevelColor(const QString& level)
{
    const QString l = level.toLower();
    return valueFor(l,
        { { u"success", tokens::color(tokens::kEmerald) }, { u"warning", tokens::color(tokens::kAccentAmber) },
            { u"error", tokens::color(tokens::kDangerRed) } },
        tokens::color(tokens::kInfoBlue));
}

// Both times are turned into local time before the day is taken, so the day is the user's. Only
// the start's day is shown: a run over midnight reads like "5 Mar 2024 · 23:50 – 00:10".
QString vendaroRunRange(const QDateTime& start, const QDateTime& end)
{
    const QDateTime s = app_clock::local(start);
    const QDateTime e = app_clock::local(end);
    return vendaro_activity::dayText(s.date()) + QStringLiteral(" · ") + s.toString(QStringLiteral("HH:mm"))
        + QStringLiteral(" \u2013 ") + e.toString(QStringLiteral("HH:mm"));
}

namespace vendaro_activity {

// Only exactly one is singular, so 0 gives "0 errors".
QString errorsText(qint64 n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" error") : QStringLiteral(" errors"));
}

// One event of a run: its label and count, then a row per line.
QWidget* eventGroup(const QString& event, const QList<ActivityLogEntry>& lines, QWidget* parent)
{
    // An event without lines has no group, so the caller must test for null.
    if (lines.isEmpty())
        return nullptr;
    auto* group = new QWidget(parent);
    group->setObjectName(QStringLiteral("vendaroEventGroup:") + event);
    auto* col = box::column(group, QMargins(0, 6, 0, 6), 6);
    const VendaroEventMeta meta = vendaroEventMeta(event);
    auto* head = new QHBoxLayout;
    head->addWidget(
        email_ui::pill(meta.label + QStringLiteral("  ") + QString::number(lines.size()), meta.color, group));
    head->addStretch(1);
    col->addLayout(head);
    for (const ActivityLogEntry& line : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        // A radius of 4 on a square of 8 makes the card a round dot in the colour of the line's
        // level.
        auto* dot = new DtPaintedCard(DtCardLook { vendaroLevelColor(line.level), Qt::transparent, 4 }, group);
        dot->setFixedSize(8, 8);
        row->addWidget(dot, 0, Qt::AlignVCenter);
        QLabel* message = email_ui::text(line.message, 13, 500, tokens::kTextOnSurface, group);
        message->setWordWrap(true);
        row->addWidget(message, 1);
        // A missing name and an empty one are both skipped, so no blank label takes up room in the
        // row.
        if (line.contactName && !line.contactName->isEmpty())
            row->addWidget(email_ui::text(*line.contactName, 12, 500, tokens::kSecondaryGrey, group));
        col->addLayout(row);
    }
    return group;
}

// Shows a spinner until the run's lines arrive and then swaps in the groups. It is filled once,
// from a single fetch started in the constructor, and does not follow later changes.
class RunDetailSheet : public QWidget {
public:
    RunDetailSheet(VendaroV2ActivityController* c, const ActivityRun& run)
    {
        setObjectName(QStringLiteral("vendaroRunDetailSheet"));
        auto* column = box::column(this, QMargins(20, 12, 20, 16), 8);
        auto* head = new QHBoxLayout;
        head->setSpacing(10);
        head->addWidget(
            new MaterialIcon(QStringLiteral("bolt"), 22, tokens::color(tokens::kAccentViolet), this), 0, Qt::AlignTop);
        auto* titles = new QVBoxLayout;
        titles->addWidget(email_ui::text(QStringLiteral("Pipeline run"), 17, 700, tokens::kTextOnSurface, this));
        QLabel* id = email_ui::text(run.runId, 12, 500, tokens::kSecondaryGrey, this);
        id->setObjectName(QStringLiteral("vendaroRunId"));
        titles->addWidget(id);
        head->addLayout(titles, 1);
        column->addLayout(head);
        column->addWidget(
            email_ui::text(vendaroRunRange(run.firstTime, run.lastTime), 13, 500, tokens::kSecondaryGrey, this));
        m_stack = new QStackedLayout;
        // The order of adding fixes the indexes used later: 0 is the spinner and 1 the groups.
        m_stack->addWidget(vendaro_ui::spinner(this));
        QScrollArea* area = nullptr;
        auto* holder = new QWidget(this);
        auto* hl = box::column(holder, QMargins(0, 0, 0, 0));
        // Returns the layout that takes the groups and hands back the scroll area through the
        // pointer; the area still has to be put into the holder.
        m_groups = email_ui::scrollColumn(holder, &area, QStringLiteral("vendaroRunGroups"));
        hl->addWidget(area);
        m_stack->addWidget(holder);
        column->addLayout(m_stack, 1);
        // Keeps the sheet from shrinking to the spinner's size while it waits.
        setMinimumHeight(360);

        QPointer<RunDetailSheet> guard(this);
        // The sheet can be closed before the answer comes, so the callback holds it weakly and
        // touches nothing once it is gone.
        QCoro::connect(c->fetchRunLogs(run), this, [guard](VendaroV2ActivityController::RunLines lines) {
            if (!guard)
                return;
            // The layout's parent is the widget being scrolled, and the groups have to be its
            // children to scroll along.
            QWidget* content = guard->m_groups->parentWidget();
            // Lines the answers held but could not be read are told over the groups.
            if (QLabel* notice
                = dt::unreadableNotice(lines.unreadable, QStringLiteral("vendaroRunLogsUnreadable"), content))
                guard->m_groups->addWidget(notice);
            // Groups keep the order in which the controller delivers the events.
            for (const auto& [event, entries] : lines.events)
                if (QWidget* g = eventGroup(event, entries, content))
                    guard->m_groups->addWidget(g);
            // The stretch goes in last so that a few groups stay at the top. The page is switched
            // only after that, when the content is complete.
            guard->m_groups->addStretch(1);
            guard->m_stack->setCurrentIndex(1);
            guard->loaded = true;
        });
    }
    // Turns true once, after the groups are in place and their page is selected.
    bool loaded = false;

private:
    QStackedLayout* m_stack;
    QVBoxLayout* m_groups;
};

// Lets the user pick a log level on a private copy. The controller's filter changes only on
// "Apply", so closing the sheet in another way leaves the list as it was.
class LevelSheet : public QWidget {
public:
    explicit LevelSheet(VendaroV2ActivityController* c)
        : m_c(c)
        , m_level(c->levelFilter.peek())
    {
        setObjectName(QStringLiteral("vendaroActivityFilterSheet"));
        auto* column = box::column(this, QMargins(20, 12, 20, 20), 12);
        column->addWidget(email_ui::text(QStringLiteral("Filters"), 18, 700, tokens::kTextOnSurface, this));
        column->addWidget(email_ui::text(QStringLiteral("Log level"), 14, 600, tokens::kSecondaryGrey, this));
        // The summary is read once for the numbers on the chips; they stay the same while the
        // sheet is open.
        const std::optional<ActivitySummary> summary = c->summary.peek();
        auto count = [&](const char* key) -> qint64 {
            if (!summary)
                return 0;
            // "all" is not a level in the summary, so it takes the overall total. The key is made
            // a std::string because comparing two char pointers would compare addresses.
            return std::string(key) == "all" ? summary->total
                                             : vendaroNumberOf(summary->byLevel, QString::fromLatin1(key));
        };
        auto* flow = new vendaro_ui::ChipFlow(this);
        const QList<QPair<const char*, const char*>> levels { { "all", "All" }, { "info", "Info" },
            { "success", "Success" }, { "warning", "Warning" }, { "error", "Error" } };
        for (const auto& [key, label] : levels) {
            const QString value = QString::fromLatin1(key);
            // The callback goes through the member list and not a copy, so a tap on the first chip
            // also reaches those made after it. Each tap sets all chips anew, which leaves exactly
            // one selected.
            auto* chip = new vendaro_ui::FilterChip(
                QString::fromLatin1(label) + QLatin1Char(' ') + QString::number(count(key)), value == m_level,
                [this, value] {
                    m_level = value;
                    for (const auto& [v, ch] : m_chips)
                        ch->setSelected(v == m_level);
                });
            chip->setObjectName(QStringLiteral("vendaroLevel:") + value);
            m_chips.append({ value, chip });
            flow->add(chip);
        }
        column->addWidget(flow);
        PrimaryButton::Options apply;
        apply.label = QStringLiteral("Apply");
        apply.onPressed = [this] {
            // The choice is stored before the sheet is closed.
            m_c->levelFilter = m_level;
            vendaro_ui::closeSheet(this);
        };
        auto* button = new PrimaryButton(apply, this);
        button->setObjectName(QStringLiteral("vendaroApplyLevel"));
        column->addWidget(button);
    }

private:
    VendaroV2ActivityController* m_c;
    QString m_level;
    QList<QPair<QString, vendaro_ui::FilterChip*>> m_chips;
};

QWidget* statChip(const VendaroEventMeta& meta, qint64 count, QWidget* parent)
{
    // The fill is the event's own colour with an alpha of 26 out of 255, about a tenth, so the dot
    // and the number stand out on it.
    auto [chip, h] = dtCardBox<QHBoxLayout>(
        DtCardLook { .fill = QColor(meta.color.red(), meta.color.green(), meta.color.blue(), 26), .radius = 14 },
        parent, { 10, 5, 12, 5 }, 6);
    chip->setObjectName(QStringLiteral("vendaroStatChip:") + meta.label);
    auto* dot = new DtPaintedCard(DtCardLook { meta.color, Qt::transparent, 4 }, chip);
    dot->setFixedSize(8, 8);
    h->addWidget(dot);
    h->addWidget(email_ui::text(meta.label, 12, 500, tokens::kSecondaryGrey, chip));
    QLabel* n = email_ui::text(QString::number(count), 13, 700, tokens::Colour { meta.color.rgba() }, chip);
    h->addWidget(n);
    return chip;
}

// Builds one run's card: its time range, a chip per kind of event, and a foot with the total and
// the errors. The tap handler is passed in, so the card knows nothing of the sheet it opens.
QWidget* runCard(const ActivityRun& run, std::function<void()> onTap, QWidget* parent)
{
    auto* card = vendaro_ui::tapCard(QStringLiteral("vendaroRunCard:") + run.runId, std::move(onTap), parent);
    auto* col = box::column(card, QMargins(14, 12, 14, 12), 8);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(vendaro_ui::iconTile(QStringLiteral("bolt"), 32, 18, tokens::color(tokens::kVioletTint),
        tokens::color(tokens::kAccentViolet), card));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(email_ui::text(QStringLiteral("Pipeline run"), 15, 700, tokens::kTextOnSurface, card));
    titles->addWidget(
        email_ui::text(vendaroRunRange(run.firstTime, run.lastTime), 12, 500, tokens::kSecondaryGrey, card));
    head->addLayout(titles, 1);
    col->addLayout(head);
    auto* chips = new vendaro_ui::ChipFlow(card);
    bool any = false;
    for (const auto& [event, count] : run.byEvent) {
        // The two events that mark the start and end of a run get no chip. The total in the foot
        // is the run's own figure and not a sum of the chips.
        if (event == u"sweep_start" || event == u"sweep_done")
            continue;
        const VendaroEventMeta meta = vendaroEventMeta(event);
        chips->add(email_ui::pill(meta.label + QLatin1Char(' ') + QString::number(count), meta.color, chips));
        any = true;
    }
    if (any)
        col->addWidget(chips);
    else
        delete chips;
    // A run with only start and end events has no chips. The empty flow is deleted above because
    // it is already a child of the card and would otherwise stay in it without a place in the
    // layout.
    auto* foot = new QHBoxLayout;
    foot->addWidget(
        email_ui::text(QString::number(run.total) + QStringLiteral(" total"), 12, 500, tokens::kSecondaryGrey, card));
    foot->addStretch(1);
    // The red pill appears only when there is something to report.
    if (run.errors > 0)
        foot->addWidget(email_ui::pill(errorsText(run.errors), tokens::color(tokens::kDangerRed), card));
    col->addLayout(foot);
    return card;
}

QWidget* timelineCard(const ActivityTimelineEntry& e, QWidget* parent)
{
    auto [card, col] = dtCardBox(
        DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 12 }, parent, { 14, 12, 14, 12 }, 6);
    card->setObjectName(QStringLiteral("vendaroTimelineCard:") + e.id);
    auto* top = new QHBoxLayout;
    // Sends are green and other kinds blue. A kind is shown with its first letter raised, so
    // "draft" would read "Draft".
    const bool send = e.kind == u"send";
    const QString kind = e.kind.isEmpty() ? QString() : e.kind.left(1).toUpper() + e.kind.mid(1);
    top->addWidget(email_ui::pill(
        send ? QStringLiteral("Send") : kind, tokens::color(send ? tokens::kEmerald : tokens::kInfoBlue), card));
    top->addStretch(1);
    // Converted once, so the hour at the top and the day below the note come from the same local
    // time.
    const QDateTime local = app_clock::local(e.time);
    top->addWidget(email_ui::text(local.toString(QStringLiteral("HH:mm")), 12, 500, tokens::kSecondaryGrey, card));
    col->addLayout(top);
    QLabel* note = email_ui::text(e.note, 14, 700, tokens::kTextOnSurface, card);
    note->setWordWrap(true);
    col->addWidget(note);
    col->addWidget(email_ui::text(dayText(local.date()), 12, 500, tokens::kSecondaryGrey, card));
    // The figures wrap to a second line where the card is narrow.
    auto* stats = new vendaro_ui::ChipFlow(card);
    // Makes one icon and text pair. The margin of 10 on its right belongs to the pair and so moves
    // with it when the flow wraps.
    const auto figure = [stats](const char* icon, const QString& text, tokens::Colour colour, int weight) {
        auto* item = new QWidget(stats);
        auto* row = box::row(item, QMargins(0, 0, 10, 0), 4);
        row->addWidget(new MaterialIcon(QString::fromLatin1(icon), 14, tokens::color(colour), item));
        row->addWidget(email_ui::text(text, 12, weight, colour, item));
        stats->add(item);
    };
    // Each word starts with a space because it is joined straight to its number: 12 and "
    // contacts" give "12 contacts".
    const QList<std::tuple<const char*, qint64, const char*>> items { { "apartment", e.companies, " companies" },
        { "people", e.contacts, " contacts" }, { "drafts", e.drafted, " drafted" },
        { "schedule", e.scheduled, " scheduled" }, { "send", e.sent, " sent" } };
    // Zero figures are left out: with 12 contacts and nothing sent, only the contacts are shown.
    for (const auto& [icon, n, word] : items)
        if (n > 0)
            figure(icon, QString::number(n) + QString::fromLatin1(word), tokens::kSecondaryGrey, 500);
    // Errors stand apart from the loop since they need red, a heavier weight and a singular form.
    if (e.errors > 0)
        figure("error", errorsText(e.errors), tokens::kDangerRed, 600);
    col->addWidget(stats);
    return card;
}

// Lays out the switch, search, strip and list once; after that only the content of the strip and
// the list is replaced. The controller is looked up and not owned, so it must be registered before
// the tab is built.
class ActivityTab : public QWidget {
public:
    explicit ActivityTab(QWidget* parent)
        : QWidget(parent)
        , m_c(core::find<VendaroV2ActivityController>())
    {
        setObjectName(QStringLiteral("vendaroActivityTab"));
        auto* column = box::column(this, QMargins(20, 16, 20, 0), 12);
        TabSwitcherOptions view;
        // The switch stores the chosen label itself in viewMode, and rebuildList() compares it
        // with "By run". Changing that label means changing it in both places.
        view.selectedLabel = &m_c->viewMode;
        auto* switcher = new TabSwitcher({ QStringLiteral("By run"), QStringLiteral("Timeline") }, view, this);
        switcher->setObjectName(QStringLiteral("vendaroActivityView"));
        column->addWidget(switcher);
        // With this local pointer the lambdas capture the controller and do not depend on the tab.
        VendaroV2ActivityController* c = m_c;
        column->addWidget(vendaro_ui::filterSearchBar(
            &c->searchController, QStringLiteral("Search…"), [c](const QString& text) { c->onSearchChanged(text); },
            [c] { vendaro_ui::openSheet(new LevelSheet(c)); }, QStringLiteral("vendaroActivitySearch"), this));
        m_strip = vendaro_ui::chipStrip(QStringLiteral("vendaroSummaryStrip"), this);
        column->addWidget(m_strip);

        // The list asks this callback for the widget around its scroll area, which is how
        // pull-to-refresh is placed over the cards.
        m_list = new vendaro_ui::CardList(
            QStringLiteral("vendaroActivityScroll"), true,
            [this](QScrollArea* area, QWidget* holder) {
                return new AppSmartRefresh(
                    area, &m_pull, false, [this] { pullToRefresh(); }, {}, nullptr, holder);
            },
            this);
        column->addWidget(m_list, 1);

        // Registered last, because the rebuilds use the strip and the list made above. Two
        // separate watches keep the strip's rebuild apart from the list's.
        core::watch(m_lifetime, [this] { rebuildStrip(); });
        core::watch(m_lifetime, [this] { rebuildList(); });
    }

private:
    void rebuildStrip()
    {
        const std::optional<ActivitySummary>& summary = m_c->summary.value();
        // The strip is hidden until there is a summary, so it takes no room while empty.
        m_strip->setVisible(summary.has_value());
        if (!summary)
            return;
        auto* row = new QWidget;
        row->setAutoFillBackground(false);
        auto* h = box::row(row, QMargins(0, 4, 0, 4), 8);
        // Goes through the table and not the summary, so an event the table lacks gets no chip
        // here, although a run card would show it.
        for (const auto& e : kEvents) {
            const QString event = QString::fromLatin1(e.event);
            h->addWidget(statChip(vendaroEventMeta(event), vendaroNumberOf(summary->byEvent, event), row));
        }
        h->addStretch(1);
        // The scroll area takes ownership of the new row and deletes the one before, so no
        // clean-up is needed here.
        m_strip->setWidget(row);
    }

    void rebuildList()
    {
        const bool loading = m_c->isLoading.value();
        const bool byRun = m_c->viewMode.value() == u"By run";
        // Removes the old cards and returns the widget that must be the parent of the new ones, so
        // it has to come before the first add().
        QWidget* content = m_list->clear();
        int shown = 0;
        VendaroV2ActivityController* c = m_c;
        if (byRun) {
            for (const ActivityRun& run : m_c->filteredRuns()) {
                // The run is copied into the handler, because the list being looped over is gone
                // by the time the card is tapped.
                m_list->add(runCard(
                    run, [c, run] { vendaro_ui::openSheet(new RunDetailSheet(c, run), 0.65); }, content));
                ++shown;
            }
        } else {
            for (const ActivityTimelineEntry& e : m_c->filteredTimeline()) {
                m_list->add(timelineCard(e, content));
                ++shown;
            }
        }
        // The runs or steps the answer held but could not be read are told over the cards.
        vendaro_ui::CardList::Untold untold;
        // Only the count of the view on screen is told, so unreadable runs are not reported over
        // the timeline.
        untold.unreadable = byRun ? m_c->unreadableRuns.value() : m_c->unreadableTimeline.value();
        // Comes after the last card because it takes the final count, along with the text for an
        // empty list.
        m_list->finish(
            shown, loading, byRun ? QStringLiteral("No runs found") : QStringLiteral("No activity found"), untold);
    }

    // The pull indicator is ended only when the fetch has finished. The tab is held weakly, as it
    // may be closed in the meantime.
    void pullToRefresh()
    {
        QPointer<ActivityTab> guard(this);
        QCoro::connect(m_c->fetchAll(), this, [guard] {
            if (guard)
                guard->m_pull.refreshCompleted();
        });
    }

    VendaroV2ActivityController* m_c;
    QScrollArea* m_strip;
    RefreshController m_pull;
    vendaro_ui::CardList* m_list;
    // Declared last and therefore destroyed first, while the members its watches use still exist.
    core::Lifetime m_lifetime { this };
};

} // namespace vendaro_activity

// Takes no controller, unlike the screen's other controller-based tabs; the constructor finds it.
QWidget* createVendaroV2ActivityTab(QWidget* parent)
{
    return new vendaro_activity::ActivityTab(parent);
}
