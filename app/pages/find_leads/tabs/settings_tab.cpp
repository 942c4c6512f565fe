/*
 * Builds the find-leads settings form, whose fields edit a draft held by FindLeadsController until
 * Save is pressed. Data runs in a circle: a control changes one field through edit(), the draft is
 * replaced, and the watches copy the new draft back into the controls. A draft replaced by the
 * controller, as after a load, therefore fills the form by the same path. The outreach password is
 * the exception: it stays in its text field, is handed to saveSettings by save(), and is cleared
 * after a successful save. The form is built at once and stays hidden behind the loading or
 * failure page until there are settings.
 */
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/elided_label/elided_label.h"
#include "common_widgets/notification_banner/notification_banner.h"
#include "controller/find_leads/find_leads_controller.h"
#include "pages/find_leads/tabs/find_leads_tabs.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "core/text_editing_controller.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace find_leads_ui;

namespace {

// A frame that acts as a drop-down button: it shows a text and calls `tap` on a click. It knows
// nothing of the choice itself; the owner opens the picker and writes the result through label().
class PickerTile : public QFrame {
public:
    explicit PickerTile(std::function<void()> tap)
        : m_tap(std::move(tap))
    {
        setObjectName(QStringLiteral("settingsSequence"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(40);
        styleTile(this);
        auto* h = box::row(this, QMargins(12, 6, 12, 6));
        // A long sequence name ends in "…" rather than widen the card.
        m_label = new ElidedLabel(QString(), 13, 400, tokens::kTextStandard);
        m_label->setObjectName(QStringLiteral("settingsSequenceText"));
        h->addWidget(m_label, 1);
        h->addWidget(new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 18, tokens::color(tokens::kTextMuted)));
    }
    QLabel* label() const { return m_label; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Other mouse buttons are ignored. m_tap is called unchecked, so the tile must be built
        // with a callable function; an empty std::function would throw here.
        if (e->button() == Qt::LeftButton)
            m_tap();
    }

private:
    std::function<void()> m_tap;
    QLabel* m_label;
};

// The least width a settings column reads well at.
constexpr int kLeastColumnWidth = 340;

// Lays `columns` side by side while `host` is at least `sideBySide` wide,
// one above the other below that.
class StackWhenNarrow : public QObject {
public:
    // The host is also the QObject parent, so the filter is deleted with the widget it watches and
    // its creator need not keep a pointer.
    StackWhenNarrow(QWidget* host, QBoxLayout* columns, int sideBySide)
        : QObject(host)
        , m_columns(columns)
        , m_sideBySide(sideBySide)
    {
        host->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The direction is reconsidered on resizes alone, so until the first one the layout keeps
        // the direction it was made with. The cast holds because the filter is installed on the
        // host widget and nothing else.
        if (event->type() == QEvent::Resize) {
            const auto direction = static_cast<QWidget*>(watched)->width() < m_sideBySide ? QBoxLayout::TopToBottom
                                                                                          : QBoxLayout::LeftToRight;
            // Setting the direction makes the layout run again, so it is done just when the width
            // crosses the limit and not on each pixel of a drag.
            if (m_columns->direction() != direction)
                m_columns->setDirection(direction);
        }
        // False lets the host handle its own resize; returning true would swallow the event.
        return false;
    }

private:
    QBoxLayout* m_columns;
    int m_sideBySide;
};

// The settings page. Every control is bound to the controller's draft, and the members below hold
// only what the draft does not: the password field and the integer values the sliders work on.
class SettingsTab : public QWidget {
public:
    SettingsTab(FindLeadsController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("findLeadsSettings"));
        auto* root = box::column(this, QMargins(0, 0, 0, 0));
        auto* states = new QStackedWidget;
        // Page numbers follow the order of adding: 0 loading, 1 failed, 2 form. The watch below
        // selects by these numbers.
        states->addWidget(loadingView(QStringLiteral("Loading settings…")));
        states->addWidget(loadFailedView(QStringLiteral("Failed to load settings"),
            QStringLiteral("Something went wrong while fetching your settings. Please try again."),
            [this] { m_lifetime.start(m_c->fetchSettings()); }));
        states->addWidget(buildForm());
        root->addWidget(states, 1);
        core::watch(m_lifetime, [this, states] {
            // Loading is tested first, so a reload covers the form even when older settings are
            // held. With no load running and no settings present, the failure page with its retry
            // is shown.
            states->setCurrentIndex(m_c->isLoadingSettings.value() ? 0 : !m_c->settings.value() ? 1 : 2);
        });
    }

private:
    using Draft = FindLeadsSettingsDraft;

