/*
 * Shows one task read-only, with Edit and Delete, in the compact layout. The page keeps just the
 * task's id and looks the task up in the controller's loaded rows on each rebuild, so it follows
 * edits and turns into "Task not found" when the row disappears. Changes to the rows or to the
 * status and priority options queue a rebuild, which replaces the whole body of the scroll area.
 * Long notes are first shown clipped, then measured once laid out, which decides whether the
 * toggle appears. Deleting leaves the page first and runs on the controller's lifetime.
 */
#include "pages/task/compact/task_detail_screen.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "models/task/task_texts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/task/widget/task_list_tile.h"
#include "utils/methods.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kTaskDetailGrey = tokens::kSecondaryGrey;
constexpr tokens::Colour kTaskDetailBlue = tokens::kBrandBlue;
constexpr tokens::Colour kTaskDetailRed = tokens::kDestructiveRed;

// Gives the text of a string entry. A missing key or a value of another type, such as a number or
// null, counts as empty.
QString taskDetailText(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v && v->is_string() ? json::displayText(*v) : QString();
}

// A bordered white card with a column layout already installed. Callers fetch that layout with a
// static cast to QVBoxLayout, so it must remain a column.
QWidget* taskDetailCard(QWidget* parent)
{
    // The style is bound to the object name, so the border and background stay on the card and do
    // not spread to the widgets inside it.
    auto* card = styledBox(QStringLiteral("taskDetailCard"),
        QStringLiteral("#taskDetailCard { background: white; border: 1px solid %1; border-radius: 8px; }")
            .arg(tokens::css(tokens::kBorderGrey)),
        parent);
    box::column(card, QMargins(12, 4, 12, 4), 0);
    return card;
}

// An icon, a grey label and the value on the right, with a thin line below.
QWidget* taskDetailRow(const QString& icon, const QString& label, QWidget* value, bool divider, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("taskDetailRow:") + label);
    auto* v = box::column(row, QMargins(0, 0, 0, 0), 0);
    auto* h = box::row(nullptr, QMargins(0, 12, 0, 12), 8);
    h->addWidget(new MaterialIcon(icon, 18, QColor::fromRgba(kTaskDetailGrey), row));
    h->addWidget(profile::label(label, 13, 500, kTaskDetailGrey, row));
    // The value arrives without a parent and is adopted by the row here, so it is deleted together
    // with the row.
    value->setParent(row);
    // The stretch between label and value is what pushes the value to the right edge.
    h->addStretch(1);
    h->addWidget(value, 0, Qt::AlignRight);
    v->addLayout(h);
    if (divider)
        v->addWidget(profile::rule(tokens::kBorderGrey));
    return row;
}

// Made without a parent: the caller has to pass it to taskDetailRow() or a layout, which takes it
// over.
QLabel* taskDetailValue(const QString& text, tokens::Colour color, const char* name)
{
    QLabel* l = profile::label(text, 13, 600, color);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Deletes the task and reports a failure. It knows nothing of the screen, which has been left by
// the time the answer comes, and so takes just the controller and the id.
QCoro::Task<> taskDetailDelete(QPointer<TaskController> c, qint64 id)
{
    if (!c)
        co_return;
    const bool deleted = co_await c->selection.deleteTask(id);
    // A successful delete says nothing. If the controller went away during the wait, there is no
    // reason text left to read and nothing is said either.
    if (!c || deleted)
        co_return;
    const QString reason = c->failureText.peek();
    customSnackBar(reason.isEmpty() ? QStringLiteral("Failed to delete task") : reason, ToastType::failed);
}

} // namespace

// The page's state. `notesExpanded` and `notesOverflow` live here and not in the body, so expanded
// notes stay expanded when a change elsewhere rebuilds the page.
struct TaskDetailScreen::Private {
    TaskDetailScreen* q = nullptr;
    QPointer<TaskController> c;
    std::optional<qint64> taskId;
    bool notesExpanded = false;
    // Has three states: empty until the notes are measured for the first time, then true if they
    // are taller than the clip and false if they fit.
    std::optional<bool> notesOverflow;
    QPushButton* edit = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* body = nullptr;
    // Null while the body shows no notes. It is reset with the body and is the sign that
    // `notesToggle` may be used.
    AppHtmlView* notes = nullptr;
    QPushButton* notesToggle = nullptr;
    bool queued = false;
    // Declared last and so destroyed first, before the members that the change callbacks use.
    core::Lifetime lifetime;

