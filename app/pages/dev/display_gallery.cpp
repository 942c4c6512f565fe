/*
 * Builds a scrolling page that shows shared display widgets and text formatters on fixed sample
 * input, in two columns of titled sections. createDisplayGallery makes one GalleryState and passes
 * it to the builders whose widgets are bound to an observable or to the refresh controller; the
 * other builders take no input. Bound widgets hold pointers or closures into that state, so it has
 * to outlive them. rowOf, columnOf and section supply the layout around the samples, and sample
 * dates are derived from app_clock.
 */
#include "pages/dev/display_gallery.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/base_extenstions/app_html_view.h"
#include "common_widgets/base_extenstions/text_shorthands.h"
#include "common_widgets/bottom_sheet/google_calendar_connect_sheet.h"
#include "common_widgets/common_kpi_card/common_kpi_card.h"
#include "common_widgets/common_list_item_widget/common_list_item_widget.h"
#include "common_widgets/common_network_avatar_widget/common_network_avatar_widget.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/custom_color_picker/custom_color_picker.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/details_widgets/labeled_value.h"
#include "common_widgets/details_widgets/section_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/link_text/link_text.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/notification_banner/notification_banner.h"
#include "common_widgets/shimmers/desktop_list_shimmer.h"
#include "common_widgets/shimmers/footer_two_line_shimmer.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "common_widgets/text_content_dialog/text_content_dialog.h"
#include "core/observable.h"
#include "pages/email/common_hourly_open_bar_graph.h"
#include "utils/app_clock.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/value_formatters.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Values the sample widgets read and change. Widgets are given addresses of these members, so the
// object must stay in one place while the page exists; it is made once on the heap and never
// copied. `leads` has to start within the slider's range of 10 to 200.
struct GalleryState {
    core::Rx<int> total { 24 };
    core::Rx<int> tab { 0 };
    core::Rx<QString> mode { QStringLiteral("URL") };
    core::Rx<int> common { 1 };
    core::Rx<int> leads { 50 };
    RefreshController refresh;
};

// The body is reparented to the new box by its layout, so callers pass a widget without a parent
// and need not delete it.
QWidget* section(const QString& title, QWidget* body)
{
    auto* box = new QWidget;
    auto* column = box::column(box, QMargins(0, 0, 0, 8), 6);
    column->addWidget(WidgetTextX::textBoldLocal(title, 13));
    column->addWidget(body);
    return box;
}

// The stretch at the end takes the spare width, which keeps the widgets together on the left
// instead of spreading them.
QWidget* rowOf(std::initializer_list<QWidget*> widgets, int spacing = 12)
{
    auto* w = new QWidget;
    auto* row = box::row(w, QMargins(0, 0, 0, 0), spacing);
    for (QWidget* c : widgets)
        row->addWidget(c);
    row->addStretch(1);
    return w;
}

// Unlike rowOf it adds no stretch, so spare height is shared among the widgets. The result has its
// layout installed, which lists() relies on to change the margins.
QWidget* columnOf(std::initializer_list<QWidget*> widgets, int spacing = 6)
{
    auto* w = new QWidget;
    auto* column = box::column(w, QMargins(0, 0, 0, 0), spacing);
    for (QWidget* c : widgets)
        column->addWidget(c);
    return w;
}

