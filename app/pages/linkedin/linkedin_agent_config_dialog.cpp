#include "pages/linkedin/linkedin_agent_config_dialog.h"

#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/linkedin/linkedin_agent_config_draft.h"
#include "core/lifetime.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using DraftList = LinkedinAgentConfigDraft::List;

namespace {

const char* const kLinkedinSections[] = { "Daily Limits", "Behaviour", "Targeting", "Messaging", "Sleep Time",
    "Language", "Email Reports", "AI Learning", "Follow-Up" };
constexpr int kLinkedinSoonFrom = 7;

QLabel* linkedinDialogText(const QString& text, double px, int weight, tokens::Colour color, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, color, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QString linkedinHour(int h)
{
    return QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
}

} // namespace

struct LinkedinAgentConfigDialog::Private {
    explicit Private(LinkedinAgentConfigDialog* q, const LinkedinAccountModel& agent)
        : q(q)
        , draft(agent)
        , lifetime(q)
    {
    }
    LinkedinAgentConfigDialog* q;
    LinkedinAgentConfigDraft draft;
    std::function<void()> onSaved;
    int section = 0;
    bool saving = false;
    // The number fields of the shown pane whose text is not a number in range.
    QSet<QString> invalid;
    QList<QPushButton*> rail;
    QScrollArea* scroll = nullptr;
    DtSecondaryButton* closeButton = nullptr;
    DtPrimaryButton* saveButton = nullptr;
    core::Lifetime lifetime;

    void refreshFooter()
    {
        closeButton->setEnabled(!saving);
        saveButton->setEnabled(!saving && draft.isDirty() && invalid.isEmpty());
        saveButton->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save Changes"));
    }
    void changed() { refreshFooter(); }
    void rebuildPane();
    QWidget* pane();