    // Looks the task up by id among the loaded rows and returns a copy. A missing controller, a
    // missing id and a row that is not loaded all give no task.
    std::optional<Task> current() const
    {
        if (!c || !taskId)
            return std::nullopt;
        for (const Task& t : c->list.tasks.state.rows.peek())
            if (t.id == *taskId)
                return t;
        return std::nullopt;
    }

    // Used for changes from the controller. The `queued` flag goes with the request, so that
    // changes arriving together need not each rebuild the page.
    void queue()
    {
        queueOnce(queued, q, [this] { rebuild(); });
    }

    void applyNotesClip()
    {
        if (!notes)
            return;
        // Full height applies when the user expanded the notes or when they are known to fit.
        // Before the first measurement neither holds, so the notes start clipped and the toggle
        // stays hidden.
        const bool full = notesExpanded || (notesOverflow && !*notesOverflow);
        if (full)
            notes->setMaximumHeight(QWIDGETSIZE_MAX);
        else
            notes->setMaximumHeight(kNotesClipHeight);
        notesToggle->setVisible(notesOverflow.value_or(false));
        notesToggle->setText(notesExpanded ? QStringLiteral("View less") : QStringLiteral("View more"));
    }

    // Measured once the notes have their width: taller than the clip overflows.
    void measureNotes()
    {
        // The timer that calls this may fire after a rebuild that left no notes, so they are
        // checked again.
        if (!notes)
            return;
        const bool overflow = notes->heightForWidth(notes->width()) > kNotesClipHeight;
        // An empty state differs from both true and false, so the first measurement is always
        // applied; later ones only when the answer changes.
        if (notesOverflow != overflow) {
            notesOverflow = overflow;
            applyNotesClip();
        }
    }

    // Shows a value in the style of the form's dropdown, disabled so that it cannot be changed
    // here. The fallback text is the placeholder for a value that has none to show.
    QWidget* pill(const core::RxList<DropdownOptionModel>& options, const QString& value, const QString& fallback,
        int maxWidth, const char* name)
    {
        PriorityDropdown::Options o;
        // Passed by address, so the list has to be one that lives on, as the controller's does,
        // and not a temporary.
        o.options = &options;
        o.value = value;
        o.placeholder = fallback;
        o.enabled = false;
        auto* p = new PriorityDropdown(std::move(o));
        p->setObjectName(QString::fromLatin1(name));
        p->setMaximumWidth(maxWidth);
        return p;
    }

