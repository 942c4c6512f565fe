// BulkImportController: the pure rules, shared with the tests and the
// benchmarks (the attributes a column maps to, a sheet link's id, the CSV
// an upload holds and its file name, the round-robin counts).

#include "controller/bulk_import_controller.h"

#include <QRegularExpression>

#include <array>

namespace {

struct ImportAttribute {
    const char* label;
    const char* value;
};

// A row's position becomes its id and order in attributeList, so a row inserted in the middle
// renumbers those after it. The count is part of the type: one more row needs a larger number to
// compile, and a number too large leaves null texts at the end.
constexpr std::array<ImportAttribute, 35> kImportAttributes { {
    { "First Name", "name" },
    { "Email", "email" },
    { "Last Name", "last_name" },
    { "Job Title", "title" },
    { "Secondary Email", "secondary_email" },
    { "Corporate Phone", "corporate_phone" },
    { "Mobile Phone", "mobile_phone" },
    { "LinkedIn URL", "person_linkedin_url" },
    { "Facebook URL", "facebook_url" },
    { "Twitter URL", "twitter_url" },
    { "Website URL", "website_url" },
    { "City", "city" },
    { "State", "state" },
    { "Country", "country" },
    { "Seniority", "seniority" },
    { "Department", "departments" },
    { "Verified", "verified" },
    { "Source", "source" },
    { "Message", "message" },
    { "Remarks", "remarks" },
    { "Highest Qualification", "highest_qualification" },
    { "Interested Career", "interested_career" },
    { "Time To Start", "time_to_start" },
    { "Age", "age" },
    { "Lead Feedback", "lead_feedback" },
    { "Tertiary Email", "tertiary_email" },
    { "Email Status", "email_status" },
    { "Email Confidence", "email_confidence" },
    { "Work Direct Phone", "work_direct_phone" },
    { "Home Phone", "home_phone" },
    { "Other Phone", "other_phone" },
    { "Stage", "stage" },
    { "Last Contacted", "last_contacted" },
    { "Technologies", "technologies" },
    { "Do not import", "ignore" },
} };

} // namespace

// ---- Pure rules

QList<DropdownOptionModel> BulkImportController::attributeList()
{
    QList<DropdownOptionModel> out;
    out.reserve(qsizetype(kImportAttributes.size()));
    for (qsizetype i = 0; i < qsizetype(kImportAttributes.size()); ++i) {
        DropdownOptionModel m;
        m.id = i;
        m.order = i;
        m.value = QString::fromLatin1(kImportAttributes[size_t(i)].value);
        m.label = QString::fromLatin1(kImportAttributes[size_t(i)].label);
        m.colorHex = QStringLiteral("#9E9E9E");
        m.customField = QString();
        out.append(m);
    }
    return out;
}

std::optional<QString> BulkImportController::sheetIdOf(const QString& link)
{
    // The match may start anywhere in the link and ends at the first character outside letters,
    // digits, hyphen and underscore: "/d/1AbC_x/edit" gives "1AbC_x". The pattern is built once,
    // at the first call.
    static const QRegularExpression re(QStringLiteral("/d/([a-zA-Z0-9\\-_]+)"));
    const QRegularExpressionMatch m = re.match(link);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

QString BulkImportController::csvField(const QString& text)
{
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n')
        || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quote)
        return text;
    QString out = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too. Smith, "Al" becomes "Smith, ""Al""".
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

BulkImportController::Upload BulkImportController::encodeUpload(
    const spreadsheet::Rows& rows, const ColumnMapping& mapping, const QList<DropdownOptionModel>& attributes)
{
    Upload out;
    if (rows.isEmpty())
        return out;
    const QStringList& header = rows.front();
    // The walk follows the header, not the mapping: an entry for a column past the header's end is
    // dropped, and keptColumns runs from left to right.
    for (int column = 0; column < header.size(); ++column) {
        const auto it = mapping.constFind(column);
        if (it == mapping.constEnd() || it->attribute.isEmpty() || it->attribute == kIgnore)
            continue;
        // A label is replaced by its value, so "Job Title" goes out as "title". A text that
        // matches no label is sent unchanged.
        QString wire = it->attribute;
        for (const DropdownOptionModel& a : attributes)
            if (a.label == it->attribute) {
                wire = a.value;
                break;
            }
        json::Object entry;
        entry["attribute"] = json::fromQString(wire);
        entry["countryCode"] = it->countryCode ? json::fromQString(*it->countryCode) : json::Value(nullptr);
        out.mapping[json::toJsonString(header.at(column))] = std::move(entry);
        out.keptColumns.append(column);
    }
    QString text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += QStringLiteral("\r\n");
        const QStringList& row = rows.at(r);
        for (qsizetype k = 0; k < out.keptColumns.size(); ++k) {
            if (k > 0)
                text += u',';
            const int column = out.keptColumns.at(k);
            // A row shorter than the header still gets its comma, with an empty field after it, so
            // later fields stay under their headers: with columns 0 and 2 kept, a row of two
            // cells, Ann and x, gives "Ann,".
            if (column < row.size())
                text += csvField(row.at(column));
        }
    }
    out.csv = text.toUtf8();
    return out;
}