    // Controls bound to the working copy.
    QWidget* switchRow(QWidget* parent, const QString& title, bool& value, const QString& name)
    {
        auto* row = new QWidget(parent);
        auto* h = box::row(row, QMargins(0, 4, 0, 4));
        h->addWidget(linkedinDialogText(title, 13, 500, tokens::kTextOnSurface, row), 1);
        auto* s = new LinkedinSwitch(row);
        s->setObjectName(name);
        s->setAccessibleName(title);
        s->setChecked(value);
        QObject::connect(s, &QAbstractButton::toggled, row, [this, &value](bool on) {
            value = on;
            changed();
        });
        h->addWidget(s);
        return row;
    }
    // A whole number from lo to hi; while the text is not one, the field
    // says so and Save waits.
    QWidget* numberRow(QWidget* parent, const QString& title, int& value, int lo, int hi, const QString& name)
    {
        auto* row = new QWidget(parent);
        auto* h = box::row(row, QMargins(0, 4, 0, 4));
        h->addWidget(linkedinDialogText(title, 13, 500, tokens::kTextOnSurface, row), 1, Qt::AlignTop);
        DrawerTextField::Options o;
        o.digitsOnly = true;
        o.keyboardType = TextInputType::number;
        o.validator = [lo, hi](const QString& text) -> std::optional<QString> {
            bool ok = false;
            const int v = text.trimmed().toInt(&ok);
            if (ok && v >= lo && v <= hi)
                return std::nullopt;
            return QStringLiteral("Enter %1 to %2").arg(lo).arg(hi);
        };
        auto* field = new DrawerTextField(std::move(o), row);
        field->setObjectName(name);
        field->setAccessibleName(title);
        field->setFixedWidth(120);
        field->lineEdit()->setText(QString::number(value));
        QObject::connect(field->lineEdit(), &QLineEdit::textChanged, row, [this, field, name, &value] {
            if (field->validate()) {
                value = field->text().trimmed().toInt();
                invalid.remove(name);
            } else {
                invalid.insert(name);
            }
            changed();
        });
        h->addWidget(field);
        return row;
    }
    // A choice of `entries`; a held value outside them is offered as itself.
    FilterDropdown* dropdown(QWidget* parent, QStringList entries, const QString& held, const QString& name,
        std::function<void(const QString&)> onChosen)
    {
        if (!entries.contains(held))
            entries << held;
        auto* box = new FilterDropdown(
            entries,
            [this, entries, onChosen = std::move(onChosen)](int i) {
                onChosen(entries.value(i));
                changed();
            },
            parent);
        box->setObjectName(name);
        box->setCurrent(int(entries.indexOf(held)));
        return box;
    }
    QWidget* hourRow(QWidget* parent, const QString& title, int& value, const QString& name)
    {
        auto* row = new QWidget(parent);
        auto* h = box::row(row, QMargins(0, 4, 0, 4));
        h->addWidget(linkedinDialogText(title, 13, 500, tokens::kTextOnSurface, row), 1);
        QStringList hours;
        for (int i = 0; i < 24; ++i)
            hours << linkedinHour(i);
        const QString held = value >= 0 && value <= 23 ? linkedinHour(value) : QString::number(value);
        auto* box = dropdown(row, hours, held, name, [&value, hours](const QString& chosen) {
            const int hour = int(hours.indexOf(chosen));
            if (hour >= 0)
                value = hour;
        });
        box->setFixedWidth(140);
        h->addWidget(box);
        return row;
    }
    QWidget* chipField(QWidget* parent, const QString& title, DraftList which, const QString& name);
};

QWidget* LinkedinAgentConfigDialog::Private::chipField(
    QWidget* parent, const QString& title, DraftList which, const QString& name)
{
    // The chips follow the working copy, which takes each text once, trimmed.
    auto shown = std::make_shared<QPointer<ChipInputField>>();
    ChipInputField::Options o;
    o.items = draft.list(which);
    o.look = ChipInputField::Look::Desktop;
    o.addLabel = QStringLiteral("Add");
    o.hintText = QStringLiteral("Type and press Enter");
    o.onAdd = [this, which, shown](const QString& text) {
        if (draft.add(which, text)) {
            if (*shown)
                (*shown)->setItems(draft.list(which));
            changed();
        } else if (which == DraftList::reportRecipients
            && draft.list(which).size() >= LinkedinAgentConfigDraft::kMaxRecipients) {
            customSnackBar(QStringLiteral("You can add up to 10 recipients"), ToastType::warning);
        }
    };
    o.onRemove = [this, which, shown](const QString& text) {
        draft.remove(which, text);
        if (*shown)
            (*shown)->setItems(draft.list(which));
        changed();
    };
    // Captioned as the pane's other fields are.
    auto* box = new QWidget(parent);
    auto* column = box::column(box, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new DrawerFieldLabel(title, false, box));
    auto* field = new ChipInputField(std::move(o), box);
    *shown = field;
    field->setObjectName(name);
    field->input()->setObjectName(name + QStringLiteral("Input"));
    column->addWidget(field);
    return box;
}

QWidget* LinkedinAgentConfigDialog::Private::pane()
{
    auto* w = new QWidget;
    auto* column = box::column(w, QMargins(24, 18, 24, 24), 8);
    auto* title = new DrawerSectionTitle(QString::fromLatin1(kLinkedinSections[section]), w);
    title->setObjectName(QStringLiteral("linkedinPaneTitle"));
    column->addWidget(title);
    switch (section) {
    case 0: {
        auto* value = linkedinDialogText(
            QStringLiteral("Daily leads: %1").arg(int(draft.dailyLeads)), 13, 500, tokens::kTextBody, w);
        value->setObjectName(QStringLiteral("linkedinDailyLeadsValue"));
        column->addWidget(value);
        // The kit's track with its round handle, as the other sliders.
        auto* slider = new CommonSliderTrack(1, draft.dailyLeadsCeiling(), w);
        slider->setObjectName(QStringLiteral("linkedinDailyLeadsSlider"));
        slider->setPosition(double(draft.dailyLeads));
        QObject::connect(slider, &CommonSliderTrack::moved, w, [this, value, slider](double at) {
            const int v = int(std::lround(at));
            slider->setPosition(v);
            if (v == int(draft.dailyLeads))
                return;
            draft.dailyLeads = v;
            value->setText(QStringLiteral("Daily leads: %1").arg(v));
            changed();
        });
        column->addWidget(slider);
        break;
    }
    case 1: {
        const QList<std::pair<QString, LinkedinMessagingMode>> modes {
            { QStringLiteral("No messages"), LinkedinMessagingMode::noMessages },
            { QStringLiteral("Opening DM only"), LinkedinMessagingMode::openingOnly },
            { QStringLiteral("Full chitchat"), LinkedinMessagingMode::fullChitchat },
        };
        QStringList names;
        QString held;
        for (const auto& [label, m] : modes) {
            names << label;
            if (m == draft.messagingMode)
                held = label;
        }
        auto* mode = dropdown(w, names, held, QStringLiteral("linkedinMessagingMode"), [this, modes](const QString& c) {
            for (const auto& [label, m] : modes)
                if (label == c)
                    draft.messagingMode = m;
        });
        column->addWidget(mode);
        column->addWidget(switchRow(
            w, QStringLiteral("Auto-generate leads"), draft.autoGenerateLeads, QStringLiteral("autoGenerate")));
        column->addWidget(switchRow(
            w, QStringLiteral("Auto-comment on posts"), draft.autoCommentOnPosts, QStringLiteral("autoComment")));
        column->addWidget(
            switchRow(w, QStringLiteral("Auto-invite leads"), draft.autoInviteLeads, QStringLiteral("autoInvite")));
        column->addWidget(switchRow(
            w, QStringLiteral("Send invite with note"), draft.sendInviteWithNote, QStringLiteral("inviteNote")));
        column->addWidget(switchRow(
            w, QStringLiteral("Like a post before inviting"), draft.likePostBeforeInvite, QStringLiteral("likeFirst")));
        column->addWidget(switchRow(
            w, QStringLiteral("Handle new invitations"), draft.handleNewInvitations, QStringLiteral("newInvites")));
        column->addWidget(switchRow(
            w, QStringLiteral("Handle non-lead messages"), draft.handleNonLeadMessages, QStringLiteral("nonLead")));
        column->addWidget(switchRow(
            w, QStringLiteral("Clean up stale invites"), draft.autoCleanupStaleInvites, QStringLiteral("cleanup")));
        column->addWidget(numberRow(w, QStringLiteral("Comment on posts up to (days old)"), draft.commentMaxPostAgeDays,
            1, 90, QStringLiteral("postAge")));
        column->addWidget(numberRow(w, QStringLiteral("Withdraw invites after (days)"), draft.inviteWithdrawAfterDays,
            1, 90, QStringLiteral("withdrawDays")));
        break;
    }
    case 2:
        column->addWidget(
            chipField(w, QStringLiteral("ICP job titles"), DraftList::icpTitles, QStringLiteral("icpTitles")));
        column->addWidget(
            chipField(w, QStringLiteral("ICP industries"), DraftList::icpIndustries, QStringLiteral("icpIndustries")));
        column->addWidget(chipField(
            w, QStringLiteral("Monitored pages"), DraftList::monitoredPages, QStringLiteral("monitoredPages")));
        break;
    case 3: {
        column->addWidget(new DrawerFieldLabel(QStringLiteral("Meeting link"), false, w));
        DrawerTextField::Options linkOptions;
        linkOptions.hint = QStringLiteral("https://");
        linkOptions.keyboardType = TextInputType::url;
        auto* link = new DrawerTextField(std::move(linkOptions), w);
        link->setObjectName(QStringLiteral("linkedinMeetingLink"));
        link->lineEdit()->setText(draft.meetingLink);
        QObject::connect(link->lineEdit(), &QLineEdit::textEdited, w, [this](const QString& t) {
            draft.meetingLink = t;
            changed();
        });
        column->addWidget(link);
        column->addWidget(new DrawerFieldLabel(QStringLiteral("Custom directions"), false, w));
        DrawerTextField::Options directionOptions;
        directionOptions.maxLines = 4;
        auto* directions = new DrawerTextField(std::move(directionOptions), w);
        directions->setObjectName(QStringLiteral("linkedinCustomDirections"));
        directions->textEdit()->setPlainText(draft.customDirections);
        QObject::connect(directions->textEdit(), &QPlainTextEdit::textChanged, w, [this, directions] {
            draft.customDirections = directions->text();
            changed();
        });
        column->addWidget(directions);
        column->addWidget(chipField(
            w, QStringLiteral("Conversion events"), DraftList::conversionEvents, QStringLiteral("conversionEvents")));
        column->addWidget(chipField(
            w, QStringLiteral("Stop after keywords"), DraftList::stopKeywords, QStringLiteral("stopKeywords")));
        column->addWidget(chipField(w, QStringLiteral("Inclusion keywords"), DraftList::inclusionKeywords,
            QStringLiteral("inclusionKeywords")));
        column->addWidget(chipField(w, QStringLiteral("Exclusion keywords"), DraftList::exclusionKeywords,
            QStringLiteral("exclusionKeywords")));
        break;
    }
    case 4:
        column->addWidget(
            switchRow(w, QStringLiteral("Sleep time"), draft.sleepEnabled, QStringLiteral("sleepEnabled")));
        column->addWidget(hourRow(w, QStringLiteral("Sleep from"), draft.sleepFromHour, QStringLiteral("sleepFrom")));
        column->addWidget(hourRow(w, QStringLiteral("Wake at"), draft.wakeAtHour, QStringLiteral("wakeAt")));
        column->addWidget(linkedinDialogText(
            QStringLiteral("Time zone: ") + draft.sleepTimezone, 12, 400, tokens::kSecondaryGrey, w));
        break;
    case 5: {
        column->addWidget(new DrawerFieldLabel(QStringLiteral("Comment tone"), false, w));
        QStringList tones;
        for (const char* t : { "Professional", "Friendly", "Casual", "Enthusiastic", "Thoughtful", "Witty" })
            tones << QString::fromLatin1(t);
        auto* tone = dropdown(w, tones, draft.commentTone, QStringLiteral("linkedinTone"),
            [this](const QString& chosen) { draft.commentTone = chosen; });
        column->addWidget(tone);
        column->addWidget(chipField(
            w, QStringLiteral("Allowed languages"), DraftList::allowedLanguages, QStringLiteral("languages")));
        break;
    }
    case 6:
        column->addWidget(switchRow(
            w, QStringLiteral("Send a daily e-mail report"), draft.sendDailyReport, QStringLiteral("dailyReport")));
        column->addWidget(chipField(
            w, QStringLiteral("Recipients (up to 10)"), DraftList::reportRecipients, QStringLiteral("recipients")));
        column->addWidget(linkedinDialogText(
            QStringLiteral("Frequency: ") + draft.reportFrequency, 12, 400, tokens::kSecondaryGrey, w));
        break;
    default:
        break;
    }
    column->addStretch(1);
    return w;
}

void LinkedinAgentConfigDialog::Private::rebuildPane()
{
    invalid.clear();
    QWidget* next = pane();
    // The old pane goes later: the chip or field that asked for this is in it.
    if (QWidget* old = scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    scroll->setWidget(next);
    for (int i = 0; i < rail.size(); ++i)
        rail[i]->setChecked(i == section);
    refreshFooter();
}

LinkedinAgentConfigDialog::LinkedinAgentConfigDialog(
    const LinkedinAccountModel& agent, std::function<void()> onSaved, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this, agent))
{
    setObjectName(QStringLiteral("linkedinConfigDialog"));
    d->onSaved = std::move(onSaved);
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);

