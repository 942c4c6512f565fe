/*
 * Builds the compact create-or-edit form for a task and keeps it in step with the shared
 * TaskController. Values live in the controller: pickers, date fields and the checkbox write to
 * it, text fields are bound to its inputs, and its notifiers lead back to sync(), rebuildLinks(),
 * rebuildTags() and rebuildTagPanel(), which redraw the widgets. The constructor first fills or
 * clears the controller's form, then builds the widgets, then subscribes, then runs each redraw
 * once; the redraws use widgets made by buildForm(), so that order matters. Pickers are coroutines
 * started on the screen's lifetime, and they check the controller again after each wait. Saving
 * goes through submit(), for the button and for save() alike.
 */
#include "pages/task/compact/add_task_screen.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/task_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/task/compact/add_task_choosers.h"
#include "pages/task/task_form_choices.h"
#include "utils/app_clock.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include "core/required_rule.h"
#include "models/task/task_texts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Takes every widget out of `layout` and off its parent at once; each is
// deleted later.
void addTaskClear(QLayout* layout)
{
    // takeAt() hands the item over to the caller and gives null once the layout is empty, which
    // ends the loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Detached at once because associationChips() reads the direct children of the chip
            // box; a chip merely waiting for deletion would still be counted there.
            w->setParent(nullptr);
            // Deferred because a chip's or tag row's own click can lead to this rebuild, and the
            // widget must outlive the handler that is still running.
            w->deleteLater();
        }
        // Deleting the layout item leaves its widget alone, so the two are released separately.
        delete item;
    }
}

// The reminder codes paired with their labels, in the order the sheet offers them. Built on the
// first call and kept for the life of the program, so callers may hold the reference.
const QList<std::pair<QString, QString>>& addTaskReminders()
{
    static const QList<std::pair<QString, QString>> codes = [] {
        QList<std::pair<QString, QString>> out;
        for (const char* code : { "none", "30m", "1h", "1d", "1w" })
            out.append({ QString::fromLatin1(code), task_text::reminderDisplayLabel(QString::fromLatin1(code)) });
        return out;
    }();
    return codes;
}

// Gives the label of a code, or the code itself when it is not in the list, so a stored reminder
// outside the offered five still shows something.
QString addTaskReminderLabel(const QString& code)
{
    for (const auto& [c, label] : addTaskReminders())
        if (c == code)
            return label;
    return code;
}

// Upper-cases the first letter and lowers the rest, so "weekly" and "WEEKLY" both give "Weekly".
// Empty text comes back as it is.
QString addTaskCapitalised(const QString& s)
{
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1).toLower();
}

// The first option with this value gives the label. An empty result means there is none, and
// callers test for that: sync() falls back to the picker's hint, pickOption() to the raw value.
QString addTaskOptionLabel(const QList<DropdownOptionModel>& options, const QString& value)
{
    for (const DropdownOptionModel& o : options)
        if (o.value == value)
            return o.label;
    return {};
}

QString addTaskUserLabel(const TaskAssignee& u)
{
    // The name comes first, then the email, then "Unknown", so a row in the sheet is never blank.
    QString shown = !u.name.isEmpty() ? u.name : !u.email.isEmpty() ? u.email : QStringLiteral("Unknown");
    if (u.id == Session::userId)
        shown += QStringLiteral("  \u2022 Myself");
    return shown;
}

// The kit's picker chevron, as the pickers above the tags end in.
QIcon addTaskArrow()
{
    QPixmap pm(20, 20);
    // A new pixmap holds undefined pixels, so it is cleared before the icon is drawn over it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    icons::paint(p, QRectF(0, 0, 20, 20), QStringLiteral("keyboard_arrow_down"), tokens::color(tokens::kSecondaryGrey));
    // The painter has to let go of the pixmap before the icon takes its copy.
    p.end();
    return QIcon(pm);
}

// The scrolled page, which paints its own background. The scroll area stretches it to the
// viewport, so the fill also covers the room left below a short form.
class AddTaskPage : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
    }
};

// Chip prefixes indexed by AssociateWith::Kind. The order has to follow that enum, and a new kind
// needs an entry here, or its slot would be a null pointer.
constexpr const char* kAddTaskChipPrefixes[AssociateWith::KindCount]
    = { "Contact", "Leads", "Deals", "Teams", "Partners" };

} // namespace

