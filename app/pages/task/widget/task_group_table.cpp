/*
 * Paints and runs the table of one task group: its header, its "Add Task" row or composer, and the
 * rows of tasks and subtasks. Cells are painted rather than built from widgets, so a click arrives
 * as a row, a column and a point, and onCellClicked() compares that point with the same rectangles
 * the painter used. buildRows() fills the model and places the subtask composer; setTitleWidth()
 * and pinTitleAt() keep header, view, composers and pinned title copy in step. Changes and
 * deletions run as coroutines on the controller's lifetime and touch only the controller after a
 * wait, as the table may have been replaced.
 */
#include "pages/task/widget/task_group_table.h"

#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/desktop/dt_cell.h"
#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/task_controller.h"
#include "core/service_locator.h"
#include "models/task/task_texts.h"
#include "pages/shell/contact_page_links.h"
#include "pages/task/task_edit_screen_desktop.h"
#include "pages/task/task_row_dialogs.h"
#include "pages/task/widget/task_inline_composer.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using task_table::Column;

// Used both for painting and for the hit areas, so changing it moves the two together.
constexpr int kTaskCellPad = 8;

QFont taskTableFont(double px, int weight)
{
    return dt::font(px, weight);
}

// The parts of a cell a click can hit, in the cell's coordinates.
QRect taskChevronRect(const QRect& cell, bool sub)
{
    // In a task cell 52 px high at the origin this covers x 8 to 27 and y 15 to 34. A subtask's
    // starts at 30, which also indents its title.
    const int left = cell.left() + (sub ? 30 : kTaskCellPad);
    return { left, cell.center().y() - 10, 20, 20 };
}

QRect taskPencilRect(const QRect& cell)
{
    // Placed from the right edge: in a cell 150 px wide it covers x 125 to 140. Texts beside it
    // give up 22 px, its 16 and a gap.
    return { cell.right() - kTaskCellPad - 16, cell.center().y() - 8, 16, 16 };
}

QRect taskBinRect(const QRect& cell)
{
    // Placed from the left edge: at the origin it covers x 12 to 33.
    return { cell.left() + kTaskCellPad + 4, cell.center().y() - 11, 22, 22 };
}

