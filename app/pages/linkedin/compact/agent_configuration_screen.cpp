/*
 * Lays out an agent's configuration as a scrolling column of folding cards above a fixed save
 * button. The controls write straight into the controller's observables, so the controller holds
 * the edits and the save button simply starts its `updateConfigureAgent`. Helpers build the
 * content of each card, and `ConfigSectionCard` takes it over and shows or hides it by a flag that
 * also lives in the controller. Several subscriptions last as long as the controller, not the
 * screen, so their callbacks check through a `QPointer` that the widget still exists.
 */
#include "pages/linkedin/compact/agent_configuration_screen.h"

#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/date_picker/active_hours_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/linkedin/agent_configuration_controller.h"
#include "core/text_editing_controller.h"
#include "pages/linkedin/agent_settings_controls.h"
#include "pages/linkedin/helper/linkedin_column_card.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace agent_config_view {

// A card whose header (title, subtitle, a turning arrow) opens its content.
class ConfigSectionCard : public LinkedinColumnCard {
public:
    // The card keeps no open state of its own: `open` decides, and clicks merely flip it. The flag
    // is held by address and must outlive the card, which also becomes the parent, and so the
    // owner, of `content`.
    ConfigSectionCard(const AgentConfigurationSection& section, core::Rx<bool>& open, QWidget* content, QWidget* parent)
        : LinkedinColumnCard(10, QMargins(14, 12, 14, 12), 10, parent)
    {
        setObjectName(QStringLiteral("configSectionCard"));
        setAccessibleName(section.title);
        auto* header = new QPushButton(this);
        header->setObjectName(QStringLiteral("configSectionHeader"));
        header->setAccessibleName(section.title);
        header->setFlat(true);
        header->setCursor(Qt::PointingHandCursor);
        header->setMinimumHeight(40);
        header->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;}"));
        auto* row = box::row(header, QMargins(0, 0, 0, 0));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* t = dt::label(section.title, 15, 600, tokens::kTextOnSurface, header);
        auto* s = dt::label(section.subtitle, 12, 400, tokens::kSecondaryGrey, header);
        // The labels lie on top of the button, so they let mouse events through to it; otherwise
        // they would sit between the pointer and the header.
        for (QLabel* l : { t, s }) {
            l->setTextFormat(Qt::PlainText);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(l);
        }
        row->addLayout(texts, 1);
        m_arrow = new ArrowWidget(header);
        m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_arrow);
        core::Rx<bool>* flag = &open;
        // Only the flag changes here. The subscription below does the showing, so code that sets
        // the flag directly has the same effect as a click.
        connect(header, &QPushButton::clicked, this, [flag] { flag->set(!flag->peek()); });
        column->addWidget(header);
        m_divider = new QWidget(this);
        m_divider->setFixedHeight(1);
        m_divider->setAttribute(Qt::WA_StyledBackground);
        m_divider->setStyleSheet(QStringLiteral("background:%1;").arg(tokens::css(tokens::kBorderGrey)));
        column->addWidget(m_divider);
        // The content may arrive without a parent, as the section helpers build it, and from here
        // on it is deleted with the card.
        content->setParent(this);
        m_content = content;
        column->addWidget(content);
        // Subscribed last, because the callback uses the divider, the content and the arrow, which
        // must all be set by then.
        open.subscribe(m_lifetime, [this](bool isOpen) {
            m_divider->setVisible(isOpen);
            m_content->setVisible(isOpen);
            m_arrow->turnTo(isOpen ? 180 : 0);
        });
    }

private:
    class ArrowWidget : public QWidget {
    public:
        explicit ArrowWidget(QWidget* parent)
            : QWidget(parent)
        {
            setFixedSize(24, 24);
        }
        void turnTo(double angle) { compact_screen::easeValue(this, m_angle, angle, 300); }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            // Moving the origin to the middle of the 24 by 24 widget before rotating makes the
            // arrow turn on the spot. Its tip (0, 2.5) lands at (12, 14.5) when closed, pointing
            // down, and at (12, 9.5) after 180 degrees, pointing up.
            p.translate(12, 12);
            p.rotate(m_angle);
            p.setPen(QPen(QColor::fromRgba(tokens::kSecondaryGrey), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({ QPointF(-5, -2.5), QPointF(0, 2.5), QPointF(5, -2.5) }));
        }

    private:
        double m_angle = 0;
    };

    ArrowWidget* m_arrow;
    QWidget* m_divider;
    QWidget* m_content;
    core::Lifetime m_lifetime { this };
};

