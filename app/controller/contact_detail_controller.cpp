/*
 * Loads a contact and its activity log and sends the profile's actions to the server, turning
 * replies into observable state, toasts and returned flags. Helpers at the top pick the text to
 * show from a reply, and the link actions share one of them for their failures. Contact and log
 * loads have separate slots whose tickets decide whether an answer still counts. Methods that
 * touch members after a wait hold a QPointer and leave once the controller is gone.
 */
#include "controller/contact_detail_controller.h"

#include "models/paged_response.h"
#include "models/record_bytes.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/contact_service.h"
#include "service/deal_service.h"
#include "service/failure_text.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QStringDecoder>

namespace {

std::optional<json::Object> bodyObject(const EndpointReply& r)
{
    return json::parseObject(r.body);
}

// The first of `keys` present and not null, in text form. Nothing when the
// body is not a JSON object or, with `textOnly`, the value is not text: the
// caller then takes its error path.
std::optional<QString> refusalText(const EndpointReply& r, std::initializer_list<std::string_view> keys,
    const QString& fallback, bool textOnly = false)
{
    const auto body = bodyObject(r);
    if (!body)
        return std::nullopt;
    const json::Reader reader(*body);
    for (std::string_view key : keys) {
        const json::Value* v = reader.get(key);
        if (!v || v->is_null())
            continue;
        // The first key that is not null decides, even when a later one would do. With `textOnly`
        // and the keys message and detail, {"message": null, "detail": "Taken"} gives "Taken",
        // while {"message": 5, "detail": "Taken"} gives nothing.
        if (textOnly && !v->is_string())
            return std::nullopt;
        return json::displayText(*v);
    }
    // The body was a readable object that names none of the keys; this differs from the empty
    // result, which sends the caller down its error path.
    return fallback;
}

// Whether the server's reason for refusing a link must be text.
enum class LinkReason { AnyValue, TextOnly };

// The failure of a link of the contact to another record (a partner, a
// company, a deal) to keep in `errorMessage`: the server's reason (the first
// of `keys`, else `refused`), or `unanswered` when no answer came or its
// reason could not be read; logged after `what` ("Error assigning company:").
QString contactLinkFailure(const EndpointReply& r, std::initializer_list<std::string_view> keys, const QString& refused,
    LinkReason reason, const QString& unanswered, const char* what)
{
    // A 400 with the body {} yields `refused`, while a 500 with an HTML page yields `unanswered`,
    // since that body is not a JSON object.
    const auto text = r.unanswered() ? std::nullopt : refusalText(r, keys, refused, reason == LinkReason::TextOnly);
    if (!text) {
        qCDebug(lcApp).noquote() << what << (r.unanswered() ? r.error : QString::number(r.status));
        return unanswered;
    }
    qCDebug(lcApp).noquote() << what << r.status << "-" << applog::loggedBody(r.body);
    return *text;
}

// A load of one record: on success its `T` into `into`, else the failure
// into `error` (the transport's, the reader's, or the refusal's `detail`;
// `fallback` when it names none).
template <class T>
void takeRecord(
    const EndpointReply& r, core::Rx<std::optional<T>>& into, core::Rx<QString>& error, const QString& fallback)
{
    // Replies that bring their own error text are handled before the status is looked at. No
    // failure branch writes to `into`, so a record loaded earlier stays there beside the error.
    if (r.unanswered() || r.hasProgramText()) {
        error = r.error;
    } else if (r.ok()) {
        QString why;
        if (auto record = readParsedRecord<T>(r.body, &why))
            into = std::move(record);
        else
            error = failure_text::unreadable(why, u"contact record unreadable:");
    } else {
        // An unreadable body, a missing detail and an empty one all become the empty string here,
        // so one test below picks the fallback for the three.
        const QString said = refusalText(r, { "detail" }, {}).value_or(QString());
        error = said.isEmpty() ? fallback : said;
    }
}

// A single delete answered 200 can still name the contact as not deleted.
bool deleteRefused(const EndpointReply& r, qint64 id)
{
    // A body that is no JSON object names no failed contact, so the success status stands.
    const auto body = bodyObject(r);
    if (!body)
        return false;
    // For id 7, {"failed": [7]} is a refusal and {"failed": [8]} is not. Only integer entries are
    // compared.
    if (const json::Array* failed = json::Reader(*body).array("failed"))
        for (const json::Value& v : *failed)
            if (v.is_int64() && v.get_int64() == id)
                return true;
    return false;
}

} // namespace

