#include "pages/invoices/compact/add_invoice_screen.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "pages/invoices/compact/invoice_card_look.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/picker/picker_page.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/add_invoice_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kAddInvoiceStepLabels[] = { "Invoice Details", "Line Items", "Review & Send" };

// A box that runs `onTap` when clicked (the pickers' fields, the sheet's tiles).
class AddInvoiceTapBox : public DtPaintedCard {
public:
    AddInvoiceTapBox(std::function<void()> onTap, QWidget* parent)
        : DtPaintedCard(DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 8 }, parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(44);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// A field caption; " *" in red after a required one.
QLabel* addInvoiceLabel(const QString& text, bool required, QWidget* parent)
{
    QLabel* l = profile::label(QString(), 12, 600, tokens::kTextPrimarySlate, parent);
    l->setTextFormat(Qt::RichText);
    l->setText(text.toHtmlEscaped()
        + (required ? QStringLiteral(" <span style=\"color:%1\">*</span>").arg(tokens::css(tokens::kDangerRed))
                    : QString()));
    return l;
}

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

QPlainTextEdit* addInvoiceArea(const QString& hint, int lines, TextEditingController* bound, QWidget* parent)
{
    auto* e = new QPlainTextEdit(parent);
    e->setPlaceholderText(hint);
    e->setFixedHeight(e->fontMetrics().lineSpacing() * lines + 20);
    e->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 8px; padding: 4px 6px; "
                                    "background: white; font-size: 13px; } QPlainTextEdit:focus { border-color: %2; }")
                         .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kBrandBlue)));
    e->setPlainText(bound->text());
    QPointer<TextEditingController> alive(bound);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, alive] {
        if (alive && alive->text() != e->toPlainText())
            alive->setText(e->toPlainText(), true);
    });
    return e;
}

// Keeps only the leading run of digits with at most one decimal point
// (a pasted "1.2.3" keeps "1.2"), or of digits alone.
void addInvoiceNumberFilter(QLineEdit* edit, bool decimal)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, decimal](const QString& text) {
        static const QRegularExpression decimalRun(QStringLiteral("^\\d*\\.?\\d*"));
        static const QRegularExpression digitRun(QStringLiteral("^\\d*"));
        const QString kept = (decimal ? decimalRun : digitRun).match(text).captured(0);
        if (kept != text) {
            edit->setText(kept);
            Q_EMIT edit->textEdited(kept);
        }
    });
}

QString addInvoiceSymbol(const AddInvoiceController* c)
{
    return c->selectedCurrency.peek() ? c->selectedCurrency.peek()->symbol : QStringLiteral("$");
}

QString addInvoiceInitials(const QString& name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return {};
    const QStringList parts = t.split(u' ');
    const QString out = parts.size() == 1 ? parts.first().left(1) : parts.first().left(1) + parts.last().left(1);
    return out.toUpper();
}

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

QString addInvoicePersonName(const QString& first, const QString& last)
{
    return QString(first + QStringLiteral(" ") + last).trimmed();
}

} // namespace

// ---- The client selection sheet --------------------------------------------------------------

