/*
 * Builds a lead section's edit drawer from field specs and saves it as one update. Each spec
 * becomes a widget plus an entry that keeps the initial value next to the live state the widget
 * writes to. Saving reads the entries back and hands initial and current values together to
 * composeBody, which needs both. Only then is the request sent, and its reply decides between
 * closing the drawer and a failure toast.
 */
#include "pages/leads/profile/lead_edit_drawers.h"

#include "common_widgets/phone_number_field/phone_number_field.h"
#include "controller/country_controller.h"
#include "controller/home_options.h"
#include "controller/lead_profile_writes.h"
#include "core/service_locator.h"
#include "pages/shared/profile/contact_drawer_form.h"

#include <QPointer>
#include <QVBoxLayout>

namespace lead_drawers {

namespace {

// Registers the country controller on first use and starts its load without waiting, so the list
// may still be empty on return. Phone and country fields both call this; the isLoading test keeps
// the second call from starting another load. An empty list with no load running is asked for
// again at the next call.
CountryController* leadDrawerCountries()
{
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<CountryController>())
        locator.lazyPut<CountryController>();
    CountryController* c = core::find<CountryController>();
    if (c && c->countries.peek().isEmpty() && !c->isLoading.peek())
        QCoro::connect(c->loadCountries(), c, [] {});
    return c;
}

class LeadSectionForm final : public contact_drawers::DrawerFormBase {
public:
    LeadSectionForm(Section section, const LeadDetails& lead, std::function<void()> onSaved)
        : DrawerFormBase(textsOf(section).title, QStringLiteral("SAVE"), std::move(onSaved))
        , m_section(section)
        , m_lead(lead)
    {
        setObjectName(QStringLiteral("leadEditDrawer"));
        for (const LeadFieldSpec& spec : leadFieldSpecs(section, lead))
            addSpec(spec);
    }

protected:
    QCoro::Task<> save() override
    {
        // Checked before beginSave(), so this early return leaves no saving state to undo.
        if (!form()->validate()) {
            customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
            co_return;
        }
        beginSave();
        QList<BodyField> fields;
        for (const Entry& e : std::as_const(m_entries))
            fields.append({ e.spec.key, e.spec.initial, currentOf(e) });
        const SectionTexts texts = textsOf(m_section);
        // The drawer can be closed while the request runs. After the wait `self` must be tested
        // before any member is touched, endSave() included.
        QPointer<LeadSectionForm> self(this);
        const EndpointReply r
            = co_await lead_profile_writes::updateLead(m_lead.id, composeBody(m_section, m_lead, fields));
        if (!self)
            co_return;
        endSave();
        // A request without an answer has no body to read, so this case comes first and shows
        // r.error. An answered but refused save takes its text from the body, with the section's
        // fallback text at hand.
        if (r.unanswered())
            customSnackBar(texts.errorPrefix + r.error, ToastType::failed);
        else if (r.ok())
            finish(texts.success);
        else
            customSnackBar(saveErrorText(r.body, texts.fallback), ToastType::failed);
    }

private:
    // Which state is filled depends on the kind: `phone` for Phone, `choice` for Country and
    // Industry, `text` for the rest. The others stay null, so currentOf() must branch exactly as
    // addSpec() does. The two shared_ptrs are also held by the widgets' callbacks.
    struct Entry {
        LeadFieldSpec spec;
        TextEditingController* text = nullptr;
        std::shared_ptr<contact_drawers::PhoneState> phone;
        std::shared_ptr<std::optional<QString>> choice;
    };

    // Results are trimmed, so a field holding only blanks counts as emptied; a link goes through
    // normaliseLink instead.
    QString currentOf(const Entry& e) const
    {
        switch (e.spec.kind) {
        case LeadFieldKind::Phone:
            return e.phone->value().trimmed();
        case LeadFieldKind::Country:
        case LeadFieldKind::Industry:
            return e.choice->value_or(QString()).trimmed();
        case LeadFieldKind::Url:
            return contact_drawers::normaliseLink(e.text->text());
        default:
            return e.text->text().trimmed();
        }
    }

    static Validator validatorOf(const LeadFieldSpec& spec) { return leadFieldRule(spec); }

