#pragma once

// The parts of a desktop page that adds a member (a team member, a partner
// or a business's contact person): its text fields, password field and
// drop-downs under one form, the business records searched on the server,
// and the page's way out.

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/picker/picker_page.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "core/app_form.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/design_tokens.h"
#include "utils/text_patterns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMap>

#include <QLineEdit>
#include <QRegularExpression>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

namespace member_form {

inline DrawerTextField* text(AppForm* form, TextEditingController* c, const QString& hint,
    TextInputType type = TextInputType::text, Validator validator = {}, bool obscure = false)
{
    DrawerTextField::Options o;
    o.controller = c;
    o.hint = hint;
    o.keyboardType = type;
    o.validator = std::move(validator);
    o.form = form;
    auto* field = new DrawerTextField(std::move(o));
    if (obscure && field->lineEdit())
        field->lineEdit()->setEchoMode(QLineEdit::Password);
    return field;
}

// The messages a refused create or update gave for the form's fields (by
// the body's key), shown under those fields until the next save: `show`
// after the refusal, `clear` before the form's own checks.
class ServerErrors {
public:
    // `rule`, or the server's message for `key` while one is shown.
    Validator text(const QString& key, Validator rule = {}) const
    {
        return [m = m_messages, key, rule = std::move(rule)](const QString& v) -> std::optional<QString> {
            if (const auto it = m->constFind(key); it != m->cend())
                return *it;
            return rule ? rule(v) : std::nullopt;
        };
    }
    std::optional<QString> of(const QString& key) const
    {
        const auto it = m_messages->constFind(key);
        return it == m_messages->cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void show(const QMap<QString, QString>& messages, AppForm* form)
    {
        *m_messages = messages;
        if (form && !messages.isEmpty())
            form->validate();
    }
    void clear() { m_messages->clear(); }

private:
    std::shared_ptr<QMap<QString, QString>> m_messages = std::make_shared<QMap<QString, QString>>();
};

// A searchable drop-down of texts; `required` is its message when nothing
// is chosen ("" for none); `server` the refusals shown under it, by `key`.
inline SearchableDropdownFormField<QString>* dropdown(AppForm* form, const QString& hint, QStringList items,
    std::optional<QString> value, std::function<void(const QString&)> onChanged, const QString& required,
    const ServerErrors* server = nullptr, const QString& key = {})
{
    SearchableDropdownFormField<QString>::Options o;
    o.hintText = hint;
    o.itemLabel = [](const QString& s) { return s; };
    o.onChanged = std::move(onChanged);
    o.items = std::move(items);
    o.value = std::move(value);
    if (!required.isEmpty() || server)
        o.validator = [required, server = server ? std::optional<ServerErrors>(*server) : std::nullopt, key](
                          const std::optional<QString>& v) -> std::optional<QString> {
            if (server)
                if (auto message = server->of(key))
                    return message;
            return required.isEmpty() || (v && !v->isEmpty()) ? std::nullopt : std::optional<QString>(required);
        };
    o.form = form;
    return new SearchableDropdownFormField<QString>(std::move(o));
}

// "Email is required", "Enter a valid email" or none, on the trimmed text.
inline std::optional<QString> emailRule(const QString& text)
{
    return patterns::requiredEmailMessage(text);
}

// "Password is required", "Password must be at least 6 characters" or none.
inline std::optional<QString> passwordRule(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Password is required");
    if (text.trimmed().size() < 6)
        return QStringLiteral("Password must be at least 6 characters");
    return std::nullopt;
}

// Starts loading the country names the page's drop-downs offer (none held
// and none loading).
inline void loadChoices(CountryController* countries)
{
    if (countries && countries->countries.peek().isEmpty() && !countries->isLoading.peek())
        QCoro::connect(countries->loadCountries(), countries, [] {});
}

// What the Business Name drop-down holds: the rows of its own search, page
// by page. Loads are numbered; the answer to a load a newer one superseded
// is dropped.
struct BusinessChoices {
    QPointer<BusinessController> business;
    QList<Business> rows;
    QString search;
    int page = 0;
    bool more = false;
    bool loading = false;
    int asked = 0;
};

// The required Business Name drop-down. It searches and pages the business
// records on the server itself (the text typed, 20 a page), whatever rows a
// business list holds; a pick hands the business of that name to `owner`'s
// `selectBusiness`.
template <class Owner>
SearchableDropdownFormField<QString>* businessDropdown(
    AppForm* form, QPointer<BusinessController> business, QPointer<Owner> owner, const ServerErrors* server = nullptr)
{
    auto choices = std::make_shared<BusinessChoices>();
    choices->business = business;
    SearchableDropdownFormField<QString>* field = dropdown(
        form, QStringLiteral("eg: Morvant Pvt Ltd"), {}, std::nullopt,
        [owner, choices](const QString& name) {
            if (!owner)
                return;
            for (const Business& b : choices->rows)
                if (b.businessName == name) {
                    owner->selectBusiness(b);
                    break;
                }
        },
        QStringLiteral("Business name is required"), server, QStringLiteral("business_record_id"));
    QPointer<SearchableDropdownField<QString>> shown(field->field());
    auto load = std::make_shared<std::function<void(int)>>();
    *load = [choices, shown](int page) {
        if (!choices->business || !shown)
            return;
        const int ask = ++choices->asked;
        choices->loading = true;
        shown->setRemoteLoading(true);
        QCoro::connect(choices->business->fetchBusinessPage(page, choices->search), shown.data(),
            [choices, shown, ask, page](const Result<QList<Business>>& answer) {
                if (ask != choices->asked || !shown)
                    return;
                choices->loading = false;
                if (answer.value) {
                    if (page == 1)
                        choices->rows.clear();
                    choices->rows += *answer.value;
                    choices->page = page;
                    choices->more = PickerPage<Business>::promisesMore(answer.value->size());
                    shown->setRemoteFailure(QString());
                } else {
                    // The reason shows over the rows held, and the next search (a key
                    // typed, the panel opened again) asks again.
                    choices->more = false;
                    shown->setRemoteFailure(answer.error);
                }
                QStringList names;
                for (const Business& b : choices->rows)
                    names << b.businessName;
                shown->setRemoteLoading(false);
                shown->setItems(names);
            });
    };
    shown->setRemoteSearch(
        [choices, load](const QString& text) {
            choices->search = text;
            (*load)(1);
        },
        [choices, load] {
            if (choices->more && !choices->loading)
                (*load)(choices->page + 1);
        });
    return field;
}

// A hidden password field named `name` with its eye, which shows or hides
// the text.
inline QWidget* passwordField(AppForm* form, TextEditingController* password, const QString& name, Validator validator)
{
    DrawerTextField* field = text(form, password, QString(), TextInputType::text, std::move(validator));
    field->setObjectName(name);
    QLineEdit* line = field->lineEdit();
    line->setEchoMode(QLineEdit::Password);
    auto* box = new QWidget;
    auto* h = box::row(box, QMargins(0, 0, 0, 0), 6);
    h->addWidget(field, 1);
    auto* eye = new QToolButton(box);
    eye->setObjectName(QStringLiteral("passwordEye"));
    eye->setToolTip(QStringLiteral("Show password"));
    eye->setAutoRaise(true);
    eye->setCursor(Qt::PointingHandCursor);
    eye->setFixedSize(32, 32);
    const auto showGlyph = [eye](bool hidden) {
        delete eye->findChild<QLabel*>();
        QLabel* glyph = profile::icon(hidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), 18,
            tokens::kTextSecondarySlate, eye);
        glyph->move(7, 7);
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        glyph->show();
    };
    showGlyph(true);
    QObject::connect(eye, &QToolButton::clicked, eye, [line, eye, showGlyph] {
        const bool hidden = line->echoMode() == QLineEdit::Password;
        line->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        eye->setToolTip(hidden ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
        showGlyph(!hidden);
    });
    h->addWidget(eye, 0, Qt::AlignTop);
    return box;
}

// Pops the shell's page stack when it can, else goes back a route.
inline void closePage()
{
    if (auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
        nav && nav->canPop())
        nav->pop();
    else
        core::Navigator::instance().back();
}

} // namespace member_form
