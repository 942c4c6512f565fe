/*
 * Gathers the contact form's texts and picks into one JSON body and sends it as a create or an
 * update. A prefill fills the fields once and records which server keys it covered and how the
 * phone was stored; buildBody later reads those records to decide what an update may send. Saving
 * runs from validation through the request to an optional company link, then refreshes the contact
 * lists and closes the form. Between two uses of the same instance resetForm has to run, since a
 * second prefill is otherwise ignored. Coroutines that touch members after a wait first check that
 * the controller still exists.
 */
#include "controller/add_contact_controller.h"

#include "core/text_editing_controller.h"
#include "core/app_form.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/home_contacts.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "models/contact/contact_details.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/contact_service.h"
#include "utils/log.h"
#include "utils/phone_numbers.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <QSet>

namespace {

// An empty value is skipped, so a prefill leaves whatever the field already holds instead of
// blanking it.
void putText(TextEditingController* c, const QString& value)
{
    if (!value.isEmpty())
        c->setText(value);
}

QString trimmed(const TextEditingController* c)
{
    return c->text().trimmed();
}

// The rejected save's text: the short "detail", else a short JSON body as it
// came (a field error names its field), else the fixed text.

// The names of the home's loaded contacts, else of the device contacts.
QStringList loadedContactNames()
{
    QStringList names;
    auto* home = HomeContacts::find();
    if (!home)
        return names;
    const QList<ContactData>& rows = home->all.state.rows.peek();
    // The device contacts are a fallback, not an addition: one loaded row in the main list is
    // enough for the device names to be left out.
    for (const ContactData& row : rows.isEmpty() ? home->device.state.rows.peek() : rows)
        names.append(row.name);
    return names;
}

// Raises both totals by one, without a request, after a create; the loaded rows are not touched.
// Does nothing when no home controller exists.
void countCreatedContact()
{
    if (auto* home = HomeContacts::find()) {
        home->all.state.total = home->all.state.total.peek() + 1;
        home->manual.state.total = home->manual.state.total.peek() + 1;
    }
}

} // namespace

AddContactController::AddContactController()
{
    formKey = new AppForm(this);
    // The list holds the addresses of the pointer members, because the loop assigns the members
    // themselves. They have no initial value in the class, so a new text field must be added here
    // before anything uses it, and to the list in resetForm to be emptied there.
    for (TextEditingController** c : { &firstNameController, &lastNameController, &emailController, &phoneController,
             &titleController, &departmentController, &seniorityController, &mobilePhoneController,
             &otherPhoneController, &workDirectPhoneController, &keywordsController, &companyNameController,
             &companyEmailController, &linkedinController, &facebookController, &twitterController })
        *c = new TextEditingController(this);
}

AddContactController::~AddContactController() = default;

void AddContactController::onInit()
{
    // The country detection of the shell is not in this build: the dial code
    // stays unset until a form picks one (the phone field then shows India).
}

void AddContactController::onClose()
{
    // The text controllers are children of this object and go with it.
}

// A failed request or a reply that is not a JSON object keeps the options loaded earlier. An
// object without a "departments" array replaces them with an empty list. The loading flag is
// cleared on each of these paths, unless the controller is gone by then.
QCoro::Task<> AddContactController::getDepartmentDrop()
{
    QPointer<AddContactController> self(this);
    isDepartmentLoading = true;
    const EndpointReply r = co_await endpoint::get(ApiPath::getDepartment(), {});
    // The controller may be deleted while the request is pending; past this point members are
    // used, so the guard must come first.
    if (!self)
        co_return;
    if (r.ok()) {
        const auto body = json::parseObject(r.body);
        QList<QString> options;
        if (body) {
            if (const json::Array* list = json::Reader(*body).array("departments"))
                for (const json::Value& v : *list) {
                    const QString text = json::displayText(v).trimmed();
                    if (!text.isEmpty())
                        options.append(text);
                }
            departmentOptions.assign(options);
        } else {
            qCDebug(lcApp) << "Department options: not a JSON object";
        }
    } else {
        qCDebug(lcApp) << "Department options status =>" << r.status << r.error;
    }
    isDepartmentLoading = false;
}

QStringList AddContactController::distinctNames(const QStringList& names)
{
    QStringList out;
    QSet<QString> unique;
    for (const QString& raw : names) {
        const QString name = raw.trimmed();
        // The comparison is case-sensitive and made after trimming: " Ann " and "Ann" give one
        // entry, "Ann" and "ann" give two.
        if (name.isEmpty() || unique.contains(name))
            continue;
        unique.insert(name);
        out.append(name);
    }
    return out;
}

