/*
 * Builds two cards from a trigger's statistics: one with its totals and tags, the other with a bar
 * chart of daily counts and a sentence on what starts the workflow. Both read the record only
 * while being constructed, and the chart keeps its own list of days, so later changes to the
 * record don't show. Both cards shorten the model's name through the same function.
 */
#include "pages/workflow_analysis/widgets/wf_trigger_cards.h"

#include "common_widgets/icons/material_icon.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

QString WfTriggerStatCard::shortModel(const QString& triggerModel)
{
    // Takes the text after the last dot: "sales.order" leaves "order", a name without a dot stays
    // whole, and one ending in a dot leaves nothing.
    return workflow_rules::capitalised(triggerModel.section(u'.', -1).trimmed());
}

WfTriggerStatCard::WfTriggerStatCard(const TriggerStat& stat, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfTriggerStatCard"));
    const auto [card, column] = wf_ui::framedColumn(this, 12, QMargins(14, 14, 14, 14), 10);
    auto* head = new QHBoxLayout;
    auto* bolt = new QLabel(card);
    bolt->setFont(icons::font(22));
    bolt->setText(QStringLiteral("bolt"));
    bolt->setStyleSheet(QStringLiteral("color:%1;").arg(tokens::css(tokens::kBrandBlue)));
    head->addWidget(bolt);
    QLabel* label = wf_ui::text(
        stat.label.isEmpty() ? QStringLiteral("Trigger") : stat.label, 15, 600, tokens::kTextOnSurface, card);
    // Ignoring the text's own width lets a long label be squeezed instead of widening the card;
    // the stretch then gives it whatever the icon and the totals leave free.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(label, 1);
    auto* fires = new QVBoxLayout;
    fires->setSpacing(0);
    fires->addWidget(wf_ui::text(NumberFormatting::toFormattedNumber(double(stat.totalFires)), 16, 700,
                         tokens::kTextOnSurface, card),
        0, Qt::AlignRight);
    fires->addWidget(
        wf_ui::text(QStringLiteral("Total Fires"), 10, 500, tokens::kSecondaryGrey, card), 0, Qt::AlignRight);
    head->addLayout(fires);
    column->addLayout(head);
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    const QString model = shortModel(stat.triggerModel);
    // A model that shortens to nothing gets no pill, so no empty tag appears.
    if (!model.isEmpty())
        tags->addWidget(new wf_ui::Pill(model, tokens::color(tokens::kPurple), 0.1, card));
    if (!stat.triggerEvent.isEmpty())
        tags->addWidget(new wf_ui::Pill(
            workflow_rules::capitalised(stat.triggerEvent), tokens::color(tokens::kBrandBlueDeep), 0.1, card));
    // Takes up the spare width, keeping the pills together on the left.
    tags->addStretch(1);
    column->addLayout(tags);
    column->addWidget(wf_ui::text(QStringLiteral("Last 7 Days: ") + QString::number(stat.fires7d)
            + QStringLiteral("     Last 30 Days: ") + QString::number(stat.fires30d),
        12, 500, tokens::kSecondaryGrey, card));
}

namespace {

// Daily counts as bars, oldest first, with their days under them.
class CountBars : public QWidget {
public:
    CountBars(QList<DailyCount> days, QWidget* parent)
        : QWidget(parent)
        , m_days(std::move(days))
    {
        // A widget that paints itself and has no layout offers no size hint, so without this
        // minimum the card's layout could squeeze the chart flat.
        setMinimumHeight(120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Returning here also keeps the divisions by the number of days below from meeting zero.
        if (m_days.isEmpty()) {
            p.setPen(tokens::color(tokens::kSecondaryGrey));
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("No activity yet"));
            return;
        }
        // Starting at 1 means that days with only zero counts give bars of no height rather than a
        // division by zero.
        qint64 top = 1;
        for (const DailyCount& d : m_days)
            top = std::max(top, d.count);
        // Each day gets an equal slot, and its bar fills the middle 60 %. At a width of 300, 30
        // days give slots of 10 with bars 6 wide and 2 free on either side.
        const double slot = double(width()) / double(m_days.size());
        // The bottom 18 are kept for the day labels.
        const double chart = height() - 18;
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        for (int i = 0; i < m_days.size(); ++i) {
            // At a height of 120 the chart has 102, so a count of 5 against a highest of 10 gives
            // a bar 51 high that starts at y 51.
            const double h = chart * double(m_days[i].count) / double(top);
            p.setPen(Qt::NoPen);
            p.setBrush(tokens::color(tokens::kBrandBlue));
            p.drawRoundedRect(QRectF(i * slot + slot * 0.2, chart - h, slot * 0.6, h), 2, 2);
            // Thins the labels out: 30 days label every sixth bar, five in all, while 7 days label
            // each one. The max keeps the step at 1 for fewer than five days, where the division
            // gives 0 and the remainder would be undefined.
            if (i % std::max(1, int(m_days.size() / 5)) == 0) {
                p.setPen(tokens::color(tokens::kSecondaryGrey));
                // Keeps the date's last five characters, so "2024-03-07" reads "03-07". The box
                // reaches 10 beyond the slot on both sides because the text is often wider than
                // one slot.
                p.drawText(QRectF(i * slot - 10, chart + 2, slot + 20, 14), Qt::AlignCenter, m_days[i].date.right(5));
            }
        }
    }

private:
    QList<DailyCount> m_days;
};

} // namespace

QString WfTriggerActivityCard::description(const TriggerStat& stat)
{
    QString model = WfTriggerStatCard::shortModel(stat.triggerModel);
    // A name that shortens to nothing, such as one ending in a dot, falls back to the full text so
    // that the sentence still names a model.
    if (model.isEmpty())
        model = stat.triggerModel;
    // A trigger without an event is described as "Created".
    const QString event
        = stat.triggerEvent.isEmpty() ? QStringLiteral("Created") : workflow_rules::capitalised(stat.triggerEvent);
    return QStringLiteral("Starts When A New ") + model + QStringLiteral(" Record Is ") + event + u'.';
}

WfTriggerActivityCard::WfTriggerActivityCard(const TriggerStat& stat, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfTriggerActivityCard"));
    const auto [card, column] = wf_ui::framedColumn(this, 12, QMargins(14, 14, 14, 14), 10);
    column->addWidget(wf_ui::text(QStringLiteral("Trigger Activity"), 14, 700, tokens::kTextOnSurface, card));
    column->addWidget(new CountBars(stat.daily, card));
    auto* rule = new QWidget(card);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background:%1;").arg(tokens::css(tokens::kBorderGrey)));
    column->addWidget(rule);
    column->addWidget(wf_ui::text(QStringLiteral("Description"), 13, 600, tokens::kTextOnSurface, card));
    QLabel* sentence = wf_ui::text(description(stat), 12, 400, tokens::kSecondaryGrey, card);
    sentence->setObjectName(QStringLiteral("wfTriggerDescription"));
    // The sentence grows with the model's and event's names; on a single line it would force the
    // card to be as wide as the text.
    sentence->setWordWrap(true);
    column->addWidget(sentence);
}
