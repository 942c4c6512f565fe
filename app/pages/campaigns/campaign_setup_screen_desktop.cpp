/*
 * Builds the page where a new campaign is set up in four steps, each a card that opens a drawer,
 * followed by Submit. The drawers edit their own copies of the values and write to the shared
 * AddEditCampaignController on Save. The controller's notifiers then run Private::update(), which
 * redraws the cards, unlocks the next step and decides whether Submit may be pressed. The steps
 * open in order: basic details, recipients, template, frequency. Since fetching and saving are
 * coroutines, the page and the controller are held through QPointer and tested again after each
 * wait.
 */
#include "pages/campaigns/campaign_setup_screen_desktop.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/save_drawer_form.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/campaigns/add_edit_campaign_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/campaigns/add_campaign_screen_desktop.h"
#include "pages/campaigns/campaign_time_span.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

// Matches without regard to case and falls back to the unit in lower case, so "Minutes" gives
// "minutes" and a unit outside the table, such as "DAYS", still gives "days".
QString campaign_setup::unitLabel(const QString& unit)
{
    const QString u = unit.toUpper();
    return valueFor(u,
        { { u"SECONDS", QStringLiteral("seconds") }, { u"MINUTES", QStringLiteral("minutes") },
            { u"HOURS", QStringLiteral("hours") } },
        unit.toLower());
}

// True for two whole numbers with 0 < start < end, spaces around them ignored. " 5 " and "10"
// pass; "5" and "5", "0" and "10", an empty text or a number too large for int do not. The
// frequency drawer uses it both to enable Save and to check again when Save is pressed.
bool campaign_setup::validRange(const QString& start, const QString& end)
{
    bool okStart = false, okEnd = false;
    const int s = start.trimmed().toInt(&okStart);
    const int e = end.trimmed().toInt(&okEnd);
    return okStart && okEnd && s > 0 && s < e;
}

