// The Settings tab (the automation switch and the three entries) and the
// schedule, targeting and test-mode pages it pushes. Each page fills its
// fields once from the controller's configuration and saves through
// `saveConfig` with its own keys.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/time_zone_picker/time_zone_picker_field.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_form_rules.h"
#include "pages/vendaro_v2/vendaro_v2_page_parts.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vendaro_settings {

namespace rules = vendaro_v2_rules;
namespace parts = vendaro_v2_parts;

// ---- Settings tab

class SettingsTab : public QWidget {
public:
    // Lays out the automation card and the three menu rows, then follows the configuration. The
    // ring and the switch are both created here and share one place in the row; `refresh` decides
    // which of them is visible.
    SettingsTab(VendaroV2Controller* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("vendaroSettingsTab"));
        auto* col = box::column(this, QMargins(24, 16, 24, 16), 12);
        auto* card = email_ui::card(this, 12);
        card->setObjectName(QStringLiteral("automationCard"));
        auto* h = box::row(card, QMargins(16, 14, 16, 14), 12);
        h->addWidget(
            new MaterialIcon(QStringLiteral("power_settings_new"), 24, tokens::color(tokens::kBrandBlue), card));
        auto* texts = new QVBoxLayout;
        texts->addWidget(email_ui::text(QStringLiteral("Automation"), 15, 700, tokens::kTextOnSurface, card));
        QLabel* note = email_ui::text(
            QStringLiteral("Enable automated discovery and sending"), 12, 400, tokens::kSecondaryGrey, card);
        note->setWordWrap(true);
        texts->addWidget(note);
        h->addLayout(texts, 1);
        m_ring = new CircularProgress(18, tokens::color(tokens::kBrandBlue), card);
        m_ring->setObjectName(QStringLiteral("automationBusy"));
        h->addWidget(m_ring);
        m_switch = new parts::PillSwitch(card);
        m_switch->setObjectName(QStringLiteral("automationSwitch"));
        h->addWidget(m_switch);
        // `clicked` comes from the user only. `refresh` sets the switch through `setChecked`,
        // which does not emit it, so showing a new configuration cannot trigger a save.
        connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) { toggleActive(on); });
        col->addWidget(card);
        // Makes one menu row. The row keeps its own copies of `build` and `name`, because this
        // lambda is gone once the constructor returns. The page is built on the tap and not here,
        // so each opening reads the configuration as it is at that moment.
        const auto entry = [this, col](const QString& icon, const QString& title, const QString& subtitle,
                               std::function<QWidget*()> build, const QString& name) {
            QWidget* row = parts::menuRow(
                icon, title, subtitle, [build, name] { parts::pushPage(build(), name); }, this);
            row->setObjectName(QStringLiteral("settingsEntry:") + title);
            col->addWidget(row);
        };
        entry(QStringLiteral("schedule"), QStringLiteral("Schedule"),
            QStringLiteral("Configure send windows and outreach timing"), createVendaroV2ScheduleScreen,
            QStringLiteral("VendaroV2ScheduleScreen"));
        entry(QStringLiteral("tune"), QStringLiteral("Targeting"),
            QStringLiteral("Set company discovery and contact targeting rules"), createVendaroV2TargetingScreen,
            QStringLiteral("VendaroV2TargetingScreen"));
        entry(QStringLiteral("science"), QStringLiteral("Test Mode"),
            QStringLiteral("Run outreach in test mode without sending real emails"), createVendaroV2TestModeScreen,
            QStringLiteral("VendaroV2TestModeScreen"));
        col->addStretch(1);
        // The configuration can arrive or change after the tab is built, and the switch then
        // follows it.
        m_c->config.changes(m_lifetime, [this](const auto&) { refresh(); });
        refresh();
    }

