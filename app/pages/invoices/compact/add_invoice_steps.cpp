// The add-invoice screen's steps: Invoice Details, Line Items (with the
// product picker) and Review & Send, rebuilt as the step changes.

#include "pages/invoices/compact/add_invoice_screen.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/picker/picker_page.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/add_invoice_controller.h"
#include "pages/invoices/compact/add_invoice_screen_private.h"
#include "pages/invoices/compact/invoice_card_look.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A field caption; " *" in red after a required one.
QLabel* addInvoiceLabel(const QString& text, bool required, QWidget* parent)
{
    // The label starts empty because its text goes in as rich text below. That is why the caption
    // is HTML-escaped first: a caption holding "&" or "<" would otherwise be read as markup, while
    // the red star has to stay markup.
    QLabel* l = profile::label(QString(), 12, 600, tokens::kTextPrimarySlate, parent);
    l->setTextFormat(Qt::RichText);
    l->setText(text.toHtmlEscaped()
        + (required ? QStringLiteral(" <span style=\"color:%1\">*</span>").arg(tokens::css(tokens::kDangerRed))
                    : QString()));
    return l;
}

// Gives the single-line fields one look: a grey border that turns brand blue on focus and a 40
// pixel minimum height. It does no binding; the caller names the field and ties it to a
// controller.
QLineEdit* addInvoiceEdit(const QString& hint, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setPlaceholderText(hint);
    e->setMinimumHeight(40);
    e->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; padding: 0 10px; "
                                    "background: white; font-size: 13px; } QLineEdit:focus { border-color: %2; }")
                         .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kBrandBlue)));
    return e;
}

// Builds a multi-line field tied to a controller in one direction. The controller's text is copied
// in once, and after that edits flow from the field to the controller; a later change to the
// controller from elsewhere does not reach this widget. `bound` must not be null, because its text
// is read straight away.
QPlainTextEdit* addInvoiceArea(const QString& hint, int lines, TextEditingController* bound, QWidget* parent)
{
    auto* e = new QPlainTextEdit(parent);
    e->setPlaceholderText(hint);
    // The height is fixed from the wanted number of lines plus 20 pixels for border and padding.
    // With a line spacing of 16, four lines give 16 * 4 + 20 = 84 pixels; longer text scrolls
    // inside the field.
    e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 20);
    e->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 8px; padding: 4px 6px; "
                                    "background: white; font-size: 13px; } QPlainTextEdit:focus { border-color: %2; }")
                         .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kBrandBlue)));
    // The text is set before textChanged is connected, so filling the field does not write back to
    // the controller.
    e->setPlainText(bound->text());
    // The controller can be destroyed while the field still exists, so the handler holds a guarded
    // pointer and does nothing once it is null.
    QPointer<TextEditingController> alive(bound);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, alive] {
        // Comparing first avoids setting the controller to a text it already has, which would
        // announce a change where there was none.
        if (alive && alive->text() != e->toPlainText())
            alive->setText(e->toPlainText(), true);
    });
    return e;
}

// Keeps only the leading run of digits with at most one decimal point
// (a pasted "1.2.3" keeps "1.2"), or of digits alone.
void addInvoiceNumberFilter(QLineEdit* edit, bool decimal)
{
    // textEdited fires for the user's typing and pasting but not for setText, so filling a field
    // from code does not pass through this filter.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, decimal](const QString& text) {
        // Both patterns can match an empty run, so there is always a match and captured(0) is at
        // worst an empty string. For decimals "12a.5" keeps "12", ".5" stays whole and "abc"
        // becomes empty; for whole numbers "3.5" keeps "3".
        static const QRegularExpression decimalRun(QStringLiteral("^\\d*\\.?\\d*"));
        static const QRegularExpression digitRun(QStringLiteral("^\\d*"));
        const QString kept = (decimal ? decimalRun : digitRun).match(text).captured(0);
        if (kept != text) {
            edit->setText(kept);
            // setText does not emit textEdited, so the signal is sent by hand to let the other
            // listeners hear the corrected text. This handler runs again as well, but the kept
            // text matches itself completely, so the second pass changes nothing and the recursion
            // ends there.
            Q_EMIT edit->textEdited(kept);
        }
    });
}

// Falls back to "$" while no currency is chosen, so amounts can be drawn before one is selected.
QString addInvoiceSymbol(const AddInvoiceController* c)
{
    return c->selectedCurrency.peek() ? c->selectedCurrency.peek()->symbol : QStringLiteral("$");
}

// Takes the first letter of the first and last words, in capitals: "ann marie lee" gives "AL" and
// "ann" gives "A". A blank name gives an empty string.
QString addInvoiceInitials(const QString& name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return {};
    // The name is already trimmed, so the first and last parts are not empty even when several
    // spaces separate the words; the empty parts such spaces produce lie in between and are not
    // used.
    const QStringList parts = t.split(u' ');
    const QString out = parts.size() == 1 ? parts.first().left(1) : parts.first().left(1) + parts.last().left(1);
    return out.toUpper();
}

