/*
 * Lets the user pick a time zone in two ways that share the list model but differ in how the
 * choice comes back. The field shows the current label and, on a click, opens a bottom sheet whose
 * result is an id; the callback looks up its label and writes both to the caller's observables,
 * and the field redraws through its label subscription. The drawer function is a coroutine that
 * writes nothing and returns the chosen entry, or nullopt. The sheet lists the zones in table
 * order, the drawer sorts them by label.
 */
#include "common_widgets/time_zone_picker/time_zone_picker_field.h"
#include "utils/shown_text.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/side_drawer/picker_drawer_panel.h"
#include "common_widgets/side_drawer/side_drawer.h"
#include "core/observable.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kSheetRowHeight = 48;
constexpr int kDrawerRowHeight = 48;

// A zone's row: a fill while hovered, then its name in `style()`, elided,
// `inset` from the left and 16 from the right.
class ZoneRowDelegate : public QStyledItemDelegate {
public:
    // The style is a function, not a value, so its colours are looked up again at each paint.
    ZoneRowDelegate(TextStyle (*style)(), int inset)
        : m_style(style)
        , m_inset(inset)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        if (option.state & QStyle::State_MouseOver)
            p->fillRect(option.rect, tokens::color(tokens::kSurfaceMuted));
        const TextStyle style = m_style();
        p->setFont(style.font());
        p->setPen(style.color);
        // A row 300 wide with an inset of 20 leaves 300 - 20 - 16 = 264 for the name, the width at
        // which it is elided.
        const QRect r = option.rect.adjusted(m_inset, 0, -16, 0);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
            shown_text::elided(QFontMetrics(style.font()), index.data().toString(), Qt::ElideRight, r.width()));
        p->restore();
    }

private:
    TextStyle (*m_style)();
    int m_inset;
};

ZoneRowDelegate* sheetRowDelegate()
{
    return new ZoneRowDelegate(
        [] { return AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextOnSurface)); }, 16);
}

ZoneRowDelegate* drawerRowDelegate()
{
    return new ZoneRowDelegate(
        [] {
            TextStyle style;
            style.pixelSize = 13;
            style.color = tokens::color(tokens::kTextOnSurface);
            return style;
        },
        20);
}

// A QListView owns neither its model nor its delegate, so both are made its children here and die
// with it; pass fresh ones for each list. Mouse tracking is what lets rows report hover without a
// pressed button. There is no selection, so callers listen to clicked, and the list takes no
// focus, which leaves the keyboard with the search field.
QListView* zoneList(TimeZoneListModel* model, QAbstractItemDelegate* delegate, QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setObjectName(QStringLiteral("timeZoneList"));
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMouseTracking(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    model->setParent(list);
    list->setModel(model);
    delegate->setParent(list);
    list->setItemDelegate(delegate);
    return list;
}

} // namespace

TimeZonePickerField::TimeZonePickerField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("timeZonePickerField"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 6.5 % of the screen height but at least 40: a height of 800 gives 52, while 600 would give
    // 39 and so gets 40.
    setFixedHeight(std::max(40, qRound(ScreenUtil::size().height() * 0.065)));
    auto* layout = box::row(this, { 0, 0, 0, 0 });
    m_box = new OutlineFrame(this);
    // The frame and its children let the mouse through, so a click on the text or arrow reaches
    // this widget's mouseReleaseEvent.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_box->setBorder(FieldBorder { m_o.borderColor, 1, true });
    m_box->setRadius(m_o.borderRadius);
    m_box->setFill(m_o.backgroundColor);
    layout->addWidget(m_box);
    auto* row = box::row(m_box, { qRound(ScreenUtil::w(12)), 0, qRound(ScreenUtil::w(12)), 0 });
    m_text = new QLabel(m_box);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setObjectName(QStringLiteral("timeZoneText"));
    // The label's width hint is ignored, so a long zone name cannot widen the field.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_text, 1);
    row->addWidget(new MaterialIcon(
        QStringLiteral("keyboard_arrow_down"), qRound(ScreenUtil::sp(19)), tokens::color(tokens::kBrandBlue), m_box));
    if (m_o.zoneLabel)
        m_o.zoneLabel->subscribe(m_lifetime, [this](const QString& label) { refresh(label); });
    else
        refresh(QString());
}

QString TimeZonePickerField::shownText() const
{
    return m_text->text();
}

// An empty label shows the grey prompt in its place. shownText() returns that prompt too, so it
// cannot serve as a test for whether a zone is set.
void TimeZonePickerField::refresh(const QString& label)
{
    const bool empty = label.isEmpty();
    AppTextStyle::text14StyleW400()
        .withColor(tokens::color(empty ? tokens::kSecondaryGrey : tokens::kTextStandard))
        .applyTo(m_text);
    m_text->setText(empty ? QStringLiteral("Select Time Zone") : label);
}

