/*
 * Builds a searchable country list inside a side drawer and reports the clicked row in two ways:
 * through a callback and as the result of the drawer's route. Both public functions go through
 * openDrawer(), which ties together the model, the delegate that paints its roles and the panel
 * whose search text feeds setQuery(). The callback form ignores the route result; the coroutine
 * form passes no callback and waits for that result instead.
 */
#include "common_widgets/country_picker/country_picker_drawer.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/side_drawer/picker_drawer_panel.h"
#include "common_widgets/side_drawer/side_drawer.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/search_rank.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QListView>
#include <QStyledItemDelegate>

namespace {

// Shared by the delegate, the panel options and the model's size hint, so that the row heights
// agree; change it only here.
constexpr int kRowHeight = 52;

// Paints the flag at the left, the dialling code at the right and the name in what remains between
// them.
class CountryRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), kRowHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        // Only the content is inset by 20; the hover fill below uses the full row.
        const QRect r = option.rect.adjusted(20, 0, -20, 0);
        if (option.state & QStyle::State_MouseOver)
            p->fillRect(option.rect, tokens::color(tokens::kSurfaceMuted));

        QFont flagFont(QStringLiteral("Noto Color Emoji"));
        flagFont.setPixelSize(20);
        p->setFont(flagFont);
        const QRect flagBox(r.left(), r.top(), 28, r.height());
        p->drawText(flagBox, Qt::AlignLeft | Qt::AlignVCenter, index.data(CountryListModel::FlagRole).toString());

        TextStyle code;
        code.pixelSize = 12;
        code.weight = 500;
        const QFont codeFont = code.font();
        const QString dial = QStringLiteral("+") + index.data(CountryListModel::DialCodeRole).toString();
        // Measured before the name is laid out, because the name gets whatever width the code
        // leaves.
        const int codeWidth = QFontMetrics(codeFont).horizontalAdvance(dial);
        p->setFont(codeFont);
        p->setPen(tokens::color(tokens::kSecondaryGrey));
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1: with right 379
        // and a code 30 wide the box covers 349 to 379.
        p->drawText(
            QRect(r.right() - codeWidth, r.top(), codeWidth + 1, r.height()), Qt::AlignRight | Qt::AlignVCenter, dial);

        TextStyle name;
        name.pixelSize = 13;
        const QFont nameFont = name.font();
        p->setFont(nameFont);
        p->setPen(tokens::color(tokens::kTextOnSurface));
        // Keeps 12 pixels free on both sides of the name. In a row 400 wide the flag box ends at
        // 47 and a 30 wide code starts at 349, so the name starts at 59, is 278 wide and stops 12
        // short of the code.
        const QRect nameBox(
            flagBox.right() + 12, r.top(), r.right() - codeWidth - 12 - flagBox.right() - 12, r.height());
        p->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
            shown_text::elided(QFontMetrics(nameFont), index.data().toString(), Qt::ElideRight, nameBox.width()));
        p->restore();
    }
};

// Opens the drawer; `onSelected` runs for a clicked row, which closes the
// drawer with its row as the route's result. Nullptr without an overlay host.
SideDrawer* openDrawer(std::function<void(const CountryRecord&)> onSelected)
{
    auto* model = new CountryListModel(CountryCatalogue::sortedByName());
    PickerDrawerPanel::Options o;
    o.title = QStringLiteral("Select Country");
    o.searchHint = QStringLiteral("Search country or dial code...");
    o.model = model;
    o.delegate = new CountryRowDelegate;
    o.rowHeight = kRowHeight;
    o.onQuery = [model](const QString& q) { model->setQuery(q); };
    auto* panel = new PickerDrawerPanel(std::move(o));
    QPointer<PickerDrawerPanel> guard(panel);
    // Makes the first click final: a second one, such as the other half of a double click, is
    // ignored while the drawer closes. It is shared because the lambda cannot change what it
    // captured by value.
    auto chosen = std::make_shared<bool>(false);
    QObject::connect(panel->list(), &QAbstractItemView::clicked, panel,
        [guard, model, onSelected, chosen](const QModelIndex& index) {
            if (!index.isValid() || *chosen)
                return;
            *chosen = true;
            // A copy, since record() returns a reference into the model's rows and the callback
            // below may do anything, including closing the drawer.
            const CountryRecord record = model->record(index.row());
            if (onSelected)
                onSelected(record);
            // The callback may already have destroyed the panel, which leaves the guard null; then
            // there is nothing left to dismiss.
            if (guard)
                if (auto* drawer = SideDrawer::enclosing(guard))
                    drawer->dismiss(QVariant::fromValue(record));
        });
    return SideDrawer::open(panel, tokens::kDrawerWidth);
}

} // namespace

CountryListModel::CountryListModel(QList<CountryRecord> all, QObject* parent)
    : FilteredListModel(std::move(all), parent)
{
}

// An index without a shown row, or a role not listed here, gives an empty QVariant.
QVariant CountryListModel::data(const QModelIndex& index, int role) const
{
    const CountryRecord* shown = shownAt(index);
    if (!shown)
        return {};
    const CountryRecord& c = *shown;
    switch (role) {
    case Qt::DisplayRole:
        return c.name;
    case CodeRole:
        return c.code;
    case DialCodeRole:
        return c.dialCode;
    case FlagRole:
        return CountryCatalogue::flag(c.code);
    case Qt::SizeHintRole:
        return QSize(0, kRowHeight);
    default:
        return {};
    }
}

QHash<int, QByteArray> CountryListModel::roleNames() const
{
    // Starts from the base names so that the standard roles keep theirs.
    auto names = QAbstractListModel::roleNames();
    names.insert(CodeRole, "code");
    names.insert(DialCodeRole, "dialCode");
    names.insert(FlagRole, "flag");
    return names;
}

void CountryListModel::setQuery(const QString& query)
{
    showRanked(query, [&](const CountryRecord& c) {
        // A lower rank is better, and kNone must be below every real rank. If one field fails,
        // max() yields the other's rank, and kNone only when both fail: 2 and kNone give 2. If
        // both match, the better one counts: 2 and 0 give 0.
        const int byName = search_rank::of(c.name, query);
        const int byDial = search_rank::of(c.dialCode, query);
        if (byName == search_rank::kNone || byDial == search_rank::kNone)
            return std::max(byName, byDial);
        return std::min(byName, byDial);
    });
}

void showCountryPickerDrawer(std::function<void(const CountryRecord&)> onSelected)
{
    // Without an overlay host nothing opens and the callback is never run.
    openDrawer(std::move(onSelected));
}

QCoro::Task<std::optional<CountryRecord>> showCountryPickerDrawerAsync()
{
    SideDrawer* drawer = openDrawer({});
    if (!drawer)
        co_return std::nullopt;
    // The drawer is not used after this wait, as it may be gone by the time the coroutine resumes.
    const std::optional<QVariant> result = co_await drawer->route()->result();
    co_return routeResultAs<CountryRecord>(result);
}