QString BulkImportController::sheetFileName(const QString& tabTitle)
{
    // A tab's title is any text; a file name holds no separator, control
    // character or character a file system refuses.
    QString name;
    for (const QChar ch : tabTitle.trimmed())
        name += ch.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(ch) ? u'_' : ch;
    // One character goes at each pass, so mixed ends are cleared too: "..Q1. ." shrinks to "Q1". A
    // title made of dots shrinks to nothing, which ends the loop and leads to the fallback name
    // below.
    while (name.startsWith(u'.') || name.endsWith(u'.') || name.endsWith(u' '))
        name = name.startsWith(u'.') ? name.mid(1) : name.chopped(1);
    // Cut before the suffix goes on, so a long title keeps its ".csv" and the whole name has at
    // most 124 characters.
    name.truncate(120);
    if (name.isEmpty())
        return QStringLiteral("google_sheet.csv");
    return name + QStringLiteral(".csv");
}

QString BulkImportController::csvFileName(const QString& pickedName)
{
    // Anchored at the end: "Leads.XLSX" becomes "Leads.csv", while "leads.xlsx.bak" does not match
    // and becomes "leads.xlsx.bak.csv".
    static const QRegularExpression spreadsheetEnd(
        QStringLiteral("\\.xlsx?$"), QRegularExpression::CaseInsensitiveOption);
    QString name = pickedName;
    if (spreadsheetEnd.match(name).hasMatch())
        return name.replace(spreadsheetEnd, QStringLiteral(".csv"));
    // A file read as CSV keeps its name; anything else is sent as CSV under its own name plus ".csv".
    return name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".csv");
}

QList<int> BulkImportController::roundRobinCounts(int total, int people)
{
    QList<int> out;
    if (people <= 0 || total < 0)
        return out;
    // The counts add up to the total: 11 records over 3 people give base 3 and rest 2, so 4, 4, 3;
    // 2 records over 3 people give 1, 1, 0. The check above also keeps this from dividing by zero.
    const int base = total / people;
    const int rest = total % people;
    for (int j = 0; j < people; ++j)
        out.append(base + (j < rest ? 1 : 0));
    return out;
}

bool BulkImportController::isMappedAttribute(const QString& attribute)
{
    return !attribute.isEmpty() && attribute != u"Select attribute" && attribute != kSkipChoice && attribute != kIgnore;
}

bool BulkImportController::mapsAName(const ColumnMapping& mapping, const QList<DropdownOptionModel>& attributes)
{
    for (const ColumnMappingEntry& e : mapping) {
        if (!isMappedAttribute(e.attribute))
            continue;
        // The value behind a label is tried first, then the stored text itself, which covers an
        // attribute absent from the list. One hit is enough: "Last Name" alone, with the value
        // "last_name", makes the answer true.
        for (const DropdownOptionModel& a : attributes)
            if (a.label == e.attribute && a.value.toLower().contains(u"name"))
                return true;
        if (e.attribute.toLower().contains(u"name"))
            return true;
    }
    return false;
}
