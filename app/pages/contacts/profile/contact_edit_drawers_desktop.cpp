/*
 * Builds the edit drawers of a contact's profile: three forms for the contact's own fields, one
 * for its company, and a paged picker for partners or a deal. The public functions at the end
 * create a form and hand it to the drawer host; from then on the form reports success through its
 * DrawerSaved callback. The contact forms validate, gather a JSON body and pass through one shared
 * sender, while the company form and the picker run their own requests. Requests are coroutines
 * that may finish after the drawer has closed, so a weak pointer to the form is tested before
 * results are applied to it. Country and option lists sit in a shared controller and are fetched
 * on demand.
 */
#include "pages/contacts/profile/contact_edit_drawers_desktop.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/contact_detail_controller.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "controller/contact_home_hooks.h"
#include "controller/deals_controller.h"
#include "controller/desktop_nav_controller.h"
#include "pages/home/desktop/desktop_pages.h"
#include "core/service_locator.h"
#include "models/contact/contact_details.h"
#include "service/api_path.h"
#include "service/company_service.h"
#include "service/api_service.h"
#include "service/contact_service.h"
#include "utils/toast.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace contact_drawers {

// Picks the text shown when the server refuses a request. A body that is not JSON gives the
// fallback, an object with a non-null "detail" gives that value as text, and other JSON is shown
// as received. So {"detail": null} shows the raw body, while an HTML error page shows the
// fallback.
QString refusalText(const QByteArray& body, const QString& fallback)
{
    const auto value = json::parse(body);
    if (!value)
        return fallback;
    if (value->is_object()) {
        const json::Value* detail = value->as_object().if_contains("detail");
        if (detail && !detail->is_null())
            return json::displayText(*detail);
    }
    return QString::fromUtf8(body);
}

QString normaliseLink(const QString& link)
{
    const QString t = link.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://")))
        return t;
    return QStringLiteral("https://") + t;
}

bool isValidEmail(const QString& text)
{
    // Static, so the pattern is built once and not again on each validation.
    static const QRegularExpression re(QStringLiteral(
        R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return re.match(text).hasMatch();
}

} // namespace contact_drawers

using namespace contact_drawers;

// ---- option lists ----------------------------------------------------------

ContactEditDropdownsController* ContactEditDropdownsController::instance()
{
    // The registered instance is reused, so lists loaded for one drawer also serve the next.
    if (auto* found = core::find<ContactEditDropdownsController>())
        return found;
    return core::ServiceLocator::instance().put(
        std::make_unique<ContactEditDropdownsController>(), core::PutOptions { {}, true });
}

// Fetches the country list unless it is already filled or on its way. A caller arriving during the
// request returns at once without the data, so forms listen for the change instead of relying on
// this task. A failed or empty answer leaves the list empty, and the next call asks again.
QCoro::Task<> ContactEditDropdownsController::ensureCountries()
{
    if (!countries.peek().isEmpty() || countriesLoading.peek())
        co_return;
    QPointer<ContactEditDropdownsController> self(this);
    // Raised before the request is awaited; otherwise a second drawer opened meanwhile would start
    // the same request.
    countriesLoading = true;
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::fetchCountryUrl(), false);
    if (!self)
        co_return;
    if (r.statusCode == 200) {
        const auto body = json::parse(r.body);
        if (body && body->is_array()) {
            QList<CountryOption> list;
            for (const json::Value& v : body->as_array()) {
                if (!v.is_object())
                    continue;
                const json::Reader reader(v.as_object());
                CountryOption c { reader.string("name"), reader.string("dialcode"), reader.boolean("enabled") };
                // Countries marked as disabled are dropped here, so a contact may hold a stored
                // country that the picker does not list.
                if (c.enabled)
                    list.append(c);
            }
            countries.assign(list);
        }
    }
    // Lowered after the list is filled, and on failure as well: a form that rebuilds on this
    // change then sees the final list, and a later call can try again.
    countriesLoading = false;
}

// Works like ensureCountries(), but fills a map from option key to its texts. Values that are not
// arrays are skipped and blank texts are dropped, so a key can be present with an empty list.
QCoro::Task<> ContactEditDropdownsController::ensureDropdowns()
{
    if (!options.peek().isEmpty() || optionsLoading.peek())
        co_return;
    QPointer<ContactEditDropdownsController> self(this);
    optionsLoading = true;
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::getDepartment(), true);
    if (!self)
        co_return;
    if (r.statusCode == 200)
        if (const auto body = json::parseObject(r.body)) {
            QMap<QString, QStringList> map;
            for (const auto& kv : *body) {
                const std::string_view key = kv.key();
                const json::Value& value = kv.value();
                if (!value.is_array())
                    continue;
                QStringList texts;
                for (const json::Value& v : value.as_array()) {
                    const QString t = json::displayText(v).trimmed();
                    if (!t.isEmpty())
                        texts.append(t);
                }
                map.insert(QString::fromUtf8(key.data(), qsizetype(key.size())), texts);
            }
            options = map;
        }
    optionsLoading = false;
}

// The order of the keys is their priority: the first one with a non-empty list wins. For keys a
// and b, where a is absent or empty and b holds two texts, the result is b's two texts; if none
// has entries, it is an empty list.
QStringList ContactEditDropdownsController::optionsFor(const QStringList& keys) const
{
    for (const QString& key : keys) {
        const QStringList list = options.peek().value(key);
        if (!list.isEmpty())
            return list;
    }
    return {};
}

namespace {

// A form whose saves run one at a time and stop touching it once it is gone.
class DrawerFormBase : public EditDrawerForm {
public:
    // Wires the drawer's close and save buttons. save() is virtual, so the one save handler here
    // reaches the form of the derived class.
    DrawerFormBase(const QString& title, const QString& saveLabel, DrawerSaved onSaved)
        : EditDrawerForm(
            title, saveLabel, [this] { closeDesktopEditDrawer(this); },
            [this] {
                // A second press during a save is dropped, so the same edit is not sent twice.
                if (m_saving)
                    return;
                QCoro::connect(save(), this, [] {});
            })
        , m_onSaved(std::move(onSaved))
    {
        setObjectName(QStringLiteral("contactEditDrawer"));
    }

protected:
    // An override validates first, then calls beginSave(), and has to reach endSave() on each path
    // where the form still exists; otherwise m_saving stays set and further presses are ignored.
    virtual QCoro::Task<> save() = 0;

