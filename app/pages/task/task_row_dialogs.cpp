/*
 * Implements the overlay dialogs that edit a task's tags, notes and assignee. A common shell
 * supplies the card, title, body and action row, and each dialog fills it from the task it was
 * opened with. Edits stay in the dialog until the primary button starts a save coroutine on the
 * controller's lifetime. That coroutine raises `m_saving`, redraws so the button is disabled, and
 * awaits `endSave`, which closes the dialog on success and lets it be used again on failure. Tags
 * and notes rebuild their contents to change mode, whereas the assignee dialog is built once and
 * only toggles its button.
 */
#include "pages/task/task_row_dialogs.h"

#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/app_text_field/input_decorations.h"
#include "common_widgets/desktop/filter_field_style.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/task_controller.h"
#include "pages/task/widget/task_group_table.h"
#include "pages/task/widget/task_inline_composer.h"
#include "utils/design_tokens.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialogs' frame: a white rounded card, a title with a close mark, the body and the actions.
class TaskRowDialogShell : public QWidget {
public:
    explicit TaskRowDialogShell(const QString& name)
    {
        setObjectName(name);
        setFixedWidth(460);
        auto* col = box::column(this, QMargins(20, 16, 20, 16), 12);
        auto* head = new QHBoxLayout;
        m_title = dt::label(QString(), 16, 700, tokens::kTextOnSurface, this);
        m_title->setObjectName(QStringLiteral("dialogTitle"));
        head->addWidget(m_title, 1);
        auto* close = new QPushButton(QStringLiteral("\u00d7"), this);
        close->setObjectName(QStringLiteral("dialogClose"));
        close->setFlat(true);
        close->setFixedSize(28, 28);
        connect(close, &QPushButton::clicked, this, [this] { DtOverlayRoute::closeOf(this); });
        head->addWidget(close);
        col->addLayout(head);
        m_body = new QVBoxLayout;
        m_body->setSpacing(8);
        col->addLayout(m_body);
        // Height the dialog keeps beyond its content lies above the actions.
        col->addStretch(1);
        m_actions = new QHBoxLayout;
        // The leading stretch pushes the buttons to the right edge. `clear()` takes it out with
        // the rest and so has to add it again.
        m_actions->addStretch(1);
        col->addLayout(m_actions);
    }
    void setTitle(const QString& t) { m_title->setText(t); }
    // Once shown, the dialog keeps its foot where it stands: it never
    // shrinks, and grows upward when its content needs more room, so the
    // buttons at its foot stay under the pointer while its content changes.
    void holdFoot() { m_holdFoot = true; }
    // With the foot held, the hint never falls below the tallest height reached, so a parent that
    // sizes by the hint does not shrink the dialog. With 300 reached and content needing 220, the
    // hint stays 300.
    QSize sizeHint() const override
    {
        QSize size = QWidget::sizeHint();
        if (m_holdFoot)
            size.setHeight(std::max(size.height(), m_tallest));
        return size;
    }
    // Awaits a save the dialog started: `settle` runs once it ended (told
    // whether it went through), then the dialog closes if it did.
    QCoro::Task<> endSave(QCoro::Task<bool> save, std::function<void(bool ok)> settle)
    {
        // The dialog can be closed while the save is under way, so nothing of it may be touched
        // after the await until this pointer has been checked.
        QPointer<TaskRowDialogShell> self(this);
        const bool ok = co_await std::move(save);
        if (!self)
            co_return;
        // The flag drops before `settle` runs, because the callbacks redraw the primary button
        // from it and would otherwise leave it disabled after a failure. Closing comes last, since
        // the dialog may not outlive it.
        m_saving = false;
        settle(ok);
        if (ok)
            DtOverlayRoute::closeOf(this);
    }
    QVBoxLayout* body() const { return m_body; }
    QHBoxLayout* actions() const { return m_actions; }
    // Takes the height of what a rebuild put in while the dialog is shown.
    // Widgets added to a shown dialog's layouts show only once the event
    // loop runs, and a layout leaves hidden ones out of its size, so they
    // are shown first: else the dialog shrinks to its title and clips the
    // field, the suggestions and the buttons.
    void fitContent()
    {
        // Widgets that were shown or hidden by an explicit call are skipped, so something hidden
        // on purpose stays hidden.
        if (isVisible())
            for (QLayout* layout : { static_cast<QLayout*>(m_body), static_cast<QLayout*>(m_actions) })
                for (int i = 0; i < layout->count(); ++i)
                    if (QWidget* w = layout->itemAt(i)->widget();
                        w && w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                        w->show();
        // Before the dialog is shown there is no foot position to keep, so it simply takes the
        // size of its content.
        if (!m_holdFoot || !isVisible()) {
            adjustSize();
            return;
        }
        // The lower edge is the fixed point. A dialog at y 200 and 300 high has `bottom()` 499,
        // hence the + 1; growing to 360 moves its top to 500 - 360 = 140 and the foot stays at
        // 500. The top is not allowed above 0, so near the upper edge the dialog grows downward
        // instead.
        const QRect was = geometry();
        const int height = std::max(was.height(), QWidget::sizeHint().height());
        m_tallest = height;
        setGeometry(was.x(), std::max(0, was.bottom() + 1 - height), was.width(), height);
    }
    // Drops the body and actions for a rebuild.
    void clear()
    {
        // Deletion of widgets is deferred because a rebuild is often started by the click of a
        // button that is itself being removed, and that button must survive until its signal
        // returns. The layout items are not widgets and can go at once. Anything that must outlive
        // a rebuild has to be taken out of the body beforehand.
        for (QLayout* layout : { static_cast<QLayout*>(m_body), static_cast<QLayout*>(m_actions) })
            while (QLayoutItem* item = layout->takeAt(0)) {
                if (QWidget* w = item->widget())
                    w->deleteLater();
                if (QLayout* l = item->layout())
                    while (QLayoutItem* inner = l->takeAt(0)) {
                        if (inner->widget())
                            inner->widget()->deleteLater();
                        delete inner;
                    }
                delete item;
            }
        m_actions->addStretch(1);
    }
    // Creates the button but does not place it: the caller connects it and adds it to the action
    // row, after Cancel, so that it ends up rightmost.
    QPushButton* primary(const QString& label, bool enabled)
    {
        auto* b = new QPushButton(label, this);
        b->setObjectName(QStringLiteral("dialogPrimary"));
        b->setMinimumHeight(35);
        b->setEnabled(enabled);
        b->setStyleSheet(
            QStringLiteral("QPushButton{color:white;font-weight:600;border:none;border-radius:6px;padding:0 18px;"
                           "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);}"
                           "QPushButton:disabled{background:%3;color:%4;}")
                .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBrandBlueDeep),
                    tokens::css(tokens::kBorderGrey), tokens::css(tokens::kDisabledText)));
        return b;
    }
    void addCancel()
    {
        auto* cancel = new CustomTextButton(
            QStringLiteral("Cancel"), [this] { DtOverlayRoute::closeOf(this); }, this);
        cancel->setObjectName(QStringLiteral("dialogCancel"));
        m_actions->addWidget(cancel);
    }
    void addEdit(std::function<void()> action)
    {
        auto* edit = new QPushButton(QStringLiteral("\u270e Edit"), this);
        edit->setObjectName(QStringLiteral("dialogEdit"));
        edit->setFlat(true);
        edit->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;}").arg(tokens::css(tokens::kBrandBlue)));
        connect(edit, &QPushButton::clicked, this, std::move(action));
        m_actions->addWidget(edit);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 12, Qt::white, dt::c(tokens::kBorderGrey), 1);
    }

    // Set by the dialogs when a save starts and reset by `endSave`. Every redraw of the primary
    // button reads it, so a rebuild in the middle of a save cannot enable the button again.
    bool m_saving = false;

