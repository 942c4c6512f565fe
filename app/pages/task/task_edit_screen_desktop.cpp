/*
 * Shows the desktop page for creating or editing a task, as a view over the form kept in a
 * TaskController. The constructor fetches that controller, prefills or clears its form, starts
 * loading users and tags, and only then builds the widgets. Clicks and menu choices write to the
 * form, and the form's notifiers call refresh(), which redraws the boxes from it, so a box is not
 * set directly by the code that handles its click. The title and notes inputs write their text to
 * the form as it is typed. Saving passes the form to task_form::save with closePage() as the
 * callback.
 */
#include "pages/task/task_edit_screen_desktop.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/task/task_edit_fields.h"
#include "pages/task/task_form_choices.h"
#include "pages/task/widget/task_group_table.h"
#include "pages/task/widget/task_inline_composer.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include "models/task/task_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Makes a blank box of fixed height. Its text and colours come from refresh(), so a box added to
// the page stays empty until refresh() handles its key.
QPushButton* taskEditBox(const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFixedHeight(36);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Replaces the whole style sheet on each call. The arrow is looked up as a child each time, so it
// must be added before the box is styled; build() therefore adds the arrows before its closing
// refresh().
void taskEditStyle(QPushButton* b, QRgb bg, QRgb fg)
{
    // A box that opens a list leaves room for its arrow.
    const int right = b->findChild<QWidget*>(QStringLiteral("dropArrow")) ? task_edit_fields::kDropArrowRoom : 10;
    // Each arg() call fills the lowest numbers still open, so the order matters: %1 the border, %2
    // and %3 the two colours, %4 the right padding. QColor::name() gives #rrggbb, so an alpha in
    // bg or fg is dropped.
    b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:0 %4px 0 10px;border:1px solid %1;"
                                    "border-radius:6px;background:%2;color:%3;font-size:13px;font-weight:600;}")
                         .arg(tokens::css(tokens::kBorderGrey))
                         .arg(QColor::fromRgba(bg).name(), QColor::fromRgba(fg).name())
                         .arg(right));
}

// Stacks a small caption over a control. Without a caption a fixed gap takes its place, so that
// the control stays about level with its captioned neighbours in the same grid row, as the repeat
// check box does beside the reminder box.
QWidget* taskEditCell(const QString& label, QWidget* control, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* col = box::column(cell, QMargins(0, 0, 0, 0), 6);
    if (!label.isEmpty())
        col->addWidget(dt::label(label, 11, 600, tokens::kSecondaryGrey, cell));
    else
        col->addSpacing(19);
    col->addWidget(control);
    return cell;
}

} // namespace

// The page's state and widget wiring. What the user chooses lives in the controller's form, not
// here.
struct TaskEditScreenDesktop::Private {
    TaskEditScreenDesktop* q = nullptr;
    // Not owned by the page and can be deleted before it, hence the null checks in code that runs
    // later.
    QPointer<TaskController> ctrl;
    // The task being edited, or empty for a new one. save() takes the id from it to decide between
    // the two.
    std::optional<Task> task;
    // The text of the tags input belongs to the page; the tags already picked are kept by the
    // controller.
    TextEditingController tagsInput;
    // Controls by short key, such as "status", "due" or "save". refresh() casts the entries to
    // fixed types without checking, so a key must keep the widget type that build() stores under
    // it.
    QHash<QString, QWidget*> fields;
    TaskAssociatedField* associated = nullptr;
    TaskTagsField* tags = nullptr;
    // Holds the form subscriptions made in build(). Declared last, it is destroyed before the
    // other members, which refresh() reads.
    core::Lifetime lifetime;

