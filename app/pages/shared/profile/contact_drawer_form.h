#pragma once

// What the contact profile's edit drawers share: the form base whose saves
// run one at a time and stop touching it once it is gone, the phone state of
// a phone field, and how a drawer is opened.

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/contact_profile_writes.h"
#include "core/text_editing_controller.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/shared/members/member_form_fields.h"
#include "utils/toast.h"

#include <QCoroTask>
#include <QPointer>

namespace contact_drawers {

// A form whose saves run one at a time and stop touching it once it is gone.
class DrawerFormBase : public EditDrawerForm {
public:
    DrawerFormBase(const QString& title, const QString& saveLabel, DrawerSaved onSaved)
        : EditDrawerForm(
            title, saveLabel, [this] { closeDesktopEditDrawer(this); },
            [this] {
                if (m_saving)
                    return;
                QCoro::connect(save(), this, [] {});
            })
        , m_onSaved(std::move(onSaved))
    {
        setObjectName(QStringLiteral("contactEditDrawer"));
    }

protected:
    virtual QCoro::Task<> save() = 0;

    void beginSave()
    {
        m_saving = true;
        setSaving(true);
    }
    void endSave()
    {
        m_saving = false;
        setSaving(false);
    }
    // Closes the drawer, then runs the profile's refresh, then the toast.
    void finish(const QString& toast)
    {
        const DrawerSaved saved = m_onSaved;
        closeDesktopEditDrawer(this);
        if (saved)
            saved();
        customSnackBar(toast, ToastType::success);
    }

    // Sends the drawer's fields of contact `id` and reports the answer: the
    // drawer closes with `done` on success and stays open otherwise.
    QCoro::Task<> sendContactUpdate(qint64 id, json::Object body, QString done, QString refused)
    {
        QPointer<DrawerFormBase> self(this);
        const EndpointReply r = co_await contact_profile_writes::updateContact(id, std::move(body));
        if (!self)
            co_return;
        endSave();
        if (r.unanswered())
            customSnackBar(QStringLiteral("Error updating contact: ") + r.error, ToastType::failed);
        else if (r.ok())
            finish(done);
        else
            customSnackBar(refusalText(r.body, refused), ToastType::failed);
    }

    TextEditingController* text(const QString& value) { return new TextEditingController(value, this); }
    DrawerTextField* field(TextEditingController* c, const QString& hint, TextInputType type = TextInputType::text,
        Validator validator = {})
    {
        return member_form::text(form(), c, hint, type, std::move(validator));
    }

    bool m_saving = false;
    DrawerSaved m_onSaved;
};

// A stored number split for its phone field; an untouched field saves the
// stored text as it was, so a number the splitter cannot read keeps its form.
struct PhoneState {
    QString stored;
    QString shownNumber;
    QString initialDial = QStringLiteral("+91");
    QString dial = QStringLiteral("+91");
    TextEditingController* controller = nullptr;

    void load(const QString& storedText)
    {
        stored = storedText;
        if (const auto parsed = CountryCodePickerField::parsePhoneNumber(storedText)) {
            dial = initialDial = QStringLiteral("+") + parsed->countryCode;
            shownNumber = parsed->number;
        } else {
            shownNumber = storedText;
        }
        controller->setText(shownNumber);
    }
    QString value() const
    {
        const QString typed = controller->text().trimmed();
        if (typed == shownNumber.trimmed() && dial == initialDial)
            return stored;
        if (typed.isEmpty() || typed.startsWith(QLatin1Char('+')))
            return typed;
        return dial + typed;
    }
};

// Opens `form` in the edit drawer over `context`.
void openDrawer(QWidget* context, QWidget* form, int width = 0);

} // namespace contact_drawers
