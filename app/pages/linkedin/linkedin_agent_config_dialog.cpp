#include "pages/linkedin/linkedin_agent_config_dialog.h"

#include "common_widgets/desktop/dt_overlay_route.h"
#include "common_widgets/desktop/dt_painted_card.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/flow_layout.h"
#include "common_widgets/linkedin/linkedin_widgets.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/linkedin_agent_config_draft.h"
#include "core/lifetime.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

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
    QList<QPushButton*> rail;
    QScrollArea* scroll = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* saveButton = nullptr;
    core::Lifetime lifetime;

    void refreshFooter()
    {
        closeButton->setEnabled(!saving);
        saveButton->setEnabled(!saving && draft.isDirty());
        saveButton->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save Changes"));
    }
    void changed() { refreshFooter(); }
    void rebuildPane();
    QWidget* pane();

    // Controls bound to the working copy.
    QWidget* switchRow(QWidget* parent, const QString& title, bool& value, const QString& name)
    {
        auto* row = new QWidget(parent);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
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
    QWidget* numberRow(QWidget* parent, const QString& title, int& value, int lo, int hi, const QString& name)
    {
        auto* row = new QWidget(parent);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        h->addWidget(linkedinDialogText(title, 13, 500, tokens::kTextOnSurface, row), 1);
        auto* box = new QSpinBox(row);
        box->setObjectName(name);
        box->setRange(lo, hi);
        box->setValue(value);
        QObject::connect(box, &QSpinBox::valueChanged, row, [this, &value](int v) {
            value = v;
            changed();
        });
        h->addWidget(box);
        return row;
    }
    QWidget* hourRow(QWidget* parent, const QString& title, int& value, const QString& name)
    {
        auto* row = new QWidget(parent);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        h->addWidget(linkedinDialogText(title, 13, 500, tokens::kTextOnSurface, row), 1);
        auto* box = new QComboBox(row);
        box->setObjectName(name);
        for (int i = 0; i < 24; ++i)
            box->addItem(linkedinHour(i), i);
        if (value < 0 || value > 23)
            box->addItem(QString::number(value), value);
        box->setCurrentIndex(box->findData(value));
        QObject::connect(box, &QComboBox::activated, row, [this, box, &value](int) {
            value = box->currentData().toInt();
            changed();
        });
        h->addWidget(box);
        return row;
    }
    QWidget* chipField(QWidget* parent, const QString& title, DraftList which, const QString& name);
};

QWidget* LinkedinAgentConfigDialog::Private::chipField(
    QWidget* parent, const QString& title, DraftList which, const QString& name)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(6);
    column->addWidget(linkedinDialogText(title, 13, 600, tokens::kTextOnSurface, box));
    auto* chips = new QWidget(box);
    auto* flow = new FlowLayout(chips, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& text : draft.list(which)) {
        auto* chip = new QPushButton(text + QStringLiteral("  ×"), chips);
        chip->setObjectName(QStringLiteral("linkedinChip"));
        chip->setAccessibleName(text);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFlat(true);
        QObject::connect(chip, &QPushButton::clicked, chip, [this, which, text] {
            draft.remove(which, text);
            rebuildPane();
        });
        flow->addWidget(chip);
    }
    column->addWidget(chips);
    auto* entry = new QHBoxLayout;
    auto* edit = new QLineEdit(box);
    edit->setObjectName(name + QStringLiteral("Input"));
    edit->setPlaceholderText(QStringLiteral("Type and press Enter"));
    auto* add = new QPushButton(QStringLiteral("Add"), box);
    add->setObjectName(name + QStringLiteral("Add"));
    // The entry's commit: the trimmed text, once; the field empties when it was taken.
    const auto commit = [this, edit, which] {
        const QString text = edit->text().trimmed();
        if (text.isEmpty())
            return;
        if (draft.add(which, text)) {
            edit->clear();
            rebuildPane();
        } else if (which == DraftList::reportRecipients
            && draft.list(which).size() >= LinkedinAgentConfigDraft::kMaxRecipients) {
            customSnackBar(QStringLiteral("You can add up to 10 recipients"), ToastType::warning);
        }
    };
    QObject::connect(edit, &QLineEdit::returnPressed, box, commit);
    QObject::connect(add, &QPushButton::clicked, box, commit);
    entry->addWidget(edit, 1);
    entry->addWidget(add);
    column->addLayout(entry);
    return box;
}