    // Makes the body anew from the current task. Widgets of the old body must not be used
    // afterwards, which is why `notes` is cleared together with it.
    void rebuild()
    {
        if (body) {
            body->hide();
            body->deleteLater();
            body = nullptr;
            notes = nullptr;
        }
        // A copy that lasts for this call. Handlers connected below must not refer to it and take
        // what they need by value.
        const std::optional<Task> task = current();
        edit->setVisible(task.has_value());
        body = new QWidget;
        body->setObjectName(QStringLiteral("taskDetailBody"));
        body->setAutoFillBackground(false);
        auto* v = box::column(body, QMargins(16, 16, 16, 24), 12);
        // Reached for an unknown id, and also when the task leaves the rows while the page is
        // open. The Edit button has been hidden above, as there is nothing to edit.
        if (!task) {
            QLabel* none = profile::label(QStringLiteral("Task not found"), 15, 500, kTaskDetailGrey, body);
            none->setObjectName(QStringLiteral("taskNotFound"));
            none->setAlignment(Qt::AlignCenter);
            v->addStretch(1);
            v->addWidget(none);
            v->addStretch(1);
            scroll->setWidget(body);
            return;
        }
        const Task& t = *task;
        QLabel* title = profile::label(t.title, 18, 700, tokens::kTextOnSurface, body);
        title->setObjectName(QStringLiteral("taskDetailTitle"));
        title->setWordWrap(true);
        v->addWidget(title);
        auto* pills = new QHBoxLayout;
        pills->setSpacing(8);
        pills->addWidget(pill(c->options.statusOptions, t.status, QStringLiteral("To Do"), 90, "taskDetailStatus"));
        pills->addWidget(pill(c->options.priorityOptions, t.priority, QStringLiteral("Low"), 70, "taskDetailPriority"));
        auto* type = styledBox(QStringLiteral("taskDetailType"),
            QStringLiteral("#taskDetailType { background: %1; border-radius: 12px; }")
                .arg(tokens::css(tokens::kBadgeGrey)),
            body);
        auto* th = box::row(type, QMargins(8, 3, 10, 3), 4);
        th->addWidget(new MaterialIcon(
            TaskListTile::typeIconName(t.taskType), 14, QColor::fromRgba(tokens::kTextStandard), type));
        QLabel* typeText = profile::label(task_text::formatLabel(t.taskType), 12, 500, tokens::kTextStandard, type);
        typeText->setObjectName(QStringLiteral("taskDetailTypeText"));
        th->addWidget(typeText);
        pills->addWidget(type);
        pills->addStretch(1);
        v->addLayout(pills);

        QWidget* first = taskDetailCard(body);
        // The cast relies on the column layout that taskDetailCard() installs.
        auto* fv = static_cast<QVBoxLayout*>(first->layout());
        if (t.assignedToDetail) {
            auto* who = new QWidget;
            auto* wh = box::row(who, QMargins(0, 0, 0, 0), 6);
            CircularCommonWidget::Options avatar;
            avatar.name = t.assignedToDetail->name;
            avatar.radius = 12;
            wh->addWidget(new CircularCommonWidget(avatar, who));
            wh->addWidget(taskDetailValue(t.assignedToDetail->name, tokens::kTextOnSurface, "taskDetailAssignee"));
            fv->addWidget(
                taskDetailRow(QStringLiteral("person_outline"), QStringLiteral("Assigned To"), who, true, first));
        }
        // The date is optional text, so both a missing and an empty one leave the row out.
        if (t.dueDate && !t.dueDate->isEmpty())
            fv->addWidget(taskDetailRow(QStringLiteral("calendar_today"), QStringLiteral("Due Date"),
                taskDetailValue(formatDateTimeReadable(*t.dueDate), tokens::kTextOnSurface, "taskDetailDue"), true,
                first));
        fv->addWidget(taskDetailRow(QStringLiteral("notifications_none"), QStringLiteral("Reminder"),
            taskDetailValue(task_text::reminderDisplayLabel(t.reminder), tokens::kTextOnSurface, "taskDetailReminder"),
            true, first));
        // The reminder and repeat rows are there for each task, so this one is the last in the
        // card and needs no line below it.
        fv->addWidget(taskDetailRow(QStringLiteral("loop"), QStringLiteral("Repeat"),
            taskDetailValue(task_text::repeatText(t), kTaskDetailGrey, "taskDetailRepeat"), false, first));
        v->addWidget(first);

        // True as soon as one of the kinds has an entry, even one without a usable name;
        // associationText() then gives its general label.
        bool anyLink = false;
        for (int k = 0; k < AssociateWith::KindCount; ++k)
            anyLink = anyLink || !t.associateWith.lists[k].empty();
        QStringList tagNames;
        // Tags without a text name are left out, so no empty chip appears.
        for (const json::Object& tag : t.tags) {
            const QString name = taskDetailText(tag, "tag_name");
            if (!name.isEmpty())
                tagNames.append(name);
        }
        if (anyLink || !t.tags.isEmpty()) {
            QWidget* second = taskDetailCard(body);
            auto* sv = static_cast<QVBoxLayout*>(second->layout());
            if (anyLink) {
                const QString linked = associationText(t);
                QLabel* value = taskDetailValue(linked, kTaskDetailBlue, "taskDetailLinks");
                // One line: cut to the room beside the label, the whole text as the tooltip.
                value->setText(shown_text::elided(value->fontMetrics(), linked, Qt::ElideRight, 150));
                value->setToolTip(plainToolTip(linked));
                // The line below is drawn only when a tags row follows.
                sv->addWidget(taskDetailRow(
                    QStringLiteral("business"), QStringLiteral("Associated With"), value, !tagNames.isEmpty(), second));
            }
            if (!tagNames.isEmpty()) {
                auto* chips = new QWidget;
                auto* ch = box::row(chips, QMargins(0, 0, 0, 0), 4);
                for (const QString& name : tagNames) {
                    QLabel* chip = profile::label(name, 11, 500, tokens::kTextStandard, chips);
                    chip->setObjectName(QStringLiteral("taskDetailTag"));
                    chip->setStyleSheet(
                        QStringLiteral("QLabel { background: %1; border-radius: 10px; padding: 2px 8px; }")
                            .arg(tokens::css(tokens::kQuietFill)));
                    ch->addWidget(chip);
                }
                sv->addWidget(
                    taskDetailRow(QStringLiteral("local_offer"), QStringLiteral("Tags"), chips, false, second));
            }
            v->addWidget(second);
        }

        if (!t.notes.isEmpty()) {
            QWidget* card = taskDetailCard(body);
            card->setObjectName(QStringLiteral("taskDetailCard"));
            auto* nv = static_cast<QVBoxLayout*>(card->layout());
            nv->setContentsMargins(12, 12, 12, 12);
            nv->setSpacing(8);
            nv->addWidget(profile::label(QStringLiteral("NOTES"), 12, 700, kTaskDetailGrey, card));
            notes = new AppHtmlView(t.notes, {}, card);
            notes->setObjectName(QStringLiteral("taskDetailNotes"));
            nv->addWidget(notes);
            notesToggle = new QPushButton(card);
            notesToggle->setObjectName(QStringLiteral("taskDetailNotesToggle"));
            notesToggle->setFlat(true);
            notesToggle->setCursor(Qt::PointingHandCursor);
            notesToggle->setStyleSheet(
                QStringLiteral("QPushButton { border: none; color: %1; font-weight: 600; text-align: left; }")
                    .arg(tokens::css(tokens::kBrandBlue)));
            QObject::connect(notesToggle, &QPushButton::clicked, q, [this] {
                notesExpanded = !notesExpanded;
                applyNotesClip();
            });
            nv->addWidget(notesToggle, 0, Qt::AlignLeft);
            v->addWidget(card);
            // Applies what is known so far: nothing on the first build, the last measurement on a
            // rebuild. This avoids showing long notes at full height for a moment.
            applyNotesClip();
            // The notes get their real width only after the body is in the scroll area and laid
            // out, so measuring waits for the event loop. With `q` as context the call is dropped
            // if the screen goes first.
            QTimer::singleShot(0, q, [this] { measureNotes(); });
        }

        auto* remove = styledButton(QStringLiteral("Delete Task"), QStringLiteral("taskDetailDelete"),
            QStringLiteral("QPushButton { background: rgba(219, 0, 0, 20); color: %1;"
                           " border: none; border-radius: 8px; font-weight: 600; }")
                .arg(tokens::css(tokens::kDestructiveRed)),
            body);
        remove->setMinimumHeight(44);
        auto* bin = new MaterialIcon(QStringLiteral("delete_outline"), 18, QColor::fromRgba(kTaskDetailRed), remove);
        // The icon lies on top of the button as its child, and without this it would swallow
        // clicks meant for the button.
        bin->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centred by hand for the button's minimum height: (44 - 18) / 2 = 13.
        bin->move(12, 13);
        const qint64 id = t.id;
        // The handler holds the guarded controller and the id, not the task or the page.
        QPointer<TaskController> ctrl = c;
        QObject::connect(remove, &QPushButton::clicked, q, [ctrl, id] {
            if (!ctrl)
                return;
            // The screen goes at once; a failure is told over the list.
            core::Navigator::instance().back();
            // Started on the controller's lifetime because the page has just been left; on the
            // page's own lifetime the delete could end with it.
            ctrl->lifetime().start(taskDetailDelete(ctrl, id));
        });
        v->addWidget(remove);
        QLabel* created = profile::label(
            QStringLiteral("Created on ") + formatDateDdMmmYyyy(t.createdOn), 12, 400, kTaskDetailGrey, body);
        created->setObjectName(QStringLiteral("taskDetailCreated"));
        created->setAlignment(Qt::AlignCenter);
        v->addWidget(created);
        v->addStretch(1);
        // Set once the layout is filled, and it passes ownership of the body to the scroll area.
        scroll->setWidget(body);
    }
};

