/*
 * Builds and runs the bottom sheets that edit one section of a lead. Each public `show` names its
 * section and goes through openLeadSheet, which creates the sheet widget and places it in a frame
 * over the overlay host. The constructor turns the section's field specs into inputs and keeps an
 * Entry for each; save() later reads the entries back in the same order and composes the request
 * from them. Phone and picker values live in shared observable state that the widgets point into,
 * so that state must outlast a move of its Entry. The form and the countries controller have to be
 * set before the first field is added, since the fields read both while being built.
 */
#include "pages/leads/compact/lead_edit_sheets.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/sheet_header.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/country_controller.h"
#include "controller/home_options.h"
#include "controller/lead_profile_writes.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/lead/lead_details.h"
#include "pages/shared/profile/contact_edit_sheets.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/shared/profile/contact_edit_drawers_desktop.h"
#include "pages/leads/profile/lead_section_fields.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/toast.h"
#include "pages/shared/records/option_pick.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace lead_compact_sheets {

using lead_drawers::LeadFieldKind;
using lead_drawers::LeadFieldSpec;
using lead_drawers::Section;

// One sheet per section, built from the section's field table: the title,
// CLOSE and SAVE over the scrolling form. A save sends the section with the
// identity keys in one PUT; an answer after the sheet closed does nothing.
class LeadSectionSheet final : public QWidget {
public:
    // The lead is copied into the sheet, so the composed body and the initial values come from the
    // record as it was when the sheet opened, even if the controller loads a newer one meanwhile.
    LeadSectionSheet(Section section, const LeadDetails& lead, std::function<void()> onSaved)
        : m_section(section)
        , m_lead(lead)
        , m_onSaved(std::move(onSaved))
    {
        setObjectName(QStringLiteral("leadEditSheet"));
        setProperty("leadSection", int(section));
        // A plain child widget does not paint its own background, so the fill is switched on and
        // both palette roles are set to white; the children inherit the palette.
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::Base, Qt::white);
        setPalette(white);
        // Created ahead of the fields because each validated input is handed this pointer; save()
        // then checks them all with one validate().
        m_form = new AppForm(this);
        auto* v = box::column(this, { 0, 0, 0, 0 }, 0);
        m_header = new SheetHeader(lead_drawers::textsOf(section).title, this);
        v->addWidget(m_header);
        v->addWidget(profile::rule(tokens::kPanelBorder));
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("sheetScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget;
        // The column is installed on the body before setWidget, which QScrollArea requires for the
        // content to be sized properly. The scroll area then owns the body, hence no parent above.
        m_fields = box::column(body, { 16, 16, 16, 24 }, 8);
        scroll->setWidget(body);
        v->addWidget(scroll, 1);

        // Only these two sections use the country list. A load is started only when the list is
        // empty and none is running, and the sheet does not wait for it: the fields are built with
        // whatever is there now.
        if (section == Section::Personal || section == Section::Professional) {
            m_countries = core::findOrPut<CountryController>();
            if (m_countries->countries.peek().isEmpty() && !m_countries->isLoading.peek())
                core::lifetimeOf(this).start(m_countries->loadCountries());
        }
        // Must follow the block above, as a mobile number without a code takes its dial code from
        // m_countries while it is being built.
        for (const LeadFieldSpec& spec : lead_drawers::leadFieldSpecs(section, lead))
            addSpec(spec);
        // Takes up the spare height so that a short section, such as one with a single field,
        // stays at the top instead of being spread out.
        m_fields->addStretch(1);

        connect(m_header->closeButton(), &QPushButton::clicked, this, [this] { dismiss(); });
        // A second press while a save is waiting for its answer does nothing, so one edit cannot
        // go out twice. The flag falls again in save() once the answer is in, which lets the user
        // retry after a failure.
        connect(m_header->saveButton(), &QPushButton::clicked, this, [this] {
            if (!m_saving)
                core::lifetimeOf(this).start(save());
        });
    }

    // The share of the overlay host's height a section's sheet takes, larger for the sections with
    // more to fill in. Content beyond it scrolls.
    static double heightShare(Section section)
    {
        switch (section) {
        case Section::Personal:
        case Section::Professional:
            return 0.85;
        case Section::Social:
            return 0.75;
        case Section::Engagement:
            return 0.70;
        case Section::Financial:
            return 0.65;
        case Section::Technologies:
            return 0.60;
        case Section::Retail:
            return 0.45;
        }
        // Reached only by a section value the switch does not name; it keeps the function
        // returning a usable height.
        return 0.6;
    }

