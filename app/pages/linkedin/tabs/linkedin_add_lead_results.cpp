// The add-lead tab's inline results: the panel of found leads under the
// form, its selection bar and a card per lead.

#include "pages/linkedin/tabs/linkedin_add_lead_tab.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/tile_grid_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/linkedin/linkedin_leads_result_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "pages/linkedin/tabs/linkedin_add_lead_tab_private.h"
#include "utils/design_tokens.h"
#include "utils/link_launcher.h"
#include "utils/markup_text.h"
#include "utils/plain_text.h"
#include "utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

// ---- the inline results ----

namespace {

// A self-painted button for the lead cards and the selection bar. Its whole appearance comes from
// the last setLook() call together with the enabled state, and paintEvent() derives everything
// from those.
class AddLeadCardButton : public QAbstractButton {
public:
    AddLeadCardButton(const QString& name, QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(name);
        setFixedHeight(34);
        // The label's width is ignored, so in a card the layout's stretch factors alone share out
        // the row. The selection bar replaces this policy with fixed widths.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    void setLook(const QString& icon, const QString& label, QColor fg, std::optional<QColor> fill,
        std::optional<QColor> border, bool loading)
    {
        m_icon = icon;
        setText(label);
        m_fg = fg;
        m_fill = fill;
        m_border = border;
        // The spinner is created only when loading begins and deleted when it ends. Repeated calls
        // with loading still true keep the running one, so its animation does not restart.
        if (loading && !m_spinner) {
            m_spinner = new CircularProgress(12, Qt::white, this);
            m_spinner->setStrokeWidth(2);
            m_spinner->show();
        } else if (!loading && m_spinner) {
            delete m_spinner;
            m_spinner = nullptr;
        }
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override { placeSpinner(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel is taken off each side so that the one-pixel outline falls wholly inside
        // the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Only a fill without a border counts as filled. "Add" is filled: it has no outline, and
        // its fill fades when disabled. "Discard" has just a border and "Added" has both, so these
        // two keep an outline and their text fades instead.
        const bool filled = m_fill && !m_border;
        QColor fill = m_fill.value_or(Qt::transparent);
        if (!isEnabled() && filled)
            fill.setAlphaF(0.6);
        p.setBrush(fill);
        p.setPen(filled ? QPen(Qt::NoPen) : QPen(m_border.value_or(dt::c(tokens::kBorderGrey)), 1));
        p.drawRoundedRect(box, 8, 8);
        QColor fg = m_fg;
        if (!isEnabled() && !filled)
            fg.setAlphaF(0.5);
        paintIconText(p, size(), 4, m_icon, 14, 18, text(), dt::font(12, 600), fg, 2, !m_spinner);
    }

private:
    void placeSpinner()
    {
        if (!m_spinner)
            return;
        // The font, the 18 and the 4 repeat what paintEvent() gives to paintIconText(), so a
        // change to one has to be made in the other. Vertically the 12-pixel spinner is centred:
        // at a height of 34 its top is (34 - 12) / 2 = 11.
        m_spinner->move(iconTextLeft(text(), dt::font(12, 600), 18, width(), 4) + 1, (height() - 12) / 2);
    }
    QString m_icon;
    QColor m_fg;
    // Empty means no fill is painted. Together with m_border it also decides whether the button is
    // drawn as filled or outlined.
    std::optional<QColor> m_fill;
    std::optional<QColor> m_border;
    // A child of the button, present only while loading, so a non-null pointer doubles as the
    // loading flag.
    CircularProgress* m_spinner = nullptr;
};

// A self-painted tick box. Being checkable, it flips itself on a click, and the card's refresh()
// then sets it to what the runner says.
class AddLeadCheck : public QAbstractButton {
public:
    explicit AddLeadCheck(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("cardCheck"));
        setFixedSize(18, 18);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 0.7 is half of the 1.4 pen, which keeps the outline inside the 18-pixel
        // square.
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        p.setPen(QPen(isChecked() ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kSlateBorder), 1.4));
        p.setBrush(isChecked() ? dt::c(tokens::kBrandBlue) : QColor(Qt::white));
        p.drawRoundedRect(box, 4, 4);
        if (isChecked())
            icons::paint(p, QRectF(2, 2, 14, 14), QStringLiteral("check"), Qt::white);
    }
};

// One found lead; it follows the runner's adding, added and chosen ids itself.
class AddLeadCard : public DtPaintedCard {
public:
    // Builds the parts that depend only on the lead once, and leaves border, tick and buttons to
    // refresh(). The runner must not be null, since its id lists are subscribed to below without a
    // test.
    AddLeadCard(const LinkedinLeadModel& lead, LinkedinLeadsResultController* runner, QWidget* parent)
        : DtPaintedCard(DtCardLook {}, parent)
        , m_lead(lead)
        , m_runner(runner)
        , m_lifetime(this)
    {
        setObjectName(QStringLiteral("leadCard"));
        // A grid cell: at most kMaxWidth wide, as the grid's columns share its width.
        setFixedHeight(252);
        setMinimumWidth(150);
        setMaximumWidth(kMaxWidth);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* column = box::column(this, QMargins(12, 10, 12, 12), 6);
        auto* top = new QHBoxLayout;
        m_check = new AddLeadCheck(this);
        QPointer<LinkedinLeadsResultController> r(runner);
        const qint64 id = lead.id;
        // Listens to clicked and not to toggled: refresh() calls setChecked(), which emits
        // toggled, and that would send the selection straight back to the runner.
        connect(m_check, &QAbstractButton::clicked, this, [r, id] {
            if (r)
                r->toggleSelect(id);
        });
        top->addWidget(m_check);
        top->addStretch(1);
        const QString link = lead.personLinkedinUrl.value_or(QString());
        if (!link.isEmpty()) {
            auto* open = new CustomTextButton(
                QString(), [this, link] { LinkLauncher::website(link, this); }, this);
            open->setObjectName(QStringLiteral("cardLink"));
            open->setToolTip(plainToolTip(link));
            open->setFixedSize(22, 22);
            auto* icon = new MaterialIcon(QStringLiteral("open_in_new"), 16, dt::c(tokens::kSecondaryGrey), open);
            icon->move(3, 3);
            // The icon lies on top of the button, so it has to let mouse events through or it
            // would swallow the clicks.
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            top->addWidget(open);
        }
        column->addLayout(top);
        const QString name = lead.fullName.value_or(QStringLiteral("—"));
        // The avatar gets an empty name when there is none, not the dash that the name label
        // shows.
        column->addWidget(new DtAvatar(lead.fullName.value_or(QString()),
                              lead.rawUnipileData.profilePictureUrl.value_or(QString()), 52, this),
            0, Qt::AlignHCenter);
        QLabel* nameLabel = addLeadText(name, 14, 700, tokens::kTextOnSurface, this);
        nameLabel->setObjectName(QStringLiteral("cardName"));
        nameLabel->setAlignment(Qt::AlignHCenter);
        // Keeps a long name from widening the card, as the label then takes whatever width the
        // column has.
        nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_name = nameLabel;
        // The uncut text is kept because the label holds only the shortened one. Each resize cuts
        // from this again, so a card that grows gets its words back.
        m_fullName = name;
        column->addWidget(nameLabel);
        QStringList parts;
        // The lead's title stands in only when no headline is set.
        const std::optional<QString> headline
            = lead.rawUnipileData.headline ? lead.rawUnipileData.headline : lead.title;
        // A search's headline marks what matched with tags: its words are shown.
        if (const QString words = headline ? markup_text::plain(*headline) : QString(); !words.isEmpty())
            parts << words;
        if (lead.company && !lead.company->isEmpty())
            parts << *lead.company;
        // A headline "CTO" and a company "Acme" give "CTO · Acme". One of them alone stands
        // without the dot, and with neither a dash is shown.
        const QString subtitle = parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(" · "));
        QLabel* sub = addLeadText(subtitle, 12, 400, tokens::kSecondaryGrey, this);
        sub->setObjectName(QStringLiteral("cardSubtitle"));
        sub->setWordWrap(true);
        sub->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Room for two lines is reserved even for a short subtitle, so the chips and buttons sit
        // at the same height on every card.
        sub->setFixedHeight(2 * QFontMetrics(sub->font()).lineSpacing());
        sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        sub->setToolTip(plainToolTip(subtitle));
        m_subtitle = sub;
        m_fullSubtitle = subtitle;
        column->addWidget(sub);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        // This stretch and the one after the chips centre them, whether there are two, one or
        // none.
        chips->addStretch(1);
        if (lead.location && !lead.location->isEmpty()) {
            auto* chip = new DtPaintedLabel(*lead.location,
                { dt::c(tokens::kQuietFill), dt::c(tokens::kBorderGrey), 10, 1 }, QMargins(8, 2, 8, 2), this);
            chip->setObjectName(QStringLiteral("cardLocation"));
            dt::setLabelStyle(chip, 11, 500, dt::c(tokens::kTextBody));
            // One line, cut with "…" to the chip's room; the whole place as the tooltip.
            chip->setToolTip(plainToolTip(*lead.location));
            m_location = chip;
            m_fullLocation = *lead.location;
            chips->addWidget(chip);
        }
        // An empty label means no chip, and m_degree stays null. fitTexts() then leaves the whole
        // row to the place.
        const QString degree = linkedinDegreeLabel(lead.rawUnipileData.networkDistance);
        if (!degree.isEmpty()) {
            auto* chip = new DtPaintedLabel(
                degree, { dt::c(tokens::kTextCaptionSlate), Qt::transparent, 10, 0 }, QMargins(8, 2, 8, 2), this);
            chip->setObjectName(QStringLiteral("cardDegree"));
            dt::setLabelStyle(chip, 11, 600, QColor(Qt::white));
            m_degree = chip;
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        column->addLayout(chips);
        column->addStretch(1);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        m_discard = new AddLeadCardButton(QStringLiteral("cardDiscard"), this);
        // The lambda holds its own copy of the lead, because the reference passed in belongs to
        // the runner's list and may not outlast this constructor.
        connect(m_discard, &QAbstractButton::clicked, this, [r, lead] {
            if (r)
                r->discardLead(lead);
        });
        m_add = new AddLeadCardButton(QStringLiteral("cardAdd"), this);
        connect(m_add, &QAbstractButton::clicked, this, [r, id] {
            if (r)
                QCoro::connect(r->addLead(id), r.data(), [] {});
        });
        // The stretches 4 and 5 give "Add" slightly more room. In a 216-pixel card, 216 - 24 of
        // margins - 8 of spacing leaves 184, about 82 and 102.
        buttons->addWidget(m_discard, 4);
        buttons->addWidget(m_add, 5);
        column->addLayout(buttons);
        const auto follow = [this](const QList<qint64>&) { refresh(); };
        // Any of the three lists changing refreshes this card, even when its own id is not
        // concerned. It is redrawn in place, so neither the card nor the grid is rebuilt.
        core::onAnyChange(m_lifetime, follow, runner->addingIds, runner->addedIds, runner->selectedIds);
        refresh();
        // Gives the labels fitted texts before the first resize event brings the real width.
        fitTexts(kMaxWidth);
    }

