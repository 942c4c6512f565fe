/*
 * Shows lead runs as a wide table whose special cells are painted instead of built from widgets.
 * Runs enter through setRuns, which works out the display values of each run once; data and the
 * delegate then read those by row number, so painting does no date or status parsing. The static
 * helpers turn raw, often absent fields into text, colours and icons, mostly with a dash for what
 * is missing. WfLeadRunsTable joins model, view and delegate inside a card.
 */
#include "pages/workflow_analysis/desktop/wf_lead_runs_table.h"

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "models/workflow/workflow_json.h"
#include "pages/workflow_analysis/desktop/wf_cell_pill.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"
#include "utils/locale_format.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include <array>
#include <cmath>

namespace {

// Each column is its cell's width and the 14 between cells; the first
// also holds the status strip and the gaps before the position.
constexpr std::array<DtColumnSpec, 14> kLeadRunColumns { {
    { "#", "", 32 + 12 + 14 },
    { "ID", "", 90 + 14 },
    { "NAME", "", 160 + 14 },
    { "EMAIL", "", 180 + 14 },
    { "PHONE", "", 110 + 14 },
    { "COMPANY", "", 130 + 14 },
    { "WORKFLOW PATH", "", 180 + 14 },
    { "TYPE", "", 130 + 14 },
    { "EVENT", "", 80 + 14 },
    { "CONDITIONS", "", 90 + 14 },
    { "STATUS", "", 110 + 14 },
    { "STARTED", "", 130 + 14 },
    { "DURATION", "", 100 + 14 },
    { "ACTION", "", 90 + 16 },
} };

// The ID column is 90 + 14 = 104 wide, so taking 7 off each side leaves its cell the intended 90.
constexpr int kCellPad = 7; // half the gap on each side of a cell

QColor alpha(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

// The painted cells of the runs table: the status strip and position, the
// contact's name with its icon, the path mini-row, the trigger badge, the
// status chip and the Open button; other cells are plain text.
class LeadRunsDelegate : public DtCellDelegate {
public:
    explicit LeadRunsDelegate(const WfLeadRunsModel* model, QObject* parent)
        : DtCellDelegate(parent)
        , m_model(model)
    {
    }

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The row number is used directly on m_model, so the view must show this model itself, not
        // a sorting or filtering proxy whose rows are numbered differently.
        const int row = index.row();
        const auto& shown = m_model->shown(row);
        const auto& run = m_model->run(row);
        const QRect cell = option.rect.adjusted(kCellPad, 0, -kCellPad, 0);
        const QColor bg = background(option, index);
        // The cells change font, pen and render hints, so the painter's state is saved here and
        // restored after the switch; each case must therefore leave by break, not by return.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        switch (index.column()) {
        case WfLeadRunsModel::Position: {
            // The strip starts at the column's true left edge, not at the padded cell. The number
            // starts 7 + 12 + 5 = 24 from that edge, which leaves 27 of the column's 58 for its
            // digits.
            p->fillRect(QRect(option.rect.left(), option.rect.top(), 3, option.rect.height()), shown.statusColour);
            text(p, cell.adjusted(12 + 5, 0, 0, 0), QString::number(row + 1), dt::font(12, 600),
                tokens::color(tokens::kSecondaryGrey));
            break;
        }
        case WfLeadRunsModel::Name: {
            const QString name = index.data().toString();
            icons::paint(*p, QRectF(cell.left(), cell.center().y() - 7, 14, 14), QStringLiteral("person_outline"),
                tokens::color(tokens::kSecondaryGrey));
            text(p, cell.adjusted(18, 0, 0, 0), name, dt::font(13, 600), tokens::color(tokens::kTextOnSurface));
            break;
        }
        case WfLeadRunsModel::Email:
            text(p, cell, index.data().toString(), dt::font(13, 400), tokens::color(tokens::kBrandBlue));
            break;
        case WfLeadRunsModel::Path:
            paintPath(p, cell, shown.path, bg);
            break;
        case WfLeadRunsModel::Type: {
            const QString model = run.triggerModel.value_or(QString());
            if (model.isEmpty())
                text(p, cell, QStringLiteral("\u2014"), dt::font(12, 400), tokens::color(tokens::kSecondaryGrey));
            else
                wf_cell::paintPill(*p, cell, model, tokens::color(tokens::kTriggerModelText),
                    tokens::color(tokens::kTriggerModelFill), 4, bg);
            break;
        }
        case WfLeadRunsModel::Status:
            // The status colour serves twice: full strength for the text and at 12 percent for the
            // fill, so a new status needs just one colour.
            wf_cell::paintPill(*p, cell, shown.statusLabel, shown.statusColour, alpha(shown.statusColour, 0.12), 4, bg);
            break;
        case WfLeadRunsModel::Action:
            openButton(p, cell, shown.canOpen, bg);
            break;
        default:
            text(p, cell, index.data().toString(), dt::font(13, 400), tokens::color(tokens::kCellText));
            break;
        }
        p->restore();
    }

private:
    static void text(QPainter* p, const QRect& r, const QString& t, const QFont& f, const QColor& c)
    {
        p->setFont(f);
        p->setPen(c);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, dt_paint_cache::elided(t, f, r.width()));
    }

    static void openButton(QPainter* p, const QRect& cell, bool enabled, const QColor& bg)
    {
        const QSize size(70, 26);
        const QPoint at(cell.left(), cell.center().y() - size.height() / 2);
        // The enabled flag is the one input that changes this picture, so it is all the key needs
        // besides the name. Anything else made variable in the drawing must join the key, or a
        // stale button would be shown.
        dt_paint_cache::drawCached(
            *p, at, size, QStringLiteral("wfOpen|%1").arg(enabled),
            [&](QPainter& q) {
                q.setRenderHint(QPainter::Antialiasing);
                const QColor ink = tokens::color(enabled ? tokens::kBrandBlue : tokens::kBorderGrey);
                q.setPen(QPen(tokens::color(enabled ? tokens::kBrandBlue : tokens::kPanelBorder), 1));
                q.setBrush(Qt::NoBrush);
                q.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
                icons::paint(q, QRectF(8, 6, 14, 14), QStringLiteral("open_in_new"), ink);
                q.setFont(dt::font(12, 600));
                q.setPen(ink);
                q.drawText(QRect(26, 0, size.width() - 30, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Open"));
            },
            bg);
    }

    // Draws up to three circles with labels under them, joined by short lines, then "+n" for the
    // steps left out.
    static void paintPath(QPainter* p, const QRect& cell, const WfPathCell& path, const QColor& bg)
    {
        if (path.nodes.isEmpty()) {
            text(p, cell, QStringLiteral("\u2014"), dt::font(11, 400), tokens::color(tokens::kSecondaryGrey));
            return;
        }
        // The key spells out everything the drawing takes from the path: the count left out and
        // each node's colour, icon and label. Two runs with equal paths can then share a picture,
        // and a newly drawn property must be added here too.
        QString key = QStringLiteral("wfPath|%1").arg(path.more);
        for (const WfPathNode& n : path.nodes)
            key += u'|' + QString::number(n.colour.argb, 16) + u'|' + n.icon + u'|' + n.label;
        const QFont f = dt::font(10, 400);
        // A 22 circle, a gap of 2 and a 14 label make 38, which fits the row height of 52 set by
        // the table.
        const QSize size(cell.width(), 22 + 2 + 14);
        const QPoint at(cell.left(), cell.center().y() - size.height() / 2);
        dt_paint_cache::drawCached(
            *p, at, size, key,
            [&](QPainter& q) {
                q.setRenderHint(QPainter::Antialiasing);
                q.setFont(f);
                int x = 0;
                for (int i = 0; i < path.nodes.size(); ++i) {
                    const WfPathNode& n = path.nodes[i];
                    // A node is as wide as its label plus 2 but never narrower than the circle. A
                    // label 30 wide gives w = 32, and the circle then starts (32 - 22) / 2 = 5 in,
                    // centred over the text.
                    const int w = std::max(22, int(dt_paint_cache::advance(n.label, f)) + 2);
                    const QRectF circle(x + (w - 22) / 2.0, 0, 22, 22);
                    q.setPen(Qt::NoPen);
                    q.setBrush(tokens::color(n.colour));
                    q.drawEllipse(circle);
                    icons::paint(q, circle.adjusted(6, 6, -6, -6), n.icon, tokens::color(tokens::kWhite));
                    q.setPen(tokens::color(tokens::kSecondaryGrey));
                    q.drawText(QRect(x, 24, w, 14), Qt::AlignHCenter | Qt::AlignVCenter, n.label);
                    x += w;
                    // The joining line goes between nodes only, at half the circle's height, and
                    // its 4 moves the next node along.
                    if (i + 1 < path.nodes.size()) {
                        q.fillRect(QRectF(x, 11, 4, 1), tokens::color(tokens::kSlateBorder));
                        x += 4;
                    }
                }
                if (path.more > 0) {
                    q.setPen(tokens::color(tokens::kSecondaryGrey));
                    q.setFont(dt::font(11, 600));
                    q.drawText(
                        QRect(x + 4, 0, 40, 22), Qt::AlignLeft | Qt::AlignVCenter, u'+' + QString::number(path.more));
                }
            },
            bg);
    }

    const WfLeadRunsModel* m_model;
};

} // namespace

