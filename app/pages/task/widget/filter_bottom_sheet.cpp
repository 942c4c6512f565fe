/*
 * Shows the controller's task filters as a scrolling form with Clear All and Apply above it. The
 * widgets hold no filter values of their own: a picker writes the choice into the controller and
 * reports the change, and the controller's notifications queue a sync that copies the state back
 * into the fields, chips and suggestions. The date fields take their limits when made, so they are
 * replaced whenever one of the four dates changes. Pickers are coroutines; after waiting they
 * reach the controller only through a guarded pointer. Apply runs the filters, then dismisses the
 * sheet.
 */
#include "pages/task/widget/filter_bottom_sheet.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/shared/records/compact_record_parts.h"
#include "pages/task/widget/filter_key.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

constexpr tokens::Colour kFilterSheetGrey = tokens::kSecondaryGrey;

// Gives empty text both for no value and for a value that is not among the options, for instance
// while the options have not been loaded. Callers that need something to show, such as
// pickOption(), fall back to the value themselves.
QString filterSheetOptionLabel(const QList<DropdownOptionModel>& options, const QString& value)
{
    if (value.isEmpty())
        return {};
    for (const DropdownOptionModel& o : options)
        if (o.value == value)
            return o.label;
    return {};
}

// The fixed English locale keeps the month names the same whatever the system language is: the
// fifth of March starts with 05 Mar. No day gives empty text.
QString filterSheetDay(const std::optional<QDate>& day)
{
    return day ? QLocale(QLocale::English).toString(*day, QStringLiteral("dd MMM yyyy")) : QString();
}

// A missing key and a JSON null both read as empty text, so callers need one test for either.
QString filterSheetJsonText(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v && !v->is_null() ? json::displayText(*v) : QString();
}

// Joins name, email and business name, leaving out what is empty: a user N without email, from
// business B, reads N (B). The email inside the user object goes first and the entry's own email
// is the substitute. An empty name still takes a place in the list, and the trim at the end
// removes the space it leaves in front.
QString filterSheetCreatorText(const json::Object& entry)
{
    QString name;
    QString email;
    if (const json::Value* u = entry.if_contains("user"); u && u->is_object()) {
        name = filterSheetJsonText(u->get_object(), "name");
        email = filterSheetJsonText(u->get_object(), "email");
    }
    if (email.isEmpty())
        email = filterSheetJsonText(entry, "email");
    QStringList parts { name };
    if (!email.isEmpty())
        parts << QStringLiteral("\u2022 ") + email;
    const QString business = filterSheetJsonText(entry, "business_name");
    if (!business.isEmpty())
        parts << u'(' + business + u')';
    return parts.join(u' ').trimmed();
}

// Shows the user's name alone. An entry without a user object gives empty text, as there is no
// fallback to the entry's other fields here.
QString filterSheetUpdaterText(const json::Object& entry)
{
    if (const json::Value* u = entry.if_contains("user"); u && u->is_object())
        return filterSheetJsonText(u->get_object(), "name");
    return {};
}

// An id that is missing, or is not held as a signed 64-bit integer, such as one sent as text,
// gives 0. Entries without a usable id therefore share the same one.
qint64 filterSheetEntryId(const json::Object& entry)
{
    const json::Value* v = entry.if_contains("id");
    return v && v->is_int64() ? v->get_int64() : 0;
}

// The one text for a team member: the picker's rows, its search and the name stored with the
// filter all use it, so a person found by email is also shown by email.
QString filterSheetUserText(const TaskAssignee& u)
{
    if (!u.name.isEmpty())
        return u.name;
    if (!u.email.isEmpty())
        return u.email;
    return QStringLiteral("Unknown");
}

QLabel* filterSheetCaption(const QString& text, QWidget* parent)
{
    return profile::label(text, 13, 500, kFilterSheetGrey, parent);
}

} // namespace

struct TaskFilterSheet::Private {
    TaskFilterSheet* q = nullptr;
    // Becomes null if the controller is destroyed while the sheet is open, so each use after a
    // wait or in a callback tests it first.
    QPointer<TaskController> c;
    QPushButton* clearAll = nullptr;
    QPushButton* apply = nullptr;
    CircularProgress* applySpinner = nullptr;
    CustomPickerField* status = nullptr;
    QWidget* assigneeChipHost = nullptr;
    QHBoxLayout* assigneeChipLayout = nullptr;
    CustomPickerField* assignee = nullptr;
    QWidget* tagChips = nullptr;
    QHBoxLayout* tagChipLayout = nullptr;
    // Set by the tag field's suffixIcon callback and not by the constructor directly, so
    // rebuildSuggestions() tests it before use.
    QToolButton* tagArrow = nullptr;
    QScrollArea* suggestions = nullptr;
    QVBoxLayout* suggestionLayout = nullptr;
    QHBoxLayout* dueSlot = nullptr;
    QHBoxLayout* createdSlot = nullptr;
    // The date rows now shown; rebuildDates() swaps them for new ones, so no other code should
    // keep a pointer to them.
    QWidget* duePair = nullptr;
    QWidget* createdPair = nullptr;
    CustomPickerField* reminder = nullptr;
    CustomPickerField* repeat = nullptr;
    CustomPickerField* priority = nullptr;
    CustomPickerField* taskType = nullptr;
    CustomPickerField* createdBy = nullptr;
    CustomPickerField* updatedBy = nullptr;
    AppTextField* notes = nullptr;
    bool queued = false;
    // Declared last, so it is destroyed first, while the fields that the subscriptions and pickers
    // tied to it use are still there.
    core::Lifetime lifetime;

