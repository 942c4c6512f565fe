#include "pages/shell/compact_route_pages.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_ruled_panel.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/design_tokens.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWheelEvent>

namespace {

struct ShellRoute {
    const char* route;
    const char* title;
};

// The areas' screens the shell opens on its stack, with their titles.
constexpr ShellRoute kShellRoutes[] = {
    { "/invoices", "Invoices" },
    { "/invoice-detail", "Invoice" },
    { "/add-invoice", "New Invoice" },
    { "/find-leads", "Find Leads" },
    { "/find-leads/run", "Run Leads" },
    { "/find-leads/schedule", "Schedule" },
    { "/email-stat", "Email Agent" },
    { "/email-settings", "Email Agent Settings" },
    { "/email-outreach-schedule", "Outreach Schedule" },
    { "/email-discovery-frequency", "Discovery Frequency" },
    { "/email-search-filters", "Search Filters" },
    { "/email-ai-template-preview", "AI Template" },
    { "/email-ai-template-edit", "Edit AI Template" },
    { "/vendarov2", "Outreach Agent" },
    { "/whatsapp-chat", "WhatsApp" },
    { "/meta-ads", "Meta Ads" },
};

constexpr char kShellRoute[] = "/home";
constexpr char kFrameName[] = "compactPageFrame";

QSet<QString>& featureRouteNames()
{
    static QSet<QString> names;
    return names;
}

// The next page shown is the stack's root (a sidebar entry), not pushed.
bool& nextAsRoot()
{
    static bool asRoot = false;
    return asRoot;
}

// The screen's own back arrows give way to the shell's.
void hideOwnBackArrows(QWidget* screen)
{
    for (CustomAppBar* bar : screen->findChildren<CustomAppBar*>())
        if (QWidget* leading = bar->leadingControl())
            leading->hide();
    for (QWidget* own : screen->findChildren<QWidget*>())
        if (own->property(CustomAppBar::kOwnBackButton).toBool())
            own->hide();
}

// A phone-layout screen in the middle of the content area, at the column's
// width and the page's full height. Painted rather than given style sheets
// of its own: a widget's own sheet makes each widget of the screen below it
// match that sheet too on every restyle (each polish, each reparenting).
class CompactPageFrame : public DtRuledPanel {
public:
    explicit CompactPageFrame(QWidget* screen)
        : DtRuledPanel(tokens::color(tokens::kShellBackground), {}, QColor())
        , m_screen(screen)
    {
        setObjectName(QLatin1String(kFrameName));
        auto* row = box::row(this, QMargins(0, 0, 0, 0), 0);
        // The column the screen stands in: white between two rules.
        auto* column
            = new DtRuledPanel(Qt::white, Qt::LeftEdge | Qt::RightEdge, tokens::color(tokens::kBorderGrey), this);
        column->setObjectName(QStringLiteral("compactPageColumn"));
        column->setFixedWidth(compact_pages::kColumnWidth);
        auto* inner = box::column(column, QMargins(1, 0, 1, 0), 0);
        inner->addWidget(screen, 1);
        row->addStretch(1);
        row->addWidget(column);
        row->addStretch(1);
        hideOwnBackArrows(screen);
        // A bar rebuilt later shows its arrow again: it is hidden whenever the screen changes.
        screen->installEventFilter(this);
    }

    QWidget* screen() const { return m_screen; }

protected:
    // A turn over the grey beside the column scrolls what the column shows
    // at that height, as a turn over the column does: it goes to the widget
    // there and on up to the first that takes it.
    void wheelEvent(QWheelEvent* event) override
    {
        QWidget* column = findChild<QWidget*>(QStringLiteral("compactPageColumn"), Qt::FindDirectChildrenOnly);
        if (m_forwarding || !column) {
            event->ignore();
            return;
        }
        const QPoint inColumn(column->width() / 2, column->mapFrom(this, event->position().toPoint()).y());
        QWidget* target = column->childAt(inColumn);
        QPointF at = target ? QPointF(target->mapFrom(column, inColumn)) : QPointF();
        m_forwarding = true;
        bool taken = false;
        for (QWidget* to = target; to && to != this && !taken; to = to->parentWidget()) {
            QWheelEvent turn(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                event->modifiers(), event->phase(), event->inverted(), event->source());
            turn.ignore();
            QCoreApplication::sendEvent(to, &turn);
            taken = turn.isAccepted();
            at += QPointF(to->pos());
        }
        m_forwarding = false;
        event->setAccepted(taken);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_screen && (event->type() == QEvent::ChildPolished || event->type() == QEvent::Show))
            if (m_screen)
                hideOwnBackArrows(m_screen);
        return QWidget::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_screen;
    bool m_forwarding = false;
};

// The frame on the shell's stack that holds `page`.
QWidget* frameOf(QWidget* page)
{
    for (QWidget* w = page; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String(kFrameName))
            return w;
    return nullptr;
}

// The title of a page opened from a phone-layout screen: its own bar's.
QString shownTitle(QWidget* page, const QString& name)
{
    if (compact_pages::isShellRoute(name))
        return compact_pages::titleOf(name);
    for (CustomAppBar* bar : page->findChildren<CustomAppBar*>())
        if (bar->titleLabel() && !bar->titleLabel()->text().trimmed().isEmpty())
            return bar->titleLabel()->text().trimmed();
    return name;
}

} // namespace

namespace compact_pages {

bool isShellRoute(const QString& route)
{
    for (const ShellRoute& r : kShellRoutes)
        if (route == QLatin1String(r.route))
            return true;
    return false;
}

QString titleOf(const QString& route)
{
    for (const ShellRoute& r : kShellRoutes)
        if (route == QLatin1String(r.route))
            return QLatin1String(r.title);
    return route;
}

void install(QSet<QString> featureRoutes)
{
    featureRouteNames() = std::move(featureRoutes);
    core::RouteEmbedder embedder;
    embedder.takes = [](const QString& name, const QString& over, bool overEmbedded) {
        if (!core::find<DesktopNavController>())
            return false;
        if (overEmbedded) // a route of the features, or a page without a route of its own
            return !name.startsWith(u'/') || featureRouteNames().contains(name);
        return over == QLatin1String(kShellRoute) && isShellRoute(name);
    };
    embedder.show = [](QWidget* page, const QString& name, std::function<void()> closed) {
        const bool asRoot = std::exchange(nextAsRoot(), false);
        auto* nav = core::find<DesktopNavController>();
        auto* frame = new CompactPageFrame(page);
        QObject::connect(frame, &QObject::destroyed, [closed = std::move(closed)] { closed(); });
        const QString title = shownTitle(page, name);
        if (!nav) {
            DesktopNavController::discardPage(frame);
            return;
        }
        if (asRoot)
            nav->replace(frame, title);
        else
            nav->push(frame, title);
    };
    embedder.hide = [](QWidget* page) {
        auto* nav = core::find<DesktopNavController>();
        QWidget* frame = frameOf(page);
        if (nav && frame)
            nav->remove(frame);
    };
    core::Navigator::instance().setEmbedder(std::move(embedder));
}

void openAsRoot(const QString& route, const QVariant& arguments)
{
    nextAsRoot() = true;
    core::Navigator::instance().to(route, arguments);
    nextAsRoot() = false;
}

QWidget* screenOf(const QWidget* page)
{
    if (!page || page->objectName() != QLatin1String(kFrameName))
        return nullptr;
    return static_cast<const CompactPageFrame*>(page)->screen();
}

} // namespace compact_pages