private:
    // The single place where `m_busy` and the configuration are turned into what the card shows.
    // Call it after changing `m_busy`, or the ring and the switch go out of step with it.
    void refresh()
    {
        m_ring->setVisible(m_busy);
        m_switch->setVisible(!m_busy);
        const auto& config = m_c->config.peek();
        // Without a configuration the switch shows off.
        m_switch->setChecked(config && config->active);
    }

    // Saves the new state and shows the ring until the answer comes. The switch is not trusted to
    // hold the state: after the answer `refresh` reads it from the configuration again, so a
    // failed save brings the earlier position back.
    void toggleActive(bool on)
    {
        const auto& config = m_c->config.peek();
        // The button has already flipped itself by the time `clicked` arrives. With no
        // configuration to save to, a tap has turned it on, and `refresh` puts it back to off.
        if (m_busy || !config) {
            refresh();
            return;
        }
        m_busy = true;
        refresh();
        // Only the one key is sent, so this save carries none of the values edited on the
        // schedule, targeting and test-mode pages.
        json::Object changes;
        changes["active"] = on;
        const auto alive = m_lifetime.guard();
        QCoro::connect(m_c->saveConfig(config->id, std::move(changes)), this, [this, alive, on](bool ok) {
            // The callback uses `this` directly, so nothing of the tab may be touched before this
            // test.
            if (!alive)
                return;
            m_busy = false;
            refresh();
            if (ok)
                customSnackBar(
                    QStringLiteral("Automation ") + (on ? QStringLiteral("enabled") : QStringLiteral("disabled")));
            else
                customSnackBar(QStringLiteral("Failed to update automation"), ToastType::failed);
        });
    }

    VendaroV2Controller* m_c;
    parts::PillSwitch* m_switch = nullptr;
    CircularProgress* m_ring = nullptr;
    // True from the tap until the answer; it hides the switch and turns a second call away.
    bool m_busy = false;
    // Last member, so first destroyed: the subscription and the guard end before the pointers that
    // `refresh` uses.
    core::Lifetime m_lifetime { this };
};

// ---- Shared by the three pages

AppTextField* formField(TextEditingController* text, const QString& name, const QString& hint, QWidget* parent,
    int minLines = 1, int maxLines = 1, bool digits = false)
{
    // The field works on the caller's controller and only gets a pointer to it, so the pages here
    // keep their controllers as members and not as locals of a constructor.
    AppTextField::Options o;
    o.controller = text;
    o.hintText = hint;
    o.borderRadius = 8;
    // `minLines` counts only for a multi-line field; with `maxLines` at 1 it is ignored. The
    // prompt asks for 4 and 5 and gets a field of four to five lines where Enter starts a new
    // line.
    if (maxLines > 1) {
        o.keyboardType = TextInputType::multiline;
        o.textInputAction = TextInputAction::newline;
        o.minLines = minLines;
        o.maxLines = maxLines;
    }
    // The keyboard type is only a hint to on-screen keyboards, so a formatter is set as well to
    // act on what is typed. This block comes second, so its keyboard type would win if a field
    // asked for both.
    if (digits) {
        o.keyboardType = TextInputType::number;
        o.inputFormatters = { InputFormatters::digitsOnly() };
    }
    auto* f = new AppTextField(o, parent);
    f->setObjectName(name);
    return f;
}

// A page with the floating save button; `save` runs the page's save.
class ConfigPage : public parts::Page {
public:
    // Builds the frame and the save button; the derived constructor then fills `m_frame.column`.
    // The virtual functions are not called here, since the derived part does not exist yet; `save`
    // reaches them on a click.
    ConfigPage(const QString& name, const QString& title)
        : parts::Page(name)
        , m_c(core::find<VendaroV2Controller>())
    {
        m_frame = parts::pageFrame(this, title);
        // The wide bottom margin leaves room under the last field for the floating save button.
        m_frame.column->setContentsMargins(24, 16, 24, 96);
        m_save = new parts::FloatingButton(QStringLiteral("save"), QString(), this);
        m_save->setObjectName(QStringLiteral("configSaveButton"));
        connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    }

protected:
    // The keys and values this page wants saved. It is called once per save, at the moment of the
    // tap, so it must read the current contents of the fields.
    virtual json::Object changes() const = 0;
    virtual QString successText() const = 0;
    virtual QString failureText() const = 0;