void paintTaskAddChip(QPainter& p, const QRect& cell, const QString& label)
{
    const QFont f = taskTableFont(12, 500);
    // The 36 px are 26 before the label, for the margin, the plus and a gap, and 10 after it.
    const int w = int(dt_paint_cache::advance(label, f)) + 36;
    const QRect chip(cell.left() + kTaskCellPad, cell.center().y() - 13, w, 26);
    p.setPen(QPen(dt::c(tokens::kBorderGrey), 1));
    p.setBrush(Qt::white);
    // The half pixel puts the 1 px outline on whole pixels, which keeps it sharp.
    p.drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), 13, 13);
    icons::paint(p, QRectF(chip.left() + 8, chip.center().y() - 7, 14, 14), QStringLiteral("add"),
        dt::c(tokens::kSecondaryGrey));
    p.setFont(f);
    p.setPen(dt::c(tokens::kSecondaryGrey));
    p.drawText(chip.adjusted(26, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
}

// Every cell but the two pills.
class TaskCellDelegate : public DtCellDelegate {
public:
    // Receives the point relative to the cell's top left corner, not the view's.
    std::function<void(int row, int column, QPoint inCell)> onClick;
    // Must be set before the first paint, as it is used without a test.
    const TaskGroupModel* model = nullptr;
    std::function<bool(qint64)> composerOpen;
    using DtCellDelegate::DtCellDelegate;
    bool handlesClicks() const override { return true; }

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Makes the row's texts if this is the first time it shows.
        const TaskGroupModel::Row& row = model->rowAt(index.row());
        const QRect cell = option.rect;
        // The stripe is the top task's place in the group, shared by its subtasks and composer, so
        // a whole family has one tint. A hovered row is left out so that the tint doesn't cover
        // its highlight.
        if (!isHovered(option, index) && row.stripe % 2 == 1)
            p->fillRect(cell, dt::c(tokens::kOddRowTint));
        // The composer widget lies over this row, so nothing is painted beneath it.
        if (row.kind == TaskGroupModel::ComposerRow)
            return;
        p->setRenderHint(QPainter::Antialiasing);
        const Task& t = row.task;
        const bool sub = row.kind == TaskGroupModel::SubRow;
        const QRect inner = cell.adjusted(kTaskCellPad, 0, -kTaskCellPad, 0);
        auto text = [&](const QRect& r, const QString& s, QRgb color, double px = 12, int weight = 400) {
            DtCell::paint(*p, r, s, dt::c(color), taskTableFont(px, weight));
        };
        switch (index.column()) {
        case Column::Title: {
            // Worked out for subtasks too: their dot is placed from it, and every title starts 6
            // px after it.
            const QRect chevron = taskChevronRect(cell, sub);
            if (sub) {
                p->setPen(Qt::NoPen);
                p->setBrush(dt::c(tokens::kSecondaryGrey));
                p->drawEllipse(QPointF(chevron.left() + 3, chevron.center().y() + 0.5), 3, 3);
            } else {
                const bool open = composerOpen && composerOpen(t.id);
                icons::paint(*p, QRectF(chevron),
                    open ? QStringLiteral("expand_more") : QStringLiteral("chevron_right"),
                    dt::c(tokens::kSecondaryGrey));
            }
            // In a cell 260 px wide at the origin the chevron ends at 27, so the title covers x 33
            // to 250 and keeps the padding on the right.
            const QRect title(
                chevron.right() + 6, cell.top(), cell.right() - chevron.right() - 6 - kTaskCellPad, cell.height());
            text(title, t.title.isEmpty() ? QStringLiteral("\u2014") : t.title,
                sub ? tokens::kTextOnSurface : tokens::kBrandBlue, 13, 500);
            break;
        }
        case Column::Assignee: {
            const QString name = t.assignedToDetail ? t.assignedToDetail->name : QString();
            // Stops short of the pencil, so that a long name is not drawn under it.
            text(inner.adjusted(0, 0, -22, 0), name.isEmpty() ? QStringLiteral("Assign\u2026") : name,
                name.isEmpty() ? tokens::kSecondaryGrey : tokens::kTextOnSurface);
            icons::paint(*p, QRectF(taskPencilRect(cell)), QStringLiteral("edit"), dt::c(tokens::kBrandBlue));
            break;
        }
        case Column::Tags: {
            if (t.tags.isEmpty()) {
                paintTaskAddChip(*p, cell, QStringLiteral("Add tags"));
                break;
            }
            const QFont f = taskTableFont(11, 500);
            p->setFont(f);
            int x = inner.left();
            int y = cell.top() + 5;
            const int lineH = 20;
            int lines = 1;
            for (const json::Object& tag : t.tags) {
                const QString name = task_table::tagName(tag);
                const int w = int(dt_paint_cache::advance(name, f)) + 14;
                // A chip that doesn't fit moves to the next line, unless it is the first on its
                // line; otherwise a very long name would wrap for ever. In a 200 px cell chips end
                // at x 191: one of 100 px starts at 8, the next would start at 114, and with 90 px
                // it would reach 204, so it wraps. Tags that need a third line are not shown.
                if (x + w > inner.right() && x > inner.left()) {
                    if (++lines > 2)
                        break;
                    x = inner.left();
                    y += lineH + 2;
                }
                const QRect chip(x, y + (lines == 1 && t.tags.size() < 3 ? 11 : 0), std::min(w, inner.width()), lineH);
                p->setPen(Qt::NoPen);
                p->setBrush(task_table::tagBackground(tag));
                p->drawRoundedRect(chip, 10, 10);
                p->setPen(task_table::tagForeground(tag));
                // Shortens the name to the chip, which may have been cut to the cell's width.
                p->drawText(chip, Qt::AlignCenter, dt_paint_cache::elided(name, f, chip.width() - 10));
                x += w + 6;
            }
            break;
        }
        case Column::Associated:
            if (row.associated.isEmpty())
                text(inner, QStringLiteral("\u2014"), tokens::kTextBody);
            else
                text(inner, row.associated, tokens::kTextOnSurface);
            break;
        case Column::DueDate:
            // The three cases follow the number of lines from dueDateLines(): no date, unreadable
            // text shown as it came, or day above time.
            if (row.due.isEmpty()) {
                text(inner, QStringLiteral("\u2014"), tokens::kTextBody);
            } else if (row.due.size() == 1) {
                text(inner, row.due.first(), tokens::kTextOnSurface);
            } else {
                text(QRect(inner.left(), cell.top() + 8, inner.width(), 18), row.due.at(0), tokens::kTextOnSurface);
                text(
                    QRect(inner.left(), cell.top() + 26, inner.width(), 16), row.due.at(1), tokens::kSecondaryGrey, 11);
            }
            break;
        case Column::Reminder:
            text(inner, row.reminder, tokens::kTextOnSurface);
            break;
        case Column::Notes: {
            if (t.notes.isEmpty()) {
                paintTaskAddChip(*p, cell, QStringLiteral("Add notes"));
                break;
            }
            const QFont f = taskTableFont(12, 400);
            QRect r = inner.adjusted(0, 0, -22, 0);
            // The link follows the text directly, so its width and a 6 px gap are taken off before
            // the text is shortened. However long the notes are, "Read more" then still fits
            // before the pencil.
            if (task_table::notesExpandable(t.notes)) {
                const QFont link = taskTableFont(12, 500);
                const int lw = int(dt_paint_cache::advance(QStringLiteral("Read more"), link));
                const QString shown = dt_paint_cache::elided(row.notes, f, r.width() - lw - 6);
                p->setFont(f);
                p->setPen(dt::c(tokens::kTextOnSurface));
                p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, shown);
                const int sx = r.left() + int(dt_paint_cache::advance(shown, f)) + 6;
                QFont u = link;
                u.setUnderline(true);
                p->setFont(u);
                p->setPen(dt::c(tokens::kBrandBlue));
                p->drawText(QRect(sx, r.top(), lw + 2, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    QStringLiteral("Read more"));
            } else {
                text(r, row.notes, tokens::kTextOnSurface);
            }
            icons::paint(*p, QRectF(taskPencilRect(cell)), QStringLiteral("edit"), dt::c(tokens::kBrandBlue));
            break;
        }
        case Column::Actions:
            icons::paint(*p, QRectF(taskBinRect(cell)), QStringLiteral("delete_outline"), dt::c(tokens::kDangerRed));
            break;
        default:
            break;
        }
    }

    bool editorEvent(
        QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        // Presses and releases of the left button are both reported as handled, but only the
        // release acts, so one click runs onClick once.
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonRelease && onClick)
            onClick(index.row(), index.column(), mouse->position().toPoint() - option.rect.topLeft());
        return true;
    }
};