    // Redraws every box from the form. It needs all the keys it looks up to be in `fields`, so
    // build() calls it only after the whole page is put together. Any further form value shown
    // here also needs its notifier in the list at the end of build(), or the box will go stale.
    void refresh()
    {
        if (!ctrl)
            return;
        for (const char* f : { "status", "priority", "type" }) {
            const QString field = QString::fromLatin1(f);
            auto* b = static_cast<QPushButton*>(fields.value(field));
            const QString value = task_form::value(ctrl, field).peek();
            const DropdownOptionModel* match = nullptr;
            for (const DropdownOptionModel& o : task_form::options(ctrl, field))
                if (o.value == value) {
                    match = &o;
                    break;
                }
            // Without a matching option, for instance before the options have loaded, the raw
            // value is made readable instead: "in_progress" shows as "In Progress". The option
            // lists are watched too, so the proper label replaces it once they change.
            b->setText((match ? match->label : humanise(value)));
            // The 0 is only a filler: without a match, status and priority use their own fallback
            // colours below, and the type box takes no option colour at all.
            const QRgb optionColor = match ? match->color().rgba() : 0;
            if (field == u"status")
                taskEditStyle(b, tokens::kHighlightYellow, match ? optionColor : tokens::kChipAmberText);
            else if (field == u"priority")
                taskEditStyle(b, tokens::kWhite, match ? optionColor : tokens::kFlatRed);
            else
                taskEditStyle(b, tokens::kWhite, tokens::kTextOnSurface);
        }
        auto* assignee = static_cast<QPushButton*>(fields.value(QStringLiteral("assignee")));
        const QString name = ctrl->form.formAssigneeName.peek().value_or(QString());
        assignee->setText((name.isEmpty() ? QStringLiteral("Select Assignee") : name));
        taskEditStyle(assignee, tokens::kWhite, name.isEmpty() ? tokens::kDisabledText : tokens::kTextOnSurface);
        // One value feeds both the date and the time box, so they are either both filled or both
        // show their placeholders.
        const auto due = ctrl->form.formDueDate.peek();
        // Fixed to English, so that month names and AM/PM do not follow the system language: 14:30
        // on 3 May shows as "03-May-" with the year, and "02:30 PM".
        const QLocale en(QLocale::English);
        auto* date = static_cast<QPushButton*>(fields.value(QStringLiteral("due")));
        date->setText(due ? en.toString(due->date(), QStringLiteral("dd-MMM-yyyy")) : QStringLiteral("dd-mmm-yyyy"));
        taskEditStyle(date, tokens::kWhite, due ? tokens::kTextOnSurface : tokens::kDisabledText);
        auto* time = static_cast<QPushButton*>(fields.value(QStringLiteral("time")));
        time->setText(due ? en.toString(due->time(), QStringLiteral("hh:mm AP")) : QStringLiteral("--:-- --"));
        taskEditStyle(time, tokens::kWhite, due ? tokens::kTextOnSurface : tokens::kDisabledText);
        auto* reminder = static_cast<QPushButton*>(fields.value(QStringLiteral("reminder")));
        // Stays "None" when the form's code is not in the list; the form's value itself is left as
        // it is.
        QString shown = QStringLiteral("None");
        for (const auto& [code, label] : reminderCodes())
            if (code == ctrl->form.formReminder.peek())
                shown = label;
        reminder->setText(shown);
        taskEditStyle(reminder, tokens::kWhite, tokens::kTextOnSurface);
        // This does not loop: setChecked() emits toggled only when the state changes. After a
        // user's click the form already equals the box, so nothing more is emitted.
        static_cast<QCheckBox*>(fields.value(QStringLiteral("repeat")))->setChecked(ctrl->form.formRepeats.peek());
        auto* saveButton = static_cast<QPushButton*>(fields.value(QStringLiteral("save")));
        // Creating and updating have separate flags; either one disables the button, which keeps a
        // second click from starting another save.
        const bool busy = ctrl->form.creatingTask.peek() || ctrl->form.updatingTask.peek();
        saveButton->setEnabled(!busy);
        saveButton->setText(busy ? QStringLiteral("\u2026") : QStringLiteral("Save"));
    }

    // Opens the options of "status", "priority" or "type" under their box. The item carries the
    // option's value, not its label, and the pick goes through pickOption() to the form, whose
    // change then redraws the box.
    void openOptions(const QString& field)
    {
        QList<DtMenuItem> items;
        for (const DropdownOptionModel& o : task_form::options(ctrl, field)) {
            DtMenuItem item;
            item.text = o.label;
            item.value = o.value;
            item.dot = o.color();
            items.append(item);
        }
        DtMenuOptions options;
        options.matchAnchorWidth = true;
        DtMenu* menu = DtMenu::open(fields.value(field), items, options);
        // The menu may not open, and then there is nothing to connect to.
        if (!menu)
            return;
        QObject::connect(
            menu, &DtMenu::picked, q, [this, field](const QVariant& v) { q->pickOption(field, v.toString()); });
    }

