/*
 * Builds the client sheet and runs the form up to its success page. Step changes go through
 * setStep, which clamps the index, redraws the indicator and calls rebuildStep; Back, the finished
 * indicator steps and onNext lead there. onNext has the controller validate the first two steps
 * and starts onSubmit on the last one. onSubmit awaits the invoice, stores it in d->created and
 * calls showSuccess, which reads it and runs again whenever a PDF action changes d->actionLoading.
 * Code that may resume after the screen has gone tests a QPointer before touching d.
 */
#include "pages/invoices/compact/add_invoice_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/add_invoice_controller.h"
#include "core/navigator.h"
#include "pages/invoices/compact/add_invoice_screen_private.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by step, 0 to 2. The indicator loop's count of 3 and the upper bound in setStep's clamp
// depend on this length, so the three change together.
const char* const kAddInvoiceStepLabels[] = { "Invoice Details", "Line Items", "Review & Send" };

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
    // type is the value that leaves the sheet: it becomes the route's clientType argument and the
    // tile's property of the same name. The other three fields are only drawn.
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
        // The lambda keeps its own copy of type, as the loop variable is gone by the time of a
        // tap. The sheet is closed before the route opens, so it is not left standing over the
        // form.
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
        // The labels and icons let mouse events through, so a click anywhere in the tile reaches
        // the tile's own release handler. This has to come after the last child is added, because
        // findChildren sees only what exists at the call.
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
    // Using content as the context object ends the connection together with the sheet.
    QObject::connect(close, &QPushButton::clicked, content, [content] { DtOverlayRoute::closeOf(content); });
    v->addWidget(close);
    BottomSheetFrame::open(content);
}

// ---- The screen -------------------------------------------------------------------------------

AddInvoiceScreen::AddInvoiceScreen(AddInvoiceController* controller, QWidget* parent)
    : QWidget(parent)
    , InvoicePdfActionsHost(this)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("addInvoiceScreen"));
    d->c = controller;
    // The root column holds two alternatives: the form, added here, and the success page that
    // showSuccess appends later. Keeping all step widgets under d->form lets one hide() clear the
    // screen for the success page.
    d->root = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->form = new QWidget(this);
    auto* v = box::column(d->form, QMargins(0, 0, 0, 0), 0);
    v->addWidget(CustomAppBar::secondary(QStringLiteral("New Invoice"), {}, {}, false, d->form));
    auto* indicatorHost = new QWidget(d->form);
    // A permanent slot below the app bar. setStep replaces the indicator inside it, so the
    // indicator keeps its place above the scroll area however often it is redrawn.
    d->indicatorBox = box::column(indicatorHost, QMargins(16, 12, 16, 4));
    v->addWidget(indicatorHost);
    d->scroll = clearScroll(d->form, QStringLiteral("addInvoiceScroll"));
    v->addWidget(d->scroll, 1);
    auto* bar = new QWidget(d->form);
    bar->setObjectName(QStringLiteral("addInvoiceBottomBar"));
    // The id selector limits the white fill and top border to the bar itself; a bare rule would
    // cascade to the buttons inside it.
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

    // Without a controller the screen still draws, but nothing is observed and onNext returns at
    // once. The subscriptions are tied to d->lifetime, which is destroyed along with the rest of
    // Private.
    if (controller) {
        for (const core::RxNotifier* n :
            { controller->selectedEntityName.notifier(), controller->selectedCurrency.notifier(),
                controller->invoiceDate.notifier(), controller->dueDate.notifier() })
            core::onChange(n, d->lifetime, [this] {
                // A change redraws only a step it concerns and only while that step is open.
                // Nothing is lost otherwise, since setStep calls rebuildStep on every move.
                if (d->step == 0 || d->step == 2)
                    rebuildStep();
            });
        controller->lineItems.changes(d->lifetime, [this](const auto&) {
            if (d->step == 1)
                rebuildStep();
        });
    }
    // Must follow the creation of the back button, the primary button and the indicator slot, all
    // of which setStep uses without a null check.
    setStep(0);
    useThinScrollBars(this);
}

// Defaulted here rather than in the header, because unique_ptr needs the complete Private type to
// delete it.
AddInvoiceScreen::~AddInvoiceScreen() = default;

int AddInvoiceScreen::currentStep() const
{
    return d->step;
}

// True from the first showSuccess on. A redraw of the success page swaps the pointer within one
// call, so it does not drop to false in between.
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