// The header row: the titles, the sort marks and the title column's drag handle.
class TaskHeaderRow : public QWidget {
public:
    TaskHeaderRow(TaskController* ctrl, QWidget* parent)
        : QWidget(parent)
        , m_ctrl(ctrl)
    {
        setObjectName(QStringLiteral("taskHeaderRow"));
        setFixedHeight(44);
        // Without tracking, moves would arrive only while a button is held, and the cursor
        // couldn't change over the handle.
        setMouseTracking(true);
    }
    void setTitleWidth(double w)
    {
        // Changes only what is drawn here; the width itself belongs to the controller.
        m_title = w;
        update();
    }
    void setPinOffset(int offset)
    {
        m_pin = offset;
        update();
    }
    // The last 12 px of the title column: with a width of 260, x 256 to 267. The visible grip, 2
    // px wide at 261, lies inside it.
    QRect handleRect() const { return { 8 + int(m_title) - 12, 0, 12, height() }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
        const QFont f = taskTableFont(12, 600);
        p.setFont(f);
        int x = 8;
        for (int c = 0; c < task_table::ColumnCount; ++c) {
            const int w = c == 0 ? int(m_title) : task_table::fixedWidth(c);
            // Columns with a sort mark give up 16 px, so that a long title is shortened before the
            // mark.
            const QRect cell(x + kTaskCellPad, 0, w - 2 * kTaskCellPad - (task_table::sortMark(c) ? 16 : 0), height());
            p.setPen(dt::c(tokens::kSecondaryGrey));
            const QString shown = dt_paint_cache::elided(task_table::header(c), f, cell.width());
            p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, shown);
            if (task_table::sortMark(c)) {
                // The mark follows the title as shown, after shortening, and not the column's
                // edge.
                const qreal sx = cell.left() + dt_paint_cache::advance(shown, f) + 4;
                icons::paint(p, QRectF(sx, height() / 2.0 - 7, 14, 14), QStringLiteral("unfold_more"),
                    dt::c(tokens::kSlateBorder));
            }
            if (c == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(dt::c(tokens::kSlateBorder));
                p.drawRoundedRect(QRectF(x + w - 7, height() / 2.0 - 9, 2, 18), 1, 1);
            }
            x += w;
        }
        // At 0 nothing is scrolled and the title's header is already in its place.
        if (m_pin <= 0)
            return;
        // The title's header stays at the left edge, over the ones passing under.
        const QRect pinned(m_pin, 0, 8 + int(m_title), height());
        // Painted last and filled completely, so that the headers beneath don't show through.
        p.fillRect(pinned, dt::c(tokens::kSurfaceMuted));
        p.setPen(dt::c(tokens::kSecondaryGrey));
        p.setFont(f);
        const QRect cell(m_pin + 8 + kTaskCellPad, 0, int(m_title) - 2 * kTaskCellPad, height());
        p.drawText(
            cell, Qt::AlignVCenter | Qt::AlignLeft, dt_paint_cache::elided(task_table::header(0), f, cell.width()));
        p.fillRect(QRect(pinned.right(), 0, 1, height()), dt::c(tokens::kBorderGrey));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // m_dragX serves as both the sign that a drag is on and the last position seen. A press
        // outside the handle starts nothing.
        if (handleRect().contains(e->position().toPoint())) {
            m_dragX = e->position().x();
            e->accept();
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const bool onHandle = handleRect().contains(e->position().toPoint());
        // The split cursor stays during a drag even when the pointer leaves the handle.
        setCursor(onHandle || m_dragX ? Qt::SplitHCursor : Qt::ArrowCursor);
        if (!m_dragX || !m_ctrl)
            return;
        // Each move adds only the distance since the one before. Starting at 260, moves of +5 and
        // -3 px give 265 and then 262. The sum goes to the controller, and the header redraws when
        // setTitleWidth() is called.
        const double step = e->position().x() - *m_dragX;
        m_dragX = e->position().x();
        m_ctrl->list.setTitleColumnWidth(m_ctrl->list.titleColumnWidth.peek() + step);
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragX.reset(); }

private:
    QPointer<TaskController> m_ctrl;
    double m_title = 260;
    int m_pin = 0;
    std::optional<double> m_dragX;
};