    // Raises the flag that the save handler tests and the busy state of the drawer together;
    // endSave() lowers both.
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
        // Copied first, because the form and its members may be gone once the drawer is closed.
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
        // The drawer can be closed while the request runs. The strings and the body are taken by
        // value, so they live in the coroutine and not with the caller.
        QPointer<DrawerFormBase> self(this);
        const ApiResponse r = co_await ContactService().updateContact(id, std::move(body));
        if (!self)
            co_return;
        // Ends the busy state before the outcome is looked at, so that after a failure the drawer
        // is ready for another try with the typed text still in place.
        endSave();
        // Tested first: without an answer from the server there is no body for refusalText() to
        // read.
        if (r.hasTransportError())
            customSnackBar(QStringLiteral("Error updating contact: ") + r.transportError, ToastType::failed);
        else if (r.isOk())
            finish(done);
        else
            customSnackBar(contact_drawers::refusalText(r.body, refused), ToastType::failed);
    }

    // The form is passed as parent, so the subclasses keep plain pointers to these controllers and
    // delete none of them.
    TextEditingController* text(const QString& value) { return new TextEditingController(value, this); }
    DrawerTextField* field(TextEditingController* c, const QString& hint, TextInputType type = TextInputType::text,
        Validator validator = {})
    {
        // Binds the field to this form's validation group, which is what lets form()->validate()
        // in save() run its validator. Fields given no validator pass an empty one.
        DrawerTextField::Options o;
        o.controller = c;
        o.hint = hint;
        o.keyboardType = type;
        o.validator = std::move(validator);
        o.form = form();
        return new DrawerTextField(std::move(o));
    }

    // True from beginSave() to endSave().
    bool m_saving = false;
    DrawerSaved m_onSaved;
};

// A stored number split for its phone field; an untouched field saves the
// stored text as it was, so a number the splitter cannot read keeps its form.
struct PhoneState {
    // The text as the server gave it, sent back unchanged if the user touches neither the number
    // nor the code.
    QString stored;
    // What load() put in the box; value() compares with it to tell whether the number was edited.
    QString shownNumber;
    // The code found at load time, kept beside the current one so that a change of country alone
    // also counts as an edit.
    QString initialDial = QStringLiteral("+91");
    QString dial = QStringLiteral("+91");
    TextEditingController* controller = nullptr;

    // Needs `controller` to be set already, as it writes the number into it. A text parsed as
    // country code 91 and number 9876543210 shows the number alone and sets both codes to "+91". A
    // text that cannot be parsed is shown whole and leaves the codes as they were.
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
    // Gives the number to save. With "+91" and 9876543210 loaded, no edit returns the stored text,
    // and typing 9876500000 returns "+919876500000".
    QString value() const
    {
        const QString typed = controller->text().trimmed();
        if (typed == shownNumber.trimmed() && dial == initialDial)
            return stored;
        // An emptied box is saved as empty and not as a lone dial code, and a number typed with
        // its own plus is not given a second code.
        if (typed.isEmpty() || typed.startsWith(QLatin1Char('+')))
            return typed;
        return dial + typed;
    }
};