// The screen's state. The widget pointers do not own anything: the widgets belong to their Qt
// parents. They are null until buildForm() has run, so the redraw methods must not be called
// before it.
struct AddTaskScreen::Private {
    AddTaskScreen* q = nullptr;
    // Guarded, because the controller is not owned here and may go first; the redraws and submit()
    // return early when it is null.
    QPointer<TaskController> ctrl;
    // Set when the form edits an existing task, empty when it creates one. submit() passes it on,
    // and the title is chosen from it.
    std::optional<qint64> editingId;
    QString title;
    AppForm* form = nullptr;
    compact_form::SaveAction save;
    // Widgets by the names that field() accepts. pickerNamed() casts what it finds here without a
    // check, so the names of the pickers must stay in step with sync().
    QHash<QString, QWidget*> fields;
    AppTextField* titleField = nullptr;
    QWidget* linkChips = nullptr;
    CustomPickerField* associate = nullptr;
    QWidget* tagChipBox = nullptr;
    QWidget* tagPanel = nullptr;
    QVBoxLayout* tagRows = nullptr;
    QLineEdit* tagSearch = nullptr;
    QWidget* repeatBlock = nullptr;
    AppDatePickerField* due = nullptr;
    AppDatePickerField* endsOn = nullptr;
    // Carries the notifier subscriptions and the picker coroutines, so both end with the screen.
    core::Lifetime lifetime;