    // Returns a copy, and an empty one both when the controller is gone and when no configuration
    // is loaded. The pages read it in their constructors, so a later change of the configuration
    // does not overwrite what the user is typing.
    std::optional<VendaroV2Config> config() const { return m_c ? m_c->config.peek() : std::nullopt; }

    // Sends the page's changes for the current configuration. On success the page closes; on
    // failure it stays open with everything the user entered, and the button works again.
    void save()
    {
        const std::optional<VendaroV2Config> current = config();
        // A filled `current` also proves that `m_c` is not null, because `config` gives an empty
        // value without a controller. The call below relies on this and has no test of its own.
        if (m_saving || !current)
            return;
        m_saving = true;
        m_save->setBusy(true);
        const auto alive = m_lifetime.guard();
        // Both texts are fetched before the wait and carried by the callback, so it needs no
        // virtual call on the page later.
        const QString success = successText();
        const QString failure = failureText();
        QCoro::connect(m_c->saveConfig(current->id, changes()), this, [this, alive, success, failure](bool ok) {
            if (!alive)
                return;
            m_saving = false;
            m_save->setBusy(false);
            if (!ok) {
                customSnackBar(failure, ToastType::failed);
                return;
            }
            // From here on the page may be on its way out, so the message uses only the callback's
            // own copy of the text.
            parts::closePage(this);
            customSnackBar(success);
        });
    }

    // The controller is not owned here, and this pointer turns null if it is destroyed while the
    // page is open.
    QPointer<VendaroV2Controller> m_c;
    parts::PageFrame m_frame;
    parts::FloatingButton* m_save = nullptr;
    bool m_saving = false;
    // Guards the save callback, which touches only members of this base class.
    core::Lifetime m_lifetime { this };
};

// ---- Schedule

class DayChip : public email_ui::Clickable {
public:
    // The label is stored in the object name, "runDay:Mon" for "Mon".
    // `ScheduleScreen::refreshChips` reads it back from there, so the prefix must keep its seven
    // characters or both places must change.
    DayChip(const QString& label, std::function<void()> onTap, QWidget* parent)
        : email_ui::Clickable(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("runDay:") + label);
        auto* h = box::row(this, QMargins(14, 6, 14, 6));
        m_text = email_ui::text(label, 13, 500, tokens::kSecondaryGrey, this);
        h->addWidget(m_text);
    }
    // Only paints the state. Which days are chosen is held in the screen's `m_runDays`, and a tap
    // comes back here through `refreshChips`.
    void setSelected(bool selected)
    {
        DtCardLook look;
        look.radius = 16;
        look.fill = selected ? tokens::color(tokens::kBrandBlue) : QColor(Qt::white);
        look.border = selected ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kBorderGrey);
        setLook(look);
        dt::setLabelStyle(
            m_text, 13, selected ? 600 : 500, selected ? QColor(Qt::white) : tokens::color(tokens::kSecondaryGrey));
        setProperty("selected", selected);
    }

private:
    QLabel* m_text;
};