private:
    bool m_holdFoot = false;
    int m_tallest = 0;
    QLabel* m_title = nullptr;
    QVBoxLayout* m_body = nullptr;
    QHBoxLayout* m_actions = nullptr;
};

QPushButton* taskDialogChip(QWidget* parent, const QString& text, const QColor& fg, const QColor& bg, bool removable)
{
    // The whole chip is the button, and the cross is only part of its text. The border takes the
    // background's colour, and colours are written with their alpha so translucent tag colours
    // survive the style sheet.
    auto* chip = styledButton(removable ? text + QStringLiteral("  \u00d7") : text, QStringLiteral("tagChip_") + text,
        QStringLiteral("QPushButton{color:%1;background:%2;border:1px solid %3;border-radius:10px;"
                       "padding:3px 10px;font-size:11px;font-weight:500;}")
            .arg(fg.name(QColor::HexArgb), bg.name(QColor::HexArgb), bg.name(QColor::HexArgb)),
        parent);
    return chip;
}

void taskDialogFlow(QVBoxLayout* into, const QList<QWidget*>& chips, QWidget* parent)
{
    // Rows of at most four chips: enough for the few tags a task carries.
    QHBoxLayout* line = nullptr;
    // Six chips give a row of four and a row of two. The stretch after the last chip of each row
    // keeps the chips at the left at their natural width. An empty list adds no row.
    for (int i = 0; i < chips.size(); ++i) {
        if (i % 4 == 0) {
            auto* holder = new QWidget(parent);
            line = box::row(holder, QMargins(0, 0, 0, 0), 6);
            into->addWidget(holder);
        }
        line->addWidget(chips.at(i));
        if (i % 4 == 3 || i == chips.size() - 1)
            line->addStretch(1);
    }
}