    // Makes a picker and registers it in `fields` under `name`, with "addTask_" put before it as
    // the object name. The caller still has to add it to a layout, which gives it its parent.
    CustomPickerField* picker(const QString& name, const QString& hint, std::function<void()> onTap)
    {
        auto* f = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(onTap));
        f->setBorderRadius(8);
        f->setObjectName(QStringLiteral("addTask_") + name);
        fields.insert(name, f);
        return f;
    }

    // The name must be one that was given to picker(). The cast is unchecked, and an unknown name
    // gives null, which sync() would dereference.
    CustomPickerField* pickerNamed(const char* name) const
    {
        return static_cast<CustomPickerField*>(fields.value(QString::fromLatin1(name)));
    }

    // Shared by the status, type and priority pickers; any other `which` is treated as priority.
    // It is taken by value because the coroutine reads it again after the sheet has closed, when
    // the caller's string is gone.
    QCoro::Task<> pickOption(QString which)
    {
        // A guard of its own in the coroutine frame, so the code after the wait depends on neither
        // the screen nor a controller that may have been destroyed meanwhile.
        QPointer<TaskController> c(ctrl);
        // Plain ifs: GCC 12 mishandles a ?: of references in a coroutine.
        QList<DropdownOptionModel> options;
        QString sheetTitle;
        if (which == u"status") {
            options = c->options.statusOptions.peek();
            sheetTitle = QStringLiteral("Select Task Status");
        } else if (which == u"type") {
            options = c->options.taskTypeOptions.peek();
            sheetTitle = QStringLiteral("Select task type");
        } else {
            options = c->options.priorityOptions.peek();
            sheetTitle = QStringLiteral("Select Priority");
        }
        // The sheet works on the raw values and asks labelOf for the text to show, so what comes
        // back can be stored in the form directly.
        QList<QString> values;
        for (const DropdownOptionModel& o : options)
            values.append(o.value);
        // Every argument a named local: GCC 12 destroys some temporaries of a
        // co_await expression twice.
        std::function<QString(const QString&)> labelOf = [options](const QString& v) {
            // An option with an empty label is listed under its raw value instead of as a blank
            // row.
            const QString label = addTaskOptionLabel(options, v);
            return label.isEmpty() ? v : label;
        };
        const auto chosen = co_await CustomBottomSheet::showSingle<QString>(
            std::move(labelOf), std::move(values), std::move(sheetTitle));
        // A sheet closed without a choice gives no value, and the form keeps what it had.
        if (!c || !chosen)
            co_return;
        // Writing the form value is enough: its notifier runs sync(), which puts the label into
        // the picker.
        if (which == u"status")
            c->form.formStatus = *chosen;
        else if (which == u"type")
            c->form.formTaskType = *chosen;
        else
            c->form.formPriority = *chosen;
    }

    // Offers the assignable users, loading them first. The controller is checked after both waits,
    // the load and the sheet.
    QCoro::Task<> pickAssignee()
    {
        QPointer<TaskController> c(ctrl);
        co_await c->options.loadAssignableUsersOnce();
        if (!c)
            co_return;
        // The flag still being false after the load means there is no list to offer, which is
        // different from a list that loaded empty.
        if (!c->options.assignableUsersLoaded.peek()) {
            // Nobody to offer but for a reason: say it, open no empty sheet.
            customSnackBar(c->options.assignableUsersError.peek(), ToastType::failed);
            co_return;
        }
        // A copy, so the rows and the search below keep working on one list even if the
        // controller's changes while the sheet is open.
        const QList<TaskAssignee> users = c->options.assignableUsers.peek();
        SingleSheetOptions<TaskAssignee> o;
        o.heightFactor = 0.6;
        // Filters the copied list without another request. The email is searched just for users
        // without a name: someone listed by name is not found by typing their address. Blank text
        // gives back the whole list.
        o.onSearch = [users](QString text) -> QCoro::Task<std::optional<QList<TaskAssignee>>> {
            const QString needle = text.trimmed().toLower();
            QList<TaskAssignee> hits;
            for (const TaskAssignee& u : users) {
                const QString hay = (!u.name.isEmpty() ? u.name : u.email).toLower();
                if (needle.isEmpty() || hay.contains(needle))
                    hits.append(u);
            }
            co_return hits;
        };
        std::function<QString(const TaskAssignee&)> labelOf = &addTaskUserLabel;
        QList<TaskAssignee> items = users;
        QString title = QStringLiteral("Select Assignee");
        const auto chosen = co_await CustomBottomSheet::showSingle<TaskAssignee>(
            std::move(labelOf), std::move(items), std::move(title), std::move(o));
        if (c && chosen)
            c->form.selectAssignee(*chosen);
    }

    // Offers the reminder codes under their labels and stores the code, so the form holds "30m"
    // and not the text shown for it.
    QCoro::Task<> pickReminder()
    {
        QPointer<TaskController> c(ctrl);
        QList<QString> codes;
        for (const auto& [code, label] : addTaskReminders())
            codes.append(code);
        std::function<QString(const QString&)> labelOf = &addTaskReminderLabel;
        QString title = QStringLiteral("Select reminder");
        const auto chosen
            = co_await CustomBottomSheet::showSingle<QString>(std::move(labelOf), std::move(codes), std::move(title));
        if (c && chosen)
            c->form.formReminder = *chosen;
    }

    // The stored values are lower case and are capitalised for display only: choosing "Weekly"
    // stores "weekly".
    QCoro::Task<> pickFrequency()
    {
        QPointer<TaskController> c(ctrl);
        QList<QString> items;
        items << QStringLiteral("daily") << QStringLiteral("weekly") << QStringLiteral("monthly");
        std::function<QString(const QString&)> labelOf = &addTaskCapitalised;
        QString title = QStringLiteral("Repeat Frequency");
        const auto chosen
            = co_await CustomBottomSheet::showSingle<QString>(std::move(labelOf), std::move(items), std::move(title));
        if (c && chosen)
            c->form.formRepeatFrequency = *chosen;
    }

    // Adds a padded card to `column` and returns the layout inside it, which is where the caller
    // puts its fields.
    static QVBoxLayout* section(QVBoxLayout* column, const char* name)
    {
        auto* card = new QWidget;
        card->setObjectName(QString::fromLatin1(name));
        auto* fields = box::column(card, QMargins(16, 12, 16, 12), 6);
        column->addWidget(card);
        return fields;
    }

    // Creates the widgets of the form and returns the scroll area that holds them. It needs `q`,
    // `ctrl` and `form` to be set already, since it connects to the first, binds to the inputs of
    // the second and hands the third to the title field.
    QWidget* buildForm()
    {
        auto* page = new AddTaskPage;
        page->setObjectName(QStringLiteral("addTaskPage"));
        auto* column = box::column(page, QMargins(0, 0, 0, 24), 0);
        column->addWidget(dt::horizontalDivider(page));

        QVBoxLayout* first = section(column, "addTaskFirstSection");
        // The callbacks start their coroutine on `lifetime` instead of waiting for it, so a tap
        // returns at once while the sheet is open.
        compact_form::addCaptioned(first, QStringLiteral("Task Status"),
            picker(QStringLiteral("status"), QStringLiteral("Select task status"),
                [this] { lifetime.start(pickOption(QStringLiteral("status"))); }),
            8);
        compact_form::addCaptioned(first, QStringLiteral("Task Type"),
            picker(QStringLiteral("type"), QStringLiteral("Select task type"),
                [this] { lifetime.start(pickOption(QStringLiteral("type"))); }),
            8);
        compact_form::addCaptioned(first, QStringLiteral("Assignee"),
            picker(QStringLiteral("assignee"), QStringLiteral("Type to search..."),
                [this] { lifetime.start(pickAssignee()); }),
            8);
        compact_form::addCaptioned(first, QStringLiteral("Priority"),
            picker(QStringLiteral("priority"), QStringLiteral("Select Priority"),
                [this] { lifetime.start(pickOption(QStringLiteral("priority"))); }),
            8);
        AppTextField::Options t;
        // The field edits the controller's input object itself. That is why sync() has no line for
        // the title, and the same holds for the tag, times and notes fields.
        t.controller = &ctrl->form.formTitleInput;
        t.hintText = QStringLiteral("Enter task title");
        // Joins the field to the form that submit() validates. The tag, times and notes fields are
        // not given the form, so its validation does not cover them.
        t.form = form;
        t.borderRadius = 8;
        t.validator = requiredRule(QStringLiteral("Please enter task title"));
        titleField = new AppTextField(std::move(t));
        titleField->setObjectName(QStringLiteral("addTask_title"));
        fields.insert(QStringLiteral("title"), titleField);
        compact_form::addCaptioned(first, QStringLiteral("Title *"), titleField, 4);
        column->addWidget(dt::horizontalDivider(page));

        QVBoxLayout* second = section(column, "addTaskSecondSection");
        second->addWidget(fieldCaption(QStringLiteral("Associated With")));
        linkChips = new QWidget;
        linkChips->setObjectName(QStringLiteral("addTask_linkChips"));
        // The layout installs itself on the widget, and rebuildLinks() later fetches it through
        // linkChips->layout().
        new FlowLayout(linkChips, 6);
        second->addWidget(linkChips);
        // A picker as the form's others are: the kinds linked, or its hint, and the kit's chevron.
        associate = picker(QStringLiteral("associate"), QStringLiteral("Associated With"),
            [this] { lifetime.start(add_task_choosers::showAssociatedChooser(ctrl)); });
        second->addWidget(associate);
        second->addSpacing(8);
        second->addWidget(fieldCaption(QStringLiteral("Tags")));
        tagChipBox = new QWidget;
        tagChipBox->setObjectName(QStringLiteral("addTask_tagChips"));
        new FlowLayout(tagChipBox, 6);
        second->addWidget(tagChipBox);
        AppTextField::Options tagOptions;
        tagOptions.controller = &ctrl->options.tagInput;
        tagOptions.hintText = QStringLiteral("Search tags");
        tagOptions.borderRadius = 8;
        // Each edit searches again and opens the panel, so suggestions reappear while typing even
        // after the arrow closed them.
        tagOptions.onChanged = [this](const QString& text) {
            ctrl->options.searchTaskTags(text);
            ctrl->options.tagSuggestionsOpen = true;
        };
        // A known tag typed in any case is taken; an unknown name is no tag and stays typed.
        tagOptions.onFieldSubmitted = [this](const QString&) {
            // Enter takes the tag only if the controller knows it. On success the text is cleared
            // and the panel closed; otherwise both stay, so the name can be corrected.
            if (ctrl->options.chooseTagByName(ctrl->options.tagInput.text())) {
                ctrl->options.tagInput.clear();
                ctrl->options.tagSuggestionsOpen = false;
            }
        };
        auto* tagField = new AppTextField(std::move(tagOptions));
        tagField->setObjectName(QStringLiteral("addTask_tagField"));
        tagSearch = tagField->lineEdit();
        tagSearch->setObjectName(QStringLiteral("addTask_tagSearch"));
        // Registered as the inner line edit, not as the field around it, unlike the other text
        // fields.
        fields.insert(QStringLiteral("tagSearch"), tagSearch);
        auto* toggle = tagSearch->addAction(addTaskArrow(), QLineEdit::TrailingPosition);
        // The arrow flips the open flag in the controller and does not touch the panel; the flag's
        // notifier shows or hides it through rebuildTagPanel().
        QObject::connect(toggle, &QAction::triggered, q, [this] {
            ctrl->options.tagSuggestionsOpen = !ctrl->options.tagSuggestionsOpen.peek();
            tagSearch->clearFocus();
        });
        second->addWidget(tagField);
        tagPanel = new QWidget;
        tagPanel->setObjectName(QStringLiteral("addTask_tagPanel"));
        // Stays empty here. rebuildTagPanel() fills it with one row for each suggestion.
        tagRows = box::column(tagPanel, QMargins(0, 4, 0, 4), 0);
        fields.insert(QStringLiteral("tagPanel"), tagPanel);
        second->addWidget(tagPanel);
        column->addWidget(dt::horizontalDivider(page));

        QVBoxLayout* third = section(column, "addTaskThirdSection");
        AppDatePickerField::Options dueOptions;
        dueOptions.hintText = QStringLiteral("Select due date");
        dueOptions.includeTime = true;
        // The range is fixed when the form is built: from that moment to 365 days later. It does
        // not move on while the form stays open.
        dueOptions.firstDate = app_clock::now();
        dueOptions.lastDate = app_clock::now().addDays(365);
        dueOptions.onChanged = [this](const QDateTime& at) {
            // Rebuilt from its date and time parts, which makes a local time with the same clock
            // reading: 09:30 picked stays 09:30, whatever time zone the picker's value carried.
            if (ctrl)
                ctrl->form.formDueDate = QDateTime(at.date(), at.time());
        };
        due = new AppDatePickerField(std::move(dueOptions));
        due->setObjectName(QStringLiteral("addTask_due"));
        fields.insert(QStringLiteral("due"), due);
        compact_form::addCaptioned(third, QStringLiteral("Due Date"), due, 8);
        compact_form::addCaptioned(third, QStringLiteral("Reminder"),
            picker(QStringLiteral("reminder"), QStringLiteral("Select reminder"),
                [this] { lifetime.start(pickReminder()); }),
            8);
        auto* repeat = new DtCheckBox(QStringLiteral("Repeat Task"), nullptr, DtCheckBox::Look::Compact);
        repeat->setObjectName(QStringLiteral("addTask_repeat"));
        fields.insert(QStringLiteral("repeat"), repeat);
        // Carries the user's click to the controller. The way back is sync(), which silences the
        // checkbox so that the two do not answer each other.
        QObject::connect(repeat, &QCheckBox::toggled, q, [this](bool on) {
            if (ctrl)
                ctrl->form.formRepeats = on;
        });
        third->addWidget(repeat, 0, Qt::AlignLeft);
        // Holds the fields that matter only for a repeating task. sync() shows it while
        // formRepeats is on; hiding it clears none of its values here, so switching repeat off and
        // on again brings them back.
        repeatBlock = new QWidget;
        repeatBlock->setObjectName(QStringLiteral("addTask_repeatBlock"));
        fields.insert(QStringLiteral("repeatBlock"), repeatBlock);
        auto* block = box::column(repeatBlock, QMargins(0, 4, 0, 4), 6);
        compact_form::addCaptioned(block, QStringLiteral("Repeat Frequency *"),
            picker(QStringLiteral("frequency"), QStringLiteral("Select frequency"),
                [this] { lifetime.start(pickFrequency()); }),
            8);
        AppTextField::Options times;
        times.controller = &ctrl->form.repeatTimesInput;
        times.keyboardType = TextInputType::number;
        times.borderRadius = 8;
        auto* timesField = new AppTextField(std::move(times));
        timesField->setObjectName(QStringLiteral("addTask_times"));
        fields.insert(QStringLiteral("times"), timesField);
        compact_form::addCaptioned(block, QStringLiteral("No. of Times *"), timesField, 8);
        AppDatePickerField::Options endsOptions;
        endsOptions.hintText = QStringLiteral("Select end date");
        endsOptions.firstDate = app_clock::now();
        endsOptions.lastDate = app_clock::now().addDays(365);
        endsOptions.onChanged = [this](const QDateTime& at) {
            // The end is a whole day, so the time is dropped and midnight stored; sync() likewise
            // shows the date alone.
            if (ctrl)
                ctrl->form.formRepeatEndsOn = QDateTime(at.date(), QTime(0, 0));
        };
        endsOn = new AppDatePickerField(std::move(endsOptions));
        endsOn->setObjectName(QStringLiteral("addTask_endsOn"));
        fields.insert(QStringLiteral("endsOn"), endsOn);
        compact_form::addCaptioned(block, QStringLiteral("Ends On *"), endsOn, 4);
        third->addWidget(repeatBlock);
        AppTextField::Options notes;
        notes.controller = &ctrl->form.formNotesInput;
        notes.hintText = QStringLiteral("Add detailed task notes; links, or instructions...");
        notes.maxLines = 4;
        notes.minLines = 3;
        notes.borderRadius = 8;
        auto* notesField = new AppTextField(std::move(notes));
        notesField->setObjectName(QStringLiteral("addTask_notes"));
        fields.insert(QStringLiteral("notes"), notesField);
        compact_form::addCaptioned(third, QStringLiteral("Notes"), notesField, 4);
        // Takes up the spare height, so the sections stay at the top of a tall window instead of
        // spreading out.
        column->addStretch(1);

        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // Lets the page follow the width of the viewport, which is why the form can do without a
        // horizontal scroll bar.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Set after the page has its layout, as QScrollArea requires, and it makes the scroll area
        // the owner of the page.
        scroll->setWidget(page);
        useThinScrollBars(scroll);
        return scroll;
    }

    // Copies the controller's form state to the pickers, date fields, checkbox and save button. It
    // runs for a change to any of them, so it must give the same result when nothing has changed.
    void sync()
    {
        if (!ctrl)
            return;
        // Creating and updating have separate flags, and either one makes the button busy.
        save.setBusy(ctrl->form.creatingTask.peek() || ctrl->form.updatingTask.peek());
        // A value without a labelled option becomes "no value", so the picker shows its hint. If
        // the options arrive after the form was prefilled, their notifier runs sync() again and
        // the label appears then.
        auto optionValue = [](const QList<DropdownOptionModel>& options, const QString& v) -> std::optional<QString> {
            const QString label = addTaskOptionLabel(options, v);
            return label.isEmpty() ? std::nullopt : std::optional<QString>(label);
        };
        pickerNamed("status")->setValue(optionValue(ctrl->options.statusOptions.peek(), ctrl->form.formStatus.peek()));
        pickerNamed("type")->setValue(
            optionValue(ctrl->options.taskTypeOptions.peek(), ctrl->form.formTaskType.peek()));
        pickerNamed("priority")
            ->setValue(optionValue(ctrl->options.priorityOptions.peek(), ctrl->form.formPriority.peek()));
        // A missing or blank assignee name ends as empty text and so as the hint, not as a picker
        // that looks filled with spaces.
        const QString assignee = StringCasing(ctrl->form.formAssigneeName.peek().value_or(QString()).trimmed());
        pickerNamed("assignee")->setValue(assignee.isEmpty() ? std::nullopt : std::optional<QString>(assignee));
        pickerNamed("reminder")->setValue(addTaskReminderLabel(ctrl->form.formReminder.peek()));
        pickerNamed("frequency")->setValue(addTaskCapitalised(ctrl->form.formRepeatFrequency.peek()));
        auto* repeat = static_cast<QCheckBox*>(fields.value(QStringLiteral("repeat")));
        // Without the blocker setChecked() would emit toggled() and write the value back to the
        // controller from inside its own update.
        const QSignalBlocker quiet(repeat);
        repeat->setChecked(ctrl->form.formRepeats.peek());
        repeatBlock->setVisible(ctrl->form.formRepeats.peek());
        // A fixed English locale keeps month names in the language of the rest of the form,
        // whatever the system is set to.
        const QLocale en(QLocale::English);
        const auto dueAt = ctrl->form.formDueDate.peek();
        due->input()->setText(
            dueAt ? en.toString(app_clock::local(*dueAt), QStringLiteral("dd MMM yyyy, HH:mm")) : QString());
        const auto ends = ctrl->form.formRepeatEndsOn.peek();
        endsOn->input()->setText(
            ends ? en.toString(app_clock::local(*ends).date(), QStringLiteral("dd MMM yyyy")) : QString());
    }

    // Replaces the link chips with one for each linked name and updates the picker's summary. It
    // is run by the id lists as well as the name lists, since the count comes from the first and
    // the chips from the second.
    void rebuildLinks()
    {
        if (!ctrl)
            return;
        QLayout* flow = linkChips->layout();
        addTaskClear(flow);
        int total = 0;
        for (int k = 0; k < AssociateWith::KindCount; ++k) {
            // Counted from the ids, so a link whose name is not there yet is in the total although
            // it has no chip: three ids with two names give two chips and "(3)".
            total += int(ctrl->form.linkedIds[k].peek().size());
            const QList<QString> names = ctrl->form.linkedNames[k].peek();
            for (int i = 0; i < names.size(); ++i) {
                QString name = names.at(i);
                // Names over ten characters are cut: "Green Valley Farm" becomes "Leads : Green
                // Vall...", while a name of exactly ten stays whole.
                if (name.size() > 10)
                    name = name.left(10) + QStringLiteral("...");
                const auto kind = AssociateWith::Kind(k);
                auto* chip = new AppFilterChip(
                    QString::fromLatin1(kAddTaskChipPrefixes[k]) + QStringLiteral(" : ") + name,
                    [c = QPointer<TaskController>(ctrl), kind, i] {
                        if (!c)
                            return;
                        // By position, in both lists.
                        QList<QString> n = c->form.linkedNames[kind].peek();
                        // Both lists are copied before the first assign, since that assign already
                        // notifies and the position refers to the lists as they were.
                        QList<qint64> ids = c->form.linkedIds[kind].peek();
                        // Each list has its own bounds check, as the names and ids may differ in
                        // length.
                        if (i < n.size())
                            n.removeAt(i);
                        if (i < ids.size())
                            ids.removeAt(i);
                        c->form.linkedIds[kind].assign(ids);
                        c->form.linkedNames[kind].assign(n);
                    },
                    linkChips);
                chip->setObjectName(QStringLiteral("addTask_linkChip"));
                flow->addWidget(chip);
            }
        }
        // An empty chip box is hidden so that it takes no room between the caption and the picker.
        linkChips->setVisible(flow->count() > 0);
        associate->setValue(total > 0
                ? std::optional<QString>(ctrl->form.associatedButtonLabel() + QStringLiteral("   (%1)").arg(total))
                : std::nullopt);
    }

    // Redraws the chosen tags, and then the suggestions too, because the ticks in the panel depend
    // on which tags are chosen.
    void rebuildTags()
    {
        if (!ctrl)
            return;
        QLayout* flow = tagChipBox->layout();
        addTaskClear(flow);
        const QList<QString> names = ctrl->options.chosenTagNames.peek();
        for (const QString& name : names) {
            auto* chip = new AppFilterChip(
                name,
                [c = QPointer<TaskController>(ctrl), name] {
                    if (!c)
                        return;
                    // Removal goes by name, not by position as with the links, so a name that is
                    // in the list twice disappears altogether.
                    QList<QString> next = c->options.chosenTagNames.peek();
                    next.removeAll(name);
                    c->options.chosenTagNames.assign(next);
                },
                tagChipBox);
            chip->setObjectName(QStringLiteral("addTask_tagChip"));
            flow->addWidget(chip);
        }
        tagChipBox->setVisible(!names.isEmpty());
        rebuildTagPanel();
    }

    // Rebuilds the suggestion rows and sets whether the panel is open. It runs when the
    // suggestions, the open flag or the chosen tags change.
    void rebuildTagPanel()
    {
        if (!ctrl)
            return;
        addTaskClear(tagRows);
        // The name's hash picks the colour, so a tag keeps it from one rebuild to the next: a hash
        // of 12 gives 12 % 5 = 2, the brand blue. The 5 used below must match the number of
        // colours here.
        static constexpr tokens::Colour colors[] = { tokens::kMaterialDeepPurple, tokens::kMaterialGreen,
            tokens::kBrandBlue, tokens::kMaterialOrange, tokens::kMaterialTeal };
        for (const json::Object& tag : ctrl->options.tagSuggestions.peek()) {
            const json::Value* n = tag.if_contains("tag_name");
            const QString name = n ? json::displayText(*n) : QString();
            const bool chosen = ctrl->options.chosenTagNames.peek().contains(name);
            auto* row
                = new QPushButton(QStringLiteral("#  ") + name + (chosen ? QStringLiteral("   \u2713") : QString()));
            row->setObjectName(QStringLiteral("addTask_tagRow"));
            row->setFlat(true);
            row->setCursor(Qt::PointingHandCursor);
            row->setMinimumHeight(36);
            row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:0 10px;border:none;color:%1;"
                                              "font-size:14px;background:transparent;}")
                                   .arg(QColor::fromRgba(colors[qHash(name) % 5]).name()));
            QObject::connect(row, &QPushButton::clicked, q, [this, name] {
                if (!ctrl)
                    return;
                // A tag already chosen is not added again. Clicking a ticked row does not untick
                // it; a tag is removed with its chip.
                if (!ctrl->options.chosenTagNames.peek().contains(name))
                    ctrl->options.chosenTagNames.append(name);
                // After a choice the typed text, the pending new tag name and the open flag are
                // reset together, leaving the field ready for another search.
                ctrl->options.tagInput.clear();
                ctrl->options.tagToCreate = QString();
                ctrl->options.tagSuggestionsOpen = false;
                tagSearch->clearFocus();
            });
            tagRows->addWidget(row);
        }
        tagPanel->setVisible(ctrl->options.tagSuggestionsOpen.peek());
        tagPanel->setMaximumHeight(200);
    }

    // The single way to save. It does nothing while a save is running, so a second tap cannot
    // create the task twice, and it stops when the form's validation fails.
    void submit()
    {
        if (!ctrl || ctrl->form.creatingTask.peek() || ctrl->form.updatingTask.peek())
            return;
        if (!form->validate())
            return;
        // With an editingId the task is updated, without one it is created. The last argument is
        // the step that leaves the page.
        task_form::save(ctrl, editingId, q, [] {
            // Goes back only if there is a page underneath; at depth 1 this form is the first page
            // and stays.
            if (core::Navigator::instance().depth() > 1)
                core::Navigator::instance().back();
        });
    }
};