    void openReminders()
    {
        QList<DtMenuItem> items;
        for (const auto& [code, label] : reminderCodes()) {
            DtMenuItem item;
            item.text = label;
            item.value = code;
            items.append(item);
        }
        DtMenuOptions options;
        options.matchAnchorWidth = true;
        DtMenu* menu = DtMenu::open(fields.value(QStringLiteral("reminder")), items, options);
        if (menu)
            QObject::connect(menu, &DtMenu::picked, q, [this](const QVariant& v) { q->pickReminder(v.toString()); });
    }

    // Runs on the controller's lifetime, not the page's, so the page may be closed while it waits
    // for the users or for the dialog.
    QCoro::Task<> pickAssignee()
    {
        // Kept in the coroutine itself, so it stays readable after the page is gone. It must be
        // tested before `ctrl`, which is a member and dies with the page; this holds after each
        // co_await.
        QPointer<TaskEditScreenDesktop> guard(q);
        co_await ctrl->options.loadAssignableUsersOnce();
        if (!guard || !ctrl)
            co_return;
        if (!ctrl->options.assignableUsersLoaded.peek()) {
            // Nobody to offer but for a reason: say it, open no empty dialog.
            customSnackBar(ctrl->options.assignableUsersError.peek(), ToastType::failed);
            co_return;
        }
        // Empty when the dialog was closed without saving, and then the form keeps its assignee.
        const std::optional<TaskAssignee> user
            = co_await showTaskAssigneeDialog(ctrl, ctrl->form.formAssigneeId.peek());
        if (!guard || !ctrl || !user)
            co_return;
        // A user without a name is shown by email, so the box does not fall back to "Select
        // Assignee" after a pick.
        const QString name = !user->name.isEmpty() ? user->name : user->email;
        ctrl->form.formAssigneeId = user->id;
        ctrl->form.formAssigneeLabel = name;
        // Of the three values set here, only this one is watched by the page, so it is the one
        // that redraws the box. Setting it last means the id and label are already in place by
        // then.
        ctrl->form.formAssigneeName = name;
    }

