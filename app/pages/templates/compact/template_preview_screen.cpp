/*
 * Shows one template by swapping a single body widget under a fixed app bar whenever the
 * controller's preview state changes. The constructor draws a first body from the state at hand
 * and then queues the request for the template. Changes of the template, the loading flag or the
 * error queue a rebuild, which chooses the body from the values current at that moment. The
 * buttons likewise read the controller's current template when tapped, through a guarded pointer,
 * and do nothing if either is gone.
 */
#include "pages/templates/compact/template_preview_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/styled_button/styled_button.h"
#include "pages/templates/compact/template_preview_shimmer.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/templates/template_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/templates/compact/template_sheets.h"
#include "utils/methods.h"
#include "utils/svg_gen_image.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Returns the card and hands its inner column back through `inner`, so callers add rows without
// knowing the card's margins.
QWidget* tplPreviewCard(const QString& name, QVBoxLayout** inner, QWidget* parent)
{
    // Chained arg() calls fill the lowest marker first, so the colour goes to %1 and the name to
    // %2, although %2 comes first in the text. The name is both object name and style selector,
    // which keeps the border off the card's children.
    auto* card = styledBox(name,
        QStringLiteral("#%2{background:white;border:1px solid %1;border-radius:10px;}")
            .arg(tokens::css(tokens::kBorderGrey))
            .arg(name),
        parent);
    auto* v = box::column(card, { 14, 12, 14, 12 }, 8);
    *inner = v;
    return card;
}

} // namespace

// Holds the page's state and builds its bodies. `c` can turn null at any time, so handlers test it
// first, and `layout` must be set before rebuild() runs.
struct TemplatePreviewScreen::Private {
    QPointer<TemplateController> c;
    QWidget* q = nullptr;
    QVBoxLayout* layout = nullptr;
    QWidget* body = nullptr;
    // Set together with `body` in each branch of rebuild(), so bodyState() names the body on
    // screen.
    QString state;
    // A waiting request and a waiting rebuild have separate flags, so one does not hold back the
    // other.
    bool asking = false;
    bool queued = false;
    core::Lifetime lifetime;

    explicit Private(QWidget* owner)
        : q(owner)
        , lifetime(owner)
    {
    }

    // After the current turn: the load never starts inside a build.
    void askLater()
    {
        // The arguments come from the property stored at construction and not from the navigator,
        // which may describe another route by the time this runs.
        queueOnce(asking, q, [this] {
            if (c)
                c->initTemplatePreview(q->property("routeArguments"));
        });
    }

    void queue()
    {
        queueOnce(queued, q, [this] { rebuild(); });
    }

    void rebuild()
    {
        // The old body is hidden at once so that it takes no room beside the new one.
        // deleteLater() leaves it alive until control is back in the event loop, in case one of
        // its own handlers led here.
        if (body) {
            body->hide();
            body->deleteLater();
        }
        // The order of the tests decides what wins. Loading comes before error and template, so a
        // reload covers an older result with the shimmer, and an error hides a template that is
        // still held.
        if (!c) {
            body = centred(QStringLiteral("Template not found"), "tplPreviewNotFound");
            state = QStringLiteral("notFound");
        } else if (c->isPreviewLoading.peek()) {
            body = new TemplatePreviewShimmer;
            state = QStringLiteral("shimmer");
        } else if (!c->previewError.peek().isEmpty()) {
            QPointer<TemplateController> ctrl = c;
            // The callback reads the id when it runs, not when the line is built, and fetches by
            // previewTemplateId instead of the route's arguments. Without an id it does nothing.
            body = compact_list::FailureLine::page(c->previewError.peek(), [ctrl] {
                if (ctrl && ctrl->previewTemplateId.peek())
                    QCoro::connect(ctrl->fetchTemplateById(*ctrl->previewTemplateId.peek()), ctrl.data(), [] {});
            });
            state = QStringLiteral("error");
        } else if (c->previewTemplate.peek()) {
            body = content(*c->previewTemplate.peek());
            state = QStringLiteral("content");
        } else {
            body = centred(QStringLiteral("Template not found"), "tplPreviewNotFound");
            state = QStringLiteral("notFound");
        }
        // The bodies are created without a parent; adding them here makes them children of the
        // screen. The stretch gives them all the height below the app bar.
        layout->addWidget(body, 1);
        // A child added to a screen that is already visible still has to be shown. During
        // construction the screen is hidden, and this merely lets the body appear along with it.
        body->show();
    }

    QWidget* centred(const QString& text, const char* name)
    {
        QLabel* l = profile::label(text, 16, 400, tokens::kTextStandard, nullptr);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        return l;
    }

