/*
 * Builds one task row: the circle, border and selection tint are painted in paintEvent(), while
 * the labels and the two drop-downs are child widgets laid over them. The task, the selection
 * state and the due text are taken once at construction, so a change appears when the list builds
 * a new tile. A pick in a drop-down starts a coroutine on the controller's lifetime, which sends
 * the edit and shows a toast with the outcome. Plain labels and icons let the mouse through, so
 * presses on them reach the tile.
 */
#include "pages/task/widget/task_list_tile.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/task_controller.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/text_table.h"
#include "utils/toast.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr tokens::Colour kTaskTileBlue = tokens::kBrandBlue;
constexpr tokens::Colour kTaskTileGrey = tokens::kSecondaryGrey;
constexpr tokens::Colour kTaskTileGreen = tokens::kSuccessGreen;

// Folds spellings into one key, so "CALL" finds "call" and "A_B" becomes "a-b". The icon and the
// colour both look up this key and so agree on what a type is.
QString taskTileTypeKey(const QString& taskType)
{
    return taskType.toLower().replace(u'_', u'-');
}

// A tile may be gone by the time the server answers (the list reloads): the
// change and its toast belong to the controller's lifetime.
QCoro::Task<> taskTileQuickChange(QPointer<TaskController> c, qint64 id, bool status, QString value)
{
    if (!c)
        co_return;
    // Named locals only: temporaries inside a co_await expression are not safe here.
    const std::optional<QString> newStatus = status ? std::optional<QString>(value) : std::nullopt;
    // Exactly one of the two optionals holds the value, so the same call changes either the status
    // or the priority.
    const std::optional<QString> newPriority = status ? std::nullopt : std::optional<QString>(value);
    const bool ok = co_await c->edits.quickUpdateTask(id, newStatus, newPriority);
    // The controller may have been destroyed during the wait. The QPointer held by the coroutine
    // shows that, and failureText below must not be read then.
    if (!c)
        co_return;
    if (ok) {
        customSnackBar(
            status ? QStringLiteral("Status updated successfully") : QStringLiteral("Priority updated successfully"),
            ToastType::success);
        co_return;
    }
    // The controller's own reason is preferred; when it is empty, a general sentence names the
    // field that failed.
    const QString reason = c->failureText.peek();
    customSnackBar(reason.isEmpty()
            ? (status ? QStringLiteral("Failed to update status") : QStringLiteral("Failed to update priority"))
            : reason,
        ToastType::failed);
}

// The tile's two drop-downs side by side, 8 apart: equal halves while both
// texts fit in a half; otherwise the longer one takes its whole text and the
// other the rest, so a long status is not cut while the row has room; only a
// row too narrow for both texts shares its width by their lengths.
class TaskTilePillRow : public QWidget {
public:
    explicit TaskTilePillRow(QWidget* parent)
        : QWidget(parent)
    {
        // Ignored lets the layout hand the row whatever width there is, since arrange() splits
        // what it gets; Fixed holds the height at the taller pill's hint.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    // Both pills must already be children of this row, as arrange() places them in the row's
    // coordinates. They are held weakly: once one is destroyed, arrange() does nothing.
    void setPills(QWidget* first, QWidget* second)
    {
        m_first = first;
        m_second = second;
        updateGeometry();
        arrange();
    }

    QSize sizeHint() const override
    {
        if (!m_first || !m_second)
            return {};
        const QSize a = m_first->sizeHint(), b = m_second->sizeHint();
        return { a.width() + kGap + b.width(), std::max(a.height(), b.height()) };
    }
    // Zero width lets the row become narrower than its two texts instead of forcing the tile
    // wider.
    QSize minimumSizeHint() const override { return { 0, sizeHint().height() }; }

protected:
    bool event(QEvent* e) override
    {
        // The row has no QLayout, so a visible pill whose size hint changes posts this event here.
        // Without the new split a longer text would keep its old width.
        if (e->type() == QEvent::LayoutRequest) {
            updateGeometry();
            arrange();
        }
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent*) override { arrange(); }

private:
    static constexpr int kGap = 8;

    void arrange()
    {
        if (!m_first || !m_second)
            return;
        // The gap comes off first; the clamp keeps the widths from going negative in a row
        // narrower than 8.
        const int room = std::max(0, width() - kGap);
        const int a = m_first->sizeHint().width(), b = m_second->sizeHint().width();
        int first = room / 2;
        // With room 300, hints 120 and 140 both fit in 150 and get halves. Hints 180 and 90 give
        // 180 and 120; hints 90 and 180 give 120 and 180.
        if (a > first || b > room - first) {
            if (a + b <= room)
                first = a >= b ? a : room - b;
            else
                first = a + b > 0 ? int(qint64(room) * a / (a + b)) : room / 2;
        }
        m_first->setGeometry(0, 0, first, height());
        // The second pill takes the remainder, so rounding loses no pixel: room 301 gives 150 and
        // 151.
        m_second->setGeometry(first + kGap, 0, room - first, height());
    }

    QPointer<QWidget> m_first;
    QPointer<QWidget> m_second;
};

} // namespace

