/*
 * Builds CSV bytes and file names for exports, and puts files on disk whole or not at all. Text
 * passes through csvField on its way into buildCsv, and writeFile takes finished bytes from any
 * source. saveCopyAs joins the pieces for the user: it reads a file, waits for the replaceable
 * save dialog, writes the copy and shows a toast.
 */
#include "utils/export_file.h"

#include "utils/app_clock.h"
#include "utils/file_dialog.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace export_file {

QString csvField(const QString& value)
{
    // The apostrophe goes in before the quoting test, so it ends up inside the quotes: =1,2
    // becomes "'=1,2". Negative numbers are marked too: -5 becomes '-5.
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
        // A bare date counts as local midnight, so converting to local time cannot move it to
        // another day.
        at = QDateTime(day, QTime(0, 0));
    }
    return app_clock::local(at).toString(pattern);
}

QString stampedName(const QString& prefix, const QString& extension, const QDateTime& local)
{
    // The stamp is exact to the second, so two names made with the same prefix within one second
    // are equal.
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
    // The order matters: commit runs only after a complete write, and it is what puts the new
    // content in place. After a failed open or a short write, a file already at the path keeps its
    // old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

SaveDialog& saveDialog()
{
    // The reference is to the one shared function, so assigning through it changes the dialog for
    // later callers.
    static SaveDialog dialog = askSavePath;
    return dialog;
}

QCoro::Task<bool> saveCopyAs(QString path, QString title, QString filter)
{
    const QString name = QFileInfo(path).fileName();
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        customSnackBar(QStringLiteral("Could not save ") + name + u'.', ToastType::failed);
        co_return false;
    }
    // The bytes are in memory and the source is closed before the wait, so the source may change
    // or vanish while the dialog is up, and choosing its own path still works.
    const QByteArray bytes = source.readAll();
    source.close();
    // A copy, so replacing the shared dialog during the wait does not destroy the function being
    // run.
    const SaveDialog dialog = saveDialog();
    const QString chosen = co_await dialog(title, name, filter);
    // Cancelling is not a failure, so no toast appears.
    if (chosen.isEmpty())
        co_return false;
    QString error;
    if (!writeFile(chosen, bytes, &error)) {
        qCDebug(lcApp).noquote() << "Saving a copy failed:" << error;
        customSnackBar(QStringLiteral("Could not save ") + name + u'.', ToastType::failed);
        co_return false;
    }
    customSnackBar(QStringLiteral("Saved ") + QFileInfo(chosen).fileName(), ToastType::success);
    co_return true;
}

} // namespace export_file
