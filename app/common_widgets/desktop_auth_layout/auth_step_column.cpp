/*
 * Appends the parts of a sign-in step to a layout supplied by the caller, choosing the desktop or
 * compact widget for each part. The look is fixed at construction, and each call adds at the end,
 * so the order of calls is the order on the page. Fields travel as one neutral Field, which is
 * translated into the options of the chosen widget just before it is created. The object itself
 * keeps only pointers to the layout and the parent widget, so both must outlive its use.
 */
#include "common_widgets/desktop_auth_layout/auth_step_column.h"

#include "common_widgets/desktop_auth_layout/auth_card.h"
#include "common_widgets/desktop_auth_layout/auth_text_field.h"
#include "common_widgets/desktop_auth_layout/auth_widgets.h"
#include "common_widgets/desktop_auth_layout/mobile_auth_widgets.h"
#include "common_widgets/primary_button/primary_button.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "utils/screen_util.h"

#include <QVBoxLayout>

namespace {

// What both field kinds take alike; the caller adds the hint and Enter under their own names.
template <class Options> Options commonOptions(AuthStepColumn::Field& f)
{
    // The validator is moved out of the caller's field, so this may run only once per field. The
    // hint and the Enter handler are left in place for the two functions below.
    Options o;
    o.controller = f.controller;
    o.validator = std::move(f.validator);
    o.keyboardType = f.keyboardType;
    o.autovalidateMode = f.autovalidateMode;
    o.form = f.form;
    return o;
}

// `masked` is not read here: on the card a hidden text comes from passwordField, which goes
// through authPasswordField.
AuthTextField::Options cardOptions(AuthStepColumn::Field f)
{
    auto o = commonOptions<AuthTextField::Options>(f);
    o.hint = f.hint;
    o.onSubmitted = std::move(f.onSubmitted);
    return o;
}

AppTextField::Options compactOptions(AuthStepColumn::Field f)
{
    auto o = commonOptions<AppTextField::Options>(f);
    o.hintText = f.hint;
    o.isPassword = f.masked;
    o.onFieldSubmitted = std::move(f.onSubmitted);
    return o;
}

} // namespace

// Only the listed members are set; `masked` keeps its default of false. The result is meant for
// field(), which takes it by value.
AuthStepColumn::Field AuthStepColumn::emailField(const QString& name, TextEditingController* controller,
    Validator validator, AppForm* form, std::function<void(const QString&)> onSubmitted)
{
    Field f;
    f.name = name;
    f.controller = controller;
    f.hint = QStringLiteral("Please enter your email");
    f.keyboardType = TextInputType::emailAddress;
    f.validator = std::move(validator);
    f.autovalidateMode = AutovalidateMode::onUserInteraction;
    f.form = form;
    f.onSubmitted = std::move(onSubmitted);
    return f;
}

AuthStepColumn::AuthStepColumn(QVBoxLayout* column, QWidget* parent, bool compact)
    : m_column(column)
    , m_parent(parent)
    , m_compact(compact)
{
}

void AuthStepColumn::gap(int desktop, int compact)
{
    // Only the compact figure is scaled, and then rounded, since a layout spacing is a whole
    // number of pixels.
    m_column->addSpacing(m_compact ? qRound(ScreenUtil::h(compact)) : desktop);
}

void AuthStepColumn::picture(const QString& svgPath)
{
    QWidget* picture = m_compact ? mobileRoundIcon(svgPath, m_parent) : new AuthIconBadge(svgPath, m_parent);
    m_column->addWidget(picture, 0, Qt::AlignHCenter);
}

void AuthStepColumn::title(const QString& text, const QString& subtitle)
{
    m_column->addWidget(m_compact ? mobileTitle(text, m_parent) : authTitle(text, 24, m_parent));
    // Without a subtitle the 8 px are left out too, so the next gap() starts right under the
    // title. These 8 px are not scaled in either look.
    if (subtitle.isEmpty())
        return;
    m_column->addSpacing(8);
    m_column->addWidget(m_compact ? mobileSubtitle(subtitle, m_parent) : authSubtitle(subtitle, m_parent));
}

void AuthStepColumn::heading(const QString& svgPath, const QString& title, const QString& subtitle)
{
    picture(svgPath);
    gap(20);
    // The parameter `title` hides the method of that name, hence the explicit `this->`.
    this->title(title, subtitle);
}

void AuthStepColumn::caption(const QString& text)
{
    m_column->addWidget(m_compact ? mobileLabel(text, m_parent) : authLabel(text, m_parent));
    m_column->addSpacing(m_compact ? 8 : 6);
}

QWidget* AuthStepColumn::field(Field f)
{
    // The name is copied first because the field is moved away before add() needs it.
    const QString name = f.name;
    if (m_compact)
        return add(new AppTextField(compactOptions(std::move(f)), m_parent), name);
    AuthTextField::Options o = cardOptions(std::move(f));
    return add(new AuthTextField(std::move(o), m_parent), name);
}

// Neither look flips `visible` itself: the eye only calls `toggle`, and the caller has to change
// the value for the field to follow.
QWidget* AuthStepColumn::passwordField(Field f, const core::Rx<bool>& visible, std::function<void()> toggle)
{
    const QString name = f.name;
    if (m_compact)
        return add(mobilePasswordField(compactOptions(std::move(f)), visible, std::move(toggle), m_parent), name);
    return add(authPasswordField(cardOptions(std::move(f)), visible, std::move(toggle), m_parent), name);
}

QWidget* AuthStepColumn::primaryButton(
    const QString& label, std::function<void()> onPressed, const core::Rx<bool>* busy)
{
    QWidget* button = nullptr;
    if (m_compact) {
        button = mobilePrimaryButton(label, std::move(onPressed), busy, 50, 0, m_parent);
    } else {
        auto* card = new AuthPrimaryButton(label, std::move(onPressed), m_parent);
        // The subscription is bound to the button's lifetime because the lambda holds a bare
        // pointer to it. With a null `busy` the button never shows a spinner.
        if (busy)
            busy->subscribe(core::lifetimeOf(card), [card](bool on) { card->setBusy(on); });
        button = card;
    }
    m_column->addWidget(button);
    return button;
}

QWidget* AuthStepColumn::add(QWidget* field, const QString& name)
{
    // An empty name keeps the one the widget gave itself, such as "authTextField" on the card.
    if (!name.isEmpty())
        field->setObjectName(name);
    m_column->addWidget(field);
    return field;
}