    void addSpec(const LeadFieldSpec& spec)
    {
        Entry e;
        e.spec = spec;
        QWidget* widget = nullptr;
        switch (spec.kind) {
        case LeadFieldKind::Phone: {
            e.phone = std::make_shared<contact_drawers::PhoneState>();
            e.phone->controller = text(QString());
            // The known dial code is the starting value, brought to one form: "91" becomes "+91"
            // and "+91" stays.
            if (CountryController* cc = leadDrawerCountries(); cc && !cc->dialCode.peek().isEmpty()) {
                const QString dial = cc->dialCode.peek();
                e.phone->dial = e.phone->initialDial = dial.startsWith(u'+') ? dial : QStringLiteral("+") + dial;
            }
            // Runs after the default dial code is set and before the options below read `dial`, so
            // the field shows whatever code loading the saved number leaves there.
            e.phone->load(spec.initial);
            PhoneNumberField::Options o;
            o.controller = e.phone->controller;
            o.dialCode = e.phone->dial;
            o.hintText = spec.hint;
            o.validator = validatorOf(spec);
            o.form = form();
            std::shared_ptr<contact_drawers::PhoneState> state = e.phone;
            // Writes into the state that currentOf() reads, so a newly picked country code is part
            // of the saved number.
            o.onCountryChanged = [state](const QString& code) { state->dial = code; };
            auto* f = new PhoneNumberField(std::move(o));
            f->showDialCode(e.phone->dial);
            widget = f;
            break;
        }
        case LeadFieldKind::Country:
        case LeadFieldKind::Industry: {
            // Stays without a value when the lead has none, which keeps "nothing chosen" apart
            // from a chosen text.
            e.choice = std::make_shared<std::optional<QString>>();
            if (!spec.initial.trimmed().isEmpty())
                *e.choice = spec.initial.trimmed();
            QStringList items;
            QString hint = spec.hint;
            if (spec.kind == LeadFieldKind::Country) {
                CountryController* cc = leadDrawerCountries();
                items = cc ? cc->countries.peek() : QStringList();
                // The detected country is offered as the hint, never chosen for the user.
                if (cc && cc->isLoading.peek())
                    hint = QStringLiteral("Loading countries…");
                else if (cc && !cc->countryName.peek().isEmpty())
                    hint = cc->countryName.peek();
            } else if (HomeOptions* home = HomeOptions::find()) {
                items = home->industryNameList();
                if (home->isIndustriesLoading.peek())
                    hint = QStringLiteral("Loading industries…");
            }
            // A saved value the list doesn't know, or one met while the list is still empty, is
            // put first so that it remains among the choices.
            if (*e.choice && !items.contains(**e.choice))
                items.prepend(**e.choice);
            auto* picker = new DrawerPickerField<QString>(*e.choice, hint, items, {});
            std::shared_ptr<std::optional<QString>> choice = e.choice;
            // Both steps are needed: `choice` is what saving reads, and setValue updates what the
            // picker shows.
            picker->setOnChanged([choice, picker](const QString& v) {
                *choice = v;
                picker->setValue(v);
            });
            picker->setObjectName(QString::fromLatin1(spec.key) + QStringLiteral("Picker"));
            widget = picker;
            break;
        }
        default: {
            e.text = text(spec.initial);
            // The kind is tested before the line count, so multiline is reached only by a field
            // that is not an email, number or link.
            const TextInputType type = spec.kind == LeadFieldKind::Email ? TextInputType::emailAddress
                : spec.kind == LeadFieldKind::Number                     ? TextInputType::number
                : spec.kind == LeadFieldKind::Url                        ? TextInputType::url
                : spec.lines > 1                                         ? TextInputType::multiline
                                                                         : TextInputType::text;
            DrawerTextField::Options o;
            o.controller = e.text;
            o.hint = spec.hint;
            o.keyboardType = type;
            o.validator = validatorOf(spec);
            o.maxLines = spec.lines;
            o.form = form();
            widget = new DrawerTextField(std::move(o));
            break;
        }
        }
        // Marks the widget with its spec key, so a field can be found by key whatever its widget
        // type.
        widget->setProperty("leadField", QString::fromLatin1(spec.key));
        addField(spec.label, spec.required, widget);
        m_entries.append(std::move(e));
    }

    Section m_section;
    // A copy, so saving doesn't depend on the caller's lead still being there. composeBody gets it
    // beside the section's own fields because the identity values go with every update.
    LeadDetails m_lead;
    QList<Entry> m_entries;
};

} // namespace

void showLeadEditDrawer(Section section, const LeadDetails& lead, QWidget* context, std::function<void()> onSaved)
{
    contact_drawers::openDrawer(context, new LeadSectionForm(section, lead, std::move(onSaved)));
}

} // namespace lead_drawers