QWidget* formatters()
{
    // Taken relative to the application's clock, so the relative time below describes the same
    // three-hour gap whenever the page is opened.
    const QString recent = app_clock::now().addSecs(-3 * 3600).toString(Qt::ISODate);
    // The inputs vary in form on purpose. Revenue gets bare digits, a currency with a word, digits
    // grouped the Indian way (1,50,00,000 is 15 million) and a text whose number is not an amount
    // of money. The dates include one with a UTC suffix late in the evening, where a conversion to
    // local time can change the day.
    const QStringList lines {
        QStringLiteral("Revenue: %1  ·  %2  ·  %3  ·  %4")
            .arg(RevenueFormatter::toFormattedRevenue(QStringLiteral("2500000")),
                RevenueFormatter::toFormattedRevenue(QStringLiteral("USD 2 million")),
                RevenueFormatter::toFormattedRevenue(QStringLiteral("1,50,00,000")),
                RevenueFormatter::toFormattedRevenue(QStringLiteral("Europe office 300"))),
        QStringLiteral("Dates: %1  ·  %2  ·  %3  ·  %4")
            .arg(ReadableDateExtension::toRelativeTime(recent),
                ReadableDateExtension::toReadableDateLabel(QStringLiteral("2024-03-05T10:00:00")),
                ReadableDateExtension::toMonthDayYear(QStringLiteral("2024-03-05T10:00:00")),
                DateFormattingExtension::toFormattedDate(QStringLiteral("2024-03-05T23:30:00Z"))),
        QStringLiteral("Durations: %1  ·  %2  ·  %3  ·  %4  ·  %5")
            .arg(DurationFormattingExtension::formatDuration(0.25), DurationFormattingExtension::formatDuration(5.25),
                DurationFormattingExtension::formatDuration(125), DurationFormattingExtension::formatDuration(3725),
                DoubleExtension::toHHMM(3900)),
        QStringLiteral("Hours and numbers: %1  ·  %2  ·  %3")
            .arg(HourFormatter::toFormattedHour(0), HourFormatter::toFormattedHour(13),
                NumberFormatting::toFormattedNumber(1234567.8915)),
    };
    auto* w = new QWidget;
    auto* column = box::column(w, QMargins(0, 0, 0, 0));
    for (const QString& line : lines)
        column->addWidget(WidgetTextX::textRegular(line, tokens::color(tokens::kTextStandard), { .size = 12 }));
    return w;
}

QWidget* texts()
{
    const QColor grey = tokens::color(tokens::kSecondaryGrey);
    // The options are designated initialisers, so a sample names just what it changes and the
    // other options keep their defaults.
    return columnOf({
        WidgetTextX::textRegular(QStringLiteral("textRegular 12"), grey),
        WidgetTextX::textMedium(QStringLiteral("textMedium 14"), tokens::color(tokens::kBrandBlue), { .size = 14 }),
        WidgetTextX::textSemibold(QStringLiteral("textSemibold 16 (default colour)"), 16),
        WidgetTextX::textBoldLocal(QStringLiteral("textBoldLocal 16"), 16),
        WidgetTextX::textMediumLocalSecondary(QStringLiteral("textMediumLocalSecondary (Poppins)")),
        WidgetTextX::textRegular(
            QStringLiteral("A long text cut with an ellipsis after one line, however much more there is to read"), grey,
            { .maxLines = 1, .overflow = TextOverflow::ellipsis }),
    });
}

QWidget* countsAndChips(GalleryState* s)
{
    // The count is passed as a function that reads `total` when called, not as a finished text. It
    // captures the raw state pointer, so it must not be called after the state is deleted.
    auto* count = new CommonListCountSortWidget(
        [s] { return QString::number(s->total.value()); }, QStringLiteral("Companies"), true, false);
    auto* loading = new ShowingListCount([] { return QStringLiteral("0"); }, QStringLiteral("leads"), false, true);
    auto* chip = new AppFilterChip(QStringLiteral("Stage: Qualified"), [] {});
    auto* longChip
        = new AppFilterChip(QStringLiteral("Industry: Information technology, software and services"), [] {});
    // The cap is there to give the long label less room than it would ask for, beside a chip left
    // at its natural width.
    longChip->setMaximumWidth(220);
    return columnOf({ count, loading, rowOf({ chip, longChip }, 8) });
}