// Gives a plain widget with a column layout already installed, so callers can add to `layout()` at
// once. With a null parent, the caller has to hand the widget to an owner.
QWidget* vbox(QWidget* parent, int spacing = 8)
{
    auto* box = new QWidget(parent);
    box::column(box, QMargins(0, 0, 0, 0), spacing);
    return box;
}

// Makes one slider per daily limit, each bound directly to the controller's value; connection
// requests, for example, get the bounds 1 and 50.
QWidget* limitsContent(AgentConfigurationController* c)
{
    QWidget* box = vbox(nullptr, 12);
    // Not static, unlike the text tables elsewhere: the rows hold addresses inside this
    // controller, and a static table would keep those of the first one for every later screen.
    const struct {
        const char* title;
        int max;
        const char* caption;
        core::Rx<int>* value;
        const char* name;
    } rows[] = {
        { "Connection Requests per Day", 50, "Daily connection limit for outreach", &c->inviteLimit,
            "inviteLimitSlider" },
        { "Comments per Day", 100, "Daily engagement on posts", &c->commentLimit, "commentLimitSlider" },
        { "Messages per Day", 200, "Daily outreach messages sent", &c->messageLimit, "messageLimitSlider" },
        { "New Leads per Day", 500, "Daily limit for adding new leads", &c->leadCap, "leadCapSlider" },
    };
    for (const auto& r : rows) {
        auto* s = new CommonSliderWidget(
            QString::fromLatin1(r.title), QString::fromLatin1(r.caption), *r.value, 1, r.max, std::nullopt, box);
        s->setObjectName(QString::fromLatin1(r.name));
        box->layout()->addWidget(s);
    }
    return box;
}

QWidget* behaviorContent(AgentConfigurationController* c)
{
    QWidget* box = vbox(nullptr, 0);
    // The order must follow the rows of `addBehaviorToggles`, since position is the only link
    // between a value and its title: `autoReply` stands fourth and so gets "Auto-reply to
    // messages". The last row ends the card and needs no divider.
    addBehaviorToggles(qobject_cast<QBoxLayout*>(box->layout()),
        { &c->autoGenerate, &c->autoComment, &c->autoInvite, &c->autoReply, &c->inviteWithNote, &c->likeFirst,
            &c->acceptInvitations, &c->replyToUnknown, &c->withdrawStale },
        false, box);
    return box;
}

// Links a chip field to a list in the controller. Adding and removing go through the controller's
// functions, and the chips are then set from the list, so they show what the controller accepted.
ChipInputField* chipField(const QString& title, core::RxList<QString>& list, TextEditingController* field,
    std::function<void()> add, std::function<void(const QString&)> remove, const QString& name, QWidget* parent,
    core::Lifetime& lifetime)
{
    ChipInputField::Options o;
    // The starting chips are read here, and `changes` below brings the later updates.
    o.items = list.peek();
    o.sectionLabel = title;
    o.addLabel = QStringLiteral("Add");
    o.hintText = QStringLiteral("Enter ") + title + QStringLiteral("...");
    // `add` takes no argument, so the typed text is put in the controller's text field first;
    // calling them the other way round would add whatever the field held before.
    o.onAdd = [field, add](const QString& text) {
        field->setText(text, true);
        add();
    };
    o.onRemove = std::move(remove);
    auto* chips = new ChipInputField(o, parent);
    chips->setObjectName(name);
    // `lifetime` is handed in by the caller and can outlast the chip field, so the callback has to
    // find out whether it still exists.
    QPointer<ChipInputField> shown(chips);
    list.changes(lifetime, [shown](const QList<QString>& items) {
        if (shown)
            shown->setItems(items);
    });
    return chips;
}