// The form for run times, limits, discovery and sending. The text controllers and observable
// values are its state; the constructor fills them from the configuration and hands their
// addresses to the widgets, and `changes` collects them again on save. A new setting has to be
// added on both sides, or it is shown but not saved.
class ScheduleScreen : public ConfigPage {
public:
    ScheduleScreen()
        : ConfigPage(QStringLiteral("VendaroV2ScheduleScreen"), QStringLiteral("Schedule"))
    {
        // The optional is passed on as it is, so `scheduleFormFrom` also covers the case of no
        // configuration, and the fields are filled from its answer either way.
        const rules::ScheduleForm f = rules::scheduleFormFrom(config());
        m_enrich.setText(f.enrichTime);
        m_windowStart.setText(f.windowStart);
        m_windowEnd.setText(f.windowEnd);
        m_maxCompanies.setText(f.maxCompanies);
        m_maxEmails.setText(f.maxEmails);
        m_maxPeople.setText(f.maxPeople);
        // The observable values are set before any widget is bound to them, so the pickers and
        // switchers start out with the right choice.
        m_zoneId.set(f.zoneId);
        m_zoneLabel.set(f.zoneLabel);
        m_discovery.set(f.discoveryMode);
        m_sendMode.set(f.sendMode);
        // The chosen days are a plain list that nothing observes, so each change must be followed
        // by `refreshChips`.
        m_runDays = f.runDays;

        QWidget* body = m_frame.column->parentWidget();
        auto* col = m_frame.column;
        col->addWidget(parts::field(QStringLiteral("Enrich and Discovery time"),
            timeField(&m_enrich, QStringLiteral("enrichTime"), QStringLiteral("06:00"), body),
            QStringLiteral("When the daily discovery + draft run kicks off"), body));
        // The picker gets pointers to the two members, the id and the label that goes with it. Of
        // these only the id is read back for saving.
        TimeZonePickerField::Options zone;
        zone.title = QStringLiteral("Timezone");
        zone.zoneId = &m_zoneId;
        zone.zoneLabel = &m_zoneLabel;
        zone.borderRadius = 8;
        auto* picker = new TimeZonePickerField(zone, body);
        picker->setObjectName(QStringLiteral("scheduleTimezone"));
        col->addWidget(parts::field(QStringLiteral("Timezone"), picker, {}, body));
        col->addWidget(parts::field(QStringLiteral("Send window — start"),
            timeField(&m_windowStart, QStringLiteral("windowStart"), QStringLiteral("09:00"), body), {}, body));
        col->addWidget(parts::field(QStringLiteral("Send window — end"),
            timeField(&m_windowEnd, QStringLiteral("windowEnd"), QStringLiteral("17:00"), body),
            QStringLiteral("Emails are spaced randomly across this window"), body));
        // The limits stay text in the form; turning them into values is left to `schedulePayload`,
        // which also has to deal with a field left blank.
        col->addWidget(parts::field(QStringLiteral("Max companies / day"),
            formField(&m_maxCompanies, QStringLiteral("maxCompanies"), QStringLiteral("25"), body, 1, 1, true), {},
            body));
        col->addWidget(parts::field(QStringLiteral("Max emails / day"),
            formField(&m_maxEmails, QStringLiteral("maxEmails"), QStringLiteral("120"), body, 1, 1, true), {}, body));
        col->addWidget(parts::field(QStringLiteral("Max people / company"),
            formField(&m_maxPeople, QStringLiteral("maxPeople"), QStringLiteral("2"), body, 1, 1, true),
            QStringLiteral("Contacts to discover per company, across all target roles"), body));

        col->addWidget(divider(body));
        col->addWidget(email_ui::text(QStringLiteral("Discovery"), 15, 700, tokens::kTextOnSurface, body));
        col->addWidget(parts::note(QStringLiteral("How companies & contacts are found and drafted"), body, 12));
        // The tab captions are themselves the values held in `m_discovery`, and the sending
        // switcher below works the same way. Rewording a caption therefore changes the value that
        // is stored and passed to the form rules.
        auto* discovery = new CommonTabSwitcher({ QStringLiteral("Scheduler"), QStringLiteral("Manual") }, nullptr,
            &m_discovery, std::nullopt, true, false, 10, body);
        discovery->setObjectName(QStringLiteral("discoverySwitcher"));
        col->addWidget(discovery);
        col->addWidget(parts::sectionLabel(QStringLiteral("Run on"), body));
        auto* chips = new QWidget(body);
        auto* flow = new FlowLayout(chips, 8);
        // The label is captured by value, because the loop variable is gone by the time a chip is
        // tapped. The chips are collected in `m_chips` so that `refreshChips` can repaint them.
        for (const QString& label : rules::runDayChips()) {
            auto* chip = new DayChip(
                label, [this, label] { toggleDay(label); }, chips);
            flow->addWidget(chip);
            m_chips.append(chip);
        }
        col->addWidget(chips);
        col->addWidget(
            parts::note(QStringLiteral("Auto-discovery fires at the Enrich time above, on the selected days."), body));

        col->addWidget(divider(body));
        col->addWidget(email_ui::text(QStringLiteral("Sending"), 15, 700, tokens::kTextOnSurface, body));
        col->addWidget(parts::note(QStringLiteral("What happens to drafted emails"), body, 12));
        auto* sending = new CommonTabSwitcher({ QStringLiteral("Auto-send"), QStringLiteral("Hold for me") }, nullptr,
            &m_sendMode, std::nullopt, true, false, 10, body);
        sending->setObjectName(QStringLiteral("sendSwitcher"));
        col->addWidget(sending);
        auto [note, nh] = dtCardBox<QHBoxLayout>(DtCardLook { .fill = tokens::color(tokens::kNoteTint),
                                                     .border = tokens::color(tokens::kChipAmberBorder),
                                                     .radius = 10 },
            body, { 12, 10, 12, 10 });
        // Kept as a member because the subscription below shows and hides the note for as long as
        // the page lives.
        m_holdNote = note;
        m_holdNote->setObjectName(QStringLiteral("holdNote"));
        auto* noteText = new QLabel(m_holdNote);
        // The text marks a word in bold, so the format is set outright instead of being left to
        // detection.
        noteText->setTextFormat(Qt::RichText);
        noteText->setWordWrap(true);
        noteText->setText(
            QStringLiteral("Drafts stay <b>pending</b> — send or schedule them yourself from Pipeline / Leads."));
        nh->addWidget(noteText);
        col->addWidget(m_holdNote);
        col->addStretch(1);

        // Must come after `m_holdNote` is set, since the handler uses it without a test. The
        // compared text has to match the second caption of the sending switcher exactly:
        // "Auto-send" hides the note, "Hold for me" shows it.
        m_sendMode.subscribe(
            m_lifetime, [this](const QString& mode) { m_holdNote->setVisible(mode == u"Hold for me"); });
        // The chips were made without a selection; this applies the days loaded at the top.
        refreshChips();
        // The save button was made by the base class before the content; raising it keeps it above
        // its sibling widgets, where it can be seen and tapped.
        m_save->raise();
    }

private:
    static QWidget* divider(QWidget* parent)
    {
        auto* line
            = new DtPaintedCard(DtCardLook { tokens::color(tokens::kDividerLight), Qt::transparent, 0, 0 }, parent);
        line->setFixedHeight(1);
        return line;
    }