QWidget* cards()
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Captures by reference, which holds because it is called only before this function returns.
    // The fixed height of 84 keeps the three cards level, whatever the length of their texts.
    auto add = [&](QWidget* w, int col) {
        w->setFixedHeight(84);
        layout->addWidget(w, 0, col);
    };
    add(new CommonKpiCard(QStringLiteral("Emails sent"), QStringLiteral("1,284"), QStringLiteral("Last 30 days"),
            tokens::color(tokens::kBrandBlue), QStringLiteral("send")),
        0);
    // A card without the third text, to compare with its neighbours that have one.
    add(new CommonKpiCard(
            QStringLiteral("Open rate"), QStringLiteral("42.5%"), std::nullopt, tokens::color(tokens::kSuccessGreen)),
        1);
    // A long title and a long value, to show how a card copes with more text than its column can
    // hold.
    add(new CommonKpiCard(QStringLiteral("Revenue in the pipeline this quarter"),
            QStringLiteral("₹12,34,56,789.00 across every open deal"), QStringLiteral("Updated hourly"),
            tokens::color(tokens::kWarningOrange), QStringLiteral("payments")),
        2);
    // Placed in the grid directly and not through `add`, so the avatars are not forced to the
    // cards' height.
    auto* avatars = rowOf({ new CommonNetworkAvatarWidget(std::nullopt, QStringLiteral("business"), 48, 8),
        new CommonNetworkAvatarWidget(QString(), QStringLiteral("business"), 32, 6) });
    layout->addWidget(avatars, 0, 3);
    return grid;
}

// Shows ways of binding a selection: the first switcher to an index, the second to the selected
// label, the third to an index of its own. The observables are separate, so a change in one
// switcher does not move another. The tab bar is bound to none of them and its callback is empty.
QWidget* switchers(GalleryState* s)
{
    auto* expand = new TabSwitcher({ QStringLiteral("By run"), QStringLiteral("Timeline") },
        { .selectedIndex = &s->tab, .expand = true, .accentSelected = true });
    expand->setFixedWidth(360);
    // Bound by text, so `mode` has to hold one of the labels exactly as written here; it starts as
    // "URL", the second of the two.
    auto* natural = new TabSwitcher(
        { QStringLiteral("Search"), QStringLiteral("URL") }, { .selectedLabel = &s->mode, .expand = false });
    auto* common = new CommonTabSwitcher({ QStringLiteral("AI Search"), QStringLiteral("ICP Search") }, &s->common,
        nullptr, std::nullopt, true, false, 8);
    common->setFixedWidth(360);
    auto* bar = new AppTabBarCommonWidget({ QStringLiteral("  Dashboard  "), QStringLiteral("  Leads  "),
                                              QStringLiteral("  Templates  "), QStringLiteral("  Settings  ") },
        [](int) {});
    return columnOf({ rowOf({ expand, natural }), common, bar }, 8);
}

// One banner for each of three toast types. The failed one has by far the longest text, to show
// what the banner does with more than a short sentence.
QWidget* banners()
{
    return columnOf({
        new NotificationBanner(QStringLiteral("Maximum upload size is 10 MB."), ToastType::success, 12),
        new NotificationBanner(QStringLiteral("The sheet must be shared with anyone who has the link, or the import "
                                              "cannot read it. Share it, then paste the link again."),
            ToastType::failed, 12),
        new NotificationBanner(QStringLiteral("Runs pause while the agent is disconnected."), ToastType::warning, 12),
    });
}

// LinkText is given the text and nothing about its kind, so the samples cover an e-mail address, a
// phone number, a bare domain and a text of spaces only.
QWidget* links()
{
    return columnOf({
        new LinkText(QStringLiteral("maria.lindqvist@northwind.example")),
        new LinkText(QStringLiteral("+1 (415) 555-0134")),
        new LinkText(QStringLiteral("northwind.example")),
        new LinkText(QStringLiteral("   ")),
    });
}