    void changed()
    {
        if (c)
            c->filters.onFilterChanged();
    }

    // One picker for three fields: 0 is status, 1 is priority and any other number is task type.
    // The choice is made three times below, for list, title and target, and the numbers are passed
    // in by the constructor, so all of these have to agree.
    QCoro::Task<> pickOption(int which)
    {
        QPointer<TaskController> ctrl = c;
        if (!ctrl)
            co_return;
        const core::RxList<DropdownOptionModel>& list = which == 0
            ? ctrl->options.statusOptions
            : (which == 1 ? ctrl->options.priorityOptions : ctrl->options.taskTypeOptions);
        // Copied, because the controller's list can be replaced while the sheet of choices is
        // open. The label function carries its own copy for the same reason.
        const QList<DropdownOptionModel> options = list.peek();
        // Options sharing a value would give rows that cannot be told apart once chosen, so each
        // value is listed once, at its first place.
        QStringList values;
        for (const DropdownOptionModel& o : options)
            if (!values.contains(o.value))
                values.append(o.value);
        const QString title = which == 0
            ? QStringLiteral("Select Task Status")
            : (which == 1 ? QStringLiteral("Select Priority") : QStringLiteral("Select task type"));
        // Every argument is a named local: temporaries inside a co_await expression are not safe here.
        const std::function<QString(const QString&)> labelOf = [options](const QString& v) {
            const QString label = filterSheetOptionLabel(options, v);
            return label.isEmpty() ? v : label;
        };
        const std::optional<QString> chosen = co_await CustomBottomSheet::showSingle<QString>(labelOf, values, title);
        // The wait can last as long as the user likes, so the controller is tested again. No
        // choice means the picker was left without one, and the filter stays as it was.
        if (!ctrl || !chosen)
            co_return;
        core::Rx<QString>& target = which == 0
            ? ctrl->filters.filterStatusValue
            : (which == 1 ? ctrl->filters.filterPriorityValue : ctrl->filters.filterTaskTypeValue);
        // Stored before onFilterChanged(), so that the controller finds the new value when it
        // reacts.
        target = *chosen;
        ctrl->filters.onFilterChanged();
    }

    // The controller is first needed after the wait, so the one test there is enough. The codes
    // are stored in the filter; their labels are used only for display.
    QCoro::Task<> pickReminder()
    {
        QPointer<TaskController> ctrl = c;
        const std::function<QString(const QString&)> labelOf = [](const QString& code) { return reminderLabel(code); };
        const QStringList codes = reminderCodes();
        const QString title = QStringLiteral("Select reminder");
        const std::optional<QString> chosen = co_await CustomBottomSheet::showSingle<QString>(labelOf, codes, title);
        if (!ctrl || !chosen)
            co_return;
        ctrl->filters.filterReminderValue = *chosen;
        ctrl->filters.onFilterChanged();
    }

    // The filter has three states: unset, true for Yes and false for No. The picker offers just
    // the last two, so it can set the filter but not return it to unset.
    QCoro::Task<> pickRepeat()
    {
        QPointer<TaskController> ctrl = c;
        QStringList rows;
        rows << QStringLiteral("Yes") << QStringLiteral("No");
        const std::function<QString(const QString&)> labelOf = [](const QString& s) { return s; };
        const QString title;
        const std::optional<QString> chosen = co_await CustomBottomSheet::showSingle<QString>(labelOf, rows, title);
        if (!ctrl || !chosen)
            co_return;
        // The comparison relies on the row's text, so a changed wording of Yes has to be changed
        // here and in the rows above together.
        ctrl->filters.filterRepeat = *chosen == QLatin1String("Yes");
        ctrl->filters.onFilterChanged();
    }