    auto* header = new QWidget(this);
    auto* h = box::row(header, QMargins(20, 16, 16, 16), 12);
    h->addWidget(new LinkedinAgentAvatar(agent.agentName, agent.agentAvatarUrl, 44, header));
    auto* names = new QVBoxLayout;
    names->addWidget(linkedinDialogText(
        agent.agentName.isEmpty() ? QStringLiteral("—") : agent.agentName, 17, 700, tokens::kTextOnSurface, header));
    if (!agent.linkedinUsername.isEmpty())
        names->addWidget(
            linkedinDialogText(QLatin1Char('@') + agent.linkedinUsername, 12, 400, tokens::kSecondaryGrey, header));
    h->addLayout(names, 1);
    if (agent.isActive)
        h->addWidget(new LinkedinStatusBadge(QStringLiteral("active"), QString(), header));
    auto* x = new DtIconButton(
        QStringLiteral("close"), 20, dt::c(tokens::kSecondaryGrey),
        [this] { DtOverlayRoute::closeOf(this, QVariant(false)); }, header);
    x->setObjectName(QStringLiteral("linkedinConfigClose"));
    x->setToolTip(QStringLiteral("Close"));
    x->setAccessibleName(QStringLiteral("Close"));
    x->setFixedSize(32, 32);
    h->addWidget(x);
    column->addWidget(header);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* railBox = new QWidget(this);
    railBox->setFixedWidth(220);
    auto* railColumn = box::column(railBox, QMargins(12, 8, 12, 8), 4);
    for (int i = 0; i < int(std::size(kLinkedinSections)); ++i) {
        const bool soon = i >= kLinkedinSoonFrom;
        auto* item = new QPushButton(
            QString::fromLatin1(kLinkedinSections[i]) + (soon ? QStringLiteral("  SOON") : QString()), railBox);
        item->setObjectName(QStringLiteral("linkedinRailItem"));
        item->setAccessibleName(QString::fromLatin1(kLinkedinSections[i]));
        item->setCheckable(true);
        item->setFlat(true);
        item->setEnabled(!soon);
        item->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 10px; border-radius: 8px; }"
                                           "QPushButton:checked { background: %1; color: %2; font-weight: 600; }"
                                           "QPushButton:disabled { color: %3; }")
                                .arg(tokens::css(tokens::kSelectedRow), tokens::css(tokens::kBrandBlue),
                                    tokens::css(tokens::kDisabledText)));
        connect(item, &QPushButton::clicked, this, [this, i] { selectSection(i); });
        d->rail.append(item);
        railColumn->addWidget(item);
    }
    railColumn->addStretch(1);
    body->addWidget(railBox);
    body->addWidget(dt::verticalDivider(this));
    d->scroll = clearScroll(this, QString(), ScrollSideways::AsNeeded);
    body->addWidget(d->scroll, 1);
    column->addLayout(body, 1);

    auto* footer = new QWidget(this);
    auto* f = box::row(footer, QMargins(20, 12, 20, 12), 10);
    f->addStretch(1);
    d->closeButton = new DtSecondaryButton(
        QString(), QStringLiteral("Close"), [this] { DtOverlayRoute::closeOf(this, QVariant(false)); }, 40, footer);
    d->closeButton->setObjectName(QStringLiteral("linkedinConfigFooterClose"));
    d->saveButton = new DtPrimaryButton(
        QString(), QStringLiteral("Save Changes"), [this] { save(); }, 40, footer);
    d->saveButton->setObjectName(QStringLiteral("linkedinConfigSave"));
    f->addWidget(d->closeButton);
    f->addWidget(d->saveButton);
    column->addWidget(footer);
    d->rebuildPane();
}

