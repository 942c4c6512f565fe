/*
 * Builds the one-row form that adds a task or subtask inline: a title field, five chips, Save and
 * Cancel. The values live in the controller's form, not in the widget; chips open a popup, menu or
 * date picker that writes back there, and refresh() pulls the result into labels and the Save
 * state. What the widget keeps itself is the optional parent id and the set of fields picked by
 * hand. Popups and pickers can outlive the composer, so their callbacks hold guarded pointers and
 * test them first.
 */
#include "pages/task/widget/task_inline_composer.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/task_controller.h"
#include "pages/task/task_form_choices.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/locale_format.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A chip of the composer: icon, optional label, tooltip.
class TaskComposerChip : public QWidget {
public:
    // The name becomes the object name suffix by which TaskInlineComposer::chip() finds the widget
    // again. The closing setLabel({}) gives the chip its icon-only width before it is laid out.
    TaskComposerChip(QString name, QString icon, QString tooltip, std::function<void()> action, QWidget* parent)
        : QWidget(parent)
        , m_icon(std::move(icon))
        , m_action(std::move(action))
    {
        setObjectName(QStringLiteral("composerChip_") + name);
        setToolTip(plainToolTip(tooltip));
        setFixedHeight(30);
        setCursor(Qt::PointingHandCursor);
        setLabel({});
    }
    // Fixes the width from the trimmed label, so the row reflows on each change. A blank label
    // gives a 32 px icon square; text 60 px wide gives 10 + 15 + 66 + 10 = 101. Text counts for at
    // most 110 px, which caps a chip at 151.
    void setLabel(const QString& label)
    {
        m_label = label.trimmed();
        const QFont f = dt::font(12.5, 600);
        const int text = m_label.isEmpty() ? 0 : std::min(110, QFontMetrics(f).horizontalAdvance(m_label)) + 6;
        setFixedWidth(m_label.isEmpty() ? 32 : 10 + 15 + text + 10);
        update();
    }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 6, Qt::white, dt::c(tokens::kBorderGrey), 1);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal ix = m_label.isEmpty() ? (width() - 15) / 2.0 : 10;
        icons::paint(p, QRectF(ix, (height() - 15) / 2.0, 15, 15), m_icon, dt::c(tokens::kSecondaryGrey));
        if (!m_label.isEmpty()) {
            const QFont f = dt::font(12.5, 600);
            p.setFont(f);
            p.setPen(dt::c(tokens::kTextOnSurface));
            // Uses the same numbers as setLabel(): text starts 21 px after the icon's left edge
            // and 10 px stay free on the right. A 101 px chip leaves 101 - 10 - 31 = 60 px, just
            // the measured text. Change both places together, as well as the 110 px elide limit.
            p.drawText(QRect(int(ix) + 21, 0, width() - int(ix) - 31, height()), Qt::AlignVCenter | Qt::AlignLeft,
                shown_text::elided(QFontMetrics(f), m_label, Qt::ElideRight, 110));
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_action)
            m_action();
    }

private:
    QString m_icon;
    QString m_label;
    std::function<void()> m_action;
};

// A value with no matching option is shown as it is, so a picked chip doesn't go blank when the
// option list lacks it.
QString taskComposerLabelFor(const QList<DropdownOptionModel>& options, const QString& value)
{
    for (const DropdownOptionModel& o : options)
        if (o.value == value)
            return o.label;
    return value;
}

} // namespace

// Case-insensitive substring match; a blank query matches everyone. The email is searched only
// when the name is empty, so a named user can't be found by email.
bool taskAssigneeMatches(const TaskAssignee& user, const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    const QString text = !user.name.isEmpty() ? user.name : user.email;
    return text.toLower().contains(q);
}

// Same name-then-email order as taskAssigneeMatches(), but the "Unknown" fallback is display only:
// typing it doesn't find a user who has neither.
QString taskAssigneeLabel(const TaskAssignee& user)
{
    return !user.name.isEmpty() ? user.name : !user.email.isEmpty() ? user.email : QStringLiteral("Unknown");
}