    // Creates the widgets, registers them in `fields`, wires them to the form and ends with the
    // first refresh(). The form must be prefilled or cleared beforehand, because the notes are
    // copied from it only once.
    void build()
    {
        q->setObjectName(QStringLiteral("taskEditScreenDesktop"));
        auto* outer = box::column(q, QMargins(0, 0, 0, 0), 0);
        auto* bar = new QWidget(q);
        dtFillBackground(bar, Qt::white);
        auto* head = box::row(bar, QMargins(24, 12, 24, 12));
        auto* title = new QLineEdit(bar);
        title->setObjectName(QStringLiteral("taskEditTitle"));
        title->setFrame(false);
        title->setPlaceholderText(QStringLiteral("Untitled task"));
        title->setFont(dt::font(18, 700));
        dt::bindText(title, &ctrl->form.formTitleInput);
        fields.insert(QStringLiteral("title"), title);
        head->addWidget(title, 1);
        // The callbacks below test this pointer, so one that runs after the page is deleted does
        // nothing.
        QPointer<TaskEditScreenDesktop> guard(q);
        auto* close = new CustomTextButton(
            QStringLiteral("Close"),
            [guard] {
                if (guard)
                    guard->closePage();
            },
            bar);
        close->setObjectName(QStringLiteral("taskEditClose"));
        fields.insert(QStringLiteral("close"), close);
        head->addWidget(close);
        auto* save = new QPushButton(QStringLiteral("Save"), bar);
        save->setObjectName(QStringLiteral("taskEditSave"));
        save->setMinimumSize(90, 36);
        save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;font-weight:700;border:none;"
                                           "border-radius:6px;}QPushButton:disabled{background:%2;}")
                                .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kPrimaryDisabled)));
        QObject::connect(save, &QPushButton::clicked, q, [guard] {
            if (guard)
                guard->save();
        });
        fields.insert(QStringLiteral("save"), save);
        head->addWidget(save);
        outer->addWidget(bar);
        outer->addWidget(dt::horizontalDivider(q));

        // Only the body scrolls; the bar with the title, Close and Save stays in place above it.
        auto* scroll = clearScroll(q, QString(), ScrollSideways::AsNeeded);
        auto* body = new QWidget(scroll);
        auto* grid = new QGridLayout(body);
        grid->setContentsMargins(24, 20, 24, 24);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(18);
        for (int col = 0; col < 4; ++col)
            grid->setColumnStretch(col, 1);
        // Adds one box to the four-column grid. The name serves both as the key in `fields` and,
        // behind "taskEdit_", as the object name, so "due" is found as "taskEdit_due".
        auto box = [&](const char* name, const char* label, int row, int col, std::function<void()> onClick) {
            QPushButton* b = taskEditBox(QStringLiteral("taskEdit_") + QString::fromLatin1(name), body);
            fields.insert(QString::fromLatin1(name), b);
            QObject::connect(b, &QPushButton::clicked, q, std::move(onClick));
            grid->addWidget(taskEditCell(QString::fromLatin1(label), b, body), row, col);
        };
        box("status", "STATUS", 0, 0, [this] { openOptions(QStringLiteral("status")); });
        box("priority", "PRIORITY", 0, 1, [this] { openOptions(QStringLiteral("priority")); });
        box("assignee", "ASSIGNEE", 0, 2, [this] { ctrl->lifetime().start(pickAssignee()); });
        box("type", "TASK TYPE", 0, 3, [this] { openOptions(QStringLiteral("type")); });
        for (const char* list : { "status", "priority", "assignee", "type" })
            task_edit_fields::addDropArrow(static_cast<QPushButton*>(fields.value(QString::fromLatin1(list))));
        // The picker opens on the current due day, or on today when none is set. Closing it
        // without a choice gives no day and leaves the form unchanged.
        box("due", "DUE DATE", 1, 0, [this, guard] {
            const QDate initial
                = ctrl->form.formDueDate.peek() ? ctrl->form.formDueDate.peek()->date() : app_clock::today();
            QCoro::connect(
                showAppDatePicker(QDate(2000, 1, 1), initial, QDate(2100, 1, 1)), q, [guard](std::optional<QDate> day) {
                    if (guard && day)
                        guard->pickDueDate(*day);
                });
        });
        // Starts from the due time, or from the current time when there is no due date yet.
        box("time", "TIME", 1, 1, [this, guard] {
            const QTime initial
                = ctrl->form.formDueDate.peek() ? ctrl->form.formDueDate.peek()->time() : app_clock::now().time();
            QCoro::connect(showAppTimePicker(initial), q, [guard](std::optional<QTime> t) {
                if (guard && t)
                    guard->pickDueTime(*t);
            });
        });
        box("reminder", "REMINDER", 1, 2, [this] { openReminders(); });
        task_edit_fields::addDropArrow(static_cast<QPushButton*>(fields.value(QStringLiteral("reminder"))));
        auto* repeat = new DtCheckBox(QStringLiteral("Set to repeat"), body);
        repeat->setFixedHeight(36);
        repeat->setObjectName(QStringLiteral("taskEdit_repeat"));
        QObject::connect(repeat, &QCheckBox::toggled, q, [this](bool on) {
            if (ctrl)
                ctrl->form.formRepeats = on;
        });
        fields.insert(QStringLiteral("repeat"), repeat);
        grid->addWidget(taskEditCell(QString(), repeat, body), 1, 3);

        // The page, not the scrolling body, is the panel host: a child widget is clipped to its
        // parent, so inside the body a long result list would be cut off at the edge of the scroll
        // area. The tags field below gets the same host.
        associated = new TaskAssociatedField(ctrl, q, body);
        // Two columns: the kind box and the search both fit, the search's
        // hint whole, at the smallest window.
        grid->addWidget(taskEditCell(QStringLiteral("ASSOCIATED WITH"), associated, body), 2, 0, 1, 2, Qt::AlignTop);
        tags = new TaskTagsField(ctrl, &tagsInput, q, body);
        fields.insert(QStringLiteral("tags"), tags->input());
        grid->addWidget(taskEditCell(QStringLiteral("TAGS"), tags, body), 2, 2, 1, 2, Qt::AlignTop);
        auto* notes = new QPlainTextEdit(body);
        notes->setObjectName(QStringLiteral("taskEdit_notes"));
        notes->setPlaceholderText(QStringLiteral("Add notes\u2026"));
        notes->setMinimumHeight(120);
        notes->setMaximumHeight(240);
        // The page's boxes' outline, radius and inset, not the platform's frame.
        notes->setStyleSheet(QStringLiteral("QPlainTextEdit{border:1px solid %1;border-radius:6px;background:white;"
                                            "padding:6px 8px;font-size:13px;color:%2;}"
                                            "QPlainTextEdit:focus{border-color:%3;}")
                                 .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextOnSurface),
                                     tokens::css(tokens::kBrandBlue)));
        // Filled before textChanged is connected, so the first text is not written back to the
        // form. From then on text flows only from this box to the form; a later change of the
        // form's notes does not appear here.
        notes->setPlainText(ctrl->form.formNotesInput.text());
        QPointer<TaskController> c(ctrl);
        QObject::connect(notes, &QPlainTextEdit::textChanged, q, [c, notes] {
            if (c)
                c->form.formNotesInput.setText(notes->toPlainText(), true);
        });
        fields.insert(QStringLiteral("notes"), notes);
        grid->addWidget(taskEditCell(QStringLiteral("NOTES"), notes, body), 3, 0, 1, 4);
        // An empty row below the notes takes the spare height, so the rows above keep their size
        // in a tall window.
        grid->setRowStretch(4, 1);
        scroll->setWidget(body);
        outer->addWidget(scroll, 1);

        // Everything that makes the boxes redraw. The option lists are included because labels and
        // colours can arrive after the page is built; the assignee is watched by name only.
        for (core::RxNotifier* n :
            { ctrl->form.formStatus.notifier(), ctrl->form.formPriority.notifier(), ctrl->form.formTaskType.notifier(),
                ctrl->form.formAssigneeName.notifier(), ctrl->form.formDueDate.notifier(),
                ctrl->form.formReminder.notifier(), ctrl->form.formRepeats.notifier(),
                ctrl->options.chosenTagNames.notifier(), ctrl->form.creatingTask.notifier(),
                ctrl->form.updatingTask.notifier(), ctrl->options.statusOptions.notifier(),
                ctrl->options.priorityOptions.notifier(), ctrl->options.taskTypeOptions.notifier() })
            core::onChange(n, lifetime, [this] { refresh(); });
        refresh();
    }
};