QString languagePillStyle()
{
    return QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:14px;"
                          "padding:4px 10px;font-size:13px;}")
        .arg(tokens::css(tokens::kIconTileBlue), tokens::css(tokens::kBrandBlue));
}

// Shows the chosen languages as chips, followed by a button that opens the picker. The whole row
// is built anew whenever `selectedLanguages` changes, so no chip has to be tracked by itself.
QWidget* languagesContent(AgentConfigurationController* c, core::Lifetime& lifetime)
{
    QWidget* box = vbox(nullptr, 8);
    auto* title = dt::label(QStringLiteral("Languages"), 14, 600, tokens::kTextOnSurface, box);
    box->layout()->addWidget(title);
    auto* chips = new QWidget(box);
    auto* flow = new FlowLayout(chips, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    box->layout()->addWidget(chips);
    QPointer<AgentConfigurationController> guard(c);
    QPointer<QWidget> shown(chips);
    // `flow` is the layout of `chips` and is destroyed with it, so testing `shown` first covers
    // both bare pointers.
    const auto rebuild = [chips, flow, guard, shown](const QList<QString>& languages) {
        if (!shown)
            return;
        while (QLayoutItem* item = flow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& l : languages) {
            // The whole chip is the remove button. Its label carries a cross after the language,
            // while the accessible name stays the bare language.
            auto* chip = styledButton(
                l + QStringLiteral("  \u2715"), QStringLiteral("languageChip"), languagePillStyle(), chips);
            chip->setAccessibleName(l);
            QObject::connect(chip, &QPushButton::clicked, chips, [guard, l] {
                if (guard)
                    guard->removeLanguage(l);
            });
            flow->addWidget(chip);
        }
        // Built again on each pass so that it comes after the last chip; with no language chosen
        // it stands alone.
        auto* add = styledButton(QStringLiteral("+ Add"), QStringLiteral("languageAdd"),
            QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %1;"
                           "border-radius:14px;padding:4px 10px;font-size:13px;}")
                .arg(tokens::css(tokens::kBrandBlue)),
            chips);
        QObject::connect(add, &QPushButton::clicked, chips, [guard] {
            if (guard)
                showAgentLanguagePicker(guard);
        });
        flow->addWidget(add);
        // A different number of chips can wrap to a different number of lines, so the parent
        // layout is told to ask for the size again.
        chips->updateGeometry();
    };
    c->selectedLanguages.subscribe(lifetime, rebuild);
    return box;
}

} // namespace agent_config_view

// Opens the sheet with the current languages ticked and returns at once. The result is written to
// the controller, whose subscribers then redraw.
void showAgentLanguagePicker(AgentConfigurationController* controller)
{
    if (!controller)
        return;
    QPointer<AgentConfigurationController> guard(controller);
    MultiSheetOptions<QString> options;
    options.heightFactor = 0.7;
    // The lambda captures nothing and takes `query` by value, because a coroutine keeps its
    // parameters in its own frame but not the captures of the lambda that started it. The search
    // ignores case: "ESE" finds Portuguese, Chinese and Japanese, and an empty query finds all
    // twelve.
    options.onSearch = [](QString query) -> QCoro::Task<std::optional<QList<QString>>> {
        QList<QString> out;
        for (const QString& l : agentLanguages())
            if (l.toLower().contains(query.toLower()))
                out << l;
        co_return out;
    };
    QCoro::connect(CustomBottomSheet::showMulti<QString>([](const QString& l) { return l; }, agentLanguages(),
                       controller->selectedLanguages.peek(), QStringLiteral("Select Languages"), options),
        controller, [guard](const std::optional<QList<QString>>& chosen) {
            // The sheet's result replaces the whole list instead of being added to it. When it
            // ends without a result, the languages stay as they were.
            if (guard && chosen)
                guard->selectedLanguages.assign(*chosen);
        });
}