    // Takes over the sheet: without a host it is deleted here and null is returned, so a caller
    // must not touch the pointer it passed in after that.
    static QWidget* open(LeadSectionSheet* sheet)
    {
        OverlayHost* host = OverlayHost::instance();
        if (!host) {
            delete sheet;
            return nullptr;
        }
        BottomSheetOptions o;
        // The product is cut to whole pixels and fixed at opening. A Social sheet over a host 801
        // high gets 801 * 0.75 = 600.75, so 600.
        o.height = int(host->height() * heightShare(sheet->m_section));
        BottomSheetFrame::open(sheet, o);
        return sheet;
    }

private:
    // A phone of the sheet: the stored text, how it was split, and what the
    // field holds now.
    struct PhoneEntry {
        // The stored text is kept whole because splitting and joining again may not give back the
        // same spacing or punctuation.
        QString stored;
        QString loadedNumber;
        std::optional<QString> loadedCode;
        // The number and both observables are pointed to by the phone widget, so a PhoneEntry is
        // held by shared_ptr and never moved.
        TextEditingController number;
        core::Rx<std::optional<QString>> code; // digits, no "+"
        core::Rx<std::optional<QString>> country;
        // The text before the latest change, which the paste handling compares with the new text.
        QString lastText;
        // True while the paste handler itself writes the number, so that its own change is not
        // taken for another paste.
        bool stripping = false;

        // Compares text and code with what was loaded, not with a "was edited" flag: a user who
        // changes a digit and then puts it back counts as not having touched the phone.
        bool untouched() const { return number.text() == loadedNumber && code.peek() == loadedCode; }
        QString value() const
        {
            // An untouched phone goes back exactly as the record had it, apart from outer blanks,
            // so saving another field does not reformat it. Only a real edit is joined from code
            // and number.
            if (untouched())
                return stored.trimmed();
            return ContactBasicInfoBottomSheet::joinPhone(code.peek(), number.text());
        }
    };

    // One input of the form. Which members are set follows from the spec's kind: `phone` for a
    // phone, `choice` and `picker` for a country or industry, `text` for the rest. currentOf()
    // relies on this and does not test the pointers.
    struct Entry {
        LeadFieldSpec spec;
        AppTextField* text = nullptr;
        std::shared_ptr<PhoneEntry> phone;
        std::shared_ptr<core::Rx<std::optional<QString>>> choice;
        CustomPickerField* picker = nullptr;
    };

    // The flag that blocks a second save and the header's look change together here, so they
    // cannot drift apart.
    void setSaving(bool on)
    {
        m_saving = on;
        m_header->setSaving(on);
    }

    // Closes through the enclosing frame; a sheet that is in no frame stays as it is.
    void dismiss()
    {
        if (auto* frame = BottomSheetFrame::enclosing(this))
            frame->dismiss();
    }

    // An e-mail field gets its rule even when it is optional, since text typed there still has to
    // be checked.
    static Validator textRule(const LeadFieldSpec& spec)
    {
        // A field without a rule takes no validator at all.
        if (!spec.required && spec.kind != LeadFieldKind::Email)
            return {};
        return lead_drawers::leadFieldRule(spec);
    }

    // The country shared by the company phone and "Company Country"; the
    // mobile phone's own otherwise.
    std::shared_ptr<core::Rx<std::optional<QString>>> countryChoice()
    {
        // Made on first use, so it does not matter whether the phone or the country picker comes
        // first in the spec table; both get the same object. It starts with the record's trimmed
        // country, or empty when that is blank.
        if (!m_countryChoice) {
            m_countryChoice = std::make_shared<core::Rx<std::optional<QString>>>();
            for (const LeadFieldSpec& s : lead_drawers::leadFieldSpecs(m_section, m_lead))
                if (s.kind == LeadFieldKind::Country && !s.initial.trimmed().isEmpty())
                    *m_countryChoice = std::optional<QString>(s.initial.trimmed());
        }
        return m_countryChoice;
    }