QWidget* html()
{
    auto* rendered = new AppHtmlView(QStringLiteral("<p><b>Follow-up</b> after the demo: send the <i>pricing</i> "
                                                    "sheet and <a href=\"https://northwind.example\">the deck</a>.</p>"
                                                    "<ul><li>Confirm seats</li><li>Book onboarding</li></ul>"));
    // Mixes template variables with markup, to show how the two are treated together when
    // highlighting is on and no values are supplied.
    auto* raw = new AppHtmlView(QStringLiteral("Hi {{first_name}}, thanks for the call.<br>Your company "
                                               "{{company_name}} is on the {{plan}} plan. <p>kept as written</p>"),
        { .highlightVariables = true });
    // Only `first_name` has a value in the map; `renewal_date` is left out to show a variable that
    // has none next to one that does.
    auto* filled = new AppHtmlView(QStringLiteral("Hi {{first_name}}, your renewal on {{renewal_date}} is ready."),
        { .highlightVariables = true,
            .variables = QMap<QString, QString> { { QStringLiteral("first_name"), QStringLiteral("Maria") } } });
    // The text has to be longer than the limit of 2 lines, or there would be nothing to clamp.
    auto* more = new ClampedTextReadMore(
        QStringLiteral("Northwind Traders supplies specialty foods to independent grocers across the Nordics. "
                       "The team evaluates outreach tools every spring and prefers short, concrete follow-ups. "
                       "Their buying committee includes operations, finance and the regional sales leads, and "
                       "decisions usually take two review rounds."),
        QStringLiteral("About"), 2, AppTextStyle::text14StyleW400());
    return columnOf({ rendered, raw, filled, more }, 10);
}

QWidget* lists()
{
    auto* saved = new CommonListItem({ .title = QStringLiteral("Enterprise prospects Q3"),
        .countText = QStringLiteral("42"),
        .countLabel = QStringLiteral("Companies"),
        .description = QStringLiteral("Accounts over 500 employees in the Nordics"),
        .iconAsset = QStringLiteral("assets/svg/company_list.svg") });
    auto* role = new CommonListItem({ .title = QStringLiteral("Sales Manager"),
        .countText = QStringLiteral("12"),
        .countLabel = QStringLiteral("Permission"),
        .initialsStyle = true,
        .isSelected = true });
    auto* details = columnOf({ new LabeledValue(QStringLiteral("Email"), QStringLiteral("maria@northwind.example")),
                                 new LabeledValue(QStringLiteral("Stage"), QStringLiteral("Qualified"),
                                     tokens::color(tokens::kSuccessGreen)),
                                 new LabeledValue(QStringLiteral("Phone"), QStringLiteral("Not Available")) },
        0);
    // Replaces the zero margins set by columnOf, so that the rows are inset inside the card. This
    // reaches the layout through the widget, so columnOf must keep installing it on the widget it
    // returns.
    details->layout()->setContentsMargins(16, 0, 16, 8);
    auto* card = new SectionCard(QStringLiteral("Basic details"), details, QStringLiteral("Step 1"));
    return columnOf({ saved, role, card }, 8);
}

QWidget* placeholders()
{
    auto* table = new DtListShimmer(3, false);
    // The factor 3 is the row count passed to the constructor above, and the two must change
    // together: 36 + 3 * 56 + 4 gives 208.
    table->setFixedHeight(36 + 3 * 56 + 4);
    auto* footer = new FooterTwoLineShimmer;
    return columnOf({ table, footer }, 10);
}

QWidget* refreshList(GalleryState* s)
{
    auto* list = new QListWidget;
    // A single arg() call replaces both %1 markers, so the first item reads "Lead 1 · Northwind
    // 1".
    for (int i = 1; i <= 6; ++i)
        list->addItem(QStringLiteral("Lead %1 · Northwind %1").arg(i));
    auto* refresh = new AppSmartRefresh(
        list, &s->refresh, true, [] {}, [] {});
    refresh->setFixedHeight(220);
    // Called after the controller has been handed to the widget, so the list is shown in its state
    // of having no more data.
    s->refresh.loadNoData();
    auto* custom = new AppListFooter;
    // This footer stands alone with no refresh controller to drive it, so its status is set by
    // hand.
    custom->setStatus(LoadStatus::failed);
    return columnOf({ refresh, custom });
}

