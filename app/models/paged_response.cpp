/*
 * Turns the body or the parsed object of a list answer into the parts of a page. readEnvelope
 * checks the keys around the rows under one of four rules and hands the rows back as a pointer
 * into the parsed object, which the read and readBytes templates then walk row by row. readObjects
 * goes the whole way from bytes to raw objects. A broken envelope gives no value and a reason in
 * the optional error, while a bad row is only counted.
 */
#include "models/paged_response.h"

#include "utils/log.h"

#include <limits>

namespace paged {

namespace {

// A parsed integer may be held signed or unsigned. An unsigned one counts up to
// 9223372036854775807; one more is refused, as it would turn negative in a qint64. A double such
// as 3.0 is not whole here.
bool isWhole(const json::Value& v)
{
    return v.is_int64() || (v.is_uint64() && v.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()));
}

} // namespace

void logUnreadable(const QString& why)
{
    qCDebug(lcApp).noquote() << "list row left out, unreadable:" << why;
}

std::optional<EnvelopeParts> readEnvelope(const json::Object& object, Envelope rule, QString* error)
{
    EnvelopeParts parts;
    if (rule == Envelope::Strict || rule == Envelope::Truncating || rule == Envelope::WholeCount) {
        // The envelope is the answer's shape: a key of another kind is no
        // page, where a row's odd key only reads as missing.
        const auto refuse = [error](const char* what) {
            if (error)
                *error = QString::fromLatin1(what);
            return std::nullopt;
        };
        const json::Reader r(object, rule == Envelope::Truncating ? json::Rule::Lenient : json::Rule::Strict);
        const json::Value* count = r.get("count");
        if (count && !count->is_null()) {
            // The order of the cases matters: a true integer is taken before truncation is tried.
            // Under Truncating 12.7 reads as 12, but the text "12" is neither whole nor a double
            // and fails the page.
            if (rule == Envelope::WholeCount)
                parts.count = json::wholeInteger(*count);
            else if (isWhole(*count))
                parts.count = r.integer("count");
            else if (rule == Envelope::Truncating && count->is_double() && r.optInteger("count"))
                parts.count = *r.optInteger("count");
            else
                return refuse("count: expected an integer");
        }
        // "previous" is checked for its kind only; EnvelopeParts has no place for it.
        for (const char* key : { "next", "previous" }) {
            const json::Value* v = r.get(key);
            if (!v || v->is_null() || v->is_string())
                continue;
            if (rule != Envelope::Truncating)
                return refuse(key == std::string_view("next") ? "next: expected text" : "previous: expected text");
        }
        parts.next = r.optString("next").value_or(QString());
        if (const json::Value* results = r.get("results"); results && !results->is_null()) {
            if (!results->is_array())
                return refuse("results: expected a list");
            // Borrowed from `object`, which must outlive the parts.
            parts.results = &results->get_array();
        }
        return parts;
    }
    const json::Reader r(object);
    if (const json::Value* count = r.get("count")) {
        // " 42 " gives 42; "4.5", a fraction or a boolean gives 0 and the page stands.
        if (count->is_int64()) {
            parts.count = count->get_int64();
        } else if (count->is_string()) {
            bool ok = false;
            const qint64 parsed = json::toQString(count->get_string()).trimmed().toLongLong(&ok);
            parts.count = ok ? parsed : 0;
        }
    }
    parts.next = r.optString("next").value_or(QString());
    if (const json::Value* results = r.get("results"); results && !results->is_null()) {
        if (!results->is_array()) {
            if (error)
                *error = QStringLiteral("results: expected a list");
            return std::nullopt;
        }
        parts.results = &results->get_array();
    }
    return parts;
}

bool readTotal(const json::Object& object, std::string_view key, qint64& total, QString* error)
{
    total = 0;
    const json::Value* v = object.if_contains(key);
    if (!v || v->is_null())
        return true;
    if (!isWhole(*v)) {
        if (error)
            *error = QString::fromUtf8(key.data(), qsizetype(key.size())) + QStringLiteral(": expected an integer");
        return false;
    }
    // isWhole has bounded the unsigned case, so the cast cannot overflow.
    total = v->is_int64() ? v->get_int64() : qint64(v->get_uint64());
    return true;
}

std::optional<PagedResponse<json::Object>> readObjects(QByteArrayView body, QString* error)
{
    const auto value = json::parse(body, error);
    if (!value)
        return std::nullopt;
    // Copies each row, because `value` owns the originals and ends with this call.
    auto keep = [](const json::Object& row, QString*) { return std::optional<json::Object>(row); };
    if (value->is_object())
        return read<json::Object>(value->get_object(), keep, { Envelope::Lenient }, error);
    if (!value->is_array()) {
        if (error)
            *error = QStringLiteral("expected a paged list");
        return std::nullopt;
    }
    PagedResponse<json::Object> page;
    for (const json::Value& row : value->get_array()) {
        if (row.is_object())
            page.results.append(row.get_object());
        else
            ++page.unreadable;
    }
    // A bare list names no count, so the kept rows are counted: [{}, 5, {}] gives count 2 and
    // unreadable 1.
    page.count = page.results.size();
    return page;
}

} // namespace paged