// Month and day are padded to two digits, so 5 March 2024 reads "03/05/2024". The time of day is
// dropped.
QString addInvoiceMonthDayYear(const QDateTime& value)
{
    const QDate d = value.date();
    return QStringLiteral("%1/%2/%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

QWidget* addInvoiceAvatar(const QString& name, const QString& picture, QWidget* parent)
{
    CircularCommonWidget::Options o;
    o.radius = 18;
    o.name = addInvoiceInitials(name);
    o.profilePictureUrl = picture;
    return new CircularCommonWidget(o, parent);
}

// Trimming the joined text means a missing first or last name leaves no stray space at either end.
QString addInvoicePersonName(const QString& first, const QString& last)
{
    return QString(first + QStringLiteral(" ") + last).trimmed();
}

} // namespace

// ---- The steps --------------------------------------------------------------------------------

namespace {

// Builds the Invoice Details page from the controller's values at this moment. The client,
// currency and date texts are plain labels that do not follow later changes, so a new choice shows
// once the page is built again. The page has no parent; the caller must give it an owner, which
// rebuildStep does by placing it in the scroll area.
QWidget* addInvoiceDetailsStep(AddInvoiceController* c)
{
    // The callbacks below run on later taps or when a picker finishes, by which time the
    // controller may be gone. Each of them checks this guarded pointer instead of keeping the raw
    // one.
    QPointer<AddInvoiceController> guard(c);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("invoiceDetailsStep"));
    auto* v = box::column(page, QMargins(16, 8, 16, 16), 12);

    // Bill To.
    QWidget* billCard = invoice_card::card(page);
    auto* bv = invoice_card::column(billCard, 8);
    bv->addWidget(addInvoiceLabel(QStringLiteral("Bill To"), true, billCard));
    auto* bill = new AddInvoiceTapBox(
        [guard] {
            if (!guard)
                return;
            AddInvoiceController* c = guard;
            // The client type is read at the moment of the tap and decides which picker opens:
            // "lead" for leads, "deal" for deals and any other value for contacts. The three
            // branches follow the same pattern and differ in the model, its texts and its fetch
            // call.
            const QString type = c->clientType;
            UnifiedPickerOptions<Lead> lo;
            if (type == u"lead") {
                lo.confirmButtonText = QStringLiteral("Select");
                lo.searchHint = QStringLiteral("Search leads...");
                lo.displaySubtitle = [](const Lead& l) { return std::optional<QString>(l.email); };
                lo.avatarBuilder = [](const Lead& l, QWidget* parent) {
                    return addInvoiceAvatar(addInvoicePersonName(l.name, l.lastName), QString(), parent);
                };
                // The confirm handler receives the whole chosen objects, so the email, id and name
                // can be stored without another fetch. An empty choice leaves the present client
                // as it is, and the check also protects the calls to first().
                lo.onConfirmItems = [guard](QList<Lead> chosen) -> QCoro::Task<PickerOutcome> {
                    if (guard && !chosen.isEmpty())
                        guard->selectEntity(chosen.first().email, chosen.first().id,
                            addInvoicePersonName(chosen.first().name, chosen.first().lastName));
                    co_return std::nullopt;
                };
                // The result of the sheet is not used here, hence the empty callback: the
                // selection has already been passed on by onConfirmItems. For the same reason the
                // id-based handler in the argument list just returns nullopt. The controller
                // serves as the context that ties the callback to its lifetime.
                QCoro::connect(
                    UnifiedPickerBottomSheet::show<Lead>(
                        [](const Lead& l) { return addInvoicePersonName(l.name, l.lastName); },
                        [](qint64 page, QString search) {
                            // fetchLeads is called on the class and not on an instance, so paging
                            // and searching do not need the guard. The deal and contact pickers do
                            // the same.
                            return pickerPageOf<Lead>(AddInvoiceController::fetchLeads(int(page), std::move(search)));
                        },
                        [](const Lead& l) { return l.id; }, false,
                        [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; }, c->sheetTitle(),
                        lo),
                    c, [] {});
            } else if (type == u"deal") {
                UnifiedPickerOptions<DealModel> o;
                o.confirmButtonText = QStringLiteral("Select");
                o.searchHint = QStringLiteral("Search deals...");
                // A deal's subtitle is the name of its contact, and a deal without contact data
                // gets no subtitle at all.
                o.displaySubtitle = [](const DealModel& m) {
                    return m.contactData ? std::optional<QString>(m.contactData->name) : std::nullopt;
                };
                o.avatarBuilder = [](const DealModel& m, QWidget* parent) {
                    return addInvoiceAvatar(m.dealName, QString(), parent);
                };
                // A deal goes through the same selectEntity call as a lead or contact, with the
                // deal's own name as the client name and its email worked out by the controller's
                // dealEmail.
                o.onConfirmItems = [guard](QList<DealModel> chosen) -> QCoro::Task<PickerOutcome> {
                    if (guard && !chosen.isEmpty())
                        guard->selectEntity(AddInvoiceController::dealEmail(chosen.first()), chosen.first().id,
                            chosen.first().dealName);
                    co_return std::nullopt;
                };
                QCoro::connect(UnifiedPickerBottomSheet::show<DealModel>([](const DealModel& m) { return m.dealName; },
                                   [](qint64 page, QString search) {
                                       return pickerPageOf<DealModel>(
                                           AddInvoiceController::fetchDeals(int(page), std::move(search)));
                                   },
                                   [](const DealModel& m) { return m.id; }, false,
                                   [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; },
                                   c->sheetTitle(), o),
                    c, [] {});
            } else {
                UnifiedPickerOptions<ContactData> o;
                o.confirmButtonText = QStringLiteral("Select");
                o.searchHint = QStringLiteral("Search contacts...");
                o.displaySubtitle = [](const ContactData& m) { return std::optional<QString>(m.email); };
                // Contacts are the one client kind here that passes a picture to the avatar; leads
                // and deals pass an empty string and supply just a name for the initials.
                o.avatarBuilder = [](const ContactData& m, QWidget* parent) {
                    return addInvoiceAvatar(addInvoicePersonName(m.name, m.lastName), m.profilePicture, parent);
                };
                o.onConfirmItems = [guard](QList<ContactData> chosen) -> QCoro::Task<PickerOutcome> {
                    if (guard && !chosen.isEmpty())
                        guard->selectEntity(chosen.first().email, chosen.first().id,
                            addInvoicePersonName(chosen.first().name, chosen.first().lastName));
                    co_return std::nullopt;
                };
                QCoro::connect(UnifiedPickerBottomSheet::show<ContactData>(
                                   [](const ContactData& m) { return addInvoicePersonName(m.name, m.lastName); },
                                   [](qint64 page, QString search) {
                                       return pickerPageOf<ContactData>(
                                           AddInvoiceController::fetchContacts(int(page), std::move(search)));
                                   },
                                   [](const ContactData& m) { return m.id; }, false,
                                   [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; },
                                   c->sheetTitle(), o),
                    c, [] {});
            }
        },
        billCard);
    bill->setObjectName(QStringLiteral("invoiceBillTo"));
    auto* bh = box::row(bill, QMargins(12, 0, 8, 0));
    // The test is whether a name is set, not whether it has any text. A set name is drawn with a
    // clear button beside it; otherwise the box shows a hint and an arrow.
    if (c->selectedEntityName.peek()) {
        QLabel* name = profile::label(*c->selectedEntityName.peek(), 14, 600, tokens::kTextPrimarySlate, bill);
        name->setObjectName(QStringLiteral("invoiceBillToName"));
        profile::elide(name);
        bh->addWidget(name, 1);
        auto* clear = new QToolButton(bill);
        clear->setObjectName(QStringLiteral("invoiceBillToClear"));
        clear->setAutoRaise(true);
        clear->setText(QStringLiteral("✕"));
        clear->setCursor(Qt::PointingHandCursor);
        // The clear button keeps its own mouse events, so pressing it removes the client. Tapping
        // elsewhere in the box is what opens the picker.
        QObject::connect(clear, &QToolButton::clicked, bill, [guard] {
            if (guard)
                guard->clearEntity();
        });
        bh->addWidget(clear);
    } else {
        QLabel* hint
            = profile::label(QStringLiteral("Select ") + c->fieldLabel(), 14, 400, tokens::kSecondaryGrey, bill);
        hint->setObjectName(QStringLiteral("invoiceBillToHint"));
        // The hint and the arrow let mouse events through, so a tap on either one lands on the box
        // beneath and opens the picker.
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        bh->addWidget(hint, 1);
        QLabel* arrow = profile::icon(QStringLiteral("keyboard_arrow_down"), 20, tokens::kSecondaryGrey, bill);
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        bh->addWidget(arrow);
    }
    bv->addWidget(bill);
    v->addWidget(billCard);

    // Invoice details.
    QWidget* card = invoice_card::card(page);
    auto* cv = invoice_card::column(card, 8);
    cv->addWidget(profile::label(QStringLiteral("Invoice Details"), 15, 700, tokens::kTextPrimarySlate, card));
    auto* row1 = new QHBoxLayout;
    row1->setSpacing(10);
    auto* numberCol = new QVBoxLayout;
    numberCol->addWidget(addInvoiceLabel(QStringLiteral("Invoice Number"), true, card));
    // "Loading..." is a placeholder, so it is visible for as long as the number is empty,
    // including after the user has deleted the text.
    QLineEdit* number = addInvoiceEdit(QStringLiteral("Loading..."), card);
    number->setObjectName(QStringLiteral("invoiceNumberField"));
    dt::bindText(number, &c->invoiceNumberController);
    numberCol->addWidget(number);
    row1->addLayout(numberCol, 1);
    auto* currencyCol = new QVBoxLayout;
    currencyCol->addWidget(addInvoiceLabel(QStringLiteral("Currency"), true, card));
    auto* currency = new AddInvoiceTapBox(
        [guard] {
            if (!guard)
                return;
            UnifiedPickerOptions<CurrencyModel> o;
            o.confirmButtonText = QStringLiteral("Select");
            o.searchHint = QStringLiteral("Search currency...");
            // Follows the client pickers: the first chosen currency is handed to the controller,
            // and an empty choice changes nothing.
            o.onConfirmItems = [guard](QList<CurrencyModel> chosen) -> QCoro::Task<PickerOutcome> {
                if (guard && !chosen.isEmpty())
                    guard->selectCurrency(chosen.first());
                co_return std::nullopt;
            };
            QCoro::connect(
                UnifiedPickerBottomSheet::show<CurrencyModel>([](const CurrencyModel& m) { return m.displayLabel(); },
                    [guard](qint64 page, QString search) -> QCoro::Task<PickerPage<CurrencyModel>> {
                        // Unlike the client lists, the currencies come from the controller
                        // instance. If it is gone, the picker gets a page with no rows. The search
                        // text is trimmed, so a search of just spaces counts as no search text.
                        PickerPage<CurrencyModel> p;
                        if (guard)
                            p.rows = guard->fetchCurrenciesForPicker(int(page), search.trimmed());
                        co_return p;
                    },
                    [](const CurrencyModel& m) { return m.id; }, false,
                    [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; },
                    QStringLiteral("Select Currency"), o),
                guard.data(), [] {});
        },
        card);
    currency->setObjectName(QStringLiteral("invoiceCurrencyField"));
    auto* ch = box::row(currency, QMargins(10, 0, 6, 0));
    // Shows the currency's full label, or a grey prompt when none is chosen. The Review step
    // prints just the code instead.
    QLabel* cl = c->selectedCurrency.peek()
        ? profile::label(c->selectedCurrency.peek()->displayLabel(), 13, 500, tokens::kTextPrimarySlate, currency)
        : profile::label(QStringLiteral("Select currency"), 13, 400, tokens::kSecondaryGrey, currency);
    cl->setObjectName(QStringLiteral("invoiceCurrencyText"));
    cl->setMinimumWidth(40);
    profile::elide(cl);
    ch->addWidget(cl, 1);
    ch->addWidget(profile::icon(QStringLiteral("keyboard_arrow_down"), 20, tokens::kSecondaryGrey, currency));
    // This has to come after the text and arrow are in place, since it covers just the children
    // that exist now. It makes a tap anywhere in the field reach the box; a child added later
    // would need the attribute set separately.
    for (QWidget* child : currency->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    currencyCol->addWidget(currency);
    row1->addLayout(currencyCol, 1);
    cv->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->setSpacing(10);
    // The first pass builds the invoice date and the second the due date. They share everything
    // but the caption, the object name, the earliest allowed day and the setter that gets the
    // result.
    for (int which = 0; which < 2; ++which) {
        auto* col = new QVBoxLayout;
        const bool issue = which == 0;
        col->addWidget(
            addInvoiceLabel(issue ? QStringLiteral("Invoice Date") : QStringLiteral("Due Date"), true, card));
        auto* box = new AddInvoiceTapBox(
            [guard, issue] {
                if (!guard)
                    return;
                // The due date cannot be picked earlier than the invoice date, which is read at
                // the tap so that the current value counts. The invoice date itself can go back to
                // 1 January 2020.
                const QDate first = issue ? QDate(2020, 1, 1) : guard->invoiceDate.peek().date();
                const QDate initial = (issue ? guard->invoiceDate.peek() : guard->dueDate.peek()).date();
                // The starting day is raised to the earliest allowed one when it lies before it.
                // With an invoice date of 10 March and a due date of 1 March, the due date picker
                // opens on 10 March. Both pickers end at 1 January 2100.
                QCoro::connect(showAppDatePicker(first, std::max(first, initial), QDate(2100, 1, 1)), guard.data(),
                    [guard, issue](std::optional<QDate> picked) {
                        // No picked date means the dialog was closed without a choice, and the
                        // stored date stays as it was.
                        if (!guard || !picked)
                            return;
                        // The chosen day is stored as midnight local time, so the two dates carry
                        // no time of day from this screen.
                        const QDateTime at(*picked, QTime(0, 0));
                        if (issue)
                            guard->setInvoiceDate(at);
                        else
                            guard->setDueDate(at);
                    });
            },
            card);
        box->setObjectName(issue ? QStringLiteral("invoiceDateField") : QStringLiteral("invoiceDueField"));
        auto* h = box::row(box, QMargins(10, 0, 8, 0));
        QLabel* t = profile::label(addInvoiceMonthDayYear(issue ? c->invoiceDate.peek() : c->dueDate.peek()), 13, 500,
            tokens::kTextPrimarySlate, box);
        // Both date boxes give their text this same object name, so a lookup has to start from the
        // box, whose own name tells the two apart.
        t->setObjectName(QStringLiteral("invoiceDateText"));
        h->addWidget(t, 1);
        h->addWidget(profile::icon(QStringLiteral("calendar_today"), 16, tokens::kSecondaryGrey, box));
        // As with the currency field, the children are made transparent to the mouse once they are
        // all added, so the whole box can be tapped.
        for (QWidget* child : box->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(box);
        row2->addLayout(col, 1);
    }
    cv->addLayout(row2);
    cv->addWidget(addInvoiceLabel(QStringLiteral("Internal Notes"), false, card));
    QPlainTextEdit* notes = addInvoiceArea(QStringLiteral("Add any internal notes..."), 4, &c->notesController, card);
    notes->setObjectName(QStringLiteral("invoiceNotesField"));
    cv->addWidget(notes);
    v->addWidget(card);
    v->addStretch(1);
    return page;
}

// Builds the read-only summary of what the first two steps hold, from the controller's values at
// this moment. The Edit buttons change nothing themselves; they report the step to go back to
// through onEditStep, 0 for the details and 1 for the line items.
QWidget* addInvoiceReviewStep(AddInvoiceController* c, const std::function<void(int)>& onEditStep)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("invoiceReviewStep"));
    auto* outer = box::column(page, QMargins(16, 8, 16, 16));
    QWidget* card = invoice_card::card(page);
    auto* v = invoice_card::column(card, 10);
    const QString sign = addInvoiceSymbol(c);
    // Captures by reference because it is called just while this function runs. The click handler
    // inside it runs much later, so it copies the step number and the callback instead.
    const auto header = [&](const QString& title, int step, const char* name) {
        auto* h = new QHBoxLayout;
        h->addWidget(profile::label(title, 12, 700, tokens::kSecondaryGrey, card));
        h->addStretch(1);
        auto* edit = new QPushButton(QStringLiteral("Edit"), card);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; font-size: 13px; }")
                .arg(tokens::css(tokens::kBrandBlue)));
        QObject::connect(edit, &QPushButton::clicked, card, [onEditStep, step] { onEditStep(step); });
        h->addWidget(edit);
        v->addLayout(h);
    };
    header(QStringLiteral("BILLED TO"), 0, "reviewEditClient");
    auto* who = new QHBoxLayout;
    // With no client selected the name is an empty string, which gives an empty name label and a
    // circle without initials.
    const QString name = c->selectedEntityName.peek().value_or(QString());
    // The circle is made without a parent; Qt gives it one when its row is added to the card's
    // column below.
    who->addWidget(profile::initialsCircle(addInvoiceInitials(name), 40, tokens::kSuccessGreen, tokens::kSuccessGreen));
    auto* whoTexts = new QVBoxLayout;
    QLabel* nameLabel = profile::label(name, 14, 700, tokens::kTextPrimarySlate, card);
    nameLabel->setObjectName(QStringLiteral("reviewClientName"));
    profile::elide(nameLabel);
    whoTexts->addWidget(nameLabel);
    const std::optional<QString> email = c->selectedEntityEmail.peek();
    QLabel* mail
        = profile::label(email ? *email : QStringLiteral("No email provided"), 12, 400, tokens::kSecondaryGrey, card);
    mail->setObjectName(QStringLiteral("reviewClientEmail"));
    profile::elide(mail);
    whoTexts->addWidget(mail);
    who->addLayout(whoTexts, 1);
    v->addLayout(who);
    v->addWidget(profile::rule(tokens::kBorderGrey));

    header(QStringLiteral("INVOICE INFO"), 0, "reviewEditInfo");
    // Returns a caption and value column that belongs to no layout yet, so each call must be
    // followed by an addLayout that takes ownership of it.
    const auto info = [&](const QString& caption, const QString& value, const char* name) {
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(profile::label(caption, 11, 500, tokens::kSecondaryGrey, card));
        QLabel* l = profile::label(value, 13, 600, tokens::kTextPrimarySlate, card);
        l->setObjectName(QString::fromLatin1(name));
        profile::elide(l);
        col->addWidget(l);
        return col;
    };
    auto* r1 = new QHBoxLayout;
    r1->addLayout(info(QStringLiteral("Invoice Number"), c->invoiceNumberController.text(), "reviewNumber"), 1);
    r1->addLayout(info(QStringLiteral("Currency"),
                      c->selectedCurrency.peek() ? c->selectedCurrency.peek()->code : QString(), "reviewCurrency"),
        1);
    v->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    r2->addLayout(
        info(QStringLiteral("Issue Date"), invoice_format::shortDate(c->invoiceDate.peek().date()), "reviewIssue"), 1);
    r2->addLayout(
        info(QStringLiteral("Due Date"), invoice_format::shortDate(c->dueDate.peek().date()), "reviewDue"), 1);
    v->addLayout(r2);
    v->addWidget(profile::rule(tokens::kBorderGrey));

    header(
        QStringLiteral("ITEMS (") + QString::number(c->lineItems.size()) + QStringLiteral(")"), 1, "reviewEditItems");
    // Quantity and price are read again from the text in the line's controllers, the same ones the
    // Line Items fields write to, so the summary shows what was last typed. The total comes from
    // getLineTotal and is not the product of the two printed numbers worked out here.
    for (const InvoiceLineItemInput* line : c->lineItems.peek()) {
        auto* h = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* pn = profile::label(line->product.name, 13, 700, tokens::kTextPrimarySlate, card);
        profile::elide(pn);
        texts->addWidget(pn);
        QLabel* qty = profile::label(QStringLiteral("Qty ")
                + QString::number(AddInvoiceController::wholeNumber(line->quantityController.text()))
                + QStringLiteral(" × ")
                + invoice_format::money(sign, AddInvoiceController::decimalNumber(line->unitPriceController.text())),
            12, 400, tokens::kSecondaryGrey, card);
        qty->setObjectName(QStringLiteral("reviewLineQty"));
        texts->addWidget(qty);
        h->addLayout(texts, 1);
        QLabel* total = profile::label(
            invoice_format::money(sign, c->getLineTotal(line)), 13, 700, tokens::kTextPrimarySlate, card);
        total->setObjectName(QStringLiteral("reviewLineTotal"));
        h->addWidget(total, 0, Qt::AlignTop);
        v->addLayout(h);
    }
    outer->addWidget(card);
    outer->addStretch(1);
    return page;
}

} // namespace