void TimeZonePickerField::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the field and released outside opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openSheet();
    QWidget::mouseReleaseEvent(event);
}

// Returns once the sheet has been started; the choice arrives later in the callback below. The
// handlers may hold the bare model pointer because zoneList makes the model a child of the list,
// which sits in the same content as the search field.
void TimeZonePickerField::openSheet()
{
    auto* content = new QWidget;
    auto* column = box::column(content, { 0, 0, 0, 0 }, qRound(ScreenUtil::h(12)));
    auto* model = new TimeZoneListModel(kTimeZones(), kSheetRowHeight);
    AppTextField::Options so;
    so.hintText = QStringLiteral("Search time zone");
    so.prefixIcon = QStringLiteral("search");
    so.borderRadius = 8;
    so.isDense = true;
    so.contentPadding = QMargins(10, 8, 10, 8);
    // Lower-cased at once, not trimmed: a trailing space stays in the query.
    so.onChanged = [model](const QString& text) { model->setQuery(text.toLower()); };
    auto* search = new AppTextField(std::move(so), content);
    search->setObjectName(QStringLiteral("timeZoneSearch"));
    column->addWidget(search);
    QListView* list = zoneList(model, sheetRowDelegate(), content);
    column->addWidget(list, 1);
    // A row number means something only for the rows listed at the moment of the click, so the id
    // is taken here and leaves the sheet in its place.
    QObject::connect(list, &QListView::clicked, list, [list, model](const QModelIndex& index) {
        if (index.isValid())
            CustomBottomSheet::closeCustom(list, QVariant::fromValue(model->entry(index.row()).id));
    });

    // The observables are held as plain pointers, which cannot tell when their target is gone. The
    // guards on their notifiers, taken before the sheet opens, can.
    QPointer<core::RxNotifier> idAlive(m_o.zoneId ? m_o.zoneId->notifier() : nullptr);
    QPointer<core::RxNotifier> labelAlive(m_o.zoneLabel ? m_o.zoneLabel->notifier() : nullptr);
    auto* zoneId = m_o.zoneId;
    auto* zoneLabel = m_o.zoneLabel;
    auto task = CustomBottomSheet::showCustom(content, m_o.title);
    // The application is the context, not this field, so a choice still reaches the observables if
    // the field is destroyed meanwhile. For that reason the callback must not capture this.
    QCoro::connect(std::move(task), QCoreApplication::instance(),
        [idAlive, labelAlive, zoneId, zoneLabel](const std::optional<QVariant>& chosen) {
            // Closing without a choice keeps the present zone. An id with no known label is
            // dropped as well, so id and label are not left describing different zones.
            if (!chosen)
                return;
            const QString id = chosen->toString();
            const auto label = timeZoneLabelFor(id);
            if (!label)
                return;
            // The observables belong to the caller's controller,
            // which may have gone while the sheet was open.
            if (idAlive && zoneId)
                zoneId->set(id);
            if (labelAlive && zoneLabel)
                zoneLabel->set(*label);
        });
}

QCoro::Task<std::optional<TimeZoneEntry>> showTimeZonePickerDrawer()
{
    if (!OverlayHost::instance())
        co_return std::nullopt;
    // Sorts its own copy. Equal labels keep their table order, and the comparison goes by
    // character code, so capitals come before small letters.
    QList<TimeZoneEntry> sorted = kTimeZones();
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const TimeZoneEntry& a, const TimeZoneEntry& b) { return a.label < b.label; });
    auto* model = new TimeZoneListModel(sorted, kDrawerRowHeight);
    PickerDrawerPanel::Options o;
    o.title = QStringLiteral("Select Time Zone");
    o.searchHint = QStringLiteral("Search time zone\u2026");
    o.model = model;
    o.delegate = drawerRowDelegate();
    o.rowHeight = kDrawerRowHeight;
    // Unlike the sheet's search, this one trims: " Paris " becomes "paris".
    o.onQuery = [model](const QString& q) { model->setQuery(q.trimmed().toLower()); };
    auto* panel = new PickerDrawerPanel(std::move(o));
    QPointer<PickerDrawerPanel> guard(panel);
    QObject::connect(panel->list(), &QAbstractItemView::clicked, panel, [guard, model](const QModelIndex& index) {
        if (!index.isValid() || !guard)
            return;
        // Clicks made while the drawer is already closing are ignored, so the first choice stands.
        if (auto* drawer = SideDrawer::enclosing(guard); drawer && !drawer->isDismissing())
            drawer->dismiss(QVariant::fromValue(model->entry(index.row())));
    });
    SideDrawer* drawer = SideDrawer::open(panel, tokens::kDrawerWidth);
    if (!drawer)
        co_return std::nullopt;
    const std::optional<QVariant> result = co_await drawer->route()->result();
    // The click handler wraps a whole TimeZoneEntry, so the type asked for here has to change
    // together with it.
    co_return routeResultAs<TimeZoneEntry>(result);
}