    QCoro::Task<> pickAssignee()
    {
        QPointer<TaskController> ctrl = c;
        if (!ctrl)
            co_return;
        // Team members of the first page, searched in place.
        auto fetch = [ctrl](qint64 page, QString search) -> QCoro::Task<PickerPage<TaskAssignee>> {
            PickerPage<TaskAssignee> out;
            // The first page carries every match, so any later page is answered empty; otherwise
            // the same people would be listed again.
            if (!ctrl || page > 1)
                co_return out;
            // Loads the members on first need. The wait may outlast the controller, which is why
            // it is tested once more before the list is read.
            if (ctrl->options.assignableUsers.peek().isEmpty())
                co_await ctrl->options.loadAssignableUsersOnce();
            if (!ctrl)
                co_return out;
            // Searches the text shown in the row, so a member without a name is found by email. An
            // empty search lets everybody through.
            for (const TaskAssignee& u : ctrl->options.assignableUsers.peek())
                if (search.isEmpty() || filterSheetUserText(u).contains(search, Qt::CaseInsensitive))
                    out.rows.append(u);
            co_return out;
        };
        // Takes the first item only, as the filter holds a single assignee. Confirming with
        // nothing chosen leaves the earlier assignee in place; the cross on the chip is what
        // removes one.
        auto confirm = [ctrl](QList<TaskAssignee> items) -> QCoro::Task<PickerOutcome> {
            if (ctrl && !items.isEmpty()) {
                TaskAssignee chosen = items.first();
                // The shown text replaces the name, because the filter keeps only an id and a
                // name: a member with no name would otherwise leave the field and chip empty.
                chosen.name = filterSheetUserText(chosen);
                ctrl->filters.selectFilterAssignee(chosen);
                ctrl->filters.onFilterChanged();
            }
            co_return std::nullopt;
        };
        UnifiedPickerOptions<TaskAssignee> o;
        o.searchHint = QStringLiteral("Search team members...");
        o.onConfirmItems = confirm;
        if (ctrl->filters.filterAssigneeId.peek())
            o.initialSelectedIds = { *ctrl->filters.filterAssigneeId.peek() };
        const std::function<QString(const TaskAssignee&)> labelOf = filterSheetUserText;
        const std::function<QCoro::Task<PickerPage<TaskAssignee>>(qint64, QString)> pages = fetch;
        const std::function<qint64(const TaskAssignee&)> idOf = [](const TaskAssignee& u) { return u.id; };
        // Does nothing with the ids: confirm above stores the choice, since it gets whole items
        // and with them the name, which an id alone does not give.
        const std::function<QCoro::Task<PickerOutcome>(QList<qint64>)> onIds
            = [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; };
        const QString title = QStringLiteral("Assign to Team Member");
        co_await UnifiedPickerBottomSheet::show<TaskAssignee>(labelOf, pages, idOf, false, onIds, title, o);
    }

    // One picker for creators and updaters; the flag selects the list, the row text and the
    // titles. Unlike the assignee picker, it asks the controller for each page and passes the
    // search on with it.
    QCoro::Task<> pickPartners(bool created)
    {
        QPointer<TaskController> ctrl = c;
        if (!ctrl)
            co_return;
        core::RxList<json::Object>& list
            = created ? ctrl->filters.filterCreatedByUsers : ctrl->filters.filterUpdatedByUsers;
        auto fetch = [ctrl](qint64 page, QString search) -> QCoro::Task<PickerPage<json::Object>> {
            PickerPage<json::Object> out;
            if (!ctrl)
                co_return out;
            co_return PickerPage<json::Object>::of(co_await ctrl->options.fetchPartners(int(page), search));
        };
        // Replaces the whole list with what was confirmed, so confirming an empty selection clears
        // this filter. The list is chosen again through ctrl, because the reference taken earlier
        // must not be used once the controller is gone.
        auto confirm = [ctrl, created](QList<json::Object> items) -> QCoro::Task<PickerOutcome> {
            if (ctrl) {
                (created ? ctrl->filters.filterCreatedByUsers : ctrl->filters.filterUpdatedByUsers).assign(items);
                ctrl->filters.onFilterChanged();
            }
            co_return std::nullopt;
        };
        UnifiedPickerOptions<json::Object> o;
        o.onConfirmItems = confirm;
        // The chosen entries go along with their ids, because partners arrive page by page and a
        // chosen one need not be on the first page.
        for (const json::Object& e : list.peek()) {
            o.initialSelectedIds.append(filterSheetEntryId(e));
            o.initialSelectedItems.append(e);
        }
        o.searchHint = created ? QStringLiteral("Select Created By") : QStringLiteral("Select Updated By");
        const std::function<QString(const json::Object&)> labelOf
            = created ? filterSheetCreatorText : filterSheetUpdaterText;
        const std::function<QCoro::Task<PickerPage<json::Object>>(qint64, QString)> pages = fetch;
        const std::function<qint64(const json::Object&)> idOf = filterSheetEntryId;
        const std::function<QCoro::Task<PickerOutcome>(QList<qint64>)> onIds
            = [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; };
        const QString title = created ? QStringLiteral("Select Created By") : QStringLiteral("Select Updated By");
        co_await UnifiedPickerBottomSheet::show<json::Object>(labelOf, pages, idOf, false, onIds, title, o);
    }

