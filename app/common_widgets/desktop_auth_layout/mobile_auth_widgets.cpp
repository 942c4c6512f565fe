/*
 * Assembles the pieces of the compact pages from the kit's widgets and text styles. The primary
 * button and the password field follow flags owned by the caller, through subscriptions tied to
 * the widget's lifetime. In the password field data runs in a circle: a click on the eye only
 * calls `toggle`, and the changed flag comes back through the subscriptions to update the mask and
 * the eye.
 */
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/empty_state/icon_with_rounded.h"
#include "common_widgets/primary_button/primary_button.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

QWidget* mobileRoundIcon(const QString& svgPath, QWidget* parent)
{
    IconWithRounded::Options o;
    o.svgPath = svgPath;
    auto* icon = new IconWithRounded(o, parent);
    icon->setObjectName(QStringLiteral("mobileRoundIcon"));
    return icon;
}

namespace {

// Shared by the title, subtitle and label helpers, which differ in style and alignment; long texts
// wrap instead of widening the page.
QLabel* mobileAuthText(const QString& text, const TextStyle& style, Qt::Alignment align, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(align);
    style.applyTo(label);
    return label;
}

} // namespace

QLabel* mobileTitle(const QString& text, QWidget* parent)
{
    auto* title = mobileAuthText(text, AppTextStyle::text24StyleW500(), Qt::AlignHCenter, parent);
    title->setObjectName(QStringLiteral("mobileTitle"));
    return title;
}

QLabel* mobileSubtitle(const QString& text, QWidget* parent)
{
    return mobileAuthText(text, AppTextStyle::text14StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)),
        Qt::AlignHCenter, parent);
}

QLabel* mobileLabel(const QString& text, QWidget* parent)
{
    return mobileAuthText(text, AppTextStyle::text14StyleW500(), Qt::AlignLeft, parent);
}

PrimaryButton* mobilePrimaryButton(const QString& label, std::function<void()> onPressed, const core::Rx<bool>* busy,
    int height, double radius, QWidget* parent)
{
    PrimaryButton::Options o;
    o.label = label;
    o.onPressed = std::move(onPressed);
    o.height = height;
    o.cornerRadius = radius;
    o.labelStyle = AppTextStyle::text16StyleW600().withColor(Qt::white);
    auto* button = new PrimaryButton(std::move(o), parent);
    // With a null `busy` the button is simply not bound to a flag.
    if (busy)
        busy->subscribe(core::lifetimeOf(button), [button](bool b) { button->setLoading(b); });
    return button;
}

QWidget* mobileTextButton(const QString& label, std::function<void()> onPressed, QWidget* parent)
{
    return new CustomTextButton(
        label, std::move(onPressed), CustomTextButton::Style { tokens::color(tokens::kBrandBlue), 14, 500 }, parent);
}

AppTextField* mobilePasswordField(
    AppTextField::Options options, const core::Rx<bool>& visible, std::function<void()> toggle, QWidget* parent)
{
    // This and the suffix below overwrite whatever the caller put in these two options.
    options.isPassword = true;
    // The builder is stored in the options and can run again after this function has returned, so
    // it keeps a pointer to the caller's flag. The flag must therefore outlive the field.
    const core::Rx<bool>* flag = &visible;
    options.suffixIcon = [flag, toggle](QWidget* parent) -> QWidget* {
        auto* button = new QToolButton(parent);
        button->setObjectName(QStringLiteral("passwordToggle"));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        // Width and height scale by separate factors, so the icon need not be square: factors of
        // 1.5 and 1.2 give 30 x 24.
        const QSize size(qRound(ScreenUtil::w(20)), qRound(ScreenUtil::h(20)));
        button->setIconSize(size);
        // The icon is set nowhere else, so the first picture also comes through this subscription.
        // Each rebuilt button subscribes anew for its own lifetime.
        flag->subscribe(core::lifetimeOf(button), [button, size](bool shown) {
            const SvgGenImage eye(
                shown ? QStringLiteral("assets/svg/eye_line.svg") : QStringLiteral("assets/svg/eye_off_line.svg"));
            button->setIcon(
                QIcon(eye.render(size, tokens::color(tokens::kSecondaryGrey), button->devicePixelRatioF())));
            button->setProperty("textShown", shown);
        });
        // Deferred: the flip rebuilds the decoration, which replaces this button.
        QPointer<QWidget> box(parent);
        // The queued call runs in the context of `box`, the button's parent, because the button
        // may be gone by then. If `box` is already destroyed the click is ignored, and if it dies
        // before the call runs, Qt drops the call.
        QObject::connect(button, &QToolButton::clicked, button, [toggle, box] {
            if (toggle && box)
                QMetaObject::invokeMethod(box, toggle, Qt::QueuedConnection);
        });
        return button;
    };
    auto* field = new AppTextField(std::move(options), parent);
    // The flag says shown and the field wants obscured, hence the negation: when `visible` turns
    // true the field gets setObscured(false) and the eye changes to the open one.
    visible.subscribe(core::lifetimeOf(field), [field](bool shown) { field->setObscured(!shown); });
    return field;
}