void ContactDetailController::onClose()
{
    // Invalidated tickets make answers that arrive after closing fail their `finish` test, so they
    // write no state.
    m_detailLoad.invalidate();
    m_logsLoad.invalidate();
}

QCoro::Task<> ContactDetailController::fetchContactDetails(qint64 id, bool isMaster)
{
    // The prefix keeps the two kinds of record apart: "master/7" and "contact/7" share an id but
    // not a record. With the bare number, opening one while the other loads would count as the
    // same load and be dropped.
    const auto ticket
        = m_detailLoad.begin((isMaster ? QStringLiteral("master/") : QStringLiteral("contact/")) + QString::number(id));
    if (!ticket)
        co_return;
    QPointer<ContactDetailController> self(this);
    isLoading = true;
    errorMessage = QString();
    contactLoadFailure = QString();

    EndpointReply r;
    if (isMaster) {
        // An id that fails the check sends no request; the reason is put into the reply so that
        // the handling after the wait stays common to both kinds.
        if (isValidServerId(id))
            r = co_await endpoint::get(ApiPath::getMasterContactById(id), {});
        else
            r.error = QStringLiteral("Invalid contact id");
    } else {
        r = co_await ContactService().getContactById(id);
    }
    // `self` must be tested before the slot, which is a member. A superseded load leaves without
    // clearing `isLoading`, because that flag now belongs to the newer load.
    if (!self || !m_detailLoad.finish(*ticket))
        co_return;
    takeRecord(r, contactDetails, errorMessage, QStringLiteral("Failed to load contact details"));
    // `errorMessage` is also written by delete and the link actions, so the load failure is kept
    // separately. After a 404 it stays empty, as set above, while `errorMessage` still has the
    // text; after a good load the empty text is copied.
    if (!r.notFound())
        contactLoadFailure = errorMessage.peek();
    isLoading = false;
}

QCoro::Task<> ContactDetailController::fetchContactLogs(qint64 id)
{
    // The log has its own slot, so loading it neither drops nor supersedes a load of the contact.
    const auto ticket = m_logsLoad.begin(QString::number(id));
    if (!ticket)
        co_return;
    QPointer<ContactDetailController> self(this);
    isLoadingLogs = true;
    logsError = QString();

    const EndpointReply r = co_await ContactService().getContactLogs(id);
    if (!self || !m_logsLoad.finish(*ticket))
        co_return;
    takeRecord(r, contactLogs, logsError, QStringLiteral("Failed to load contact logs"));
    isLoadingLogs = false;
}

QCoro::Task<bool> ContactDetailController::addCustomLog(qint64 id, QString message)
{
    QPointer<ContactDetailController> self(this);
    const EndpointReply r = co_await ContactService().addCustomLog(id, std::move(message));
    if (!self)
        co_return false;
    if (r.unanswered()) {
        customSnackBar(QStringLiteral("Error"), ToastType::failed);
        co_return false;
    }
    if (r.ok()) {
        // The entry is stored by now, so the result is true even if reloading the log fails. No
        // member is touched after this wait, hence no second test of `self`.
        co_await fetchContactLogs(id);
        co_return true;
    }
    // A body without a detail gives the longer fallback; the plain "Error" is left for a body that
    // is no JSON object.
    const auto text = refusalText(r, { "detail" }, QStringLiteral("Failed to add custom log"));
    customSnackBar(text.value_or(QStringLiteral("Error")), ToastType::failed);
    co_return false;
}

QCoro::Task<bool> ContactDetailController::deleteContact(qint64 id)
{
    QPointer<ContactDetailController> self(this);
    // One contact is deleted through the bulk call with a list of one, which is why a success
    // status can still come with this id among the failed ones.
    const QList<qint64> ids { id };
    const EndpointReply r = co_await ContactService().bulkDelete(ids);
    if (!self)
        co_return false;
    if (r.unanswered() || r.hasProgramText()) {
        errorMessage = r.error;
        co_return false;
    }
    if (r.ok() && !deleteRefused(r, id))
        co_return true;
    // A success status that names the contact as failed has no detail looked up and gets the fixed
    // text below.
    const auto text = r.ok() ? std::nullopt : refusalText(r, { "detail" }, {});
    errorMessage = text && !text->isEmpty() ? *text : QStringLiteral("Failed to delete contact");
    co_return false;
}

QString ContactDetailController::partnersUrl(int page, const QString& search)
{
    return query::ListUrl(ApiPath::getPartners())
        .param(QStringLiteral("all"), QStringLiteral("false"))
        .pageSize(20)
        .page(page)
        .search(search)
        .toString();
}

