#include "pages/linkedin/helper/linkedin_lead_tiles.h"

#include "common_widgets/bottom_sheet/sheet_result.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/fraction_bar.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/styled_button/styled_button.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/markup_text.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace linkedin_tiles {

ScoreTone scoreTone(std::optional<qint64> score)
{
    if (!score || *score == 0)
        return ScoreTone::none;
    if (*score > 75)
        return ScoreTone::hot;
    if (*score > 30)
        return ScoreTone::orange;
    return ScoreTone::grey;
}

QWidget* centredSpinner(const QString& name)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->addWidget(new CircularProgress(28, tokens::color(tokens::kBrandBlue), box), 0, Qt::AlignCenter);
    return box;
}

double pipelineFraction(qint64 value, qint64 largest)
{
    if (largest == 0)
        return 0;
    return std::clamp(double(value) / double(largest), 0.0, 1.0);
}

CircularCommonWidget* leadAvatar(const LinkedinLeadModel& lead, int radius, bool brandInitials, QWidget* parent)
{
    CircularCommonWidget::Options avatar;
    avatar.radius = radius;
    avatar.name = lead.fullName.value_or(QString());
    avatar.profilePictureUrl = lead.rawUnipileData.profilePictureUrl.value_or(QString());
    if (brandInitials)
        avatar.textColor = tokens::color(tokens::kBrandBlue);
    return new CircularCommonWidget(avatar, parent);
}

QLabel* addSheetHeader(QVBoxLayout* column, const LinkedinLeadModel& lead, bool brandInitials, const QString& title,
    const std::optional<QString>& subtitle, const QString& closeName, QWidget* owner)
{
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(leadAvatar(lead, 20, brandInitials, owner));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(dt::label(title, 16, 600, tokens::kTextOnSurface, owner));
    QLabel* under = nullptr;
    if (subtitle) {
        under = dt::label(*subtitle, 12, 400, tokens::kSecondaryGrey, owner);
        profile::elide(under);
        titles->addWidget(under);
    }
    header->addLayout(titles, 1);
    auto* close = compact_screen::glyphButton(QStringLiteral("close"), 20, 0,
        compact_screen::flatGlyph(tokens::kSecondaryGrey), closeName, QStringLiteral("Close"), owner);
    QObject::connect(close, &QToolButton::clicked, owner, [owner] {
        if (auto* frame = BottomSheetFrame::enclosing(owner))
            frame->dismiss();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(dt::horizontalDivider(owner));
    return under;
}

} // namespace linkedin_tiles

namespace {

// A rounded chip painted behind its row.
DtPaintedCard* leadTilePill(const QColor& fill, QWidget* parent)
{
    return new DtPaintedCard(DtCardLook { fill, Qt::transparent, 6, 0 }, parent);
}

QToolButton* leadTileRoundButton(const QString& icon, const QString& name, QWidget* parent)
{
    return compact_screen::roundGlyphButton(icon, 18, 30, tokens::kSecondaryGrey, name, QString(), parent);
}

QWidget* leadTileInfoLine(const QString& icon, const QString& text, const QString& name, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    auto* row = box::row(line, QMargins(0, 0, 0, 0), 6);
    row->addWidget(new MaterialIcon(icon, 14, tokens::color(tokens::kSecondaryGrey), line));
    QLabel* l = dt::label(text, 12, 400, tokens::kSecondaryGrey, line);
    profile::elide(l);
    row->addWidget(l, 1);
    return line;
}

} // namespace

// ---- LeadScoreChip ----

LeadScoreChip::LeadScoreChip(qint64 score, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("leadScoreChip"));
    const linkedin_tiles::ScoreTone tone = linkedin_tiles::scoreTone(score);
    setVisible(tone != linkedin_tiles::ScoreTone::none);
    setProperty("tone", int(tone));
    const bool hot = tone == linkedin_tiles::ScoreTone::hot;
    auto* pill = leadTilePill(tokens::color(hot ? tokens::kPendingTint : tokens::kScreenGrey), this);
    auto* outer = box::row(this, QMargins(0, 0, 0, 0));
    outer->addWidget(pill);
    auto* row = box::row(pill, QMargins(8, 3, 8, 3), 3);
    const tokens::Colour number
        = tone == linkedin_tiles::ScoreTone::grey ? tokens::kPlaceholderGrey : tokens::kWarningOrange;
    if (hot) {
        auto* fire = new MaterialIcon(
            QStringLiteral("local_fire_department"), 13, tokens::color(tokens::kWarningOrange), pill);
        fire->setObjectName(QStringLiteral("leadScoreFire"));
        row->addWidget(fire);
    }
    QLabel* value = dt::label(QString::number(score), 11, 600, number, pill);
    value->setObjectName(QStringLiteral("leadScoreValue"));
    row->addWidget(value);
}