    // Builds the phone input and fills e.phone. Both kinds start from the stored text; they differ
    // in the code they begin with, whose country they use, how they validate and whether a paste
    // is shortened.
    QWidget* phoneField(Entry& e)
    {
        const bool mobile = m_section == Section::Personal;
        auto p = std::make_shared<PhoneEntry>();
        e.phone = p;
        p->stored = e.spec.initial;
        // When the stored text splits, code and number go to their own parts. Otherwise the whole
        // text lands in the number field, so nothing the record held is hidden.
        if (const auto split = CountryCodePickerField::parsePhoneNumber(p->stored)) {
            p->code = std::optional<QString>(split->countryCode);
            p->number.setText(split->number.trimmed());
        } else {
            p->number.setText(p->stored);
            // The mobile number starts with the detected code; the company
            // phone gets none, so a bare number stays bare.
            if (mobile && m_countries && !m_countries->dialCode.peek().isEmpty())
                p->code = std::optional<QString>(QString(m_countries->dialCode.peek()).remove(u'+'));
        }
        // The baseline for untouched() is taken after the detected dial code was filled in. A bare
        // mobile number that was given "91" from "+91" therefore still counts as untouched and is
        // saved bare.
        p->loadedNumber = p->number.text();
        p->loadedCode = p->code.peek();
        p->lastText = p->loadedNumber;
        CountryCodePickerField::Binding b;
        b.compact = true;
        // These raw pointers lead into the shared PhoneEntry. Its address stays the same when the
        // Entry around it is moved into m_entries.
        b.controller = &p->number;
        b.countryCode = &p->code;
        // The mobile phone only starts from the record's country and then keeps its own, so
        // choosing another dial code leaves the lead's "Country" alone. The company phone works on
        // the shared choice itself.
        if (mobile) {
            if (auto c = countryChoice()->peek())
                p->country = c;
            b.countryName = &p->country;
        } else {
            b.countryName = countryChoice().get();
        }
        b.hint = e.spec.hint;
        b.form = m_form;
        // The closures below hold the entry weakly: the one on textChanged is connected to a
        // controller inside the entry, and a strong reference would let the entry keep itself
        // alive.
        std::weak_ptr<PhoneEntry> weak = p;
        if (mobile) {
            const QString message = e.spec.requiredMessage;
            // The checks go from strict to lenient: a blank mobile always fails, an untouched one
            // passes even without a code, and only an edited one must have a code.
            b.validator = [weak, message](const QString& value) -> std::optional<QString> {
                if (value.trimmed().isEmpty())
                    return message;
                auto entry = weak.lock();
                if (!entry || entry->untouched())
                    return std::nullopt;
                if (!entry->code.peek() || entry->code.peek()->isEmpty())
                    return QStringLiteral("Please select country code");
                return std::nullopt;
            };
        } else {
            // An unchanged company phone passes whatever its format, blank included, so an old odd
            // number does not block saving the other fields. An edited one meets the picker's
            // default rule.
            b.validator = [weak](const QString& value) -> std::optional<QString> {
                auto entry = weak.lock();
                if (entry && entry->untouched())
                    return std::nullopt;
                return CountryCodePickerField::defaultValidator(value);
            };
        }
        auto* field = new CountryCodePickerField(std::move(b), this);
        if (mobile) {
            // A number pasted whole with its code keeps only the national part.
            connect(&p->number, &TextEditingController::textChanged, field, [weak](const QString& text, bool fromUser) {
                auto entry = weak.lock();
                if (!entry)
                    return;
                // The previous text is saved and replaced before the early return, so that changes
                // made by the program also keep lastText current for the next paste.
                const QString before = entry->lastText;
                entry->lastText = text;
                if (!fromUser || entry->stripping)
                    return;
                if (const auto national
                    = ContactBasicInfoBottomSheet::strippedPaste(before, text, entry->code.peek())) {
                    // setText sends textChanged again from inside this handler; the flag makes
                    // that inner call return early, and lastText already holds the shortened
                    // number by then.
                    entry->stripping = true;
                    entry->lastText = *national;
                    entry->number.setText(*national);
                    entry->stripping = false;
                }
            });
        }
        return field;
    }