// Brings the scroll area in line with the current step in one of two ways. On the Line Items step
// with an unchanged set of lines it rewrites the total labels in place; otherwise it builds a new
// page and swaps it in. Without a controller it leaves the screen as it is.
void AddInvoiceScreen::rebuildStep()
{
    AddInvoiceController* c = d->c;
    if (!c)
        return;
    if (d->step == 1) {
        // Typing in a line refreshes the list: only the totals follow, the
        // fields stay where the user types.
        if (!d->drawnLines.isEmpty() && d->drawnLines == c->lineItems.peek() && d->stepView) {
            // Getting here means the controller holds the very same line objects in the same order
            // as the drawn ones, so each line pointer kept in lineTotals is still in its list.
            // Adding, removing or reordering a line makes the lists differ and leads to a full
            // build, which creates the cards anew.
            const QString sign = addInvoiceSymbol(c);
            for (const auto& [line, label] : std::as_const(d->lineTotals))
                label->setText(invoice_format::money(sign, c->getLineTotal(line)));
            if (d->totalItems)
                d->totalItems->setText(QString::number(c->totalItems()));
            if (d->subtotal)
                d->subtotal->setText(invoice_format::money(sign, c->calculateTotalAmount()));
            return;
        }
    }
    // Read before the old page is taken out, because replacing the widget resets the scroll
    // position.
    const int scrollAt = d->scroll->verticalScrollBar() ? d->scroll->verticalScrollBar()->value() : 0;
    QWidget* view = nullptr;
    // These point at labels inside the page about to be replaced, so they are dropped before it
    // goes. lineItemsView fills them again; the other two steps leave them empty.
    d->lineTotals.clear();
    d->totalItems = nullptr;
    d->subtotal = nullptr;
    if (d->step == 0) {
        view = addInvoiceDetailsStep(c);
    } else if (d->step == 2) {
        // The step change is queued, so it runs after the Edit button's click has been fully
        // handled. The button sits on the page that the change replaces. The screen is checked
        // both at the click and when the queued call runs, as it may close in between.
        const QPointer<AddInvoiceScreen> self(this);
        view = addInvoiceReviewStep(c, [self](int step) {
            if (self)
                QMetaObject::invokeMethod(
                    self,
                    [self, step] {
                        if (self)
                            self->setStep(step);
                    },
                    Qt::QueuedConnection);
        });
    } else {
        // Any step other than 0 and 2 ends up here, so a newly added step needs its own branch
        // above.
        view = lineItemsView();
    }
    // setWidget deletes the widget it replaces at once. Taking the old page out first and using
    // deleteLater keeps it alive until control is back in the event loop, which matters when the
    // rebuild was set off by a button on that very page, such as a line's remove button. On the
    // first build there is no old page.
    QWidget* old = d->scroll->takeWidget();
    d->scroll->setWidget(view);
    if (old)
        old->deleteLater();
    d->stepView = view;
    // Puts the list back where the user was after a line is added or removed. The scroll bar
    // limits the value to its range, so a shorter page cannot be scrolled past its end.
    if (d->step == 1 && d->scroll->verticalScrollBar())
        d->scroll->verticalScrollBar()->setValue(scrollAt);
}

