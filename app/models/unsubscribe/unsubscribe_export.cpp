#include "models/unsubscribe/unsubscribe_export.h"

#include "utils/export_file.h"

namespace unsubscribe_export {

const QStringList& headers()
{
    static const QStringList names { "Name", "Email", "Unsubscribe Date", "Reason", "Country", "Source", "Contact Type",
        "Suggestions" };
    return names;
}

QStringList row(const UnsubscribeData& e)
{
    const auto text = [](const std::optional<QString>& t) { return t.value_or(QString()); };
    return { text(e.userName), text(e.email), export_file::localDate(e.unsubscribedAt), text(e.reason), text(e.country),
        UnsubscribeData::source(), e.contactType(), text(e.suggestions) };
}

QByteArray buildCsv(const QList<UnsubscribeData>& entries)
{
    QList<QStringList> rows;
    rows.reserve(entries.size());
    for (const UnsubscribeData& e : entries)
        rows << row(e);
    return export_file::buildCsv(headers(), rows);
}

QString fileName(const QDateTime& local)
{
    return export_file::stampedName(QStringLiteral("unsubscribe_page_"), QStringLiteral(".csv"), local);
}

} // namespace unsubscribe_export