// Edits the contact's main fields. First and last name share one box and are split again on
// saving, and the country picker is rebuilt when the shared country list changes.
class BasicInfoForm : public DrawerFormBase {
public:
    BasicInfoForm(const ContactDetails& c, DrawerSaved onSaved)
        : DrawerFormBase(QStringLiteral("Basic Information"), QStringLiteral("SAVE"), std::move(onSaved))
        , m_id(c.id)
    {
        m_dd = ContactEditDropdownsController::instance();
        // Joins both names for display; the trim covers a contact whose first name is empty.
        QString name = c.name;
        if (c.lastName && !c.lastName->isEmpty())
            name += QLatin1Char(' ') + *c.lastName;
        m_name = text(name.trimmed());
        m_title = text(c.title.value_or(QString()));
        m_seniority = text(c.seniority.value_or(QString()));
        m_state = text(c.state);
        m_city = text(c.city);
        m_tags = text(c.keywords);
        m_email = text(c.email.value_or(QString()));
        m_secondary = text(c.secondaryEmail);
        // The order matters: the controllers must exist before load() writes into them, and load()
        // must run before phoneField() reads the dial code.
        m_mobile.controller = text({});
        m_work.controller = text({});
        m_mobile.load(c.mobilePhone.value_or(QString()));
        m_work.load(c.corporatePhone.value_or(QString()));
        if (c.country && !c.country->isEmpty())
            m_country = *c.country;

        // Both email fields are optional, so blank passes and anything else must be a valid
        // address. The address is trimmed before the test, as it is in save().
        const auto emailRule = [](const QString& v) -> std::optional<QString> {
            if (!v.trimmed().isEmpty() && !isValidEmail(v.trimmed()))
                return QStringLiteral("Please enter a valid email");
            return std::nullopt;
        };
        addField(QStringLiteral("Name"), true,
            field(m_name, QStringLiteral("eg: Arjun Mehta"), TextInputType::name,
                [](const QString& v) -> std::optional<QString> {
                    if (v.trimmed().isEmpty())
                        return QStringLiteral("Please enter name");
                    return std::nullopt;
                }));
        addField(QStringLiteral("Job Title"), false, field(m_title, QStringLiteral("eg: CTO")));
        addField(QStringLiteral("Seniority"), false, field(m_seniority, QStringLiteral("eg: Manager")));
        // A fixed holder keeps the picker's place among the fields while rebuildCountry() replaces
        // the picker inside it.
        m_countryHolder = new QWidget;
        new QVBoxLayout(m_countryHolder);
        m_countryHolder->layout()->setContentsMargins(0, 0, 0, 0);
        addField(QStringLiteral("Country"), false, m_countryHolder);
        addField(QStringLiteral("State"), false, field(m_state, QStringLiteral("eg: Karnataka")));
        addField(QStringLiteral("City"), false, field(m_city, QStringLiteral("eg: Bangalore")));
        addField(QStringLiteral("Product Tags"), false,
            field(m_tags, QStringLiteral("Select existing tag or type to create new…")));
        addField(QStringLiteral("Email"), false,
            field(m_email, QStringLiteral("eg: arjun.mehta@example.com"), TextInputType::emailAddress, emailRule));
        addField(QStringLiteral("Secondary Email"), false,
            field(m_secondary, QStringLiteral("eg: arjun.work@example.com"), TextInputType::emailAddress, emailRule));
        addField(QStringLiteral("Mobile Phone"), false, phoneField(m_mobile, &m_mobilePhoneField));
        addField(QStringLiteral("Work Direct Phone"), false, phoneField(m_work, &m_workPhoneField));

        // The listeners are connected before the fetch starts, so neither the start of loading nor
        // the arrival of the list is missed. The direct call in between shows a picker at once,
        // even when the list is already there and no change will be signalled.
        QObject::connect(m_dd->countries.notifier(), &core::RxNotifier::changed, this, [this] { rebuildCountry(); });
        m_dd->countriesLoading.changes(this, [this](bool) { rebuildCountry(); });
        rebuildCountry();
        QCoro::connect(m_dd->ensureCountries(), this, [] {});
    }

protected:
    QCoro::Task<> save() override
    {
        // An invalid form returns before beginSave(), so there is no busy state to undo.
        if (!form()->validate())
            co_return;
        beginSave();
        // Splits on runs of white space: "A B C" saves name "A" and last_name "B C". A single word
        // leaves last_name empty.
        static const QRegularExpression ws(QStringLiteral("\\s+"));
        const QStringList words = m_name->text().trimmed().split(ws, Qt::SkipEmptyParts);
        // The tags go out as an array of trimmed texts: "crm, , sales" becomes two entries, as the
        // middle piece is not empty but blank and is dropped by the inner test.
        json::Array tags;
        for (const QString& piece : m_tags->text().trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!piece.trimmed().isEmpty())
                tags.push_back(json::Value(piece.trimmed().toStdString()));
        // A blank box is sent as an empty string and not left out, so clearing a field is part of
        // the update.
        json::Object body;
        body["name"] = words.value(0).toStdString();
        body["last_name"] = words.mid(1).join(QLatin1Char(' ')).toStdString();
        body["title"] = m_title->text().trimmed().toStdString();
        body["seniority"] = m_seniority->text().trimmed().toStdString();
        body["country"] = m_country.value_or(QString()).toStdString();
        body["state"] = m_state->text().trimmed().toStdString();
        body["city"] = m_city->text().trimmed().toStdString();
        body["product_tags"] = tags;
        body["email"] = m_email->text().trimmed().toStdString();
        body["secondary_email"] = m_secondary->text().trimmed().toStdString();
        body["mobile_phone"] = m_mobile.value().toStdString();
        body["corporate_phone"] = m_work.value().toStdString();
        co_await sendContactUpdate(m_id, std::move(body), QStringLiteral("Contact updated successfully"),
            QStringLiteral("Failed to update contact"));
    }

private:
    // Takes the state by reference because the field edits it in place: the controller holds the
    // digits and the callback below stores the code. save() later reads both through value().
    QWidget* phoneField(PhoneState& state, CountryCodePickerField** out)
    {
        PhoneNumberField::Options o;
        o.controller = state.controller;
        o.dialCode = state.dial;
        o.hintText = QStringLiteral("eg. 9876543210");
        // Accepts whatever is typed, so a phone number cannot hold back the save.
        o.validator = [](const QString&) { return std::optional<QString>(); };
        o.form = form();
        // The pointer stays good because both states are members of the form, so pass members here
        // and not locals.
        PhoneState* s = &state;
        o.onCountryChanged = [s](const QString& code) { s->dial = code; };
        auto* f = new PhoneNumberField(std::move(o));
        Q_UNUSED(out);
        return f;
    }