    // Makes a start field and an end field side by side, with limits and text as the controller
    // has them now. The controller must exist, as it is read without a test; rebuildDates() sees
    // to that.
    QWidget* datePair(DateField startField, DateField endField)
    {
        auto* pair = new QWidget(q);
        auto* h = box::row(pair, QMargins(0, 0, 0, 0), 12);
        const QDate today = app_clock::today();
        for (DateField field : { startField, endField }) {
            const bool isEnd = field == endField;
            const Range r = range(field, *c, today);
            const std::optional<QDate> value = field == DateField::DueStart ? c->filters.filterDueAfter.peek()
                : field == DateField::DueEnd                                ? c->filters.filterDueBefore.peek()
                : field == DateField::CreatedStart                          ? c->filters.filterCreatedFrom.peek()
                                                                            : c->filters.filterCreatedTo.peek();
            AppDatePickerField::Options o;
            o.displayText = filterSheetDay(value);
            o.hintText = isEnd ? QStringLiteral("End date") : QStringLiteral("Start date");
            // The first day counts from midnight and the last up to 23:59, so both end days can be
            // chosen whatever time of day is compared.
            o.firstDate = QDateTime(r.first, QTime(0, 0));
            o.lastDate = QDateTime(r.last, QTime(23, 59));
            o.initialDate = QDateTime(r.initial, QTime(0, 0));
            QPointer<TaskController> ctrl = c;
            o.onChanged = [ctrl, field](const QDateTime& day) {
                if (ctrl)
                    pick(field, *ctrl, day.date());
            };
            // Only the end field gets this check. Without a start date it answers false and shows
            // a message; the start is looked up when the field is tapped and not when it is made.
            if (isEnd)
                o.beforeOpen = [ctrl, field]() -> QCoro::Task<bool> {
                    if (!ctrl)
                        co_return false;
                    const bool hasStart = field == DateField::DueEnd
                        ? ctrl->filters.filterDueAfter.peek().has_value()
                        : ctrl->filters.filterCreatedFrom.peek().has_value();
                    if (!hasStart)
                        customSnackBar(QStringLiteral("Please select start date first"), ToastType::failed);
                    co_return hasStart;
                };
            auto* f = new AppDatePickerField(o, pair);
            // Indexed by the number of the field, so the names must stay in the order of the
            // DateField values.
            static const char* const kNames[]
                = { "taskFilterDueStart", "taskFilterDueEnd", "taskFilterCreatedStart", "taskFilterCreatedEnd" };
            f->setObjectName(QString::fromLatin1(kNames[int(field)]));
            h->addWidget(f, 1);
        }
        return pair;
    }

    // Text and limits are handed to a date field when it is made, so a changed date means new
    // fields. Choosing a due start, for example, moves the earliest and latest day of the due end.
    void rebuildDates()
    {
        if (!c)
            return;
        // Each entry holds the address of the member pointer and not its value, so that the loop
        // can store the new row back into duePair or createdPair.
        for (auto [slot, pair, start, end] : { std::tuple { dueSlot, &duePair, DateField::DueStart, DateField::DueEnd },
                 std::tuple { createdSlot, &createdPair, DateField::CreatedStart, DateField::CreatedEnd } }) {
            // Hidden at once because deleteLater() waits for the event loop, and until then the
            // old row would show beside the new one. On the first call there is nothing to remove.
            if (*pair) {
                (*pair)->hide();
                (*pair)->deleteLater();
            }
            *pair = datePair(start, end);
            slot->addWidget(*pair);
        }
    }

    // Shows a chip for each chosen tag and hides the row when there are none, so that no empty gap
    // stays above the search field. The controller is not tested here; sync(), the caller, has
    // done so.
    void rebuildTagChips()
    {
        compact_record::clear(tagChipLayout);
        QPointer<TaskController> ctrl = c;
        for (const QString& name : c->options.chosenTagNames.peek()) {
            auto* chip = new AppFilterChip(
                name,
                [ctrl, name] {
                    if (!ctrl)
                        return;
                    // Changes the list only; the chip goes when the change reaches the queued
                    // sync. The name is captured by value, as the list it came from is the one
                    // being altered.
                    ctrl->options.chosenTagNames.removeIf([&name](const QString& n) { return n == name; });
                    ctrl->filters.onFilterChanged();
                },
                tagChips);
            chip->setObjectName(QStringLiteral("taskFilterTag:") + name);
            tagChipLayout->addWidget(chip);
        }
        tagChipLayout->addStretch(1);
        tagChips->setVisible(!c->options.chosenTagNames.peek().isEmpty());
    }

