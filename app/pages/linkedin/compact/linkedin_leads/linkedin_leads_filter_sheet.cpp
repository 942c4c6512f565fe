/*
 * Edits a working draft of the filters and answers it through a coroutine. show() copies the
 * current filters into a shared FilterDraft, the pickers write to that draft, and "Apply" packs it
 * into a LeadsFilterOptions that travels through the frame's dismissal back to the waiting
 * coroutine. The fields are views of the draft: each leaves a redraw closure in a shared list, so
 * a pick or "Clear All" changes the draft first and then runs the whole list. The option tables
 * pair a displayed label with a stored value, and labelOf() goes from value to label.
 */
#include "pages/linkedin/compact/linkedin_leads/linkedin_leads_filter_sheet.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/sheet_result.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace LinkedinLeadsFilterSheet {

namespace {

// Row order is kept and becomes the order the picker lists. Labels within one table must differ,
// because a pick comes back as a label and the first row with that label decides the value.
QList<Option> leadsFilterTable(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    QList<Option> out;
    for (const auto& [label, value] : rows)
        out.append({ QString::fromUtf8(label), QString::fromUtf8(value) });
    return out;
}

// What the sheet holds while it is open.
struct FilterDraft {
    // The whole model is kept because the field shows its agentName, while "Apply" passes on only
    // its id.
    std::optional<LinkedinAccountModel> agent;
    // This and the four below hold the stored value, such as "invite_sent", not the label. An
    // empty optional means the filter is off.
    std::optional<QString> sdrStatus;
    std::optional<QString> source;
    std::optional<QString> hotScore;
    std::optional<QString> commentStatus;
    std::optional<QString> lastContacted;
};

} // namespace

const QList<Option>& sdrStatusOptions()
{
    // Built on the first call and kept until the program ends, so show() can hand a pointer to
    // this list to closures that run much later. A value can't be derived from its label:
    // "Messages" stores "messaged".
    static const QList<Option> options = leadsFilterTable({ { "Captured", "captured" }, { "Enriched", "enriched" },
        { "Warmed", "warmed" }, { "Invite Sent", "invite_sent" }, { "Connected", "connected" },
        { "Chitchat Archived", "chitchat archived" }, { "Messages", "messaged" }, { "Replied", "replied" },
        { "Nurturing", "nurturing" }, { "CTA Sent", "cta sent" }, { "Meeting Booked", "meeting booked" },
        { "Dormant", "dormant" }, { "Disqualified", "disqualified" }, { "Deferred", "deferred" } });
    return options;
}

const QList<Option>& sourceOptions()
{
    static const QList<Option> options = leadsFilterTable({ { "Build Search", "build_search" },
        { "Build Via URL", "build_via_url" }, { "Post Search", "post_search" }, { "Invite Via URL", "invite_via_url" },
        { "Grow Page", "grow_page" }, { "Manual Inbound", "manual_inbound" } });
    return options;
}

const QList<Option>& hotScoreOptions()
{
    // The threshold is only part of the label. Picking "Warm (31+)" stores "warm", so changing the
    // number here changes the text and not the filter.
    static const QList<Option> options
        = leadsFilterTable({ { "Warm (31+)", "warm" }, { "Hot (61+)", "hot" }, { "Handoff (86+)", "handoff" } });
    return options;
}

const QList<Option>& commentStatusOptions()
{
    static const QList<Option> options
        = leadsFilterTable({ { "Posted", "posted" }, { "Pending", "pending" }, { "No Comment", "no_comment" } });
    return options;
}

const QList<Option>& lastContactedOptions()
{
    // "never" is a value like the others: it sets the filter, while having no choice at all leaves
    // lastContacted empty.
    static const QList<Option> options = leadsFilterTable({ { "Last 24 Hours", "24h" }, { "Last 7 Days", "7d" },
        { "Last 30 Days", "30d" }, { "Never Contacted", "never" } });
    return options;
}

// Compares exactly and in list order: "7d" among lastContactedOptions() gives "Last 7 Days". An
// unset value and an unknown one both give nullopt, so the field looks the same for both, yet an
// unknown value stays in the draft and "Apply" passes it on.
std::optional<QString> labelOf(const QList<Option>& options, const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    for (const Option& o : options)
        if (o.second == *value)
            return o.first;
    return std::nullopt;
}