namespace {

// Gives the date part alone, or a dash when none is set, so a card summary can be put together
// without testing each date.
QString campaignSetupDay(const std::optional<QDateTime>& d)
{
    return d ? d->date().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("—");
}

// One step: a round badge (a check mark once done), the title and the
// summary, the border telling done, current or neither.
class CampaignSectionCard : public QAbstractButton {
public:
    CampaignSectionCard(const QString& icon, const QString& title, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(icon)
    {
        setText(title);
        // At this height the 40 pixel badge sits 18 pixels from the top (76 / 2 - 20), the same as
        // its distance from the left edge.
        setFixedHeight(76);
        setCursor(Qt::PointingHandCursor);
        // Enabled and disabled cards are painted with the same colours, so this effect is what
        // makes a locked step look locked. The widget owns the effect once it is set.
        m_fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_fade);
    }
    // Takes the whole state of the card in one call from Private::update(). Disabling the button
    // is what keeps a locked step from being clicked; openStep() tests the same flag again.
    void setState(const QString& summary, bool current, bool done, bool unlocked)
    {
        m_summary = summary;
        m_current = current;
        m_done = done;
        setEnabled(unlocked);
        m_fade->setOpacity(unlocked ? 1.0 : 0.55);
        setCursor(unlocked ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The summary and the two flags are plain members that paintEvent() reads, so changing
        // them needs an explicit repaint.
        update();
    }
    QString summary() const { return m_summary; }
    bool isDone() const { return m_done; }
    bool isCurrent() const { return m_current; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Done is tested before current, so a card that was given both flags would get the green
        // border.
        const tokens::Colour border
            = m_done ? tokens::kPositiveGreen : (m_current ? tokens::kBrandBlue : tokens::kBorderGrey);
        const double width = m_current ? 1.5 : 1;
        p.setPen(QPen(QColor::fromRgba(border), width));
        p.setBrush(Qt::white);
        // The outline is drawn centred on the rectangle's edge. Moving the edge in by half the pen
        // width, 0.75 for the 1.5 pen, keeps the whole stroke inside the widget instead of having
        // its outer half cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 10, 10);
        const QRectF badge(18, height() / 2.0 - 20, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(m_done ? dt::withAlpha(tokens::kPositiveGreen, 0.10) : QColor::fromRgba(tokens::kQuietFill));
        p.drawEllipse(badge);
        icons::paint(p, badge.adjusted(10, 10, -10, -10), m_done ? QStringLiteral("check") : m_icon,
            m_done ? QColor::fromRgba(tokens::kPositiveGreen) : dt::c(tokens::kTextOnSurface));
        // The badge ends at 18 + 40 = 58, so a left edge of 74 leaves 16 pixels between badge and
        // text. Title and summary share this rectangle, one aligned to its top and the other to
        // its bottom.
        const QRect text = rect().adjusted(74, 16, -16, -16);
        p.setFont(dt::font(15, 700));
        p.setPen(dt::c(tokens::kTextOnSurface));
        p.drawText(text, Qt::AlignTop | Qt::AlignLeft, this->text());
        const QFont small = dt::font(12, 400);
        p.setFont(small);
        // Blue marks a summary that still asks for something, grey body text one that shows a
        // stored value. Locked cards use blue as well, dimmed by the opacity effect.
        p.setPen(QColor::fromRgba(m_done && !m_current ? tokens::kTextBody : tokens::kBrandBlue));
        p.drawText(text, Qt::AlignBottom | Qt::AlignLeft,
            shown_text::elided(QFontMetrics(small), m_summary, Qt::ElideRight, text.width()));
    }

private:
    QString m_icon;
    QString m_summary;
    bool m_current = false;
    bool m_done = false;
    QGraphicsOpacityEffect* m_fade = nullptr;
};

// A saved list or a template in a drawer's list: a radio mark, the name and
// a grey line below it.
class CampaignChoiceRow : public QAbstractButton {
public:
    CampaignChoiceRow(const QString& name, const QString& detail, QWidget* parent)
        : QAbstractButton(parent)
        , m_detail(detail)
    {
        setText(name);
        setCheckable(true);
        // The owning list keeps the choice single itself in its click handler, which also has to
        // handle a second click on the chosen row.
        setAutoExclusive(false);
        setCursor(Qt::PointingHandCursor);
        // A row without a detail has just the name to show and is made lower; paintEvent() skips
        // the second text under the same condition.
        setFixedHeight(detail.isEmpty() ? 48 : 64);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        const double width = on ? 1.5 : 1;
        p.setPen(QPen(on ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kBorderGrey), width));
        p.setBrush(on ? dt::withAlpha(tokens::kBrandBlue, 0.06) : QColor(Qt::white));
        p.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 8, 8);
        const QRectF radio(14, 15, 18, 18);
        p.setPen(QPen(on ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kSecondaryGrey), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(radio);
        // The dot is the 18 pixel ring's rectangle moved in by 4 on each side, so 10 pixels wide.
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(dt::c(tokens::kBrandBlue));
            p.drawEllipse(radio.adjusted(4, 4, -4, -4));
        }
        const QRect text = rect().adjusted(44, 14, -14, -10);
        const QFont name = dt::font(13, 600);
        p.setFont(name);
        p.setPen(dt::c(tokens::kTextOnSurface));
        p.drawText(text, Qt::AlignTop | Qt::AlignLeft,
            shown_text::elided(QFontMetrics(name), this->text(), Qt::ElideRight, text.width()));
        if (!m_detail.isEmpty()) {
            const QFont small = dt::font(11, 400);
            p.setFont(small);
            p.setPen(dt::c(tokens::kSecondaryGrey));
            p.drawText(text.adjusted(0, 22, 0, 0), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                shown_text::elided(QFontMetrics(small), m_detail, Qt::ElideRight, text.width() * 2));
        }
    }

private:
    QString m_detail;
};

// A drawer of rows to choose one from, rebuilt while its items load.
class CampaignChoiceList : public QWidget {
public:
    // The id identifies the row and is what the choice callback receives, so it must be unique
    // within one list. An empty detail gives a row with the name alone.
    struct Item {
        qint64 id;
        QString name;
        QString detail;
    };
    // The chosen id is the list's own copy and may be empty, in which case no row starts checked.
    // Later choices are reported through onChosen, and the caller keeps its own record of them.
    CampaignChoiceList(
        QString emptyText, std::optional<qint64> chosen, std::function<void(qint64)> onChosen, QWidget* parent)
        : QWidget(parent)
        , m_empty(std::move(emptyText))
        , m_chosen(chosen)
        , m_onChosen(std::move(onChosen))
    {
        // The rows stack in the drawer's own scrolling column, which runs
        // to the drawer's foot: no box of their own ends short of it.
        m_inner = this;
        m_column = box::column(this, QMargins(12, 12, 12, 12), 8);
    }
    // Replaces the whole content, and may be called any number of times. The choice is kept in
    // m_chosen and not in the rows, so it survives a rebuild, even one that shows "Loading…" in
    // between.
    void fill(bool loading, const QList<Item>& items)
    {
        // takeAt() hands the layout item over, so it has to be deleted here, while the widget in
        // it belongs to its parent and is deleted separately. The stretch at the end is an item
        // without a widget.
        while (QLayoutItem* item = m_column->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        // The old rows are about to be deleted, and the click handler walks this map, so it must
        // not keep pointers to them.
        m_rows.clear();
        // Loading comes first: while it lasts the notice is shown even if there are items already.
        // The empty text appears once loading is over and there is still nothing to list.
        if (loading || items.isEmpty()) {
            auto* notice
                = dt::label(loading ? QStringLiteral("Loading…") : m_empty, 13, 500, tokens::kSecondaryGrey, m_inner);
            notice->setAlignment(Qt::AlignCenter);
            notice->setContentsMargins(24, 24, 24, 24);
            m_column->addWidget(notice);
            m_column->addStretch(1);
            return;
        }
        for (const Item& item : items) {
            auto* row = new CampaignChoiceRow(item.name, item.detail, m_inner);
            // An empty optional equals no id, so without a choice each row stays unchecked.
            row->setChecked(m_chosen == item.id);
            // Copied because the handler runs long after the loop and the caller's item list are
            // gone.
            const qint64 id = item.id;
            QObject::connect(row, &QAbstractButton::clicked, this, [this, id] {
                m_chosen = id;
                // A click toggles a checkable button before clicked is emitted, so pressing the
                // chosen row again has just unchecked it. Setting each row from its id checks it
                // again and clears the others.
                for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
                    it.value()->setChecked(it.key() == id);
                if (m_onChosen)
                    m_onChosen(id);
            });
            m_rows.insert(id, row);
            m_column->addWidget(row);
        }
        // Takes up the spare height, so that a few rows stay at the top instead of spreading over
        // the drawer.
        m_column->addStretch(1);
    }

private:
    QString m_empty;
    std::optional<qint64> m_chosen;
    std::function<void(qint64)> m_onChosen;
    QWidget* m_inner = nullptr;
    QVBoxLayout* m_column = nullptr;
    QMap<qint64, CampaignChoiceRow*> m_rows;
};

// What a drawer edits, owned by the drawer: its copies of the values and
// the subscriptions that last as long as it does.
class CampaignDrawerState : public QObject {
public:
    explicit CampaignDrawerState(QObject* parent)
        : QObject(parent)
    {
        // campaignDrawerStateOf() finds the object by this name, so the two strings must stay the
        // same.
        setObjectName(QStringLiteral("campaignDrawerState"));
    }
    // The two texts serve different drawers: name and description in basic details, start and end
    // of the range in frequency. The dates belong to the first of these, the unit to the second,
    // and the chosen id to the list and template drawers.
    TextEditingController first;
    TextEditingController second;
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    QString unit;
    std::optional<qint64> chosen;
    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime { this };
};

// Looks among the form's direct children and gives null when there is none. The class has no
// Q_OBJECT macro, so the search goes by object name, and the static cast is right only as long as
// no other direct child uses that name.
CampaignDrawerState* campaignDrawerStateOf(QObject* form)
{
    return static_cast<CampaignDrawerState*>(
        form->findChild<QObject*>(QStringLiteral("campaignDrawerState"), Qt::FindDirectChildrenOnly));
}

void campaignSetSaveEnabled(EditDrawerForm* form, bool enabled)
{
    form->header()->saveButton()->setEnabled(enabled);
}

// Builds the drawer for name, description and the two dates. The fields work on a
// CampaignDrawerState filled from the controller, so closing the drawer without Save leaves the
// campaign's values as they were. Save needs both texts to hold more than spaces and both dates to
// be set.
QWidget* basicDetailsDrawer(AddEditCampaignController* ctrl)
{
    QPointer<AddEditCampaignController> c(ctrl);
    CampaignDrawerState* state = nullptr;
    auto canSave = [](const CampaignDrawerState* st) {
        return !st->first.text().trimmed().isEmpty() && !st->second.text().trimmed().isEmpty() && st->start && st->end;
    };
    // This callback is made before the state object exists, because the state needs the form as
    // its parent. It therefore looks the state up from the form when Save is pressed.
    EditDrawerForm* form = saveDrawerForm(QStringLiteral("Basic Details"), [c, canSave](EditDrawerForm* f) {
        auto* st = campaignDrawerStateOf(f);
        // The controller can be replaced while a drawer is still open, so it is tested on each
        // save together with the values.
        if (!c || !st || !canSave(st))
            return;
        c->saveBasicDetails(st->first.text().trimmed(), st->second.text().trimmed(), st->start, st->end);
        closeDesktopEditDrawer(f);
    });
    form->setObjectName(QStringLiteral("campaignBasicDetailsDrawer"));
    state = new CampaignDrawerState(form);
    state->first.setText(ctrl->campaignName.peek());
    state->second.setText(ctrl->description.peek());
    state->start = ctrl->startDateTime.peek();
    state->end = ctrl->endDateTime.peek();
    // Raw pointers are enough here: the state is a child of the form, and the text connections
    // below use the form as context, so they end with it.
    auto refresh = [form, state, canSave] { campaignSetSaveEnabled(form, canSave(state)); };
    auto* name = new DrawerTextField({ &state->first, QStringLiteral("eg: Summer Outreach") }, form);
    name->setObjectName(QStringLiteral("campaignNameField"));
    form->addField(QStringLiteral("Campaign Name"), true, name);
    DrawerTextField::Options descOptions { &state->second, QStringLiteral("What is this campaign for?") };
    descOptions.maxLines = 3;
    auto* desc = new DrawerTextField(descOptions, form);
    desc->setObjectName(QStringLiteral("campaignDescriptionField"));
    form->addField(QStringLiteral("Description"), true, desc);
    QObject::connect(&state->first, &TextEditingController::textChanged, form, refresh);
    QObject::connect(&state->second, &TextEditingController::textChanged, form, refresh);
    for (const bool isStart : { true, false }) {
        const std::optional<QDateTime>& value = isStart ? state->start : state->end;
        // The options, with the callback in them, must be complete before the field can be built,
        // yet the callback has to update that field. The shared holder bridges this: it is empty
        // while the options are filled in and gets the field right after its construction.
        auto holder = std::make_shared<QPointer<DrawerDateField>>();
        DrawerDateField::Options o;
        o.valueText = value ? value->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
        o.hint = isStart ? QStringLiteral("Pick start date") : QStringLiteral("Pick end date");
        o.initialDate = value ? value->date() : app_clock::today();
        o.firstDate = QDate(2000, 1, 1);
        o.lastDate = QDate(2100, 1, 1);
        // Stores the picked day as midnight local time, for the end date too, so picking
        // 2030-05-10 gives 2030-05-10 00:00. The field's text and the day its picker starts from
        // are then brought in line.
        o.onPicked = [state, isStart, holder, refresh](const QDate& day) {
            (isStart ? state->start : state->end) = QDateTime(day, QTime(0, 0));
            if (*holder) {
                (*holder)->setValueText(day.toString(QStringLiteral("yyyy-MM-dd")));
                (*holder)->setInitialDate(day);
            }
            // Picking a date changes neither text controller, so Save has to be updated from here.
            refresh();
        };
        auto* field = new DrawerDateField(o, form);
        field->setObjectName(isStart ? QStringLiteral("campaignStartField") : QStringLiteral("campaignEndField"));
        *holder = field;
        form->addField(isStart ? QStringLiteral("Start Date") : QStringLiteral("End Date"), true, field);
    }
    // Sets Save for the values the drawer opens with: disabled for a new campaign, enabled when a
    // finished step is opened again.
    refresh();
    return form;
}

// Builds the drawer for either a template or a recipient list, as the flag says. The state records
// just the chosen id; on Save that id is looked up in the controller's current list and the whole
// matching record is handed to the controller.
QWidget* choiceDrawer(AddEditCampaignController* ctrl, bool templates)
{
    QPointer<AddEditCampaignController> c(ctrl);
    EditDrawerForm* form
        = saveDrawerForm(templates ? QStringLiteral("Select Template") : QStringLiteral("Select Recipient List"),
            [c, templates](EditDrawerForm* f) {
                auto* st = campaignDrawerStateOf(f);
                if (!c || !st || !st->chosen)
                    return;
                if (templates) {
                    for (const Template& t : c->templates.peek())
                        if (t.id == *st->chosen) {
                            c->saveTemplate(t);
                            break;
                        }
                } else {
                    for (const ContactList& l : c->contactLists.peek())
                        if (l.id == *st->chosen) {
                            c->saveRecipients(l);
                            break;
                        }
                }
                closeDesktopEditDrawer(f);
            });
    form->setObjectName(
        templates ? QStringLiteral("campaignTemplateDrawer") : QStringLiteral("campaignRecipientsDrawer"));
    auto* state = new CampaignDrawerState(form);
    // Opening a finished step again starts with its earlier choice marked, which also lets Save be
    // pressed at once.
    if (templates && ctrl->selectedTemplate.peek())
        state->chosen = ctrl->selectedTemplate.peek()->id;
    if (!templates && ctrl->selectedList.peek())
        state->chosen = ctrl->selectedList.peek()->id;
    auto* list = new CampaignChoiceList(
        templates ? QStringLiteral("No templates available") : QStringLiteral("No contact lists available"),
        state->chosen,
        [state, form](qint64 id) {
            state->chosen = id;
            campaignSetSaveEnabled(form, true);
        },
        form);
    list->setObjectName(QStringLiteral("campaignChoiceList"));
    form->addWidget(list);
    // Turns the controller's records into rows, and runs again whenever the records or their
    // loading flag change. The controller may be gone by then, so it is tested first.
    auto rebuild = [c, list, templates] {
        if (!c)
            return;
        QList<CampaignChoiceList::Item> items;
        if (templates) {
            for (const Template& t : c->templates.peek()) {
                // The preview is the subject, or the body when the subject is missing or empty.
                // simplified() then turns line breaks and runs of spaces into single spaces, so
                // that a body of many lines reads as one text.
                const QString preview = t.templateSubject && !t.templateSubject->isEmpty()
                    ? *t.templateSubject
                    : t.templateBody.value_or(QString());
                items.append({ t.id, t.templateName, preview.simplified() });
            }
            list->fill(c->isLoadingTemplates.peek(), items);
        } else {
            for (const ContactList& l : c->contactLists.peek())
                items.append({ l.id, l.listName,
                    QString::number(l.recordCount)
                        + (l.recordCount == 1 ? QStringLiteral(" contact") : QStringLiteral(" contacts")) });
            list->fill(c->isLoadingLists.peek(), items);
        }
    };
    // Records and loading flag are separate values and either can change alone, so both are
    // watched. The subscriptions hang on the state's lifetime and end with the drawer.
    if (templates) {
        core::onChange(ctrl->templates.notifier(), state->lifetime, rebuild);
        core::onChange(ctrl->isLoadingTemplates.notifier(), state->lifetime, rebuild);
    } else {
        core::onChange(ctrl->contactLists.notifier(), state->lifetime, rebuild);
        core::onChange(ctrl->isLoadingLists.notifier(), state->lifetime, rebuild);
    }
    // openStep() may have fetched the records before this drawer was built, so the rows are filled
    // now instead of waiting for a change.
    rebuild();
    campaignSetSaveEnabled(form, state->chosen.has_value());
    return form;
}

// Builds the drawer for the unit and the range of numbers. Save follows validRange(), while the
// validators below put the reason for a refusal at the field concerned.
QWidget* frequencyDrawer(AddEditCampaignController* ctrl)
{
    QPointer<AddEditCampaignController> c(ctrl);
    EditDrawerForm* form = saveDrawerForm(QStringLiteral("Time Span"), [c](EditDrawerForm* f) {
        auto* st = campaignDrawerStateOf(f);
        if (!c || !st || !campaign_setup::validRange(st->first.text(), st->second.text()))
            return;
        // validRange() has just accepted both texts, trimmed in the same way, so these conversions
        // cannot fail.
        c->saveFrequency(st->unit, st->first.text().trimmed().toInt(), st->second.text().trimmed().toInt());
        closeDesktopEditDrawer(f);
    });
    form->setObjectName(QStringLiteral("campaignFrequencyDrawer"));
    auto* state = new CampaignDrawerState(form);
    // A campaign without a unit starts with seconds, so that there is one to save even if the user
    // leaves that field alone.
    state->unit = ctrl->spanUnit.peek().isEmpty() ? QStringLiteral("SECONDS") : ctrl->spanUnit.peek();
    state->first.setText(QString::number(ctrl->spanStart.peek()));
    state->second.setText(QString::number(ctrl->spanEnd.peek()));
    // Save waits for 0 < start < end; the field that stops it says why.
    const auto positive = [](const QString& text) -> std::optional<QString> {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (!ok || n <= 0)
            return QStringLiteral("Enter a positive number");
        return std::nullopt;
    };
    // The object names given here are the ones refresh looks up below, so a renamed field has to
    // be changed in both places. The two validators are for the start and the end of the range, in
    // that order.
    campaign_time_span::FieldNames names { QStringLiteral("campaignUnitField"),
        QStringLiteral("campaignStartRangeField"), QStringLiteral("campaignEndRangeField"), positive,
        [state, positive](const QString& end) -> std::optional<QString> {
            // The end must be a positive number before it is compared. With start 10, an end of 10
            // gives "Must be greater than start"; with an empty start, an end of 5 gives no
            // message, because the start field reports that itself.
            if (auto why = positive(end))
                return why;
            bool ok = false;
            const int start = state->first.text().trimmed().toInt(&ok);
            if (ok && start > 0 && end.trimmed().toInt() <= start)
                return QStringLiteral("Must be greater than start");
            return std::nullopt;
        } };
    // The fields get the addresses of the state's members and edit them in place, so the state
    // must live as long as the form, which being its child ensures.
    campaign_time_span::addDrawerFields(form, &state->unit, &state->first, &state->second, names);
    // Both fields are validated whichever one changed, since the end's message depends on the
    // start: raising start from 5 to 20 makes an end of 10 wrong without anyone touching it.
    auto refresh = [form, state] {
        for (const char* name : { "campaignStartRangeField", "campaignEndRangeField" })
            if (auto* field = form->findChild<DrawerTextField*>(QString::fromLatin1(name)))
                field->validate();
        campaignSetSaveEnabled(form, campaign_setup::validRange(state->first.text(), state->second.text()));
    };
    QObject::connect(&state->first, &TextEditingController::textChanged, form, refresh);
    QObject::connect(&state->second, &TextEditingController::textChanged, form, refresh);
    refresh();
    return form;
}

} // namespace

struct CampaignSetupScreenDesktop::Private {
    CampaignSetupScreenDesktop* q = nullptr;
    // Borrowed: the service locator owns the controller.
    AddEditCampaignController* ctrl = nullptr;
    CampaignSectionCard* cards[4] = {};
    DtPrimaryButton* submit = nullptr;
    QAbstractButton* cancel = nullptr;

