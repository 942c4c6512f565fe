/*
 * Builds the edit form for the controller's selected meeting and saves it from the bar. The values
 * live in the MeetingController: the constructor has it prefill them, then builds fields bound
 * straight to its members, so the screen keeps no copy of what is typed. A click on Save runs
 * onSave(), which awaits the controller and leaves for the meeting list only on success, while
 * isUpdating swaps the button for a spinner. The destructor resets the controller's form, so
 * prefill and reset frame the life of the screen.
 */
#include "pages/meetings/compact/edit_meeting.h"

#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/details_widgets/section_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/meeting_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/required_rule.h"
#include "pages/meetings/compact/compact_meeting_parts.h"
#include "pages/shared/meetings/meeting_form_parts.h"
#include "utils/design_tokens.h"

#include <QCheckBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace compact_meeting_routes {

void backToMeetingList()
{
    auto& nav = core::Navigator::instance();
    // Tested first because the loop below would otherwise pop every route but the last in search
    // of a list that is not there.
    if (!nav.stack().contains(QStringLiteral("/meetings"))) {
        nav.off(QStringLiteral("/meetings"));
        return;
    }
    // With /home, /meetings, /edit-meeting stacked, one back() is enough. The depth check keeps
    // the bottom route from being popped.
    while (nav.currentRoute() != u"/meetings" && nav.depth() > 1)
        nav.back();
}

} // namespace compact_meeting_routes

struct EditMeeting::Private {
    QPointer<MeetingController> c;
    AppForm form;
    QStackedWidget* action = nullptr;
    QPushButton* save = nullptr;
    QCheckBox* cancel = nullptr;
    // Declared last, so it is destroyed first, before the members that the subscribed lambdas
    // reach through this struct.
    core::Lifetime lifetime;

    QCoro::Task<> onSave()
    {
        // This copy lives in the coroutine's frame, so the code after the await does not read this
        // struct. It is tested again there because the controller may be destroyed while the save
        // is pending. A false result leaves the screen open with the typed values.
        QPointer<MeetingController> ctrl = c;
        if (!ctrl)
            co_return;
        const bool saved = co_await ctrl->saveUpdateMeeting();
        if (saved && ctrl)
            compact_meeting_routes::backToMeetingList();
    }

    // Makes a text field bound to `text`, with `name` as its object name. `required` is the error
    // message of the required rule; an empty string means the field gets no validator, as
    // Description does.
    AppTextField* field(
        TextEditingController* text, const QString& hint, const QString& required, const char* name, int lines = 1)
    {
        compact_meeting::TextFieldSpec spec;
        spec.controller = text;
        spec.hint = hint;
        spec.lines = lines;
        spec.form = &form;
        if (!required.isEmpty())
            spec.validator = requiredRule(required);
        AppTextField* f = compact_meeting::textField(spec);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    }
};