// The pills' options from an option list.
QList<DtChipOption> taskChipOptions(const QList<DropdownOptionModel>& options)
{
    return DtChipOption::fromOptions(options);
}

} // namespace

// --- table ---

TaskGroupTable::TaskGroupTable(TaskController* ctrl, QString groupKey, QList<Task> tasks, QWidget* parent)
    : QWidget(parent)
    , m_ctrl(ctrl)
    , m_key(std::move(groupKey))
    , m_tasks(std::move(tasks))
{
    setObjectName(QStringLiteral("taskGroupTable"));
    m_titleWidth = ctrl->list.titleColumnWidth.peek();
    m_layout = box::column(this, QMargins(0, 0, 0, 0), 0);
    auto* header = new TaskHeaderRow(ctrl, this);
    m_header = header;
    m_layout->addWidget(header);
    m_layout->addWidget(dt::horizontalDivider(this));

    // The "Add Task" row, or the group's composer.
    QPointer<TaskController> c(ctrl);
    // Exactly one of the two is made, according to the composer key at the moment the table is
    // built.
    if (ctrl->form.openComposerKey.peek() == m_key) {
        auto* composer = new TaskInlineComposer(ctrl, std::nullopt, this);
        m_groupComposer = composer;
        m_layout->addWidget(composer);
    } else {
        m_addRow = new QWidget(this);
        m_addRow->setFixedHeight(46);
        auto* row = box::row(m_addRow, QMargins(16, 8, 16, 8));
        auto* add = styledButton(QStringLiteral("+  Add Task"), QStringLiteral("addTaskButton"),
            QStringLiteral("QPushButton{color:%1;background:white;border:1px solid %1;"
                           "border-radius:6px;padding:0 12px;font-size:12px;font-weight:600;}")
                .arg(tokens::css(tokens::kBrandBlue)),
            m_addRow);
        add->setFixedHeight(30);
        const QString key = m_key;
        // Captures a copy of the key and a guarded controller, so the click needs nothing from the
        // table.
        connect(add, &QPushButton::clicked, this, [c, key] {
            if (c)
                c->form.openTaskComposer(key);
        });
        m_addButton = add;
        row->addWidget(add);
        row->addStretch(1);
        m_layout->addWidget(m_addRow);
    }
    m_layout->addWidget(dt::horizontalDivider(this));

    m_model = new TaskGroupModel(this);
    m_view = new DtTableView(this);
    m_view->setObjectName(QStringLiteral("taskGroupView"));
    m_view->setModel(m_model);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    // The view is made as tall as all its rows in buildRows(), so it never has to scroll by
    // itself.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // buildRows() and onCellClicked() count on this height for each row, the composer's included.
    m_view->setRowHeight(task_table::kRowHeight);
    m_view->setFrameShape(QFrame::NoFrame);
    auto* cells = new TaskCellDelegate(m_view);
    cells->model = m_model;
    // A controller that has gone counts as no open composer, and the chevron is painted closed.
    cells->composerOpen = [c](qint64 id) { return c && c->form.isSubtaskComposerOpen(id); };
    QPointer<TaskGroupTable> self(this);
    cells->onClick = [self](int row, int column, QPoint at) {
        if (self)
            self->onCellClicked(row, column, at);
    };
    m_view->setItemDelegate(cells);
    // The title column again, shown over the others while the group is scrolled sideways.
    m_pinned = new DtTableView(this);
    m_pinned->setObjectName(QStringLiteral("taskPinnedTitles"));
    // Sharing the model keeps both views on the same rows without any copying.
    m_pinned->setModel(m_model);
    m_pinned->horizontalHeader()->hide();
    m_pinned->verticalHeader()->hide();
    m_pinned->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pinned->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pinned->setRowHeight(task_table::kRowHeight);
    m_pinned->setFrameShape(QFrame::NoFrame);
    // With the same delegate, a click on a pinned title reaches onCellClicked() just as one in the
    // main view does.
    m_pinned->setItemDelegate(cells);
    m_pinned->hide();

    DtOptionChipConfig status;
    // The options are read once, when the table is built.
    status.options = taskChipOptions(ctrl->options.statusOptions.peek());
    status.placeholder = QStringLiteral("Unknown");
    status.tooltip = QStringLiteral("Change status");
    m_statusDelegate = new DtOptionChipDelegate(status, m_view);
    DtOptionChipConfig priority;
    priority.options = taskChipOptions(ctrl->options.priorityOptions.peek());
    priority.placeholder = QStringLiteral("Unknown");
    priority.tooltip = QStringLiteral("Change priority");
    m_priorityDelegate = new DtOptionChipDelegate(priority, m_view);
    // A delegate set for a column goes before the view's general one, so these two columns bypass
    // TaskCellDelegate.
    m_view->setItemDelegateForColumn(task_table::Status, m_statusDelegate);
    m_view->setItemDelegateForColumn(task_table::Priority, m_priorityDelegate);
    // Builds the slot for either pill; the flag decides which change is started.
    auto chosen = [self](bool isStatus) {
        return [self, isStatus](const QPersistentModelIndex& index, const QString& value) {
            if (!self || !index.isValid())
                return;
            // A copy, because the change waits for an answer and the model's rows may be replaced
            // in the meantime.
            const Task task = self->m_model->rowAt(index.row()).task;
            if (isStatus)
                self->m_ctrl->lifetime().start(self->changeStatus(task, value));
            else
                self->m_ctrl->lifetime().start(self->changePriority(task, value));
        };
    };
    connect(m_statusDelegate, &DtOptionChipDelegate::valueChosen, this, chosen(true));
    connect(m_priorityDelegate, &DtOptionChipDelegate::valueChosen, this, chosen(false));
    m_layout->addWidget(m_view);
    // These come last because they use the header, the model, both views and the composers made
    // above. The width follows the rows so that a subtask composer created by buildRows() receives
    // it too.
    buildRows();
    setTitleWidth(m_titleWidth);
}