// Opens the catalog with the present lines' products already selected and lets the user pick
// several. The outcome goes to the controller; this method draws nothing itself.
void AddInvoiceScreen::openProductPicker()
{
    QPointer<AddInvoiceController> guard = d->c;
    if (!guard)
        return;
    UnifiedPickerOptions<ProductCatalogModel> o;
    o.confirmButtonText = QStringLiteral("Add Selected");
    o.searchHint = QStringLiteral("Search products...");
    // A product's price is shown with the product's own currency symbol, which may differ from the
    // one chosen for the invoice.
    o.displaySubtitle = [](const ProductCatalogModel& p) {
        return std::optional<QString>(invoice_format::money(p.currency.symbol, p.price));
    };
    // Ids and products are appended together so that the two lists stay the same length and in the
    // same order.
    for (const InvoiceLineItemInput* line : guard->lineItems.peek()) {
        o.initialSelectedIds.append(line->product.id);
        o.initialSelectedItems.append(line->product);
    }
    // The whole chosen list is passed on, even when it is empty. The client and currency pickers
    // behave differently: they take the first item and ignore an empty choice.
    o.onConfirmItems = [guard](QList<ProductCatalogModel> chosen) -> QCoro::Task<PickerOutcome> {
        if (guard)
            guard->updateSelectedProducts(chosen);
        co_return std::nullopt;
    };
    QCoro::connect(
        UnifiedPickerBottomSheet::show<ProductCatalogModel>([](const ProductCatalogModel& p) { return p.name; },
            [guard](qint64 page, QString search) -> QCoro::Task<PickerPage<ProductCatalogModel>> {
                PickerPage<ProductCatalogModel> p;
                if (guard)
                    p.rows = guard->fetchProductsForPicker(int(page), search.trimmed());
                co_return p;
            },
            [](const ProductCatalogModel& p) { return p.id; }, true,
            [](QList<qint64>) -> QCoro::Task<PickerOutcome> { co_return std::nullopt; },
            QStringLiteral("Select Products"), o),
        this, [] {});
}