    // `t` is read only while the page is being built. No handler keeps the reference, since it
    // points into the controller's value, which can be replaced later.
    QWidget* content(const Template& t)
    {
        auto* page = new QWidget;
        auto* outer = box::column(page, { 0, 0, 0, 0 }, 0);
        auto* scroll = clearScroll(page, QStringLiteral("tplPreviewContent"));
        useThinScrollBars(scroll);
        auto* column = new QWidget;
        column->setAutoFillBackground(false);
        auto* col = box::column(column, { 16, 14, 16, 16 }, 12);

        QVBoxLayout* in = nullptr;
        col->addWidget(tplPreviewCard(QStringLiteral("tplHeaderCard"), &in, column));
        template_compact::addHeading(in, t, column);

        const auto addText = [&](const QString& label, const std::optional<QString>& text) {
            // A missing text and an empty one are treated alike: no card is added, so unused
            // fields leave no empty box.
            if (!text || text->isEmpty())
                return;
            QVBoxLayout* inner = nullptr;
            QWidget* card = tplPreviewCard(QStringLiteral("tplContentCard"), &inner, column);
            // All content cards share one object name; this property is what tells subject,
            // header, body and footer apart.
            card->setProperty("cardLabel", label);
            inner->addWidget(profile::label(label, 12, 500, tokens::kSecondaryGrey, card));
            AppHtmlViewOptions o;
            o.highlightVariables = true;
            // The text goes in as stored, without the sample values that the preview sheet puts in
            // place of the variables.
            auto* view = new AppHtmlView(*text, o, card);
            view->setObjectName(QStringLiteral("tplContentHtml"));
            inner->addWidget(view);
            col->addWidget(card);
        };
        addText(QStringLiteral("Subject"), t.templateSubject);
        addText(QStringLiteral("Header"), t.templateHeader);
        // The type is compared in upper case, so "Email" and "EMAIL" give the same caption; every
        // other type gets "Message Body".
        addText(t.templateType.toUpper() == u"EMAIL" ? QStringLiteral("Email Body") : QStringLiteral("Message Body"),
            t.templateBody);
        addText(QStringLiteral("Footer"), t.templateFooter);

        if (const auto labels = template_compact::buttonLabels(t)) {
            QVBoxLayout* inner = nullptr;
            QWidget* card = tplPreviewCard(QStringLiteral("tplButtonsCard"), &inner, column);
            inner->addWidget(profile::label(QStringLiteral("Buttons"), 12, 500, tokens::kSecondaryGrey, card));
            for (const QString& label : *labels) {
                auto* row = new QHBoxLayout;
                row->setSpacing(8);
                // The row has no parent until it joins the card's column, so its widgets are given
                // the card as parent directly.
                row->addWidget(new MaterialIcon(
                    QStringLiteral("radio_button_checked"), 16, QColor::fromRgba(tokens::kBrandBlue), card));
                QLabel* text = profile::label(label, 14, 400, tokens::kTextStandard, card);
                text->setObjectName(QStringLiteral("tplButtonRow"));
                row->addWidget(text, 1);
                inner->addLayout(row);
            }
            col->addWidget(card);
        }
        const QStringList variables = t.variablesList();
        if (!variables.isEmpty()) {
            QVBoxLayout* inner = nullptr;
            QWidget* card = tplPreviewCard(QStringLiteral("tplVariablesCard"), &inner, column);
            inner->addWidget(profile::label(QStringLiteral("Variables Used"), 12, 500, tokens::kSecondaryGrey, card));
            auto* wrap = new QWidget(card);
            auto* flow = new FlowLayout(wrap, 8);
            for (int i = 0; i < variables.size(); ++i) {
                QLabel* chip = profile::label(variables.at(i), 12, 500, tokens::kBrandBlue, card);
                chip->setObjectName(QStringLiteral("tplVariableChip"));
                chip->setStyleSheet(
                    QStringLiteral("QLabel{background:%1;border:1px solid %2;border-radius:10px;padding:2px 8px;}")
                        .arg(tokens::css(tokens::kIconTileBlue), tokens::css(tokens::kBrandBlue)));
                flow->addWidget(chip);
            }
            inner->addWidget(wrap);
            col->addWidget(card);
        }
        QVBoxLayout* info = nullptr;
        QWidget* infoCard = tplPreviewCard(QStringLiteral("tplInfoCard"), &info, column);
        info->addWidget(profile::label(QStringLiteral("Template Info"), 12, 500, tokens::kSecondaryGrey, infoCard));
        const auto infoRow = [&](const QString& caption, const QString& value, int weight) {
            auto* row = new QHBoxLayout;
            row->addWidget(profile::label(caption, 14, 400, tokens::kSecondaryGrey, infoCard));
            row->addStretch(1);
            QLabel* v = profile::label(value, 14, weight, tokens::kTextStandard, infoCard);
            v->setWordWrap(true);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setObjectName(QStringLiteral("tplInfoValue"));
            v->setProperty("caption", caption);
            row->addWidget(v);
            info->addLayout(row);
        };
        // Each record row appears only if its value is present and not empty. The info card itself
        // is added in any case.
        if (t.createdOn && !t.createdOn->isEmpty())
            infoRow(QStringLiteral("Created On"), formatDate(*t.createdOn), 400);
        if (t.updatedOn && !t.updatedOn->isEmpty())
            infoRow(QStringLiteral("Updated On"), formatDate(*t.updatedOn), 400);
        if (t.createdByName && !t.createdByName->isEmpty())
            infoRow(QStringLiteral("Created By"), *t.createdByName, 600);
        col->addWidget(infoCard);
        col->addStretch(1);
        scroll->setWidget(column);
        // Only the cards are inside the scroll area. The button bar joins the outer column below
        // it and stays in view while they scroll.
        outer->addWidget(scroll, 1);

        auto* preview = styledButton(QStringLiteral("Preview"), QStringLiteral("tplPreviewOpen"),
            QStringLiteral("QPushButton{background:white;color:%1;border:1px solid %1;"
                           "border-radius:8px;font-weight:600;}")
                .arg(tokens::css(tokens::kBrandBlue)));
        preview->setFixedHeight(48);
        QPointer<TemplateController> ctrl = c;
        // The template is passed by value into the sheet's coroutine, so the sheet keeps working
        // with this version even if the controller loads another one. The task is started on the
        // page's lifetime, not on the screen's.
        QObject::connect(preview, &QPushButton::clicked, page, [ctrl, page] {
            if (ctrl && ctrl->previewTemplate.peek())
                core::lifetimeOf(page).start(TemplatePreviewBottomSheet::show(*ctrl->previewTemplate.peek()));
        });
        // The helper moves `preview` into the bar, which owns it from then on, and returns its own
        // edit button so that the click can be connected here.
        const auto [bar, edit] = template_compact::editTemplateBar(
            QStringLiteral("tplPreviewBottom"), 14, preview, QStringLiteral("tplPreviewEditTemplate"), page);
        QObject::connect(edit, &QPushButton::clicked, page, [ctrl] {
            if (ctrl && ctrl->previewTemplate.peek())
                ctrl->editTemplate(*ctrl->previewTemplate.peek());
        });
        outer->addWidget(bar);
        return page;
    }
};

