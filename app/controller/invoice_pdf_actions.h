#pragma once

// What a screen showing one invoice does with the server's PDF of it,
// without drawing: a private folder of its own (made when first needed,
// readable by the user alone, removed with the screen) holding the file
// under the invoice number, fetched once and reused while it is there (a
// download always fetches it afresh); the e-mail templates to choose from;
// and the e-mail made from a template with the invoice's values.

#include "models/invoices/invoice.h"
#include "models/template/template_model.h"
#include "service/service_result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QTemporaryDir;

namespace invoice_pdf {

// Template HTML as plain text: line breaks, closing paragraphs, divs and
// list items end lines, list items start with "• ", other tags go, six
// entities are decoded, at most one blank line stays between lines.
QString htmlToPlainText(const QString& html);
// The invoice number as one file name, "INV-7.pdf"; separators and a
// leading dot become "_".
QString pdfFileName(const QString& invoiceId);

struct EmailDraft {
    QString to;
    QString subject;
    QString body;
};
// The template's subject (else "Invoice <number>") and body with the
// invoice's client filled in, as plain text.
EmailDraft emailDraft(const InvoiceModel& invoice, const Template& chosen);

// The e-mail templates, newest first (the server's first page); the
// failure text "Failed to load templates." for a refusal or an unreadable
// answer.
QCoro::Task<Result<QList<Template>>> emailTemplates();

} // namespace invoice_pdf

class InvoicePdfFiles {
public:
    InvoicePdfFiles();
    ~InvoicePdfFiles();

    // The local copy: the cached file while it exists, else fetched.
    QCoro::Task<Result<QString>> ensurePdf(InvoiceModel invoice);
    // Fetches the PDF afresh, renews the file and the cache; the bytes too.
    QCoro::Task<Result<QByteArray>> download(InvoiceModel invoice);

    const std::optional<QString>& cachedPath() const { return m_cached; }
    // The private folder; empty until a file was written.
    QString folder() const;

private:
    Result<QString> write(const QString& invoiceId, const QByteArray& bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::optional<QString> m_cached;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