void InvoiceClientSelectionSheet::show()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("invoiceClientSheet"));
    auto* v = box::column(content, QMargins(20, 12, 20, 20), 10);
    auto* handle = new QWidget(content);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(tokens::css(tokens::kBorderGrey)));
    v->addWidget(handle, 0, Qt::AlignHCenter);
    v->addWidget(profile::label(QStringLiteral("Client Selection"), 18, 700, tokens::kTextPrimarySlate, content));
    v->addWidget(profile::label(QStringLiteral("Choose the entity you are billing for this invoice."), 13, 400,
        tokens::kSecondaryGrey, content));
    const struct {
        const char* title;
        const char* icon;
        const char* subtitle;
        const char* type;
    } tiles[] = {
        { "Contact", "person", "Bill an existing contact from your CRM", "contact" },
        { "Lead", "trending_up", "Bill a lead from your sales pipeline", "lead" },
        { "Deal", "handshake", "Bill against a deal in your pipeline", "deal" },
    };
    for (const auto& t : tiles) {
        const QString type = QString::fromLatin1(t.type);
        auto* tile = new AddInvoiceTapBox(
            [content, type] {
                DtOverlayRoute::closeOf(content);
                core::Navigator::instance().to(
                    QStringLiteral("/add-invoice"), QVariantMap { { QStringLiteral("clientType"), type } });
            },
            content);
        tile->setObjectName(QStringLiteral("invoiceClientTile"));
        tile->setProperty("clientType", type);
        auto* h = box::row(tile, QMargins(12, 10, 12, 10), 12);
        h->addWidget(profile::icon(QString::fromLatin1(t.icon), 22, tokens::kBrandBlue, tile));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(profile::label(QString::fromLatin1(t.title), 14, 600, tokens::kTextPrimarySlate, tile));
        QLabel* sub = profile::label(QString::fromLatin1(t.subtitle), 12, 400, tokens::kSecondaryGrey, tile);
        profile::elide(sub);
        texts->addWidget(sub);
        h->addLayout(texts, 1);
        h->addWidget(profile::icon(QStringLiteral("chevron_right"), 20, tokens::kSecondaryGrey, tile));
        for (QWidget* child : tile->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(tile);
    }
    auto* close = new QPushButton(QStringLiteral("Close"), content);
    close->setObjectName(QStringLiteral("invoiceClientSheetClose"));
    close->setFixedHeight(42);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid %1; border-radius: 8px; "
                                        "color: %2; font-size: 14px; font-weight: 600; }")
                             .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextPrimarySlate)));
    QObject::connect(close, &QPushButton::clicked, content, [content] { DtOverlayRoute::closeOf(content); });
    v->addWidget(close);
    BottomSheetFrame::open(content);
}

// ---- The screen -------------------------------------------------------------------------------

struct AddInvoiceScreen::Private {
    QPointer<AddInvoiceController> c;
    int step = 0;
    bool submitting = false;
    bool actionLoading = false;
    std::optional<InvoiceModel> created;
    QWidget* form = nullptr;
    QWidget* indicator = nullptr;
    QVBoxLayout* indicatorBox = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* stepView = nullptr;
    QPushButton* back = nullptr;
    PrimaryButton* primary = nullptr;
    QWidget* success = nullptr;
    QVBoxLayout* root = nullptr;
    // The line items step: the lines it drew and their total labels.
    QList<InvoiceLineItemInput*> drawnLines;
    QList<QPair<InvoiceLineItemInput*, QLabel*>> lineTotals;
    QLabel* totalItems = nullptr;
    QLabel* subtotal = nullptr;
    core::Lifetime lifetime;
};

