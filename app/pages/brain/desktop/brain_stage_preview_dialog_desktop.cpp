/*
 * Builds two kinds of message preview, one that follows the controller and one computed from a
 * template, and shows either in the same overlay dialog. For a stage, the fetch is started first
 * and the body then redraws itself whenever the controller's preview or loading map changes. For a
 * template, the text is scanned for variables and filled from the sample table once, with no later
 * updates. That table also decides which variable chips are coloured as known.
 */
#include "pages/brain/desktop/brain_stage_preview_dialog_desktop.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/brain/brain_controller.h"
#include "core/lifetime.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brain_template {

const QList<QPair<QString, QString>>& samples()
{
    // Built on the first call and shared by reference afterwards. Filling goes through the entries
    // from top to bottom, so a value that contained the placeholder of a later key would itself be
    // replaced.
    static const QList<QPair<QString, QString>> table {
        { QStringLiteral("first_name"), QStringLiteral("Anna") },
        { QStringLiteral("last_name"), QStringLiteral("Berger") },
        { QStringLiteral("full_name"), QStringLiteral("Anna Berger") },
        { QStringLiteral("company"), QStringLiteral("Harbor House Hotels") },
        { QStringLiteral("job_title"), QStringLiteral("Head of Growth") },
        { QStringLiteral("your_name"), QStringLiteral("Priya") },
        { QStringLiteral("your_company"), QStringLiteral("Morvantix") },
        { QStringLiteral("your_title"), QStringLiteral("Account Executive") },
        { QStringLiteral("your_phone"), QStringLiteral("+49 40 1234 5678") },
        { QStringLiteral("your_website"), QStringLiteral("morvantix.example") },
        { QStringLiteral("booking_link"), QStringLiteral("cal.example/priya/intro") },
    };
    return table;
}

QStringList variables(const QString& text)
{
    // A name is one or more ASCII letters, digits or underscores directly between the braces:
    // "{{company}}" gives "company", while "{{ company }}" with spaces does not match.
    static const QRegularExpression pattern(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
    QStringList out;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!out.contains(name))
            out << name;
    }
    return out;
}

QString filled(const QString& text)
{
    QString out = text;
    // Replaces in the result so far, key by key and case-sensitively. Unknown names keep their
    // braces: "Hi {{first_name}} from {{city}}" becomes "Hi Anna from {{city}}".
    for (const auto& [key, value] : samples())
        out.replace(QStringLiteral("{{") + key + QStringLiteral("}}"), value);
    return out;
}

bool known(const QString& name)
{
    for (const auto& entry : samples())
        if (entry.first == name)
            return true;
    return false;
}

} // namespace brain_template

namespace brain_preview {

QWidget* previewBox(const QString& text, QWidget* parent)
{
    auto [box, l] = dtCardBox(
        DtCardLook {
            .fill = tokens::color(tokens::kBrainBlueTint), .border = tokens::color(tokens::kBrandBlue), .radius = 8 },
        parent, { 14, 14, 14, 14 });
    box->setObjectName(QStringLiteral("brainPreviewBox"));
    auto* label = dt::label(text, 14, 400, tokens::kBrandBlue, box);
    label->setObjectName(QStringLiteral("brainPreviewText"));
    label->setWordWrap(true);
    // The message is shown as written; a label left to detect the format could take text with tags
    // for rich text.
    label->setTextFormat(Qt::PlainText);
    l->addWidget(label);
    return box;
}

QLabel* muted(const QString& text, QWidget* parent)
{
    auto* l = dt::label(text, 13, 400, tokens::kSecondaryGrey, parent);
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    l->setObjectName(QStringLiteral("brainPreviewEmpty"));
    return l;
}

class Dialog : public QWidget {
public:
    // Lays out the title row over a scrolling body. The content column starts empty: the caller
    // adds a preview to it, with `body` as its parent, before the dialog is pushed.
    Dialog(const QString& title, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("brainPreviewDialog"));
        auto* col = box::column(this, QMargins(24, 24, 24, 24), 16);
        auto* head = new QHBoxLayout;
        head->addWidget(dt::label(title + QStringLiteral(" preview"), 16, 600, tokens::kTextOnSurface, this), 1);
        auto* close = new QPushButton(QStringLiteral("\u2715"), this);
        close->setObjectName(QStringLiteral("brainPreviewClose"));
        close->setFlat(true);
        close->setCursor(Qt::PointingHandCursor);
        connect(close, &QPushButton::clicked, this, [this] { DtOverlayRoute::closeOf(this); });
        head->addWidget(close);
        col->addLayout(head);
        body = new QWidget;
        content = box::column(body, QMargins(0, 0, 0, 0));
        QScrollArea* scroll = clearScrollOf(body, this, ScrollSideways::AsNeeded);
        col->addWidget(scroll, 1);
    }
    // A fixed hint, so the dialog does not grow with the message; longer text scrolls inside. Its
    // height feeds the placement in push().
    QSize sizeHint() const override { return { 560, 360 }; }
    QWidget* body = nullptr;
    QVBoxLayout* content = nullptr;
    core::Lifetime lifetime { this };

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, rect(), 14, Qt::white, Qt::transparent);
    }
};