    // Builds the picker for a country or an industry. The picker only displays: a pick writes the
    // observable choice, and the listener below passes the new value on to the widget.
    QWidget* pickerField(Entry& e)
    {
        if (e.spec.kind == LeadFieldKind::Country) {
            e.choice = countryChoice();
            e.picker = new CustomPickerField(
                e.choice->peek(), e.spec.hint, std::nullopt, [this] { core::lifetimeOf(this).start(pickCountry()); });
            e.picker->setBorderRadius(8);
        } else {
            e.choice = std::make_shared<core::Rx<std::optional<QString>>>();
            if (!e.spec.initial.trimmed().isEmpty())
                *e.choice = std::optional<QString>(e.spec.initial.trimmed());
            // Kept as a member as well, because pickIndustry() runs outside this function and
            // needs to reach the choice.
            m_industry = e.choice;
            e.picker = new CustomPickerField(
                e.choice->peek(), e.spec.hint, std::nullopt, [this] { core::lifetimeOf(this).start(pickIndustry()); });
            e.picker->setBorderRadius(8);
        }
        QPointer<CustomPickerField> shown(e.picker);
        // The listener also covers changes that do not come from this picker, as when the company
        // phone changes the shared country. It is tied to the picker's lifetime.
        e.choice->changes(core::lifetimeOf(e.picker), [shown](const std::optional<QString>& v) {
            if (shown)
                shown->setValue(v);
        });
        return e.picker;
    }

    // Creates the input for one spec, puts it under its caption and records it. The entry is
    // appended last because the helpers fill in its pointers first.
    void addSpec(const LeadFieldSpec& spec)
    {
        Entry e;
        e.spec = spec;
        QWidget* input = nullptr;
        switch (spec.kind) {
        case LeadFieldKind::Phone:
            input = phoneField(e);
            break;
        case LeadFieldKind::Country:
        case LeadFieldKind::Industry:
            input = pickerField(e);
            break;
        // E-mail, number, link and plain text all use the same text field and differ only in
        // keyboard, line count and rule.
        default: {
            AppTextField::Options o;
            o.initialValue = spec.initial;
            o.hintText = spec.hint;
            o.keyboardType = spec.kind == LeadFieldKind::Email ? TextInputType::emailAddress
                : spec.kind == LeadFieldKind::Number           ? TextInputType::number
                : spec.lines > 1                               ? TextInputType::multiline
                                                               : TextInputType::text;
            o.maxLines = spec.lines;
            o.validator = textRule(spec);
            o.form = m_form;
            o.borderRadius = 8;
            e.text = new AppTextField(o, this);
            input = e.text;
            break;
        }
        }
        // Tags the input with the wire key, so that a field can be found by the key it is saved
        // under. A required field also shows a star: "Title" becomes "Title *".
        input->setProperty("leadField", QString::fromLatin1(spec.key));
        compact_form::addCaptioned(m_fields, spec.required ? spec.label + QStringLiteral(" *") : spec.label, input, 8);
        m_entries.append(std::move(e));
    }

    // The value to be sent for an entry, trimmed at the ends. Links are normalised as well, and a
    // country with no choice gives empty text.
    QString currentOf(const Entry& e) const
    {
        switch (e.spec.kind) {
        case LeadFieldKind::Phone:
            return e.phone->value();
        case LeadFieldKind::Country:
            return e.choice->peek().value_or(QString()).trimmed();
        case LeadFieldKind::Industry:
            // None chosen: the text the record held.
            return e.choice->peek().value_or(e.spec.initial).trimmed();
        case LeadFieldKind::Url:
            return contact_drawers::normaliseLink(e.text->text());
        default:
            return e.text->text().trimmed();
        }
    }

    QCoro::Task<> pickCountry()
    {
        // The sheet may be gone by the time the picker answers, so it is checked through a guarded
        // pointer before any member is used. Closing the picker without a pick leaves the country
        // as it was.
        QPointer<LeadSectionSheet> self(this);
        const QPointer<CountryController> countries(m_countries);
        const auto picked = co_await option_pick::pickCountry(countries, QStringLiteral("Select Country"));
        if (self && picked)
            *m_countryChoice = std::optional<QString>(*picked);
    }

    QCoro::Task<> pickIndustry()
    {
        QPointer<LeadSectionSheet> self(this);
        const QPointer<QObject> owner(this);
        const auto picked = co_await option_pick::pickIndustry(owner, true);
        // Only an actual pick is written, so a cancelled picker keeps the earlier industry.
        if (self && picked && m_industry)
            *m_industry = std::optional<QString>(*picked);
    }

