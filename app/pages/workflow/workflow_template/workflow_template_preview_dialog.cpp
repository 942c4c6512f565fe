/*
 * Builds the desktop preview of one template and runs it as an overlay. show pushes the dialog as
 * a route and waits for that route's result; both buttons end the route through closeOf, and "Use
 * Template" then starts useTemplate on the controller. The controller's isCreating flag drives
 * that button for as long as the dialog lives. The dialog keeps its own copy of the template and
 * only a weak pointer to the controller. Its height is fixed at the end of the constructor, so the
 * content has to be complete by then.
 */
#include "pages/workflow/workflow_template/workflow_template_preview_dialog.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/workflow/workflow_template_controller.h"
#include "core/service_locator.h"
#include "pages/shell/workflow_open.h"
#include "utils/design_tokens.h"
#include "pages/workflow/workflow_template/template_emoji.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* categoryBadge(const WorkflowTemplateModel& t, QWidget* parent)
{
    auto* badge = new DtPaintedLabel(t.shownCategory(),
        DtCardLook { dt::withAlpha(t.categoryColor().argb, 0.12), Qt::transparent, 10, 0 }, { 8, 2, 8, 2 }, parent);
    badge->setFont(dt::font(11, 600));
    QPalette pal = badge->palette();
    // QLabel draws plain text in the WindowText role, so the colour is set there.
    pal.setColor(QPalette::WindowText, tokens::color(t.categoryColor()));
    badge->setPalette(pal);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    badge->setObjectName(QStringLiteral("categoryBadge"));
    return badge;
}

// One numbered step; every step but the last has a line down to the next.
class StepRow : public QWidget {
public:
    StepRow(int number, const QString& text, bool last, QWidget* parent)
        : QWidget(parent)
        , m_number(number)
        , m_last(last)
    {
        // The left margin of 36 leaves room for the circle, which ends at x = 25. The gap of 8
        // below the box is part of the row, so that the connecting line can be painted in it; the
        // last row has neither.
        auto* row = box::row(this, QMargins(36, 0, 0, m_last ? 0 : 8));
        auto* box = new DtPaintedLabel(text,
            DtCardLook { tokens::color(tokens::kWfHeaderBand), tokens::color(tokens::kBorderGrey), 8, 1 },
            { 10, 8, 10, 8 }, this);
        box->setWordWrap(true);
        box->setFont(dt::font(13));
        row->addWidget(box, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!m_last) {
            p.setPen(QPen(tokens::color(tokens::kBorderGrey), 2));
            p.drawLine(QPointF(13, 28), QPointF(13, height()));
        }
        // Drops the line's pen, which would otherwise outline the circle.
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kBrandBlue));
        p.drawEllipse(QRectF(1, 2, 24, 24));
        p.setPen(Qt::white);
        p.setFont(dt::font(12, 700));
        p.drawText(QRectF(1, 2, 24, 24), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    bool m_last;
};

} // namespace

struct WorkflowTemplatePreviewDialog::Private {
    WorkflowTemplateModel t;
    QPointer<WorkflowTemplateController> controller;
    DtPrimaryButton* use = nullptr;
    CustomTextButton* close = nullptr;
    // Last member, so destroyed first: the creation watch ends before the controller pointer and
    // the child buttons go.
    core::Lifetime lifetime;
};

