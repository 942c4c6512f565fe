#include "pages/registration/registration_step.h"

#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "controller/registration_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"

#include <QVBoxLayout>

namespace registration_step {

RegistrationController* chainController()
{
    auto& locator = core::ServiceLocator::instance();
    if (auto* c = locator.find<RegistrationController>())
        return c;
    return locator.put(std::make_unique<RegistrationController>());
}

QWidget* framedPage(const QString& objectName, QWidget* content)
{
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DesktopRegistrationLayout(content, page));
    return page;
}

QWidget* content(QVBoxLayout** column)
{
    auto* w = new QWidget;
    auto* c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    *column = c;
    return w;
}

QWidget* backButton(QWidget* parent)
{
    auto* back = new CustomTextButton(
        QStringLiteral("Back"), [] { core::Navigator::instance().back(); },
        CustomTextButton::Style { tokens::color(tokens::kBrandBlue), 13, 500 }, parent);
    back->setObjectName(QStringLiteral("stepBackButton"));
    return back;
}

} // namespace registration_step