    // Recomputes all cards and the Submit button from the controller. A step unlocks when the ones
    // before it are done and stays unlocked after that, so it can be edited again. With just the
    // basic details done, card 0 is done, card 1 is current, and cards 2 and 3 are locked.
    void update()
    {
        const bool basic = ctrl->isBasicDetailsDone.peek();
        const bool recipients = ctrl->isRecipientsDone.peek();
        const bool templ = ctrl->isTemplateDone.peek();
        const bool frequency = ctrl->isFrequencyDone.peek();
        const auto& list = ctrl->selectedList.peek();
        const auto& t = ctrl->selectedTemplate.peek();
        cards[0]->setState(basic
                ? ctrl->campaignName.peek() + QStringLiteral(" • ") + campaignSetupDay(ctrl->startDateTime.peek())
                    + QStringLiteral(" → ") + campaignSetupDay(ctrl->endDateTime.peek())
                : QStringLiteral("Add campaign name, description, start and end date."),
            !basic, basic, true);
        // The done flag and the selected list are separate values that can change one after the
        // other, each running this method. Testing both keeps a flag without a list from being
        // dereferenced; the template card below does the same.
        cards[1]->setState(recipients && list ? list->listName + QStringLiteral(" • ")
                    + QString::number(list->recordCount) + QStringLiteral(" contacts")
                                              : QStringLiteral("Select List"),
            basic && !recipients, recipients, basic);
        cards[2]->setState(templ && t ? t->templateName : QStringLiteral("Select template for this campaign"),
            recipients && !templ, templ, basic && recipients);
        // A range from 5 to 10 in SECONDS reads "5 – 10 seconds".
        cards[3]->setState(frequency ? QStringLiteral("%1 – %2 %3")
                                           .arg(ctrl->spanStart.peek())
                                           .arg(ctrl->spanEnd.peek())
                                           .arg(campaign_setup::unitLabel(ctrl->spanUnit.peek()))
                                     : QStringLiteral("Set frequency of each message sent"),
            templ && !frequency, frequency, basic && recipients && templ);
        const bool all = basic && recipients && templ && frequency;
        // Disabled while a save runs, so a second click cannot start another. submit() relies on
        // this one flag for both conditions.
        submit->setEnabled(all && !ctrl->isSaving.peek());
        submit->setText(ctrl->isSaving.peek() ? QStringLiteral("Saving…") : QStringLiteral("Submit"));
    }

