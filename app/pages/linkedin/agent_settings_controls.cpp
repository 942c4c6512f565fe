/*
 * Builds settings controls that stay in step with observable values owned by the caller. Data runs
 * in a circle: a click writes to the observable or calls the owner's callback, and a subscription
 * then redraws the control, so a change made elsewhere shows up too. Subscriptions are tied to
 * each widget's `m_lifetime`, while the observables are held by address and must outlive the
 * widgets. The language and tone lists supply both the text shown and the text stored.
 */
#include "pages/linkedin/agent_settings_controls.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// These strings are stored and compared as well as shown, so changing the spelling of one stops it
// matching selections that hold the old spelling.
const QStringList& agentLanguages()
{
    static const QStringList list { QStringLiteral("English"), QStringLiteral("Spanish"), QStringLiteral("French"),
        QStringLiteral("German"), QStringLiteral("Portuguese"), QStringLiteral("Chinese"), QStringLiteral("Japanese"),
        QStringLiteral("Korean"), QStringLiteral("Italian"), QStringLiteral("Dutch"), QStringLiteral("Hindi"),
        QStringLiteral("Arabic") };
    return list;
}

const QStringList& agentCommentTones()
{
    static const QStringList list { QStringLiteral("Funny"), QStringLiteral("Formal"), QStringLiteral("Casual"),
        QStringLiteral("Friendly"), QStringLiteral("Professional"), QStringLiteral("Direct") };
    return list;
}

// Titles are paired with `values` by position alone, so the caller's order decides which setting a
// switch changes. The pointers are dereferenced here and must not be null.
void addBehaviorToggles(QBoxLayout* column, const QList<core::Rx<bool>*>& values, bool lastDivider, QWidget* parent)
{
    static const struct {
        const char* title;
        const char* subtitle;
    } rows[] = {
        { "Auto-generate leads", "Automatically discover and queue new leads based on your ICP" },
        { "Auto-comment on posts", "Comment on a lead's latest post before connecting" },
        { "Auto-invite leads", "Send connection requests after warm-up sequence" },
        { "Auto-reply to messages", "Reply to incoming messages using your AI persona" },
        { "Personalized invite note", "Include a custom AI-generated note with connection requests" },
        { "Like post before invite", "Like the lead's most recent post before sending the invite." },
        { "Auto-accept incoming requests", "Automatically accept incoming connection requests." },
        { "Reply to unknown contacts", "Reply with AI to messages from unknown contacts." },
        { "Auto-withdraw unanswered invites", "Withdraw requests not accepted after 30 days." },
    };
    // The shorter of the two lists decides: five values give the first five rows, and values
    // beyond the ninth are ignored.
    const int n = int(std::min<qsizetype>(values.size(), qsizetype(std::size(rows))));
    // With nine rows and `lastDivider` false, the row at `i` = 8 tests 9 < 9 and gets no line,
    // while the eight above it do.
    for (int i = 0; i < n; ++i)
        column->addWidget(new BehaviorToggleRow(QString::fromLatin1(rows[i].title),
            QString::fromLatin1(rows[i].subtitle), *values[i], lastDivider || i + 1 < n, std::nullopt, parent));
}

// Binds one switch to `value` in both directions. Without `horizontalPadding` the row has no side
// margin and fills the width its parent gives it.
BehaviorToggleRow::BehaviorToggleRow(const QString& title, const QString& subtitle, core::Rx<bool>& value,
    bool showDivider, std::optional<int> horizontalPadding, QWidget* parent)
    : QWidget(parent)
    , m_divider(showDivider)
{
    setObjectName(QStringLiteral("behaviorToggleRow"));
    setAccessibleName(title);
    const int side = horizontalPadding.value_or(0);
    auto* row = box::row(this, QMargins(side, 10, side, 10));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* t = dt::label(title, 14, 600, tokens::kTextOnSurface, this);
    auto* s = dt::label(subtitle, 12, 400, tokens::kSecondaryGrey, this);
    s->setWordWrap(true);
    texts->addWidget(t);
    texts->addWidget(s);
    row->addLayout(texts, 1);
    m_switch = new LinkedinSwitch(this);
    m_switch->setObjectName(QStringLiteral("behaviorSwitch"));
    m_switch->setAccessibleName(title);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    core::Rx<bool>* bound = &value;
    // The comparison lets the circle come to rest: a click sets `value`, which calls back here,
    // where the switch already agrees and is left alone.
    value.subscribe(m_lifetime, [this](bool on) {
        if (m_switch->isChecked() != on)
            m_switch->setChecked(on);
    });
    connect(m_switch, &QAbstractButton::toggled, this, [bound](bool on) { bound->set(on); });
}