// Builds the Line Items page and records the labels that rebuildStep later updates in place. It
// expects a live controller and an already emptied lineTotals, since it uses the first unchecked
// and appends to the second; rebuildStep sees to both. The returned page has no parent.
QWidget* AddInvoiceScreen::lineItemsView()
{
    AddInvoiceController* c = d->c;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("lineItemsStep"));
    auto* v = box::column(page, QMargins(16, 8, 16, 16), 10);
    // Remembers which lines this page was drawn for, so that rebuildStep can tell typing in a
    // field from a change to the list. It is set before the empty case returns, so an empty list
    // is recorded too, and that never qualifies for the in-place update.
    d->drawnLines = c->lineItems.peek();
    const QString sign = addInvoiceSymbol(c);
    // With no lines the page is a single card with an Add Products button. It has no totals, so
    // the label pointers stay cleared.
    if (c->lineItems.peek().isEmpty()) {
        QWidget* card = invoice_card::card(page);
        card->setObjectName(QStringLiteral("noProductsCard"));
        auto* cv = invoice_card::column(card, 10, QMargins(20, 28, 20, 24));
        cv->addWidget(profile::icon(QStringLiteral("shopping_bag"), 40, tokens::kBrandBlue, card), 0, Qt::AlignHCenter);
        QLabel* title = profile::label(QStringLiteral("No Products Added"), 16, 700, tokens::kTextPrimarySlate, card);
        title->setAlignment(Qt::AlignCenter);
        cv->addWidget(title);
        QLabel* line = profile::label(QStringLiteral("Select products from the catalog to add to this invoice."), 13,
            400, tokens::kSecondaryGrey, card);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        cv->addWidget(line);
        PrimaryButton::Options po;
        po.label = QStringLiteral("Add Products");
        po.height = 42;
        po.onPressed = [this] { openProductPicker(); };
        auto* add = new PrimaryButton(po, card);
        add->setObjectName(QStringLiteral("addProductsButton"));
        cv->addWidget(add);
        v->addWidget(card);
        v->addStretch(1);
        return page;
    }
    auto* head = new QHBoxLayout;
    head->addWidget(profile::label(
        QStringLiteral("Added Products (%1)").arg(c->lineItems.size()), 15, 700, tokens::kTextPrimarySlate, page));
    head->addStretch(1);
    auto* more = new QPushButton(QStringLiteral("⊕ Add More"), page);
    more->setObjectName(QStringLiteral("addMoreProducts"));
    more->setFlat(true);
    more->setCursor(Qt::PointingHandCursor);
    more->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; font-size: 13px; }")
                            .arg(tokens::css(tokens::kBrandBlue)));
    connect(more, &QPushButton::clicked, this, [this] { openProductPicker(); });
    head->addWidget(more);
    v->addLayout(head);

    QPointer<AddInvoiceController> guard = d->c;
    // Each card edits its line directly: the fields are bound to the text controllers inside the
    // line object, so there is no separate save step when the user leaves the page.
    for (InvoiceLineItemInput* line : c->lineItems.peek()) {
        QWidget* card = invoice_card::card(page);
        card->setObjectName(QStringLiteral("addedProductCard"));
        auto* cv = invoice_card::column(card, 6, QMargins(12, 10, 12, 12));
        cv->addWidget(addInvoiceLabel(QStringLiteral("Product Name"), false, card));
        auto* nameRow = new QHBoxLayout;
        QLabel* name = profile::boxedLabel(line->product.name, 13, 600, tokens::kTextPrimarySlate,
            DtCardLook { tokens::color(tokens::kQuietFill), Qt::transparent, 8 }, QMargins(10, 10, 10, 10), card);
        profile::elide(name);
        nameRow->addWidget(name, 1);
        QToolButton* remove = centredGlyphButton(
            QSize(38, 38),
            [](QWidget* on) -> QWidget* {
                return profile::icon(QStringLiteral("delete_outline"), 20, tokens::kDangerRed, on);
            },
            card);
        remove->setObjectName(QStringLiteral("removeLine"));
        remove->setToolTip(QStringLiteral("Remove"));
        remove->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 8px; }")
                                  .arg(tokens::css(tokens::kChipRedFill)));
        // The handler keeps the raw line pointer as the key for removeLineItem. After a removal
        // the list no longer equals drawnLines, so the next rebuildStep replaces all the cards,
        // including the one whose button was pressed.
        connect(remove, &QToolButton::clicked, this, [guard, line] {
            if (guard)
                guard->removeLineItem(line);
        });
        nameRow->addWidget(remove);
        cv->addLayout(nameRow);
        cv->addWidget(addInvoiceLabel(QStringLiteral("Description"), false, card));
        QPlainTextEdit* description = addInvoiceArea(QStringLiteral("Optional"), 2, &line->descriptionController, card);
        description->setObjectName(QStringLiteral("lineDescription"));
        cv->addWidget(description);
        // Builds one caption and number field for the current card. It captures by reference
        // because it is used just within this pass of the loop; `bound` points into the line and
        // must outlive the field's use of it.
        const auto field = [&](const QString& caption, TextEditingController* bound, const QString& hint, bool decimal,
                               const char* objectName) {
            auto* col = new QVBoxLayout;
            col->setSpacing(4);
            col->addWidget(addInvoiceLabel(caption, false, card));
            QLineEdit* e = addInvoiceEdit(hint, card);
            e->setObjectName(QString::fromLatin1(objectName));
            // This affects just which on-screen keyboard is offered. A hardware keyboard or a
            // paste can still bring in other characters, so the filter below is needed as well.
            e->setInputMethodHints(decimal ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
            // Bound first: the filter's corrected text is the one that stays.
            dt::bindText(e, bound);
            addInvoiceNumberFilter(e, decimal);
            col->addWidget(e);
            return col;
        };
        auto* r1 = new QHBoxLayout;
        r1->setSpacing(10);
        // The "1" is a placeholder, not a value: an untouched empty quantity still has empty text.
        // The same goes for the hints in the other three fields. Quantity is the one field that
        // takes whole numbers, so typing "2.5" leaves "2".
        r1->addLayout(
            field(QStringLiteral("QTY"), &line->quantityController, QStringLiteral("1"), false, "lineQuantity"), 1);
        r1->addLayout(field(QStringLiteral("Unit Price (") + sign + QStringLiteral(")"), &line->unitPriceController,
                          QStringLiteral("0.00"), true, "lineUnitPrice"),
            1);
        cv->addLayout(r1);
        auto* r2 = new QHBoxLayout;
        r2->setSpacing(10);
        r2->addLayout(
            field(QStringLiteral("Discount %"), &line->discountController, QStringLiteral("0"), true, "lineDiscount"),
            1);
        r2->addLayout(field(QStringLiteral("Tax %"), &line->taxController, QStringLiteral("0"), true, "lineTax"), 1);
        cv->addLayout(r2);
        cv->addWidget(profile::rule(tokens::kBorderGrey));
        auto* totalRow = new QHBoxLayout;
        totalRow->addWidget(profile::label(QStringLiteral("Line Total"), 13, 600, tokens::kSecondaryGrey, card));
        totalRow->addStretch(1);
        QLabel* total
            = profile::label(invoice_format::money(sign, c->getLineTotal(line)), 18, 800, tokens::kBrandBlue, card);
        total->setObjectName(QStringLiteral("lineTotal"));
        totalRow->addWidget(total);
        cv->addLayout(totalRow);
        // Pairs the line with its total label so that rebuildStep can refresh the amount while the
        // user types, without recreating the fields and losing the cursor.
        d->lineTotals.append({ line, total });
        v->addWidget(card);
    }

    QWidget* summary = invoice_card::card(page);
    summary->setObjectName(QStringLiteral("invoiceSummaryCard"));
    auto* sv = invoice_card::column(summary, 8);
    sv->addWidget(profile::label(QStringLiteral("Invoice Summary"), 15, 700, tokens::kTextPrimarySlate, summary));
    // Returns the value label and not the row, because the caller keeps it for later updates.
    const auto summaryRow = [&](const QString& caption, const QString& value, const char* name) {
        auto* h = new QHBoxLayout;
        h->addWidget(profile::label(caption, 13, 500, tokens::kSecondaryGrey, summary));
        h->addStretch(1);
        QLabel* l = profile::label(value, 14, 700, tokens::kTextPrimarySlate, summary);
        l->setObjectName(QString::fromLatin1(name));
        h->addWidget(l);
        sv->addLayout(h);
        return l;
    };
    // These two labels are kept for the same in-place update as the line totals. The values drawn
    // here use the same controller calls and money format as rebuildStep, so a change to one place
    // has to be made in the other.
    d->totalItems = summaryRow(QStringLiteral("Total Items"), QString::number(c->totalItems()), "summaryTotalItems");
    d->subtotal = summaryRow(
        QStringLiteral("Subtotal"), invoice_format::money(sign, c->calculateTotalAmount()), "summarySubtotal");
    v->addWidget(summary);
    v->addStretch(1);
    return page;
}
