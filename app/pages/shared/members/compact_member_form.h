#pragma once

// The frame of a compact member form (a team member, a partner): a white
// screen under an app bar with its title and save action, and a column of
// captioned fields at most 402 px wide in a scroll area; a captioned text
// field of the form, the rules a member's sign-in fields share, and the
// phone field with its dial code.

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "controller/list/record_profile_load.h"
#include "core/app_form.h"
#include "core/required_rule.h"
#include "core/text_editing_controller.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/shared/records/record_form_gate.h"
#include "pages/shared/members/member_form_pickers.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"

#include "core/lifetime.h"
#include "core/service_locator.h"

#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <type_traits>

namespace compact_member_form {

// The column the fields go into.
inline QVBoxLayout* buildFrame(
    QWidget* screen, const QString& objectName, const QString& title, QWidget* save, QScrollArea** area = nullptr)
{
    screen->setObjectName(objectName);
    dtFillBackground(screen, Qt::white);
    CustomAppBar::Options bar;
    bar.title = title;
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.actions = { save };
    auto* column = box::column(screen, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new CustomAppBar(std::move(bar)));
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    useThinScrollBars(scroll);
    auto* page = new QWidget;
    auto* centring = box::row(page, QMargins(0, 0, 0, 0));
    auto* body = new QWidget;
    body->setMaximumWidth(402);
    centring->addWidget(body, 1, Qt::AlignTop);
    auto* v = box::column(body, QMargins(16, 16, 16, 24), 0);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);
    if (area)
        *area = scroll;
    return v;
}

// What every compact member form holds: its screen, its controller, the
// countries and business records its pickers offer, the record edited
// (none: a new one), the form and its save action.
template <class Screen, class Controller> struct Parts {
    Screen* q = nullptr;
    QPointer<Controller> c;
    QPointer<CountryController> countries;
    QPointer<BusinessController> businesses; // the forms that pick one find it
    std::optional<qint64> editingId;
    AppForm* form = nullptr;
    compact_form::SaveAction save;
    // An edit's Save waits for its record.
    RecordFormGate gate;

    // The parts from the route's `arguments`, then the frame named after
    // `prefix` ("addPartnerScreen", its "addPartnerSave") titled `adding`
    // or `editing`; the column the fields go into.
    QVBoxLayout* start(Screen* screen, Controller* controller, const QVariant& arguments, const QString& prefix,
        const QString& adding, const QString& editing)
    {
        q = screen;
        c = controller;
        countries = core::findOrPut<CountryController>();
        editingId = record_profile::routeId(arguments);
        form = new AppForm(screen);
        save = compact_form::saveAction(prefix + QStringLiteral("Save"));
        QScrollArea* area = nullptr;
        QVBoxLayout* column
            = buildFrame(screen, prefix + QStringLiteral("Screen"), editingId ? editing : adding, save.widget, &area);
        gate = RecordFormGate(area, save.widget);
        if (editingId)
            gate.waiting();
        return column;
    }

    // The save action busy while a create or an update runs.
    void showSaving() { save.setBusy(c->isCreating.peek() || c->isUpdating.peek()); }
    // The country chosen, else the one typed, else none.
    template <class Field> void showCountry(Field* field) const
    {
        const auto& chosen = c->selectedCountry.peek();
        const QString typed = member_pickers::textOf(c->countryTextController).text();
        field->setValue(chosen ? chosen : (typed.isEmpty() ? std::nullopt : std::optional<QString>(typed)));
    }
    // The business record chosen, by its name.
    template <class Field> void showBusiness(Field* field) const
    {
        const auto& b = c->selectedBusiness.peek();
        field->setValue(b ? std::optional<QString>(b->businessName) : std::nullopt);
    }

    // A captioned text field of the form in `v` (`text` below).
    AppTextField* text(QVBoxLayout* v, const QString& caption, TextEditingController* controller, const QString& hint,
        Validator rule, const QString& name, TextInputType type = TextInputType::text, bool password = false);
};

inline AppTextField* text(QVBoxLayout* v, AppForm* form, const QString& caption, TextEditingController* controller,
    const QString& hint, Validator rule, const QString& name, TextInputType type = TextInputType::text,
    bool password = false)
{
    AppTextField::Options o;
    o.controller = controller;
    o.hintText = hint;
    o.validator = std::move(rule);
    o.form = form;
    o.keyboardType = type;
    o.isPassword = password;
    o.borderRadius = 8;
    auto* f = new AppTextField(std::move(o));
    f->setObjectName(name);
    compact_form::addCaptioned(v, caption, f, 14);
    return f;
}

template <class Screen, class Controller>
AppTextField* Parts<Screen, Controller>::text(QVBoxLayout* v, const QString& caption, TextEditingController* controller,
    const QString& hint, Validator rule, const QString& name, TextInputType type, bool password)
{
    return compact_member_form::text(v, form, caption, controller, hint, std::move(rule), name, type, password);
}