TaskEditScreenDesktop::TaskEditScreenDesktop(std::optional<Task> task, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // Must be set before build(), which uses it as the parent of the widgets and as the context of
    // the connections.
    d->q = this;
    d->task = std::move(task);
    // Registered like a binding would (it closes with the session's routes),
    // not for the whole run: a sign-out must not keep the last user's tasks.
    core::ServiceLocator::instance().lazyPut<TaskController>();
    // Needs the registration above. As the page does not create the controller itself, the form is
    // explicitly prefilled or cleared next, so nothing from an earlier use shows up.
    d->ctrl = core::find<TaskController>();
    if (d->task)
        d->ctrl->form.prefillFromTask(*d->task);
    else
        d->ctrl->form.clearTaskForm();
    // Both loads run on the controller's lifetime and are not waited for, so the page appears at
    // once. pickAssignee() awaits the users again before it offers them.
    d->ctrl->lifetime().start(d->ctrl->options.loadAssignableUsersOnce());
    d->ctrl->lifetime().start(d->ctrl->options.fetchAllTaskTags());
    d->build();
}

// Defined here because destroying the unique_ptr needs the complete Private type.
TaskEditScreenDesktop::~TaskEditScreenDesktop() = default;

TaskController* TaskEditScreenDesktop::controller() const
{
    return d->ctrl;
}

TaskAssociatedField* TaskEditScreenDesktop::associatedField() const
{
    return d->associated;
}

TaskTagsField* TaskEditScreenDesktop::tagsField() const
{
    return d->tags;
}

// Returns nullptr for an unknown key. "tags" gives the line edit inside the tags field, not the
// field itself.
QWidget* TaskEditScreenDesktop::field(const QString& name) const
{
    return d->fields.value(name);
}

