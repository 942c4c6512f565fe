/*
 * Fills a filter drawer with rows that are bound to the TemplateController's own filter fields, so
 * the drawer keeps no copy of the filter to be synchronised. The default-only row works in a
 * circle: a tap on a chip writes the controller's value, and the subscription to that value
 * repaints the chips. The body is built separately from the coroutine that shows it, and is
 * returned without rows when no controller is found.
 */
#include "pages/templates/template_filter_drawer.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/templates/template_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// One of the "Any", "Yes", "No" pills: blue on a light blue when chosen.
class TemplateChoiceChip : public DtButtonBase {
public:
    TemplateChoiceChip(const QString& label, std::function<void()> onTap, QWidget* parent)
        : DtButtonBase(std::move(onTap), parent)
    {
        setText(label);
        setFixedHeight(32);
        // Measured with the font that paintEvent() draws with, plus 32 pixels, which leaves about
        // 16 on either side of the centred text. A label 24.6 wide gives 24 + 32 = 56. If the two
        // fonts differ, the text may no longer fit.
        setMinimumWidth(int(QFontMetricsF(dt::font(13, 500)).horizontalAdvance(label)) + 32);
    }

    // Changes the look only and does not touch the filter, so the subscription can call it without
    // setting off another write.
    void setOn(bool on)
    {
        m_on = on;
        update();
    }
    bool isOn() const { return m_on; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = m_on;
        // The half-pixel inset keeps the one-pixel outline inside the widget. At a height of 32
        // the box is 31 high and its radius 15.5, which makes the ends full half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(on ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kBorderGrey), 1));
        p.setBrush(on ? dt::withAlpha(tokens::kBrandBlue, 0.12) : QColor(Qt::white));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(dt::font(13, 500));
        p.setPen(on ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kTextOnSurface));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_on = false;
};

// The label and the three chips, following `filterDefaultOnly`.
class TemplateDefaultOnlyRow : public QWidget {
public:
    TemplateDefaultOnlyRow(TemplateController* ctrl, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("templateDefaultOnlyRow"));
        auto* col = box::column(this, { 0, 0, 0, 0 }, 8);
        col->addWidget(filterFieldLabel(QStringLiteral("Default templates only"), this));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        QPointer<TemplateController> c(ctrl);
        // The order is shared by the labels and by the index worked out in the subscription below,
        // so the three must change together.
        const std::optional<bool> values[] = { std::nullopt, true, false };
        const QString labels[] = { QStringLiteral("Any"), QStringLiteral("Yes"), QStringLiteral("No") };
        for (int i = 0; i < 3; ++i) {
            const std::optional<bool> v = values[i];
            auto* chip = new TemplateChoiceChip(
                labels[i],
                [c, v] {
                    // Only the value is written here. The chips are not switched by the tap itself
                    // but by the subscription, so they also follow changes made elsewhere, such as
                    // a cleared filter.
                    if (c)
                        c->filterDefaultOnly = v;
                },
                this);
            m_chips[i] = chip;
            row->addWidget(chip);
        }
        row->addStretch(1);
        col->addLayout(row);
        ctrl->filterDefaultOnly.subscribe(m_lifetime, [this](const std::optional<bool>& v) {
            // `!v` asks whether a value is present, not whether it is false: no value gives 0
            // ("Any"), true gives 1 ("Yes") and false gives 2 ("No").
            const int on = !v ? 0 : (*v ? 1 : 2);
            for (int i = 0; i < 3; ++i)
                m_chips[i]->setOn(i == on);
        });
    }

private:
    TemplateChoiceChip* m_chips[3] = {};
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

} // namespace

FilterDrawerBody* createTemplateFilterBody()
{
    auto* ctrl = core::find<TemplateController>();
    QPointer<TemplateController> c(ctrl);
    auto* body = filterDrawerBodyFor(
        c,
        [](TemplateController& t) {
            // The filter is emptied first, so that the refresh of the rows sees the cleared
            // values.
            t.clearTemplateFilter();
            t.templates.state.rows.refresh();
        },
        [](TemplateController& t) { t.applyTemplateFilter(); });
    // The rows below take addresses of the controller's fields, so they can be made only when
    // there is one.
    if (!ctrl)
        return body;
    body->addRow(new FilterTextRow(QStringLiteral("Template Name"), &ctrl->filterNameController));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Type"),
        { QStringLiteral("Email"), QStringLiteral("Whatsapp"), QStringLiteral("SMS") }, &ctrl->filterType));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Status"),
        { QStringLiteral("Active"), QStringLiteral("Inactive"), QStringLiteral("Pending"), QStringLiteral("Approved") },
        &ctrl->filterStatus));
    body->addRow(new TemplateDefaultOnlyRow(ctrl));
    return body;
}

QCoro::Task<> showTemplateFilterDrawerDesktop(QWidget* context)
{
    co_await showFilterDrawer(context, createTemplateFilterBody());
}