    // Also the tile width handed to the results grid, so card and grid columns have to share this
    // value.
    static constexpr int kMaxWidth = 216;
    QSize sizeHint() const override { return { kMaxWidth, 252 }; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        DtPaintedCard::resizeEvent(e);
        fitTexts(width());
    }

private:
    // The name, the subtitle (two lines) and the place, each cut with "…" to
    // the room the card's width leaves them.
    void fitTexts(int cardWidth)
    {
        // The 26 covers the two side margins of 12 and 2 pixels to spare: a width of 216 leaves
        // 190 and the minimum of 150 leaves 124. The floor of 40 keeps the room positive for very
        // small widths.
        const int room = std::max(40, cardWidth - 26);
        m_name->setText(shown_text::elided(QFontMetrics(m_name->font()), m_fullName, Qt::ElideRight, room));
        const QFontMetrics fm(m_subtitle->font());
        QString shown = shown_text::forLabel(m_fullSubtitle, 2, room);
        // Measures the wrapped text and shortens it until it fits two lines. Each pass removes two
        // characters and appends "…", so the text gets one shorter and a previous "…" is replaced
        // rather than doubled. The size test ends the loop at a single character.
        while (fm.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, shown).height() > 2 * fm.lineSpacing()
            && shown.size() > 1)
            shown = shown.left(shown.size() - 2) + QStringLiteral("…");
        m_subtitle->setText(shown);
        if (m_location) {
            // The 6 is the spacing between the chips and the 16 below is the place chip's own side
            // margins. With a room of 124 and a degree chip 30 wide, the place gets 124 - 36 - 16
            // = 72. With a room of 190 the result of 138 is capped at 104.
            const int degree = m_degree ? m_degree->sizeHint().width() + 6 : 0;
            const int place = std::clamp(room - degree - 16, 30, 104);
            m_location->setText(
                shown_text::elided(QFontMetrics(m_location->font()), m_fullLocation, Qt::ElideRight, place));
        }
    }