// Returns a card without a parent, to be shown by the caller in a DtOverlayRoute, since a pick
// closes it through closeOf(). The user list is copied into the callbacks, so later changes to the
// source don't reach an open popup.
QWidget* createTaskAssigneePopup(const QList<TaskAssignee>& users, std::function<void(const TaskAssignee&)> onPick)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("taskAssigneePopup"));
    dtFillBackground(card, Qt::white);
    card->setFixedWidth(300);
    card->setMaximumHeight(320);
    auto* col = box::column(card, QMargins(8, 8, 8, 8));
    auto* search = new QLineEdit(card);
    search->setObjectName(QStringLiteral("taskAssigneeSearch"));
    search->setPlaceholderText(QStringLiteral("Search\u2026"));
    col->addWidget(search);
    auto* list = new QListWidget(card);
    list->setObjectName(QStringLiteral("taskAssigneeList"));
    list->setFrameShape(QFrame::NoFrame);
    col->addWidget(list);
    auto fill = [list, users](const QString& query) {
        list->clear();
        for (int i = 0; i < users.size(); ++i)
            if (taskAssigneeMatches(users.at(i), query)) {
                auto* item = new QListWidgetItem(taskAssigneeLabel(users.at(i)), list);
                // Stores the index into the full list, because filtering shifts the rows: if only
                // users 2 and 5 match, they sit in rows 0 and 1 but still carry 2 and 5.
                item->setData(Qt::UserRole, i);
            }
    };
    fill(QString());
    QObject::connect(search, &QLineEdit::textChanged, list, fill);
    QObject::connect(list, &QListWidget::itemClicked, card, [card, users, onPick](QListWidgetItem* item) {
        // Copied out before the close, as the item belongs to the list inside the card. onPick
        // runs last, with the popup already told to close.
        const TaskAssignee chosen = users.at(item->data(Qt::UserRole).toInt());
        DtOverlayRoute::closeOf(card);
        if (onPick)
            onPick(chosen);
    });
    search->setFocus();
    return card;
}