TaskGroupTable::~TaskGroupTable()
{
    // The pop-up is a child of the overlay host and not of the table, so it would stay on screen
    // after the table has gone.
    if (m_notesPopup)
        m_notesPopup->deleteLater();
}

void TaskGroupTable::buildRows()
{
    // The order is task, its composer if open, then its subtasks. Task A with an open composer and
    // two subtasks, followed by task B, gives A, composer, a1, a2, B with stripes 0, 0, 0, 0, 1,
    // and a view 5 x 52 = 260 px high.
    QList<TaskGroupModel::Row> rows;
    std::optional<qint64> composerFor;
    for (int i = 0; i < m_tasks.size(); ++i) {
        const Task& t = m_tasks.at(i);
        rows.append({ TaskGroupModel::TopRow, t, i, 0, {}, {}, {}, {} });
        if (m_ctrl->form.isSubtaskComposerOpen(t.id)) {
            rows.append({ TaskGroupModel::ComposerRow, Task {}, i, t.id, {}, {}, {}, {} });
            composerFor = t.id;
        }
        for (const Task& s : t.subtasks)
            rows.append({ TaskGroupModel::SubRow, s, i, t.id, {}, {}, {}, {} });
    }
    m_model->setRows(rows);
    // Spans are kept by row number. One left from an earlier composer would merge the cells of
    // whatever task now stands there.
    m_view->clearSpans();
    const int composer = m_model->composerRow();
    if (composer >= 0) {
        // The composer needs the full width, so its row becomes a single cell and the widget is
        // set on column 0. The view owns the widget from then on.
        m_view->setSpan(composer, 0, 1, task_table::ColumnCount);
        auto* w = new TaskInlineComposer(m_ctrl, composerFor, m_view);
        m_subComposer = w;
        m_view->setIndexWidget(m_model->index(composer, 0), w);
    }
    m_view->setFixedHeight(int(rows.size()) * task_table::kRowHeight);
    // The number of rows sets the view's height, and the pinned copy has to take it over.
    pinTitleAt(m_pinOffset);
}