    // Changes the draft by copy, modify and replace, so that the watches see one assignment of a
    // whole draft. Starting from the current draft keeps the edits made to other fields. `change`
    // is called before this returns, which is why callers may capture their locals by reference.
    void edit(const std::function<void(Draft&)>& change)
    {
        Draft d = m_c->settingsDraft.peek();
        change(d);
        m_c->settingsDraft = d;
    }

    // A slider over one whole-number field of the draft.
    QWidget* slider(const QString& title, const QString& help, core::Rx<int>& value, int min, int max,
        qint64 Draft::*field, const QString& name)
    {
        // `value` must be one of the tab's own members: the slider and both handlers below refer
        // to it after this method has returned.
        auto* s = new CommonSliderWidget(title, help, value, min, max);
        s->setObjectName(name);
        // One half of the two-way binding. Moving "Leads to find per run" from 5 to 8 sets `value`
        // to 8, and this writes 8 into the draft field.
        value.changes(m_lifetime, [this, field](const int& v) { edit([&](Draft& d) { d.*field = v; }); });
        // The other half: a draft that was loaded or changed elsewhere moves the slider. After the
        // user's own move it writes back the 8 that is already there. The draft field is a qint64
        // and is narrowed to the slider's int.
        core::watch(m_lifetime, [this, &value, field] { value = int(m_c->settingsDraft.value().*field); });
        return s;
    }

    // A switch bound to one bool of the draft. The draft is peeked for the starting position, and
    // the watch then follows later changes, such as settings that arrive after the form was built.
    QWidget* toggle(const QString& title, const QString& description, bool Draft::*field)
    {
        QAbstractButton* sw = nullptr;
        QWidget* row = switchRow(
            title, description, m_c->settingsDraft.peek().*field,
            [this, field](bool on) { edit([&](Draft& d) { d.*field = on; }); }, &sw);
        core::watch(m_lifetime, [this, sw, field] { sw->setChecked(m_c->settingsDraft.value().*field); });
        return row;
    }

    // Adds a titled card to `into` and hands its body column back through `column`, which must not
    // be null. buildForm passes the same `s` each time, so widgets added after a call land in that
    // section until the next call replaces `s`.
    QFrame* section(QVBoxLayout* into, const QString& icon, tokens::Colour colour, const QString& title,
        const QString& description, QVBoxLayout** column, QWidget* headerRight = nullptr)
    {
        QVBoxLayout* col = nullptr;
        QFrame* f = card(&col, QStringLiteral("settingsSection"));
        f->setAccessibleName(title);
        auto* head = new QHBoxLayout;
        head->addWidget(new MaterialIcon(icon, 20, tokens::color(colour)));
        head->addWidget(text(title, 15, 600, tokens::kTextOnSurface), 1);
        if (headerRight)
            head->addWidget(headerRight);
        col->addLayout(head);
        if (!description.isEmpty())
            col->addWidget(wrapped(description, 12, tokens::kTextMuted));
        col->addWidget(dt::horizontalDivider(f));
        into->addWidget(f);
        *column = col;
        return f;
    }