DtOverlayRoute* taskDialogPush(QWidget* dialog)
{
    OverlayOptions options;
    return DtOverlayRoute::push(dialog, options);
}

// --- tags ---

class TaskTagsDialog : public TaskRowDialogShell {
public:
    // Whether the task had tags is fixed here, so the button goes on reading "Save" even after the
    // last chip is removed. A task without tags opens straight in editing mode.
    TaskTagsDialog(TaskController* ctrl, const Task& task)
        : TaskRowDialogShell(QStringLiteral("taskTagsDialog"))
        , m_ctrl(ctrl)
        , m_taskId(task.id)
        , m_hadTags(!task.tags.isEmpty())
    {
        for (const json::Object& tag : task.tags) {
            const QString name = task_table::tagName(tag);
            if (name.isEmpty())
                continue;
            m_chosen.append(name);
            if (const json::Value* c = tag.if_contains("color"); c && c->is_string())
                m_colors.insert(name.toLower(), json::toQString(c->as_string()));
        }
        m_editing = task.tags.isEmpty();
        // The kit's outlined field, as the filter drawer's, not a stock box.
        m_field = bareInput(QStringLiteral("tagField"), dt::font(13), dt::c(tokens::kTextOnSurface));
        m_field->setPlaceholderText(QStringLiteral("Type to add tags\u2026"));
        m_field->setFixedHeight(filter_style::kFieldHeight - 2);
        m_box = new InputDecorator(m_field, filterInputDecoration(), this);
        m_box->setObjectName(QStringLiteral("tagFieldBox"));
        // `textEdited` reports only typing by the user, so clearing the field from code does not
        // set off a second rebuild beside the explicit one.
        connect(m_field, &QLineEdit::textEdited, this, [this] { rebuild(); });
        connect(m_field, &QLineEdit::returnPressed, this, [this] { addByName(m_field->text()); });
        // Has to be set before the dialog is shown, as the height is held from the first refit of
        // the visible dialog onward.
        holdFoot();
        rebuild();
    }

private:
    // Wraps the stored colour in a minimal tag object so that chips get their colours by the same
    // rule as the task table. A name without a colour of its own gets the brand blue here and the
    // selected-row tint in `bg`.
    QColor fg(const QString& name) const
    {
        const QString c = m_colors.value(name.toLower());
        json::Object tag;
        tag["color"] = json::fromQString(c);
        return c.isEmpty() ? dt::c(tokens::kBrandBlue) : task_table::tagForeground(tag);
    }
    QColor bg(const QString& name) const
    {
        const QString c = m_colors.value(name.toLower());
        json::Object tag;
        tag["color"] = json::fromQString(c);
        return c.isEmpty() ? dt::c(tokens::kSelectedRow) : task_table::tagBackground(tag);
    }
    // Names count as equal whatever their case, so with "Home" chosen, "home" can be neither added
    // nor suggested.
    bool isChosen(const QString& name) const
    {
        return std::any_of(m_chosen.begin(), m_chosen.end(),
            [&](const QString& c) { return c.compare(name, Qt::CaseInsensitive) == 0; });
    }
    void addKnown(const json::Object& tag)
    {
        const QString name = task_table::tagName(tag);
        if (name.isEmpty() || isChosen(name))
            return;
        m_chosen.append(name);
        if (const json::Value* c = tag.if_contains("color"); c && c->is_string())
            m_colors.insert(name.toLower(), json::toQString(c->as_string()));
        m_field->clear();
        rebuild();
    }
    // Enter takes a tag only on a full match, ignoring case and outer spaces: " urgent " adds
    // "Urgent" in the controller's spelling. If that tag is already chosen, the field is just
    // emptied.
    void addByName(const QString& typed)
    {
        const QString text = typed.trimmed();
        if (text.isEmpty())
            return;
        for (const json::Object& tag : m_ctrl->options.allTaskTags.peek()) {
            const QString name = task_table::tagName(tag);
            if (name.compare(text, Qt::CaseInsensitive) != 0)
                continue;
            if (!isChosen(name)) {
                m_chosen.append(name);
                if (const json::Value* c = tag.if_contains("color"); c && c->is_string())
                    m_colors.insert(name.toLower(), json::toQString(c->as_string()));
            }
            m_field->clear();
            rebuild();
            return;
        }
        // No task tag is created here: an unknown name keeps its text.
    }
    void rebuild()
    {
        // The input box is the one body widget that lives through rebuilds, keeping the typed text
        // and cursor. It must leave the layout before `clear()`, which would delete it.
        body()->removeWidget(m_box);
        m_box->hide();
        clear();
        setTitle(m_editing ? QStringLiteral("Add Tags") : QStringLiteral("Tags"));
        // Reading mode appears only as the dialog opens: `m_editing` never returns to false, so
        // there is no shown dialog to refit on this path. The focus proxy is dropped because the
        // field is hidden here.
        if (!m_editing) {
            setFocusProxy(nullptr);
            QList<QWidget*> chips;
            for (const QString& n : m_chosen)
                chips.append(taskDialogChip(this, n, fg(n), bg(n), false));
            taskDialogFlow(body(), chips, this);
            addEdit([this] {
                m_editing = true;
                rebuild();
            });
            return;
        }
        body()->addWidget(m_box);
        // The earlier `hide()` was an explicit one, which `fitContent` respects, so the box has to
        // be shown by hand.
        m_box->show();
        // The dialog's focus is the field's: what is typed as it opens goes in.
        setFocusProxy(m_field);
        m_field->setFocus();
        body()->addWidget(dt::label(
            QStringLiteral("Type and hit Enter or select from list."), 12, 400, tokens::kSecondaryGrey, this));
        QList<QWidget*> chosen;
        for (const QString& n : m_chosen) {
            QPushButton* chip = taskDialogChip(this, n, fg(n), bg(n), true);
            // The name is captured by value, since the chip and the loop variable are both gone
            // once the rebuild is done.
            connect(chip, &QPushButton::clicked, this, [this, n] {
                m_chosen.removeAll(n);
                rebuild();
            });
            chosen.append(chip);
        }
        taskDialogFlow(body(), chosen, this);
        // Typing "ho" suggests both "Home" and "Phone"; an empty field suggests every named tag
        // not chosen yet.
        const QString q = m_field->text().trimmed().toLower();
        QList<QWidget*> suggestions;
        for (const json::Object& tag : m_ctrl->options.allTaskTags.peek()) {
            const QString name = task_table::tagName(tag);
            if (name.isEmpty() || isChosen(name) || (!q.isEmpty() && !name.toLower().contains(q)))
                continue;
            QPushButton* chip = taskDialogChip(this, name, dt::c(tokens::kTextBody), dt::c(tokens::kBadgeGrey), false);
            chip->setObjectName(QStringLiteral("suggestion_") + name);
            // The tag is copied into the handler, so the click does not depend on the controller's
            // list staying unchanged.
            connect(chip, &QPushButton::clicked, this, [this, tag] { addKnown(tag); });
            suggestions.append(chip);
        }
        taskDialogFlow(body(), suggestions, this);
        addCancel();
        QPushButton* save = primary(m_hadTags ? QStringLiteral("Save") : QStringLiteral("Add"), !m_saving);
        connect(save, &QPushButton::clicked, this, [this] { m_ctrl->lifetime().start(saveTags()); });
        actions()->addWidget(save);
        // Comes last, as the height can only be measured once all rows and buttons are in place.
        fitContent();
    }
    QCoro::Task<> saveTags()
    {
        // Raised before the rebuild so that the new primary button comes up disabled and a second
        // click cannot start another save.
        m_saving = true;
        rebuild();
        // The dialog works with names but the save takes ids, so names are looked up in lower
        // case. With "Home" known as 4, a chosen "home" sends 4, and an id is sent only once. The
        // list is complete before the first await, so later clicks do not alter it.
        QHash<QString, qint64> ids;
        for (const json::Object& tag : m_ctrl->options.allTaskTags.peek())
            if (const json::Value* id = tag.if_contains("id"); id && id->is_int64())
                ids.insert(task_table::tagName(tag).toLower(), id->as_int64());
        QList<qint64> send;
        for (const QString& n : m_chosen) {
            auto it = ids.constFind(n.toLower());
            if (it == ids.constEnd()) {
                qCDebug(lcApp).noquote() << "Tag ID not found for:" << n;
                continue;
            }
            if (!send.contains(*it))
                send.append(*it);
        }
        // Only a failure needs a rebuild, to enable the button again with the chosen tags kept;
        // after a success the dialog closes.
        co_await endSave(m_ctrl->edits.updateTaskTags(m_taskId, send), [this](bool ok) {
            if (!ok)
                rebuild();
        });
    }