void TaskGroupTable::pinTitleAt(int offset)
{
    // Negative offsets count as 0, which means not scrolled and hides the copy.
    m_pinOffset = std::max(0, offset);
    static_cast<TaskHeaderRow*>(m_header)->setPinOffset(m_pinOffset);
    if (m_pinOffset == 0) {
        m_pinned->hide();
        return;
    }
    // The copy shares the whole model, so every column but the title has to be hidden in it.
    for (int col = 1; col < task_table::ColumnCount; ++col)
        m_pinned->setColumnHidden(col, true);
    m_pinned->setColumnWidth(0, int(m_titleWidth));
    // The view's place once the layout has put it there.
    m_layout->activate();
    // The same top and height as the main view, so that each pinned title lies exactly on its row.
    m_pinned->setGeometry(m_pinOffset, m_view->y(), int(m_titleWidth) + 1, m_view->height());
    m_pinned->show();
    // Siblings are stacked in order, and the copy must lie above the main view to cover the
    // columns passing under it.
    m_pinned->raise();
}

void TaskGroupTable::setTitleWidth(double width)
{
    // The one place that hands on a new width: header, model, view, table, composers and pinned
    // copy must all follow, or the columns no longer line up.
    m_titleWidth = width;
    static_cast<TaskHeaderRow*>(m_header)->setTitleWidth(width);
    m_model->setTitleWidth(width);
    m_view->setColumnWidth(0, int(width));
    for (int col = 1; col < task_table::ColumnCount; ++col)
        m_view->setColumnWidth(col, task_table::fixedWidth(col));
    setFixedWidth(task_table::tableWidth(width));
    // The cast gives null when no composer is open, and the step is then skipped.
    if (auto* composer = qobject_cast<TaskInlineComposer*>(m_groupComposer))
        composer->setTitleWidth(width);
    if (auto* composer = qobject_cast<TaskInlineComposer*>(m_subComposer))
        composer->setTitleWidth(width);
    pinTitleAt(m_pinOffset);
}

QRect TaskGroupTable::cellRect(int row, int column) const
{
    // In the coordinates of the view's viewport; callers placing something elsewhere have to map
    // it.
    return m_view->visualRect(m_model->index(row, column));
}

int TaskGroupTable::rowOfTask(qint64 id) const
{
    // Finds subtasks as well as tasks. The composer's row is passed over, since its empty task
    // belongs to no record; -1 means not in this group.
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->rowAt(i).kind != TaskGroupModel::ComposerRow && m_model->rowAt(i).task.id == id)
            return i;
    return -1;
}