// "Please enter your email", or "Please enter a valid email" for a text
// that is not one address.
inline Validator emailRule()
{
    return [](const QString& value) { return patterns::oneAddressEmailMessage(value); };
}

// A new member's password: at least 6 characters; an update keeps the old
// one when the field is left as it is.
inline Validator passwordRule(bool adding)
{
    return [adding](const QString& value) -> std::optional<QString> {
        if (!adding)
            return std::nullopt;
        if (value.trimmed().isEmpty())
            return QStringLiteral("Please enter password");
        if (value.trimmed().size() < 6)
            return QStringLiteral("Password must be at least 6 characters");
        return std::nullopt;
    };
}

// The captioned "Phone" field over the member's number and dial code.
inline CountryCodePickerField* phone(QVBoxLayout* v, AppForm* form, TextEditingController* controller,
    core::Rx<std::optional<QString>>* dialCode, core::Rx<std::optional<QString>>* country, const QString& name)
{
    CountryCodePickerField::Binding phone;
    phone.compact = true;
    phone.controller = controller;
    phone.countryCode = dialCode;
    phone.countryName = country;
    phone.hint = QStringLiteral("Enter phone");
    phone.form = form;
    auto* field = new CountryCodePickerField(std::move(phone));
    field->setObjectName(name);
    compact_form::addCaptioned(v, QStringLiteral("Phone"), field, 14);
    return field;
}

// A save's outcome told: on success `done` (none: nothing told) and true;
// else the controller's `error`, or "Operation failed" without one.
inline bool tellSave(bool ok, const QString& done, const QString& error)
{
    if (ok) {
        if (!done.isEmpty())
            customSnackBar(done, ToastType::success);
        return true;
    }
    customSnackBar(error.isEmpty() ? QStringLiteral("Operation failed") : error, ToastType::failed);
    return false;
}

// Runs `shown` each time `screen` shows again after it was hidden (a route
// opened over it and closed).
class ShownAgain : public QObject {
public:
    ShownAgain(QWidget* screen, std::function<void()> shown)
        : QObject(screen)
        , m_shown(std::move(shown))
    {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_hidden = true;
        else if (event->type() == QEvent::Show && !event->spontaneous() && m_hidden) {
            m_hidden = false;
            m_shown();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_shown;
    bool m_hidden = false;
};

// Once the events in hand are handled: a new member's form is cleared; an
// edited one is filled from the record `details` holds when it is that
// one, else once `fetch` has loaded it. `sync` redraws the form. The form's
// state is the controller's, which every form of the kind shares: a form
// covered by another fills nothing (a late record waits until it shows),
// and shown again it is filled again, so it never shows what the other
// form left. An edited form offers Save only once filled (`gate`); a record
// that could not be loaded shows the controller's `error` with Retry there.
template <class Controller, class Detail>
void fillWhenOpened(QWidget* screen, core::Lifetime& lifetime, Controller* controller, std::optional<qint64> id,
    void (Controller::*clear)(), core::Rx<std::optional<Detail>> Controller::*details,
    QCoro::Task<> (Controller::*fetch)(qint64), void (Controller::*prefill)(const Detail&),
    std::type_identity_t<core::Rx<QString> Controller::*> error, RecordFormGate* gate, std::function<void()> sync)
{
    QPointer<Controller> c(controller);
    QPointer<QWidget> form(screen);
    // Fills the form when the record shown is `want`.
    const auto fillFrom = [c, details, prefill, sync, gate](qint64 want) {
        const std::optional<Detail>& shown = (c.data()->*details).peek();
        if (!shown || shown->id != want)
            return false;
        (c.data()->*prefill)(*shown);
        sync();
        gate->filled();
        return true;
    };
    auto fill = std::make_shared<std::function<void()>>();
    *fill = [&lifetime, c, form, id, clear, fetch, sync, fillFrom, error, gate, again = std::weak_ptr(fill)] {
        if (!c)
            return;
        if (!id) {
            (c.data()->*clear)();
            sync();
            gate->filled();
            return;
        }
        if (fillFrom(*id))
            return;
        gate->waiting();
        const qint64 want = *id;
        lifetime.then((c.data()->*fetch)(want), [c, form, want, fillFrom, error, gate, again] {
            // A covered form is filled when it shows again.
            if (!c || !form || !form->isVisible() || fillFrom(want))
                return;
            gate->failed((c.data()->*error).peek(), [again] {
                if (const auto retry = again.lock())
                    (*retry)();
            });
        });
    };
    QTimer::singleShot(0, screen, [fill] { (*fill)(); });
    new ShownAgain(screen, [fill] { (*fill)(); });
}

} // namespace compact_member_form