// Both arguments come by value because the coroutine stays suspended while the sheet is open, and
// a reference could dangle by the time it resumes. All widgets and connections are set up before
// the single co_await near the end.
QCoro::Task<std::optional<LeadsFilterOptions>> show(QList<LinkedinAccountModel> agents, LeadsFilterOptions current)
{
    // Shared ownership keeps the draft alive for as long as any closure below holds it, including
    // the callback of a picker that is still open.
    auto draft = std::make_shared<FilterDraft>();
    // The filters carry just an id, so the model is looked up for its name. An id that isn't among
    // the agents leaves the draft without an agent, and "Apply" then answers no agent filter.
    if (current.agentId)
        for (const LinkedinAccountModel& a : agents)
            if (a.id == *current.agentId) {
                draft->agent = a;
                break;
            }
    draft->sdrStatus = current.sdrStatus;
    draft->source = current.source;
    draft->hotScore = current.hotScore;
    draft->commentStatus = current.commentStatus;
    draft->lastContacted = current.lastContacted;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("linkedinLeadsFilterSheet"));
    auto* column = box::column(content, QMargins(0, 8, 0, 0), 0);
    auto* header = box::row(nullptr, QMargins(16, 8, 16, 8), 8);
    header->addWidget(dt::label(QStringLiteral("Filter Leads"), 16, 600, tokens::kTextOnSurface, content), 1);
    auto* clear = styledButton(QStringLiteral("Clear All"), QStringLiteral("filterSheetClear"),
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;padding:0 8px;}")
            .arg(tokens::css(tokens::kSecondaryGrey)),
        content);
    clear->setFont(dt::font(14, 500));
    header->addWidget(clear);
    auto* apply = styledButton(QStringLiteral("Apply"), QStringLiteral("filterSheetApply"),
        QStringLiteral("QPushButton{border:none;border-radius:8px;background:%1;color:white;"
                       "padding:0 18px;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        content);
    apply->setFont(dt::font(14, 600));
    apply->setFixedHeight(34);
    header->addWidget(apply);
    column->addLayout(header);
    column->addWidget(dt::horizontalDivider(content));

    const auto [scroll, fields, list] = scrollColumn(
        QString(), QStringLiteral("filterSheetFields"), QStringLiteral("white"), QMargins(16, 16, 16, 24), 16, content);
    scroll->setWidget(fields);
    // The stretch gives the fields all the height left under the header, which stays put while
    // they scroll.
    column->addWidget(scroll, 1);
    useThinScrollBars(content);

    // Every field redraws from the draft ("Clear All" empties them all).
    auto redraws = std::make_shared<QList<std::function<void()>>>();

    // Adds a labelled field and registers its redraw. `shown` is called now for the first text and
    // again on every redraw, so it has to read the draft each time and not a copy. Capturing by
    // reference works because the lambda itself runs only while the sheet is being built; what it
    // stores for later is captured by value.
    const auto pickerRow = [&](const QString& label, const QString& hint, const QString& name,
                               std::function<std::optional<QString>()> shown, std::function<void()> onTap) {
        auto* box = new QWidget(fields);
        auto* v = box::column(box, QMargins(0, 0, 0, 0), 6);
        v->addWidget(dt::label(label, 13, 500, tokens::kTextOnSurface, box));
        auto* field = new CustomPickerField(shown(), hint, std::nullopt, std::move(onTap), box);
        field->setObjectName(name);
        v->addWidget(field);
        list->addWidget(box);
        // The redraw list can outlive the fields, as picker callbacks hold it too, so a deleted
        // field is skipped.
        QPointer<CustomPickerField> guard(field);
        redraws->append([guard, shown] {
            if (guard)
                guard->setValue(shown());
        });
    };
    // Captures the pointer to the list, not its contents, so the rows added further down are
    // redrawn as well.
    const auto redrawAll = [redraws] {
        for (const auto& fn : *redraws)
            fn();
    };
    // Serves as the context of each picker's task: a pick that arrives after the sheet has been
    // destroyed is dropped.
    QPointer<QWidget> sheet(content);

    if (!agents.isEmpty()) {
        pickerRow(
            QStringLiteral("Agent"), QStringLiteral("Select agent"), QStringLiteral("filterAgent"),
            [draft]() -> std::optional<QString> {
                if (draft->agent)
                    return draft->agent->agentName;
                return std::nullopt;
            },
            [draft, agents, redrawAll, sheet] {
                SingleSheetOptions<LinkedinAccountModel> o;
                o.leadingBuilder = [](const LinkedinAccountModel& a, QWidget* parent) -> QWidget* {
                    CircularCommonWidget::Options avatar;
                    avatar.radius = 14;
                    avatar.name = a.agentName.isEmpty() ? QStringLiteral("?") : a.agentName;
                    avatar.profilePictureUrl = a.agentAvatarUrl;
                    return new CircularCommonWidget(avatar, parent);
                };
                auto task = CustomBottomSheet::showSingle<LinkedinAccountModel>(
                    [](const LinkedinAccountModel& a) { return a.agentName; }, agents, QStringLiteral("Select Agent"),
                    o);
                QCoro::connect(
                    std::move(task), sheet.data(), [draft, redrawAll](const std::optional<LinkedinAccountModel>& a) {
                        // No answer leaves the earlier choice in place. A picker can replace a
                        // choice but not empty it; that takes "Clear All", which empties every
                        // filter.
                        if (!a)
                            return;
                        draft->agent = *a;
                        redrawAll();
                    });
            });
    }
    // Lets the five value filters share one set of closures. `slot` points to the FilterDraft
    // member a row edits, so for "Hot Score" the expression (*draft).*slot is draft->hotScore.
    struct ValueField {
        const char* label;
        const char* hint;
        const char* title;
        const char* name;
        const QList<Option>* options;
        std::optional<QString> FilterDraft::*slot;
    };
    // A further value filter needs more than a row here: also a member in FilterDraft, the copy
    // into the draft at the top of show() and the copy out of it in "Apply".
    const ValueField valueFields[] = {
        { "SDR Status", "Select status", "Select SDR Status", "filterSdrStatus", &sdrStatusOptions(),
            &FilterDraft::sdrStatus },
        { "Source", "Select source", "Select Source", "filterSource", &sourceOptions(), &FilterDraft::source },
        { "Hot Score", "Select hot score", "Select Hot Score", "filterHotScore", &hotScoreOptions(),
            &FilterDraft::hotScore },
        { "Comment Posted", "Select comment status", "Select Comment Status", "filterCommentStatus",
            &commentStatusOptions(), &FilterDraft::commentStatus },
        { "Last Contacted", "Select period", "Select Last Contacted", "filterLastContacted", &lastContactedOptions(),
            &FilterDraft::lastContacted },
    };
    for (const ValueField& vf : valueFields) {
        // The closures run on later taps, after this loop is over, so they take these copies and
        // don't refer to `vf`.
        const QList<Option>* options = vf.options;
        const auto slot = vf.slot;
        const QString title = QString::fromLatin1(vf.title);
        pickerRow(
            QString::fromLatin1(vf.label), QString::fromLatin1(vf.hint), QString::fromLatin1(vf.name),
            [draft, options, slot] { return labelOf(*options, (*draft).*slot); },
            [draft, options, slot, title, redrawAll, sheet] {
                QStringList labels;
                for (const Option& o : *options)
                    labels << o.first;
                auto task = CustomBottomSheet::showSingle<QString>([](const QString& s) { return s; }, labels, title);
                QCoro::connect(std::move(task), sheet.data(),
                    [draft, options, slot, redrawAll](const std::optional<QString>& label) {
                        if (!label)
                            return;
                        // The picker deals in labels, so the pick is turned back into its value
                        // here: "Last 7 Days" stores "7d".
                        for (const Option& o : *options)
                            if (o.first == *label) {
                                (*draft).*slot = o.second;
                                break;
                            }
                        redrawAll();
                    });
            });
    }
    list->addStretch(1);

    // Overwrites the shared draft in place, so every closure sees it empty. The sheet stays open,
    // and the page's filters change only with "Apply".
    QObject::connect(clear, &QPushButton::clicked, content, [draft, redrawAll] {
        *draft = FilterDraft {};
        redrawAll();
    });
    QObject::connect(apply, &QPushButton::clicked, content, [content, draft] {
        LeadsFilterOptions next;
        if (draft->agent)
            next.agentId = draft->agent->id;
        next.sdrStatus = draft->sdrStatus;
        next.source = draft->source;
        next.hotScore = draft->hotScore;
        next.commentStatus = draft->commentStatus;
        next.lastContacted = draft->lastContacted;
        // The frame is looked up on the click because the content has no parent yet when this is
        // connected. Without a frame the click has no effect.
        if (auto* frame = BottomSheetFrame::enclosing(content))
            frame->dismiss(QVariant::fromValue(next));
    });

    BottomSheetOptions options;
    // With a host 800 high the sheet gets 680. Without a host the default height of the options
    // stays.
    if (OverlayHost* host = OverlayHost::instance())
        options.height = int(host->height() * 0.85);
    const std::optional<QVariant> chosen = co_await sheetResult(content, options);
    // The type is checked because value() on a variant of an unrelated type gives a
    // default-constructed LeadsFilterOptions, which the caller would take as a real answer and
    // apply.
    if (!chosen || chosen->metaType() != QMetaType::fromType<LeadsFilterOptions>())
        co_return std::nullopt;
    co_return chosen->value<LeadsFilterOptions>();
}

} // namespace LinkedinLeadsFilterSheet