void TaskGroupTable::onCellClicked(int row, int column, const QPoint& at)
{
    const TaskGroupModel::Row& r = m_model->rowAt(row);
    if (r.kind == TaskGroupModel::ComposerRow)
        return;
    // Copied before anything is started, because an action can replace the rows and leave r
    // pointing nowhere.
    const Task task = r.task;
    // The click is relative to its cell, so the cell is set up again at the origin with the size
    // it was painted in. The hit rectangles then match the painted ones.
    const QRect cell(
        QPoint(0, 0), QSize(column == 0 ? int(m_titleWidth) : task_table::fixedWidth(column), task_table::kRowHeight));
    switch (column) {
    case task_table::Title:
        // The chevron's area is enlarged to x 4 to 31 and y 9 to 40, and it is tested first. A
        // click at (29, 20) therefore toggles the composer, one at (29, 45) opens the task, and
        // one at (6, 45) does nothing. On a subtask only clicks to the right of x 49 count.
        if (r.kind == TaskGroupModel::TopRow && taskChevronRect(cell, false).adjusted(-4, -6, 4, 6).contains(at))
            m_ctrl->form.toggleSubtaskComposer(task.id);
        else if (at.x() > taskChevronRect(cell, r.kind == TaskGroupModel::SubRow).right())
            openTask(task);
        break;
    case task_table::Assignee:
        editAssignee(task);
        break;
    case task_table::Tags:
        editTags(task);
        break;
    case task_table::Notes:
        // Empty notes, the pencil and notes that already show in full go to the editor. Any other
        // click in the cell opens or closes the pop-up, so "Read more" needs no hit area of its
        // own.
        if (task.notes.isEmpty() || taskPencilRect(cell).adjusted(-4, -4, 4, 4).contains(at)
            || !task_table::notesExpandable(task.notes))
            editNotes(task);
        else
            toggleNotesPopup(row);
        break;
    case task_table::Actions:
        // Only the bin and 4 px around it count; the rest of the cell does nothing, so a near miss
        // doesn't ask to delete.
        if (taskBinRect(cell).adjusted(-4, -4, 4, 4).contains(at))
            m_ctrl->lifetime().start(confirmAndDelete(task.id));
        break;
    default:
        break;
    }
}

void TaskGroupTable::openTask(const Task& task)
{
    // The page needs a name even when the task has no title.
    contact_links::pushPage(
        createTaskEditScreenDesktop(task), task.title.isEmpty() ? QStringLiteral("Task") : task.title);
}

QCoro::Task<> TaskGroupTable::changeStatus(Task task, QString value)
{
    // Choosing the value already shown sends no request.
    if (value == task.status)
        co_return;
    // Taken before the wait. From then on only c is used and no member of the table, which may be
    // gone when the answer comes.
    QPointer<TaskController> c(m_ctrl);
    const bool ok = co_await c->edits.quickUpdateTask(task.id, value, std::nullopt, true);
    if (!c)
        co_return;
    // Only what the server accepted is shown.
    if (ok) {
        c->edits.applyQuickFieldLocally(task.id, value, std::nullopt);
        co_return;
    }
    // An empty reason would give an empty message, so a general one takes its place.
    const QString why = c->failureText.peek();
    customSnackBar(why.isEmpty() ? QStringLiteral("Failed to update status") : why, ToastType::failed);
}

QCoro::Task<> TaskGroupTable::changePriority(Task task, QString value)
{
    // Works as changeStatus() does, with the value passed in the priority's place and the status
    // left out.
    if (value == task.priority)
        co_return;
    QPointer<TaskController> c(m_ctrl);
    const bool ok = co_await c->edits.quickUpdateTask(task.id, std::nullopt, value, true);
    if (!c)
        co_return;
    if (ok) {
        c->edits.applyQuickFieldLocally(task.id, std::nullopt, value);
        co_return;
    }
    const QString why = c->failureText.peek();
    customSnackBar(why.isEmpty() ? QStringLiteral("Failed to update priority") : why, ToastType::failed);
}