// Gives the text a user sees. Push buttons answer with their own text; "tagChips" and "associated"
// are not keys in `fields` but are put together here. Other names, including the title and notes
// inputs, give an empty string.
QString TaskEditScreenDesktop::shownText(const QString& name) const
{
    if (auto* b = qobject_cast<QPushButton*>(field(name)))
        return b->text();
    if (name == u"tagChips") {
        const QStringList chips = d->tags->chipTexts();
        return chips.isEmpty() ? QStringLiteral("No tags") : chips.join(QStringLiteral("  \u2022  "));
    }
    if (name == u"associated") {
        QStringList linked;
        // Collects the linked names of all kinds, not just the kind now selected, so the text can
        // read as the button label followed by ": A, B".
        for (int k = 0; k < AssociateWith::KindCount; ++k)
            linked.append(d->ctrl->form.linkedNames[k].peek());
        return d->ctrl->form.associatedButtonLabel()
            + (linked.isEmpty() ? QString() : QStringLiteral(": ") + linked.join(QStringLiteral(", ")));
    }
    return {};
}

// Accepts only a value found among the field's current options; anything else leaves the form as
// it was.
void TaskEditScreenDesktop::pickOption(const QString& field, const QString& value)
{
    for (const DropdownOptionModel& o : task_form::options(d->ctrl, field))
        if (o.value == value) {
            task_form::value(d->ctrl, field) = o.value;
            return;
        }
}

void TaskEditScreenDesktop::pickDueDate(const QDate& day)
{
    d->ctrl->form.formDueDate = QDateTime(day, QTime(0, 0));
}

// Keeps the due day and replaces its time, dropping the seconds. With no due date the day becomes
// today, so picking 14:30 on an empty form fills the date box as well.
void TaskEditScreenDesktop::pickDueTime(const QTime& time)
{
    const auto due = d->ctrl->form.formDueDate.peek();
    const QDate day = due ? due->date() : app_clock::today();
    d->ctrl->form.formDueDate = QDateTime(day, QTime(time.hour(), time.minute()));
}

void TaskEditScreenDesktop::pickReminder(const QString& code)
{
    d->ctrl->form.formReminder = code;
}

// Passes the id of the task being edited, or no id for a new task.
void TaskEditScreenDesktop::save()
{
    const std::optional<qint64> editing = d->task ? std::optional<qint64>(d->task->id) : std::nullopt;
    task_form::save(d->ctrl, editing, this, [this] { closePage(); });
}

// Leaves the page through the navigation controller; when none is registered this does nothing.
void TaskEditScreenDesktop::closePage()
{
    if (core::isRegistered<DesktopNavController>())
        core::find<DesktopNavController>()->pop();
}

// Turns a stored value into a label: "in_progress" becomes "In Progress" and "to-do" becomes "To
// Do". Only first letters change, and an empty value gives "Select".
QString TaskEditScreenDesktop::humanise(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("Select");
    QString spaced = value;
    spaced.replace(u'_', u' ').replace(u'-', u' ');
    // Skipping empty parts collapses doubled separators and guarantees that each word has the
    // first character read below.
    QStringList words = spaced.split(u' ', Qt::SkipEmptyParts);
    for (QString& w : words)
        w[0] = w[0].toUpper();
    return words.join(u' ');
}

// Pairs of stored code and label, in menu order. The list is built on first use and kept for the
// whole run, so the returned reference stays valid.
const QList<std::pair<QString, QString>>& TaskEditScreenDesktop::reminderCodes()
{
    // The menu names "none" its own way; the other labels are the task table's.
    static const QList<std::pair<QString, QString>> codes = [] {
        QList<std::pair<QString, QString>> out { { QStringLiteral("none"), QStringLiteral("None") } };
        for (const char* code :
            { "on_time", "5_min_before", "15_min_before", "30_min_before", "1_hour_before", "1_day_before" })
            out.append({ QString::fromLatin1(code), task_text::reminderDisplayLabel(QString::fromLatin1(code)) });
        return out;
    }();
    return codes;
}

// Fills the area behind the child widgets; the top bar covers its part with its own white.
void TaskEditScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kShellBackground));
}

// The parent owns the returned page; without a parent the caller must delete it.
QWidget* createTaskEditScreenDesktop(std::optional<Task> task, QWidget* parent)
{
    return new TaskEditScreenDesktop(std::move(task), parent);
}
