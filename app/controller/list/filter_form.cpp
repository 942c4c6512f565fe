/*
 * Works through the pointers held in the table, so these const methods change the controller's own
 * fields and leave the table as it is. A chip from `chips` carries the key, and for a choice of
 * several the value, by which `remove` finds what to empty.
 */
#include "controller/list/filter_form.h"

QList<AppliedFilter> FilterForm::chips() const
{
    QList<AppliedFilter> out;
    for (const Text& t : texts)
        if (const QString text = t.field->text().trimmed(); !text.isEmpty())
            out.append({ t.key, text, {} });
    for (const Choice& c : choices)
        if (!c.value->peek().trimmed().isEmpty())
            out.append({ c.key, c.value->peek(), {} });
    for (const Many& m : many)
        for (const QString& value : m.values->peek())
            out.append({ m.key, value, value });
    if (dates && (dates->from->peek() || dates->to->peek())) {
        // Dereferences `dates`, so it may only be called inside this check.
        const auto day = [this](const std::optional<QDate>& d) {
            return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : dates->unset;
        };
        out.append({ dates->key, day(dates->from->peek()) + QStringLiteral(" - ") + day(dates->to->peek()), {} });
    }
    return out;
}

void FilterForm::clear() const
{
    for (const Text& t : texts)
        t.field->clear();
    for (const Choice& c : choices)
        *c.value = QString();
    for (const Many& m : many)
        m.values->clear();
    if (dates) {
        *dates->from = std::nullopt;
        *dates->to = std::nullopt;
    }
}

bool FilterForm::remove(const QString& key, const QVariant& value) const
{
    // The first field with the key ends the search, so a key shared by two fields would empty only
    // the earlier one.
    for (const Text& t : texts)
        if (t.key == key) {
            t.field->clear();
            return true;
        }
    for (const Choice& c : choices)
        if (c.key == key) {
            *c.value = QString();
            return true;
        }
    for (const Many& m : many)
        if (m.key == key) {
            // An exact, case-sensitive match that drops duplicates too; true is returned even when
            // nothing matched.
            if (value.isValid())
                m.values->removeIf([text = value.toString()](const QString& v) { return v == text; });
            return true;
        }
    // One chip stands for both bounds, so they go together.
    if (dates && dates->key == key) {
        *dates->from = std::nullopt;
        *dates->to = std::nullopt;
        return true;
    }
    return false;
}
