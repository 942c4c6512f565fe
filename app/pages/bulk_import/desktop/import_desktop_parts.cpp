/*
 * Holds the helpers and the two painted cards that the desktop import pages are built from. Pages
 * reach the shell's stack through `nav()`, `push()` and `pop()`, and the import state through
 * `ctrl()`, so two calls to `ctrl()` in a run work on the same registered controller. The cards
 * lay out their labels in the constructor and draw frame, shadow and icon in `paintEvent`, so
 * margins and paint coordinates have to be changed together.
 */
#include "pages/bulk_import/desktop/import_desktop_parts.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/bulk_import_controller.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/env.h"
#include "utils/link_launcher.h"

#include <QDateTime>
#include <QUrl>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace import_desktop {

DesktopNavController* nav()
{
    return core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
}

BulkImportController* ctrl()
{
    return core::findOrPut<BulkImportController>();
}

// Takes `page` over in both cases: it goes to the stack or is discarded, so a caller must not use
// or delete it as its own afterwards.
void push(QWidget* page, const QString& title)
{
    if (DesktopNavController* n = nav()) {
        n->push(page, title);
        return;
    }
    DesktopNavController::discardPage(page);
}

void pop()
{
    if (DesktopNavController* n = nav())
        n->pop();
}

ImportCard::ImportCard(
    const QString& icon, const QString& title, const QString& description, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(150);
    // The top margin of 62 leaves room for the icon, which `paintEvent` draws from y 27 to 51; the
    // title starts 11 px below it.
    auto* column = box::column(this, { 24, 24 + 24 + 14, 24, 24 }, 8);
    auto* heading = dt::label(title, 14, 700, tokens::kBrandBlue, this);
    heading->setObjectName(QStringLiteral("importCardTitle"));
    column->addWidget(heading);
    auto* text = dt::label(description, 12, 400, tokens::kSecondaryGrey, this);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
}

void ImportCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void ImportCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void ImportCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must still be inside the card, so dragging off it before letting go cancels the
    // click. The action runs last, and nothing here touches the card after it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void ImportCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 3 px inset leaves room for the hover shadow, which is drawn 2 px lower: in a card 150
    // high the box ends at 147 and the shadow at 149, still inside the widget.
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (m_hovered) {
        QColor shadow = tokens::color(tokens::kFilterDrawerShadow);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawRoundedRect(box.translated(0, 2), 12, 12);
    }
    DtCardLook look;
    look.radius = 12;
    look.border = tokens::color(m_hovered ? tokens::kBrandBlue : tokens::kBorderGrey);
    dt::paintCard(p, box, look);
    icons::paint(p, QRectF(27, 27, 24, 24), m_icon, tokens::color(tokens::kBrandBlue));
}

TitledCard::TitledCard(const QString& title, const QString& description, QWidget* parent)
    : QWidget(parent)
{
    auto* column = box::column(this, { 20, 18, 20, 20 }, 4);
    column->addWidget(dt::label(title, 15, 700, tokens::kTextOnSurface, this));
    m_description = dt::label(description, 12, 400, tokens::kSecondaryGrey, this);
    m_description->setWordWrap(true);
    column->addWidget(m_description);
    column->addSpacing(12);
    // Left empty for the page to fill through `body()`.
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    column->addLayout(m_body);
}

void TitledCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    DtCardLook look;
    look.radius = 12;
    look.border = tokens::color(tokens::kBorderGrey);
    dt::paintCard(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look);
}

bool openSheetLink(const QString& link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    // The whole host is compared, so a subdomain or a longer name ending in it is refused, and
    // nothing is launched.
    if (!url.isValid() || url.scheme() != u"https" || url.host().toLower() != u"docs.google.com")
        return false;
    return LinkLauncher::launch(url);
}

QString exampleSheetUrl()
{
    const QString set = env::value("EXAMPLE_IMPORT_SHEET_URL");
    return !set.isEmpty()
        ? set
        : QStringLiteral("https://docs.google.com/spreadsheets/d/1KestrumImportExample/export?format=csv");
}

QString dateTimeText(const QString& iso)
{
    if (iso.isEmpty())
        return QStringLiteral("—");
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // Text that does not parse is shown unchanged, so the user still sees what was stored.
    if (!at.isValid())
        return iso;
    return app_clock::local(at).toString(QStringLiteral("dd/MM/yyyy, HH:mm:ss"));
}

void paintPageBackground(QWidget* page)
{
    QPainter p(page);
    p.fillRect(page->rect(), tokens::color(tokens::kSurfaceMuted));
}

} // namespace import_desktop