WfLeadRunsModel::WfLeadRunsModel(QObject* parent)
    : DtRecordTableModel(kLeadRunColumns, parent, false)
{
}

// Keeps m_shown in step with m_runs, one entry per run in the same order, since data and the
// delegate index both by row. Both lists change between the begin and end of the reset, so views
// drop their old indexes and read the new rows.
void WfLeadRunsModel::setRuns(QList<WorkflowDetailsLeadModel> runs)
{
    beginResetModel();
    m_runs = std::move(runs);
    m_shown.clear();
    m_shown.reserve(m_runs.size());
    for (const WorkflowDetailsLeadModel& r : m_runs) {
        Shown s;
        s.path = pathCell(r.stepLogs.value_or(QList<StepLog> {}));
        s.started = startedText(r.startedAt);
        s.duration = durationText(r.durationSec);
        s.statusLabel = statusLabel(r.status);
        s.statusColour = statusColour(r.status.value_or(QString()));
        s.canOpen = canOpen(r.status);
        m_shown << s;
    }
    endResetModel();
}

int WfLeadRunsModel::tableWidth()
{
    // The widths above add up to 1822.
    int w = 0;
    for (const DtColumnSpec& c : kLeadRunColumns)
        w += c.width;
    return w;
}

// Prefers the node's label, then its type, then a dash; text made only of spaces counts as
// missing. The result is cut to five characters to fit under a circle, so "Webhook" becomes
// "Webho".
QString WfLeadRunsModel::shortLabel(const StepLog& step)
{
    QString label = step.nodeLabel.value_or(QString()).trimmed();
    if (label.isEmpty())
        label = step.nodeType.value_or(QString()).trimmed();
    return label.isEmpty() ? QStringLiteral("\u2014") : label.left(5);
}

