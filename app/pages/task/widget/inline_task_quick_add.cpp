/*
 * Edits the controller's form through a row of small controls and keeps no task values of its own.
 * Typing goes into the form's composer title, whose length opens or closes the row; the assignee,
 * priority and type icons start coroutines that wait on a bottom sheet and write its answer into
 * the form. State comes back through the observed selection mode and open flag, which sync() turns
 * into visibility, and through the due day, which has the date picker made again. The coroutines
 * hold the controller by QPointer and test it after each wait, since it can be gone by then.
 */
#include "pages/task/widget/inline_task_quick_add.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"
#include "utils/shared_pref.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grey is for the plain icons; blue marks the check mark and the "Myself" label.
constexpr tokens::Colour kQuickAddGrey = tokens::kSecondaryGrey;
constexpr tokens::Colour kQuickAddBlue = tokens::kBrandBlue;

QToolButton* quickAddIcon(const QString& icon, QRgb color, const char* name, QWidget* parent)
{
    // An 18 px glyph sits in a 28 px button, so the area to hit is larger than the drawing.
    QToolButton* b = centredGlyphButton(
        QSize(28, 28), [&](QWidget* on) -> QWidget* { return new MaterialIcon(icon, 18, QColor::fromRgba(color), on); },
        parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QString quickAddUserText(const TaskAssignee& u)
{
    // The first filled text wins, so a user with neither name nor email still gets a readable
    // line.
    if (!u.name.isEmpty())
        return u.name;
    if (!u.email.isEmpty())
        return u.email;
    return QStringLiteral("Unknown");
}

// The assignee sheet's content: its own search over the assignable users; a
// line closes the sheet with that user's id, the cross with 0 (cleared).
class QuickAddAssigneeList : public QWidget {
public:
    // Keeps its own copy of the users, so the lines don't shift if the controller's list changes
    // while the sheet is open.
    QuickAddAssigneeList(QList<TaskAssignee> users, std::optional<qint64> current, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_users(std::move(users))
        , m_current(current)
    {
        setObjectName(QStringLiteral("quickAddAssigneeSheet"));
        auto* v = box::column(this, QMargins(0, 12, 0, 0), 12);
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("quickAddAssigneeSearch"));
        m_search->setPlaceholderText(QStringLiteral("Search assignee..."));
        m_search->setMinimumHeight(40);
        m_search->setStyleSheet(QStringLiteral(
            "QLineEdit { border: 1px solid %1; border-radius: 20px; padding: 0 12px; background: white; }")
                                    .arg(tokens::css(tokens::kSlateBorder)));
        v->addWidget(m_search);
        QScrollArea* scroll = clearScroll(this, QString(), ScrollSideways::AsNeeded);
        auto* rows = new QWidget;
        m_rows = box::column(rows, QMargins(0, 0, 0, 0), 0);
        scroll->setWidget(rows);
        v->addWidget(scroll, 1);
        QObject::connect(m_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
        // The first fill comes last, because rebuild() reads m_search and fills m_rows.
        rebuild();
    }

    static bool matches(const TaskAssignee& u, const QString& search)
    {
        // The email is searched only when the name is empty, so a named user is found by name
        // alone. Both sides are lower-cased, and an empty search matches everyone.
        const QString hay = (u.name.isEmpty() ? u.email : u.name).toLower();
        return hay.contains(search.toLower());
    }

private:
    void rebuild()
    {
        // takeAt() hands over the layout item but leaves the widget with its parent, so each is
        // released separately. The closing stretch has no widget and loses only its item.
        while (QLayoutItem* item = m_rows->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        for (const TaskAssignee& u : m_users) {
            if (!matches(u, m_search->text()))
                continue;
            auto* line = new QPushButton(m_rows->parentWidget());
            line->setObjectName(QStringLiteral("quickAddAssignee:") + QString::number(u.id));
            line->setFlat(true);
            line->setCursor(Qt::PointingHandCursor);
            line->setMinimumHeight(44);
            line->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 0 8px; }"));
            auto* h = box::row(line, QMargins(8, 0, 8, 0));
            QLabel* name = profile::label(quickAddUserText(u), 14, 500, tokens::kTextOnSurface, line);
            // The label lies over the button and would take the click itself; with this flag the
            // click falls through to the line.
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(name);
            if (u.id == Session::userId) {
                QLabel* me = profile::label(QStringLiteral("Myself"), 12, 600, kQuickAddBlue, line);
                me->setAttribute(Qt::WA_TransparentForMouseEvents);
                h->addWidget(me);
            }
            h->addStretch(1);
            const qint64 id = u.id;
            // Only the current assignee's line gets a cross, and without a current assignee no
            // line does. The cross is a button of its own on top of the line, so its click answers
            // 0 and not the line's id. This works as long as no user has the id 0.
            if (m_current && *m_current == id) {
                QToolButton* cross
                    = quickAddIcon(QStringLiteral("close"), kQuickAddGrey, "quickAddAssigneeClear", line);
                h->addWidget(cross);
                QObject::connect(cross, &QToolButton::clicked, this,
                    [this] { CustomBottomSheet::closeCustom(this, QVariant(qint64(0))); });
            }
            QObject::connect(
                line, &QPushButton::clicked, this, [this, id] { CustomBottomSheet::closeCustom(this, QVariant(id)); });
            m_rows->addWidget(line);
        }
        // Keeps a short result at the top instead of spreading its lines over the whole height.
        m_rows->addStretch(1);
    }

    QList<TaskAssignee> m_users;
    // The form's assignee when the sheet was opened; empty when there was none.
    std::optional<qint64> m_current;
    QLineEdit* m_search = nullptr;
    QVBoxLayout* m_rows = nullptr;
};

QCoro::Task<> quickAddPickAssignee(QPointer<TaskController> c)
{
    if (!c)
        co_return;
    auto* list = new QuickAddAssigneeList(c->options.assignableUsers.peek(), c->form.formAssigneeId.peek());
    const QString title;
    const std::optional<QVariant> answer = co_await CustomBottomSheet::showCustom(list, title, 0.6);
    if (!c)
        co_return;
    // Read again after the wait, as the list may have changed while the sheet was open. An id that
    // is no longer in it selects nobody.
    const QList<TaskAssignee> users = c->options.assignableUsers.peek();
    if (answer) {
        const qint64 id = answer->toLongLong();
        // 0 is the cross's answer. The id, label and name are emptied together so that they never
        // describe different users.
        if (id == 0) {
            c->form.formAssigneeId = std::nullopt;
            c->form.formAssigneeLabel = std::nullopt;
            c->form.formAssigneeName = std::nullopt;
        } else {
            for (const TaskAssignee& u : users)
                if (u.id == id)
                    c->form.selectAssignee(u);
        }
    }
    // An absent assignee falls back to the signed-in user (else the first).
    if (!c->form.formAssigneeId.peek() && !users.isEmpty()) {
        // Reached after a clear and also after a sheet closed without an answer. With users 4 and
        // 9 and user 9 signed in, the cross answers 0, the form is emptied and this picks 9; were
        // 9 not in the list, it would pick 4. With no users at all the form stays without an
        // assignee.
        TaskAssignee chosen = users.first();
        for (const TaskAssignee& u : users)
            if (u.id == Session::userId) {
                chosen = u;
                break;
            }
        c->form.selectAssignee(chosen);
    }
}

QCoro::Task<> quickAddPickItem(QPointer<TaskController> c, bool priority)
{
    const QStringList items = priority ? InlineTaskQuickAdd::priorityItems() : InlineTaskQuickAdd::typeItems();
    // Changes only what the sheet shows. The type "to-do" is shown as "TO-DO", but the answer is
    // the item itself, so the form receives "to-do".
    std::function<QString(const QString&)> labelOf;
    if (priority)
        labelOf = [](const QString& s) { return StringCasing(s); };
    else
        labelOf = [](const QString& s) { return s.toUpper(); };
    const QString title = priority ? QStringLiteral("Select Priority") : QStringLiteral("Select task type");
    // A sheet closed without a choice gives no value, and the form then keeps what it had.
    const std::optional<QString> chosen = co_await CustomBottomSheet::showSingle<QString>(labelOf, items, title);
    if (!c || !chosen)
        co_return;
    if (priority)
        c->form.formPriority = *chosen;
    else
        c->form.formTaskType = *chosen;
}

QCoro::Task<> quickAddSave(QPointer<TaskController> c)
{
    if (!c)
        co_return;
    // Left empty on purpose: the new task has no parent task.
    const std::optional<qint64> topLevel;
    co_await c->form.saveInlineTaskOnly(topLevel);
    // The row closes only once the save has returned, and the controller may have gone during that
    // wait.
    if (c)
        c->form.setInlineTaskAddRowFalse();
}

} // namespace

// The widgets pointed to here belong to the row through Qt's parent link. due and duePicker are
// replaced by makeDuePicker(); the other buttons and the title last as long as the row.
struct InlineTaskQuickAdd::Private {
    InlineTaskQuickAdd* q = nullptr;
    QPointer<TaskController> c;
    QLineEdit* title = nullptr;
    QToolButton* assignee = nullptr;
    QToolButton* due = nullptr;
    AppDatePickerField* duePicker = nullptr;
    QToolButton* priority = nullptr;
    QToolButton* type = nullptr;
    QToolButton* save = nullptr;
    QToolButton* cancel = nullptr;
    QHBoxLayout* dueSlot = nullptr;
    // Declared last and so destroyed first, before the pointers that its callbacks and coroutines
    // were given.
    core::Lifetime lifetime;

    // The picker opens on the form's due day (or today), so it is made again
    // whenever that day changes.
    void makeDuePicker()
    {
        // The old picker is hidden first because deleteLater() removes it only later, and until
        // then both would take room in the slot.
        if (duePicker) {
            duePicker->hide();
            duePicker->deleteLater();
        }
        QPointer<TaskController> ctrl = c;
        AppDatePickerField::Options dates;
        const QDateTime today = QDateTime(app_clock::today(), QTime(0, 0));
        // Midnight, so that today itself can still be picked whatever the time is now. The last
        // day is 365 days on.
        dates.firstDate = today;
        dates.lastDate = today.addDays(365);
        const std::optional<QDateTime> due = ctrl ? ctrl->form.formDueDate.peek() : std::nullopt;
        dates.initialDate = due ? *due : app_clock::now();
        // Only the day is kept: 15:40 on the picked day is stored as 00:00. Storing it changes
        // formDueDate, which in turn has this picker made again.
        dates.onChanged = [ctrl](const QDateTime& day) {
            if (ctrl)
                ctrl->form.formDueDate = QDateTime(day.date(), QTime(0, 0));
        };
        // Each new picker brings a new button, so due is set here and always names the latest one
        // built.
        dates.fieldBuilder = [this](QWidget* parent, std::function<void()> open) {
            this->due = quickAddIcon(QStringLiteral("calendar_today"), kQuickAddGrey, "quickAddDue", parent);
            QObject::connect(this->due, &QToolButton::clicked, this->due, [open] { open(); });
            return this->due;
        };
        duePicker = new AppDatePickerField(dates, q);
        duePicker->setObjectName(QStringLiteral("quickAddDuePicker"));
        dueSlot->addWidget(duePicker);
    }

    void sync()
    {
        if (!c)
            return;
        // While rows are being selected the whole line is hidden, whatever the open flag says. The
        // two end buttons are set all the same, so they are right when the line comes back.
        const bool selecting = c->selection.selectionModeOn.peek();
        q->setVisible(!selecting);
        const bool open = c->form.quickAddRowOpen.peek();
        save->setVisible(open);
        cancel->setVisible(open);
    }
};

InlineTaskQuickAdd::InlineTaskQuickAdd(TaskController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("inlineTaskQuickAdd"));
    d->q = this;
    d->c = controller;
    auto* h = box::row(this, QMargins(12, 4, 8, 4), 4);
    d->title = new QLineEdit(this);
    d->title->setObjectName(QStringLiteral("quickAddTitle"));
    d->title->setPlaceholderText(QStringLiteral("Task name"));
    d->title->setFrame(false);
    d->title->setMinimumHeight(36);
    d->title->setAttribute(Qt::WA_MacShowFocusRect, false);
    dt::bindText(d->title, &controller->form.composerTitleInput);
    h->addWidget(d->title, 1);
    QPointer<TaskController> c(controller);
    // Listens to the controller's input and not to the line edit, so text set from elsewhere
    // counts too. "ab" closes the row and "abc" opens it; the text is not trimmed, so spaces count
    // as characters.
    connect(&controller->form.composerTitleInput, &TextEditingController::textChanged, this, [c](const QString& text) {
        if (!c)
            return;
        if (text.size() < 3)
            c->form.setInlineTaskAddRowFalse();
        else
            c->form.setInlineTaskAddRowTrue();
    });

    d->assignee = quickAddIcon(QStringLiteral("person_outline"), kQuickAddGrey, "quickAddAssignee", this);
    // Runs on the row's own lifetime, unlike the save below.
    connect(d->assignee, &QToolButton::clicked, this, [this, c] { d->lifetime.start(quickAddPickAssignee(c)); });
    h->addWidget(d->assignee);

    d->dueSlot = box::row(nullptr, QMargins(0, 0, 0, 0));
    h->addLayout(d->dueSlot);
    // Needs dueSlot, which must already exist to receive the picker.
    d->makeDuePicker();

    d->priority = quickAddIcon(QStringLiteral("outlined_flag"), kQuickAddGrey, "quickAddPriority", this);
    connect(d->priority, &QToolButton::clicked, this, [this, c] { d->lifetime.start(quickAddPickItem(c, true)); });
    h->addWidget(d->priority);
    d->type = quickAddIcon(QStringLiteral("radio_button_unchecked"), kQuickAddGrey, "quickAddType", this);
    connect(d->type, &QToolButton::clicked, this, [this, c] { d->lifetime.start(quickAddPickItem(c, false)); });
    h->addWidget(d->type);
    d->save = quickAddIcon(QStringLiteral("check"), kQuickAddBlue, "quickAddSave", this);
    // Started on the controller's lifetime, so the save does not hang on this widget still being
    // there.
    connect(d->save, &QToolButton::clicked, this, [c] {
        if (c)
            c->lifetime().start(quickAddSave(c));
    });
    h->addWidget(d->save);
    d->cancel = quickAddIcon(QStringLiteral("close"), kQuickAddGrey, "quickAddCancel", this);
    connect(d->cancel, &QToolButton::clicked, this, [c] {
        if (!c)
            return;
        // Both steps are needed for a full cancel: the text goes, and the row is closed without
        // relying on the text's signal.
        c->form.composerTitleInput.clear();
        c->form.setInlineTaskAddRowFalse();
    });
    h->addWidget(d->cancel);

    // The new value is ignored; sync() reads both flags afresh, so it doesn't matter which of them
    // changed.
    const auto onChange = [this](const auto&) { d->sync(); };
    controller->selection.selectionModeOn.changes(d->lifetime, onChange);
    controller->form.quickAddRowOpen.changes(d->lifetime, onChange);
    // The change can come from the picker's own onChanged. Waiting for the next turn of the event
    // loop lets that call finish before its picker is replaced.
    controller->form.formDueDate.changes(d->lifetime,
        [this](const std::optional<QDateTime>&) { QTimer::singleShot(0, this, [this] { d->makeDuePicker(); }); });
    // Brings the first display in line with the state the controller already holds.
    d->sync();
}

// Defined here because the header only declares Private, and unique_ptr needs the full type to
// delete it.
InlineTaskQuickAdd::~InlineTaskQuickAdd() = default;

QStringList InlineTaskQuickAdd::priorityItems()
{
    // The spelling is data: the chosen string goes into formPriority unchanged, so another case
    // here means another stored value.
    return { QStringLiteral("none"), QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High") };
}

QStringList InlineTaskQuickAdd::typeItems()
{
    // These too are stored unchanged; the capitals in the sheet come from its label function.
    return { QStringLiteral("to-do"), QStringLiteral("Email"), QStringLiteral("WhatsApp"), QStringLiteral("Call") };
}

QLineEdit* InlineTaskQuickAdd::titleField() const
{
    return d->title;
}
QToolButton* InlineTaskQuickAdd::assigneeButton() const
{
    return d->assignee;
}
QToolButton* InlineTaskQuickAdd::dueButton() const
{
    // Ask again after the due day has changed, since the earlier button is deleted along with its
    // picker.
    return d->due;
}
QToolButton* InlineTaskQuickAdd::priorityButton() const
{
    return d->priority;
}
QToolButton* InlineTaskQuickAdd::typeButton() const
{
    return d->type;
}
QToolButton* InlineTaskQuickAdd::saveButton() const
{
    return d->save;
}
QToolButton* InlineTaskQuickAdd::cancelButton() const
{
    return d->cancel;
}

void InlineTaskQuickAdd::paintEvent(QPaintEvent*)
{
    // Draws the frame around the whole line, which is why the title field has its own frame turned
    // off.
    QPainter p(this);
    dt::paintBox(p, QRectF(rect()), 8, Qt::white, QColor::fromRgba(tokens::kBorderGrey), 1);
}
