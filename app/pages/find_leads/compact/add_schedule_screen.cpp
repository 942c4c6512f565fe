/*
 * Form for creating or editing one recurring lead search. Each input is written to the
 * controller's draft at once, and a single watcher reads the draft back to update the tiles,
 * buttons and switches; the name box and the slider take their value from the draft once, while
 * the form is built. The tiles open pickers as coroutines started on the screen's lifetime. Save
 * and Delete run the same way and leave the screen only when the controller reports success.
 */
#include "pages/find_leads/compact/add_schedule_screen.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/tap/on_tap.h"
#include "controller/find_leads/add_schedule_controller.h"
#include "core/navigator.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "common_widgets/app_text_field/app_text_field.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace find_leads_ui;

namespace {

// A white bordered tile with its value (or a grey placeholder) and an arrow.
class SelectorTile : public OnTap<QFrame> {
public:
    // The tile decides nothing itself: a tap runs the given function, and the text changes only
    // through display().
    SelectorTile(const QString& name, const QString& icon, std::function<void()> tap)
        : OnTap(std::move(tap))
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(42);
        styleTile(this);
        auto* h = box::row(this, QMargins(12, 6, 12, 6));
        m_text = text(QString(), 14);
        // The label's name is derived from the tile's, so "scheduleDay" contains "scheduleDayText"
        // and the two can be found separately.
        m_text->setObjectName(name + QStringLiteral("Text"));
        h->addWidget(m_text, 1);
        h->addWidget(new MaterialIcon(icon, 18, tokens::color(tokens::kTextMuted)));
    }
    // The colour follows whether there is a value, not whether it is empty: nullopt shows the
    // muted placeholder, while an empty string counts as a value and leaves the tile blank.
    void display(const std::optional<QString>& value, const QString& placeholder)
    {
        m_text->setText(value ? *value : placeholder);
        dt::setLabelStyle(m_text, 14, 400, tokens::color(value ? tokens::kTextStandard : tokens::kTextMuted));
    }

private:
    QLabel* m_text;
};

QLabel* fieldLabel(const QString& t)
{
    return text(t, 13, 500, tokens::kTextOnSurface);
}

// Edits the controller's draft and keeps no second copy of it, apart from the slider's m_cap. The
// controller decides whether this is a new schedule or an existing one, which changes the title,
// the Save label and the Delete button.
class AddScheduleScreen : public QWidget {
public:
    AddScheduleScreen(AddScheduleController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("addScheduleScreen"));
        QHBoxLayout* head = nullptr;
        QVBoxLayout* root = pageFrame(this, tokens::kScreenGrey,
            c->isEdit() ? QStringLiteral("Edit schedule") : QStringLiteral("New schedule"), false, &head);
        // A schedule that is still being created has nothing to delete.
        if (c->isEdit()) {
            auto* del = new DtSecondaryButton(
                QStringLiteral("delete"), QStringLiteral("Delete"), [this] { m_lifetime.start(confirmDelete()); });
            del->setObjectName(QStringLiteral("scheduleDelete"));
            head->addWidget(del);
        }

        auto* body = new QWidget;
        auto* form = box::column(body, QMargins(0, 0, 8, 0), 8);
        auto* scroll = clearScrollOf(body, nullptr, ScrollSideways::AsNeeded);
        // The thin bar of the other lead-finding lists, not the stock one with arrows.
        dt::styleScrollBars(scroll);
        root->addWidget(scroll, 1);

        form->addWidget(fieldLabel(QStringLiteral("Schedule name")));
        // Filled from the draft only here; the watcher below never writes to this box, so typing
        // is not disturbed. Each edit updates the draft and also hides the "Required" note, which
        // comes back only if the next submit finds the name blank.
        AppTextField* name = textBox(QStringLiteral("scheduleName"), QStringLiteral("e.g. Weekly SaaS prospecting"),
            c->draft.peek().name, [this](const QString& t) {
                m_c->setName(t);
                m_nameError->setVisible(false);
            });
        m_name = name->lineEdit();
        form->addWidget(name);
        m_nameError = text(QStringLiteral("Required"), 12, 400, tokens::kDestructiveRed);
        m_nameError->setObjectName(QStringLiteral("scheduleNameError"));
        m_nameError->setVisible(false);
        form->addWidget(m_nameError);

        form->addWidget(fieldLabel(QStringLiteral("Run against ICP")));
        auto* icp = new SelectorTile(QStringLiteral("scheduleIcp"), QStringLiteral("keyboard_arrow_down"),
            [this] { m_lifetime.start(pickIcp()); });
        form->addWidget(icp);

