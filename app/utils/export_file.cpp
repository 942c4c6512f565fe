#include "utils/export_file.h"

#include "utils/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace export_file {

QString csvField(const QString& value)
{
    QString v = value;
    if (!v.isEmpty()
        && (v.front() == u'=' || v.front() == u'+' || v.front() == u'-' || v.front() == u'@' || v.front() == u'\t'
            || v.front() == u'\r'))
        v.prepend(u'\'');
    const bool quote = v.contains(u',') || v.contains(u'\r') || v.contains(u'\n') || v.contains(u'"')
        || v.startsWith(u' ') || v.endsWith(u' ');
    if (!quote)
        return v;
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

QByteArray buildCsv(const QStringList& header, const QList<QStringList>& rows)
{
    QStringList records;
    records.reserve(rows.size() + 1);
    const auto record = [](const QStringList& fields) {
        QStringList out;
        out.reserve(fields.size());
        for (const QString& f : fields)
            out << csvField(f);
        return out.join(u',');
    };
    records << record(header);
    for (const QStringList& row : rows)
        records << record(row);
    return records.join(QStringLiteral("\r\n")).toUtf8();
}

QString localDate(const std::optional<QString>& iso, const QString& pattern)
{
    if (!iso || iso->isEmpty())
        return {};
    QDateTime at = QDateTime::fromString(*iso, Qt::ISODateWithMs);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(*iso, Qt::ISODate);
        if (!day.isValid())
            return *iso;
        at = QDateTime(day, QTime(0, 0));
    }
    return at.toLocalTime().toString(pattern);
}

QString stampedName(const QString& prefix, const QString& extension, const QDateTime& local)
{
    return prefix + local.toString(QStringLiteral("yyyyMMdd_HHmmss")) + extension;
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
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot make the folder");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

SaveDialog& saveDialog()
{
    static SaveDialog dialog = askSavePath;
    return dialog;
}

} // namespace export_file