DtOverlayRoute* push(Dialog* dialog)
{
    OverlayOptions o;
    o.placement = [](const QRect& area, QWidget* content) {
        // Capped at 560, with 80 kept free in total in each direction. With the dialog's own hint,
        // an area of 1000 by 800 gives 560 by 360, and one of 500 by 400 gives 420 by 320. The cap
        // from the area wins over the 240 minimum.
        const int w = std::min(560, area.width() - 80);
        const int h = std::min(std::max(content->sizeHint().height(), 240), std::min(560, area.height() - 80));
        return QRect(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    };
    return DtOverlayRoute::push(dialog, o);
}

void clear(QVBoxLayout* layout)
{
    brainClearLayout(layout);
}

} // namespace brain_preview

QWidget* brainStagePreviewBody(BrainController* c, const QString& stage, QWidget* parent)
{
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("brainPreviewBody"));
    auto* content = box::column(body, QMargins(0, 0, 0, 0));
    // Tied to the layout, which a closing widget deletes before its children.
    auto* life = new core::Lifetime(content);
    // Both guards are tested before a redraw, because the lambda also holds plain pointers to the
    // body and its layout that would dangle once those are gone.
    QPointer<BrainController> held(c);
    QPointer<QVBoxLayout> shown(content);
    const auto fill = [body, content, held, shown, stage] {
        if (!held || !shown)
            return;
        brain_preview::clear(content);
        const QString text = held->stagePreviews.peek().value(stage);
        // Loading is tested first, so an older text is not shown during a fetch and one that has
        // not arrived yet is not reported as missing.
        if (held->stagePreviewLoading.peek().value(stage)) {
            auto* wait = dt::label(QStringLiteral("Loading\u2026"), 13, 400, tokens::kSecondaryGrey, body);
            wait->setObjectName(QStringLiteral("brainPreviewLoading"));
            wait->setAlignment(Qt::AlignCenter);
            wait->setContentsMargins(0, 28, 0, 28);
            content->addWidget(wait);
        } else if (text.isEmpty()) {
            content->addWidget(brain_preview::muted(QStringLiteral("No preview available."), body));
        } else {
            content->addWidget(brain_preview::previewBox(text, body));
        }
        content->addStretch(1);
    };
    // Two subscriptions, because text and loading flag live in separate maps and either may change
    // last. The passed value is ignored: fill() rereads both maps for its own stage.
    c->stagePreviews.changes(*life, [fill](const auto&) { fill(); });
    c->stagePreviewLoading.changes(*life, [fill](const auto&) { fill(); });
    fill();
    return body;
}

QWidget* brainTemplatePreviewBody(const QString& templateText, QWidget* parent)
{
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("brainPreviewBody"));
    auto* content = box::column(body, QMargins(0, 0, 0, 0));
    if (templateText.trimmed().isEmpty())
        content->addWidget(brain_preview::muted(QStringLiteral("No content yet. The template field is empty."), body));
    else
        content->addWidget(brain_preview::previewBox(brain_template::filled(templateText), body));
    // Read from the raw template, since the filled text no longer holds the known names.
    const QStringList names = brain_template::variables(templateText);
    if (!names.isEmpty()) {
        content->addSpacing(16);
        content->addWidget(dt::label(QStringLiteral("Variables used"), 12, 500, tokens::kSecondaryGrey, body));
        content->addSpacing(8);
        auto* chips = new QWidget(body);
        auto* flow = new FlowLayout(chips, 6);
        for (const QString& name : names) {
            // Blue marks a name the sample table fills, grey one that stays in braces in the
            // preview above.
            const bool known = brain_template::known(name);
            auto [chip, l] = dtCardBox<QHBoxLayout>(
                DtCardLook {
                    .fill = tokens::color(known ? tokens::kBrainBlueTint : tokens::kBrainStatusGreyFill), .radius = 6 },
                chips, { 8, 3, 8, 3 });
            chip->setObjectName(known ? QStringLiteral("brainVariableKnown") : QStringLiteral("brainVariableOther"));
            l->addWidget(dt::label(QStringLiteral("{{") + name + QStringLiteral("}}"), 12, 500,
                known ? tokens::kBrandBlue : tokens::kSecondaryGrey, chip));
            flow->addWidget(chip);
        }
        content->addWidget(chips);
    }
    content->addStretch(1);
    return body;
}

DtOverlayRoute* showBrainStagePreviewDialog(BrainController* c, const QString& stage, const QString& title)
{
    // Started before the body is built, so state the fetch sets right away is part of the first
    // draw. The callback can be empty, as the body learns of the result through the controller's
    // maps.
    QCoro::connect(c->fetchStagePreview(stage), c, [] {});
    auto* dialog = new brain_preview::Dialog(title);
    dialog->content->addWidget(brainStagePreviewBody(c, stage, dialog->body));
    return brain_preview::push(dialog);
}

DtOverlayRoute* showBrainTemplatePreviewDialog(const QString& templateText)
{
    auto* dialog = new brain_preview::Dialog(QStringLiteral("Opening"));
    dialog->content->addWidget(brainTemplatePreviewBody(templateText, dialog->body));
    return brain_preview::push(dialog);
}