    // Replaces the picker with one built from the current list, hint and chosen country. It runs
    // when the list or its loading flag changes, and the choice survives because it is held in
    // m_country and not in the picker.
    void rebuildCountry()
    {
        QLayout* l = m_countryHolder->layout();
        // A layout item does not own its widget, so the two are deleted separately.
        while (QLayoutItem* item = l->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        QStringList names;
        for (const CountryOption& c : m_dd->countries.peek())
            names.append(c.name);
        const QString hint
            = m_dd->countriesLoading.peek() ? QStringLiteral("Loading countries…") : QStringLiteral("Eg. India");
        auto* picker = new DrawerPickerField<QString>(m_country, hint, names, [this](const QString& name) {
            m_country = name;
            for (const CountryOption& c : m_dd->countries.peek())
                if (c.name == name) {
                    // The code is stored with a leading plus, so "91" and "+91" both give "+91"; a
                    // country without a code leaves the present one alone.
                    if (!c.dialcode.isEmpty())
                        m_mobile.dial
                            = c.dialcode.startsWith(QLatin1Char('+')) ? c.dialcode : QStringLiteral("+") + c.dialcode;
                    break;
                }
        });
        picker->setObjectName(QStringLiteral("countryPicker"));
        l->addWidget(picker);
    }

    qint64 m_id;
    // Shared between drawers and not owned by the form.
    ContactEditDropdownsController* m_dd;
    TextEditingController *m_name, *m_title, *m_seniority, *m_state, *m_city, *m_tags, *m_email, *m_secondary;
    PhoneState m_mobile, m_work;
    CountryCodePickerField* m_mobilePhoneField = nullptr;
    CountryCodePickerField* m_workPhoneField = nullptr;
    // Unset until the contact or the user gives a country; saved as an empty string in that case.
    std::optional<QString> m_country;
    QWidget* m_countryHolder = nullptr;
};

// Edits the call notes and qualification fields. A save can take up to four requests: call status,
// call remark and remarks each go out by themselves when changed, and the record update follows
// with the rest.
class OtherInfoForm : public DrawerFormBase {
public:
    OtherInfoForm(const ContactDetails& c, DrawerSaved onSaved)
        : DrawerFormBase(QStringLiteral("Other Information"), QStringLiteral("SAVE"), std::move(onSaved))
        , m_contact(c)
    {
        m_status = text(c.callStatus);
        m_remark = text(c.callRemark);
        m_remarks = text(c.remarks);
        // Keeps the first ten characters, which is the yyyy-MM-dd part of a date and time text, so
        // that the validator below accepts what was loaded.
        m_lastContacted = text(c.lastContacted.left(10));
        m_qual = text(c.highestQualification);
        m_age = text(c.age);
        m_career = text(c.interestedCareer);
        m_start = text(c.timeToStart);
        m_feedback = text(c.leadFeedback);
        addField(QStringLiteral("Call remark"), false, field(m_remark, QStringLiteral("eg: Follow up next week")));
        addField(QStringLiteral("Call status"), false, field(m_status, QStringLiteral("Not Started")));
        addField(QStringLiteral("Remarks"), false, field(m_remarks, QStringLiteral("eg: Needs more time")));
        addField(QStringLiteral("Last contacted"), false,
            field(m_lastContacted, QStringLiteral("Pick a date (yyyy-MM-dd)"), TextInputType::text,
                [](const QString& v) -> std::optional<QString> {
                    // Blank is allowed; other text must read as a real ISO date, so a thirteenth
                    // month is turned down.
                    if (!v.trimmed().isEmpty() && !QDate::fromString(v.trimmed(), Qt::ISODate).isValid())
                        return QStringLiteral("Pick a date");
                    return std::nullopt;
                }));
        addField(QStringLiteral("Highest qualification"), false, field(m_qual, QStringLiteral("eg: Master's Degree")));
        addField(QStringLiteral("Age"), false, field(m_age, QStringLiteral("eg: 30"), TextInputType::number));
        addField(
            QStringLiteral("Interested career"), false, field(m_career, QStringLiteral("eg: Software Engineering")));
        addField(QStringLiteral("Time to start"), false, field(m_start, QStringLiteral("eg: 1 Month")));
        addField(QStringLiteral("Lead feedback"), false, field(m_feedback, QStringLiteral("eg: Positive")));
    }

protected:
    QCoro::Task<> save() override
    {
        if (!form()->validate())
            co_return;
        beginSave();
        QPointer<OtherInfoForm> self(this);
        const qint64 id = m_contact.id;
        const QString status = m_status->text().trimmed();
        const QString remark = m_remark->text().trimmed();
        const QString remarks = m_remarks->text().trimmed();
        // Sent only when filled in and different from the loaded value, so emptying the box
        // changes nothing. The same helper serves both notes: true goes with the status, false
        // with the remark.
        if (!status.isEmpty() && status != m_contact.callStatus)
            co_await ContactHomeHooks::updateContactStatus(id, status, true);
        if (!remark.isEmpty() && remark != m_contact.callRemark)
            co_await ContactHomeHooks::updateContactStatus(id, remark, false);
        // Unlike the two above, an emptied text is sent, so remarks can be cleared. Comparing with
        // the trimmed stored text keeps stray spaces from counting as an edit.
        if (remarks != m_contact.remarks.trimmed()) {
            const ApiResponse rr = co_await ContactService().updateRemark(id, remarks);
            // A failure here is reported but does not stop the save; the record update below still
            // runs.
            if (!rr.isOk())
                customSnackBar(QStringLiteral("Failed to update remark"), ToastType::failed);
        }
        // The drawer may have closed during the awaits above, and the lines below read the form's
        // text boxes.
        if (!self)
            co_return;
        json::Object body;
        // The record write needs the name; the stored one is sent back unchanged.
        body["name"] = m_contact.name.toStdString();
        body["highest_qualification"] = m_qual->text().trimmed().toStdString();
        body["age"] = m_age->text().trimmed().toStdString();
        body["interested_career"] = m_career->text().trimmed().toStdString();
        body["time_to_start"] = m_start->text().trimmed().toStdString();
        body["lead_feedback"] = m_feedback->text().trimmed().toStdString();
        // Left out of the body when blank, while the fields above go out as empty strings:
        // clearing the date box does not ask the server to clear the date.
        if (!m_lastContacted->text().trimmed().isEmpty())
            body["last_contacted"] = m_lastContacted->text().trimmed().toStdString();
        co_await sendContactUpdate(id, std::move(body), QStringLiteral("Contact updated successfully"),
            QStringLiteral("Failed to update contact"));
    }

private:
    // A copy, since the caller's object need not live as long as the drawer. It also holds the
    // loaded values that save() compares with.
    ContactDetails m_contact;
    TextEditingController *m_status, *m_remark, *m_remarks, *m_lastContacted, *m_qual, *m_age, *m_career, *m_start,
        *m_feedback;
};

// Edits three profile links. Validation and saving pass the text through the same normaliseLink(),
// so the form that was checked is the form that is sent.
class SocialForm : public DrawerFormBase {
public:
    SocialForm(const ContactDetails& c, DrawerSaved onSaved)
        : DrawerFormBase(QStringLiteral("Social Media"), QStringLiteral("SAVE"), std::move(onSaved))
        , m_contact(c)
    {
        m_linkedin = text(c.personLinkedinUrl);
        m_facebook = text(c.facebookUrl);
        m_twitter = text(c.twitterUrl);
        // Makes a validator for a set of domains. The inner lambda copies the list and the
        // message, because it runs long after this constructor has returned. Blank passes, and one
        // matching domain is enough: the Twitter field accepts twitter.com as well as x.com.
        const auto rule = [](QStringList domains, QString message) {
            return [domains, message](const QString& v) -> std::optional<QString> {
                const QString link = normaliseLink(v);
                if (link.isEmpty())
                    return std::nullopt;
                for (const QString& d : domains)
                    if (link.contains(d))
                        return std::nullopt;
                return message;
            };
        };
        addField(QStringLiteral("LinkedIn"), false,
            field(m_linkedin, QStringLiteral("https://linkedin.com/in/..."), TextInputType::url,
                rule({ QStringLiteral("linkedin.com") }, QStringLiteral("Please enter a valid LinkedIn URL"))));
        addField(QStringLiteral("Facebook"), false,
            field(m_facebook, QStringLiteral("https://facebook.com/yourpage"), TextInputType::url,
                rule({ QStringLiteral("facebook.com") }, QStringLiteral("Please enter a valid Facebook URL"))));
        addField(QStringLiteral("Twitter (x.com)"), false,
            field(m_twitter, QStringLiteral("https://x.com/handle"), TextInputType::url,
                rule({ QStringLiteral("twitter.com"), QStringLiteral("x.com") },
                    QStringLiteral("Please enter a valid Twitter/X URL"))));
    }

protected:
    QCoro::Task<> save() override
    {
        if (!form()->validate())
            co_return;
        beginSave();
        // `name` is the stored first name alone: the full name joined with
        // `last_name` would be stored as the first name and double the last name.
        json::Object body;
        body["name"] = m_contact.name.toStdString();
        // The stored address goes along unchanged, as null when the contact has none, because this
        // drawer has no box for it.
        body["email"] = m_contact.email ? json::Value(m_contact.email->toStdString()) : json::Value(nullptr);
        body["person_linkedin_url"] = normaliseLink(m_linkedin->text()).toStdString();
        body["facebook_url"] = normaliseLink(m_facebook->text()).toStdString();
        body["twitter_url"] = normaliseLink(m_twitter->text()).toStdString();
        co_await sendContactUpdate(m_contact.id, std::move(body),
            QStringLiteral("Social media links updated successfully"), QStringLiteral("Failed to update"));
    }

private:
    ContactDetails m_contact;
    TextEditingController *m_linkedin, *m_facebook, *m_twitter;
};

// One form for two jobs: without a company it creates one and links it to the contact, with a
// company it updates that record.
class CompanyForm : public DrawerFormBase {
public:
    // The base class is initialised before the members, so the title and button label read
    // `company` before it is moved into m_company.
    CompanyForm(qint64 contactId, std::optional<AssociatedCompanyInfo> company, DrawerSaved onSaved)
        : DrawerFormBase(company ? QStringLiteral("Edit Company") : QStringLiteral("Add Company"),
            company ? QStringLiteral("Update") : QStringLiteral("Save"), std::move(onSaved))
        , m_contactId(contactId)
        , m_company(std::move(company))
    {
        // When adding, an empty record stands in, so the same lines below fill the boxes with its
        // defaults.
        const AssociatedCompanyInfo c = m_company.value_or(AssociatedCompanyInfo {});
        m_name = text(c.companyName);
        m_industry = text(c.industry);
        m_hq = text(c.headquarters.value_or(QString()));
        m_type = text(c.companyType.value_or(QString()));
        m_employees = text(c.employees);
        m_founded = text(c.founded.value_or(QString()));
        m_country = text(c.companyCountry);
        m_state = text(c.companyState);
        m_city = text(c.companyCity);
        m_website = text(c.website);
        addSection(QStringLiteral("Basic Information"));
        addField(QStringLiteral("Business Name"), true,
            field(m_name, QStringLiteral("eg: Harbor Pine Ltd"), TextInputType::text,
                [](const QString& v) -> std::optional<QString> {
                    if (v.trimmed().isEmpty())
                        return QStringLiteral("Please enter business name");
                    return std::nullopt;
                }));
        addField(QStringLiteral("Industry"), false, field(m_industry, QStringLiteral("eg: Automotive And Vehicles")));
        addField(QStringLiteral("Headquarters"), false, field(m_hq, QStringLiteral("eg: New York, NY")));
        addField(QStringLiteral("Company Type"), false, field(m_type, QStringLiteral("eg: Private, Public, Startup")));
        addField(
            QStringLiteral("Employees"), false, field(m_employees, QStringLiteral("eg: 1000"), TextInputType::number));
        addField(QStringLiteral("Founded"), false, field(m_founded, QStringLiteral("eg: 2010"), TextInputType::number));
        addSection(QStringLiteral("Location"));
        addField(QStringLiteral("Country"), false, field(m_country, QStringLiteral("Eg. US")));
        addField(QStringLiteral("State"), false, field(m_state, QStringLiteral("eg: PA")));
        addField(QStringLiteral("City"), false, field(m_city, QStringLiteral("eg: Exton")));
        addField(QStringLiteral("Website"), false,
            field(m_website, QStringLiteral("eg: www.example.com"), TextInputType::url));
    }

protected:
    QCoro::Task<> save() override
    {
        if (!form()->validate())
            co_return;
        beginSave();
        QPointer<CompanyForm> self(this);
        json::Object body;
        body["business_name"] = m_name->text().trimmed().toStdString();
        body["industry"] = m_industry->text().trimmed().toStdString();
        body["headquarters"] = m_hq->text().trimmed().toStdString();
        body["company_type"] = m_type->text().trimmed().toStdString();
        body["employees"] = m_employees->text().trimmed().toStdString();
        body["founded"] = m_founded->text().trimmed().toStdString();
        body["company_state"] = m_state->text().trimmed().toStdString();
        body["company_city"] = m_city->text().trimmed().toStdString();
        body["website"] = m_website->text().trimmed().toStdString();
        body["company_country"] = m_country->text().trimmed().toStdString();
        // Decides the request, the messages and whether the linking step follows; m_company is not
        // changed during a save.
        const bool add = !m_company;
        // No id asks for a new company, an id for an update of that one.
        const ApiResponse r
            = co_await CompanyService().saveCompany(add ? std::nullopt : std::optional<qint64>(m_company->id), body);
        if (!self)
            co_return;
        if (r.isOk() && add) {
            // The new company is linked through the assignment call; a failed
            // link is reported, not passed off as success.
            std::optional<qint64> companyId;
            // The link needs the id from the answer. An unreadable answer, or an id that is absent
            // or not positive, skips the request and leaves `linked` false.
            if (const auto created = json::parseObject(r.body)) {
                const json::Reader reader(*created);
                companyId = reader.optInteger("id");
            }
            bool linked = false;
            if (companyId && *companyId > 0) {
                const ApiResponse link = co_await ContactService().assignCompany(*companyId, m_contactId);
                // Tested again, since each await gives the drawer another chance to close.
                if (!self)
                    co_return;
                // An OK status is not enough: an answer whose message contains "not found", in
                // whatever case, counts as a failed link. A body that is not an object gives an
                // empty message, so the status alone decides.
                linked = link.isOk()
                    && !json::Reader(json::parseObject(link.body).value_or(json::Object()))
                            .string("message")
                            .contains(QLatin1String("not found"), Qt::CaseInsensitive);
            }
            endSave();
            if (!linked) {
                customSnackBar(
                    QStringLiteral("Company added, but linking it to the contact failed"), ToastType::failed);
                // The company exists even though the link failed, so the profile is still
                // refreshed.
                if (m_onSaved)
                    m_onSaved();
                co_return;
            }
            finish(QStringLiteral("Company added successfully"));
            co_return;
        }
        // Reached by updates and by failed adds; a successful add has returned above, which is why
        // the success text below speaks of an update.
        endSave();
        if (r.hasTransportError())
            customSnackBar(r.transportError, ToastType::failed);
        else if (r.isOk())
            finish(QStringLiteral("Company updated successfully"));
        else
            customSnackBar(
                refusalText(
                    r.body, add ? QStringLiteral("Failed to add company") : QStringLiteral("Failed to update company")),
                ToastType::failed);
    }

private:
    qint64 m_contactId;
    std::optional<AssociatedCompanyInfo> m_company;
    TextEditingController *m_name, *m_industry, *m_hq, *m_type, *m_employees, *m_founded, *m_country, *m_state, *m_city,
        *m_website;
};

// Shared by both pickers; the edit forms pass no width and leave it at 0.
constexpr int kPickerDrawerWidth = 420;

// The two record pickers of the profile: a title, a search box, a list
// loaded page by page as it is scrolled, "Assign" and "Cancel". Partners are
// ticked (several, in the order ticked); a deal is chosen (one).
class RecordPickerForm : public QWidget {
public:
    struct Item {
        qint64 id = 0;
        QString name;
        // Shown in italics beside the name when not blank; fetchPage() leaves it empty for deals.
        QString business; // partners only
    };
    // Fixed for the life of the form; it chooses the source of the rows, the kind of button in a
    // row and the request made by assign().
    enum class Kind { partners, deals };