    // A time field that cannot be typed into. A tap opens the picker, so new text comes only from
    // `pickTime` and has its format.
    AppTextField* timeField(TextEditingController* text, const QString& name, const QString& hint, QWidget* parent)
    {
        AppTextField::Options o;
        o.controller = text;
        o.hintText = hint;
        o.readOnly = true;
        o.borderRadius = 8;
        o.suffixIcon = [](QWidget* p) {
            return new MaterialIcon(QStringLiteral("schedule"), 20, tokens::color(tokens::kSecondaryGrey), p);
        };
        // The tap handler holds a guarded pointer, which reads as null once the text controller is
        // gone.
        QPointer<TextEditingController> target(text);
        o.onTap = [this, target] { pickTime(target); };
        auto* f = new AppTextField(o, parent);
        f->setObjectName(name);
        return f;
    }

    // Opens the picker at the time now in the field and writes the choice back. It serves all
    // three time fields; `target` says which one.
    void pickTime(QPointer<TextEditingController> target)
    {
        if (!target)
            return;
        const auto alive = m_lifetime.guard();
        QCoro::connect(showAppTimePicker(rules::pickerStart(target->text()), TimePickerOptions { false, true }), this,
            [alive, target](std::optional<QTime> picked) {
                // An empty `picked` means that no time was chosen, and the field then keeps its
                // text.
                if (!alive || !target || !picked)
                    return;
                // Always 24-hour with leading zeros, whatever the system's own format: five past
                // seven in the morning gives "07:05", half past five in the afternoon "17:30".
                target->setText(picked->toString(QStringLiteral("HH:mm")));
            });
    }