    TaskController* m_ctrl;
    qint64 m_taskId;
    bool m_hadTags;
    bool m_editing = false;
    QStringList m_chosen;
    // Keyed by the lower-case name; a missing entry means the tag has no colour of its own.
    QHash<QString, QString> m_colors;
    QLineEdit* m_field = nullptr;
    InputDecorator* m_box = nullptr;
};

// --- notes ---

class TaskNotesDialog : public TaskRowDialogShell {
public:
    // `m_notes` keeps the text as it was opened and decides title and button label, while
    // `m_input` is the draft. A task without notes starts in editing mode.
    TaskNotesDialog(TaskController* ctrl, const Task& task)
        : TaskRowDialogShell(QStringLiteral("taskNotesDialog"))
        , m_ctrl(ctrl)
        , m_taskId(task.id)
        , m_notes(task.notes)
        , m_input(task.notes)
    {
        m_editing = task.notes.isEmpty();
        rebuild();
    }

private:
    void rebuild()
    {
        clear();
        const bool had = !m_notes.isEmpty();
        // Each rebuild makes a new text box, as `clear()` discards the old one. The draft
        // therefore has to live in `m_input` and not in the widget.
        auto* text = new QPlainTextEdit(this);
        text->setObjectName(QStringLiteral("notesField"));
        body()->addWidget(text);
        if (!m_editing) {
            setTitle(QStringLiteral("Notes"));
            text->setPlainText(m_notes);
            text->setReadOnly(true);
            text->setMinimumHeight(80);
            text->setMaximumHeight(280);
            addEdit([this] {
                m_editing = true;
                rebuild();
            });
            return;
        }
        setTitle(had ? QStringLiteral("Notes") : QStringLiteral("Add Notes"));
        text->setPlaceholderText(QStringLiteral("Type your notes\u2026"));
        text->setPlainText(m_input);
        text->setMinimumHeight(6 * 18);
        text->setMaximumHeight(12 * 18);
        m_edit = text;
        // Connected after the text was filled in, so only later changes are written to the draft.
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] { m_input = text->toPlainText(); });
        addCancel();
        QPushButton* save = primary(had ? QStringLiteral("Save") : QStringLiteral("Add"), !m_saving);
        connect(save, &QPushButton::clicked, this, [this] { m_ctrl->lifetime().start(saveNotes()); });
        actions()->addWidget(save);
        text->setFocus();
    }
    QCoro::Task<> saveNotes()
    {
        m_saving = true;
        // Outer white space is cut from what is sent but not from the draft, so a failed save
        // brings back the text as typed. A draft of blanks alone is sent as an empty string.
        const QString notes = m_input.trimmed();
        rebuild();
        co_await endSave(m_ctrl->edits.updateTaskNotes(m_taskId, notes), [this](bool ok) {
            if (!ok)
                rebuild();
        });
    }

    TaskController* m_ctrl;
    qint64 m_taskId;
    QString m_notes;
    QString m_input;
    bool m_editing = false;
    QPlainTextEdit* m_edit = nullptr;
};