void BehaviorToggleRow::paintEvent(QPaintEvent*)
{
    if (!m_divider)
        return;
    // The line takes the lowest pixel row, y = 59 in a row 60 high. That lies within the 10 pixel
    // bottom margin, so it does not touch the texts, and it runs the full width whatever the side
    // padding.
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(tokens::kBorderGrey));
}

namespace agent_controls_detail {

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = dt::label(text, 12, 400, tokens::kSecondaryGrey, parent);
    l->setWordWrap(true);
    return l;
}

// Both styles share the same padding, radius and border width, so a pill keeps its size when its
// state changes. In the first, `%1` occurs twice and a single `arg` fills both places.
QString pillStyle(bool on)
{
    return on ? QStringLiteral("QPushButton{background:%1;color:white;border:1px solid %1;"
                               "border-radius:14px;padding:4px 12px;font-size:13px;}")
                    .arg(tokens::css(tokens::kBrandBlue))
              : QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %2;"
                               "border-radius:14px;padding:4px 12px;font-size:13px;}")
                    .arg(tokens::css(tokens::kTextOnSurface), tokens::css(tokens::kBorderGrey));
}

} // namespace agent_controls_detail

// `embedded` leaves out the introductory caption and the language pills, for a host that shows its
// own. `selectedTone` is needed in both forms; `selectedLanguages` is read only when the pills are
// built.
MessagingPreferencesContent::MessagingPreferencesContent(MessagingPreferences prefs, bool embedded, QWidget* parent)
    : QWidget(parent)
    , m_prefs(std::move(prefs))
{
    using agent_controls_detail::caption;
    setObjectName(QStringLiteral("messagingPreferencesContent"));
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 6);
    if (!embedded)
        column->addWidget(caption(QStringLiteral("Fine-tune how the agent communicates"), this));
    column->addWidget(fieldCaption(QStringLiteral("Comment Tone"), this));
    auto* tone = new QPushButton(this);
    tone->setObjectName(QStringLiteral("commentToneField"));
    tone->setCursor(Qt::PointingHandCursor);
    // A `QPushButton` takes its size from its own text and icon, and this one has neither, so the
    // height for the label and arrow inside has to be set by hand.
    tone->setMinimumHeight(44);
    auto* toneRow = box::row(tone, QMargins(12, 0, 12, 0));
    auto* toneText = dt::label(QString(), 14, 400, tokens::kTextOnSurface, tone);
    toneText->setObjectName(QStringLiteral("commentToneText"));
    toneText->setTextFormat(Qt::PlainText);
    // Mouse events pass through the label, and the arrow below, to the button, so the field reacts
    // as one piece.
    toneText->setAttribute(Qt::WA_TransparentForMouseEvents);
    toneRow->addWidget(toneText, 1);
    auto* chevron
        = new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 20, QColor::fromRgba(tokens::kSecondaryGrey), tone);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    toneRow->addWidget(chevron);
    tone->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:8px;}")
                            .arg(tokens::css(tokens::kBorderGrey)));
    // The label is created empty and gets its text and colour here. "Select tone" is shown in grey
    // for an empty tone and is never written to `selectedTone`.
    m_prefs.selectedTone->subscribe(m_lifetime, [toneText](const QString& t) {
        const bool none = t.isEmpty();
        toneText->setText(none ? QStringLiteral("Select tone") : t);
        dt::setLabelStyle(toneText, 14, 400, QColor::fromRgba(none ? tokens::kSecondaryGrey : tokens::kTextOnSurface));
    });
    connect(tone, &QPushButton::clicked, this, [this] { showTonePicker(); });
    column->addWidget(tone);
    column->addWidget(caption(QStringLiteral("Controls tone used in messages and comments"), this));
    column->addSpacing(6);
    column->addWidget(fieldCaption(QStringLiteral("Custom Directions"), this));
    AppTextField::Options field;
    field.controller = m_prefs.customDirections;
    field.hintText = QStringLiteral("e.g. Always mention our free trial. Avoid discussing pricing before a call");
    field.keyboardType = TextInputType::multiline;
    // Equal minimum and maximum keep the field three lines high however much is typed.
    field.maxLines = 3;
    field.minLines = 3;
    field.textInputAction = TextInputAction::done;
    auto* directions = new AppTextField(field, this);
    directions->setObjectName(QStringLiteral("customDirectionsField"));
    column->addWidget(directions);
    column->addWidget(caption(QStringLiteral("Extra instructions for AI responses"), this));
    // Without `toggleLanguage` the pills would have nothing to call, and calling an empty
    // `std::function` throws, so they are not built at all.
    if (embedded || !m_prefs.toggleLanguage)
        return;
    column->addSpacing(6);
    column->addWidget(fieldCaption(QStringLiteral("Allowed Languages"), this));
    auto* pills = new QWidget(this);
    auto* flow = new FlowLayout(pills, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    QList<QPushButton*> buttons;
    for (const QString& language : agentLanguages()) {
        auto* pill = new QPushButton(language, pills);
        pill->setObjectName(QStringLiteral("languagePill"));
        pill->setAccessibleName(language);
        pill->setCursor(Qt::PointingHandCursor);
        // The click does not recolour the pill. It asks the owner to change the selection, and the
        // subscription below repaints from the result.
        connect(pill, &QPushButton::clicked, this, [this, language] { m_prefs.toggleLanguage(language); });
        flow->addWidget(pill);
        buttons << pill;
    }
    column->addWidget(pills);
    column->addWidget(caption(QStringLiteral("Leave empty to allow all languages"), this));
    // Each change restyles the whole set, finding a pill's language through its accessible name.
    // With English and Hindi chosen, two pills turn blue and ten stay white. The match is
    // case-sensitive.
    m_prefs.selectedLanguages->subscribe(m_lifetime, [buttons](const QList<QString>& chosen) {
        for (QPushButton* b : buttons) {
            const bool on = chosen.contains(b->accessibleName());
            b->setProperty("selected", on);
            b->setStyleSheet(agent_controls_detail::pillStyle(on));
        }
    });
}

// Opens the sheet and returns without waiting; the choice arrives later in the callback, and the
// subscription on `selectedTone` then updates the field.
void MessagingPreferencesContent::showTonePicker()
{
    QPointer<MessagingPreferencesContent> self(this);
    const QString current = m_prefs.selectedTone->peek();
    SingleSheetOptions<QString> options;
    // Case is ignored so that a tone stored as "friendly" still highlights "Friendly" in the list.
    options.titleColor = [current](const QString& tone) {
        return tone.compare(current, Qt::CaseInsensitive) == 0 ? QColor::fromRgba(tokens::kBrandBlue)
                                                               : QColor::fromRgba(tokens::kTextOnSurface);
    };
    QCoro::connect(CustomBottomSheet::showSingle<QString>(
                       [](const QString& t) { return t; }, agentCommentTones(), QStringLiteral("Select Tone"), options),
        this, [self](const std::optional<QString>& chosen) {
            // The block may have been destroyed while the sheet was open, hence `self`. An empty
            // `chosen` means no tone was picked, and the current one stays.
            if (self && chosen)
                self->m_prefs.selectedTone->set(*chosen);
        });
}
