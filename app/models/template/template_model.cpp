/*
 * Reads message templates and pages of them from JSON, prepares their parts for display and builds
 * the object that is sent back. The file's own helpers accept scalars of differing kinds and fall
 * back to none, false or 0, whereas the buttons and variables must be objects when present, or the
 * template fails. Those two are copied out of the parsed document and kept as raw JSON, which the
 * label and variable lists later walk. Writing depends on the template type, which selects the
 * texts that go out.
 */
#include "models/record_bytes.h"
#include "models/record_rows.h"
#include "models/template/template_model.h"

#include <QRegularExpression>

namespace {

const json::KeyTable& templateModelKeys()
{
    // Holds every key that Template::fromJson reads, and is built once on the first call. A field
    // added there needs its key here too.
    static const json::KeyTable keys { "id", "template_name", "template_status", "template_type", "template_body",
        "template_subject", "template_header", "template_footer", "template_buttons", "is_active", "created_on",
        "updated_on", "created_by_name", "created_by", "template_variables", "is_default" };
    return keys;
}

// The value's text form; none for a missing or null value. Lists and
// objects have no text form here and read as none.
std::optional<QString> templateModelText(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (!v || v->is_null() || v->is_structured())
        return std::nullopt;
    return json::displayText(*v);
}

bool templateModelFlag(const json::Reader& r, std::string_view key)
{
    // Just a JSON true counts: the text "true" and the number 1 both read as false.
    const json::Value* v = r.get(key);
    return v && v->is_bool() && v->get_bool();
}

// An integer as is; any other value as its text form parsed as a decimal
// integer; 0 when that fails.
qint64 templateModelInteger(const json::Value* v)
{
    if (!v || v->is_null())
        return 0;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_structured())
        return 0;
    bool ok = false;
    // Takes in numbers sent as text, so "12" gives 12. A value beyond the qint64 range fails the
    // conversion and gives 0.
    const qint64 n = json::displayText(*v).toLongLong(&ok);
    return ok ? n : 0;
}

// Present and not null: must be an object.
bool templateModelObject(const json::Reader& r, std::string_view key, std::optional<json::Object>* out, QString* error)
{
    const json::Object* nested = nullptr;
    // A missing or null value succeeds with nested still null, so *out is left as it was.
    if (!record_rows::nestedObject(r, key, &nested, error))
        return false;
    // Out of the page's arena: the record outlives the body it was read from.
    if (nested)
        *out = json::Object(*nested, boost::json::storage_ptr());
    return true;
}

} // namespace

std::optional<Template> Template::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, templateModelKeys());
    Template t;
    t.id = templateModelInteger(r.get("id"));
    // Name, status and type fall back to an empty text; the optional fields below stay unset, so
    // that "not sent" can be told from "empty".
    t.templateName = templateModelText(r, "template_name").value_or(QString());
    t.templateStatus = templateModelText(r, "template_status").value_or(QString());
    t.templateType = templateModelText(r, "template_type").value_or(QString());
    t.templateBody = templateModelText(r, "template_body");
    t.templateSubject = templateModelText(r, "template_subject");
    t.templateHeader = templateModelText(r, "template_header");
    t.templateFooter = templateModelText(r, "template_footer");
    if (!templateModelObject(r, "template_buttons", &t.templateButtons, error))
        return std::nullopt;
    t.isActive = templateModelFlag(r, "is_active");
    t.createdOn = templateModelText(r, "created_on");
    t.updatedOn = templateModelText(r, "updated_on");
    t.createdByName = templateModelText(r, "created_by_name");
    const std::optional<QString> createdBy = templateModelText(r, "created_by");
    // The test is for presence, not content: "created_by" steps in when the name is missing, null
    // or structured. If neither has a text form, the creator stays unset.
    if (!t.createdByName)
        t.createdByName = createdBy;
    if (!templateModelObject(r, "template_variables", &t.templateVariables, error))
        return std::nullopt;
    t.isDefault = templateModelFlag(r, "is_default");
    return t;
}

std::optional<Template> Template::fromBytes(QByteArrayView body, QString* error)
{
    return readParsedRecord<Template>(body, error);
}

QString Template::contentPreview() const
{
    if (!templateBody || templateBody->isEmpty())
        return {};
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString s = *templateBody;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Runs of blanks of any length become one, so "Hi", two line breaks, two blanks and "Ann" read
    // "Hi Ann". The text is not shortened, and markup in it is kept.
    s.replace(blanks, QStringLiteral(" "));
    return s.trimmed();
}

// Returns the names of the variables, not their values; a template without variables gives an
// empty list.
QStringList Template::variablesList() const
{
    QStringList keys;
    if (templateVariables)
        for (const auto& member : *templateVariables)
            keys << json::toQString(member.key());
    return keys;
}

QStringList Template::buttonLabels() const
{
    QStringList labels;
    if (!templateButtons)
        return labels;
    const json::Reader r(*templateButtons);
    if (const json::Array* buttons = r.array("buttons"))
        for (const json::Value& item : *buttons) {
            // An item that is no object still adds an empty label, as does a button without a
            // text. The list so keeps one entry per button, and a label's index is its button's
            // index.
            if (!item.is_object()) {
                labels << QString();
                continue;
            }
            const json::Reader b(item.get_object());
            labels << templateModelText(b, "text").value_or(QString());
        }
    return labels;
}

// Id, status, dates and creator are not written. The type is compared exactly, case included; for
// a type other than the two below no texts or buttons go out, but the flags and variables still
// do.
json::Object Template::toJson() const
{
    json::Object o { { "template_name", json::toJsonString(templateName) },
        { "template_type", json::toJsonString(templateType) }, { "is_default", isDefault }, { "is_active", isActive } };
    // An unset text leaves its key out altogether, while one that is set but empty is written as
    // an empty string.
    auto putText = [&o](const char* key, const std::optional<QString>& value) {
        if (value)
            o[key] = json::toJsonString(*value);
    };
    if (templateType == u"EMAIL") {
        putText("template_subject", templateSubject);
        putText("template_body", templateBody);
    } else if (templateType == u"WHATSAPP") {
        putText("template_header", templateHeader);
        putText("template_body", templateBody);
        putText("template_footer", templateFooter);
        if (templateButtons)
            o["template_buttons"] = *templateButtons;
    }
    if (templateVariables)
        o["template_variables"] = *templateVariables;
    return o;
}

std::optional<TemplatesModel> TemplatesModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o);
    TemplatesModel page;
    page.count = templateModelInteger(r.get("count"));
    page.next = templateModelText(r, "next");
    const json::Value* results = r.get("results");
    // No results is an empty page rather than an error; the count and next link already read are
    // kept.
    if (!results || results->is_null())
        return page;
    if (!results->is_array()) {
        if (error)
            *error = QStringLiteral("results: expected a list");
        return std::nullopt;
    }
    // When readInto() reports failure, the rows read so far are dropped with the page.
    if (!record_rows::readInto(
            results->get_array(), "results", &Template::fromJson, page.results, error, record_rows::Naming::Colon))
        return std::nullopt;
    return page;
}

std::optional<TemplatesModel> TemplatesModel::fromBytes(QByteArrayView body, QString* error)
{
    // The page can outlive the parsed body because its texts are QStrings and
    // templateModelObject() copies the nested objects to default storage. A new JSON field in
    // Template needs the same copy.
    return readTransientRecord<TemplatesModel>(body, error);
}
