/*
 * Paints the summary card of one node and fills it with a type badge, title, summary, rate and
 * chevron. The values are stored before the constructor body runs, because the label texts and
 * colours come from the card's own methods, which read those members. The labels are filled once
 * here, so a change in the figures takes a new card. Background and border are drawn in
 * paintEvent, beneath the child widgets.
 */
#include "pages/workflow_analysis/widgets/common_all_node_state.h"

#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "models/workflow/workflow_node_type.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/screen_util.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The square with the node type's icon; icon and background share the type's colour, the
// background at a tenth of its strength.
class TypeBadge : public QWidget {
public:
    TypeBadge(const QString& type, QWidget* parent)
        : QWidget(parent)
        , m_type(type)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = WorkflowNodeType::resolveColor(m_type);
        // Copied before the alpha is lowered, so that the icon keeps the full colour.
        const QColor icon = tint;
        tint.setAlphaF(0.1f);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(rect(), 8, 8);
        // The badge stays 40 pixels wide while the icon follows the screen scale. It is centred on
        // 20, so a size of 20 covers 10 to 30.
        const double s = ScreenUtil::r(20);
        icons::paint(
            p, QRectF(QPointF(20 - s / 2, 20 - s / 2), QSizeF(s, s)), WorkflowNodeType::resolveIcon(m_type), icon);
    }

private:
    QString m_type;
};

} // namespace

CommonAllNodeState::CommonAllNodeState(
    QString title, QString nodeType, int runs, int failed, double successRate, QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_type(std::move(nodeType))
    , m_runs(runs)
    , m_failed(failed)
    , m_rate(successRate)
{
    setObjectName(QStringLiteral("commonAllNodeState"));
    // The effect works on the card's rendered pixels, so the shadow follows the rounded corners.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(tokens::color(tokens::kShadowFaint));
    setGraphicsEffect(shadow);

    auto* row = box::row(this, { 12, 12, 12, 12 }, 12);
    row->addWidget(new TypeBadge(m_type, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setObjectName(QStringLiteral("nodeTitle"));
    TextStyle ts;
    ts.pixelSize = 14;
    ts.weight = 600;
    ts.color = tokens::color(tokens::kTextOnSurface);
    ts.applyTo(titleLabel);
    // With an ignored width hint a long title cannot widen the card; it wraps within the space
    // left by the badge and the rate.
    titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A long node name takes a second line rather than being cut.
    titleLabel->setWordWrap(true);
    titleLabel->setText(m_title);
    texts->addWidget(titleLabel);
    auto* summary = new QLabel(summaryText(), this);
    summary->setTextFormat(Qt::PlainText);
    summary->setObjectName(QStringLiteral("nodeSummary"));
    AppTextStyle::text12StyleW400()
        .withColor(tokens::color(summaryIsFailure() ? tokens::kDestructiveRed : tokens::kSecondaryGrey))
        .applyTo(summary);
    profile::elide(summary); // on a phone a long type and count end in "…", never widen the card
    texts->addWidget(summary);
    row->addLayout(texts, 1);
    auto* rate = new QLabel(rateText(), this);
    rate->setTextFormat(Qt::PlainText);
    rate->setObjectName(QStringLiteral("nodeRate"));
    // The rate takes the title's size and weight and differs only in colour.
    TextStyle rs = ts;
    rs.color = rateColor();
    rs.applyTo(rate);
    row->addWidget(rate);
    row->addWidget(new MaterialIcon(QStringLiteral("chevron_right"), 20, tokens::color(tokens::kSecondaryGrey), this));
}

// A failure count replaces the run count: 10 runs with 3 failed read "3 failed", and the total is
// not shown.
QString CommonAllNodeState::summaryText() const
{
    const QString label = WorkflowNodeType::resolveLabel(m_type);
    if (m_failed > 0)
        return label + QStringLiteral(" \u2022 ") + QString::number(m_failed) + QStringLiteral(" failed");
    return label + QStringLiteral(" \u2022 ") + QString::number(m_runs) + QStringLiteral(" runs");
}

// The rate is expected as a percentage, not a fraction, since nothing here multiplies it by 100:
// 66.8 reads "67%".
QString CommonAllNodeState::rateText() const
{
    return QString::number(locale_format::roundHalfAwayFromZero(m_rate)) + QStringLiteral("%");
}

// The test uses the unrounded rate and is independent of the summary's colour: at 5 the rate is
// green although the summary may be red. A rate of exactly 0 is red, also for a node that has not
// run.
QColor CommonAllNodeState::rateColor() const
{
    return tokens::color(m_rate > 0 ? tokens::kSuccessGreen : tokens::kDestructiveRed);
}

void CommonAllNodeState::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(tokens::color(tokens::kCardBorder), 1));
    p.setBrush(Qt::white);
    // The inset of half a pixel puts the one-pixel border on whole pixels and keeps it inside the
    // widget, where it would otherwise be blurred and clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