    // Brings border, tick and buttons in line with the runner's lists. It is safe to repeat, as it
    // sets every changing part from scratch. Once the runner is gone the card keeps its last look.
    void refresh()
    {
        if (!m_runner)
            return;
        const bool selected = m_runner->isSelected(m_lead.id);
        const bool added = m_runner->addedIds.peek().contains(m_lead.id);
        const bool adding = m_runner->addingIds.peek().contains(m_lead.id);
        DtCardLook look;
        look.border = selected ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kBorderGrey);
        look.borderWidth = 1;
        look.radius = 12;
        setLook(look);
        // The runner's selection decides, overriding the state the box gave itself when clicked.
        m_check->setChecked(selected);
        m_discard->setLook(QStringLiteral("delete_outline"), QStringLiteral("Discard"), dt::c(tokens::kDestructiveRed),
            std::nullopt, dt::c(tokens::kChipRedBorder), false);
        // Discard is blocked once the lead is added, but stays available while the adding is still
        // running.
        m_discard->setEnabled(!added);
        // Added is tested first, so an id found in both lists shows "Added". Passing false for
        // loading there also removes a spinner left from the adding.
        if (added) {
            m_add->setLook(QStringLiteral("check"), QStringLiteral("Added"), dt::c(tokens::kChipGreenText),
                dt::c(tokens::kChipGreenFill), dt::c(tokens::kChipGreenText), false);
            m_add->setEnabled(false);
        } else {
            m_add->setLook(QStringLiteral("person_add"), QStringLiteral("Add"), Qt::white, dt::c(tokens::kBrandBlue),
                std::nullopt, adding);
            m_add->setEnabled(!adding);
        }
        update();
    }

    // A copy, so the card does not depend on the runner's list, which may change while the card
    // still exists.
    LinkedinLeadModel m_lead;
    QPointer<LinkedinLeadsResultController> m_runner;
    QLabel* m_name = nullptr;
    QString m_fullName;
    QLabel* m_subtitle = nullptr;
    QString m_fullSubtitle;
    QLabel* m_location = nullptr;
    QString m_fullLocation;
    QLabel* m_degree = nullptr;
    AddLeadCheck* m_check = nullptr;
    AddLeadCardButton* m_discard = nullptr;
    AddLeadCardButton* m_add = nullptr;
    // Declared last and therefore destroyed first, before the members that refresh() reads.
    core::Lifetime m_lifetime;
};

} // namespace