// ---- LinkedinLeadListTile ----

QString LinkedinLeadListTile::nameText(const LinkedinLeadModel& lead)
{
    const QString name = lead.fullName.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("—") : name;
}

std::optional<QString> LinkedinLeadListTile::subtitleText(const LinkedinLeadModel& lead)
{
    const QString headline = markup_text::plain(lead.rawUnipileData.headline.value_or(QString())).trimmed();
    const QString company = lead.company.value_or(QString()).trimmed();
    if (headline.isEmpty() && company.isEmpty())
        return std::nullopt;
    QStringList parts;
    for (const QString& part : { lead.title.value_or(QString()).trimmed(), headline, company })
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" • "));
}

LinkedinLeadListTile::LinkedinLeadListTile(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
    , m_hold(new QTimer(this))
{
    setObjectName(QStringLiteral("linkedinLeadTile"));
    setProperty("leadId", m_o.lead.id);
    setProperty("selectionMode", m_o.selectionMode);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_hold->setSingleShot(true);
    m_hold->setInterval(kLongPressMs);
    connect(m_hold, &QTimer::timeout, this, [this] {
        m_held = true;
        if (m_o.onLongPress)
            m_o.onLongPress();
    });
    const LinkedinLeadModel& lead = m_o.lead;
    auto* row = box::row(this, QMargins(12, 12, 12, 10), 10);
    CircularCommonWidget::Options avatar;
    avatar.radius = 18;
    avatar.name = lead.fullName.value_or(QString());
    avatar.profilePictureUrl = lead.rawUnipileData.profilePictureUrl.value_or(QString());
    avatar.selectionMode = m_o.selectionMode;
    avatar.selected = m_o.selected;
    auto* picture = new CircularCommonWidget(avatar, this);
    picture->setObjectName(QStringLiteral("leadTileAvatar"));
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* name = dt::label(nameText(lead), 14, 600, tokens::kTextOnSurface, this);
    name->setObjectName(QStringLiteral("leadTileName"));
    profile::elide(name);
    names->addWidget(name);
    if (const std::optional<QString> subtitle = subtitleText(lead)) {
        QLabel* sub = dt::label(*subtitle, 12, 400, tokens::kSecondaryGrey, this);
        sub->setObjectName(QStringLiteral("leadTileSubtitle"));
        profile::elide(sub);
        names->addWidget(sub);
    }
    first->addLayout(names, 1);
    // The chat button: its look follows the label; any of them opens the chat.
    auto* chat = new QPushButton(this);
    chat->setObjectName(QStringLiteral("leadTileChat"));
    chat->setCursor(Qt::PointingHandCursor);
    if (m_o.chatLabel.isEmpty()) {
        QFont icons(QStringLiteral("Material Icons"));
        icons.setPixelSize(18);
        chat->setFont(icons);
        chat->setText(QStringLiteral("chevron_right"));
        chat->setFixedSize(28, 28);
        chat->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
                                .arg(tokens::css(tokens::kSecondaryGrey)));
    } else {
        const bool filled = m_o.chatLabel == u"Chat";
        chat->setText(m_o.chatLabel);
        chat->setFont(dt::font(12, 600));
        chat->setFixedHeight(28);
        chat->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:14px;padding:0 12px;"
                                           "background:%1;color:%2;}")
                                .arg(tokens::css(filled ? tokens::kBrandBlue : tokens::kTrackGrey),
                                    tokens::css(filled ? tokens::kWhite : tokens::kSecondaryGrey)));
    }
    first->addWidget(chat, 0, Qt::AlignTop);
    column->addLayout(first);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const LeadStatusConfig status = linkedinStatusConfig(lead.sdrStatus);
    QColor tint = status.color;
    tint.setAlphaF(0.1f);
    auto* stage = leadTilePill(tint, this);
    stage->setObjectName(QStringLiteral("leadTileStage"));
    auto* stageRow = box::row(stage, QMargins(8, 3, 8, 3));
    auto* stageText = new QLabel(status.label, stage);
    stageText->setTextFormat(Qt::PlainText);
    dt::setLabelStyle(stageText, 11, 600, status.color);
    stageRow->addWidget(stageText);
    chips->addWidget(stage);
    if (lead.hotLeadScore && *lead.hotLeadScore != 0)
        chips->addWidget(new LeadScoreChip(*lead.hotLeadScore, this));
    chips->addStretch(1);
    column->addLayout(chips);

    if (!m_o.priorityLabel.isEmpty())
        column->addWidget(leadTileInfoLine(lead.followUpAt ? QStringLiteral("history") : QStringLiteral("schedule"),
            m_o.priorityLabel, QStringLiteral("leadTilePriority"), this));
    if (!m_o.agentName.isEmpty())
        column->addWidget(
            leadTileInfoLine(QStringLiteral("smart_toy"), m_o.agentName, QStringLiteral("leadTileAgent"), this));

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    footer->addStretch(1);
    auto* pause = leadTileRoundButton(lead.agentPaused ? QStringLiteral("play_arrow") : QStringLiteral("pause"),
        QStringLiteral("leadTilePause"), this);
    pause->setAccessibleName(lead.agentPaused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    footer->addWidget(pause);
    auto* more = leadTileRoundButton(QStringLiteral("more_vert"), QStringLiteral("leadTileMore"), this);
    more->setAccessibleName(QStringLiteral("More"));
    footer->addWidget(more);
    column->addLayout(footer);
    row->addLayout(column, 1);

    if (m_o.selectionMode) {
        // Every tap on the card toggles it, its buttons too.
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        return;
    }
    for (QWidget* child : findChildren<QWidget*>())
        if (child != chat && child != pause && child != more)
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto run = [](const std::function<void()>& fn) {
        return [fn] {
            if (fn)
                fn();
        };
    };
    connect(chat, &QPushButton::clicked, this, run(m_o.onChat));
    connect(pause, &QToolButton::clicked, this, run(m_o.onPause));
    connect(more, &QToolButton::clicked, this, run(m_o.onMore));
}

void LinkedinLeadListTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_o.selected)
        dt::paintBox(
            p, QRectF(rect()), 12, tokens::color(tokens::kSelectedListItem), dt::withAlpha(tokens::kBrandBlue, 0.3));
    else
        dt::paintBox(p, QRectF(rect()), 12, Qt::white, tokens::color(tokens::kBorderGrey));
}

void LinkedinLeadListTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_held = false;
    m_hold->start();
}

void LinkedinLeadListTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_hold->stop();
    if (m_held || !rect().contains(event->position().toPoint()))
        return;
    if (m_o.onTap)
        m_o.onTap();
}

// ---- HotLeadsSection ----

HotLeadsSection::HotLeadsSection(Options options, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hotLeadsSection"));
    auto* column = box::column(this, QMargins(16, 16, 16, 16), 12);
    auto* header = new QHBoxLayout;
    header->addWidget(dt::label(QStringLiteral("Hot Leads"), 14, 600, tokens::kTextOnSurface, this), 1);
    auto* viewAll = styledButton(QStringLiteral("View all"), QStringLiteral("hotLeadsViewAll"),
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    viewAll->setFont(dt::font(12, 500));
    connect(viewAll, &QPushButton::clicked, this, [fn = options.onViewAll] {
        if (fn)
            fn();
    });
    header->addWidget(viewAll);
    column->addLayout(header);
    if (options.leads.isEmpty()) {
        QLabel* none = dt::label(QStringLiteral("No hot leads yet"), 12, 500, tokens::kTextBody, this);
        none->setObjectName(QStringLiteral("hotLeadsEmpty"));
        none->setAlignment(Qt::AlignCenter);
        column->addSpacing(12);
        column->addWidget(none);
        column->addSpacing(12);
        return;
    }
    const auto text = [](const std::function<QString(const LinkedinLeadModel&)>& fn, const LinkedinLeadModel& lead) {
        return fn ? fn(lead) : QString();
    };
    const auto bind = [](const std::function<void(const LinkedinLeadModel&)>& fn, const LinkedinLeadModel& lead) {
        return [fn, lead] {
            if (fn)
                fn(lead);
        };
    };
    for (const LinkedinLeadModel& lead : options.leads.mid(0, kShown)) {
        LinkedinLeadListTile::Options o;
        o.lead = lead;
        o.chatLabel = text(options.chatLabel, lead);
        o.priorityLabel = text(options.priorityLabel, lead);
        o.agentName = text(options.agentName, lead);
        o.onChat = bind(options.onChat, lead);
        o.onPause = bind(options.onPause, lead);
        o.onMore = bind(options.onMore, lead);
        column->addWidget(new LinkedinLeadListTile(o, this));
    }
}

void HotLeadsSection::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, QRectF(rect()), 12, Qt::white, Qt::transparent, 0);
}