// The parent id decides the object name and placeholder here and is handed on by save(); an empty
// one means a top-level task.
TaskInlineComposer::TaskInlineComposer(TaskController* ctrl, std::optional<qint64> parentId, QWidget* parent)
    : QWidget(parent)
    , m_ctrl(ctrl)
    , m_parentId(parentId)
{
    setObjectName(parentId ? QStringLiteral("subtaskComposer") : QStringLiteral("taskComposer"));
    dtFillBackground(this, dt::c(tokens::kSurfaceMuted));
    setFixedHeight(46);
    auto* row = box::row(this, QMargins(16, 8, 16, 8), 0);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("composerTitle"));
    m_title->setFrame(false);
    m_title->setPlaceholderText(parentId ? QStringLiteral("Subtask name") : QStringLiteral("Task name"));
    dt::bindText(m_title, &ctrl->form.composerTitleInput);
    row->addWidget(m_title);
    row->addSpacing(8);
    QPointer<TaskInlineComposer> self(this);
    struct ChipSpec {
        const char* name;
        const char* icon;
        const char* tip;
    };
    // Each name serves as object name suffix and as the key in the click handler and refresh().
    // The last three are also the field names passed to task_form, so a rename has to cover all of
    // these.
    const ChipSpec specs[] = { { "assignee", "person_outline", "Assignee" }, { "due", "calendar_today", "Due date" },
        { "priority", "outlined_flag", "Priority" }, { "status", "check_circle_outline", "Status" },
        { "type", "radio_button_unchecked", "Task type" } };
    for (const ChipSpec& s : specs) {
        const QString name = QString::fromLatin1(s.name);
        auto* chip = new TaskComposerChip(
            name, QString::fromLatin1(s.icon), QString::fromLatin1(s.tip),
            [self, name] {
                if (!self)
                    return;
                if (name == u"assignee")
                    self->openAssigneePopup();
                else if (name == u"due")
                    self->openDueDatePicker();
                else
                    self->openOptionMenu(name);
            },
            this);
        m_chips.append(chip);
        row->addWidget(chip);
        row->addSpacing(6);
    }
    // Adds to the 6 px left after the last chip, giving 12 px on both sides of the divider.
    row->addSpacing(6);
    row->addWidget(dt::verticalDivider(this));
    row->addSpacing(12);
    m_save = styledButton(QStringLiteral("Save"), QStringLiteral("composerSave"),
        QStringLiteral("QPushButton{background:%1;color:white;font-weight:700;border:none;"
                       "border-radius:6px;padding:0 14px;}QPushButton:disabled{background:%2;}")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kPrimaryDisabled)),
        this);
    m_save->setMinimumHeight(32);
    connect(m_save, &QPushButton::clicked, this, [self] {
        if (self)
            self->save();
    });
    row->addWidget(m_save);
    row->addSpacing(4);
    // Only asks the form to close the composer; the widget doesn't hide or delete itself.
    auto* cancel = new CustomTextButton(
        QStringLiteral("Cancel"),
        [c = QPointer<TaskController>(ctrl)] {
            if (c)
                c->form.closeTaskComposer();
        },
        this);
    cancel->setObjectName(QStringLiteral("composerCancel"));
    row->addWidget(cancel);
    row->addStretch(1);
    // Enter doesn't pass through the Save button, so its disabled state can't block it; save()
    // repeats the checks for this reason.
    connect(m_title, &QLineEdit::returnPressed, this, [self] {
        if (self)
            self->save();
    });
    connect(&ctrl->form.composerTitleInput, &TextEditingController::textChanged, this, [this] { refresh(); });
    // Priority, status and type aren't watched here, as pickOption() refreshes after setting them.
    for (core::RxNotifier* n : { ctrl->form.creatingTask.notifier(), ctrl->form.formDueDate.notifier(),
             ctrl->form.formAssigneeLabel.notifier() })
        connect(n, &core::RxNotifier::changed, this, [this] { refresh(); });
    // Read once for the first layout; later column widths have to come in through setTitleWidth().
    setTitleWidth(ctrl->list.titleColumnWidth.peek());
    refresh();
    // The widget isn't shown yet while its constructor runs, so focus waits for the event loop. By
    // then it may be gone or hidden, hence both tests.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->isVisible())
                self->m_title->setFocus();
        },
        Qt::QueuedConnection);
}

TaskInlineComposer::~TaskInlineComposer() = default;

// Takes off the 8 px spacing that follows the field, so the chips start where the title column
// ends: 260 gives a 252 px field. Narrow columns stop at 40 px.
void TaskInlineComposer::setTitleWidth(double width)
{
    m_title->setFixedWidth(std::max(40, int(width) - 8));
}

// Null when no chip has that name.
QWidget* TaskInlineComposer::chip(const QString& name) const
{
    return findChild<QWidget*>(QStringLiteral("composerChip_") + name);
}

QString TaskInlineComposer::chipLabel(const QString& name) const
{
    // The unchecked cast relies on the "composerChip_" prefix being used for TaskComposerChip
    // widgets alone.
    auto* c = static_cast<TaskComposerChip*>(chip(name));
    return c ? c->label() : QString();
}

// Recomputes everything from the form, so it can be called after any change and in any order.
void TaskInlineComposer::refresh()
{
    const bool busy = m_ctrl->form.creatingTask.peek();
    m_save->setEnabled(!busy && !m_ctrl->form.composerTitleInput.text().trimmed().isEmpty());
    m_save->setText(busy ? QStringLiteral("\u2026") : QStringLiteral("Save"));
    auto set = [this](const char* name, const QString& label) {
        if (auto* c = static_cast<TaskComposerChip*>(chip(QString::fromLatin1(name))))
            c->setLabel(label);
    };
    set("assignee", m_ctrl->form.formAssigneeLabel.peek().value_or(QString()));
    const auto due = m_ctrl->form.formDueDate.peek();
    set("due", due ? locale_format::formatShort(due->date(), u"MMM d") : QString());
    // These fields show a label only once picked in this composer. A value already in the form
    // leaves the chip as a bare icon.
    for (const char* field : { "priority", "status", "type" }) {
        const QString f = QString::fromLatin1(field);
        set(field,
            m_picked.contains(f)
                ? taskComposerLabelFor(task_form::options(m_ctrl, f), task_form::value(m_ctrl, f).peek())
                : QString());
    }
}