    // Makes the rows again from the current suggestions, with a check mark at tags already chosen.
    // A closed list is emptied and left so, and its rows are made when it opens. Like the chips,
    // it relies on sync() for the test of the controller.
    void rebuildSuggestions()
    {
        const bool open = c->options.tagSuggestionsOpen.peek();
        suggestions->setVisible(open);
        if (tagArrow)
            tagArrow->setText(open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
        compact_record::clear(suggestionLayout);
        if (!open)
            return;
        QPointer<TaskController> ctrl = c;
        for (const json::Object& tag : c->options.tagSuggestions.peek()) {
            const QString name = filterSheetJsonText(tag, "tag_name");
            auto* row = new QPushButton(suggestions->widget());
            row->setObjectName(QStringLiteral("taskFilterSuggestion:") + name);
            row->setFlat(true);
            row->setCursor(Qt::PointingHandCursor);
            row->setMinimumHeight(36);
            row->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
            auto* h = box::row(row, QMargins(8, 4, 8, 4), 8);
            QLabel* badge = profile::label(QStringLiteral("#"), 12, 700, tokens::kWhite, row);
            badge->setFixedSize(24, 24);
            badge->setAlignment(Qt::AlignCenter);
            badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 4px; }")
                                     .arg(filter_key::tagColor(name).name()));
            h->addWidget(badge);
            h->addWidget(profile::label(name, 13, 500, tokens::kTextOnSurface, row), 1);
            if (c->options.chosenTagNames.peek().contains(name))
                h->addWidget(new MaterialIcon(QStringLiteral("check"), 16, QColor::fromRgba(tokens::kBrandBlue), row));
            // The labels, badge and check lie on top of the button, so the mouse has to pass
            // through them for the whole row to be clickable. It comes after they are added,
            // because findChildren() finds only what is there.
            for (QWidget* w : row->findChildren<QWidget*>())
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
            QObject::connect(row, &QPushButton::clicked, q, [this, ctrl, name] {
                if (!ctrl)
                    return;
                // A tag is added once; clicking a row that already has its check leaves the
                // selection alone, and removal is done on the chip.
                if (!ctrl->options.chosenTagNames.peek().contains(name))
                    ctrl->options.chosenTagNames.append(name);
                ctrl->filters.filterTagInput.clear();
                ctrl->options.tagToCreate = QString();
                // Closed after the input is cleared and not before, because the field's onChanged
                // opens the list and must not have the last word. Moving the focus to the sheet
                // then takes the cursor out of the field.
                ctrl->options.tagSuggestionsOpen = false;
                q->setFocus();
                ctrl->filters.onFilterChanged();
            });
            suggestionLayout->addWidget(row);
        }
        suggestionLayout->addStretch(1);
    }

    // Copies the controller's state into the widgets and writes nothing back to it. It sets every
    // field on each run, whatever has changed, so a new field needs a line here and its value in
    // the list the constructor subscribes to.
    void sync()
    {
        if (!c)
            return;
        // Either flag is enough for both buttons. The colours below follow the same value, because
        // these style sheets have no rule of their own for a disabled button.
        const bool enabled = c->filters.filterHasValues.peek() || c->filters.filterDirty.peek();
        clearAll->setEnabled(enabled);
        apply->setEnabled(enabled);
        apply->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                            " border-radius: 8px; padding: 6px 16px; font-weight: 600; }")
                                 .arg(enabled ? tokens::css(tokens::kBrandBlue) : tokens::css(tokens::kDisabledGrey)));
        clearAll->setStyleSheet(
            QStringLiteral("QPushButton { border: none; color: %1; font-weight: 600; }")
                .arg(enabled ? tokens::css(tokens::kBrandBlue) : tokens::css(tokens::kDisabledGrey)));
        const bool applying = c->filters.applyingFilters.peek();
        // The text gives way while the filters are being applied, so that the spinner is not drawn
        // over it.
        apply->setText(applying ? QString() : QStringLiteral("Apply"));
        applySpinner->setVisible(applying);
        status->setValue(filterSheetOptionLabel(c->options.statusOptions.peek(), c->filters.filterStatusValue.peek()));
        priority->setValue(
            filterSheetOptionLabel(c->options.priorityOptions.peek(), c->filters.filterPriorityValue.peek()));
        taskType->setValue(
            filterSheetOptionLabel(c->options.taskTypeOptions.peek(), c->filters.filterTaskTypeValue.peek()));
        // The field and the chip both follow the stored name, not the id, so the two have to be
        // set and cleared together, as the chip's callback does.
        const QString who = c->filters.filterAssigneeName.peek().value_or(QString());
        assignee->setValue(who);
        compact_record::clear(assigneeChipLayout);
        assigneeChipHost->setVisible(!who.isEmpty());
        if (!who.isEmpty()) {
            QPointer<TaskController> ctrl = c;
            auto* chip = new AppFilterChip(
                who,
                [ctrl] {
                    if (!ctrl)
                        return;
                    ctrl->filters.filterAssigneeId = std::nullopt;
                    ctrl->filters.filterAssigneeName = std::nullopt;
                    ctrl->filters.onFilterChanged();
                },
                assigneeChipHost);
            chip->setObjectName(QStringLiteral("taskFilterAssigneeChip"));
            assigneeChipLayout->addWidget(chip);
            assigneeChipLayout->addStretch(1);
        }
        reminder->setValue(reminderLabel(c->filters.filterReminderValue.peek()));
        const std::optional<bool> rep = c->filters.filterRepeat.peek();
        // Keeps unset apart from false: an unset filter leaves the field empty, while false reads
        // No.
        repeat->setValue(rep ? (*rep ? QStringLiteral("Yes") : QStringLiteral("No")) : QString());
        // The field shows the first entry only, although the filter keeps a list.
        const auto& creators = c->filters.filterCreatedByUsers.peek();
        createdBy->setValue(creators.isEmpty() ? QString() : filterSheetCreatorText(creators.first()));
        const auto& updaters = c->filters.filterUpdatedByUsers.peek();
        updatedBy->setValue(updaters.isEmpty() ? QString() : filterSheetUpdaterText(updaters.first()));
        rebuildTagChips();
        rebuildSuggestions();
    }

    // Puts the sync off instead of running it inside the change, so a chip's or row's click
    // handler can finish before that widget is cleared away. Changes that come together, as when a
    // tag is picked, can share one sync.
    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    CustomPickerField* picker(const QString& hint, const char* name, std::function<void()> onTap, QWidget* parent)
    {
        auto* f = new CustomPickerField(std::nullopt, hint, std::nullopt, std::move(onTap), parent);
        f->setBorderRadius(8);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    }
};