// The order matters: arguments, controller and layout are stored before rebuild() and askLater()
// need them, and the app bar enters the layout ahead of the first body. Without a controller the
// page still opens, showing "Template not found".
TemplatePreviewScreen::TemplatePreviewScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("templatePreviewScreen"));
    dtFillBackground(this, QColor::fromRgba(tokens::kShellBackground));
    // The arguments of the route this page was built for.
    setProperty("routeArguments", core::Navigator::instance().arguments());
    d->c = core::find<TemplateController>();
    d->layout = box::column(this, { 0, 0, 0, 0 }, 0);
    QPointer<TemplateController> ctrl = d->c;
    // The menu exists in every state of the body, so its entry checks for a loaded template when
    // tapped; while loading or after a failed first load it does nothing.
    auto* more = new CommonPopMenu({ { QStringLiteral("Edit"), QStringLiteral("edit"), std::nullopt, [ctrl] {
                                          if (ctrl && ctrl->previewTemplate.peek())
                                              ctrl->editTemplate(*ctrl->previewTemplate.peek());
                                      } } });
    more->setObjectName(QStringLiteral("tplPreviewMore"));
    CustomAppBar::Options o;
    o.title = QStringLiteral("Template Details");
    o.centerTitle = true;
    o.showBackButton = true;
    o.actions = { more };
    auto* bar = new CustomAppBar(o, this);
    bar->setObjectName(QStringLiteral("tplPreviewAppBar"));
    d->layout->addWidget(bar);
    Private* p = d.get();
    if (d->c) {
        // The three observed values have different types, hence a generic handler that ignores its
        // argument. The raw pointer it captures is to the Private that also owns the
        // subscriptions' lifetime, so they end with it.
        const auto queue = [p](const auto&) { p->queue(); };
        core::onAnyChange(d->lifetime, queue, d->c->previewTemplate, d->c->isPreviewLoading, d->c->previewError);
    }
    d->rebuild();
    d->askLater();
}

// Defined here because the unique_ptr needs the complete Private to delete it, and the header only
// declares that type.
TemplatePreviewScreen::~TemplatePreviewScreen() = default;

QString TemplatePreviewScreen::bodyState() const
{
    return d->state;
}

void TemplatePreviewScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show comes on top of the constructor's own request, which `asking` is there to
    // absorb while that one is still waiting. Qt also sends a show event when a minimised window
    // is restored, so that asks again too.
    d->askLater();
}