LinkedinAgentConfigDialog::~LinkedinAgentConfigDialog() = default;

LinkedinAgentConfigDraft& LinkedinAgentConfigDialog::draft()
{
    return d->draft;
}

bool LinkedinAgentConfigDialog::isSaving() const
{
    return d->saving;
}

int LinkedinAgentConfigDialog::section() const
{
    return d->section;
}

void LinkedinAgentConfigDialog::selectSection(int index)
{
    if (index < 0 || index >= kLinkedinSoonFrom)
        return;
    d->section = index;
    d->rebuildPane();
}

void LinkedinAgentConfigDialog::save()
{
    if (d->saving)
        return;
    d->saving = true;
    d->refreshFooter();
    QPointer<LinkedinAgentConfigDialog> self(this);
    auto failure = std::make_shared<QString>();
    auto onSaved = d->onSaved;
    QCoro::connect(linkedin_config::save(d->draft.agent().id, d->draft.body(), failure.get()), this,
        [self, failure, onSaved](bool ok) {
            if (!self)
                return;
            if (ok) {
                customSnackBar(QStringLiteral("Agent configuration saved successfully"), ToastType::success);
                if (onSaved)
                    onSaved();
                DtOverlayRoute::closeOf(self, QVariant(true));
                return;
            }
            customSnackBar(*failure, ToastType::failed);
            self->d->saving = false;
            self->d->refreshFooter();
        });
}

QSize LinkedinAgentConfigDialog::sizeHint() const
{
    return { 1000, 720 };
}

void LinkedinAgentConfigDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, QRectF(rect()), 12, Qt::white, Qt::transparent);
}

LinkedinAgentConfigDialog* LinkedinAgentConfigDialog::show(
    const LinkedinAccountModel& agent, std::function<void()> onSaved)
{
    auto* dialog = new LinkedinAgentConfigDialog(agent, std::move(onSaved));
    OverlayOptions options;
    options.barrierOpacity = 0.45;
    options.placement = [](const QRect& area, QWidget*) {
        const int w = std::min(1000, area.width() - 96);
        const int h = std::min(720, area.height() - 48);
        return QRect(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
    };
    DtOverlayRoute* route = DtOverlayRoute::push(dialog, options);
    return route ? dialog : nullptr;
}