// The controller must not be null, as its option lists are addressed directly below. The task is
// moved into m_task, so the body reads the member and not the parameter.
TaskListTile::TaskListTile(TaskController* controller, Task task, bool selectionMode, bool selected, QWidget* parent)
    : LongPressTile(kLongPressMs, parent)
    , m_task(std::move(task))
    , m_selectionMode(selectionMode)
    , m_selected(selected)
{
    setObjectName(QStringLiteral("taskListTile"));

    // The margins of 12 and the spacer of 44 reserve the square that paintEvent() draws the circle
    // in, with the same numbers written there; change them together.
    auto* v = box::column(this, QMargins(12, 12, 12, 12), 10);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addItem(new QSpacerItem(44, 44, QSizePolicy::Fixed, QSizePolicy::Fixed)); // the type circle is painted here
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    const QString titleText = m_task.title.isEmpty() ? QStringLiteral("Untitled Task") : m_task.title;
    QLabel* title = profile::label(titleText, 16, 600, tokens::kTextOnSurface, this);
    title->setObjectName(QStringLiteral("taskTileTitle"));
    // Zero minimum width and the Ignored policy let a long title shrink and be elided rather than
    // widen the tile.
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setToolTip(plainToolTip(titleText));
    profile::elide(title);
    titleRow->addWidget(title, 1);
    // A finished task gets the mark in place of the due text, even if it has a due date. A
    // missing, empty or unreadable date leaves the place bare.
    if (showsCompletionMark(m_task.status)) {
        QWidget* mark
            = profile::tile(QStringLiteral("check"), 18, 12, tokens::kWhite, QColor::fromRgba(kTaskTileGreen), 9);
        mark->setObjectName(QStringLiteral("taskTileDone"));
        mark->setParent(this);
        titleRow->addWidget(mark);
    } else if (m_task.dueDate && !m_task.dueDate->isEmpty()) {
        // Text without a UTC offset is read as local time; secsTo() compares instants, so it can
        // still be set against the UTC clock.
        const QDateTime due = QDateTime::fromString(*m_task.dueDate, Qt::ISODateWithMs);
        if (due.isValid()) {
            QLabel* ago = profile::label(elapsedText(due, app_clock::nowUtc()), 12, 400, kTaskTileGrey, this);
            ago->setObjectName(QStringLiteral("taskTileDue"));
            titleRow->addWidget(ago);
        }
    }
    titleRow->addWidget(new MaterialIcon(QStringLiteral("chevron_right"), 18, QColor::fromRgba(kTaskTileGrey), this));
    lines->addLayout(titleRow);
    if (m_task.assignedToDetail) {
        auto* who = new QHBoxLayout;
        who->setSpacing(2);
        who->addWidget(profile::label(QStringLiteral("Assigned: "), 12, 400, kTaskTileGrey, this));
        QLabel* name = profile::label(m_task.assignedToDetail->name, 12, 600, tokens::kTextOnSurface, this);
        name->setObjectName(QStringLiteral("taskTileAssignee"));
        name->setMinimumWidth(0);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        profile::elide(name);
        who->addWidget(name, 1);
        lines->addLayout(who);
    }
    top->addLayout(lines, 1);
    v->addLayout(top);

    auto* pills = new TaskTilePillRow(this);
    QPointer<TaskController> c(controller);
    const qint64 id = m_task.id;
    // Captures by reference because it runs only inside the constructor; onChanged outlives that
    // and copies what it needs.
    const auto makeDropdown = [&](bool status) {
        PriorityDropdown::Options o;
        o.options = status ? &controller->options.statusOptions : &controller->options.priorityOptions;
        o.value = status ? m_task.status : m_task.priority;
        o.placeholder = status ? QStringLiteral("To Do") : QStringLiteral("Low");
        o.labelPrefix = status ? QStringLiteral("Status") : QStringLiteral("Priority");
        o.maxMenuHeight = 250;
        o.enabled = !m_selectionMode;
        const QString current = status ? m_task.status : m_task.priority;
        // The comparison is with the value the tile was built with, so picking that one again
        // sends no request.
        o.onChanged = [c, id, status, current](const QString& value) {
            if (!c || value == current)
                return;
            c->lifetime().start(taskTileQuickChange(c, id, status, value));
        };
        auto* d = new PriorityDropdown(std::move(o), pills);
        d->setObjectName(status ? QStringLiteral("taskTileStatus") : QStringLiteral("taskTilePriority"));
        // Presses on a pill now fall to the row behind it and, unhandled there, on to the tile.
        if (m_selectionMode)
            d->setAttribute(Qt::WA_TransparentForMouseEvents);
        return d;
    };
    m_status = makeDropdown(true);
    m_priority = makeDropdown(false);
    pills->setPills(m_status, m_priority);
    v->addWidget(pills);

    // This has to follow the creation of the last child, since findChildren() sees just those that
    // exist now. The drop-downs and their inner widgets are left out, or they could not be opened.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != pills && w != m_status && w != m_priority && !m_status->isAncestorOf(w)
            && !m_priority->isAncestorOf(w))
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TaskListTile::~TaskListTile() = default;

