/*
 * Builds the widgets that show invoices: the status badge, the key figures, the skeletons shown in
 * their place during a load, and the clickable card of one invoice. Each free function returns a
 * new widget owned by the given parent, or by the caller while the parent is null. Badge and card
 * strip both take their colours from invoice_colours::look(), so the two agree within a card. A
 * card is fixed once built: changed data or a new day needs a new card.
 */
#include "pages/invoices/invoice_card.h"

#include "common_widgets/common_kpi_card/common_kpi_card.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/shimmers/shimmer.h"
#include "pages/invoices/invoice_colours.h"
#include "utils/shown_text.h"
#include "utils/value_formatters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <limits>

namespace invoice_widgets {

QLabel* statusBadge(const QString& text, InvoiceStatus status, QWidget* parent)
{
    const invoice_colours::StatusLook look = invoice_colours::look(status);
    QLabel* badge = profile::boxedLabel(text, 11, 600, look.strong,
        DtCardLook { tokens::color(look.light), Qt::transparent, 6 }, QMargins(8, 3, 8, 3), parent);
    badge->setObjectName(QStringLiteral("invoiceStatusBadge"));
    // Maximum keeps the badge from growing wider than its text needs when a layout has room to
    // spare.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

QWidget* keyFigures(const std::optional<InvoiceStatsModel>& figures, QWidget* parent)
{
    // Without figures (their load failed) every card shows "—", not zeros.
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    // The amounts can be NaN, but an integer cannot, so a missing count is -1, a value no real
    // count has.
    const InvoiceStatsModel f = figures.value_or(InvoiceStatsModel { kNone, kNone, kNone, -1 });
    // Each card shows one line, never wider than the screen: that line's
    // worth of the symbol is all that is put before its amounts (and laid
    // out by each card), not a copy of all of it per card.
    const QString symbol = shown_text::prefix(f.currencySymbol, 1, shown_text::widestOnScreen());
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("invoiceKeyFigures"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(16, 12, 16, 4);
    grid->setSpacing(10);
    const struct {
        const char* label;
        QString value;
        const char* sub;
        tokens::Colour accent;
    } cards[] = {
        { "TOTAL INVOICES", figure::orDash(figure::isCount(double(f.totalCount)), QString::number(f.totalCount)),
            "All statuses", tokens::kBrandBlue },
        { "OUTSTANDING", invoice_format::money(symbol, f.totalOutstanding), "Pending", tokens::kChipAmberText },
        { "OVERDUE", invoice_format::money(symbol, f.totalOverdue), "Past due", tokens::kDangerRed },
        { "PAID", invoice_format::money(symbol, f.totalPaid), "Collected", tokens::kSuccessGreen },
    };
    int n = 0;
    for (const auto& c : cards) {
        auto* card = new CommonKpiCard(QString::fromLatin1(c.label), c.value, QString::fromLatin1(c.sub),
            tokens::color(c.accent), std::nullopt, box);
        card->setObjectName(QStringLiteral("invoiceKpi"));
        card->setMinimumHeight(78);
        // Fills row by row in the order of the array: n = 0 and 1 give row 0, n = 2 (OVERDUE)
        // gives row 1, column 0, and n = 3 (PAID) gives row 1, column 1.
        grid->addWidget(card, n / 2, n % 2);
        ++n;
    }
    return box;
}

namespace {

Shimmer* invoiceShimmer(QWidget* parent)
{
    return new Shimmer(tokens::color(tokens::kLightGrey), tokens::color(tokens::kShimmerHighlight), parent);
}

} // namespace

QWidget* keyFiguresShimmer(QWidget* parent)
{
    Shimmer* s = invoiceShimmer(parent);
    s->setObjectName(QStringLiteral("invoiceKpiShimmer"));
    auto* grid = new QGridLayout(s);
    // Margins, spacing and the height of 78 repeat those of keyFigures(), so the list below hardly
    // moves when the real cards replace the skeleton. Change them in both places together.
    grid->setContentsMargins(16, 12, 16, 4);
    grid->setSpacing(10);
    for (int n = 0; n < 4; ++n)
        grid->addWidget(new ShimmerBox(78, std::nullopt, 10, s), n / 2, n % 2);
    return s;
}

QWidget* listShimmer(QWidget* parent)
{
    Shimmer* s = invoiceShimmer(parent);
    s->setObjectName(QStringLiteral("invoiceListShimmer"));
    auto* v = box::column(s, QMargins(16, 8, 16, 8), 10);
    for (int n = 0; n < 6; ++n)
        v->addWidget(new ShimmerBox(86, std::nullopt, 12, s));
    // Takes up the spare height, so the six boxes stay at the top and are not spread over the
    // page.
    v->addStretch(1);
    return s;
}

} // namespace invoice_widgets

// The body reads m_invoice throughout, since the parameter has already been moved from. `today`
// serves only the badge text and is not kept.
InvoiceCard::InvoiceCard(InvoiceModel invoice, QDate today, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_invoice(std::move(invoice))
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("invoiceCard"));
    setProperty("invoiceId", m_invoice.invoiceId);
    setCursor(Qt::PointingHandCursor);
    auto* v = box::column(this, QMargins(18, 12, 14, 12), 6);
    auto* top = new QHBoxLayout;
    QLabel* number = profile::label(m_invoice.invoiceId, 12, 500, tokens::kSecondaryGrey, this);
    number->setObjectName(QStringLiteral("invoiceNumber"));
    // The number takes the stretch of its row and is cut short when long, which leaves the amount
    // its full width.
    profile::elide(number);
    top->addWidget(number, 1);
    QLabel* amount = profile::label(
        invoice_format::money(m_invoice.currency.symbol, m_invoice.amount), 15, 700, tokens::kBrandBlue, this);
    amount->setObjectName(QStringLiteral("invoiceAmount"));
    top->addWidget(amount);
    v->addLayout(top);
    QLabel* client = profile::label(m_invoice.clientDetails.name, 14, 600, tokens::kTextPrimarySlate, this);
    client->setObjectName(QStringLiteral("invoiceClient"));
    profile::elide(client);
    v->addWidget(client);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(
        invoice_widgets::statusBadge(invoice_format::badgeText(m_invoice, today), m_invoice.status, this));
    bottom->addStretch(1);
    // An invoice without a due date shows neither the icon nor the label; the badge then stands
    // alone in its row.
    if (m_invoice.dueDate) {
        bottom->addWidget(profile::icon(QStringLiteral("calendar_today"), 14, tokens::kSecondaryGrey, this));
        QLabel* due = profile::label(
            QStringLiteral("Due ") + invoice_format::cardDate(invoice_format::dayOf(*m_invoice.dueDate)), 12, 400,
            tokens::kSecondaryGrey, this);
        due->setObjectName(QStringLiteral("invoiceDue"));
        bottom->addWidget(due);
    }
    v->addLayout(bottom);
    // Mouse events over a label would otherwise go to that label first; this way the whole surface
    // acts as one button. It has to come after the last child is made, as findChildren() sees only
    // those that exist.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InvoiceCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the outline, 1 wide and centred on the path, covers whole
    // pixels: on a card 300 wide the path runs from 0.5 to 299.5 and the stroke from 0 to 300.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, 12, 12);
    p.fillPath(path, Qt::white);
    // The clip makes the strip, 5 wide, follow the rounded corners at the left. It is lifted again
    // before the outline, whose outer half would otherwise be cut off.
    p.setClipPath(path);
    p.fillRect(QRectF(r.left(), r.top(), 5, r.height()), tokens::color(invoice_colours::look(m_invoice.status).strong));
    p.setClipping(false);
    p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
    p.drawPath(path);
}

void InvoiceCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the card and released there opens nothing, and an empty handler
    // makes the card inert.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