    // Builds the whole form once, with its bindings. The sections go into `left` and `right`,
    // which share the scrolling column, while `outer` holds the scroll area and the Save bar.
    QWidget* buildForm()
    {
        auto* page = new QWidget;
        auto* outer = box::column(page, QMargins(0, 0, 0, 0));
        QVBoxLayout* col = scrollingColumn(page, outer, 12);

        // Two columns: search volume and notifications at the left, the
        // outreach and enrichment settings at the right; one above the other
        // where the page is narrower than two columns need.
        auto* columnsHost = new QWidget;
        auto* columns = new QBoxLayout(QBoxLayout::LeftToRight, columnsHost);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(12);
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        left->setSpacing(12);
        right->setSpacing(12);
        columns->addLayout(left, 1);
        columns->addLayout(right, 1);
        // The limit is 2 * 340 + 12 = 692 pixels, two least widths and the gap between them. At
        // 692 the columns stand side by side, at 691 they are stacked, left above right.
        new StackWhenNarrow(columnsHost, columns, 2 * kLeastColumnWidth + 12);
        col->addWidget(columnsHost);

        QVBoxLayout* s = nullptr;
        section(left, QStringLiteral("search"), tokens::kBrandBlue, QStringLiteral("Search volume"),
            QStringLiteral("Control how many leads each run pulls. Keep it small while testing — each run "
                           "automatically continues to the next page, so you never get the same leads twice."),
            &s);
        s->addWidget(slider(QStringLiteral("Leads to find per run"),
            QStringLiteral("The next run continues to the following page, so you never get the same leads twice."),
            m_leadsPerRun, 1, 25, &Draft::leadsPerRun, QStringLiteral("settingsLeadsPerRun")));
        s->addWidget(slider(QStringLiteral("People per company"),
            QStringLiteral("For each company found, pull up to this many matching people from LinkedIn."),
            m_linkedinPeople, 1, 10, &Draft::linkedinPeoplePerCompany, QStringLiteral("settingsPeoplePerCompany")));

        section(left, QStringLiteral("campaign"), tokens::kBrandBlue, QStringLiteral("Notifications"),
            QStringLiteral("Get told the moment new leads land and decide what happens next."), &s);
        s->addWidget(toggle(QStringLiteral("Email me when new leads are found"),
            QStringLiteral("Sent after every manual or scheduled run."), &Draft::emailNotify));
        s->addWidget(text(QStringLiteral("Notify recipients"), 13, 500, tokens::kTextOnSurface));
        s->addWidget(
            wrapped(QStringLiteral("Who receives the summary email (comma-separated)."), 12, tokens::kTextMuted));
        // The typed text goes into the draft exactly as entered, commas and spaces included;
        // splitting and trimming happen for the chips alone.
        AppTextField* recipients = textBox(QStringLiteral("settingsRecipients"), QStringLiteral("you@company.com"),
            m_c->settingsDraft.peek().recipients,
            [this](const QString& t) { edit([&](Draft& d) { d.recipients = t; }); });
        s->addWidget(recipients);
        auto* chipsBox = new QWidget;
        auto* chips = new FlowLayout(chipsBox, 6);
        chips->setContentsMargins(0, 0, 0, 0);
        s->addWidget(chipsBox);
        core::watch(m_lifetime, [this, recipients, chips] {
            const QString t = m_c->settingsDraft.value().recipients;
            // While the user types, the draft already equals the field, so the text is left alone;
            // setting it again could move the cursor. It is set when the draft changed from
            // elsewhere.
            if (recipients->text() != t)
                recipients->controller()->setText(t);
            // The chips are rebuilt from scratch on each draft change. "ann, , bob" splits into
            // three pieces, the blank one is dropped, and two badges remain.
            clear(chips);
            for (const QString& piece : t.split(u','))
                if (const QString e = piece.trimmed(); !e.isEmpty())
                    chips->addWidget(badge(e, tokens::kBrandBlue));
        });
        s->addWidget(slider(QStringLiteral("Only notify above a threshold"),
            QStringLiteral("Skip the email unless at least this many new leads were found."), m_threshold, 1, 50,
            &Draft::threshold, QStringLiteral("settingsThreshold")));
        s->addWidget(toggle(QStringLiteral("In-app & Slack alerts"),
            QStringLiteral("Also push a notification to the bell and your Slack channel."), &Draft::slackAlerts));

        section(
            right, QStringLiteral("play_circle"), tokens::kBrandBlue, QStringLiteral("Outreach automation"), {}, &s);
        s->addWidget(text(QStringLiteral("Outreach password"), 13, 500, tokens::kTextOnSurface));
        s->addWidget(
            wrapped(QStringLiteral("Set a password required when approving outreach from a notification email."), 12,
                tokens::kTextMuted));
        // This field gets no change callback, so the password never enters the draft. Its line
        // edit is kept in m_password, from which save() reads the text.
        AppTextField* password
            = textBox(QStringLiteral("findLeadsSettingsPassword"), QString(), QString(), {}, std::nullopt, true);
        m_password = password->lineEdit();
        s->addWidget(password);
        s->addWidget(toggle(QStringLiteral("Ask before starting outreach"),
            QStringLiteral("Show a confirmation prompt instead of sending automatically."), &Draft::askBeforeOutreach));
        s->addWidget(text(QStringLiteral("Default email sequence"), 13, 500, tokens::kTextOnSurface));
        s->addWidget(
            wrapped(QStringLiteral("Used when you start outreach from a notification."), 12, tokens::kTextMuted));
        auto* sequence = new PickerTile([this] { m_lifetime.start(pickSequence()); });
        s->addWidget(sequence);
        // The draft stores the sequence's id, and the label is looked up here. Reading the
        // sequences inside the watch makes the name appear when the list arrives after the draft.
        // Until then, or if no sequence has that id, the id itself is shown; an empty id gives the
        // muted prompt.
        core::watch(m_lifetime, [this, sequence] {
            const QString id = m_c->settingsDraft.value().defaultSequence;
            QString label = id;
            for (const FindLeadsSequence& q : m_c->sequences.value())
                if (q.id == id)
                    label = q.label();
            sequence->label()->setText(id.isEmpty() ? QStringLiteral("Select a sequence") : label);
            dt::setLabelStyle(
                sequence->label(), 13, 400, tokens::color(id.isEmpty() ? tokens::kTextMuted : tokens::kTextStandard));
        });
        s->addWidget(toggle(QStringLiteral("Auto-push accepted leads to Deals"),
            QStringLiteral("Create a deal when a lead replies positively."), &Draft::pushToDeals));

        QAbstractButton* enrichSwitch = nullptr;
        // Built before its section because it goes into that section's header. The row has no text
        // of its own there, so the accessible name is given separately.
        QWidget* enrichHead = switchRow(
            QString(), QString(), m_c->settingsDraft.peek().emailEnrichEnabled,
            [this](bool on) { edit([&](Draft& d) { d.emailEnrichEnabled = on; }); }, &enrichSwitch);
        enrichSwitch->setAccessibleName(QStringLiteral("Email enrichment"));
        core::watch(m_lifetime,
            [this, enrichSwitch] { enrichSwitch->setChecked(m_c->settingsDraft.value().emailEnrichEnabled); });
        section(right, QStringLiteral("mail"), tokens::kBrandBlue, QStringLiteral("Email enrichment"),
            QStringLiteral("After every search or scheduled run, people found without an email will be enriched via "
                           "Apollo to reveal their email address. Each successful reveal costs 1 credit. Credits are "
                           "refunded if no email is found."),
            &s, enrichHead);
        s->addWidget(text(QStringLiteral("How many people to enrich"), 13, 500, tokens::kTextOnSurface));
        QLabel* how = wrapped(QString(), 12, tokens::kTextMuted);
        how->setObjectName(QStringLiteral("settingsEnrichLine"));
        s->addWidget(how);
        auto* choices = new QHBoxLayout;
        // The two buttons write opposite values to the same bool and do not mark themselves as
        // selected here. The watch further down draws the selection from the draft, so the two
        // cannot both appear chosen.
        auto* limit = new ChoiceButton(QStringLiteral("settingsEnrichLimitChoice"), QString(),
            QStringLiteral("Set a limit"), [this] { edit([](Draft& d) { d.enrichAllPeople = false; }); });
        auto* all = new ChoiceButton(QStringLiteral("settingsEnrichAllChoice"), QString(), QStringLiteral("All people"),
            [this] { edit([](Draft& d) { d.enrichAllPeople = true; }); });
        choices->addWidget(limit, 1);
        choices->addWidget(all, 1);
        s->addLayout(choices);
        auto* allWarning = new NotificationBanner(QStringLiteral("Enriching all people deducts 1 credit per person. If "
                                                                 "50 people are found, up to 50 credits are spent."),
            ToastType::warning, 12);
        s->addWidget(allWarning);
        QWidget* limitSlider
            = slider(QStringLiteral("Enrich limit"), QStringLiteral("Maximum number of people to enrich per run."),
                m_enrichLimit, 1, 100, &Draft::emailEnrichLimit, QStringLiteral("settingsEnrichLimit"));
        s->addWidget(limitSlider);
        s->addWidget(new NotificationBanner(
            QStringLiteral("After finding people, those without an email are sent to Apollo's /people/match API using "
                           "their LinkedIn URL or name+company. Only people where an email is successfully revealed "
                           "cost credits. Enrichment runs automatically on every search and scheduler run."),
            ToastType::success, 12));
        // Keeps everything that hangs on the choice in step with the draft. With a limit of 10 the
        // line reads "Only the first 10 people per run will be enriched." and the slider shows;
        // with "All people" the warning takes the slider's place. The limit stays in the draft
        // while hidden and returns when "Set a limit" is chosen again.
        core::watch(m_lifetime, [this, how, limit, all, allWarning, limitSlider] {
            const Draft& d = m_c->settingsDraft.value();
            how->setText(d.enrichAllPeople
                    ? QStringLiteral("All people without email will be enriched. Credits depend on how many are found "
                                     "each run.")
                    : QStringLiteral("Only the first %1 people per run will be enriched.").arg(d.emailEnrichLimit));
            limit->setSelected(!d.enrichAllPeople);
            all->setSelected(d.enrichAllPeople);
            allWarning->setVisible(d.enrichAllPeople);
            limitSlider->setVisible(!d.enrichAllPeople);
        });

        section(right, QStringLiteral("manage_search"), tokens::kPendingOrange,
            QStringLiteral("Apollo contact enrichment"),
            QStringLiteral("When ScrapeGraph + LinkedIn find companies but no people, Apollo is used as a fallback. "
                           "Each contact with an email revealed costs 1 credit."),
            &s);
        s->addWidget(slider(QStringLiteral("Max people per company"),
            QStringLiteral("We will search Apollo for up to this many contacts per company. Applies when running "
                           "schedules and manual searches."),
            m_apolloPeople, 1, 5, &Draft::apolloPeoplePerCompany, QStringLiteral("settingsApolloPeople")));
        QLabel* apolloNote = wrapped(QString(), 12, tokens::kWarningOrange);
        s->addWidget(apolloNote);
        // The number comes from the draft and not from m_apolloPeople, so the note follows both
        // the slider and newly loaded settings.
        core::watch(m_lifetime, [this, apolloNote] {
            apolloNote->setText(QStringLiteral("Finding %1 contact per company deducts up to 1 credit per company "
                                               "searched. Unused credits are refunded automatically if fewer contacts "
                                               "are found.")
                                    .arg(m_c->settingsDraft.value().apolloPeoplePerCompany));
        });
        // The columns rarely have equal heights; the stretch takes up the spare room at the end,
        // so the cards of the shorter one stay together at the top.
        left->addStretch(1);
        right->addStretch(1);
        col->addStretch(1);

        auto* bar = new QHBoxLayout;
        bar->addStretch(1);
        auto* saveButton
            = new DtPrimaryButton(QStringLiteral("save"), QStringLiteral("Save"), [this] { m_lifetime.start(save()); });
        saveButton->setObjectName(QStringLiteral("findLeadsSaveSettings"));
        bar->addWidget(saveButton);
        // The bar is added to `outer`, outside the scrolling column, so Save stays in view however
        // far the form is scrolled.
        outer->addLayout(bar);
        // m_password is already set at this point, which the watch needs. The placeholder tells
        // from the loaded settings, not the draft, whether a password is set; the password itself
        // is not shown.
        core::watch(m_lifetime, [this, save = saveButton] {
            const auto& loaded = m_c->settings.value();
            m_password->setPlaceholderText(loaded && loaded->hasOutreachPassword
                    ? QStringLiteral("Password set — type a new one to change it")
                    : QStringLiteral("Set password"));
            // Both follow the controller's flag, so the button locks during a save no matter where
            // that save was started.
            save->setBusy(m_c->isSavingSettings.value());
            save->setEnabled(!m_c->isSavingSettings.value());
        });
        return page;
    }

