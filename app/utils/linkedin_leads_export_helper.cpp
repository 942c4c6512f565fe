/*
 * Turns loaded leads into CSV bytes and puts them on disk. `buildCsv` writes the header record
 * first, then one record per lead from `row`, and passes every field through `csvField`. Columns
 * are matched by position alone, so `headers` and `row` must change together.
 */
#include "utils/linkedin_leads_export_helper.h"

#include "utils/save_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace linkedin_leads_export {

const QStringList& headers()
{
    static const QStringList names { "Name", "Title", "Company", "Location", "LinkedIn URL", "SDR Status", "Lead Score",
        "ICP Score", "Hot Score", "Source", "Connected At", "Last Action", "Added On" };
    return names;
}

QString formatDate(const std::optional<QString>& iso)
{
    if (!iso || iso->isEmpty())
        return {};
    QDateTime at = QDateTime::fromString(*iso, Qt::ISODateWithMs);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(*iso, Qt::ISODate);
        if (!day.isValid())
            return *iso;
        // A date alone becomes local midnight, so the conversion below keeps its day.
        at = QDateTime(day, QTime(0, 0));
    }
    // A moment with a zone can land on another day: "2025-03-04T23:30:00Z" gives 05/03/2025 two
    // hours east of UTC.
    return at.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList row(const LinkedinLeadModel& lead)
{
    const auto text = [](const std::optional<QString>& t) { return t.value_or(QString()); };
    // A missing number leaves its field empty, while a score of 0 is written as "0".
    const auto number = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); };
    return { text(lead.fullName), text(lead.title), text(lead.company), text(lead.location),
        text(lead.personLinkedinUrl), text(lead.sdrStatus), number(lead.leadScore), number(lead.icpScore),
        number(lead.hotLeadScore), text(lead.sourceType), formatDate(lead.connectedAt),
        formatDate(lead.sdrLastActionAt), formatDate(lead.createdAt) };
}

QString csvField(const QString& value)
{
    QString v = value;
    // The apostrophe goes in before the quoting test and so ends up inside the quotes: =1,2
    // becomes "'=1,2".
    if (!v.isEmpty() && (v.front() == u'=' || v.front() == u'+' || v.front() == u'-' || v.front() == u'@'))
        v.prepend(u'\'');
    const bool quote = v.contains(u',') || v.contains(u'\r') || v.contains(u'\n') || v.contains(u'"')
        || v.startsWith(u' ') || v.endsWith(u' ');
    if (!quote)
        return v;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too.
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

QByteArray buildCsv(const QList<LinkedinLeadModel>& leads)
{
    QStringList records;
    records.reserve(leads.size() + 1);
    const auto record = [](const QStringList& fields) {
        QStringList out;
        for (const QString& f : fields)
            out << csvField(f);
        return out.join(u',');
    };
    records << record(headers());
    for (const LinkedinLeadModel& lead : leads)
        records << record(row(lead));
    // With no leads the result is the header record alone.
    return records.join(QStringLiteral("\r\n")).toUtf8();
}

QString fileName(const QDateTime& local)
{
    return QStringLiteral("linkedin_leads_") + local.toString(QStringLiteral("yyyyMMdd_HHmmss"))
        + QStringLiteral(".csv");
}

std::optional<QString> downloadsDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return std::nullopt;
    return home + QStringLiteral("/Downloads");
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    // `mkpath` also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot make the folder");
        return false;
    }
    QSaveFile file(path);
    // The bytes go to a temporary file that replaces `path` only at `commit`, so a failed or short
    // write leaves an earlier file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString leadsWord(int count)
{
    return count == 1 ? QStringLiteral("lead") : QStringLiteral("leads");
}

SaveDialog& saveDialog()
{
    // One dialog for the whole process, returned by reference: assigning to the result changes it
    // for later callers.
    static SaveDialog dialog = askSavePath;
    return dialog;
}

} // namespace linkedin_leads_export