// Limits are tested on unrounded values, smallest first, and the number is rounded afterwards:
// 47.9 hours is "a day", 50 hours (2.08 days) "2 days", 100 days (100 / 30 = 3.33) "3 months".
// Rounding can reach the limit itself, so 23.6 hours reads "24 hours".
QString TaskListTile::elapsedText(const QDateTime& due, const QDateTime& now)
{
    // A day still ahead reads the same way forwards: "in 3 days".
    const qint64 signedSeconds = due.secsTo(now);
    // secsTo() is positive when the due time has passed. Zero counts as passed and gives "a moment
    // ago".
    const bool ahead = signedSeconds < 0;
    const double seconds = double(ahead ? -signedSeconds : signedSeconds);
    const double minutes = seconds / 60, hours = minutes / 60, days = hours / 24;
    const auto n = [](double x) { return QString::number(qint64(std::llround(x))); };
    QString phrase;
    if (seconds < 45)
        phrase = QStringLiteral("a moment");
    else if (seconds < 90)
        phrase = QStringLiteral("a minute");
    else if (minutes < 45)
        phrase = n(minutes) + QStringLiteral(" minutes");
    else if (minutes < 90)
        phrase = QStringLiteral("about an hour");
    else if (hours < 24)
        phrase = n(hours) + QStringLiteral(" hours");
    else if (hours < 48)
        phrase = QStringLiteral("a day");
    else if (days < 30)
        phrase = n(days) + QStringLiteral(" days");
    else if (days < 60)
        phrase = QStringLiteral("about a month");
    else if (days < 365)
        phrase = n(days / 30) + QStringLiteral(" months");
    else if (days < 730)
        phrase = QStringLiteral("about a year");
    else
        phrase = n(days / 365) + QStringLiteral(" years");
    return ahead ? QStringLiteral("in ") + phrase : phrase + QStringLiteral(" ago");
}

bool TaskListTile::showsCompletionMark(const QString& status)
{
    return status == QLatin1String("COMPLETED") || status == QLatin1String("completed");
}

QString TaskListTile::typeIconName(const QString& taskType)
{
    const QString key = taskTileTypeKey(taskType);
    return valueFor(key,
        { { u"call", QStringLiteral("call") }, { u"email", QStringLiteral("mail_outline") },
            { u"whatsapp", QStringLiteral("chat") } },
        QStringLiteral("assignment"));
}

// A type outside the three known keys, an empty one included, gets amber, just as typeIconName()
// gives it "assignment".
tokens::Colour TaskListTile::typeColor(const QString& taskType)
{
    const QString key = taskTileTypeKey(taskType);
    if (key == QLatin1String("call") || key == QLatin1String("email"))
        return kTaskTileBlue;
    if (key == QLatin1String("whatsapp"))
        return kTaskTileGreen;
    return tokens::kLogAmber;
}

void TaskListTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the pen of width 1 on pixel centres, so the border is not cut by
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor border = QColor::fromRgba(kTaskTileGrey);
    border.setAlphaF(0.15);
    p.setPen(QPen(border, 1));
    QColor fill = Qt::white;
    // The translucent blue replaces the white instead of covering it, so what lies behind a
    // selected tile shows through.
    if (m_selected) {
        fill = QColor::fromRgba(kTaskTileBlue);
        fill.setAlphaF(0.08);
    }
    p.setBrush(fill);
    p.drawRoundedRect(box, 4, 4);
    // An inset of 11 on each side leaves 22 by 22 for the icon.
    const QRectF circle(12, 12, 44, 44);
    p.setPen(Qt::NoPen);
    // Unselected rows show the check too, blue on a pale tint; selection turns it white on blue.
    if (m_selectionMode) {
        p.setBrush(m_selected ? QColor::fromRgba(kTaskTileBlue) : QColor::fromRgba(tokens::kBrandBlueTint));
        p.drawEllipse(circle);
        icons::paint(p, circle.adjusted(11, 11, -11, -11), QStringLiteral("check"),
            m_selected ? QColor(Qt::white) : QColor::fromRgba(kTaskTileBlue));
        return;
    }
    QColor tint = QColor::fromRgba(typeColor(m_task.taskType));
    // Alpha runs to 255, so 20 is about 8% of the type's colour, under an icon in the full colour.
    tint.setAlpha(20);
    p.setBrush(tint);
    p.drawEllipse(circle);
    icons::paint(p, circle.adjusted(11, 11, -11, -11), typeIconName(m_task.taskType),
        QColor::fromRgba(typeColor(m_task.taskType)));
}
