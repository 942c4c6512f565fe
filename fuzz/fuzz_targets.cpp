/*
 * Runs arbitrary bytes through the application's parsers, formatters, link handling and HTML view,
 * one function per group. Most results are discarded, because getting through the code without a
 * crash or sanitizer report is the test; where a property must hold, fuzzCheck turns a false one
 * into an abort. Readers that want text get the bytes through fuzzText, while the JSON and feed
 * readers take them undecoded. targets() joins these functions with those appended through other
 * headers, and target() finds one by its name.
 */
#include "fuzz_targets.h"
#include "area_targets.h"
#include "input_file_targets.h"
#include "record_targets.h"

#include "common_model/dropdown_option_model.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "models/account/account_model.h"
#include "models/auth/auth_response.h"
#include "models/auth/verify_email_response.h"
#include "models/card_data/card_data.h"
#include "models/company/company_info.h"
#include "models/company/industry_model.h"
#include "models/contact/contact_details.h"
#include "models/contact/contact_list_detail.h"
#include "models/contact/contact_list_response.h"
#include "models/contact/contact_logs_response.h"
#include "models/contact/contact_model.h"
#include "models/country/country_model.h"
#include "models/dashboard/contact_sources_model.h"
#include "models/deal/deal_model.h"
#include "models/notification/connection_notification.h"
#include "models/notification/notification_item.h"
#include "service/notification_api_service.h"
#include "service/self_updater.h"
#include "utils/conversions.h"
#include "utils/json.h"
#include "utils/jwt.h"
#include "utils/link_launcher.h"
#include "utils/locale_format.h"
#include "utils/log.h"
#include "utils/phone_numbers.h"
#include "utils/query_encoder.h"
#include "utils/value_formatters.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kestrum_fuzz {
namespace {

// A broken invariant is a finding like a crash.
void fuzzCheck(bool condition)
{
    // abort() also works in builds that define NDEBUG, where an assert would vanish and let a
    // broken rule pass unseen.
    if (!condition)
        std::abort();
}

// Malformed UTF-8 becomes U+FFFD, so any bytes give a usable string. Checks that compare text
// therefore compare with this repaired text, not with the raw input.
QString fuzzText(QByteArrayView data)
{
    return QString::fromUtf8(data);
}

// Every accessor of the tolerant reader on every key, under every rule.
void fuzzJsonReader(QByteArrayView data)
{
    const auto value = json::parse(data);
    if (!value)
        return;
    (void)json::serialize(*value);
    (void)json::displayText(*value);
    // The document is parsed once and the same value is read under each rule, so differences in
    // behaviour come from the rule alone.
    for (json::Rule rule : { json::Rule::Default, json::Rule::Convert, json::Rule::Strict }) {
        const json::Reader r(*value, rule);
        // object() is dereferenced below, so a list, string or number at the top level must be
        // passed over here.
        if (!r.isObject())
            continue;
        // Keys come from the document itself, so each lookup finds a value, often of the wrong
        // type: for {"a":"7"} the key "a" is asked for as a string, a number, a boolean, a child
        // and a list.
        for (const auto& kv : *r.object()) {
            // The view borrows the key's characters from value, which outlives the loop. Passing
            // the length keeps keys with embedded NUL characters whole.
            const std::string_view key(kv.key().data(), kv.key().size());
            (void)r.string(key);
            (void)r.integer(key);
            (void)r.number(key);
            (void)r.boolean(key);
            (void)r.optString(key);
            (void)r.optInteger(key);
            (void)r.optNumber(key);
            (void)r.child(key).isObject();
            (void)r.array(key);
            (void)r.stringList(key);
            (void)json::displayText(kv.value());
        }
    }
}

// Every model reader, on the object and on each object one level down (the
// nested records of an answer), the industry names and the card reader.
void fuzzModelReaders(QByteArrayView data)
{
    // A business card's recognised text, and the form it fills.
    const CardData card = CardData::fromText(fuzzText(data), QStringLiteral("linkedin.com"));
    (void)ContactUsFill::fromCard(card, QStringLiteral("+91"));
    // This comes before the object test because parseNames takes any JSON value, so a document
    // that is a bare list still reaches it.
    if (const auto value = json::parse(data))
        (void)IndustryModel::parseNames(*value);
    const auto object = json::parseObject(data);
    if (!object)
        return;
    // The list holds copies. For {"user":{"id":1},"tags":[{}]} it ends up with two entries, the
    // whole object and "user"; the object inside the "tags" list is not collected.
    QList<json::Object> objects { *object };
    for (const auto& kv : *object)
        if (kv.value().is_object())
            objects.append(kv.value().get_object());
    // Each reader gets each object, whatever record it resembles, so missing keys and unexpected
    // types are the usual case here.
    for (const json::Object& o : objects) {
        (void)AuthResponse::fromJson(o);
        (void)VerifyEmailResponse::fromJson(o);
        (void)AccountModel::fromJson(o);
        (void)CompanyInfo::fromJson(o);
        (void)ContactList::fromJson(o);
        (void)ContactListResponse::fromJson(o);
        (void)IsConversationStarted::fromJson(o);
        (void)ContactUser::fromJson(o);
        (void)ContactData::fromJson(o);
        (void)ContactModel::fromJson(o);
        (void)UserInfo::fromJson(o);
        (void)AssociatedCompanyInfo::fromJson(o);
        (void)AssociatedDeal::fromJson(o);
        (void)ContactExperience::fromJson(o);
        (void)ContactEducation::fromJson(o);
        (void)ContactDetails::fromJson(o);
        (void)ContactLogsResponse::fromJson(o);
        (void)ContactListDetail::fromJson(o);
        (void)ContactSource::fromJson(o);
        (void)ContactSourcesData::fromJson(o);
        (void)ContactSourcesModel::fromJson(o);
        (void)CountryModel::fromJson(o);
        (void)DealModel::fromJson(o);
        (void)DropdownOptionModel::fromJson(o);
        (void)NotificationItem::fromJson(o);
        (void)ConnectionNotification::fromJson(o);
    }
    (void)NotificationApiService::parseList(data);
}

// The stored token is read at every start: as a whole text, and as the
// payload of an otherwise well-formed token.
void fuzzTokenReader(QByteArrayView data)
{
    // A fixed clock makes a kept input give the same verdict whenever it is replayed.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const QString text = fuzzText(data);
    (void)jwt::expiry(text);
    (void)jwt::isExpired(text, now);
    // Token parts are written in URL-safe Base64 without padding. Encoding the input this way lets
    // it get past the token's outer form and reach the code that reads the payload.
    const QString payload = QString::fromLatin1(
        data.toByteArray().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + payload + QStringLiteral(".c2ln");
    const auto exp = jwt::expiry(token);
    // A token without an expiry must count as expired, and one is still valid during its expiry
    // second: with now at 1700000000, an exp of 1700000000 is not expired and 1699999999 is.
    fuzzCheck(jwt::isExpired(token, now) == (!exp || now.toSecsSinceEpoch() > *exp));
}

// Both encodings decode back to the text, and decoding any text is safe.
void fuzzQueryCodec(QByteArrayView data)
{
    const QString text = fuzzText(data);
    // Each encoder has its own way back: encodeQueryComponent is undone with the flag set to true,
    // encodeComponent with the default.
    fuzzCheck(query::decode(query::encodeQueryComponent(text), true) == text);
    fuzzCheck(query::decode(query::encodeComponent(text)) == text);
    (void)query::decode(text);
    (void)query::decode(text, true);
    // The first half becomes the key and the rest the value. "a=b&c" gives "a=" and "b&c", so the
    // built query may hold one '=' and no '&' only if the separators inside both parts were
    // escaped. Empty text must still give one '='.
    const qsizetype half = text.size() / 2;
    const QString built = query::build({ { text.left(half), text.mid(half) } });
    fuzzCheck(!built.contains(u'&') && built.count(u'=') == 1);
}

// Whatever the text, only an allowed link reaches the system.
void fuzzLinkChecks(QByteArrayView data)
{
    const QString text = fuzzText(data);
    (void)LinkLauncher::isAllowed(QUrl(text));
    (void)LinkLauncher::detectType(text);
    // The replacement opener reports success without launching anything, and checks every address
    // handed to it. The earlier opener is kept for putting back at the end, since the setting
    // outlives this call.
    const LinkLauncher::Opener previous = LinkLauncher::setOpener([](const QUrl& url, LaunchMode) {
        fuzzCheck(LinkLauncher::isAllowed(url));
        return true;
    });
    // The same text plays every role in turn, so each helper has to cope with input that was never
    // meant for it.
    LinkLauncher::open(text);
    LinkLauncher::phone(text, nullptr);
    LinkLauncher::email(text, nullptr);
    LinkLauncher::whatsapp(text, nullptr, text);
    LinkLauncher::linkedin(text, nullptr);
    LinkLauncher::website(text, nullptr);
    LinkLauncher::composeEmail(text, text, text);
    LinkLauncher::setOpener(previous);
}

void fuzzUpdateFeed(QByteArrayView data)
{
    if (const auto release = parseAppcast(data.toByteArray())) {
        (void)release->downloadUrl.isValid();
        (void)release->pageUrl.isValid();
    }
}

// The safe HTML view, in both modes: it lays out anything and fetches nothing.
void fuzzHtmlView(QByteArrayView data)
{
    const QString html = fuzzText(data);
    AppHtmlView plain(html);
    (void)plain.runs();
    (void)plain.heightForWidth(320);
    // The second view turns on variable highlighting and a three-line limit. Only "name" has a
    // value, so input can mention variables with and without one.
    AppHtmlViewOptions options;
    options.highlightVariables = true;
    options.maxLines = 3;
    options.variables = QMap<QString, QString> { { QStringLiteral("name"), QStringLiteral("Ada") } };
    AppHtmlView variables(html, options);
    (void)variables.runs();
    (void)variables.heightForWidth(320);
}

void fuzzPhoneSplitting(QByteArrayView data)
{
    const QString text = fuzzText(data);
    (void)CountryCodePickerField::parsePhoneNumber(text);
    (void)PhoneExtension::sanitizeAuto(text);
    (void)PhoneExtension::isValidPhone(text);
    // Only ASCII digits are kept; QChar::isDigit would also let through digits of other scripts.
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    (void)phone::leadingCallingCode(digits);
    // The first third serves as calling code and the rest as national number: "123456789" splits
    // into "123" and "456789". Below three digits the cut is 0 and the code is empty.
    const qsizetype cut = digits.size() / 3;
    (void)phone::isValidNationalNumber(digits.mid(cut), digits.left(cut));
    (void)phone::isValidNationalNumber(digits, {}, text.left(2).toUpper());
}

// The formatters, on the text as a date or an amount, and on its first bytes
// as a number.
void fuzzFormatters(QByteArrayView data)
{
    const QString text = fuzzText(data);
    // The reference time is fixed so that relative times do not change with the day of the run.
    const QDateTime now(QDate(2025, 6, 15), QTime(12, 0));
    (void)locale_format::parseIso8601(text);
    (void)ReadableDateExtension::toRelativeTime(text, now);
    (void)ReadableDateExtension::toReadableDateLabel(text);
    (void)ReadableDateExtension::toMonthDayYear(text);
    (void)DateFormattingExtension::toFormattedDate(text);
    (void)RevenueFormatter::toFormattedRevenue(text);
    (void)RevenueFormatter::toRevenueValue(text);
    (void)RevenueFormatter::currencySymbol(text);
    // Eight or more bytes are taken as the bit pattern of a double, which reaches NaN, infinities
    // and huge values. Shorter input is read as text: "12.5" gives 12.5, and text that is no
    // number gives 0. memcpy is used because the input need not be aligned.
    double number = 0;
    if (data.size() >= qsizetype(sizeof number))
        std::memcpy(&number, data.data(), sizeof number);
    else
        number = text.toDouble();
    (void)DurationFormattingExtension::formatDuration(number);
    (void)DoubleExtension::toHHMM(number);
    (void)NumberFormatting::toFormattedNumber(number);
    // Any int can turn up here, negative ones included; with fewer than four bytes it stays 0.
    int hour = 0;
    if (data.size() >= qsizetype(sizeof hour))
        std::memcpy(&hour, data.data(), sizeof hour);
    (void)HourFormatter::toFormattedHour(hour);
}

// Redaction never lets a token-shaped text through.
void fuzzLogRedaction(QByteArrayView data)
{
    // Each part may be empty, so even "eyJ.." left in the output counts as a leak. Being static,
    // the pattern is compiled once for the many runs.
    static const QRegularExpression jwtShape(QStringLiteral("eyJ[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]*"));
    const QString text = fuzzText(data);
    fuzzCheck(!applog::redactText(text).contains(jwtShape));
    (void)applog::redactBody(data);
    (void)applog::redactUrl(text);
    (void)applog::isSecretKey(text);
}

} // namespace

// The list is built on the first call and not changed afterwards, so references and the pointers
// given out by target() stay valid until the program's statics are destroyed.
const std::vector<Target>& targets()
{
    static const std::vector<Target> all = {
        { "json_reader", &fuzzJsonReader },
        { "model_readers", &fuzzModelReaders },
        { "token_reader", &fuzzTokenReader },
        { "query_codec", &fuzzQueryCodec },
        { "link_checks", &fuzzLinkChecks },
        { "update_feed", &fuzzUpdateFeed },
        { "html_view", &fuzzHtmlView },
        { "phone_splitting", &fuzzPhoneSplitting },
        { "formatters", &fuzzFormatters },
        { "log_redaction", &fuzzLogRedaction },
    };
    static const std::vector<Target> withRecords = [] {
        // The appending functions need a list they can change, so they work on a copy of the
        // constant one.
        std::vector<Target> v = all;
        appendRecordTargets(v);
        appendAreaTargets(v);
        appendInputFileTargets(v);
        return v;
    }();
    return withRecords;
}

// Matches the whole name, case included, and returns the first hit or null; LLVMFuzzerInitialize
// stops the program on null. The name itself must not be null, as strcmp reads it.
const Target* target(const char* name)
{
    for (const Target& t : targets())
        if (std::strcmp(t.name, name) == 0)
            return &t;
    return nullptr;
}

} // namespace kestrum_fuzz
