#include "pages/campaigns/compact/add_edit_campaign_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "pages/campaigns/compact/campaign_section_shimmer.h"
#include "controller/campaigns/add_edit_campaign_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "pages/campaigns/compact/campaign_setup_sheets.h"
#include "pages/shared/records/compact_form_parts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/locale_format.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kSetupGreen = tokens::kMaterialGreen;
constexpr tokens::Colour kSetupBlue = tokens::kBrandBlue;
constexpr tokens::Colour kSetupGrey = tokens::kSecondaryGrey;
constexpr tokens::Colour kSetupInk = tokens::kTextOnSurface;

QString campaignSetupDate(const std::optional<QDateTime>& t)
{
    return t ? locale_format::format(*t, u"dd-MM-yyyy") : QStringLiteral("N/A");
}

// One step card: the state in its border and badge, title, subtitle and,
// once done, the step's values.
class CampaignStepCard : public QWidget {
public:
    CampaignStepCard(const QString& icon, const QString& title, const QString& subtitle, bool done,
        const QList<QPair<QString, QString>>& details, const std::optional<QString>& preview, QWidget* parent)
        : QWidget(parent)
        , m_done(done)
    {
        setCursor(Qt::PointingHandCursor);
        auto* row = box::row(this, QMargins(14, 14, 14, 14), 12);
        QWidget* badge = done
            ? profile::tile(QStringLiteral("check"), 40, 22, kSetupGreen, profile::tint(kSetupGreen, 0.12), 20)
            : profile::tile(icon, 40, 22, tokens::kDisabledText, QColor::fromRgba(tokens::kQuietFill), 20);
        badge->setParent(this);
        row->addWidget(badge, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(4);
        auto* head = new QHBoxLayout;
        QLabel* t = profile::label(title, 15, 700, kSetupInk, this);
        t->setObjectName(QStringLiteral("stepTitle"));
        head->addWidget(t, 1);
        if (done && !details.isEmpty()) {
            QLabel* edit = profile::label(QStringLiteral("Edit"), 13, 600, kSetupBlue, this);
            edit->setObjectName(QStringLiteral("stepEdit"));
            head->addWidget(edit);
        }
        col->addLayout(head);
        QLabel* s = profile::label(subtitle, 12, 400, kSetupBlue, this);
        s->setWordWrap(true);
        col->addWidget(s);
        if (!details.isEmpty())
            col->addSpacing(6);
        for (const auto& [label, value] : details) {
            auto* kv = new QHBoxLayout;
            kv->setSpacing(8);
            QLabel* l = profile::label(label, 12, 400, kSetupGrey, this);
            l->setFixedWidth(140);
            kv->addWidget(l, 0, Qt::AlignTop);
            QLabel* v = profile::label(value.isEmpty() ? QStringLiteral("N/A") : value, 12, 500, kSetupInk, this);
            v->setObjectName(QStringLiteral("step:") + label);
            v->setWordWrap(true);
            kv->addWidget(v, 1);
            col->addLayout(kv);
        }
        if (preview) {
            col->addWidget(profile::label(QStringLiteral("Preview"), 12, 400, kSetupGrey, this));
            auto* shade = new QWidget(this);
            shade->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            dtFillBackground(shade, profile::tint(kSetupBlue, 0.06));
            // Three lines at most, the last ending in "…"; long markup words
            // break at the edge, never widen the row.
            auto* p = new AppText(*preview, TextStyle { 12, 400, tokens::color(kSetupInk) }, shade);
            p->setObjectName(QStringLiteral("stepPreview"));
            p->setMaxLines(3);
            p->setOverflow(TextOverflow::ellipsis);
            p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            box::column(shade, QMargins(6, 6, 6, 6))->addWidget(p);
            col->addWidget(shade);
        }
        row->addLayout(col, 1);
        for (QWidget* w : findChildren<QWidget*>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    std::function<void()> onTap;
    bool isDone() const { return m_done; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = m_done ? 2 : 1;
        p.setPen(QPen(QColor::fromRgba(m_done ? kSetupGreen : tokens::kBorderGrey), w));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }

private:
    bool m_done;
};

} // namespace

struct AddEditCampaignScreen::Private {
    AddEditCampaignScreen* q = nullptr;
    QPointer<AddEditCampaignController> c;
    CustomAppBar* bar = nullptr;
    compact_form::SaveAction save;
    QVBoxLayout* cards = nullptr;
    QWidget* column = nullptr;
    QWidget* shown[4] = { nullptr, nullptr, nullptr, nullptr };
    bool queued = false;
    bool sheetOpen = false;
    core::Lifetime lifetime;

    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    // Runs one sheet at a time; the cards show what it saved once it closes.
    QCoro::Task<> openSheet(Step step)
    {
        if (sheetOpen || !c)
            co_return;
        QPointer<AddEditCampaignScreen> self(q);
        sheetOpen = true;
        switch (step) {
        case BasicDetails:
            co_await BasicDetailsBottomSheet::show(c);
            break;
        case Recipients:
            co_await RecipientsBottomSheet::show(c);
            break;
        case TemplateStep:
            co_await TemplateBottomSheet::show(c);
            break;
        case Frequency:
            co_await FrequencyBottomSheet::show(c);
            break;
        }
        if (!self)
            co_return;
        sheetOpen = false;
        queue();
    }

    void tap(Step step)
    {
        if (!c || c->isLoadingCampaign.peek())
            return;
        switch (step) {
        case BasicDetails:
            break;
        case Recipients:
            if (c->isLoadingLists.peek() || !c->canProceedToRecipients())
                return;
            break;
        case TemplateStep:
            if (c->isLoadingTemplates.peek() || !c->canProceedToTemplate())
                return;
            break;
        case Frequency:
            if (!c->canProceedToFrequency())
                return;
            break;
        }
        lifetime.start(openSheet(step));
    }

    QWidget* card(Step step, const QString& icon, const QString& title, const QString& subtitle, bool done,
        QList<QPair<QString, QString>> details, std::optional<QString> preview, bool loading)
    {
        QWidget* w = nullptr;
        if (c->isLoadingCampaign.peek() || loading) {
            w = new CampaignSectionShimmer(column);
        } else {
            auto* cardWidget = new CampaignStepCard(icon, title, subtitle, done, details, preview, column);
            cardWidget->onTap = [this, step] { tap(step); };
            w = cardWidget;
        }
        w->setObjectName(QStringLiteral("campaignStep:") + title);
        return w;
    }

    void sync()
    {
        if (!c)
            return;
        const bool all = c->isBasicDetailsDone.peek() && c->isRecipientsDone.peek() && c->isTemplateDone.peek()
            && c->isFrequencyDone.peek();
        bar->titleLabel()->setText(
            c->editingCampaignId ? QStringLiteral("Edit Campaign") : QStringLiteral("Campaign Setup"));
        save.widget->setVisible(all);
        save.setBusy(c->isSaving.peek());
        for (QWidget*& w : shown) {
            if (w) {
                cards->removeWidget(w);
                w->hide();
                w->deleteLater();
                w = nullptr;
            }
        }
        const bool basicDone = c->isBasicDetailsDone.peek();
        QList<QPair<QString, QString>> basic;
        if (basicDone)
            basic = { { QStringLiteral("Campaign Name"), c->campaignName.peek() },
                { QStringLiteral("Campaign Description"), c->description.peek() },
                { QStringLiteral("Start Date"), campaignSetupDate(c->startDateTime.peek()) },
                { QStringLiteral("End Date"), campaignSetupDate(c->endDateTime.peek()) } };
        shown[BasicDetails] = card(BasicDetails, QStringLiteral("info_outline"), QStringLiteral("Basic Details"),
            QStringLiteral("Add campaign name, description, start and end date."), basicDone, basic, std::nullopt,
            false);
        QList<QPair<QString, QString>> recipients;
        if (const auto& list = c->selectedList.peek())
            recipients = { { QStringLiteral("List Name"), list->listName },
                { QStringLiteral("Record Count"), QString::number(list->recordCount) } };
        shown[Recipients] = card(Recipients, QStringLiteral("people_outline"), QStringLiteral("Recipients"),
            QStringLiteral("Add list of contacts"), c->isRecipientsDone.peek(), recipients, std::nullopt,
            c->isLoadingLists.peek());
        QList<QPair<QString, QString>> templ;
        std::optional<QString> preview;
        if (const auto& t = c->selectedTemplate.peek()) {
            templ = { { QStringLiteral("Template Name"), t->templateName } };
            preview = t->templateBody.value_or(QString());
        }
        shown[TemplateStep] = card(TemplateStep, QStringLiteral("description"), QStringLiteral("Template"),
            QStringLiteral("Select template for this campaign"), c->isTemplateDone.peek(), templ, preview,
            c->isLoadingTemplates.peek());
        QList<QPair<QString, QString>> frequency;
        if (c->isFrequencyDone.peek())
            frequency = { { QStringLiteral("Unit"), c->spanUnit.peek() },
                { QStringLiteral("Start Range"), QString::number(c->spanStart.peek()) },
                { QStringLiteral("End Range"), QString::number(c->spanEnd.peek()) } };
        shown[Frequency] = card(Frequency, QStringLiteral("schedule"), QStringLiteral("Frequency"),
            QStringLiteral("Set frequency of each message sent"), c->isFrequencyDone.peek(), frequency, std::nullopt,
            false);
        for (int i = 0; i < 4; ++i)
            cards->addWidget(shown[i]);
    }
};

AddEditCampaignScreen::AddEditCampaignScreen(AddEditCampaignController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->c = controller;
    QVBoxLayout* outer = compact_screen::namedColumn(this, QStringLiteral("addEditCampaignScreen"));
    d->save = compact_form::saveAction(QStringLiteral("campaignSave"));
    QPointer<AddEditCampaignController> c(controller);
    connect(d->save.button, &QPushButton::clicked, this, [c] {
        if (c && !c->isSaving.peek())
            QCoro::connect(c->saveCampaign(), c.data(), [](bool) {});
    });
    d->bar = CustomAppBar::secondary(
        QStringLiteral("Campaign Setup"), { d->save.widget }, [] { core::Navigator::instance().back(); }, true, this);
    d->bar->setObjectName(QStringLiteral("campaignSetupBar"));
    outer->addWidget(d->bar);

    auto* scroll = clearScroll(this, QStringLiteral("campaignSetupScroll"));
    useThinScrollBars(scroll);
    d->column = new QWidget(scroll->viewport());
    d->column->setAutoFillBackground(false);
    auto* col = box::column(d->column, QMargins(16, 20, 16, 24), 12);
    col->addWidget(profile::tile(QStringLiteral("campaign"), 64, 32, kSetupBlue, profile::tint(kSetupBlue, 0.12), 32),
        0, Qt::AlignHCenter);
    col->addWidget(
        profile::label(QStringLiteral("Campaign Setup"), 20, 700, kSetupInk, d->column), 0, Qt::AlignHCenter);
    QLabel* line = profile::label(
        QStringLiteral("Fill all the details in order make this campaign live"), 13, 400, kSetupGrey, d->column);
    line->setAlignment(Qt::AlignHCenter);
    line->setWordWrap(true);
    col->addWidget(line);
    col->addSpacing(8);
    d->cards = new QVBoxLayout;
    d->cards->setSpacing(12);
    col->addLayout(d->cards);
    col->addStretch(1);
    scroll->setWidget(d->column);
    outer->addWidget(scroll, 1);

    const auto onChange = [this](const auto&) { d->queue(); };
    core::onAnyChange(d->lifetime, onChange, controller->isBasicDetailsDone, controller->isRecipientsDone,
        controller->isTemplateDone, controller->isFrequencyDone, controller->isSaving, controller->isLoadingCampaign,
        controller->isLoadingLists, controller->isLoadingTemplates, controller->campaignName, controller->description,
        controller->startDateTime, controller->endDateTime, controller->selectedList, controller->selectedTemplate,
        controller->spanUnit, controller->spanStart, controller->spanEnd);
    d->sync();
}

AddEditCampaignScreen::~AddEditCampaignScreen() = default;

QWidget* AddEditCampaignScreen::stepCard(Step step) const
{
    return d->shown[step];
}

QAbstractButton* AddEditCampaignScreen::saveButton() const
{
    return d->save.button;
}

QLabel* AddEditCampaignScreen::titleLabel() const
{
    return d->bar->titleLabel();
}

void AddEditCampaignScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
