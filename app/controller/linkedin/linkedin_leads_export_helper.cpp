/*
 * Turns leads into the text of a CSV file: one header row, then one row of cells per lead in the
 * order given. Each cell is already plain text when it reaches the shared export code, which
 * builds the file text. Headers and cells are paired by position alone, so a column added, moved
 * or dropped in one list needs the same change in the other.
 */
#include "controller/linkedin/linkedin_leads_export_helper.h"

namespace linkedin_leads_export {

const QStringList& headers()
{
    static const QStringList names { "Name", "Title", "Company", "Location", "LinkedIn URL", "SDR Status", "Lead Score",
        "ICP Score", "Hot Score", "Source", "Connected At", "Last Action", "Added On" };
    return names;
}

QString formatDate(const std::optional<QString>& iso)
{
    return export_file::localDate(iso);
}

QStringList row(const LinkedinLeadModel& lead)
{
    const auto text = [](const std::optional<QString>& t) { return t.value_or(QString()); };
    // A missing number leaves an empty cell, so later cells keep their columns; a score of 0 is
    // still written as "0".
    const auto number = [](const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); };
    return { text(lead.fullName), text(lead.title), text(lead.company), text(lead.location),
        text(lead.personLinkedinUrl), text(lead.sdrStatus), number(lead.leadScore), number(lead.icpScore),
        number(lead.hotLeadScore), text(lead.sourceType), formatDate(lead.connectedAt),
        formatDate(lead.sdrLastActionAt), formatDate(lead.createdAt) };
}

QByteArray buildCsv(const QList<LinkedinLeadModel>& leads)
{
    QList<QStringList> rows;
    rows.reserve(leads.size());
    for (const LinkedinLeadModel& lead : leads)
        rows << row(lead);
    return export_file::buildCsv(headers(), rows);
}

QString fileName(const QDateTime& local)
{
    return QStringLiteral("linkedin_leads_") + local.toString(QStringLiteral("yyyyMMdd_HHmmss"))
        + QStringLiteral(".csv");
}

QString leadsWord(int count)
{
    return count == 1 ? QStringLiteral("lead") : QStringLiteral("leads");
}

} // namespace linkedin_leads_export
