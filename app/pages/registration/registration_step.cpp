#include "pages/registration/registration_step.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_auth_layout/auth_step_column.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_page.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/registration_controller.h"
#include "common_widgets/primary_button/primary_button.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace registration_step {

RegistrationController* chainController()
{
    auto& locator = core::ServiceLocator::instance();
    if (auto* c = locator.find<RegistrationController>())
        return c;
    return locator.put(std::make_unique<RegistrationController>());
}

QWidget* stepPage(const QString& objectName, std::function<QWidget*(bool compact)> content,
    std::function<CompactFrame()> compactFrame)
{
    auto* page = new ResponsiveAuthPage([content, compactFrame](bool compact) -> QWidget* {
        QWidget* column = content(compact);
        if (!compact)
            return new DesktopRegistrationLayout(column);
        const CompactFrame frame = compactFrame ? compactFrame() : CompactFrame {};
        MobileAuthPage::Options o;
        o.backBar = frame.backBar;
        o.footer = frame.footer;
        o.scrolls = frame.scrolls;
        if (!o.footer && frame.backButton) {
            auto* footer = new QWidget;
            auto* row = box::row(footer, QMargins(0, 0, 0, 0));
            auto* back = mobileTextButton(
                QStringLiteral("Back"), [] { core::Navigator::instance().back(); }, footer);
            back->setObjectName(QStringLiteral("stepBackButton"));
            // A step's own "Back" to the step before, beside the bar's arrow.
            back->setProperty("secondWayBack", true);
            row->addWidget(back, 0, Qt::AlignHCenter);
            o.footer = footer;
        }
        return new MobileAuthPage(column, o);
    });
    page->setObjectName(objectName);
    return page;
}

QWidget* content(QVBoxLayout** column)
{
    auto* w = new QWidget;
    auto* c = box::column(w, QMargins(0, 0, 0, 0), 0);
    *column = c;
    return w;
}

QWidget* backButton(QWidget* parent)
{
    auto* back = new CustomTextButton(
        QStringLiteral("Back"), [] { core::Navigator::instance().back(); },
        CustomTextButton::Style { tokens::color(tokens::kBrandBlue), 13, 500 }, parent);
    back->setObjectName(QStringLiteral("stepBackButton"));
    back->setProperty("secondWayBack", true);
    return back;
}

QWidget* addDesktopNext(QVBoxLayout* column, QWidget* content, std::function<void()> onNext, const core::Rx<bool>* busy)
{
    QWidget* next
        = AuthStepColumn(column, content, false).primaryButton(QStringLiteral("Next"), std::move(onNext), busy);
    next->setObjectName(QStringLiteral("stepNextButton"));
    column->addSpacing(12);
    column->addWidget(backButton(content), 0, Qt::AlignHCenter);
    return next;
}

QWidget* addCompactNext(QVBoxLayout* column, QWidget* content, std::function<void()> onNext, const core::Rx<bool>* busy)
{
    QWidget* next
        = AuthStepColumn(column, content, true).primaryButton(QStringLiteral("Next"), std::move(onNext), busy);
    next->setObjectName(QStringLiteral("stepNextButton"));
    return next;
}

QWidget* addNext(
    QVBoxLayout* column, QWidget* content, bool compact, std::function<void()> onNext, const core::Rx<bool>* busy)
{
    return compact ? addCompactNext(column, content, std::move(onNext), busy)
                   : addDesktopNext(column, content, std::move(onNext), busy);
}

} // namespace registration_step