    RecordPickerForm(Kind kind, qint64 contactId, DrawerSaved onSaved)
        : m_kind(kind)
        , m_contactId(contactId)
        , m_onSaved(std::move(onSaved))
    {
        setObjectName(
            kind == Kind::partners ? QStringLiteral("partnerPickerDrawer") : QStringLiteral("dealPickerDrawer"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(24, 24, 24, 20);
        v->setSpacing(14);
        auto* title = new QLabel(kind == Kind::partners ? QStringLiteral("Allocate Contact To\nPartners/Teams")
                                                        : QStringLiteral("Associate Deal"));
        title->setObjectName(QStringLiteral("pickerTitle"));
        title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;color:#1B1B1B;"));
        v->addWidget(title);

        DtSearchBar::Options search;
        search.controller = new TextEditingController(QString(), this);
        search.hint = kind == Kind::partners ? QStringLiteral("Search Partners") : QStringLiteral("Search Deals");
        search.height = 42;
        search.onChanged = [this](const QString& text) {
            // Compared after trimming, so adding a space to "acme" does not empty the list and
            // fetch it again.
            const QString query = text.trimmed();
            if (query == m_query)
                return;
            m_query = query;
            load(true);
        };
        m_search = new DtSearchBar(search);
        v->addWidget(m_search);

        m_scroll = new QScrollArea;
        m_scroll->setObjectName(QStringLiteral("pickerList"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:white;}"));
        m_rows = new QWidget;
        m_rows->setObjectName(QStringLiteral("pickerRows"));
        m_rows->setStyleSheet(QStringLiteral("#pickerRows{background:white;}"));
        m_rowsLayout = new QVBoxLayout(m_rows);
        m_rowsLayout->setContentsMargins(0, 0, 0, 0);
        m_rowsLayout->setSpacing(2);
        m_scroll->setWidget(m_rows);
        // Asks for the next page shortly before the end: with a scroll maximum of 1000, from 880
        // on. The signal fires many times during one scroll, and the loading flags keep that to
        // one request.
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (value >= m_scroll->verticalScrollBar()->maximum() - 120 && m_hasMore && !m_loading && !m_loadingMore)
                load(false);
        });
        v->addWidget(m_scroll, 1);

        if (kind == Kind::deals) {
            auto* addDeal = new QPushButton(QStringLiteral("Add && Associate New Deal")); // "&&": a plain ampersand
            addDeal->setObjectName(QStringLiteral("addNewDealLink"));
            addDeal->setFlat(true);
            addDeal->setCursor(Qt::PointingHandCursor);
            addDeal->setStyleSheet(
                QStringLiteral("QPushButton{color:#2196F3;font-weight:600;border:none;text-align:left;}"));
            // The form may be gone after the close, so the rest of the handler uses nothing of it.
            // Without a registered navigation controller the click just closes the drawer.
            connect(addDeal, &QPushButton::clicked, this, [this] {
                closeDesktopEditDrawer(this);
                if (auto* nav
                    = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr)
                    nav->push(desktoppages::freshPage(
                                  QStringLiteral("AddDealScreenDesktop"), QString(), QStringLiteral("Create New Deal")),
                        QStringLiteral("Create New Deal"));
            });
            v->addWidget(addDeal, 0, Qt::AlignLeft);
        }

        m_assign = new QPushButton(QStringLiteral("Assign"));
        m_assign->setObjectName(QStringLiteral("pickerAssignButton"));
        m_assign->setFixedHeight(44);
        m_assign->setCursor(Qt::PointingHandCursor);
        m_assign->setStyleSheet(
            QStringLiteral("QPushButton{color:white;font-weight:600;border:none;border-radius:8px;"
                           "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #2196F3,stop:1 #2563EB);}"
                           "QPushButton:disabled{background:#E2E8F0;color:#94A3B8;}"));
        connect(m_assign, &QPushButton::clicked, this, [this] { QCoro::connect(assign(), this, [] {}); });
        v->addWidget(m_assign);
        m_cancel = new QPushButton(QStringLiteral("Cancel"));
        m_cancel->setObjectName(QStringLiteral("pickerCancelButton"));
        m_cancel->setFlat(true);
        m_cancel->setCursor(Qt::PointingHandCursor);
        m_cancel->setStyleSheet(QStringLiteral("QPushButton{color:#64748B;font-weight:600;border:none;}"));
        connect(m_cancel, &QPushButton::clicked, this, [this] { closeDesktopEditDrawer(this); });
        v->addWidget(m_cancel);

        refresh();
        // The first page is loaded like a search with an empty query.
        load(true);
    }

private:
    static ContactDetailController* detailController() { return core::findOrPut<ContactDetailController>(); }
    static DealsController* dealsController() { return core::findOrPut<DealsController>(); }

    // Fetches one page and turns either kind of record into an Item. The page and query are passed
    // by value, so later typing does not change a request under way.
    QCoro::Task<QList<Item>> fetchPage(int page, QString query)
    {
        QList<Item> items;
        if (m_kind == Kind::partners) {
            const json::Array rows = co_await detailController()->fetchPartners(page, query);
            for (const json::Value& row : rows) {
                if (!row.is_object())
                    continue;
                const json::Reader r(row.as_object(), json::Rule::Convert);
                Item item { r.integer("id"), r.string("name"), r.string("business_name") };
                // Falls back to first and last name. The trim removes the joining space when one
                // of them is empty, and the whole text when both are.
                if (item.name.isEmpty())
                    item.name = QString(r.string("first_name") + QLatin1Char(' ') + r.string("last_name")).trimmed();
                // Assigning works by id, so a row without a positive one could not be used and is
                // left out.
                if (item.id > 0)
                    items.append(item);
            }
        } else {
            for (const DealModel& d : co_await dealsController()->fetchDealsForPicker(page, query))
                items.append(Item { d.id, d.dealName, {} });
        }
        co_return items;
    }

    // With `reset` it starts again from page 1, otherwise it appends the next page. Both paths
    // show a loading notice first and fill the rows when the answer comes.
    void load(bool reset)
    {
        if (reset) {
            m_loading = true;
            m_page = 1;
            m_hasMore = true;
            // The list is emptied but the choice is not, so partners ticked under one search stay
            // ticked under the next and are assigned even when they are not in view.
            m_items.clear();
        } else {
            if (!m_hasMore || m_loadingMore)
                return;
            m_loadingMore = true;
        }
        // Numbers the searches so that late answers can be told apart. The opening load is 1;
        // typing "ac" and then "acme" makes 2 and 3, and an answer to 2 that arrives afterwards is
        // ignored. A further page keeps the number of its search.
        const quint64 generation = reset ? ++m_generation : m_generation;
        refresh();
        QPointer<RecordPickerForm> self(this);
        QCoro::connect(fetchPage(m_page, m_query), this, [self, generation](const QList<Item>& items) {
            // A newer search started meanwhile: its own load answers.
            if (!self || generation != self->m_generation)
                return;
            self->m_items.append(items);
            // An empty page marks the end of the list. The page number moves on only when rows
            // arrived, so it names the page to ask for next.
            self->m_hasMore = !items.isEmpty();
            if (!items.isEmpty())
                ++self->m_page;
            // Both flags are lowered, whichever kind of load this was: a search begun during a
            // further-page load leaves that flag set, and the dropped answer does not clear it.
            self->m_loading = false;
            self->m_loadingMore = false;
            self->refresh();
        });
    }

    // The rule for enabling "Assign", and also the guard in assign() that makes reading the chosen
    // deal valid there.
    bool hasChoice() const { return m_kind == Kind::partners ? !m_selected.isEmpty() : m_selectedDeal.has_value(); }

    // Rebuilds the rows and buttons from the form's state. It deletes the old row widgets on the
    // spot, so a row's own signal handler must not call it directly; see the delayed call in
    // row().
    void refresh()
    {
        while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // Returns the label so that the caller can give it an object name.
        const auto notice = [this](const QString& text) {
            auto* l = new QLabel(text);
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color:#94A3B8;"));
            m_rowsLayout->addWidget(l);
            return l;
        };
        // "Loading" is tested first, so an empty list is not reported as having no results before
        // the answer is in.
        if (m_loading && m_items.isEmpty())
            notice(QStringLiteral("Loading…"));
        else if (m_items.isEmpty())
            notice(m_kind == Kind::partners ? QStringLiteral("No partners found") : QStringLiteral("No deals found"))
                ->setObjectName(QStringLiteral("pickerEmpty"));
        for (const Item& item : m_items)
            m_rowsLayout->addWidget(row(item));
        if (m_loadingMore)
            notice(QStringLiteral("Loading…"));
        // The stretch takes up the spare height and keeps a short list at the top.
        m_rowsLayout->addStretch(1);
        m_assign->setEnabled(hasChoice() && !m_saving);
        m_assign->setText(m_saving ? QStringLiteral("Assigning…") : QStringLiteral("Assign"));
        m_cancel->setEnabled(!m_saving);
    }

    // Builds one row from the item and the present choice. The connection is made after the
    // initial state is set, so restoring a tick does not count as a click.
    QWidget* row(const Item& item)
    {
        const QString name = item.name.trimmed().isEmpty() ? QStringLiteral("—") : item.name;
        QAbstractButton* button = nullptr;
        if (m_kind == Kind::partners) {
            auto* box = new QCheckBox;
            box->setChecked(m_selected.contains(item.id));
            connect(box, &QCheckBox::toggled, this, [this, id = item.id](bool on) {
                // Removed before it is appended, so an id appears once and a new tick goes to the
                // end: ticking 5 and 8, then unticking and ticking 5 again, gives 8, 5.
                m_selected.removeAll(id);
                if (on)
                    m_selected.append(id);
                m_assign->setEnabled(hasChoice() && !m_saving);
            });
            button = box;
        } else {
            auto* radio = new QRadioButton;
            // The choice is held in m_selectedDeal and not by Qt's button grouping. A click on the
            // chosen radio would switch it off, but the refresh that follows sets it again from
            // that member.
            radio->setAutoExclusive(false);
            radio->setChecked(m_selectedDeal == item.id);
            connect(radio, &QRadioButton::clicked, this, [this, id = item.id] {
                m_selectedDeal = id;
                // Delayed until the event loop runs again, because refresh() deletes the very
                // radio that is still sending this signal. The rebuild is what unmarks the former
                // choice and makes the new one bold.
                QTimer::singleShot(0, this, [this] { refresh(); });
            });
            button = radio;
        }
        button->setObjectName(QStringLiteral("pickerRow_%1").arg(item.id));
        const bool bold = m_kind == Kind::deals && m_selectedDeal == item.id;
        // The label shows rich text, so the name is escaped to keep "<" and "&" as plain
        // characters. It is inserted after the weight, so a "%1" inside a name is not taken for a
        // placeholder.
        QString text = QStringLiteral("<span style=\"font-weight:%1;color:#1B1B1B;\">%2</span>")
                           .arg(bold ? 600 : 500)
                           .arg(name.toHtmlEscaped());
        if (!item.business.trimmed().isEmpty())
            text += QStringLiteral("&nbsp;&nbsp;<i style=\"color:#2196F3;\">%1</i>").arg(item.business.toHtmlEscaped());
        auto* line = new QWidget;
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(4, 6, 4, 6);
        h->addWidget(button);
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::RichText);
        label->setObjectName(QStringLiteral("pickerRowLabel"));
        h->addWidget(label, 1);
        line->setCursor(Qt::PointingHandCursor);
        // A click anywhere on the row acts as a click on its box.
        label->installEventFilter(new RowClick(button, label));
        return line;
    }

