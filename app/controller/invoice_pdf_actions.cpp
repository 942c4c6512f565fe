/*
 * Turns templates and invoice numbers into plain text, file names and e-mail drafts, and keeps the
 * downloaded PDF of an invoice on disk. Both ways of getting the PDF end in write(), the one place
 * that makes the folder and sets the cached path. The downloads are coroutines that can outlast
 * their InvoicePdfFiles, so each holds a weak pointer to m_alive and checks it before touching a
 * member again.
 */
#include "controller/invoice_pdf_actions.h"

#include "service/endpoint.h"
#include "service/invoice_service.h"
#include "service/template_service.h"
#include "utils/export_file.h"
#include "utils/log.h"
#include "utils/template_variables.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace invoice_pdf {

// The order of the steps matters. Tags that end a line or start an item are replaced before anyTag
// removes the rest, and entities are decoded after that, so an escaped "&lt;b&gt;" stays in the
// text as "<b>". For example, "<p>Hi</p><ul><li>A</li></ul>" gives "Hi", a line break and "• A".
QString htmlToPlainText(const QString& html)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paragraphEnd(QStringLiteral("</p>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression divEnd(QStringLiteral("</div[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression itemEnd(QStringLiteral("</li>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression itemStart(QStringLiteral("<li[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyTag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression blankLines(QStringLiteral("\n{3,}"));
    QString s = html;
    s.replace(lineBreak, QStringLiteral("\n"));
    s.replace(paragraphEnd, QStringLiteral("\n"));
    s.replace(divEnd, QStringLiteral("\n"));
    s.replace(itemEnd, QStringLiteral("\n"));
    s.replace(itemStart, QStringLiteral("• "));
    s.replace(anyTag, QString());
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Closing tags that follow each other each leave a line break, so "A</p></div><br>B" has three
    // here and keeps two.
    s.replace(blankLines, QStringLiteral("\n\n"));
    return s.trimmed();
}

// "A/7" gives "A_7.pdf" and an empty number "_.pdf". A leading dot is kept behind an added
// underscore, so ".x" gives "_.x.pdf". The check comes after the replacement because it looks at
// the final first character.
QString pdfFileName(const QString& invoiceId)
{
    QString name = invoiceId;
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == QChar(0) || c.category() == QChar::Other_Control)
            c = u'_';
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u'_');
    return name + QStringLiteral(".pdf");
}

// A client without an e-mail address gives an empty recipient, and an empty template subject
// counts as none. Variables are filled in before the conversion, so the inserted values go through
// htmlToPlainText too.
EmailDraft emailDraft(const InvoiceModel& invoice, const Template& chosen)
{
    const QString address = invoice.clientDetails.email.value_or(QString());
    const QString name = invoice.clientDetails.name;
    const QString subject = chosen.templateSubject && !chosen.templateSubject->isEmpty()
        ? *chosen.templateSubject
        : QStringLiteral("Invoice ") + invoice.invoiceId;
    EmailDraft d;
    d.to = address;
    d.subject = htmlToPlainText(applyTemplateVariables(subject, address, name));
    d.body = htmlToPlainText(applyTemplateVariables(chosen.templateBody.value_or(QString()), address, name));
    return d;
}

QCoro::Task<Result<QList<Template>>> emailTemplates()
{
    const QString failed = QStringLiteral("Failed to load templates.");
    const EndpointReply r
        = co_await TemplateService().list({ { QStringLiteral("template_type"), QStringLiteral("EMAIL") },
            { QStringLiteral("ordering"), QStringLiteral("-created_on") } });
    Result<QList<Template>> out;
    if (!r.ok()) {
        out.error = failed;
        co_return out;
    }
    QString error;
    std::optional<TemplatesModel> page = TemplatesModel::fromBytes(r.body, &error);
    if (!page) {
        // The caller gets the same fixed text as for a refusal; the parser's reason goes to the
        // log alone.
        qCDebug(lcApp).noquote() << "Invoice e-mail templates unreadable:" << error;
        out.error = failed;
        co_return out;
    }
    out.value = std::move(page->results);
    co_return out;
}

} // namespace invoice_pdf

InvoicePdfFiles::InvoicePdfFiles() = default;

// Defined here because the header only declares QTemporaryDir, and the unique_ptr needs the full
// type to delete it. Destroying m_dir removes the folder with the PDF in it, so a path handed out
// earlier ends with this object.
InvoicePdfFiles::~InvoicePdfFiles()
{
    *m_alive = false;
}

QString InvoicePdfFiles::folder() const
{
    return m_dir ? m_dir->path() : QString();
}

Result<QString> InvoicePdfFiles::write(const QString& invoiceId, const QByteArray& bytes)
{
    Result<QString> out;
    if (!m_dir) {
        // Made by mkdtemp: a new folder of a random name, for the user alone.
        auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kestrum-invoice-XXXXXX"));
        // The folder is kept only once it is valid. After a failure m_dir stays null and the next
        // write tries again.
        if (!dir->isValid()) {
            out.error = dir->errorString();
            return out;
        }
        m_dir = std::move(dir);
    }
    const QString path = export_file::joinPath(m_dir->path(), invoice_pdf::pdfFileName(invoiceId));
    QString error;
    if (!export_file::writeFile(path, bytes, &error)) {
        out.error = error;
        return out;
    }
    // Set only after the file was written, so a failed write leaves the earlier cached path as it
    // was.
    m_cached = path;
    out.value = path;
    return out;
}

// The invoice is taken by value because the coroutine may outlive the caller's copy. If this
// object is gone when the answer comes, the bytes are still returned but no file is written.
QCoro::Task<Result<QByteArray>> InvoicePdfFiles::download(InvoiceModel invoice)
{
    const std::weak_ptr<bool> alive = m_alive;
    Result<QByteArray> bytes = co_await InvoiceService::downloadPdf(invoice.invoiceId);
    if (alive.expired() || !bytes.ok())
        co_return bytes;
    const Result<QString> written = write(invoice.invoiceId, *bytes.value);
    // A failed write fails the whole download, even though the bytes had arrived.
    if (!written.ok()) {
        Result<QByteArray> failed;
        failed.error = written.error;
        co_return failed;
    }
    co_return bytes;
}

QCoro::Task<Result<QString>> InvoicePdfFiles::ensurePdf(InvoiceModel invoice)
{
    // The file is looked for on disk each time, so one deleted meanwhile is fetched again. The
    // cached path is not tied to a number: whichever invoice is passed, it is returned, so one
    // object serves one invoice.
    if (m_cached && QFileInfo::exists(*m_cached))
        co_return Result<QString> { *m_cached, {} };
    const std::weak_ptr<bool> alive = m_alive;
    const Result<QByteArray> bytes = co_await InvoiceService::downloadPdf(invoice.invoiceId);
    Result<QString> out;
    if (alive.expired()) {
        out.error = QStringLiteral("PDF unavailable");
        co_return out;
    }
    if (!bytes.ok()) {
        out.error = bytes.error;
        co_return out;
    }
    co_return write(invoice.invoiceId, *bytes.value);
}