// `controller` must not be null: it is dereferenced here without a check, and only the later
// callbacks go through a QPointer.
EditMeeting::EditMeeting(MeetingController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    QVBoxLayout* outer = compact_meeting::screenOuter(this, QStringLiteral("editMeeting"));
    d->c = controller;
    // Once, when the screen opens: a rebuild never overwrites what was typed.
    controller->meetingArguments();

    d->save = compact_meeting::barTextButton(QStringLiteral("Save"), QStringLiteral("editMeetingSave"));
    connect(d->save, &QPushButton::clicked, this, [this] { d->lifetime.start(d->onSave()); });
    d->action = compact_meeting::saveAction(d->save);
    outer->addWidget(compact_meeting::screenBar(
        QStringLiteral("Edit Meeting"), d->action, [] { core::Navigator::instance().back(); },
        QStringLiteral("editMeetingBar"), this));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("editMeetingForm"));
    auto* v = box::column(content, QMargins(16, 16, 16, 16), 14);
    v->addWidget(meeting_parts::captioned(
        QStringLiteral("Select Date & Slot *"), compact_meeting::dateField(controller), content));
    v->addWidget(meeting_parts::captioned(QStringLiteral("Select Slot *"), new CompactSlotArea(controller), content));
    v->addWidget(new SelectedSlotAndDate(controller, content));

    auto* basic = new QWidget;
    auto* bv = box::column(basic, QMargins(0, 0, 0, 0), 12);
    bv->addWidget(meeting_parts::captioned(QStringLiteral("Internal Name *"),
        d->field(&controller->internalNameController, QStringLiteral("Eg. Weekly Sync "),
            QStringLiteral("Internal Name is required"), "internalNameInput"),
        basic));
    bv->addWidget(meeting_parts::captioned(QStringLiteral("Organizer  *"),
        d->field(&controller->organizerNameController, QStringLiteral("Jane Cooper"),
            QStringLiteral("Organizer is required"), "organizerInput"),
        basic));
    bv->addWidget(meeting_parts::captioned(QStringLiteral("Event Title *"),
        d->field(&controller->eventTitleController, QStringLiteral("Eg. Q4 Planning"),
            QStringLiteral("Event Title is required"), "editEventTitleInput"),
        basic));
    d->cancel = new DtCheckBox(QStringLiteral("Cancel and Reschedule"), basic, DtCheckBox::Look::Compact);
    d->cancel->setObjectName(QStringLiteral("cancelRescheduleBox"));
    d->cancel->setCursor(Qt::PointingHandCursor);
    bv->addWidget(d->cancel);
    QPointer<MeetingController> ctrl(controller);
    // Together with the toggled handler below this binds the box and cancelReschedule both ways.
    // Ticking the box writes true to the controller; when that value comes back here the box
    // already matches, so the round ends.
    controller->cancelReschedule.subscribe(d->lifetime, [this](bool on) {
        if (d->cancel->isChecked() != on)
            d->cancel->setChecked(on);
    });
    connect(d->cancel, &QCheckBox::toggled, this, [ctrl](bool on) {
        if (ctrl)
            ctrl->cancelReschedule = on;
    });
    auto* basicCard = new SectionCard(QStringLiteral("Basic Details"), basic, std::nullopt, content);
    basicCard->setObjectName(QStringLiteral("basicDetailsCard"));
    v->addWidget(basicCard);

    auto* scheduling = new QWidget;
    auto* sv = box::column(scheduling, QMargins(0, 0, 0, 0), 12);
    sv->addWidget(meeting_parts::captioned(QStringLiteral("Scheduling Title *"),
        d->field(&controller->schedulingTitleController, QStringLiteral("Eg. Initial Discussion"),
            QStringLiteral("Scheduling Title is required"), "schedulingTitleInput"),
        scheduling));
    // `true` bounds the chips' height, so a long attendee list does not stretch the card.
    sv->addWidget(new CompactEmailField(
        controller, QStringLiteral("Email(s) *"), true,
        [ctrl](const QString& text) -> std::optional<QString> {
            // Fails only when no attendee is listed and the field is blank: an empty list with "
            // " typed gives the error, while one listed attendee lets a blank field pass. The
            // address format is not checked by this rule.
            if (ctrl && ctrl->attendees.peek().isEmpty() && text.trimmed().isEmpty())
                return QStringLiteral("At least one email required");
            return std::nullopt;
        },
        &d->form, scheduling));
    sv->addWidget(meeting_parts::captioned(QStringLiteral("Time Zone *"),
        compact_meeting::zoneField(controller, QStringLiteral("Select Time Zone")), scheduling));
    sv->addWidget(meeting_parts::captioned(
        QStringLiteral("Time Duration *"), compact_meeting::durationField(controller), scheduling));
    sv->addWidget(meeting_parts::captioned(QStringLiteral("Description"),
        d->field(&controller->descriptionController, QStringLiteral("Enter description..."), QString(),
            "editDescriptionInput", 3),
        scheduling));
    auto* schedulingCard = new SectionCard(QStringLiteral("Scheduling"), scheduling, std::nullopt, content);
    schedulingCard->setObjectName(QStringLiteral("editSchedulingCard"));
    v->addWidget(schedulingCard);
    // Takes up spare height, so the cards stay at the top when the viewport is taller than the
    // form.
    v->addStretch(1);

    outer->addWidget(clearScrollOf(content), 1);

    // Page 0 of the action stack is the Save button, page 1 the spinner.
    controller->isUpdating.subscribe(d->lifetime, [this](bool busy) { d->action->setCurrentIndex(busy ? 1 : 0); });
}

EditMeeting::~EditMeeting()
{
    // Runs while the child widgets and the subscriptions still exist, since members and children
    // are destroyed only after this body; a value changed by the reset can therefore still reach
    // the check box. The pointer is null if the controller was destroyed first.
    if (d->c)
        d->c->resetForm();
}

QAbstractButton* EditMeeting::saveButton() const
{
    return d->save;
}

QCheckBox* EditMeeting::cancelRescheduleBox() const
{
    return d->cancel;
}

void EditMeeting::paintEvent(QPaintEvent*)
{
    // fromRgba keeps the alpha of the constant, which the plain QColor(QRgb) constructor would
    // ignore.
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