    // Changes only the page's own list. Nothing is sent until the save button is tapped, and
    // leaving the page drops the change.
    void toggleDay(const QString& label)
    {
        m_runDays = rules::toggledRunDays(m_runDays, label);
        refreshChips();
    }

    void refreshChips()
    {
        // Cuts the seven characters of "runDay:" off the object name to get the label, so
        // "runDay:Mon" is looked up as "Mon". The match is exact, so `m_runDays` must use the same
        // labels as the chips.
        for (DayChip* chip : m_chips)
            chip->setSelected(m_runDays.contains(chip->objectName().mid(7)));
    }

    // The reverse of the constructor: gathers the widgets' values into the form and lets
    // `schedulePayload` turn it into keys. The zone label is left out, as it serves the picker's
    // display.
    json::Object changes() const override
    {
        rules::ScheduleForm f;
        f.enrichTime = m_enrich.text();
        f.windowStart = m_windowStart.text();
        f.windowEnd = m_windowEnd.text();
        f.zoneId = m_zoneId.peek();
        f.maxCompanies = m_maxCompanies.text();
        f.maxEmails = m_maxEmails.text();
        f.maxPeople = m_maxPeople.text();
        f.discoveryMode = m_discovery.peek();
        f.sendMode = m_sendMode.peek();
        f.runDays = m_runDays;
        return rules::schedulePayload(f);
    }
    QString successText() const override { return QStringLiteral("Schedule settings updated"); }
    QString failureText() const override { return QStringLiteral("Failed to save settings"); }

    TextEditingController m_enrich;
    TextEditingController m_windowStart;
    TextEditingController m_windowEnd;
    TextEditingController m_maxCompanies;
    TextEditingController m_maxEmails;
    TextEditingController m_maxPeople;
    core::Rx<QString> m_zoneId;
    core::Rx<QString> m_zoneLabel;
    core::Rx<QString> m_discovery;
    core::Rx<QString> m_sendMode;
    QStringList m_runDays;
    QList<DayChip*> m_chips;
    QWidget* m_holdNote = nullptr;
    // Hides the base class's member of the same name. This one is destroyed before the members
    // above it, while the base's would end only after they are gone, so subscriptions and guards
    // that touch this class's members must use this one.
    core::Lifetime m_lifetime { this };
};

// ---- Targeting