    // Lets the user pick the default sequence from a bottom sheet and writes its id to the draft;
    // it is stored with the other settings on Save. With no sequences loaded the tap does nothing.
    QCoro::Task<> pickSequence()
    {
        const QPointer<FindLeadsController> c = m_c;
        // A copy of the list, kept in the coroutine frame, so the choices stay the same while the
        // sheet is open even if the controller's list changes.
        const QList<FindLeadsSequence> list = c->sequences.peek();
        if (list.isEmpty())
            co_return;
        SingleSheetOptions<FindLeadsSequence> o;
        o.heightFactor = 0.38;
        const auto chosen = co_await CustomBottomSheet::showSingle<FindLeadsSequence>(
            [](const FindLeadsSequence& q) { return q.label(); }, list, QStringLiteral("Select Sequence"), o);
        // The controller may have been destroyed while the sheet was open, hence the second look
        // at `c`. Closing the sheet without a choice leaves the draft as it was.
        if (c && chosen)
            edit([&](Draft& d) { d.defaultSequence = chosen->id; });
    }

    // Sends the settings through the controller. The password goes along as an argument because it
    // is not in the draft, which the controller already holds.
    QCoro::Task<> save()
    {
        const QPointer<SettingsTab> alive = this;
        const QPointer<FindLeadsController> c = m_c;
        // Stops a second save while one is running, without relying on the button having been
        // disabled in time.
        if (c->isSavingSettings.peek())
            co_return;
        const bool saved = co_await c->saveSettings(m_password->text());
        // The tab may be gone once the save returns, so `alive` is tested before the field is
        // touched. A failed save keeps the typed password for another try.
        if (alive && saved)
            m_password->clear();
    }

    QPointer<FindLeadsController> m_c;
    // Set in buildForm and owned by the widget tree, not by this pointer.
    QLineEdit* m_password = nullptr;
    // Working values for the sliders. The numbers here are placeholders: the watch in slider()
    // replaces them with the draft's.
    core::Rx<int> m_leadsPerRun { 5 };
    core::Rx<int> m_linkedinPeople { 1 };
    core::Rx<int> m_threshold { 1 };
    core::Rx<int> m_enrichLimit { 10 };
    core::Rx<int> m_apolloPeople { 1 };
    // Declared last and so destroyed first among the members: the watches tied to it refer to the
    // Rx values above.
    core::Lifetime m_lifetime { this };
};

} // namespace

QWidget* createSettingsTab(FindLeadsController* controller, QWidget* parent)
{
    // The controller must not be null, because building the form reads its draft at once. The
    // parent, if given, owns the returned widget.
    return new SettingsTab(controller, parent);
}