QCoro::Task<Result<QList<json::Object>>> ContactDetailController::fetchPartners(int page, QString search)
{
    co_return co_await endpoint::rows(partnersUrl(page, search), QStringLiteral("Failed to load partners"));
}

QCoro::Task<bool> ContactDetailController::assignPartnersToContact(qint64 contactId, QList<qint64> partnerIds)
{
    QPointer<ContactDetailController> self(this);
    const QList<qint64> contacts { contactId };
    const EndpointReply r = co_await ContactService().bulkAssignPartners(contacts, std::move(partnerIds));
    if (!self)
        co_return false;
    // Nothing is reloaded here, unlike after assigning a company, so the held contact does not
    // show the new partners until it is fetched again.
    if (r.ok()) {
        qCDebug(lcApp) << "Partners assigned to contact" << contactId << "successfully";
        co_return true;
    }
    errorMessage
        = contactLinkFailure(r, { "message" }, QStringLiteral("Failed to assign partners"), LinkReason::TextOnly,
            QStringLiteral("An error occurred while assigning partners"), "Error assigning partners:");
    co_return false;
}

QCoro::Task<bool> ContactDetailController::unassignPartnerFromContact(qint64 contactId, qint64 partnerId)
{
    // For contact 5 and partner 9 the body is {"data": {"id__in": [5], "partner_id": 9}}. After
    // the wait this method uses only its parameters and locals, so it needs no QPointer.
    json::Object data;
    data["id__in"] = json::Array { contactId };
    data["partner_id"] = partnerId;
    json::Object body;
    body["data"] = std::move(data);
    const EndpointReply r = co_await endpoint::replace(ApiPath::unassignPartnersFromContact(), std::move(body), {});
    QString error = r.unanswered() ? r.error : QString();
    std::optional<json::Object> reply;
    if (error.isEmpty()) {
        reply = json::parseObject(r.body, &error);
        // The parser may fail without giving a reason; this makes sure that the toast has a text.
        if (!reply && error.isEmpty())
            error = QStringLiteral("The server's answer could not be read");
    }
    if (!reply) {
        qCDebug(lcApp).noquote() << "Error unassigning partner:" << error;
        customSnackBar(error, ToastType::failed);
        co_return false;
    }
    const json::Reader reader(*reply);
    // Both the status and the flag must agree: a 200 whose success is false or missing is reported
    // as a failure.
    if (r.ok() && reader.boolean("success")) {
        qCDebug(lcApp) << "Partner" << partnerId << "unassigned from contact" << contactId << "successfully";
        customSnackBar(QStringLiteral("Successfully Unassigned"), ToastType::success);
        co_return true;
    }
    const json::Value* message = reader.get("message");
    customSnackBar(message && message->is_string() ? json::toQString(message->get_string())
                                                   : QStringLiteral("Failed to unassign partner"),
        ToastType::failed);
    co_return false;
}

// The company comes first here, while the other link methods take the contact first. Both ids have
// the same type, so the compiler does not notice a swap.
QCoro::Task<bool> ContactDetailController::assignCompanyToContact(qint64 companyId, qint64 contactId)
{
    QPointer<ContactDetailController> self(this);
    const EndpointReply r = co_await ContactService().assignCompany(companyId, contactId);
    if (!self)
        co_return false;
    if (r.ok()) {
        qCDebug(lcApp) << "Company assigned to contact" << contactId << "successfully";
        co_await fetchContactDetails(contactId);
        // The controller can go away during the first reload, and the next call needs it. The
        // answer is still true because the company was assigned before either reload.
        if (!self)
            co_return true;
        co_await fetchContactLogs(contactId);
        co_return true;
    }
    errorMessage = contactLinkFailure(r, { "message", "detail" }, QStringLiteral("Failed to assign company"),
        LinkReason::TextOnly, QStringLiteral("An error occurred while assigning company"), "Error assigning company:");
    co_return false;
}

QCoro::Task<bool> ContactDetailController::associateDealToContact(qint64 contactId, qint64 dealId)
{
    QPointer<ContactDetailController> self(this);
    const EndpointReply r = co_await DealService().assignContact(contactId, dealId);
    if (!self)
        co_return false;
    if (r.ok()) {
        qCDebug(lcApp) << "Deal" << dealId << "associated with contact" << contactId;
        co_return true;
    }
    // Any value is accepted as the reason for a deal, so a number is shown in text form; partners
    // and companies fall back to the general text instead.
    errorMessage = contactLinkFailure(r, { "message", "detail" }, QStringLiteral("Failed to associate deal"),
        LinkReason::AnyValue, QStringLiteral("An error occurred while associating deal"), "Error associating deal:");
    co_return false;
}