QCoro::Task<> TaskGroupTable::confirmAndDelete(qint64 id)
{
    // Two waits follow, the question and the deletion, and the controller is tested after each.
    // The id is a plain copy, so the rows may change while the dialog is open.
    QPointer<TaskController> c(m_ctrl);
    DtConfirmDialog::Options options;
    options.title = QStringLiteral("Delete task?");
    options.message = QStringLiteral("Are you sure you want to delete this task? This action cannot be undone.");
    const bool confirmed = co_await DtConfirmDialog::ask(options);
    if (!confirmed || !c)
        co_return;
    // A successful delete has reloaded the list; a failed one is told and the list reloaded once.
    const bool deleted = co_await c->selection.deleteTask(id);
    if (!c || deleted)
        co_return;
    customSnackBar(c->failureText.peek().isEmpty() ? QStringLiteral("Failed to delete task") : c->failureText.peek(),
        ToastType::failed);
    co_await c->refreshTasks();
}

void TaskGroupTable::editAssignee(const Task& task)
{
    openTaskAssigneeDialog(m_ctrl, task);
}

void TaskGroupTable::editTags(const Task& task)
{
    openTaskTagsDialog(m_ctrl, task);
}

void TaskGroupTable::editNotes(const Task& task)
{
    openTaskNotesDialog(m_ctrl, task);
}

void TaskGroupTable::toggleNotesPopup(int row)
{
    // An open pop-up is closed whichever row was clicked, so there is at most one. Clicking
    // another row's notes closes the first, and a second click opens the new one.
    if (m_notesPopup) {
        m_notesPopup->deleteLater();
        m_notesPopup = nullptr;
        return;
    }
    OverlayHost* host = OverlayHost::instance();
    if (!host)
        return;
    // The pop-up and its "Edit" button work with this copy, the task as it was when the pop-up
    // opened.
    const Task task = m_model->rowAt(row).task;
    const QRect cell = cellRect(row, task_table::Notes);
    // Goes from the viewport over the screen to the host, because the panel is the host's child;
    // it starts 4 px below the cell.
    QPoint at = host->mapFromGlobal(m_view->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 4)));
    auto* panel = new QWidget(host);
    panel->setObjectName(QStringLiteral("taskNotesPopup"));
    dtFillBackground(panel, Qt::white);
    auto* col = box::column(panel, QMargins(12, 10, 12, 10));
    auto* head = new QHBoxLayout;
    head->addWidget(dt::label(QStringLiteral("Notes"), 14, 700, tokens::kTextOnSurface, panel));
    head->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("\u00d7"), panel);
    close->setObjectName(QStringLiteral("taskNotesPopupClose"));
    close->setFlat(true);
    head->addWidget(close);
    col->addLayout(head);
    // The notes are the editor's HTML: through the one safe view, which
    // fetches nothing they name; a long note scrolls inside the pop-up.
    auto* view = new AppHtmlView(task.notes, {}, panel);
    view->setObjectName(QStringLiteral("taskNotesPopupBody"));
    col->addWidget(clearScrollOf(view, panel), 1);
    auto* edit = new QPushButton(QStringLiteral("Edit"), panel);
    edit->setObjectName(QStringLiteral("taskNotesPopupEdit"));
    edit->setFlat(true);
    col->addWidget(edit, 0, Qt::AlignRight);
    panel->setFixedWidth(360);
    panel->setMaximumHeight(320);
    panel->resize(360, 240);
    // Keeps the 360 x 240 panel 10 px inside the right and bottom edges: in a host 1000 px wide,
    // an x of 800 becomes 1000 - 370 = 630.
    at.setX(std::min(at.x(), host->width() - 370));
    at.setY(std::min(at.y(), host->height() - 250));
    panel->move(at);
    panel->raise();
    panel->show();
    // Remembered for the next toggle and for the destructor, which has to remove it.
    m_notesPopup = panel;
    QPointer<TaskGroupTable> self(this);
    // With the table as context the connection ends when the table does. The pointer is cleared at
    // once because deleteLater() acts later, and the next toggle must not take the dying panel for
    // an open one.
    connect(close, &QPushButton::clicked, this, [self] {
        if (self && self->m_notesPopup) {
            self->m_notesPopup->deleteLater();
            self->m_notesPopup = nullptr;
        }
    });
    connect(edit, &QPushButton::clicked, this, [self, task] {
        if (!self)
            return;
        // The pop-up goes first, so that it doesn't stay beside the editor with the old text.
        if (self->m_notesPopup) {
            self->m_notesPopup->deleteLater();
            self->m_notesPopup = nullptr;
        }
        self->editNotes(task);
    });
}