AddTaskScreen::AddTaskScreen(TaskController* ctrl, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(ctrl);
    // These three are set before anything else, because buildForm() and the redraws rely on them.
    d->q = this;
    d->ctrl = ctrl;
    d->form = new AppForm(this);
    setObjectName(QStringLiteral("addTaskScreen"));
    const QVariant task = arguments.toMap().value(QStringLiteral("task"));
    // Anything that does not convert to a Task, including a missing argument, makes this a form
    // for a new task.
    if (task.canConvert<Task>()) {
        const Task t = task.value<Task>();
        d->editingId = t.id;
        ctrl->form.prefillFromTask(t);
    } else {
        // The controller is shared and may still hold the input of an earlier form, so a new task
        // starts by clearing it.
        ctrl->form.clearTaskForm();
    }
    d->title = d->editingId ? QStringLiteral("Edit Task") : QStringLiteral("Add Task");

    d->save = compact_form::saveAction(QStringLiteral("addTaskSave"));
    d->fields.insert(QStringLiteral("save"), d->save.button);
    CustomAppBar::Options bar;
    bar.title = d->title;
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = { d->save.widget };
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new CustomAppBar(std::move(bar)));
    // Comes after the prefill or clear above, and before the subscriptions, whose callbacks touch
    // the widgets made here.
    column->addWidget(d->buildForm(), 1);
    connect(d->save.button, &QPushButton::clicked, this, [this] { d->submit(); });

    for (core::RxNotifier* n : { ctrl->form.creatingTask.notifier(), ctrl->form.updatingTask.notifier(),
             ctrl->form.formStatus.notifier(), ctrl->form.formTaskType.notifier(), ctrl->form.formPriority.notifier(),
             ctrl->form.formAssigneeName.notifier(), ctrl->form.formReminder.notifier(),
             ctrl->form.formRepeats.notifier(), ctrl->form.formRepeatFrequency.notifier(),
             ctrl->form.formDueDate.notifier(), ctrl->form.formRepeatEndsOn.notifier(),
             ctrl->options.statusOptions.notifier(), ctrl->options.taskTypeOptions.notifier(),
             ctrl->options.priorityOptions.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    // Each kind has its own pair of lists, and a change in any of them redraws the chips of all
    // kinds.
    for (int k = 0; k < AssociateWith::KindCount; ++k) {
        core::onChange(ctrl->form.linkedIds[k].notifier(), d->lifetime, [this] { d->rebuildLinks(); });
        core::onChange(ctrl->form.linkedNames[k].notifier(), d->lifetime, [this] { d->rebuildLinks(); });
    }
    core::onChange(ctrl->options.chosenTagNames.notifier(), d->lifetime, [this] { d->rebuildTags(); });
    for (core::RxNotifier* n : { ctrl->options.tagSuggestions.notifier(), ctrl->options.tagSuggestionsOpen.notifier() })
        core::onChange(n, d->lifetime, [this] { d->rebuildTagPanel(); });
    // The prefill or clear ran before the subscriptions existed and so reached none of them; these
    // calls show the starting state.
    d->sync();
    d->rebuildLinks();
    d->rebuildTags();
}

// The lifetime is cut first, while `d` and the child widgets still exist; the base class deletes
// the children only after `d` is gone.
AddTaskScreen::~AddTaskScreen()
{
    d->lifetime.cut();
}

// Registers a controller when there is none and leaves it registered, so later pages find the same
// one. The arguments are read from the navigator at this moment, so it has to be called for the
// route being opened.
AddTaskScreen* AddTaskScreen::fromRoute()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<TaskController>())
        locator.put(std::make_unique<TaskController>());
    return new AddTaskScreen(core::find<TaskController>(), core::Navigator::instance().arguments());
}