// The controller must not be null: the text fields are given the addresses of its inputs, which
// also means that it has to live as long as they do. show() makes the test. The widgets are all
// made first, then the dates and subscriptions, and sync() comes last because it writes to nearly
// every field.
TaskFilterSheet::TaskFilterSheet(TaskController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("taskFilterSheet"));
    // Lets a click on a bare part of the sheet take the focus away from a text field.
    setFocusPolicy(Qt::ClickFocus);
    d->q = this;
    d->c = controller;
    QPointer<TaskController> c(controller);
    auto* outer = box::column(this, QMargins(0, 0, 0, 0), 0);
    auto* header = box::row(nullptr, QMargins(16, 12, 16, 12), 8);
    header->addWidget(profile::label(QStringLiteral("Filter"), 18, 600, tokens::kTextOnSurface, this), 1);
    d->clearAll = new QPushButton(QStringLiteral("Clear All"), this);
    d->clearAll->setObjectName(QStringLiteral("taskFilterClearAll"));
    d->clearAll->setFlat(true);
    d->clearAll->setCursor(Qt::PointingHandCursor);
    // The tasks are fetched again at once, without waiting for Apply, and nothing here dismisses
    // the sheet.
    connect(d->clearAll, &QPushButton::clicked, this, [c] {
        if (!c)
            return;
        c->filters.clearFilterForm();
        c->lifetime().start(c->list.fetchTasks());
    });
    header->addWidget(d->clearAll);
    d->apply = new QPushButton(QStringLiteral("Apply"), this);
    d->apply->setObjectName(QStringLiteral("taskFilterApply"));
    d->apply->setCursor(Qt::PointingHandCursor);
    d->apply->setMinimumSize(72, 34);
    d->applySpinner = new CircularProgress(20, Qt::white, d->apply);
    // Centres the spinner of 20 in the button's minimum size of 72 by 34: (72 - 20) / 2 = 26 and
    // (34 - 20) / 2 = 7. The place is fixed, so a changed minimum size needs new numbers.
    d->applySpinner->move(26, 7);
    d->applySpinner->hide();
    QPointer<TaskFilterSheet> self(this);
    connect(d->apply, &QPushButton::clicked, this, [c, self] {
        if (!c)
            return;
        // The continuation is tied to the controller and not to the sheet, which may have been
        // closed by the time the filters are applied; hence the test of self. The sheet goes only
        // after that, so the spinner can be seen until then.
        QCoro::connect(c->filters.applyTaskFilters(), c.data(), [self] {
            if (self)
                if (BottomSheetFrame* frame = BottomSheetFrame::enclosing(self))
                    frame->dismiss();
        });
    });
    header->addWidget(d->apply);
    outer->addLayout(header);
    outer->addWidget(profile::rule(tokens::kBorderGrey));

    auto* scroll = clearScroll(this, QStringLiteral("taskFilterScroll"));
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* v = box::column(body, QMargins(16, 16, 16, 16), 6);
    // Adds a caption with extra space above it, except for the first one, where the layout is
    // still empty.
    const auto section = [&](const QString& caption) {
        if (v->count() > 0)
            v->addSpacing(10);
        v->addWidget(filterSheetCaption(caption, body));
    };

    section(QStringLiteral("Task Title"));
    AppTextField::Options titleOptions;
    titleOptions.controller = &controller->filters.filterTitleInput;
    titleOptions.hintText = QStringLiteral("Enter task title");
    titleOptions.borderRadius = 8;
    auto* title = new AppTextField(std::move(titleOptions), body);
    title->setObjectName(QStringLiteral("taskFilterTitle"));
    v->addWidget(title);

    section(QStringLiteral("Task Status"));
    d->status = d->picker(
        QStringLiteral("Select task status"), "taskFilterStatus", [this] { d->lifetime.start(d->pickOption(0)); },
        body);
    v->addWidget(d->status);

    section(QStringLiteral("Assigned To"));
    d->assigneeChipHost = new QWidget(body);
    d->assigneeChipLayout = box::row(d->assigneeChipHost, QMargins(0, 0, 0, 4));
    v->addWidget(d->assigneeChipHost);
    d->assignee = d->picker(
        QStringLiteral("Select Team Member"), "taskFilterAssignee", [this] { d->lifetime.start(d->pickAssignee()); },
        body);
    v->addWidget(d->assignee);

    section(QStringLiteral("Tags"));
    d->tagChips = new QWidget(body);
    d->tagChipLayout = box::row(d->tagChips, QMargins(0, 0, 0, 4), 6);
    v->addWidget(d->tagChips);
    // The arrow sits inside the search field, at its end.
    AppTextField::Options tagOptions;
    tagOptions.controller = &controller->filters.filterTagInput;
    tagOptions.hintText = QStringLiteral("Search tags");
    tagOptions.borderRadius = 8;
    // Typing opens the suggestions as well as searching, so results show without a click on the
    // arrow.
    tagOptions.onChanged = [c](const QString& text) {
        if (!c)
            return;
        c->options.searchTaskTags(text);
        c->options.tagSuggestionsOpen = true;
    };
    // Called by the field with the parent it wants for the icon. The arrow's text is left to
    // rebuildSuggestions(), which turns it up or down with the list.
    tagOptions.suffixIcon = [this, c](QWidget* parent) -> QWidget* {
        d->tagArrow = new QToolButton(parent);
        d->tagArrow->setObjectName(QStringLiteral("taskFilterTagArrow"));
        d->tagArrow->setAutoRaise(true);
        d->tagArrow->setCursor(Qt::PointingHandCursor);
        // The click must not give the focus to the arrow; the handler hands it to the sheet
        // instead.
        d->tagArrow->setFocusPolicy(Qt::NoFocus);
        // In this font the text of an icon's name is drawn as the icon, so the button shows an
        // arrow and not the words keyboard_arrow_down.
        QFont icons(QStringLiteral("Material Icons"));
        icons.setPixelSize(22);
        d->tagArrow->setFont(icons);
        d->tagArrow->setStyleSheet(
            QStringLiteral("QToolButton { border: none; color: %1; }").arg(tokens::css(tokens::kSecondaryGrey)));
        connect(d->tagArrow, &QToolButton::clicked, this, [this, c] {
            if (!c)
                return;
            c->options.tagSuggestionsOpen = !c->options.tagSuggestionsOpen.peek();
            setFocus();
        });
        return d->tagArrow;
    };
    auto* tagInput = new AppTextField(std::move(tagOptions), body);
    tagInput->setObjectName(QStringLiteral("taskFilterTagInput"));
    v->addWidget(tagInput);
    d->suggestions = new QScrollArea(body);
    d->suggestions->setObjectName(QStringLiteral("taskFilterSuggestions"));
    d->suggestions->setWidgetResizable(true);
    // At the rows' minimum height of 36 about six fit in 220; more are reached by scrolling, and
    // the fields below are not pushed far down.
    d->suggestions->setMaximumHeight(220);
    d->suggestions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d->suggestions->setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid %1; background: white; }")
                                      .arg(tokens::css(tokens::kBorderGrey)));
    auto* sugg = new QWidget;
    d->suggestionLayout = box::column(sugg, QMargins(0, 0, 0, 0), 0);
    d->suggestions->setWidget(sugg);
    v->addWidget(d->suggestions);

    section(QStringLiteral("Due Date"));
    // Only a place in the form; rebuildDates() puts the fields in, and does so again after each
    // change of a date.
    d->dueSlot = box::row(nullptr, QMargins(0, 0, 0, 0));
    v->addLayout(d->dueSlot);

    section(QStringLiteral("Reminder"));
    d->reminder = d->picker(
        QString(), "taskFilterReminder", [this] { d->lifetime.start(d->pickReminder()); }, body);
    v->addWidget(d->reminder);
    section(QStringLiteral("Is Repeat"));
    d->repeat = d->picker(
        QString(), "taskFilterRepeat", [this] { d->lifetime.start(d->pickRepeat()); }, body);
    v->addWidget(d->repeat);
    section(QStringLiteral("Priority"));
    d->priority = d->picker(
        QStringLiteral("Select Priority"), "taskFilterPriority", [this] { d->lifetime.start(d->pickOption(1)); }, body);
    v->addWidget(d->priority);
    section(QStringLiteral("Task Type"));
    d->taskType = d->picker(
        QStringLiteral("Select task type"), "taskFilterType", [this] { d->lifetime.start(d->pickOption(2)); }, body);
    v->addWidget(d->taskType);
    section(QStringLiteral("Created By"));
    d->createdBy = d->picker(
        QStringLiteral("Select Created By"), "taskFilterCreatedBy",
        [this] { d->lifetime.start(d->pickPartners(true)); }, body);
    v->addWidget(d->createdBy);
    section(QStringLiteral("Updated By"));
    d->updatedBy = d->picker(
        QStringLiteral("Select Updated By"), "taskFilterUpdatedBy",
        [this] { d->lifetime.start(d->pickPartners(false)); }, body);
    v->addWidget(d->updatedBy);
    section(QStringLiteral("Created On"));
    d->createdSlot = box::row(nullptr, QMargins(0, 0, 0, 0));
    v->addLayout(d->createdSlot);

    section(QStringLiteral("Notes"));
    AppTextField::Options notesOptions;
    notesOptions.controller = &controller->filters.filterNotesInput;
    notesOptions.hintText = QStringLiteral("Add detailed task notes; links, or instructions...");
    notesOptions.keyboardType = TextInputType::multiline;
    notesOptions.maxLines = 4;
    notesOptions.minLines = 4;
    notesOptions.borderRadius = 8;
    d->notes = new AppTextField(std::move(notesOptions), body);
    d->notes->setObjectName(QStringLiteral("taskFilterNotes"));
    v->addWidget(d->notes);
    v->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    d->rebuildDates();
    const auto onChange = [this](const auto&) { d->queue(); };
    // Runs from the event loop, because the change comes from inside the callback of a date field
    // that the rebuild will remove. With the sheet as context, a pending call is dropped if the
    // sheet is destroyed first.
    const auto onDates = [this](const auto&) { QTimer::singleShot(0, this, [this] { d->rebuildDates(); }); };
    // Title, tag search and notes are not listed, since their fields share a text controller with
    // the filters and need no copying.
    core::onAnyChange(d->lifetime, onChange, controller->filters.filterHasValues, controller->filters.filterDirty,
        controller->filters.applyingFilters, controller->filters.filterStatusValue,
        controller->filters.filterPriorityValue, controller->filters.filterTaskTypeValue,
        controller->filters.filterAssigneeName, controller->filters.filterReminderValue,
        controller->filters.filterRepeat, controller->filters.filterCreatedByUsers,
        controller->filters.filterUpdatedByUsers, controller->options.chosenTagNames,
        controller->options.tagSuggestions, controller->options.tagSuggestionsOpen, controller->options.statusOptions,
        controller->options.priorityOptions, controller->options.taskTypeOptions);
    core::onAnyChange(d->lifetime, onDates, controller->filters.filterDueAfter, controller->filters.filterDueBefore,
        controller->filters.filterCreatedFrom, controller->filters.filterCreatedTo);
    d->sync();
}