// ---- LinkedinPipelineCommonWidget ----

LinkedinPipelineCommonWidget::LinkedinPipelineCommonWidget(
    const QString& title, const QList<QVariantMap>& stages, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("linkedinPipeline"));
    qint64 largest = stages.isEmpty() ? 1 : 0;
    for (const QVariantMap& s : stages)
        largest = std::max(largest, s.value(QStringLiteral("value")).toLongLong());
    auto* column = box::column(this, QMargins(16, 16, 16, 16), 0);
    QLabel* heading = dt::label(title, 14, 600, tokens::kTextOnSurface, this);
    profile::elide(heading);
    column->addWidget(heading);
    column->addSpacing(12);
    column->addWidget(dt::horizontalDivider(this));
    column->addSpacing(12);
    for (const QVariantMap& s : stages) {
        const qint64 value = s.value(QStringLiteral("value")).toLongLong();
        auto* line = new QHBoxLayout;
        QLabel* name = dt::label(s.value(QStringLiteral("title")).toString(), 12, 500, tokens::kSecondaryGrey, this);
        profile::elide(name);
        line->addWidget(name, 1);
        QLabel* shown = dt::label(figure::countText(value), 12, 700, tokens::kTextOnSurface, this);
        shown->setObjectName(QStringLiteral("pipelineValue"));
        line->addWidget(shown);
        column->addLayout(line);
        column->addSpacing(6);
        // A count that cannot be read (-1) has no bar: it reads "—", as its
        // figure does, in the bar's room.
        if (value < 0) {
            column->addSpacing(4 + 16);
            continue;
        }
        const double fraction = linkedin_tiles::pipelineFraction(value, largest);
        auto* bar = new FractionBar(fraction, 4, tokens::kTrackGrey, this);
        bar->setObjectName(QStringLiteral("pipelineBar"));
        bar->setProperty("fraction", fraction);
        column->addWidget(bar);
        column->addSpacing(16);
    }
}

void LinkedinPipelineCommonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, QRectF(rect()), 12, Qt::white, Qt::transparent, 0);
}

// ---- LinkedinLeadMenuBottomSheet ----

namespace {

class LeadMenuItem : public QWidget {
public:
    LeadMenuItem(
        const QString& icon, const QString& text, tokens::Colour colour, LinkedinLeadMenuAction action, QWidget* parent)
        : QWidget(parent)
        , m_action(action)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(52);
        auto* row = box::row(this, QMargins(20, 0, 20, 0), 14);
        row->addWidget(new MaterialIcon(icon, 22, tokens::color(colour), this));
        row->addWidget(dt::label(text, 15, 500, colour, this), 1);
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            if (auto* frame = BottomSheetFrame::enclosing(this))
                frame->dismiss(QVariant(int(m_action)));
    }

private:
    LinkedinLeadMenuAction m_action;
};

class LeadMenuHandle : public QWidget {
public:
    explicit LeadMenuHandle(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kBorderGrey));
        p.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 4), 2, 2);
    }
};

} // namespace

QCoro::Task<std::optional<LinkedinLeadMenuAction>> LinkedinLeadMenuBottomSheet::show()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("linkedinLeadMenuSheet"));
    auto* column = box::column(content, QMargins(0, 0, 0, 16), 0);
    column->addWidget(new LeadMenuHandle(content));
    auto* view = new LeadMenuItem(QStringLiteral("visibility"), QStringLiteral("View Details"), tokens::kTextOnSurface,
        LinkedinLeadMenuAction::viewDetails, content);
    view->setObjectName(QStringLiteral("leadMenuViewDetails"));
    column->addWidget(view);
    column->addWidget(dt::horizontalDivider(content));
    auto* remove = new LeadMenuItem(QStringLiteral("delete"), QStringLiteral("Delete Lead"), tokens::kDestructiveRed,
        LinkedinLeadMenuAction::deleteLead, content);
    remove->setObjectName(QStringLiteral("leadMenuDelete"));
    column->addWidget(remove);
    const std::optional<QVariant> chosen = co_await sheetResult(content);
    if (!chosen)
        co_return std::nullopt;
    co_return LinkedinLeadMenuAction(chosen->toInt());
}