std::optional<json::Value> ContactDetailController::tryDecode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works lazily: converting to a QString is what runs it, so `hasError` has nothing
    // to report without this line. The stateless flag makes a sequence cut off at the end an error
    // too. The JSON parser then reads the original bytes.
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return json::parse(bytes);
}

QString ContactDetailController::serverMessage(const std::optional<json::Value>& body, const QString& fallback)
{
    if (!body || !body->is_object())
        return fallback;
    const json::Object& o = body->get_object();
    const json::Reader r(o);
    for (std::string_view key : { "message", "detail", "error" }) {
        const json::Value* v = r.get(key);
        if (v && v->is_string()) {
            // Blank text does not end the search: {"message": " ", "detail": "Quota used"} gives
            // "Quota used".
            const QString t = json::toQString(v->get_string()).trimmed();
            if (!t.isEmpty())
                return t;
        }
    }
    const json::Value* errors = r.get("errors");
    // The second key is tried only when the first is missing or null. An empty `errors` array or
    // object still counts as present and leads to the fallback.
    if (!errors || errors->is_null())
        errors = r.get("non_field_errors");
    if (!errors)
        return fallback;
    // Values that are not text are shown as JSON, so an entry {"code":3} appears just like that.
    auto textOf = [](const json::Value& v) {
        return v.is_string() ? json::toQString(v.get_string()) : QString::fromStdString(boost::json::serialize(v));
    };
    if (errors->is_string()) {
        const QString t = json::toQString(errors->get_string()).trimmed();
        if (!t.isEmpty())
            return t;
    } else if (errors->is_array() && !errors->get_array().empty()) {
        return textOf(errors->get_array().front());
    } else if (errors->is_object() && !errors->get_object().empty()) {
        // Only the first field is reported, and of a list only its first entry: {"email":
        // ["Invalid", "Taken"]} gives "Invalid".
        const json::Value& first = errors->get_object().begin()->value();
        if (first.is_array() && !first.get_array().empty())
            return textOf(first.get_array().front());
        return textOf(first);
    }
    return fallback;
}

QCoro::Task<bool> ContactDetailController::enrichContact(qint64 contactId, QString linkedinUrl)
{
    // There is no wait between this test and setting the flag, so a second click cannot slip in
    // between and start another run.
    if (isEnriching.peek())
        co_return false;
    const QString url = linkedinUrl.trimmed();
    if (url.isEmpty()) {
        customSnackBar(QStringLiteral("No LinkedIn profile URL to enrich from"), ToastType::failed);
        co_return false;
    }
    QPointer<ContactDetailController> self(this);
    isEnriching = true;

    const EndpointReply status = co_await endpoint::get(ApiPath::getLinkedinStatus(), {});
    if (!self)
        co_return false;
    // This stays false unless a successful answer lists at least one agent, so a failed or
    // unreadable status check stops the enrichment as well.
    bool connected = false;
    if (status.ok()) {
        const auto decoded = tryDecode(status.body);
        if (decoded && decoded->is_object())
            if (const json::Array* agents = json::Reader(decoded->get_object()).array("agents"))
                connected = !agents->empty();
    }
    if (!connected) {
        customSnackBar(QStringLiteral("Connect your LinkedIn account to proceed further."), ToastType::failed);
        // Once set, the flag has to be cleared on each way out while the controller lives, or the
        // test at the top would refuse later calls.
        isEnriching = false;
        co_return false;
    }

    json::Object body;
    body["id"] = contactId;
    body["person_linkedin_url"] = json::toJsonString(url);
    const EndpointReply r = co_await endpoint::create(ApiPath::enrichContactSync(), std::move(body), {});
    if (!self)
        co_return false;
    // Cleared once ahead of the branches, so that none of the exits below has to do it.
    isEnriching = false;
    if (r.unanswered()) {
        customSnackBar(
            QStringLiteral("Could not reach the enrichment service. Check your connection."), ToastType::failed);
        co_return false;
    }
    // An undecodable body gives nothing, which both the success test and `serverMessage` accept;
    // the toast then uses its fallback text.
    const auto decoded = tryDecode(r.body);
    if (r.ok() && decoded && decoded->is_object() && json::Reader(decoded->get_object()).boolean("success")) {
        customSnackBar(serverMessage(decoded, QStringLiteral("Profile enriched successfully")), ToastType::success);
        co_return true;
    }
    customSnackBar(serverMessage(decoded, QStringLiteral("Failed to enrich contact")), ToastType::failed);
    co_return false;
}