        auto* when = new QGridLayout;
        when->setHorizontalSpacing(12);
        when->addWidget(fieldLabel(QStringLiteral("Frequency")), 0, 0);
        when->addWidget(fieldLabel(QStringLiteral("Day")), 0, 1);
        auto* frequency = new SelectorTile(QStringLiteral("scheduleFrequency"), QStringLiteral("keyboard_arrow_down"),
            [this] { m_lifetime.start(pickFrequency()); });
        auto* day = new SelectorTile(QStringLiteral("scheduleDay"), QStringLiteral("keyboard_arrow_down"),
            [this] { m_lifetime.start(pickDay()); });
        when->addWidget(frequency, 1, 0);
        when->addWidget(day, 1, 1);
        form->addLayout(when);

        form->addWidget(fieldLabel(QStringLiteral("Time")));
        auto* time = new SelectorTile(
            QStringLiteral("scheduleTime"), QStringLiteral("schedule"), [this] { m_lifetime.start(pickTime()); });
        form->addWidget(time);

        // The slider works on m_cap, not on the draft, so the value has to be carried over in both
        // directions by the next two statements.
        form->addWidget(new CommonSliderWidget(QStringLiteral("Max new leads per run"),
            QStringLiteral("Maximum number of new leads to find per scheduled run."), m_cap, schedule_options::kCapMin,
            schedule_options::kCapMax));
        // The draft's cap is loaded before the handler is attached, so that loading it is not
        // taken for a change by the user.
        m_cap = int(c->draft.peek().cap);
        m_cap.changes(m_lifetime, [this](const int& v) { m_c->setCap(v); });

        form->addWidget(fieldLabel(QStringLiteral("When leads are found")));
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        QList<QPair<QString, ChoiceButton*>> destinationButtons;
        int i = 0;
        for (const AddScheduleController::Destination& d : AddScheduleController::destinations()) {
            // Copied so that the button's handler and the list below do not depend on the loop
            // variable.
            const QString value = d.value;
            auto* b = new ChoiceButton(QStringLiteral("scheduleDestination_") + value, d.icon, d.label,
                [this, value] { m_c->setDestination(value); });
            // Fills two columns row by row: index 3 goes to row 1, column 1.
            grid->addWidget(b, i / 2, i % 2);
            destinationButtons.append({ value, b });
            ++i;
        }
        form->addLayout(grid);

        // Filled in by switchRow through its last argument; the watcher needs the switches
        // themselves to set their state.
        QAbstractButton* notify = nullptr;
        QAbstractButton* active = nullptr;
        form->addWidget(switchRow(
            QStringLiteral("Email me a summary"), QStringLiteral("\"X new leads found — outreach now?\""),
            c->draft.peek().notify, [this](bool on) { m_c->setNotify(on); }, &notify));
        form->addWidget(switchRow(
            QStringLiteral("Schedule active"), QStringLiteral("Turn the recurring run on or off"),
            c->draft.peek().active, [this](bool on) { m_c->setActive(on); }, &active));
        form->addStretch(1);

        auto* bottom = new QHBoxLayout;
        // Goes back without calling submit(), so the changes in the draft are not sent.
        auto* cancel = new DtSecondaryButton(
            QString(), QStringLiteral("Cancel"), [] { core::Navigator::instance().back(); }, 44);
        bottom->addWidget(cancel, 1);
        auto* save = new DtPrimaryButton(
            QString(), c->isEdit() ? QStringLiteral("Save changes") : QStringLiteral("Create schedule"),
            [this] { m_lifetime.start(submit()); }, 44);
        save->setObjectName(QStringLiteral("scheduleSave"));
        save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // With stretch 2 against 1 for Cancel, Save gets about two thirds of the row. Both need
        // the expanding size policy for this.
        bottom->addWidget(save, 2);
        root->addLayout(bottom);

        // Runs after all the widgets exist, because it captures their pointers. The value shown
        // always comes from the draft, so a choice made in a picker appears through this path and
        // not by the picker writing to its tile.
        core::watch(m_lifetime, [this, icp, frequency, day, time, destinationButtons, save, notify, active] {
            const FindLeadsScheduleDraft& d = m_c->draft.value();
            icp->display(m_c->selectedIcpName(), QStringLiteral("Select ICP"));
            frequency->display(d.frequency, QStringLiteral("Select"));
            // The label depends on the frequency as well as the day, so the tile also follows a
            // change of frequency.
            day->display(schedule_options::dayLabel(d.frequency, d.day), QStringLiteral("Select"));
            time->display(schedule_options::formatTime(d.runTime), QString());
            for (const auto& [value, button] : destinationButtons)
                button->setSelected(value == d.destination);
            notify->setChecked(d.notify);
            active->setChecked(d.active);
            // Busy and disabled follow the same flag, so Save cannot be pressed again while a save
            // is running.
            save->setBusy(m_c->isSaving.value());
            save->setEnabled(!m_c->isSaving.value());
        });
    }