// Matches the whole word in lower case. This word list is separate from the one for runs in
// statusColour: "success" is known here and "passed" there. An unknown or empty status takes the
// colour of the joining lines.
tokens::Colour WfLeadRunsModel::stepColour(const QString& status)
{
    const QString s = status.toLower();
    return valueFor(s,
        { { u"success", tokens::kActiveGreen }, { u"completed", tokens::kActiveGreen },
            { u"failed", tokens::kErrorRed }, { u"running", tokens::kAccentIndigo },
            { u"skipped", tokens::kSeriesGreyLight } },
        tokens::kSlateBorder);
}

QString WfLeadRunsModel::stepIcon(const QString& nodeType)
{
    const QString t = nodeType.toLower();
    if (t == u"email")
        return QStringLiteral("mail");
    if (t == u"wait" || t == u"delay")
        return QStringLiteral("schedule");
    if (t == u"trigger")
        return QStringLiteral("flash_on");
    return QStringLiteral("circle");
}

// Keeps the first three steps and counts the rest: five steps give three nodes and more = 2, two
// steps give two nodes and more = 0. With no steps the node list is empty, which paintPath draws
// as a dash.
WfPathCell WfLeadRunsModel::pathCell(const QList<StepLog>& steps)
{
    WfPathCell cell;
    const int shown = std::min<int>(3, int(steps.size()));
    for (int i = 0; i < shown; ++i)
        cell.nodes << WfPathNode { stepColour(steps[i].status.value_or(QString())),
            stepIcon(steps[i].nodeType.value_or(QString())), shortLabel(steps[i]) };
    cell.more = int(steps.size()) - shown;
    return cell;
}

int WfLeadRunsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_runs.size());
}

QColor WfLeadRunsModel::statusColour(const QString& status)
{
    const QString s = status.toLower();
    if (s == u"completed" || s == u"passed")
        return tokens::color(tokens::kActiveGreen);
    if (s == u"failed" || s == u"run_failed" || s == u"cond_failed")
        return tokens::color(tokens::kErrorRed);
    if (s == u"running")
        return tokens::color(tokens::kAccentIndigo);
    // Skipped, unknown and missing statuses all end up here.
    return tokens::color(tokens::kSeriesGreyLight);
}

QString WfLeadRunsModel::idText(const WorkflowDetailsLeadModel& run)
{
    // Falls back only when a value is absent: an empty trigger id is kept and gives a bare "#", as
    // does a run with neither id.
    return u'#' + run.triggerId.value_or(run.id.value_or(QString()));
}

QString WfLeadRunsModel::statusLabel(const std::optional<QString>& status)
{
    const QString s = status.value_or(QString()).toLower();
    // Only the first letter is raised and underscores stay, so "RUN_FAILED" reads "Run_failed".
    return s.isEmpty() ? QStringLiteral("\u2014") : s.left(1).toUpper() + s.mid(1);
}

QString WfLeadRunsModel::startedText(const std::optional<QString>& startedAt)
{
    const QString text = startedAt.value_or(QString());
    if (text.isEmpty())
        return QStringLiteral("\u2014");
    const auto at = workflow_json::parseDate(text);
    // Text that does not parse as a date is shown as it came, so the value is not lost.
    return at ? locale_format::formatShort(app_clock::local(*at), u"d MMM, HH:mm") : text;
}