    // Validates, collects, sends and reports. Every way out but success leaves the sheet open with
    // the user's input in it.
    QCoro::Task<> save()
    {
        if (!m_form->validate()) {
            customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
            co_return;
        }
        QList<lead_drawers::BodyField> fields;
        // Each field carries both its initial and its current value, so composeBody can compare
        // the two.
        for (const Entry& e : std::as_const(m_entries))
            fields.append({ e.spec.key, e.spec.initial, currentOf(e) });
        const lead_drawers::SectionTexts texts = lead_drawers::textsOf(m_section);
        // Copied to a local because dismiss() comes before the call and the sheet's members may
        // not be there any longer at that point.
        const std::function<void()> onSaved = m_onSaved;
        QPointer<LeadSectionSheet> self(this);
        setSaving(true);
        const EndpointReply r
            = co_await lead_profile_writes::updateLead(m_lead.id, lead_drawers::composeBody(m_section, m_lead, fields));
        // Dismissed meanwhile: the answer is dropped.
        if (!self)
            co_return;
        setSaving(false);
        // Tested first: without an answer there is no body to read a message from, so the text
        // comes from the call's own error.
        if (r.unanswered()) {
            customSnackBar(texts.errorPrefix + r.error, ToastType::failed);
            co_return;
        }
        if (r.ok()) {
            customSnackBar(texts.success, ToastType::success);
            dismiss();
            if (onSaved)
                onSaved();
            co_return;
        }
        // The server answered but refused: its body supplies the message, with the section's
        // fallback text at hand.
        customSnackBar(lead_drawers::saveErrorText(r.body, texts.fallback), ToastType::failed);
    }

    Section m_section;
    LeadDetails m_lead;
    std::function<void()> m_onSaved;
    AppForm* m_form = nullptr;
    QVBoxLayout* m_fields = nullptr;
    SheetHeader* m_header = nullptr;
    bool m_saving = false;
    // Set only for the Personal and Professional sections and null otherwise, hence the test in
    // phoneField().
    QPointer<CountryController> m_countries;
    std::shared_ptr<core::Rx<std::optional<QString>>> m_countryChoice;
    std::shared_ptr<core::Rx<std::optional<QString>>> m_industry;
    // In the order of the spec table, which is also the order on screen and in the collected
    // fields.
    QList<Entry> m_entries;
};

// The one way in for all the `show` functions below; the result is null when there was no host to
// open over.
QWidget* openLeadSheet(Section section, const LeadDetails& lead, std::function<void()> onSaved)
{
    return LeadSectionSheet::open(new LeadSectionSheet(section, lead, std::move(onSaved)));
}

} // namespace lead_compact_sheets

// "Basic information" is the Personal section, the only one whose phone is treated as a mobile
// number and may not be blank.
QWidget* LeadBasicInfoBottomSheet::show(const LeadDetails& lead, std::function<void()> onSaved)
{
    return lead_compact_sheets::openLeadSheet(lead_drawers::Section::Personal, lead, std::move(onSaved));
}
QWidget* LeadProfessionalDetailsBottomSheet::show(const LeadDetails& lead, std::function<void()> onSaved)
{
    return lead_compact_sheets::openLeadSheet(lead_drawers::Section::Professional, lead, std::move(onSaved));
}
QWidget* LeadSocialMediaBottomSheet::show(const LeadDetails& lead, std::function<void()> onSaved)
{
    return lead_compact_sheets::openLeadSheet(lead_drawers::Section::Social, lead, std::move(onSaved));
}
QWidget* LeadEngagementBottomSheet::show(const LeadDetails& lead, std::function<void()> onSaved)
{
    return lead_compact_sheets::openLeadSheet(lead_drawers::Section::Engagement, lead, std::move(onSaved));
}
QWidget* LeadFinancialInfoBottomSheet::show(const LeadDetails& lead, std::function<void()> onSaved)
{
    return lead_compact_sheets::openLeadSheet(lead_drawers::Section::Financial, lead, std::move(onSaved));
}
QWidget* LeadTechnologiesBottomSheet::show(const LeadDetails& lead, std::function<void()> onSaved)
{
    return lead_compact_sheets::openLeadSheet(lead_drawers::Section::Technologies, lead, std::move(onSaved));
}
QWidget* LeadRetailInfoBottomSheet::show(const LeadDetails& lead, std::function<void()> onSaved)
{
    return lead_compact_sheets::openLeadSheet(lead_drawers::Section::Retail, lead, std::move(onSaved));
}