    // Sends the choice and closes the drawer on success. On failure the drawer stays open with the
    // choice kept, so the user can press "Assign" again.
    QCoro::Task<> assign()
    {
        if (!hasChoice() || m_saving)
            co_return;
        m_saving = true;
        // Run before the await, so the buttons are disabled and the label reads "Assigning…" while
        // the request is out.
        refresh();
        QPointer<RecordPickerForm> self(this);
        ContactDetailController* controller = detailController();
        // A copy, since boxes can still be ticked while the request runs; the count in the success
        // message is then the number sent.
        const QList<qint64> partners = m_selected;
        bool done = false;
        if (m_kind == Kind::partners)
            done = co_await controller->assignPartnersToContact(m_contactId, partners);
        else
            done = co_await controller->associateDealToContact(m_contactId, *m_selectedDeal);
        if (!self)
            co_return;
        m_saving = false;
        if (!done) {
            refresh();
            // The controller's own message is preferred, and the general text fills in when it is
            // empty.
            const QString error = controller->errorMessage.peek();
            const QString fallback = m_kind == Kind::partners ? QStringLiteral("Failed to assign partners")
                                                              : QStringLiteral("Failed to associate deal");
            customSnackBar(error.isEmpty() ? fallback : error, ToastType::failed);
            co_return;
        }
        customSnackBar(m_kind == Kind::partners
                ? QStringLiteral("%1 partner(s) assigned successfully").arg(partners.size())
                : QStringLiteral("Deal associated successfully"),
            ToastType::success);
        // Held in a local, so the callback does not depend on the form's member while it runs.
        // Unlike finish() above, the refresh here comes before the drawer closes.
        const DrawerSaved saved = m_onSaved;
        if (saved)
            saved();
        closeDesktopEditDrawer(this);
    }