QWidget* graph()
{
    QList<EmailLeadTiming> leads;
    const QDate day = app_clock::today();
    // One pair per hour of the day, from 0 to 23: the number of leads, then how many of them
    // opened. The second number must not exceed the first, as the opened leads are counted out of
    // the first.
    const int pattern[24][2] = { { 1, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 1, 0 }, { 3, 1 }, { 6, 2 },
        { 12, 5 }, { 18, 11 }, { 15, 9 }, { 11, 6 }, { 8, 3 }, { 10, 4 }, { 14, 7 }, { 13, 6 }, { 9, 4 }, { 7, 2 },
        { 5, 2 }, { 4, 1 }, { 3, 1 }, { 2, 1 }, { 1, 0 }, { 1, 0 } };
    // Hour 9 is { 18, 11 }, so it adds 18 leads, of which the first 11 are marked as opened.
    // Minutes advance by 7 and wrap at 60: lead 8 falls on 09:56 and lead 9 on 09:03. An hour with
    // 0 leads adds nothing. The whole table gives 144 leads, 65 of them opened.
    for (int h = 0; h < 24; ++h)
        for (int i = 0; i < pattern[h][0]; ++i)
            leads.append({ i < pattern[h][1],
                QDateTime(day, QTime(h, (i * 7) % 60)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) });
    // The pair comes back with the opens first, while the constructor below takes the sent counts
    // first, so the order has to be turned round.
    const auto [opens, sent] = CommonHourlyOpenBarGraph::buildFromLeads(leads);
    return new CommonHourlyOpenBarGraph(sent, opens, QStringLiteral("Email Open Timing"),
        QStringLiteral("Shows which hours of the day get the most email opens"));
}

} // namespace

// The page is returned without a parent, so the caller has to give it one or delete it.
QWidget* createDisplayGallery()
{
    auto* page = new QScrollArea;
    page->setObjectName(QStringLiteral("displayGallery"));
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    auto* state = new GalleryState;
    // GalleryState is a plain struct, so no parent frees it. QWidget's destructor deletes the
    // child widgets before QObject emits `destroyed`, so the widgets that point into the state are
    // gone by the time it is deleted.
    QObject::connect(page, &QObject::destroyed, [state] { delete state; });

    auto* body = new QWidget;
    dtFillBackground(body, tokens::color(tokens::kWhite));
    auto* columns = box::row(body, QMargins(20, 16, 20, 16), 24);
    // Both columns are attached before they are filled, so a section added later gets `body` as
    // its parent straight away. The equal stretch of 1 gives them the same share of the width.
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    left->addWidget(section(QStringLiteral("Formatters"), formatters()));
    left->addWidget(section(QStringLiteral("Text shorthands"), texts()));
    left->addWidget(section(QStringLiteral("Count line and filter chips"), countsAndChips(state)));
    left->addWidget(section(QStringLiteral("KPI cards and network avatars"), cards()));
    left->addWidget(section(QStringLiteral("Tab switchers and tab bar"), switchers(state)));
    left->addWidget(section(QStringLiteral("Notification banners"), banners()));
    left->addWidget(section(QStringLiteral("Links"), links()));
    left->addWidget(section(QStringLiteral("HTML view, variables and read more"), html()));
    // Takes up the spare height when this column is the shorter one, so its sections stay at the
    // top.
    left->addStretch(1);

    right->addWidget(section(QStringLiteral("Hourly open-rate graph"), graph()));
    right->addWidget(section(QStringLiteral("List items, section card, labelled values"), lists()));
    right->addWidget(section(QStringLiteral("Loading placeholders"), placeholders()));
    right->addWidget(section(QStringLiteral("Pull to refresh and footers"), refreshList(state)));
    // The slider gets the observable itself, with the limits 10 and 200.
    right->addWidget(section(QStringLiteral("Slider"),
        new CommonSliderWidget(QStringLiteral("Max new leads per run"),
            QStringLiteral("How many new leads one run may add at most"), state->leads, 10, 200)));
    right->addStretch(1);

    // The scroll area takes ownership of `body` here. This comes last because QScrollArea expects
    // the widget's layout to be in place before setWidget.
    page->setWidget(body);
    return page;
}