// Prepares the bar, the scroll area and the subscriptions, then builds the first body. A null
// controller is allowed: nothing is subscribed and the page says that the task was not found.
TaskDetailScreen::TaskDetailScreen(TaskController* controller, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("taskDetailScreen"));
    d->q = this;
    d->c = controller;
    d->taskId = taskIdOf(arguments);
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->edit = styledButton(QStringLiteral("Edit"), QStringLiteral("taskDetailEdit"),
        QStringLiteral("QPushButton { border: none; color: %1; font-weight: 600; }")
            .arg(tokens::css(tokens::kBrandBlue)));
    d->edit->setFlat(true);
    connect(d->edit, &QPushButton::clicked, this, [this] {
        // Looked up at the click, so the form opens with the task as it is now and not as it was
        // when the page opened. A task that is gone makes the click do nothing.
        if (const std::optional<Task> t = d->current())
            core::Navigator::instance().to(QStringLiteral("/add-new-task"), argumentsFor(*t));
    });
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Task Details");
    bar.centerTitle = true;
    bar.showBackButton = true;
    bar.actions = { d->edit };
    auto* appBar = new CustomAppBar(std::move(bar), this);
    appBar->setObjectName(QStringLiteral("taskDetailBar"));
    v->addWidget(appBar);
    d->scroll = clearScroll(this, QStringLiteral("taskDetailScroll"));
    v->addWidget(d->scroll, 1);
    // The options are watched as well as the rows, since the status and priority pills are drawn
    // from them and they may load after the page opens.
    if (controller) {
        const auto onChange = [this](const auto&) { d->queue(); };
        core::onAnyChange(d->lifetime, onChange, controller->list.tasks.state.rows, controller->options.statusOptions,
            controller->options.priorityOptions);
    }
    // The first build is made directly, so the page has its content before it is shown.
    d->rebuild();
}