private:
    QCoro::Task<> pickIcp()
    {
        // The sheet can stay open for any length of time and the controller may be gone when it
        // closes. The local guarded pointer lives in the coroutine and is checked after the wait,
        // without going through the screen.
        const QPointer<AddScheduleController> c = m_c;
        const QList<UserIcpModel> list = c->icps();
        // With no ICP to choose from, no sheet opens.
        if (list.isEmpty())
            co_return;
        SingleSheetOptions<UserIcpModel> o;
        o.heightFactor = 0.5;
        const auto chosen = co_await CustomBottomSheet::showSingle<UserIcpModel>(
            [](const UserIcpModel& i) { return AddScheduleController::icpLabel(i); }, list,
            QStringLiteral("Select ICP"), o);
        // `chosen` is empty when the sheet was closed without a choice; the draft then stays as it
        // was.
        if (c && chosen)
            c->setIcp(chosen->id);
    }

    QCoro::Task<> pickFrequency()
    {
        const QPointer<AddScheduleController> c = m_c;
        SingleSheetOptions<QString> o;
        o.heightFactor = 0.35;
        const auto chosen = co_await CustomBottomSheet::showSingle<QString>(
            [](const QString& s) { return s; }, schedule_options::frequencies(), QStringLiteral("Select Frequency"), o);
        if (c && chosen)
            c->setFrequency(*chosen);
    }

    // The sheet offers labels only, so the picked label is translated back to the day's value
    // afterwards. The days on offer depend on the frequency in the draft.
    QCoro::Task<> pickDay()
    {
        const QPointer<AddScheduleController> c = m_c;
        SingleSheetOptions<QString> o;
        o.heightFactor = 0.4;
        QStringList labels;
        // Taken once, before the wait, so that the label is looked up in the same list the user
        // chose from.
        const QList<schedule_options::DayOption> days = schedule_options::daysOf(c->draft.peek().frequency);
        for (const auto& day : days)
            labels.append(day.label);
        const auto chosen = co_await CustomBottomSheet::showSingle<QString>(
            [](const QString& s) { return s; }, labels, QStringLiteral("Select Day"), o);
        if (!c || !chosen)
            co_return;
        for (const auto& day : days)
            if (day.label == *chosen)
                c->setDay(day.value);
    }

    QCoro::Task<> pickTime()
    {
        const QPointer<AddScheduleController> c = m_c;
        // The picker opens at the time now in the draft.
        const auto chosen = co_await showAppTimePicker(c->draft.peek().runTime);
        if (c && chosen)
            c->setRunTime(*chosen);
    }

    QCoro::Task<> submit()
    {
        // Members such as m_nameError are touched after the wait, so here the screen itself is
        // guarded and not just the controller.
        const QPointer<AddScheduleScreen> alive = this;
        const AddScheduleController::Outcome outcome = co_await m_c->submit();
        if (!alive)
            co_return;
        // Sets the note for every outcome, so a submit that gets past the blank name also hides
        // it. Only Saved closes the screen; any other outcome leaves the form open with its
        // contents.
        m_nameError->setVisible(outcome == AddScheduleController::Outcome::BlankName);
        if (outcome == AddScheduleController::Outcome::Saved)
            core::Navigator::instance().back();
    }

    QCoro::Task<> confirmDelete()
    {
        const QPointer<AddScheduleScreen> alive = this;
        const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete schedule"),
            QStringLiteral("Are you sure you want to delete this schedule? This action cannot be undone.") });
        // `alive` has to come first, since m_c is a member of the screen and must not be read once
        // the screen is gone.
        if (!alive || !yes || !m_c)
            co_return;
        // A second wait, so the screen is checked again afterwards. If the removal fails the form
        // stays open.
        const bool gone = co_await m_c->remove();
        if (alive && gone)
            core::Navigator::instance().back();
    }

    // Not owned, and turns null when the controller is destroyed.
    QPointer<AddScheduleController> m_c;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameError = nullptr;
    // The slider's value. The 50 only lasts until the constructor loads the draft's cap.
    core::Rx<int> m_cap { 50 };
    // Declared last so that it is destroyed first, ahead of m_cap, whose change handler is tied to
    // it.
    core::Lifetime m_lifetime { this };
};

} // namespace

QWidget* createAddScheduleScreen(AddScheduleController* controller, QWidget* parent)
{
    return new AddScheduleScreen(controller, parent);
}