// Single entry for changing steps. Out-of-range values are clamped, so 3 becomes 2 and -1 becomes
// 0. Calling it with the current step is allowed and simply redraws everything.
void AddInvoiceScreen::setStep(int step)
{
    d->step = std::clamp(step, 0, 2);
    // Forgets the line items drawn earlier before rebuildStep runs at the end, so the new step
    // view does not start from the record of a view being replaced.
    d->drawnLines.clear();
    d->back->setVisible(d->step > 0);
    d->primary->setLabel(d->step == 2 ? QStringLiteral("Finish") : QStringLiteral("Next"));
    // The indicator: done steps green with a check, the current one blue and larger.
    if (d->indicator)
        d->indicator->deleteLater();
    // The previous indicator was released with deleteLater because this call may come from a click
    // on one of its own step buttons; deleting it directly would destroy the button while its
    // signal is still being delivered.
    d->indicator = new QWidget;
    d->indicator->setObjectName(QStringLiteral("addInvoiceSteps"));
    auto* h = box::row(d->indicator, QMargins(0, 0, 0, 0), 4);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            auto* line = new QWidget(d->indicator);
            line->setFixedHeight(2);
            // The line before step i is green once step i - 1 is done. On step 1, the first line
            // tests 0 < 1 and is green, the second tests 1 < 1 and stays grey.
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
        // Half the side as radius makes the square label a circle: 40 gives 20 for the current
        // step, 34 gives 17 for the others. The colours fill %1 and %2, and the second arg call
        // fills %3.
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
        // A tool button takes its size hint from its own text and icon, not from the layout placed
        // in it, so the size is set by hand. It also keeps the boxes equal when the current circle
        // grows.
        stepBox->setFixedSize(96, 64);
        // Only earlier steps respond, so the indicator can go back but cannot skip the validation
        // in onNext. From step 2, both 0 and 1 can be reopened.
        connect(stepBox, &QToolButton::clicked, this, [this, i] {
            if (i < d->step)
                setStep(i);
        });
        h->addWidget(stepBox);
    }
    d->indicatorBox->addWidget(d->indicator);
    rebuildStep();
}

// Runs on each press of the primary button. A failed validation leaves the step as it is, and
// presses during a submission are ignored through d->submitting.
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

// QCoro tasks start running at once, so d->submitting is set before onNext returns and a quick
// second press cannot create another invoice.
QCoro::Task<> AddInvoiceScreen::onSubmit()
{
    const QPointer<AddInvoiceScreen> self(this);
    QPointer<AddInvoiceController> c = d->c;
    if (!c)
        co_return;
    d->submitting = true;
    d->primary->setLoading(true);
    const std::optional<InvoiceModel> created = co_await c->submitInvoice();
    // The user may have left the page during the wait. d belongs to the screen, so self has to be
    // tested before any member is used.
    if (!self)
        co_return;
    d->submitting = false;
    d->primary->setLoading(false);
    // No invoice came back: the review step stays open with the button already usable again, so
    // the user can retry.
    if (!created)
        co_return;
    d->created = created;
    showSuccess();
}

// Needs d->created to hold an invoice, as the name is read from it unchecked. Builds the page anew
// on each call, so the busy callback uses it as a redraw.
void AddInvoiceScreen::showSuccess()
{
    if (d->success)
        d->success->deleteLater();
    // Hidden rather than deleted, so the button pointers returned by primaryButton and backButton
    // stay valid.
    d->form->hide();
    d->success = new QWidget(this);
    d->success->setObjectName(QStringLiteral("addInvoiceSuccess"));
    auto* v = box::column(d->success, QMargins(0, 0, 0, 0), 0);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Invoice Generated");
    bar.showBackButton = true;
    bar.centerTitle = true;
    // Leaves the route altogether; it does not return to the hidden form, whose invoice already
    // exists.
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
    // The label renders rich text, so the client's name is escaped: an ampersand or angle bracket
    // in it appears as typed instead of being read as markup.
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
        // takeAt hands over the layout item but not its widget, so each is released separately. It
        // returns null once the row is empty, which ends the loop.
        while (QLayoutItem* item = ah->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        // While an action runs, the spinner takes the place of the tiles, so a second action
        // cannot be started from this page.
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
            // Copied for the click handler, since b refers to a local array that is gone when the
            // tile is clicked.
            const int which = b.which;
            QObject::connect(tile, &QToolButton::clicked, self, [self, which] {
                if (!self || !self->d->created)
                    return;
                // The action works on its own copy, independent of d->created.
                const InvoiceModel invoice = *self->d->created;
                // Passed to the action to report its start and end. Each report redraws the page,
                // swapping tiles and spinner, and does nothing once the screen is gone.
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