QWidget* LinkedinAgentConfigDialog::Private::pane()
{
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(24, 18, 24, 24);
    column->setSpacing(8);
    column->addWidget(
        linkedinDialogText(QString::fromLatin1(kLinkedinSections[section]), 16, 700, tokens::kTextOnSurface, w));
    switch (section) {
    case 0: {
        auto* value = linkedinDialogText(
            QStringLiteral("Daily leads: %1").arg(int(draft.dailyLeads)), 13, 500, tokens::kTextBody, w);
        value->setObjectName(QStringLiteral("linkedinDailyLeadsValue"));
        column->addWidget(value);
        auto* slider = new QSlider(Qt::Horizontal, w);
        slider->setObjectName(QStringLiteral("linkedinDailyLeadsSlider"));
        slider->setRange(1, 100);
        slider->setValue(int(draft.dailyLeads));
        QObject::connect(slider, &QSlider::valueChanged, w, [this, value](int v) {
            draft.dailyLeads = v;
            value->setText(QStringLiteral("Daily leads: %1").arg(v));
            changed();
        });
        column->addWidget(slider);
        break;
    }
    case 1: {
        auto* mode = new QComboBox(w);
        mode->setObjectName(QStringLiteral("linkedinMessagingMode"));
        mode->addItem(QStringLiteral("No messages"), int(LinkedinMessagingMode::noMessages));
        mode->addItem(QStringLiteral("Opening DM only"), int(LinkedinMessagingMode::openingOnly));
        mode->addItem(QStringLiteral("Full chitchat"), int(LinkedinMessagingMode::fullChitchat));
        mode->setCurrentIndex(mode->findData(int(draft.messagingMode)));
        QObject::connect(mode, &QComboBox::activated, w, [this, mode](int) {
            draft.messagingMode = LinkedinMessagingMode(mode->currentData().toInt());
            changed();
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
        column->addWidget(linkedinDialogText(QStringLiteral("Meeting link"), 13, 600, tokens::kTextOnSurface, w));
        auto* link = new QLineEdit(draft.meetingLink, w);
        link->setObjectName(QStringLiteral("linkedinMeetingLink"));
        QObject::connect(link, &QLineEdit::textEdited, w, [this](const QString& t) {
            draft.meetingLink = t;
            changed();
        });
        column->addWidget(link);
        column->addWidget(linkedinDialogText(QStringLiteral("Custom directions"), 13, 600, tokens::kTextOnSurface, w));
        auto* directions = new QPlainTextEdit(draft.customDirections, w);
        directions->setObjectName(QStringLiteral("linkedinCustomDirections"));
        directions->setFixedHeight(90);
        QObject::connect(directions, &QPlainTextEdit::textChanged, w, [this, directions] {
            draft.customDirections = directions->toPlainText();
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
        column->addWidget(linkedinDialogText(QStringLiteral("Comment tone"), 13, 600, tokens::kTextOnSurface, w));
        auto* tone = new QComboBox(w);
        tone->setObjectName(QStringLiteral("linkedinTone"));
        for (const char* t : { "Professional", "Friendly", "Casual", "Enthusiastic", "Thoughtful", "Witty" })
            tone->addItem(QString::fromLatin1(t));
        if (tone->findText(draft.commentTone) < 0)
            tone->addItem(draft.commentTone);
        tone->setCurrentText(draft.commentTone);
        QObject::connect(tone, &QComboBox::activated, w, [this, tone](int) {
            draft.commentTone = tone->currentText();
            changed();
        });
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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(20, 16, 16, 16);
    h->setSpacing(12);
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
    auto* x = new QPushButton(QStringLiteral("✕"), header);
    x->setObjectName(QStringLiteral("linkedinConfigClose"));
    x->setToolTip(QStringLiteral("Close"));
    x->setAccessibleName(QStringLiteral("Close"));
    x->setFlat(true);
    x->setFixedSize(32, 32);
    connect(x, &QPushButton::clicked, this, [this] { DtOverlayRoute::closeOf(this, QVariant(false)); });
    h->addWidget(x);
    column->addWidget(header);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* railBox = new QWidget(this);
    railBox->setFixedWidth(220);
    auto* railColumn = new QVBoxLayout(railBox);
    railColumn->setContentsMargins(12, 8, 12, 8);
    railColumn->setSpacing(4);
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
    auto* line = new QWidget(this);
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    QPalette lp = line->palette();
    lp.setColor(QPalette::Window, QColor::fromRgba(tokens::kBorderGrey));
    line->setPalette(lp);
    body->addWidget(line);
    d->scroll = new QScrollArea(this);
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->scroll->setWidgetResizable(true);
    d->scroll->viewport()->setAutoFillBackground(false);
    body->addWidget(d->scroll, 1);
    column->addLayout(body, 1);

    auto* footer = new QWidget(this);
    auto* f = new QHBoxLayout(footer);
    f->setContentsMargins(20, 12, 20, 12);
    f->setSpacing(10);
    f->addStretch(1);
    d->closeButton = new QPushButton(QStringLiteral("Close"), footer);
    d->closeButton->setObjectName(QStringLiteral("linkedinConfigFooterClose"));
    connect(d->closeButton, &QPushButton::clicked, this, [this] { DtOverlayRoute::closeOf(this, QVariant(false)); });
    d->saveButton = new QPushButton(QStringLiteral("Save Changes"), footer);
    d->saveButton->setObjectName(QStringLiteral("linkedinConfigSave"));
    d->saveButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; "
                                                "padding: 7px 16px; } QPushButton:disabled { background: %2; "
                                                "color: %3; }")
                                     .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBorderGrey),
                                         tokens::css(tokens::kDisabledText)));
    connect(d->saveButton, &QPushButton::clicked, this, [this] { save(); });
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