    // Leaves the page through the desktop shell's own page stack when there is one with a page to
    // go back to, and otherwise through the application's navigator.
    void close()
    {
        auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
        if (nav && nav->canPop())
            nav->pop();
        else
            core::Navigator::instance().back();
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

CampaignSetupScreenDesktop::CampaignSetupScreenDesktop(const QString& type, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    setObjectName(QStringLiteral("campaignSetupScreenDesktop"));
    // A fresh setup each time: what an earlier, unfinished page set is gone.
    auto& locator = core::ServiceLocator::instance();
    locator.remove<AddEditCampaignController>({}, true);
    // The locator takes ownership and returns the plain pointer the page works with. Removing the
    // former controller also turns the QPointers of a drawer left over from an earlier setup to
    // null.
    d->ctrl = locator.put(std::make_unique<AddEditCampaignController>());
    d->ctrl->editingCampaignId = std::nullopt;
    d->ctrl->campaignType = type;

    auto* outer = box::column(this, QMargins(24, 20, 24, 24));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* card = new QWidget(scroll);
    card->setObjectName(QStringLiteral("campaignSetupCard"));
    card->setStyleSheet(
        QStringLiteral("#campaignSetupCard { background: white; border: 1px solid %1; border-radius: 8px; }")
            .arg(tokens::css(tokens::kBorderGrey)));
    auto* col = box::column(card, QMargins(32, 24, 32, 24), 14);
    auto* badge = new MaterialIcon(QStringLiteral("campaign"), 40, dt::c(tokens::kBrandBlue), card);
    col->addWidget(badge, 0, Qt::AlignHCenter);
    col->addWidget(
        dt::label(QStringLiteral("Campaign Setup"), 20, 700, tokens::kTextOnSurface, card), 0, Qt::AlignHCenter);
    col->addWidget(dt::label(QStringLiteral("Fill all the details in order make this campaign live"), 13, 400,
                       tokens::kSecondaryGrey, card),
        0, Qt::AlignHCenter);
    const QString icons[] = { QStringLiteral("description"), QStringLiteral("person_outline"),
        QStringLiteral("campaign"), QStringLiteral("schedule") };
    const QString titles[] = { QStringLiteral("Basic Details"), QStringLiteral("Recipients"),
        QStringLiteral("Template"), QStringLiteral("Frequency") };
    // The click handlers start coroutines and may close the page, so they reach it through a
    // guarded pointer.
    QPointer<CampaignSetupScreenDesktop> guard(this);
    for (int i = 0; i < 4; ++i) {
        d->cards[i] = new CampaignSectionCard(icons[i], titles[i], card);
        d->cards[i]->setObjectName(QStringLiteral("campaignStep%1").arg(i));
        // The card's index is also the step number openStep() expects, so icons, titles and the
        // switch there must keep the same order. Nothing follows the finished coroutine, hence the
        // empty callback.
        QObject::connect(d->cards[i], &QAbstractButton::clicked, this, [guard, i] {
            if (guard)
                QCoro::connect(guard->openStep(i), guard.data(), [] {});
        });
        col->addWidget(d->cards[i]);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = new DtSecondaryButton(
        QString(), QStringLiteral("Cancel"),
        [guard] {
            if (guard)
                guard->d->close();
        },
        40, card);
    cancel->setObjectName(QStringLiteral("campaignSetupCancel"));
    d->cancel = cancel;
    d->submit = new DtPrimaryButton(
        QString(), QStringLiteral("Submit"),
        [guard] {
            if (guard)
                QCoro::connect(guard->submit(), guard.data(), [] {});
        },
        40, card);
    d->submit->setObjectName(QStringLiteral("campaignSetupSubmit"));
    // Both buttons expand and have the same stretch below, so they share the row evenly. The casts
    // give the braced list a single element type, which the loop needs.
    for (QWidget* b : { static_cast<QWidget*>(cancel), static_cast<QWidget*>(d->submit) })
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(d->submit, 1);
    col->addLayout(buttons);
    col->addStretch(1);
    scroll->setWidget(card);
    outer->addWidget(scroll);

    auto refresh = [this] { d->update(); };
    AddEditCampaignController* c = d->ctrl;
    // These are all the values update() reads. One that is newly read there needs its notifier
    // added here, or the cards keep showing the old value until something else changes.
    for (const core::RxNotifier* n :
        { c->isBasicDetailsDone.notifier(), c->isRecipientsDone.notifier(), c->isTemplateDone.notifier(),
            c->isFrequencyDone.notifier(), c->isSaving.notifier(), c->selectedList.notifier(),
            c->selectedTemplate.notifier(), c->campaignName.notifier(), c->startDateTime.notifier(),
            c->endDateTime.notifier(), c->spanUnit.notifier(), c->spanStart.notifier(), c->spanEnd.notifier() })
        core::onChange(n, d->lifetime, refresh);
    d->update();
}

// Defined here because unique_ptr needs the complete Private to delete it. The controller is not
// deleted along with it, as it belongs to the locator.
CampaignSetupScreenDesktop::~CampaignSetupScreenDesktop() = default;

AddEditCampaignController* CampaignSetupScreenDesktop::controller() const
{
    return d->ctrl;
}

// Gives null for a step outside 0 to 3.
QAbstractButton* CampaignSetupScreenDesktop::sectionCard(int step) const
{
    return step >= 0 && step < 4 ? d->cards[step] : nullptr;
}

QString CampaignSetupScreenDesktop::cardSummary(int step) const
{
    return step >= 0 && step < 4 ? d->cards[step]->summary() : QString();
}

QAbstractButton* CampaignSetupScreenDesktop::submitButton() const
{
    return d->submit;
}

QAbstractButton* CampaignSetupScreenDesktop::cancelButton() const
{
    return d->cancel;
}

// The scroll area is transparent, so this colour is the ground on which the white card stands.
void CampaignSetupScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

// Opens the drawer of one step and finishes when that drawer is done. The step must be 0 to 3, as
// it indexes the cards directly. Recipients and templates are fetched first if the controller
// holds none, and records from an earlier fetch are used again.
QCoro::Task<> CampaignSetupScreenDesktop::openStep(int step)
{
    QPointer<CampaignSetupScreenDesktop> self(this);
    QPointer<AddEditCampaignController> c(d->ctrl);
    if (!d->cards[step]->isEnabled())
        co_return;
    QWidget* drawer = nullptr;
    switch (step) {
    case 0:
        drawer = basicDetailsDrawer(c);
        break;
    case 1:
        if (c->contactLists.peek().isEmpty())
            co_await c->fetchLists();
        // During the wait the page may have been deleted, the controller replaced, or the user
        // gone to another page, where a drawer would be out of place. The page pointer has to be
        // tested first, since isVisible() needs a living page.
        if (!self || !c || !isVisible())
            co_return;
        drawer = choiceDrawer(c, false);
        break;
    case 2:
        if (c->templates.peek().isEmpty())
            co_await c->fetchTemplates();
        if (!self || !c || !isVisible())
            co_return;
        drawer = choiceDrawer(c, true);
        break;
    default:
        drawer = frequencyDrawer(c);
        break;
    }
    // The result is not used: the drawer's Save callback has already written to the controller,
    // whose notifiers update the cards.
    co_await showDesktopEditDrawerValue(this, drawer);
}

// Saves the campaign and leaves the page if that succeeded. The button's enabled state stands for
// all conditions at once, that the four steps are done and no save is running, so calling this
// directly obeys the same rule as a click.
QCoro::Task<> CampaignSetupScreenDesktop::submit()
{
    QPointer<CampaignSetupScreenDesktop> self(this);
    QPointer<AddEditCampaignController> c(d->ctrl);
    if (!c || !d->submit->isEnabled())
        co_return;
    const bool saved = co_await c->saveCampaign();
    // A refused save keeps the page and every step for another try.
    if (!saved || !self || !c || c->isSaving.peek())
        co_return;
    // Saved: the type page this one was chosen on is done too, and the list
    // under it shows the new campaign.
    auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
    // Without a desktop navigator the stack is empty, indexOf() gives -1 and no chooser is found,
    // so the page closes in the ordinary way. That also means nav is not null wherever chooser is
    // set.
    const QList<QWidget*> stack = nav ? nav->stackPages() : QList<QWidget*>();
    const qsizetype at = stack.indexOf(this);
    QWidget* chooser = at > 0 ? stack.at(at - 1) : nullptr;
    // With the stack list, type page, this page, at is 2 and the type page at 1 is the one passed
    // to remove(). If the type page were the lowest one, at would be 1 and just this page would be
    // closed, so that the stack does not lose its bottom page.
    if (chooser && qobject_cast<AddCampaignScreenDesktop*>(chooser) && at > 1)
        nav->remove(chooser);
    else
        d->close();
}

// Each call makes a new page and, through its constructor, replaces the controller in the locator,
// so two setup pages cannot be in use side by side.
QWidget* createCampaignSetupScreenDesktop(const QString& type, QWidget* parent)
{
    return new CampaignSetupScreenDesktop(type, parent);
}