// Without a controller the screen is just the bar with its title, as everything below it reads
// from `c`.
AgentConfigurationScreen::AgentConfigurationScreen(AgentConfigurationController* c, QWidget* parent)
    : QWidget(parent)
{
    using namespace agent_config_view;
    QVBoxLayout* column = compact_screen::screenColumn(
        this, QStringLiteral("agentConfigurationScreen"), tokens::color(tokens::kSurfaceMuted));
    column->addWidget(compact_screen::backBar(QStringLiteral("Configure Agent"), this));
    if (!c)
        return;
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("agentConfigurationScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("agentConfigurationInner"));
    // The `#` selector keeps the background to this widget; a rule without a selector would spread
    // to all the controls inside it.
    inner->setStyleSheet(
        QStringLiteral("#agentConfigurationInner{background:%1;}").arg(tokens::css(tokens::kSurfaceMuted)));
    auto* list = box::column(inner, QMargins(16, 12, 16, 12), 10);
    // The controller's lifetime, not the screen's, so callbacks registered with it may still run
    // after these widgets are gone.
    auto& life = c->lifetime();
    const auto& sections = AgentConfigurationController::sections();
    QWidget* targeting = vbox(nullptr, 12);
    targeting->layout()->addWidget(chipField(
        QStringLiteral("Job Titles"), c->jobTitles, c->jobTitleController, [c] { c->addJobTitle(); },
        [c](const QString& t) { c->removeJobTitle(t); }, QStringLiteral("configJobTitles"), targeting, life));
    targeting->layout()->addWidget(chipField(
        QStringLiteral("Industries"), c->industries, c->industryController, [c] { c->addIndustry(); },
        [c](const QString& t) { c->removeIndustry(t); }, QStringLiteral("configIndustries"), targeting, life));
    // `toggleLanguage` stays empty because the block is created as embedded, without pills; the
    // languages have a card of their own.
    MessagingPreferences prefs;
    prefs.selectedTone = &c->selectedTone;
    prefs.customDirections = c->customDirectionsController;
    prefs.selectedLanguages = &c->selectedLanguages;
    QWidget* schedule = vbox(nullptr, 6);
    schedule->layout()->addWidget(new ActiveHoursWidget(c->activeFrom, c->activeUntil, schedule));
    // Pairs each flag with its content, in the order of `sections()`, from which the loop takes
    // title and subtitle by the same index. Moving or adding an entry here needs the same change
    // there, and that list must hold at least as many entries as this one.
    const std::pair<core::Rx<bool>*, QWidget*> parts[] = {
        { &c->isLimitsExpanded, limitsContent(c) },
        { &c->isBehaviorExpanded, behaviorContent(c) },
        { &c->isTargetingExpanded, targeting },
        { &c->isMessagingExpanded, new MessagingPreferencesContent(prefs, true) },
        { &c->isScheduleExpanded, schedule },
        { &c->isLanguagesExpanded, languagesContent(c, life) },
    };
    for (int i = 0; i < int(std::size(parts)); ++i)
        list->addWidget(new ConfigSectionCard(sections[i], *parts[i].first, parts[i].second, inner));
    // Takes up the spare height, so that closed cards gather at the top instead of spreading over
    // the screen.
    list->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    // Added beside the scroll area and not inside it, so the save button stays in view while the
    // cards scroll.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("agentConfigurationBottom"));
    bottom->setStyleSheet(QStringLiteral("#agentConfigurationBottom{background:white;}"));
    auto* row = box::row(bottom, QMargins(16, 10, 16, 16));
    QPointer<AgentConfigurationController> guard(c);
    PrimaryButton::Options o;
    o.label = QStringLiteral("Save Configuration");
    o.height = 50;
    // A press during a running save is ignored, so two saves do not overlap from this button. The
    // empty callback is there because nothing on this screen uses the result.
    o.onPressed = [guard] {
        if (guard && !guard->isSaving.peek())
            QCoro::connect(guard->updateConfigureAgent(), guard.data(), [] {});
    };
    auto* save = new PrimaryButton(o, bottom);
    save->setObjectName(QStringLiteral("agentConfigurationSave"));
    row->addWidget(save);
    column->addWidget(bottom);
    QPointer<PrimaryButton> button(save);
    // The button follows `isSaving` itself, so it shows the loading state whichever code starts
    // the save.
    c->isSaving.subscribe(life, [button](bool busy) {
        if (button)
            button->setLoading(busy);
    });
    useThinScrollBars(this);
}