TaskFilterSheet::~TaskFilterSheet() = default;

// Does nothing without a controller or an overlay to show it in. The sheet takes 85 percent of the
// overlay's height, so 680 of 800.
void TaskFilterSheet::show(TaskController* controller)
{
    if (!controller || !OverlayHost::instance())
        return;
    BottomSheetOptions o;
    o.height = int(OverlayHost::instance()->height() * 0.85);
    BottomSheetFrame::open(new TaskFilterSheet(controller), o);
}

// The order is shared with the labels in reminderLabel(), which are found by position: a code
// added here needs its label at the same place there.
QStringList TaskFilterSheet::reminderCodes()
{
    return { QStringLiteral("none"), QStringLiteral("Add Task Due Time"), QStringLiteral("30m"), QStringLiteral("1h"),
        QStringLiteral("1d"), QStringLiteral("1w") };
}

// Looks up the position of the code and takes the label there: 1d is at index 4, which gives 1 Day
// Before. An unknown code gives empty text, so an unset filter shows no label.
QString TaskFilterSheet::reminderLabel(const QString& code)
{
    static const QStringList labels { QStringLiteral("No Reminder"), QStringLiteral("Add Task Due Time"),
        QStringLiteral("30 Minutes Before"), QStringLiteral("1 Hour Before"), QStringLiteral("1 Day Before"),
        QStringLiteral("1 Week Before") };
    const qsizetype i = reminderCodes().indexOf(code);
    return i < 0 ? QString() : labels.at(i);
}