// Defined here, where Private is complete, as the unique pointer needs for deleting it.
TaskDetailScreen::~TaskDetailScreen() = default;

// Accepts either a whole Task or just its id under the "task" key. The id may be a number or
// numeric text, so 42 and "42" both give 42, while 0, -3, "abc" and a missing argument give
// nothing.
std::optional<qint64> TaskDetailScreen::taskIdOf(const QVariant& arguments)
{
    const QVariant task = arguments.toMap().value(QStringLiteral("task"));
    if (task.metaType() == QMetaType::fromType<Task>())
        return task.value<Task>().id;
    bool ok = false;
    const qint64 id = task.toLongLong(&ok);
    if (ok && id > 0)
        return id;
    return std::nullopt;
}

// Packs the task under the key that taskIdOf() and the task form read, so the same map opens
// either page.
QVariantMap TaskDetailScreen::argumentsFor(const Task& task)
{
    return { { QStringLiteral("task"), QVariant::fromValue(task) } };
}

// Sums up the links as the first name and the number of others, going through the kinds in order:
// one contact "Blue Cafe" and two deals give "Blue Cafe +2". A single name stands alone, and no
// usable name gives the general label.
QString TaskDetailScreen::associationText(const Task& task)
{
    QStringList names;
    for (int k = 0; k < AssociateWith::KindCount; ++k)
        for (const json::Value& entry : task.associateWith.lists[k]) {
            // Checked before get_object() below, which expects an object; entries of another type
            // are skipped and not counted.
            if (!entry.is_object())
                continue;
            QString name = taskDetailText(entry.get_object(), "name");
            // Records without a "name" text are shown by their "last_name".
            if (name.isEmpty())
                name = taskDetailText(entry.get_object(), "last_name");
            name = name.trimmed();
            if (!name.isEmpty())
                names.append(name);
        }
    if (names.isEmpty())
        return QStringLiteral("Associated With");
    if (names.size() == 1)
        return names.first();
    return names.first() + QStringLiteral(" +") + QString::number(names.size() - 1);
}

// Paints the grey behind the cards; the body does not fill its own background, so this shows
// through between them.
void TaskDetailScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kScreenGrey));
}
