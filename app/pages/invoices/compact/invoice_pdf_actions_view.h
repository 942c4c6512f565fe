#pragma once

// The three actions a screen showing one invoice offers on the server's
// PDF of it: Download (fetched afresh, then saved to the Downloads folder
// or where the user picks), Share (the file opened with the desktop's
// default application) and E-mail (a template picked in a sheet, filled
// with the client's values; the composer with the PDF attached where the
// desktop offers one, else the mail program with the subject and body and
// the PDF's folder opened beside it; without any mail program, that is said
// and the PDF offered for saving). Each action reports its busy state to
// the host and its failure in a toast while the host is shown. The PDF
// lives in the host's private folder and goes with it.

#include "controller/invoice_pdf_actions.h"
#include "models/invoices/invoice.h"
#include "models/template/template_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

using InvoiceBusy = std::function<void(bool)>;

class InvoicePdfActionsHost {
public:
    explicit InvoicePdfActionsHost(QWidget* host);
    virtual ~InvoicePdfActionsHost();

    QCoro::Task<> handleDownloadInvoice(InvoiceModel invoice, InvoiceBusy busy);
    QCoro::Task<> handleShareInvoice(InvoiceModel invoice, InvoiceBusy busy);
    QCoro::Task<> handleEmailInvoice(InvoiceModel invoice, InvoiceBusy busy);

    InvoicePdfFiles& pdfFiles() { return m_files; }

private:
    // Download's steps; `why` leads its question (empty for a plain Download).
    QCoro::Task<> savePdf(InvoiceModel invoice, InvoiceBusy busy, QString why);

    QPointer<QWidget> m_host;
    InvoicePdfFiles m_files;
};

// The sheet in which the user picks the e-mail template.
class InvoiceTemplateSheet : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceTemplateSheet(QWidget* parent = nullptr);

    // The template chosen, or none when the sheet was closed otherwise.
    static QCoro::Task<std::optional<Template>> show();

private:
    QCoro::Task<> load();
    QWidget* row(const Template& t);

    class QVBoxLayout* m_body = nullptr;
};