// Works out the days a date field offers and the one it opens at. Due dates reach 365 days ahead,
// created dates stop at today, and an end date cannot lie before its start. With a due start 10
// days from now, the due end runs from that day to 375 days from now.
TaskFilterSheet::Range TaskFilterSheet::range(DateField field, const TaskController& c, const QDate& today)
{
    const QDate floor(2000, 1, 1);
    const auto within = [](QDate day, QDate first, QDate last) { return std::clamp(day, first, last); };
    Range r;
    switch (field) {
    case DateField::DueStart:
        r.first = floor;
        r.last = today.addDays(365);
        r.initial = c.filters.filterDueAfter.peek().value_or(today);
        break;
    case DateField::DueEnd: {
        const std::optional<QDate> start = c.filters.filterDueAfter.peek();
        r.first = start.value_or(floor);
        r.last = start ? start->addDays(365) : today.addDays(365);
        r.initial = c.filters.filterDueBefore.peek().value_or(start.value_or(today));
        break;
    }
    case DateField::CreatedStart:
        r.first = floor;
        r.last = today;
        r.initial = c.filters.filterCreatedFrom.peek().value_or(today);
        break;
    case DateField::CreatedEnd: {
        const std::optional<QDate> start = c.filters.filterCreatedFrom.peek();
        r.first = start.value_or(floor);
        r.last = today;
        r.initial = c.filters.filterCreatedTo.peek().value_or(start.value_or(today));
        break;
    }
    }
    // A created start later than today would put the last day before the first: with a start two
    // days ahead, last is raised from today to that start. This must come before the clamp, whose
    // result is undefined when the limits are reversed.
    if (r.last < r.first)
        r.last = r.first;
    // A stored day can fall outside the limits as time passes or the start moves, so the field
    // opens at the nearest allowed day.
    r.initial = within(r.initial, r.first, r.last);
    return r;
}

// Stores a chosen day and keeps each pair in order. A new start drops an end that lies before it:
// with the end on day 8, a start on day 10 clears it, while a start on day 8 keeps it. The end
// cases make no such test, because range() already limits the end field to days from the start on.
void TaskFilterSheet::pick(DateField field, TaskController& c, const QDate& day)
{
    switch (field) {
    case DateField::DueStart:
        c.filters.filterDueAfter = day;
        if (c.filters.filterDueBefore.peek() && *c.filters.filterDueBefore.peek() < day)
            c.filters.filterDueBefore = std::nullopt;
        break;
    case DateField::DueEnd:
        c.filters.filterDueBefore = day;
        break;
    case DateField::CreatedStart:
        c.filters.filterCreatedFrom = day;
        if (c.filters.filterCreatedTo.peek() && *c.filters.filterCreatedTo.peek() < day)
            c.filters.filterCreatedTo = std::nullopt;
        break;
    case DateField::CreatedEnd:
        c.filters.filterCreatedTo = day;
        break;
    }
    // Called once, after both dates of the pair are settled, so the controller does not react to a
    // start with an end that is about to go.
    c.filters.onFilterChanged();
}