QString AddTaskScreen::title() const
{
    return d->title;
}

std::optional<qint64> AddTaskScreen::editingId() const
{
    return d->editingId;
}

// Gives null for a name that is not registered.
QWidget* AddTaskScreen::field(const QString& name) const
{
    return d->fields.value(name);
}

QString AddTaskScreen::shownText(const QString& name) const
{
    // With nothing linked the associations' picker shows its hint.
    if (name == u"associate" && d->associate->shownText().isEmpty())
        return QStringLiteral("Associated With");
    // The cast also takes null, so an unknown name falls through to the empty result. The two date
    // fields are not of this picker type and are read through their inputs below.
    if (auto* p = qobject_cast<CustomPickerField*>(field(name)))
        return p->shownText();
    if (name == u"due")
        return d->due->input()->text();
    if (name == u"endsOn")
        return d->endsOn->input()->text();
    return {};
}

// The texts as shown on the chips, with the kind's prefix and with long names cut, in the order of
// the kinds.
QStringList AddTaskScreen::associationChips() const
{
    QStringList out;
    for (auto* chip : d->linkChips->findChildren<AppFilterChip*>(QString(), Qt::FindDirectChildrenOnly))
        out.append(chip->labelView()->text());
    return out;
}

// Read from the controller's list and not from the chips, so it is empty once the controller is
// gone.
QStringList AddTaskScreen::tagChips() const
{
    return d->ctrl ? QStringList(d->ctrl->options.chosenTagNames.peek()) : QStringList();
}

// Empty while the title field has no error.
QString AddTaskScreen::titleError() const
{
    return d->titleField->currentError().value_or(QString());
}

void AddTaskScreen::save()
{
    d->submit();
}