    // Passes a mouse release on a row's label to the button of that row, so the text works as part
    // of the control.
    class RowClick : public QObject {
    public:
        RowClick(QAbstractButton* target, QObject* parent)
            : QObject(parent)
            , m_target(target)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease && m_target)
                m_target->click();
            // The event is not consumed, so the label still handles it.
            return false;
        }

    private:
        // Weak, because button and label are destroyed with the same row and the button may go
        // first.
        QPointer<QAbstractButton> m_target;
    };

    Kind m_kind;
    qint64 m_contactId;
    DrawerSaved m_onSaved;
    DtSearchBar* m_search = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPushButton* m_assign = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<Item> m_items;
    QList<qint64> m_selected; // in the order ticked
    // The single choice for deals; it stays unset in the partner picker.
    std::optional<qint64> m_selectedDeal;
    // The trimmed search text, used by further pages as well so that they continue the same
    // search.
    QString m_query;
    int m_page = 1;
    // Set while a first page is on its way; m_loadingMore does the same for further pages, which
    // show their notice below the rows.
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    bool m_saving = false;
    // The number of the latest search; load() raises it and compares answers with it.
    quint64 m_generation = 0;
};

// Shows the form as a drawer and ignores the value the drawer returns, since the forms report
// through their DrawerSaved callback.
void openDrawerContactEditDrawers(QWidget* context, QWidget* form, int width = 0)
{
    QCoro::connect(showDesktopEditDrawerValue(context, form, width), context, [](const std::optional<QVariant>&) {});
}

} // namespace

void showContactBasicInfoEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved)
{
    openDrawerContactEditDrawers(context, new BasicInfoForm(contact, std::move(onSaved)));
}

void showContactOtherInfoEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved)
{
    openDrawerContactEditDrawers(context, new OtherInfoForm(contact, std::move(onSaved)));
}

void showContactSocialMediaEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved)
{
    openDrawerContactEditDrawers(context, new SocialForm(contact, std::move(onSaved)));
}

void showAssociatedCompanyAddDrawer(qint64 contactId, QWidget* context, DrawerSaved onSaved)
{
    // No company puts the form in add mode.
    openDrawerContactEditDrawers(context, new CompanyForm(contactId, std::nullopt, std::move(onSaved)));
}

void showAssociatedCompanyEditDrawer(
    qint64 contactId, const AssociatedCompanyInfo& company, QWidget* context, DrawerSaved onSaved)
{
    // The company is copied into the form, which puts it in update mode; the caller's object may
    // go once this returns.
    openDrawerContactEditDrawers(context, new CompanyForm(contactId, company, std::move(onSaved)));
}

void showAllocateContactToPartnersDrawer(qint64 contactId, QWidget* context, DrawerSaved onSaved)
{
    openDrawerContactEditDrawers(context,
        new RecordPickerForm(RecordPickerForm::Kind::partners, contactId, std::move(onSaved)), kPickerDrawerWidth);
}

void showAssociateDealDrawer(qint64 contactId, QWidget* context, DrawerSaved onSaved)
{
    openDrawerContactEditDrawers(context,
        new RecordPickerForm(RecordPickerForm::Kind::deals, contactId, std::move(onSaved)), kPickerDrawerWidth);
}