void AddContactController::syncAvailableContactNamesFromHome()
{
    QStringList seen = distinctNames(loadedContactNames());
    // Sorting by the lower-case form puts "bob", "Ann", "ann" in the order "Ann", "ann", "bob".
    // The stable sort keeps names that differ only in case in the order they were loaded.
    std::stable_sort(
        seen.begin(), seen.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    availableContactNames.assign(seen);
}

void AddContactController::setSelectedContactNames(const QStringList& names)
{
    selectedContactNames.assign(distinctNames(names));
}

// The query is taken by value, so the coroutine owns its text while it is suspended. A blank query
// yields an empty list without a request.
QCoro::Task<Result<QList<ContactData>>> AddContactController::searchContacts(QString query)
{
    const QString q = query.trimmed();
    if (q.isEmpty())
        co_return Result<QList<ContactData>> { QList<ContactData>(), QString() };
    co_return co_await ContactService().searchContacts(q, 1);
}

SplitPhone AddContactController::parsePhoneNumber(const QString& phone)
{
    const QString text = phone.trimmed();
    // When no calling code is recognised the code stays unset, which tells prefillCommon to leave
    // the current dial code alone.
    if (const auto split = phone::splitInternational(text))
        return { split->callingCode, split->national };
    return { std::nullopt, text };
}

// The shared end of the prefills. It works once until resetForm clears the flag, so a rebuilt page
// cannot overwrite typed text. An id of 0 means none: contactId stays as it was, and if it was
// unset the save is a create.
void AddContactController::prefillCommon(qint64 id, const QString& name, const QString& email, const QString& mobile,
    const QString& corporate, const QString& title, const QString& departments, const QString& country)
{
    if (isPrefilled)
        return;
    isPrefilled = true;
    if (id != 0)
        contactId = id;
    // Every field the form shows is sent back on update, also when the
    // record had it empty: the user may have filled it.
    m_shownKeys = { QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("title"),
        QStringLiteral("departments"), QStringLiteral("country") };
    // The whole name goes into the first-name field and the last-name field is not filled. With
    // that one blank, buildBody sends "Ann Lee" back as "Ann Lee".
    putText(firstNameController, name);
    putText(emailController, email);
    const QString mobileText = mobile.trimmed();
    // The form's main phone field shows the mobile number, or the corporate one when mobile is
    // blank. m_phoneKey remembers which was used; with both blank it is "corporate_phone", so a
    // number typed later is saved there.
    const QString phone = mobileText.isEmpty() ? corporate.trimmed() : mobileText;
    m_phoneKey = mobileText.isEmpty() ? QStringLiteral("corporate_phone") : QStringLiteral("mobile_phone");
    m_shownKeys.insert(m_phoneKey);
    if (!phone.isEmpty()) {
        const SplitPhone split = parsePhoneNumber(phone);
        if (split.countryCode)
            phoneDialCode = split.countryCode;
        phoneController->setText(split.number);
        m_storedPhone = phone;
        // Takes the dial code now in force, not the one from the split. For a stored number
        // without a code, an already chosen dial code then counts as unchanged in buildBody, and
        // the number is not rewritten with that code in front.
        m_storedSplit = { phoneDialCode.peek(), split.number };
    }
    putText(titleController, title);
    putText(departmentController, departments);
    if (!country.isEmpty()) {
        selectedCountry = country;
        // A phone country that is already set wins over the record's country.
        if (!phoneCountryName.peek())
            phoneCountryName = country;
    }
}

// Missing optional values become empty strings, so from here on a missing field and an empty one
// are treated alike.
void AddContactController::prefillFromDetails(const ContactDetails& d)
{
    prefillCommon(d.id, d.name, d.email.value_or(QString()), d.mobilePhone.value_or(QString()),
        d.corporatePhone.value_or(QString()), d.title.value_or(QString()), d.departments.value_or(QString()),
        d.country.value_or(QString()));
}

void AddContactController::prefillFromModel(const ContactData& d)
{
    prefillCommon(d.id, d.name, d.email, d.mobilePhone, d.corporatePhone, d.title, d.departments, d.country);
}

void AddContactController::prefillFromInitial(const QVariantMap& initial)
{
    if (isPrefilled)
        return;
    json::Object object;
    for (auto it = initial.cbegin(); it != initial.cend(); ++it) {
        const QVariant& v = it.value();
        const std::string key = it.key().toStdString();
        // Int and LongLong values stay JSON integers; other non-null values that convert to text
        // are stored as text, and the rest are dropped.
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            object[key] = v.toLongLong();
        else if (v.canConvert<QString>() && !v.isNull())
            object[key] = v.toString().toStdString();
    }
    // A map that gives no contact still counts as the prefill, so a later one will not run.
    if (const auto data = ContactData::fromJson(object))
        prefillFromModel(*data);
    else
        isPrefilled = true;
    // The id is read from the map itself, so it is set even when no contact could be built: with
    // id 7 the save is still an update of contact 7.
    const QVariant id = initial.value(QStringLiteral("id"));
    if ((id.typeId() == QMetaType::Int || id.typeId() == QMetaType::LongLong) && id.toLongLong() > 0)
        contactId = id.toLongLong();
    putText(linkedinController, initial.value(QStringLiteral("linkedin")).toString());
    putText(facebookController, initial.value(QStringLiteral("facebook")).toString());
    putText(twitterController, initial.value(QStringLiteral("twitter")).toString());
    for (const char* key : { "person_linkedin_url", "facebook_url", "twitter_url" })
        if (!initial.value(QString::fromLatin1(key)).toString().isEmpty())
            m_shownKeys.insert(QString::fromLatin1(key));
}

QString AddContactController::withScheme(const QString& link)
{
    if (link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return link;
    return QStringLiteral("https://") + link;
}

json::Object AddContactController::buildBody() const
{
    // An empty number stays empty even with a dial code chosen, so a bare "+91" is never sent.
    // Code "91" with "12345" gives "+9112345"; without a code the number goes out as typed.
    const auto compose = [](const QString& number, const std::optional<QString>& code) -> QString {
        if (code && !code->isEmpty() && !number.isEmpty())
            return QStringLiteral("+") + *code + number;
        return number;
    };
    QString name = trimmed(firstNameController);
    if (!trimmed(lastNameController).isEmpty())
        name += QLatin1Char(' ') + trimmed(lastNameController);

    // These keys are present even when their text is blank, while the further phones and the links
    // below are added only when filled. The update filter further down depends on the blank ones
    // being here.
    json::Object all { { "name", name.toStdString() }, { "title", trimmed(titleController).toStdString() },
        { "email", trimmed(emailController).toStdString() },
        { "corporate_phone", compose(trimmed(phoneController), phoneDialCode.peek()).toStdString() },
        { "seniority", trimmed(seniorityController).toStdString() },
        { "departments", trimmed(departmentController).toStdString() },
        { "country", selectedCountry.peek().value_or(QString()).trimmed().toStdString() },
        { "keywords", trimmed(keywordsController).toStdString() }, { "source", "app" }, { "company_id", nullptr } };
    const auto optionalPhone
        = [&](const char* key, const TextEditingController* c, const std::optional<QString>& code) {
              const QString number = trimmed(c);
              if (!number.isEmpty())
                  all[key] = compose(number, code).toStdString();
          };
    optionalPhone("mobile_phone", mobilePhoneController, mobileDialCode.peek());
    optionalPhone("other_phone", otherPhoneController, otherPhoneDialCode.peek());
    optionalPhone("work_direct_phone", workDirectPhoneController, workDirectDialCode.peek());
    const auto link = [&](const char* key, const TextEditingController* c) {
        const QString text = trimmed(c);
        if (!text.isEmpty())
            all[key] = withScheme(text).toStdString();
    };
    link("person_linkedin_url", linkedinController);
    link("facebook_url", facebookController);
    link("twitter_url", twitterController);
    if (!isUpdate())
        return all;

    // An update: the fields the form showed, and any other the user filled.
    // `source` and `company_id` are never sent, so the stored ones stay.
    json::Object out;
    for (const auto& kv : all) {
        const std::string_view key = kv.key();
        const json::Value& value = kv.value();
        const QString k = QString::fromUtf8(key.data(), qsizetype(key.size()));
        if (k == QLatin1String("source") || k == QLatin1String("company_id"))
            continue;
        // In this map "corporate_phone" stands for the main phone field, whose real key on an
        // update is m_phoneKey. A record that had only a mobile number therefore gets its edit
        // under "mobile_phone", and this field adds no "corporate_phone".
        if (k == QLatin1String("corporate_phone")) {
            const SplitPhone shown { phoneDialCode.peek(), trimmed(phoneController) };
            // If dial code and number both match the prefill, the stored text goes back character
            // for character, so spaces or a missing code survive a save that did not touch the
            // phone.
            if (!m_storedPhone.isEmpty() && shown == m_storedSplit)
                out[m_phoneKey.toStdString()] = m_storedPhone.toStdString();
            else if (m_shownKeys.contains(m_phoneKey) || !value.as_string().empty())
                out[m_phoneKey.toStdString()] = value;
            continue;
        }
        // Only an empty string counts as unfilled. A null would pass as filled, which is why
        // `company_id` has to be skipped earlier. A title the prefill covered and the user cleared
        // is sent as "", whereas a blank seniority that was never prefilled is left out.
        const bool filled = !(value.is_string() && value.as_string().empty());
        if (m_shownKeys.contains(k) || filled)
            out[key] = value;
    }
    return out;
}

// Sets the loading flag before validating and clears it itself only when validation fails;
// otherwise submitAddContact takes over the flag.
QCoro::Task<> AddContactController::validateAndSaveAddContact()
{
    isLoading = true;
    if (!formKey->validate()) {
        isLoading = false;
        customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
        co_return;
    }
    co_await submitAddContact();
}

QCoro::Task<> AddContactController::submitAddContact()
{
    QPointer<AddContactController> self(this);
    isLoading = true;
    // The mode and the body are fixed before the first wait, so edits made during the request do
    // not change what is sent, and the toast and the count match the kind of request made.
    const bool update = isUpdate();
    const json::Object body = buildBody();
    // No co_await inside ?: here: the compiler releases its result too early.
    const QString refused = QStringLiteral("Failed to create contact");
    EndpointReply r;
    if (update)
        r = co_await ContactService().updateContact(*contactId, body, refused);
    else
        r = co_await ContactService().createContact(body, refused);
    if (!self)
        co_return;
    qCInfo(lcApp).noquote() << "Create Contact status => " << r.status;
    if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "Create contact error => " << r.error;
        customSnackBar(r.error, ToastType::failed);
    } else if (r.ok()) {
        customSnackBar(
            update ? QStringLiteral("Contact updated successfully") : QStringLiteral("Contact created successfully"),
            ToastType::success);
        if (!update)
            countCreatedContact();
        // The contact is already saved here, so a failed link adds a second toast but neither
        // undoes the save nor keeps the form open.
        if (selectedCompanyId) {
            qint64 savedId = update ? *contactId : 0;
            // A new contact's id is known only from the reply. If it cannot be read, savedId stays
            // 0, no link is tried and the failure toast is shown.
            if (!update)
                if (const auto answer = json::parseObject(r.body))
                    savedId = json::Reader(*answer).integer("id");
            const qint64 companyId = *selectedCompanyId;
            auto* detail = core::find<ContactDetailController>();
            if (!detail)
                detail = core::ServiceLocator::instance().put(std::make_unique<ContactDetailController>());
            // The detail controller may disappear during the wait as well; its error message is
            // read only if it still exists, otherwise the fixed text is used.
            QPointer<ContactDetailController> linker(detail);
            bool linked = false;
            if (savedId > 0)
                linked = co_await detail->assignCompanyToContact(companyId, savedId);
            if (!self)
                co_return;
            if (!linked) {
                const QString why = linker ? linker->errorMessage.peek() : QString();
                customSnackBar(why.isEmpty() ? QStringLiteral("Failed to assign company") : why, ToastType::failed);
            }
        }
        ContactHomeHooks::refreshContacts();
        isLoading = false;
        // Leaving deletes the page and this controller with it; it happens
        // once this coroutine has ended, not inside it.
        QTimer::singleShot(0, [close = closeDesktopPage] {
            // Runs from the event loop and uses only the copied callback, not this controller,
            // which may be gone. With a route underneath it goes back; at the root it calls the
            // page's callback, if one was set.
            if (core::Navigator::instance().depth() > 1)
                core::Navigator::instance().back();
            else if (close)
                close();
        });
        co_return;
    } else {
        // A refused save leaves the form open with its texts, so the user can correct them and
        // send again.
        customSnackBar(r.error, ToastType::failed);
    }
    isLoading = false;
}

// Makes the instance ready for another contact: without contactId the next save is a create, and
// with isPrefilled cleared the next prefill is accepted. The remembered keys and stored phone go
// too, so the previous record cannot influence the next update's body.
void AddContactController::resetForm()
{
    for (TextEditingController* c : { firstNameController, lastNameController, emailController, phoneController,
             titleController, departmentController, seniorityController, mobilePhoneController, otherPhoneController,
             workDirectPhoneController, keywordsController, companyNameController, companyEmailController,
             linkedinController, facebookController, twitterController })
        c->setText(QString());
    selectedCountry = std::nullopt;
    selectedCompanyName = std::nullopt;
    selectedCompanyId = std::nullopt;
    mobileDialCode = std::nullopt;
    contactId.reset();
    isPrefilled = false;
    isLoading = false;
    m_shownKeys.clear();
    m_phoneKey = QStringLiteral("corporate_phone");
    m_storedPhone.clear();
    m_storedSplit = {};
    formKey->reset();
}