// The value and the picked mark must both be set before refresh(), which reads the two together.
void TaskInlineComposer::pickOption(const QString& field, const QString& value)
{
    task_form::value(m_ctrl, field) = value;
    m_picked.insert(field);
    refresh();
}

void TaskInlineComposer::pickAssigneeEntry(const TaskAssignee& user)
{
    m_ctrl->form.selectAssignee(user);
    refresh();
}

// The field must name an existing chip, since the menu is anchored to it and placed 4 px below.
void TaskInlineComposer::openOptionMenu(const QString& field)
{
    QWidget* anchor = chip(field);
    QList<DtMenuItem> items;
    for (const DropdownOptionModel& o : task_form::options(m_ctrl, field)) {
        DtMenuItem item;
        item.text = o.label;
        item.value = o.value;
        item.height = 40;
        item.font = dt::font(13, 400);
        items.append(item);
    }
    DtMenuOptions options;
    options.offsetY = anchor->height() + 4;
    DtMenu* menu = DtMenu::open(anchor, items, options);
    if (!menu)
        return;
    QPointer<TaskInlineComposer> self(this);
    connect(menu, &DtMenu::picked, this, [self, field](const QVariant& value) {
        if (self)
            self->pickOption(field, value.toString());
    });
}

void TaskInlineComposer::openAssigneePopup()
{
    QPointer<TaskInlineComposer> self(this);
    QWidget* card = createTaskAssigneePopup(m_ctrl->options.assignableUsers.peek(), [self](const TaskAssignee& user) {
        if (self)
            self->pickAssigneeEntry(user);
    });
    OverlayOptions options;
    options.barrierOpacity = 0;
    // Taken once as a global point, so the placement callback needs no pointer back to the
    // composer.
    const QPoint anchor = mapToGlobal(QPoint(0, height() + 4));
    options.placement = [anchor](const QRect& area, QWidget* content) {
        OverlayHost* host = OverlayHost::instance();
        QPoint at = host ? host->mapFromGlobal(anchor) : QPoint(120, 160);
        // The width always comes out at 300 and the height between 120 and 320: a hint of 260x90
        // becomes 300x120.
        const QSize size = content->sizeHint().expandedTo(QSize(300, 120)).boundedTo(QSize(300, 320));
        // Keeps the popup inside the area: with a right edge of 1279, x stops at 979. The inner
        // max keeps the upper bound from dropping below the lower one, which std::clamp requires,
        // when the area is smaller than the popup.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
        return QRect(at, size);
    };
    DtOverlayRoute* route = DtOverlayRoute::push(card, options);
    Q_UNUSED(route);
}

// Offers 1 January of last year up to 1 January five years ahead, opening on the current due date
// or else today.
void TaskInlineComposer::openDueDatePicker()
{
    QPointer<TaskInlineComposer> self(this);
    QPointer<TaskController> c(m_ctrl);
    const int year = app_clock::today().year();
    const QDate initial = c->form.formDueDate.peek() ? c->form.formDueDate.peek()->date() : app_clock::today();
    auto task = showAppDatePicker(QDate(year - 1, 1, 1), initial, QDate(year + 5, 1, 1));
    // No day means nothing was chosen, and the earlier due date stays. A chosen day is stored as
    // midnight; the chip follows through the formDueDate notifier.
    QCoro::connect(std::move(task), this, [c](std::optional<QDate> day) {
        if (c && day)
            c->form.formDueDate = QDateTime(*day, QTime(0, 0));
    });
}

// Does nothing for a blank title or while a creation is running, so repeated Enter presses don't
// start a second one.
void TaskInlineComposer::save()
{
    if (m_ctrl->form.composerTitleInput.text().trimmed().isEmpty() || m_ctrl->form.creatingTask.peek())
        return;
    // Started on the controller's lifetime rather than the composer's, as the composer may close
    // before the save ends.
    m_ctrl->lifetime().start(m_ctrl->form.saveInlineTaskOnly(m_parentId));
}