AddInvoiceScreen::AddInvoiceScreen(AddInvoiceController* controller, QWidget* parent)
    : QWidget(parent)
    , InvoicePdfActionsHost(this)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("addInvoiceScreen"));
    d->c = controller;
    d->root = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->form = new QWidget(this);
    auto* v = box::column(d->form, QMargins(0, 0, 0, 0), 0);
    v->addWidget(CustomAppBar::secondary(QStringLiteral("New Invoice"), {}, {}, false, d->form));
    auto* indicatorHost = new QWidget(d->form);
    d->indicatorBox = box::column(indicatorHost, QMargins(16, 12, 16, 4));
    v->addWidget(indicatorHost);
    d->scroll = clearScroll(d->form, QStringLiteral("addInvoiceScroll"));
    v->addWidget(d->scroll, 1);
    auto* bar = new QWidget(d->form);
    bar->setObjectName(QStringLiteral("addInvoiceBottomBar"));
    bar->setStyleSheet(QStringLiteral("#addInvoiceBottomBar { background: white; border-top: 1px solid %1; }")
                           .arg(tokens::css(tokens::kBorderGrey)));
    auto* bh = box::row(bar, QMargins(16, 10, 16, 10), 12);
    d->back = new QPushButton(QStringLiteral("Back"), bar);
    d->back->setObjectName(QStringLiteral("addInvoiceBack"));
    d->back->setFixedHeight(44);
    d->back->setCursor(Qt::PointingHandCursor);
    d->back->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid %1; border-radius: 8px; "
                                          "color: %2; font-size: 14px; font-weight: 600; }")
                               .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextPrimarySlate)));
    connect(d->back, &QPushButton::clicked, this, [this] {
        if (d->step > 0)
            setStep(d->step - 1);
    });
    bh->addWidget(d->back, 1);
    PrimaryButton::Options po;
    po.label = QStringLiteral("Next");
    po.height = 44;
    po.onPressed = [this] { onNext(); };
    d->primary = new PrimaryButton(po, bar);
    d->primary->setObjectName(QStringLiteral("addInvoicePrimary"));
    bh->addWidget(d->primary, 1);
    v->addWidget(bar);
    d->root->addWidget(d->form);

    if (controller) {
        for (const core::RxNotifier* n :
            { controller->selectedEntityName.notifier(), controller->selectedCurrency.notifier(),
                controller->invoiceDate.notifier(), controller->dueDate.notifier() })
            core::onChange(n, d->lifetime, [this] {
                if (d->step == 0 || d->step == 2)
                    rebuildStep();
            });
        controller->lineItems.changes(d->lifetime, [this](const auto&) {
            if (d->step == 1)
                rebuildStep();
        });
    }
    setStep(0);
    useThinScrollBars(this);
}

AddInvoiceScreen::~AddInvoiceScreen() = default;

int AddInvoiceScreen::currentStep() const
{
    return d->step;
}

bool AddInvoiceScreen::showsSuccess() const
{
    return d->success != nullptr;
}

QAbstractButton* AddInvoiceScreen::primaryButton() const
{
    return d->primary;
}

QAbstractButton* AddInvoiceScreen::backButton() const
{
    return d->back;
}

void AddInvoiceScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), tokens::color(tokens::kSurfaceMuted));
}

void AddInvoiceScreen::setStep(int step)
{
    d->step = std::clamp(step, 0, 2);
    d->drawnLines.clear();
    d->back->setVisible(d->step > 0);
    d->primary->setLabel(d->step == 2 ? QStringLiteral("Finish") : QStringLiteral("Next"));
    // The indicator: done steps green with a check, the current one blue and larger.
    if (d->indicator)
        d->indicator->deleteLater();
    d->indicator = new QWidget;
    d->indicator->setObjectName(QStringLiteral("addInvoiceSteps"));
    auto* h = box::row(d->indicator, QMargins(0, 0, 0, 0), 4);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto* line = new QWidget(d->indicator);
            line->setFixedHeight(2);
            line->setStyleSheet(QStringLiteral("background: %1;")
                                    .arg(tokens::css(i - 1 < d->step ? tokens::kSuccessGreen : tokens::kBorderGrey)));
            h->addWidget(line, 1, Qt::AlignTop);
            h->setAlignment(line, Qt::AlignVCenter);
        }
        auto* stepBox = new QToolButton(d->indicator);
        stepBox->setObjectName(QStringLiteral("addInvoiceStep%1").arg(i));
        stepBox->setAutoRaise(true);
        stepBox->setCursor(i < d->step ? Qt::PointingHandCursor : Qt::ArrowCursor);
        auto* sv = box::column(stepBox, QMargins(0, 0, 0, 0), 4);
        const bool done = i < d->step;
        const bool current = i == d->step;
        const int size = current ? 40 : 34;
        QLabel* circle = profile::label(done ? QStringLiteral("✓") : QString::number(i + 1), current ? 15 : 13, 700,
            done          ? tokens::kSuccessGreen
                : current ? tokens::kWhite
                          : tokens::kSecondaryGrey,
            stepBox);
        circle->setAlignment(Qt::AlignCenter);
        circle->setFixedSize(size, size);
        circle->setStyleSheet(QStringLiteral("background: %1; border: 2px solid %2; border-radius: %3px;")
                                  .arg(tokens::css(done  ? tokens::kApprovedTint
                                               : current ? tokens::kBrandBlue
                                                         : tokens::kWhite),
                                      tokens::css(done  ? tokens::kSuccessGreen
                                              : current ? tokens::kBrandBlueTint
                                                        : tokens::kBorderGrey))
                                  .arg(size / 2));
        sv->addWidget(circle, 0, Qt::AlignHCenter);
        QLabel* caption = profile::label(QString::fromLatin1(kAddInvoiceStepLabels[i]), 11, current ? 700 : 500,
            done          ? tokens::kSuccessGreen
                : current ? tokens::kBrandBlue
                          : tokens::kSecondaryGrey,
            stepBox);
        sv->addWidget(caption, 0, Qt::AlignHCenter);
        for (QWidget* child : stepBox->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        stepBox->setFixedSize(96, 64);
        connect(stepBox, &QToolButton::clicked, this, [this, i] {
            if (i < d->step)
                setStep(i);
        });
        h->addWidget(stepBox);
    }
    d->indicatorBox->addWidget(d->indicator);
    rebuildStep();
}