// Rounds to whole seconds, then drops what is left below a minute: 3725.4 becomes 3725 and reads
// "1h 2m", while 45 reads "0m". Absent, zero and negative durations give a dash.
QString WfLeadRunsModel::durationText(std::optional<double> seconds)
{
    if (!seconds || *seconds <= 0)
        return QStringLiteral("\u2014");
    const qint64 whole = qint64(std::llround(*seconds));
    const qint64 hours = whole / 3600;
    const qint64 minutes = (whole % 3600) / 60;
    if (hours == 0)
        return QString::number(minutes) + u'm';
    return QString::number(hours) + QStringLiteral("h ") + QString::number(minutes) + u'm';
}

// The path as plain text for the display role, cut by the same pathCell as the painted one. Five
// steps labelled A to E read "A → B → C  +2".
QString WfLeadRunsModel::pathText(const QList<StepLog>& steps)
{
    if (steps.isEmpty())
        return QStringLiteral("\u2014");
    const WfPathCell cell = pathCell(steps);
    QStringList labels;
    for (const WfPathNode& n : cell.nodes)
        labels << n.label;
    QString out = labels.join(QStringLiteral(" \u2192 "));
    if (cell.more > 0)
        out += QStringLiteral("  +") + QString::number(cell.more);
    return out;
}

bool WfLeadRunsModel::canOpen(const std::optional<QString>& status)
{
    // Any status but "completed" allows opening, a missing one included. The delegate greys the
    // button when this is false, and data then gives an empty text.
    return status.value_or(QString()).toLower() != u"completed";
}

QVariant WfLeadRunsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_runs.size())
        return {};
    const WorkflowDetailsLeadModel& r = m_runs[index.row()];
    // Alignment is answered for every column and a text colour for the status alone; past the next
    // checks only the display role remains.
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    if (role == Qt::ForegroundRole && index.column() == Status)
        return m_shown[index.row()].statusColour;
    if (role != Qt::DisplayRole)
        return {};
    const auto contact = r.triggerContactInfo.value_or(TriggerContactInfo {});
    const auto trimmedOrDash = [](const std::optional<QString>& v) {
        const QString t = v.value_or(QString()).trimmed();
        return t.isEmpty() ? QStringLiteral("\u2014") : t;
    };
    // The case numbers are positions in kLeadRunColumns, so moving or adding a column there means
    // renumbering here and checking the delegate's cases.
    switch (index.column()) {
    case 0:
        return index.row() + 1;
    case 1:
        return idText(r);
    case 2:
        return trimmedOrDash(contact.name);
    case 3:
        return trimmedOrDash(contact.email);
    case 4:
        return trimmedOrDash(contact.phone);
    case 5:
    case 9:
        // Company and conditions show a dash for every run.
        return QStringLiteral("\u2014");
    case 6:
        return pathText(r.stepLogs.value_or(QList<StepLog> {}));
    case 7:
        // An absent model stays empty here instead of becoming a dash, because the delegate tests
        // for empty text to choose between the dash and the pill.
        return r.triggerModel.value_or(QString());
    case 8:
        return trimmedOrDash(r.triggerEvent);
    case 10:
        return m_shown[index.row()].statusLabel;
    case 11:
        return m_shown[index.row()].started;
    case 12:
        return m_shown[index.row()].duration;
    case 13:
        return m_shown[index.row()].canOpen ? QStringLiteral("Open") : QString();
    }
    return {};
}

WfLeadRunsTable::WfLeadRunsTable(QList<WorkflowDetailsLeadModel> runs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfLeadRunsTable"));
    m_model = new WfLeadRunsModel(this);
    m_model->setRuns(std::move(runs));
    m_view = new DtTableView(this);
    m_view->setObjectName(QStringLiteral("wfLeadRunsView"));
    m_view->setModel(m_model);
    m_view->setProperty("scrollsSideways", true); // the table is wider than the page
    m_view->setRowHeight(52);
    // Takes the widths from the same array the model's columns are built from, so the two cannot
    // drift apart.
    for (int i = 0; i < int(kLeadRunColumns.size()); ++i)
        m_view->setColumnWidth(i, kLeadRunColumns[std::size_t(i)].width);
    m_view->setItemDelegate(new LeadRunsDelegate(m_model, m_view));
    auto* column = box::column(this, QMargins(0, 0, 0, 0));
    DtPaintedCard* card = wf_ui::card(this, 10);
    card->setObjectName(QStringLiteral("wfLeadRunsCard"));
    // The margin of 1 keeps the view from covering the card's edge.
    auto* inside = box::column(card, QMargins(1, 1, 1, 1));
    inside->addWidget(m_view);
    column->addWidget(card);
}