// --- assignee ---

class TaskAssigneeDialog : public TaskRowDialogShell {
public:
    TaskAssigneeDialog(TaskController* ctrl, const Task& task)
        : TaskRowDialogShell(QStringLiteral("taskAssigneeDialog"))
        , m_ctrl(ctrl)
        , m_taskId(task.id)
    {
        setTitle(QStringLiteral("Edit Assignee"));
        // The entry from the assignable users is preferred. If the assignee is no longer among
        // them, the detail carried by the task supplies id and name, so the field still shows who
        // holds the task. With neither, nothing is selected.
        if (task.assignedTo) {
            for (const TaskAssignee& u : ctrl->options.assignableUsers.peek())
                if (u.id == *task.assignedTo) {
                    m_selected = u;
                    break;
                }
            if (!m_selected && task.assignedToDetail)
                m_selected = TaskAssignee { task.assignedToDetail->id, task.assignedToDetail->name, {} };
        }
        SearchableDropdownField<TaskAssignee>::Options o;
        o.value = m_selected;
        o.items = ctrl->options.assignableUsers.peek();
        o.itemLabel = [](const TaskAssignee& u) { return taskAssigneeLabel(u); };
        o.hintText = QStringLiteral("Select assignee");
        o.searchHint = QStringLiteral("Search assignee");
        // Runs on a later choice by the user, when `m_dropdown` and `m_save` are already set. The
        // choice is kept here for the save and also handed back to the field for display.
        o.onChanged = [this](const TaskAssignee& u) {
            m_selected = u;
            m_dropdown->setValue(u);
            refresh();
        };
        m_dropdown = new SearchableDropdownField<TaskAssignee>(o, this);
        m_dropdown->setObjectName(QStringLiteral("assigneeDropdown"));
        m_dropdown->setFixedHeight(44);
        body()->addWidget(m_dropdown);
        body()->addWidget(dt::label(
            QStringLiteral("Type to search assignee and select from list."), 12, 400, tokens::kSecondaryGrey, this));
        addCancel();
        m_save = primary(QStringLiteral("Save"), false);
        connect(m_save, &QPushButton::clicked, this, [this] { m_ctrl->lifetime().start(saveAssignee()); });
        actions()->addWidget(m_save);
        // Needs `m_save` to exist. It enables the button at once if the task already had an
        // assignee.
        refresh();
    }

private:
    // Call after any change to the selection or to `m_saving`, since the button does not follow
    // them by itself. An unchanged assignee counts as a selection too.
    void refresh() { m_save->setEnabled(m_selected.has_value() && !m_saving); }
    QCoro::Task<> saveAssignee()
    {
        if (!m_selected)
            co_return;
        m_saving = true;
        refresh();
        // Copied so that a new choice made during the save cannot change the values being sent. A
        // user without a name is sent under the e-mail, and an empty e-mail goes as no value
        // instead of an empty string.
        const TaskAssignee u = *m_selected;
        const QString name = !u.name.isEmpty() ? u.name : u.email;
        const std::optional<QString> email = u.email.isEmpty() ? std::nullopt : std::optional<QString>(u.email);
        co_await endSave(m_ctrl->edits.updateTaskAssignee(m_taskId, u.id, name, email), [this](bool) { refresh(); });
    }

    TaskController* m_ctrl;
    qint64 m_taskId;
    std::optional<TaskAssignee> m_selected;
    SearchableDropdownField<TaskAssignee>* m_dropdown = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace

// Gives back the dialog only if the push produced a route, else null, so callers must check the
// result. The notes and assignee functions follow the same rule.
QWidget* openTaskTagsDialog(TaskController* ctrl, const Task& task)
{
    auto* d = new TaskTagsDialog(ctrl, task);
    return taskDialogPush(d) ? d : nullptr;
}

QWidget* openTaskNotesDialog(TaskController* ctrl, const Task& task)
{
    auto* d = new TaskNotesDialog(ctrl, task);
    return taskDialogPush(d) ? d : nullptr;
}

QWidget* openTaskAssigneeDialog(TaskController* ctrl, const Task& task)
{
    auto* d = new TaskAssigneeDialog(ctrl, task);
    return taskDialogPush(d) ? d : nullptr;
}
