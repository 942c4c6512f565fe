/*
 * Builds two tables of gallery entries that put the deal forms and the e-mail agents' screens on
 * show at phone width. An entry's task pushes an overlay, calls a sheet function or navigates to a
 * named route. The deal entries first make sure a DealsController is registered, and the template
 * editor does the same for EmailMainController before it loads data.
 */
#include "pages/dev/phone_forms_gallery.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/deals_controller.h"
#include "controller/email/email_main_controller.h"
#include "core/service_locator.h"
#include "pages/deals/compact/deal_editors.h"
#include "pages/shared/records/add_deal_screen.h"

#include <QPointer>

namespace phone_forms_gallery {

namespace {

// Registers the controller on the first call and finds the registered one afterwards. openDealForm
// and openSheet call it for that registration alone and ignore the pointer.
DealsController* deals()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<DealsController>())
        locator.put(std::make_unique<DealsController>(), core::PutOptions { QString(), true });
    return locator.find<DealsController>();
}

// The compact deal form over the root view, as the compact contact profile opens it.
QCoro::Task<> openDealForm(std::optional<qint64> dealId)
{
    deals();
    AddDealScreen::Arguments args;
    args.form.dealId = dealId;
    auto* screen = new AddDealScreen(std::move(args));
    screen->setObjectName(QStringLiteral("addDealScreen"));
    OverlayOptions o;
    o.barrierOpacity = 0;
    o.dismissOnBarrier = false;
    o.placement = [](const QRect& area, QWidget*) { return area; };
    DtOverlayRoute* route = DtOverlayRoute::push(screen, o);
    if (!route)
        co_return;
    // The route is the connection's context object, so the connection ends with it and a late
    // finished signal cannot reach a deleted route.
    QObject::connect(screen, &AddDealScreen::finished, route, [route](bool saved) { route->close(saved); });
    co_return;
}

QCoro::Task<> openSheet(DealEditorBase* (*show)(QWidget*, qint64, std::function<void()>))
{
    deals();
    show(core::Navigator::instance().currentPage(), kDeal, {});
    co_return;
}

// The AI template editor on the agent's first template, as its preview's
// "Edit" opens it: the templates are loaded first.
QCoro::Task<> openAiTemplateEditor()
{
    if (!core::isRegistered<EmailMainController>())
        core::put<EmailMainController>();
    // The load below suspends this coroutine and the controller may be gone when it resumes, so it
    // is held weakly and tested again before templates is read. The empty check protects
    // constFirst, which needs at least one element.
    QPointer<EmailMainController> c(core::find<EmailMainController>());
    if (!c)
        co_return;
    co_await c->fetchTemplates();
    if (!c || c->templates.peek().isEmpty())
        co_return;
    core::Navigator::instance().to(
        QStringLiteral("/email-ai-template-edit"), QVariant(c->templates.peek().constFirst().id));
}

Entry route(const QString& label, const QString& name)
{
    // The closure holds name, not the coroutine frame. It is read before any suspension; a
    // co_await placed ahead of that read could resume after the closure is gone.
    return { label, [name]() -> QCoro::Task<> {
                core::Navigator::instance().to(name);
                co_return;
            } };
}

} // namespace

const compact_gallery::Gallery<Entry> kDealForms {
    .name = QStringLiteral("dealFormsCompact"),
    .heading = QStringLiteral("Compact deal forms at phone width (sign in first)"),
    .entries = {
        { QStringLiteral("New deal"), [] { return openDealForm(std::nullopt); } },
        { QStringLiteral("Edit deal"), [] { return openDealForm(kDeal); } },
        { QStringLiteral("About (sheet)"), [] { return openSheet(&showDealAboutBottomSheet); } },
        { QStringLiteral("Business record (sheet)"), [] { return openSheet(&showDealBusinessRecordBottomSheet); } },
    },
};

const compact_gallery::Gallery<Entry> kEmailAgents {
    .name = QStringLiteral("emailAgentsCompact"),
    .heading = QStringLiteral("The e-mail agents at phone width (sign in first)"),
    .entries = {
        route(QStringLiteral("E-mail agent"), QStringLiteral("/email-stat")),
        route(QStringLiteral("Automation settings"), QStringLiteral("/email-settings")),
        route(QStringLiteral("Outreach agent"), QStringLiteral("/vendarov2")),
        { QStringLiteral("AI template editor"), &openAiTemplateEditor },
    },
};

} // namespace phone_forms_gallery