class TargetingScreen : public ConfigPage {
public:
    // Without a configuration both fields start empty and show their hints.
    TargetingScreen()
        : ConfigPage(QStringLiteral("VendaroV2TargetingScreen"), QStringLiteral("Targeting"))
    {
        if (const auto c = config()) {
            m_prompt.setText(c->prompt);
            m_roles.setText(c->roles);
        }
        QWidget* body = m_frame.column->parentWidget();
        auto* col = m_frame.column;
        col->addWidget(parts::field(QStringLiteral("Discovery prompt"),
            formField(&m_prompt, QStringLiteral("targetingPrompt"),
                QStringLiteral("e.g. Series A–C B2B SaaS companies in North America..."), body, 4, 5),
            QStringLiteral("Free text — describe the kind of companies Vendaro should find."), body));
        col->addWidget(parts::field(QStringLiteral("Target roles"),
            formField(&m_roles, QStringLiteral("targetingRoles"),
                QStringLiteral("CTO, VP Engineering, Head of Platform"), body, 3, 4),
            QStringLiteral("Comma-separated. People matching these titles get enriched."), body));
        m_pills = new QWidget(body);
        m_pills->setObjectName(QStringLiteral("rolePills"));
        m_flow = new FlowLayout(m_pills, 8);
        col->addWidget(m_pills);
        col->addStretch(1);
        // Connected after the text is filled in and the flow layout exists, because `refreshRoles`
        // uses `m_flow` without a test. The filling above therefore draws no chips, and the call
        // below does it once.
        connect(&m_roles, &TextEditingController::textChanged, this, [this] { refreshRoles(); });
        refreshRoles();
        m_save->raise();
    }

private:
    // Redraws the role chips from the text on each edit. They are a preview only: saving sends the
    // text of the field and never reads the chips.
    void refreshRoles()
    {
        // `takeAt` hands the layout item over, so it must be deleted here, and deleting it does
        // not delete the widget it held. Taking index 0 until nothing is left empties the layout.
        while (QLayoutItem* item = m_flow->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                // `deleteLater` acts only when the event loop runs again; without hiding them
                // first, the old chips could still show among the new ones.
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        const QStringList roles = rules::parseRoles(m_roles.text());
        for (const QString& role : roles) {
            auto* chip = parts::badge(role, tokens::color(tokens::kBrandBlue), m_pills, {}, 0.12, 0);
            chip->setObjectName(QStringLiteral("roleChip"));
            m_flow->addWidget(chip);
        }
        // With no roles the empty box is hidden, so it takes no space in the column.
        m_pills->setVisible(!roles.isEmpty());
    }

    // Passes both texts as typed; splitting and tidying the roles is left to `targetingPayload`.
    json::Object changes() const override { return rules::targetingPayload(m_prompt.text(), m_roles.text()); }
    QString successText() const override { return QStringLiteral("Targeting settings updated"); }
    QString failureText() const override { return QStringLiteral("Failed to save targeting settings"); }

    TextEditingController m_prompt;
    TextEditingController m_roles;
    QWidget* m_pills = nullptr;
    FlowLayout* m_flow = nullptr;
};

// ---- Test mode

class TestModeScreen : public ConfigPage {
public:
    // A single field inside a card. It builds its own options instead of using `formField`, which
    // offers no e-mail keyboard.
    TestModeScreen()
        : ConfigPage(QStringLiteral("VendaroV2TestModeScreen"), QStringLiteral("Test Mode"))
    {
        if (const auto c = config())
            m_override.setText(c->overrideEmail);
        QWidget* body = m_frame.column->parentWidget();
        auto* box = email_ui::card(body, 12);
        auto* col = box::column(box, QMargins(16, 14, 16, 16), 10);
        col->addWidget(email_ui::text(QStringLiteral("Override-to email"), 15, 700, tokens::kTextOnSurface, box));
        AppTextField::Options o;
        o.controller = &m_override;
        o.hintText = QStringLiteral("you@example.test");
        o.keyboardType = TextInputType::emailAddress;
        o.borderRadius = 8;
        auto* f = new AppTextField(o, box);
        f->setObjectName(QStringLiteral("overrideEmail"));
        col->addWidget(f);
        col->addWidget(
            parts::note(QStringLiteral("When set, every outreach send routes here instead of the real recipient. "
                                       "Leave blank in production."),
                box));
        m_frame.column->addWidget(box);
        m_frame.column->addStretch(1);
        m_save->raise();
    }

private:
    // A blank field is passed on like any other text, so emptying it and saving reaches
    // `testModePayload` too.
    json::Object changes() const override { return rules::testModePayload(m_override.text()); }
    QString successText() const override { return QStringLiteral("Test mode settings updated"); }
    QString failureText() const override { return QStringLiteral("Failed to save test mode settings"); }

    // A member because the field keeps working on it after the constructor has returned, and
    // because `changes` reads it on save.
    TextEditingController m_override;
};

} // namespace vendaro_settings

// The tab is handed its controller and parent, unlike the three pages below, which look the
// controller up themselves.
QWidget* createVendaroV2SettingsTab(VendaroV2Controller* controller, QWidget* parent)
{
    return new vendaro_settings::SettingsTab(controller, parent);
}

// Takes no arguments, as do the next two, so that each fits the `build` parameter of the settings
// rows. The page starts without a parent and is handed to `pushPage` by the caller.
QWidget* createVendaroV2ScheduleScreen()
{
    return new vendaro_settings::ScheduleScreen();
}

QWidget* createVendaroV2TargetingScreen()
{
    return new vendaro_settings::TargetingScreen();
}

QWidget* createVendaroV2TestModeScreen()
{
    return new vendaro_settings::TestModeScreen();
}