WorkflowTemplatePreviewDialog::WorkflowTemplatePreviewDialog(
    WorkflowTemplateModel t, WorkflowTemplateController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // The parameter is empty of use after this move; everything below reads d->t.
    d->t = std::move(t);
    d->controller = controller;
    setObjectName(QStringLiteral("workflowTemplatePreview"));
    setFixedWidth(600);
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);

    QScrollArea* scroll = clearScroll(this, QString(), ScrollSideways::AsNeeded);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto* content = box::column(body, QMargins(24, 22, 24, 18), 14);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    auto* emoji = templateEmoji(d->t, 48, 22, body);
    emoji->setObjectName(QStringLiteral("previewEmoji"));
    header->addWidget(emoji, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(6);
    auto* name = dt::label(d->t.name, 18, 700, tokens::kTextOnSurface, body);
    name->setWordWrap(true);
    name->setObjectName(QStringLiteral("previewName"));
    titles->addWidget(name);
    // Aligned, the badge keeps its own width without capping the column's.
    titles->addWidget(categoryBadge(d->t, body), 0, Qt::AlignLeft);
    // The stretch gives the titles all the width beside the emoji, so a long name wraps inside it.
    header->addLayout(titles, 1);
    content->addLayout(header);

    auto* description
        = dt::label(d->t.description.isEmpty() ? QStringLiteral("No description provided.") : d->t.description, 13, 400,
            tokens::kSecondaryGrey, body);
    description->setWordWrap(true);
    description->setObjectName(QStringLiteral("previewDescription"));
    content->addWidget(description);
    content->addWidget(dt::label(QStringLiteral("WORKFLOW PREVIEW"), 11, 700, tokens::kSecondaryGrey, body));
    if (d->t.steps.isEmpty()) {
        auto* none = new DtPaintedLabel(QStringLiteral("No steps defined for this template."),
            DtCardLook { tokens::color(tokens::kWfHeaderBand), Qt::transparent, 8, 0 }, { 12, 14, 12, 14 }, body);
        none->setAlignment(Qt::AlignCenter);
        content->addWidget(none);
    } else {
        for (int i = 0; i < d->t.steps.size(); ++i) {
            // With three steps, index 2 shows the number 3 and is marked last, so no line is drawn
            // below it.
            auto* step = new StepRow(i + 1, d->t.steps[i], i == d->t.steps.size() - 1, body);
            step->setObjectName(QStringLiteral("previewStep"));
            content->addWidget(step);
        }
    }
    auto* note = new DtPaintedLabel(QStringLiteral("💡  <b>Note: </b>This template will be created as a <b>Draft</b>. "
                                                   "You can customize the nodes before activating it."),
        DtCardLook { tokens::color(tokens::kWfNoteBox), Qt::transparent, 8, 0 }, { 12, 10, 12, 10 }, body);
    // The text carries bold tags, so the format is stated and not left to detection.
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    content->addWidget(note);
    content->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // The divider and the buttons lie outside the scroll area and stay in view when the content is
    // longer than the dialog.
    column->addWidget(dt::horizontalDivider(this));

    auto* buttons = box::row(nullptr, QMargins(20, 12, 20, 14));
    buttons->addStretch(1);
    // The button callbacks can outlast the dialog's place in its route, so they go through a weak
    // pointer.
    QPointer<WorkflowTemplatePreviewDialog> self(this);
    d->close = new CustomTextButton(
        QStringLiteral("Close"),
        [self] {
            if (self)
                DtOverlayRoute::closeOf(self);
        },
        this);
    d->close->setObjectName(QStringLiteral("previewClose"));
    buttons->addWidget(d->close);
    d->use = new DtPrimaryButton(
        QString(), QStringLiteral("Use Template"),
        [self] {
            // Nothing happens without a controller or during a running creation; the preview then
            // stays open.
            if (!self || !self->d->controller || self->d->controller->isCreating.peek())
                return;
            // The preview closes first; the creation tells its own outcome.
            QPointer<WorkflowTemplateController> c = self->d->controller;
            // Controller and template are copied to locals before closing, because closing may
            // destroy the dialog and d with it. The code after closeOf must not touch self's
            // members.
            WorkflowTemplateModel t = self->d->t;
            DtOverlayRoute::closeOf(self, QVariant(true));
            // Tested again, since closing runs other code in between. The controller is the
            // context object, so the call doesn't depend on the dialog.
            if (c)
                QCoro::connect(c->useTemplate(std::move(t)), c.data(), [] {});
        },
        40, this);
    d->use->setObjectName(QStringLiteral("previewUseTemplate"));
    buttons->addWidget(d->use);
    column->addLayout(buttons);

    // A missing controller counts as not busy. Capturing this is enough, because d->lifetime ends
    // the watch with the dialog.
    const auto follow = [this] {
        const bool busy = d->controller && d->controller->isCreating.peek();
        d->use->setBusy(busy);
        d->use->setEnabled(!busy);
    };
    if (d->controller)
        core::onChange(d->controller->isCreating.notifier(), d->lifetime, follow);
    // Sets the first state by hand, for a dialog opened while a creation is already running.
    follow();
    const int bodyHeight = body->sizeHint().height() + 70;
    // A body of 400 gives a height of 470; one of 600 would give 670, is held at 620, and its
    // content scrolls.
    setFixedHeight(std::min(bodyHeight, 620));
}

WorkflowTemplatePreviewDialog::~WorkflowTemplatePreviewDialog() = default;

DtLabelledButton* WorkflowTemplatePreviewDialog::useButton() const
{
    return d->use;
}

QWidget* WorkflowTemplatePreviewDialog::closeButton() const
{
    return d->close;
}

// This paints the whole white card; the scrolled body doesn't fill its own background, so the card
// shows behind it.
void WorkflowTemplatePreviewDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintCard(p, QRectF(rect()), DtCardLook { Qt::white, Qt::transparent, 14, 0 });
}

// Takes the template by value, because a coroutine can outlast a reference passed to it.
QCoro::Task<> WorkflowTemplatePreviewDialog::show(WorkflowTemplateModel t)
{
    auto* c = workflow_open::templateController();
    OverlayOptions o;
    o.barrierOpacity = 0.32;
    DtOverlayRoute* route = DtOverlayRoute::push(new WorkflowTemplatePreviewDialog(std::move(t), c), o);
    // With no route there is nothing to wait for, so the task completes at once.
    if (!route)
        co_return;
    // Waits for the route alone. A creation started from the button is a separate task and may
    // still be running when this completes. The result, true after "Use Template", is dropped.
    co_await route->result();
}
