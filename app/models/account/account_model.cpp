#include "models/account/account_model.h"

#include "utils/json.h"

#include <QRegularExpression>

namespace {

// First text found under the keys; a non-text, non-null value fails the read.
struct TextReader {
    const json::Object& obj;
    const json::Object* user;
    QString* error;
    bool failed = false;

    std::optional<QString> at(const json::Object& o, const char* key)
    {
        auto it = o.find(key);
        if (it == o.end() || it->value().is_null())
            return std::nullopt;
        if (!it->value().is_string()) {
            if (!failed && error)
                *error = QStringLiteral("%1 is not text").arg(QLatin1String(key));
            failed = true;
            return std::nullopt;
        }
        return json::toQString(it->value().get_string());
    }
    std::optional<QString> first(std::initializer_list<const char*> keys, const char* userKey = nullptr)
    {
        for (const char* k : keys)
            if (auto v = at(obj, k))
                return v;
        if (userKey && user)
            return at(*user, userKey);
        return std::nullopt;
    }
};

bool isBlank(const std::optional<QString>& s)
{
    return !s || s->trimmed().isEmpty();
}

json::Value textOrNull(const std::optional<QString>& s)
{
    return s ? json::fromQString(*s) : json::Value(nullptr);
}

} // namespace

std::optional<AccountModel> AccountModel::fromJson(const boost::json::object& obj, QString* error)
{
    const json::Object* user = nullptr;
    if (auto it = obj.find("user"); it != obj.end() && it->value().is_object())
        user = &it->value().get_object();
    else if (it != obj.end() && !it->value().is_null()) {
        // The account's own record in a list or a text: an answer of another
        // shape, not an account without its details.
        if (error)
            *error = QStringLiteral("user: expected an object");
        return std::nullopt;
    }
    TextReader r { obj, user, error };

    AccountModel m;
    if (auto it = obj.find("id"); it != obj.end()) {
        const auto& v = it->value();
        if (v.is_int64())
            m.id = v.get_int64();
        else {
            bool ok = false;
            const qint64 n = json::displayText(v).toLongLong(&ok);
            if (ok)
                m.id = n;
        }
    }
    m.firstName = r.first({ "first_name", "firstName", "fname" }, "first_name");
    m.lastName = r.first({ "last_name", "lastName", "lname" }, "last_name");
    m.email = r.first({ "email" }, "email");
    m.phone = r.first({ "contact", "mobile", "contact_number" }, "contact");
    m.country = r.first({ "country" });
    m.state = r.first({ "state" });
    m.city = r.first({ "city" });
    m.businessName = r.first({ "businessName", "business_name", "company_name", "name" });
    m.website = r.first({ "website", "website_url", "domain", "company_domain" });
    m.contactPerson = r.first({ "contact_person", "contactPerson" });
    std::optional<QString> userName = user ? r.at(*user, "name") : std::nullopt;
    if (r.failed)
        return std::nullopt;

    if (isBlank(m.firstName) && !isBlank(userName)) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList words = userName->trimmed().split(blanks, Qt::SkipEmptyParts);
        m.firstName = words.first();
        m.lastName = words.size() > 1 ? std::optional<QString>(words.mid(1).join(u' ')) : std::nullopt;
    }
    if (isBlank(m.contactPerson)) {
        const QString derived
            = QString(m.firstName.value_or(QString()).trimmed() + u' ' + m.lastName.value_or(QString()).trimmed())
                  .trimmed();
        m.contactPerson = derived.isEmpty() ? std::nullopt : std::optional<QString>(derived);
    }
    return m;
}

boost::json::object AccountModel::toJson() const
{
    json::Object o { { "id", id ? json::Value(*id) : json::Value(nullptr) }, { "first_name", textOrNull(firstName) },
        { "last_name", textOrNull(lastName) }, { "email", textOrNull(email) }, { "phone", textOrNull(phone) },
        { "country", textOrNull(country) }, { "state", textOrNull(state) }, { "city", textOrNull(city) },
        { "businessName", textOrNull(businessName) }, { "website", textOrNull(website) },
        { "contactPerson", textOrNull(contactPerson) } };
    return o;
}

QString AccountModel::fullName() const
{
    const QString name
        = QString(firstName.value_or(QString()).trimmed() + u' ' + lastName.value_or(QString()).trimmed()).trimmed();
    if (!name.isEmpty())
        return name;
    return email.value_or(QString());
}

QString ActiveWorkflow::shownName() const
{
    const QString shown = name.value_or(QString()).trimmed();
    return shown.isEmpty() ? QStringLiteral("Untitled") : shown;
}

std::optional<QList<ActiveWorkflow>> activeWorkflowsFromPreference(const boost::json::object& obj, qint64* unreadable)
{
    if (unreadable)
        *unreadable = 0;
    QList<ActiveWorkflow> out;
    auto f = obj.find("filters");
    if (f == obj.end() || f->value().is_null())
        return out;
    if (!f->value().is_object())
        return std::nullopt;
    const auto& filters = f->value().get_object();
    auto a = filters.find("activeWorkflows");
    if (a == filters.end() || a->value().is_null())
        return out;
    if (!a->value().is_array())
        return std::nullopt;
    for (const auto& item : a->value().get_array()) {
        std::optional<QString> id;
        std::optional<QString> name;
        if (item.is_object()) {
            const json::Reader r(item);
            if (const auto text = r.optString("id"); text && !text->trimmed().isEmpty())
                id = text->trimmed();
            else if (const json::Value* v = r.get("id"); v && (v->is_uint64() || (v->is_int64() && v->get_int64() > 0)))
                id = json::displayText(*v);
            name = r.optString("name");
        }
        if (!id) {
            if (unreadable)
                ++*unreadable;
            continue;
        }
        out << ActiveWorkflow { std::move(id), std::move(name) };
    }
    return out;
}