// Builds a complete new panel from the runner's current state and puts it in place of the old one.
// The old d->results must already exist and sit in d->column, since it supplies both the parent
// and the position. Without a registered runner an empty widget takes its place.
void LinkedinAddLeadTab::rebuildResults()
{
    // The subscriptions of the previous panel hang on the old Lifetime, so replacing it comes
    // first. Otherwise every rebuild would add another set of them.
    d->resultsLifetime = std::make_unique<core::Lifetime>(this);
    auto* results = new QWidget(d->results->parentWidget());
    auto* outer = box::column(results, QMargins(0, 0, 0, 0));
    LinkedinLeadsResultController* runner
        = core::isRegistered<LinkedinLeadsResultController>() ? core::find<LinkedinLeadsResultController>() : nullptr;
    if (runner) {
        // The button callbacks may run long after this method, so they test a guarded pointer
        // instead of keeping the raw one.
        QPointer<LinkedinLeadsResultController> r(runner);
        auto [card, column] = dtCardBox(linkedinCardLook(), results, { 18, 14, 18, 18 }, 12);
        card->setObjectName(QStringLiteral("inline-search-results-%1").arg(d->searchCount));
        auto* header = new QHBoxLayout;
        header->setSpacing(8);
        auto* accent = new DtPaintedCard({ dt::c(tokens::kSuccessGreen), Qt::transparent, 2, 0 }, card);
        accent->setFixedSize(4, 16);
        header->addWidget(accent);
        header->addWidget(addLeadText(QStringLiteral("Search Results"), 15, 600, tokens::kTextOnSurface, card));
        // A reference into the runner's list, used only while this method runs. No callback
        // captures it.
        const QList<LinkedinLeadModel>& leads = runner->leads.peek();
        if (!leads.isEmpty()) {
            auto* badge = new DtPaintedLabel(QStringLiteral("%1 leads").arg(leads.size()),
                { dt::c(tokens::kChipGreenFill), Qt::transparent, 10, 0 }, QMargins(8, 2, 8, 2), card);
            badge->setObjectName(QStringLiteral("resultsCount"));
            dt::setLabelStyle(badge, 12, 600, dt::c(tokens::kChipGreenText));
            header->addWidget(badge);
        }
        header->addStretch(1);
        if (runner->isLoading.peek()) {
            header->addWidget(new CircularProgress(14, dt::c(tokens::kBrandBlue), card));
            const QString status = runner->jobStatus.peek();
            // Until the job reports a status the text is "Searching…". A status "Running" at 40
            // percent reads "Running  ·  40%", the last percent sign being literal.
            QLabel* progress = addLeadText(status.isEmpty()
                    ? QStringLiteral("Searching…")
                    : QStringLiteral("%1  ·  %2%").arg(status).arg(runner->progressPercent.peek()),
                12, 500, tokens::kSecondaryGrey, card);
            progress->setObjectName(QStringLiteral("resultsProgress"));
            header->addWidget(progress);
        }
        // Stays null without leads, as chosenText does below, and showChoice relies on that to do
        // nothing.
        CustomTextButton* selectAll = nullptr;
        if (!leads.isEmpty()) {
            selectAll = new CustomTextButton(
                QString(),
                [r] {
                    if (r)
                        r->toggleSelectAll();
                },
                card);
            selectAll->setObjectName(QStringLiteral("resultsSelectAll"));
            header->addWidget(selectAll);
        }
        column->addLayout(header);
        column->addWidget(dt::horizontalDivider(card));
        // The bar keeps its place while there are cards, chosen or not, and
        // follows the choice in place: ticking a card moves no card.
        QLabel* chosenText = nullptr;
        QList<QWidget*> actions;
        if (!leads.isEmpty()) {
            auto [band, b]
                = dtCardBox<QHBoxLayout>({ dt::c(tokens::kAvatarFill), Qt::transparent, 8, 0 }, card, { 12, 6, 12, 6 });
            band->setObjectName(QStringLiteral("resultsSelectionBar"));
            // The fixed height keeps the grid below from moving when the buttons appear or vanish
            // with the choice.
            band->setFixedHeight(46);
            chosenText = addLeadText(QString(), 13, 400, tokens::kSecondaryGrey, band);
            chosenText->setObjectName(QStringLiteral("resultsChosen"));
            b->addWidget(chosenText);
            b->addStretch(1);
            // Buttons of their own width: the bar lays them out side by side.
            auto* discard = new AddLeadCardButton(QStringLiteral("resultsDiscardSelected"), band);
            discard->setLook(QStringLiteral("delete_outline"), QStringLiteral("Discard"),
                dt::c(tokens::kDestructiveRed), std::nullopt, dt::c(tokens::kChipRedBorder), false);
            // Replaces the ignored width policy from the constructor, which suits shared card rows
            // but would give no reliable width beside the bar's stretch.
            discard->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            discard->setFixedWidth(110);
            connect(discard, &QAbstractButton::clicked, band, [r] {
                if (r)
                    r->discardSelected();
            });
            b->addWidget(discard);
            auto* addAll = new AddLeadCardButton(QStringLiteral("resultsAddSelected"), band);
            addAll->setLook(QStringLiteral("person_add"), QStringLiteral("Add Selected"), Qt::white,
                dt::c(tokens::kBrandBlue), std::nullopt, false);
            addAll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            addAll->setFixedWidth(140);
            connect(addAll, &QAbstractButton::clicked, band, [r] {
                if (r)
                    QCoro::connect(r->addSelected(), r.data(), [] {});
            });
            b->addWidget(addAll);
            auto* deselect = new CustomTextButton(
                QStringLiteral("Deselect"),
                [r] {
                    if (r)
                        r->clearSelection();
                },
                band);
            deselect->setObjectName(QStringLiteral("resultsDeselect"));
            deselect->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            b->addWidget(deselect);
            actions = { discard, addAll, deselect };
            column->addWidget(band);
        }
        // The select-all text and the bar follow the choice.
        const auto showChoice = [r, selectAll, chosenText, actions] {
            if (!r || !selectAll || !chosenText)
                return;
            selectAll->setText(r->allSelected() ? QStringLiteral("Deselect All") : QStringLiteral("Select All"));
            // "Select All" and "Deselect All" differ in width, so the layout is told to ask for
            // the size again.
            selectAll->updateGeometry();
            const qsizetype chosen = r->selectedIds.peek().size();
            chosenText->setText(chosen > 0 ? QStringLiteral("%1 selected").arg(chosen)
                                           : QStringLiteral("Tick leads to add or discard them together"));
            dt::setLabelStyle(chosenText, 13, chosen > 0 ? 600 : 400,
                dt::c(chosen > 0 ? tokens::kTextOnSurface : tokens::kSecondaryGrey));
            for (QWidget* w : actions)
                w->setVisible(chosen > 0);
        };
        // The first call fills the texts, which were created empty, and hides the three buttons if
        // nothing is chosen.
        showChoice();
        // The large spinner shows only while nothing has been found. Once leads exist the grid is
        // shown even during a running search, and just the small spinner in the header remains.
        if (runner->isLoading.peek() && leads.isEmpty()) {
            column->addWidget(new CircularProgress(28, dt::c(tokens::kBrandBlue), card), 0, Qt::AlignHCenter);
        } else if (leads.isEmpty()) {
            auto* none = new QVBoxLayout;
            none->addWidget(new MaterialIcon(QStringLiteral("search_off"), 36, dt::c(tokens::kDisabledText), card), 0,
                Qt::AlignHCenter);
            QLabel* text = addLeadText(QStringLiteral("No results found"), 13, 500, tokens::kSecondaryGrey, card);
            text->setObjectName(QStringLiteral("resultsEmpty"));
            none->addWidget(text, 0, Qt::AlignHCenter);
            column->addLayout(none);
        } else {
            auto* grid = new QWidget(card);
            grid->setObjectName(QStringLiteral("resultsGrid"));
            auto* flow = new TileGridLayout(grid, AddLeadCard::kMaxWidth, 12);
            // Cards are made in the order of the runner's list and belong to the grid, so they are
            // deleted together with the old panel.
            for (const LinkedinLeadModel& lead : leads)
                flow->addWidget(new AddLeadCard(lead, runner, grid));
            column->addWidget(grid);
        }
        outer->addWidget(card);
        // The panel follows the run; the cards follow their own ids.
        const auto again = [this](const auto&) {
            QMetaObject::invokeMethod(
                this, [this] { rebuildResults(); }, Qt::QueuedConnection);
        };
        runner->isLoading.changes(*d->resultsLifetime, again);
        runner->leads.changes(*d->resultsLifetime, again);
        runner->jobStatus.changes(*d->resultsLifetime, again);
        runner->progressPercent.changes(*d->resultsLifetime, again);
        // A changed choice updates only the bar and the select-all text. A rebuild here would
        // recreate every card on each tick.
        runner->selectedIds.changes(*d->resultsLifetime, [showChoice](const auto&) { showChoice(); });
    }
    d->column->replaceWidget(d->results, results);
    // Deletion waits for the event loop, so the old panel is hidden at once to keep it from
    // showing next to the new one.
    d->results->hide();
    d->results->deleteLater();
    // From here on the next rebuild takes this panel as the one to replace, so the pointer has to
    // move after the old widget is dealt with.
    d->results = results;
    results->show();
}