void AddInvoiceScreen::onNext()
{
    AddInvoiceController* c = d->c;
    if (!c || d->submitting)
        return;
    if (d->step == 0 && !c->validateStep1())
        return;
    if (d->step == 1 && !c->validateStep2())
        return;
    if (d->step == 2) {
        QCoro::connect(onSubmit(), this, [] {});
        return;
    }
    setStep(d->step + 1);
}

QCoro::Task<> AddInvoiceScreen::onSubmit()
{
    const QPointer<AddInvoiceScreen> self(this);
    QPointer<AddInvoiceController> c = d->c;
    if (!c)
        co_return;
    d->submitting = true;
    d->primary->setLoading(true);
    const std::optional<InvoiceModel> created = co_await c->submitInvoice();
    if (!self)
        co_return;
    d->submitting = false;
    d->primary->setLoading(false);
    if (!created)
        co_return;
    d->created = created;
    showSuccess();
}

void AddInvoiceScreen::showSuccess()
{
    if (d->success)
        d->success->deleteLater();
    d->form->hide();
    d->success = new QWidget(this);
    d->success->setObjectName(QStringLiteral("addInvoiceSuccess"));
    auto* v = box::column(d->success, QMargins(0, 0, 0, 0), 0);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Invoice Generated");
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.onBackPressed = [] { core::Navigator::instance().back(); };
    v->addWidget(new CustomAppBar(bar, d->success));
    auto* body = new QWidget(d->success);
    auto* bv = box::column(body, QMargins(16, 40, 16, 24), 14);
    QLabel* check = profile::label(QStringLiteral("✓"), 34, 800, tokens::kWhite, body);
    check->setAlignment(Qt::AlignCenter);
    check->setFixedSize(72, 72);
    check->setStyleSheet(QStringLiteral("background: %1; border: 10px solid %2; border-radius: 36px;")
                             .arg(tokens::css(tokens::kSuccessGreen), tokens::css(tokens::kApprovedTint)));
    bv->addWidget(check, 0, Qt::AlignHCenter);
    QLabel* heading
        = profile::label(QStringLiteral("Invoice Successfully Generated!"), 18, 700, tokens::kTextPrimarySlate, body);
    heading->setAlignment(Qt::AlignCenter);
    bv->addWidget(heading);
    QLabel* sentence = profile::label(QString(), 14, 400, tokens::kSecondaryGrey, body);
    sentence->setObjectName(QStringLiteral("addInvoiceSuccessText"));
    sentence->setTextFormat(Qt::RichText);
    sentence->setWordWrap(true);
    sentence->setAlignment(Qt::AlignCenter);
    sentence->setText(QStringLiteral("The invoice for <b>%1</b> has been processed and is ready.")
                          .arg(d->created->clientDetails.name.toHtmlEscaped()));
    bv->addWidget(sentence);
    auto* actionsHost = new QWidget(body);
    auto* ah = box::row(actionsHost, QMargins(0, 12, 0, 0), 10);
    bv->addWidget(actionsHost);
    bv->addStretch(1);
    v->addWidget(body, 1);
    d->root->addWidget(d->success);

    const QPointer<AddInvoiceScreen> self(this);
    const auto draw = [self, ah, actionsHost] {
        if (!self)
            return;
        while (QLayoutItem* item = ah->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        if (self->d->actionLoading) {
            ah->addWidget(new CircularProgress(32, tokens::color(tokens::kBrandBlue), actionsHost), 1, Qt::AlignCenter);
            return;
        }
        const struct {
            const char* caption;
            const char* icon;
            const char* name;
            int which;
        } buttons[] = {
            { "Download PDF", "download", "addInvoiceDownload", 0 },
            { "Send via Email", "mail", "addInvoiceEmail", 1 },
            { "Print", "share", "addInvoicePrint", 2 },
        };
        for (const auto& b : buttons) {
            auto* tile = new QToolButton(actionsHost);
            tile->setObjectName(QString::fromLatin1(b.name));
            tile->setAutoRaise(true);
            tile->setCursor(Qt::PointingHandCursor);
            tile->setFixedHeight(84);
            // Three equal tiles across whatever width the screen has.
            tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            tile->setStyleSheet(
                QStringLiteral("QToolButton { background: white; border: 1px solid %1; border-radius: 12px; }")
                    .arg(tokens::css(tokens::kBorderGrey)));
            auto* tv = box::column(tile, QMargins(4, 10, 4, 10), 6);
            tv->addWidget(
                profile::icon(QString::fromLatin1(b.icon), 24, tokens::kBrandBlue, tile), 0, Qt::AlignHCenter);
            QLabel* caption = profile::label(QString::fromLatin1(b.caption), 11, 600, tokens::kTextPrimarySlate, tile);
            caption->setAlignment(Qt::AlignCenter);
            caption->setWordWrap(true);
            tv->addWidget(caption);
            for (QWidget* child : tile->findChildren<QWidget*>())
                child->setAttribute(Qt::WA_TransparentForMouseEvents);
            const int which = b.which;
            QObject::connect(tile, &QToolButton::clicked, self, [self, which] {
                if (!self || !self->d->created)
                    return;
                const InvoiceModel invoice = *self->d->created;
                const InvoiceBusy busy = [self](bool on) {
                    if (!self)
                        return;
                    self->d->actionLoading = on;
                    self->showSuccess();
                };
                if (which == 0)
                    QCoro::connect(self->handleDownloadInvoice(invoice, busy), self.data(), [] {});
                else if (which == 1)
                    QCoro::connect(self->handleEmailInvoice(invoice, busy), self.data(), [] {});
                else
                    QCoro::connect(self->handleShareInvoice(invoice, busy), self.data(), [] {});
            });
            ah->addWidget(tile, 1);
        }
    };
    draw();
}

// ---- The steps --------------------------------------------------------------------------------

namespace {

QWidget* addInvoiceDetailsStep(AddInvoiceController* c)
{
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
            const QString type = c->clientType;
            UnifiedPickerOptions<Lead> lo;
            if (type == u"lead") {
                lo.confirmButtonText = QStringLiteral("Select");
                lo.searchHint = QStringLiteral("Search leads...");
                lo.displaySubtitle = [](const Lead& l) { return std::optional<QString>(l.email); };
                lo.avatarBuilder = [](const Lead& l, QWidget* parent) {
                    return addInvoiceAvatar(addInvoicePersonName(l.name, l.lastName), QString(), parent);
                };
                lo.onConfirmItems = [guard](QList<Lead> chosen) -> QCoro::Task<PickerOutcome> {
                    if (guard && !chosen.isEmpty())
                        guard->selectEntity(chosen.first().email, chosen.first().id,
                            addInvoicePersonName(chosen.first().name, chosen.first().lastName));
                    co_return std::nullopt;
                };
                QCoro::connect(
                    UnifiedPickerBottomSheet::show<Lead>(
                        [](const Lead& l) { return addInvoicePersonName(l.name, l.lastName); },
                        [](qint64 page, QString search) {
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
                o.displaySubtitle = [](const DealModel& m) {
                    return m.contactData ? std::optional<QString>(m.contactData->name) : std::nullopt;
                };
                o.avatarBuilder = [](const DealModel& m, QWidget* parent) {
                    return addInvoiceAvatar(m.dealName, QString(), parent);
                };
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
        QObject::connect(clear, &QToolButton::clicked, bill, [guard] {
            if (guard)
                guard->clearEntity();
        });
        bh->addWidget(clear);
    } else {
        QLabel* hint
            = profile::label(QStringLiteral("Select ") + c->fieldLabel(), 14, 400, tokens::kSecondaryGrey, bill);
        hint->setObjectName(QStringLiteral("invoiceBillToHint"));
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
            o.onConfirmItems = [guard](QList<CurrencyModel> chosen) -> QCoro::Task<PickerOutcome> {
                if (guard && !chosen.isEmpty())
                    guard->selectCurrency(chosen.first());
                co_return std::nullopt;
            };
            QCoro::connect(
                UnifiedPickerBottomSheet::show<CurrencyModel>([](const CurrencyModel& m) { return m.displayLabel(); },
                    [guard](qint64 page, QString search) -> QCoro::Task<PickerPage<CurrencyModel>> {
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
    QLabel* cl = c->selectedCurrency.peek()
        ? profile::label(c->selectedCurrency.peek()->displayLabel(), 13, 500, tokens::kTextPrimarySlate, currency)
        : profile::label(QStringLiteral("Select currency"), 13, 400, tokens::kSecondaryGrey, currency);
    cl->setObjectName(QStringLiteral("invoiceCurrencyText"));
    cl->setMinimumWidth(40);
    profile::elide(cl);
    ch->addWidget(cl, 1);
    ch->addWidget(profile::icon(QStringLiteral("keyboard_arrow_down"), 20, tokens::kSecondaryGrey, currency));
    for (QWidget* child : currency->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    currencyCol->addWidget(currency);
    row1->addLayout(currencyCol, 1);
    cv->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    row2->setSpacing(10);
    for (int which = 0; which < 2; ++which) {
        auto* col = new QVBoxLayout;
        const bool issue = which == 0;
        col->addWidget(
            addInvoiceLabel(issue ? QStringLiteral("Invoice Date") : QStringLiteral("Due Date"), true, card));
        auto* box = new AddInvoiceTapBox(
            [guard, issue] {
                if (!guard)
                    return;
                const QDate first = issue ? QDate(2020, 1, 1) : guard->invoiceDate.peek().date();
                const QDate initial = (issue ? guard->invoiceDate.peek() : guard->dueDate.peek()).date();
                QCoro::connect(showAppDatePicker(first, std::max(first, initial), QDate(2100, 1, 1)), guard.data(),
                    [guard, issue](std::optional<QDate> picked) {
                        if (!guard || !picked)
                            return;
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
        t->setObjectName(QStringLiteral("invoiceDateText"));
        h->addWidget(t, 1);
        h->addWidget(profile::icon(QStringLiteral("calendar_today"), 16, tokens::kSecondaryGrey, box));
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

QWidget* addInvoiceReviewStep(AddInvoiceController* c, const std::function<void(int)>& onEditStep)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("invoiceReviewStep"));
    auto* outer = box::column(page, QMargins(16, 8, 16, 16));
    QWidget* card = invoice_card::card(page);
    auto* v = invoice_card::column(card, 10);
    const QString sign = addInvoiceSymbol(c);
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
    const QString name = c->selectedEntityName.peek().value_or(QString());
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

void AddInvoiceScreen::rebuildStep()
{
    AddInvoiceController* c = d->c;
    if (!c)
        return;
    if (d->step == 1) {
        // Typing in a line refreshes the list: only the totals follow, the
        // fields stay where the user types.
        if (!d->drawnLines.isEmpty() && d->drawnLines == c->lineItems.peek() && d->stepView) {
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
    const int scrollAt = d->scroll->verticalScrollBar() ? d->scroll->verticalScrollBar()->value() : 0;
    QWidget* view = nullptr;
    d->lineTotals.clear();
    d->totalItems = nullptr;
    d->subtotal = nullptr;
    if (d->step == 0) {
        view = addInvoiceDetailsStep(c);
    } else if (d->step == 2) {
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
        view = lineItemsView();
    }
    QWidget* old = d->scroll->takeWidget();
    d->scroll->setWidget(view);
    if (old)
        old->deleteLater();
    d->stepView = view;
    if (d->step == 1 && d->scroll->verticalScrollBar())
        d->scroll->verticalScrollBar()->setValue(scrollAt);
}

void AddInvoiceScreen::openProductPicker()
{
    QPointer<AddInvoiceController> guard = d->c;
    if (!guard)
        return;
    UnifiedPickerOptions<ProductCatalogModel> o;
    o.confirmButtonText = QStringLiteral("Add Selected");
    o.searchHint = QStringLiteral("Search products...");
    o.displaySubtitle = [](const ProductCatalogModel& p) {
        return std::optional<QString>(invoice_format::money(p.currency.symbol, p.price));
    };
    for (const InvoiceLineItemInput* line : guard->lineItems.peek()) {
        o.initialSelectedIds.append(line->product.id);
        o.initialSelectedItems.append(line->product);
    }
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

QWidget* AddInvoiceScreen::lineItemsView()
{
    AddInvoiceController* c = d->c;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("lineItemsStep"));
    auto* v = box::column(page, QMargins(16, 8, 16, 16), 10);
    d->drawnLines = c->lineItems.peek();
    const QString sign = addInvoiceSymbol(c);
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
        const auto field = [&](const QString& caption, TextEditingController* bound, const QString& hint, bool decimal,
                               const char* objectName) {
            auto* col = new QVBoxLayout;
            col->setSpacing(4);
            col->addWidget(addInvoiceLabel(caption, false, card));
            QLineEdit* e = addInvoiceEdit(hint, card);
            e->setObjectName(QString::fromLatin1(objectName));
            e->setInputMethodHints(decimal ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
            // Bound first: the filter's corrected text is the one that stays.
            dt::bindText(e, bound);
            addInvoiceNumberFilter(e, decimal);
            col->addWidget(e);
            return col;
        };
        auto* r1 = new QHBoxLayout;
        r1->setSpacing(10);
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
        d->lineTotals.append({ line, total });
        v->addWidget(card);
    }

    QWidget* summary = invoice_card::card(page);
    summary->setObjectName(QStringLiteral("invoiceSummaryCard"));
    auto* sv = invoice_card::column(summary, 8);
    sv->addWidget(profile::label(QStringLiteral("Invoice Summary"), 15, 700, tokens::kTextPrimarySlate, summary));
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
    d->totalItems = summaryRow(QStringLiteral("Total Items"), QString::number(c->totalItems()), "summaryTotalItems");
    d->subtotal = summaryRow(
        QStringLiteral("Subtotal"), invoice_format::money(sign, c->calculateTotalAmount()), "summarySubtotal");
    v->addWidget(summary);
    v->addStretch(1);
    return page;
}
