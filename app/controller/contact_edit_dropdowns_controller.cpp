/*
 * Loads the country list and the option lists for the edit drawers on demand and keeps them in one
 * shared instance. Each loader returns at once when its data is there or already on the way, so
 * callers watch the observable values instead of relying on the wait. A failed load leaves its
 * data empty, and the next call tries again.
 */
#include "controller/contact_edit_dropdowns_controller.h"

#include "core/service_locator.h"
#include "service/api_path.h"
#include "utils/json.h"
#include "service/endpoint.h"

#include <QPointer>

ContactEditDropdownsController* ContactEditDropdownsController::instance()
{
    return core::findOrPut<ContactEditDropdownsController>();
}

QCoro::Task<> ContactEditDropdownsController::ensureCountries()
{
    if (!countries.peek().isEmpty() || countriesLoading.peek())
        co_return;
    QPointer<ContactEditDropdownsController> self(this);
    countriesLoading = true;
    const EndpointReply r = co_await endpoint::get(ApiPath::fetchCountryUrl(), {}, Bearer::Omit);
    // The flag set above is a member, so it may be cleared only if the controller still exists.
    if (!self)
        co_return;
    if (r.ok()) {
        const auto body = json::parse(r.body);
        if (body && body->is_array()) {
            QList<CountryOption> list;
            for (const json::Value& v : body->as_array()) {
                if (!v.is_object())
                    continue;
                const json::Reader reader(v.as_object());
                CountryOption c { reader.string("name"), reader.string("dialcode"), reader.boolean("enabled") };
                if (c.enabled)
                    list.append(c);
            }
            countries.assign(list);
        }
    }
    countriesLoading = false;
}

QCoro::Task<> ContactEditDropdownsController::ensureDropdowns()
{
    if (!options.peek().isEmpty() || optionsLoading.peek())
        co_return;
    QPointer<ContactEditDropdownsController> self(this);
    optionsLoading = true;
    const EndpointReply r = co_await endpoint::get(ApiPath::getDepartment(), {});
    if (!self)
        co_return;
    if (r.ok())
        if (const auto body = json::parseObject(r.body)) {
            QMap<QString, QStringList> map;
            for (const auto& kv : *body) {
                const std::string_view key = kv.key();
                const json::Value& value = kv.value();
                // Entries that are not arrays are skipped and blank texts dropped: {"department":
                // ["Sales", " "], "count": 2} leaves just department with "Sales".
                if (!value.is_array())
                    continue;
                QStringList texts;
                for (const json::Value& v : value.as_array()) {
                    const QString t = json::displayText(v).trimmed();
                    if (!t.isEmpty())
                        texts.append(t);
                }
                // A string view need not end in a null character, so the length is passed along.
                map.insert(QString::fromUtf8(key.data(), qsizetype(key.size())), texts);
            }
            options = map;
        }
    optionsLoading = false;
}

QStringList ContactEditDropdownsController::optionsFor(const QStringList& keys) const
{
    for (const QString& key : keys) {
        // A missing key yields an empty list, the same as a key without options, so the search
        // moves on to the next name in both cases.
        const QStringList list = options.peek().value(key);
        if (!list.isEmpty())
            return list;
    }
    return {};
}
