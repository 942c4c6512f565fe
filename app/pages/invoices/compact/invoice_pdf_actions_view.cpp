/*
 * Carries out the PDF actions for an invoice and shows the sheet that picks an e-mail template.
 * Each action is a coroutine that obtains the PDF through m_files and hands it to a save flow, the
 * desktop's viewer or a mail program, with saving a copy as the way out when that fails. The busy
 * callback gets true before the fetch and false on each path where the host still exists; if the
 * host disappears during a wait, the action ends silently. The email action first waits for the
 * sheet, which yields a template or nothing.
 */
#include "pages/invoices/compact/invoice_pdf_actions_view.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "pages/shared/lists/downloads_export_flow.h"
#include "utils/desktop_hand_off.h"
#include "utils/export_file.h"
#include "utils/link_launcher.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A row of the template sheet: a click closes the sheet with its index.
class InvoiceTemplateRow : public QWidget {
public:
    InvoiceTemplateRow(Template chosen, QWidget* parent)
        : QWidget(parent)
        , m_template(std::move(chosen))
    {
        setObjectName(QStringLiteral("invoiceTemplateRow"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release and only inside the row, so pressing and then dragging off cancels the
        // choice. The route's result is the template itself, which show() unpacks again.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            DtOverlayRoute::closeOf(this, QVariant::fromValue(m_template));
    }

private:
    // The row's own copy, because the list it came from ends with the load() coroutine.
    Template m_template;
};

// Template HTML shown as its plain text on at most `lines` lines.
QLabel* invoiceTemplatePreview(const QString& html, int px, tokens::Colour colour, int lines, QWidget* parent)
{
    // simplified() turns line breaks and runs of spaces into single spaces, so only the label's
    // width decides where the text wraps.
    QLabel* l = profile::label(invoice_pdf::htmlToPlainText(html).simplified(), px, 400, colour, parent);
    // Keeps QLabel from detecting rich text, so anything that still looks like a tag is shown as
    // typed.
    l->setTextFormat(Qt::PlainText);
    if (lines <= 1) {
        profile::elide(l);
    } else {
        l->setWordWrap(true);
        // With a line spacing of 15, two lines allow 2 * 15 + 12 = 42 px; the extra leaves room
        // for padding such as row() sets. Text beyond that is cut off.
        l->setMaximumHeight(l->fontMetrics().lineSpacing() * lines + 12);
    }
    return l;
}

const QString kNoViewer = QStringLiteral("No program on this computer could open the PDF.");
const QString kComposerFailed
    = QStringLiteral("Your e-mail program could not be opened. Save the PDF to send it yourself.");
// The title and filter serve both the download flow and the save-a-copy fallbacks, so those
// dialogs match.
const QString kSaveTitle = QStringLiteral("Save invoice");
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");

} // namespace

// ---- The actions ---------------------------------------------------------------------

InvoicePdfActionsHost::InvoicePdfActionsHost(QWidget* host)
    : m_host(host)
{
}

InvoicePdfActionsHost::~InvoicePdfActionsHost() = default;

QCoro::Task<> InvoicePdfActionsHost::handleDownloadInvoice(InvoiceModel invoice, InvoiceBusy busy)
{
    co_await savePdf(std::move(invoice), std::move(busy), QString());
}

// `why` is put in front of the question and must end with its own space; it is empty for a plain
// download. The arguments come by value because the coroutine needs them after its caller has
// moved on.
QCoro::Task<> InvoicePdfActionsHost::savePdf(InvoiceModel invoice, InvoiceBusy busy, QString why)
{
    // A local copy lives in the coroutine's frame, whereas m_host goes away with the object; it
    // must be tested after a wait before any member is used.
    const QPointer<QWidget> host = m_host;
    busy(true);
    const Result<QByteArray> bytes = co_await m_files.download(invoice);
    if (!host)
        co_return;
    if (!bytes.ok()) {
        qCDebug(lcApp).noquote() << "Invoice PDF download failed:" << bytes.error;
        customSnackBar(QStringLiteral("Failed to download PDF. Please try again."), ToastType::failed);
        busy(false);
        co_return;
    }
    downloads_export::Texts texts;
    texts.askTitle = QStringLiteral("Download PDF");
    texts.askMessage
        = why + QStringLiteral("Save Invoice ") + invoice.invoiceId + QStringLiteral(" to your Downloads folder?");
    texts.dialogTitle = kSaveTitle;
    texts.filter = kPdfFilter;
    const QString name = invoice_pdf::pdfFileName(invoice.invoiceId);
    texts.savedToDownloads = QStringLiteral("Saved ") + name + QStringLiteral(" to Downloads");
    texts.savedThroughDialog = QStringLiteral("Saved ") + name;
    texts.failure = QStringLiteral("Failed to download PDF. Please try again.");
    texts.logName = QStringLiteral("Invoice PDF");
    // The value may be dereferenced because ok() was tested above. The tile stays busy through the
    // question and the saving, until this wait ends.
    co_await downloads_export::deliver(*bytes.value, name, texts, host);
    if (host)
        busy(false);
}

QCoro::Task<> InvoicePdfActionsHost::handleShareInvoice(InvoiceModel invoice, InvoiceBusy busy)
{
    const QPointer<QWidget> host = m_host;
    busy(true);
    // Asks for a path rather than bytes, since another program has to open the file.
    const Result<QString> path = co_await m_files.ensurePdf(invoice);
    if (!host)
        co_return;
    if (!path.ok()) {
        qCDebug(lcApp).noquote() << "Invoice PDF share failed:" << path.error;
        customSnackBar(QStringLiteral("Failed to share PDF. Please try again."), ToastType::failed);
        busy(false);
        co_return;
    }
    // No share sheet here: the desktop opens the file with its default application.
    const bool opened = co_await desktop_hand_off::openLocal(*path.value);
    if (!host)
        co_return;
    // Released before the fallback below, so the tile is usable again while the save dialog is
    // open. Nothing after that last wait touches the host, so no further test follows.
    busy(false);
    if (!opened) {
        // Nothing on this desktop opens it: the PDF is offered to keep instead.
        qCDebug(lcApp).noquote() << "Invoice PDF share failed: nothing opened it";
        customSnackBar(kNoViewer, ToastType::failed);
        co_await export_file::saveCopyAs(*path.value, kSaveTitle, kPdfFilter);
    }
}

QCoro::Task<> InvoicePdfActionsHost::handleEmailInvoice(InvoiceModel invoice, InvoiceBusy busy)
{
    const QPointer<QWidget> host = m_host;
    // Comes before busy(true), so closing the sheet without a choice leaves the tile as it was.
    const std::optional<Template> chosen = co_await InvoiceTemplateSheet::show();
    if (!chosen || !host)
        co_return;
    busy(true);
    const Result<QString> path = co_await m_files.ensurePdf(invoice);
    if (!host)
        co_return;
    if (!path.ok()) {
        qCDebug(lcApp).noquote() << "Invoice e-mail: no PDF:" << path.error;
        customSnackBar(QStringLiteral("Failed to send email. Please try again."), ToastType::failed);
        busy(false);
        co_return;
    }
    // One draft serves both routes below: the composer that takes an attachment and the plain
    // mailto: link.
    const invoice_pdf::EmailDraft draft = invoice_pdf::emailDraft(invoice, *chosen);
    const desktop_hand_off::Outcome composed
        = co_await desktop_hand_off::composeWithAttachment({ draft.to, draft.subject, draft.body, *path.value });
    if (!host)
        co_return;
    // Opened and failed are settled here; any other outcome goes on to the mailto: link, and only
    // if that fails too is there said to be no mail program.
    if (composed == desktop_hand_off::Outcome::opened) {
        customSnackBar(QStringLiteral("Opened your e-mail program with the PDF attached."), ToastType::success);
    } else if (composed == desktop_hand_off::Outcome::failed) {
        // The composer answered that it opened nothing: said so, and the PDF
        // offered to keep and send by hand.
        customSnackBar(kComposerFailed, ToastType::failed);
        busy(false);
        co_await export_file::saveCopyAs(*path.value, kSaveTitle, kPdfFilter);
        co_return;
    } else if (LinkLauncher::composeEmail(draft.to, draft.subject, draft.body)) {
        // No composer takes an attachment: the message went as a mailto: link
        // and the PDF's folder opens beside it, to attach by hand.
        const bool folderOpened = co_await desktop_hand_off::openLocal(QFileInfo(*path.value).absolutePath());
        if (!host)
            co_return;
        if (!folderOpened) {
            customSnackBar(
                QStringLiteral("Opened your e-mail program; save the PDF to attach it."), ToastType::warning);
            busy(false);
            co_await export_file::saveCopyAs(*path.value, kSaveTitle, kPdfFilter);
            co_return;
        }
        customSnackBar(QStringLiteral("Opened your e-mail program; attach the PDF from the folder that opened."),
            ToastType::warning);
    } else {
        // No mail program at all: said so, and the PDF offered to keep and send by hand.
        customSnackBar(QStringLiteral("No e-mail program is set up on this computer."), ToastType::failed);
        // Has to be called before `busy` is moved into savePdf(), which turns it on again for its
        // own run.
        busy(false);
        co_await savePdf(
            std::move(invoice), std::move(busy), QStringLiteral("No e-mail program is set up on this computer. "));
        // Returns here because `busy` has been moved from; the call at the end of the function
        // must not be reached with it.
        co_return;
    }
    // Reached when a composer opened with the attachment, or when the mail link and the folder
    // both opened.
    busy(false);
}

// ---- The template sheet ----------------------------------------------------------------

InvoiceTemplateSheet::InvoiceTemplateSheet(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("invoiceTemplateSheet"));
    auto* v = box::column(this, QMargins(20, 20, 20, 12), 6);
    v->addWidget(profile::label(QStringLiteral("Select Email Template"), 17, 700, tokens::kTextPrimarySlate, this));
    v->addWidget(profile::label(
        QStringLiteral("Choose a template to pre-fill subject and body."), 13, 400, tokens::kSecondaryGrey, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    m_body = box::column(inner, QMargins(0, 8, 0, 8), 0);
    // A placeholder until the templates arrive; load() removes it together with the stretch below.
    auto* spinner = new CircularProgress(28, tokens::color(tokens::kBrandBlue), inner);
    m_body->addWidget(spinner, 0, Qt::AlignCenter);
    m_body->addStretch(1);
    scroll->setWidget(inner);
    v->addWidget(scroll, 1);
    useThinScrollBars(this);
    // Started last because load() runs at once up to its first wait, and could go on to fill
    // m_body before the constructor returns.
    QCoro::connect(load(), this, [] {});
}

QCoro::Task<> InvoiceTemplateSheet::load()
{
    const QPointer<InvoiceTemplateSheet> self(this);
    const Result<QList<Template>> r = co_await invoice_pdf::emailTemplates();
    if (!self)
        co_return;
    // Clears the spinner and the stretch. The stretch has no widget, so only its layout item is
    // deleted.
    while (QLayoutItem* item = m_body->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Safe to capture `this` only because it is called after the `self` test with no further wait
    // in between.
    const auto centred = [this](const QString& text) {
        QLabel* l = profile::label(text, 14, 400, tokens::kSecondaryGrey, this);
        l->setObjectName(QStringLiteral("invoiceTemplateNotice"));
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumHeight(120);
        m_body->addWidget(l);
    };
    // Shows one of three things: the error text, a notice for an empty list, or the rows. The
    // order matters, as the value is read only after ok().
    if (!r.ok()) {
        centred(r.error);
    } else if (r.value->isEmpty()) {
        centred(QStringLiteral("No email templates found."));
    } else {
        for (qsizetype i = 0; i < r.value->size(); ++i) {
            // Rules go between rows only, so three templates get two.
            if (i > 0)
                m_body->addWidget(profile::rule(tokens::kBorderGrey));
            m_body->addWidget(row(r.value->at(i)));
        }
    }
    // Put back because the clearing loop removed the first one; it keeps a short list at the top.
    m_body->addStretch(1);
}

QWidget* InvoiceTemplateSheet::row(const Template& t)
{
    auto* w = new InvoiceTemplateRow(t, this);
    auto* h = box::row(w, QMargins(4, 10, 4, 10), 12);
    // An empty label serves as the icon's disc: 36 px wide with a corner radius of 18 makes a
    // circle, and the 18 px glyph is centred at (36 - 18) / 2 = 9.
    QLabel* icon = profile::boxedLabel(QString(), 1, 400, tokens::kBrandBlue,
        DtCardLook { tokens::color(tokens::kBrandBlueWash), Qt::transparent, 18 }, QMargins(), w);
    icon->setFixedSize(36, 36);
    auto* glyph = profile::icon(QStringLiteral("description"), 18, tokens::kBrandBlue, icon);
    glyph->move(9, 9);
    h->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    QLabel* name = profile::label(t.templateName, 14, 700, tokens::kTextPrimarySlate, w);
    name->setObjectName(QStringLiteral("invoiceTemplateName"));
    profile::elide(name);
    texts->addWidget(name);
    // Subject and body are optional; an absent or empty one adds no line, so a row may show the
    // name alone.
    if (t.templateSubject && !t.templateSubject->isEmpty())
        texts->addWidget(invoiceTemplatePreview(*t.templateSubject, 12, tokens::kBrandBlue, 1, w));
    if (t.templateBody && !t.templateBody->isEmpty()) {
        QLabel* body = invoiceTemplatePreview(*t.templateBody, 12, tokens::kSecondaryGrey, 2, w);
        body->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px; padding: 4px 6px;")
                                .arg(tokens::css(tokens::kQuietFill)));
        texts->addWidget(body);
    }
    h->addLayout(texts, 1);
    h->addWidget(profile::icon(QStringLiteral("chevron_right"), 20, tokens::kSecondaryGrey, w));
    // Done once all children exist, so a click on any of them is delivered to the row, whose
    // release handler closes the sheet.
    for (QWidget* child : w->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    return w;
}

// Opens the sheet and waits for its route to close. An empty result means no template was chosen,
// or the sheet could not be opened.
QCoro::Task<std::optional<Template>> InvoiceTemplateSheet::show()
{
    BottomSheetOptions options;
    // Takes 65 % of the overlay's height: 520 px for a host of 800. With no host the default
    // height in the options stays.
    if (OverlayHost* host = OverlayHost::instance())
        options.height = int(host->height() * 0.65);
    BottomSheetFrame* frame = BottomSheetFrame::open(new InvoiceTemplateSheet, options);
    DtOverlayRoute* route = frame ? frame->route() : nullptr;
    if (!route)
        co_return std::nullopt;
    co_return routeResultAs<Template>(co_await route->result());
}
