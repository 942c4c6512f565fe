#pragma once

// Pieces the outreach agent's tabs share: the filter chips of the sheets,
// the removable active-filter chip, the From/To date rows with their picking
// rule, the bottom-sheet and full-window page openers, and the texts of
// dates and counts.

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/tap_row/tap_row.h"
#include "models/vendaro_v2/vendaro_v2_records.h"

#include <QCoroTask>
#include <QColor>
#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class AppSmartRefresh;
class InlineSearchBar;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class RefreshController;
class TextEditingController;
class VendaroV2Controller;
namespace email_ui {
class Clickable;
}

namespace vendaro_ui {

// "7 Mar 2025"; "Select date" without a date.
QString dateText(const std::optional<QDate>& date);
// The date of a stored range end, in local time.
std::optional<QDate> localDay(const std::optional<QDateTime>& at);
// The count and its noun, "s" unless it is 1: "1 lead", "12 leads".
QString counted(qsizetype count, const QString& one, const QString& many);
// The first letter upper-cased, "?" for an empty name.
QString initialOf(const QString& name);

// A pill that is selected or not, and reports a click.
class FilterChip : public TapRow {
    Q_OBJECT
public:
    FilterChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_label;
    bool m_selected;
};

// A light-blue pill with its label and a close icon; only the icon removes.
QWidget* activeFilterChip(const QString& label, std::function<void()> onRemove, QWidget* parent);

// A row of chips that wraps onto more lines when it is narrow.
class ChipFlow : public QWidget {
    Q_OBJECT
public:
    explicit ChipFlow(QWidget* parent = nullptr);
    void add(QWidget* chip);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> m_chips;
};

// The From and To rows of a custom range: a From after To clears To; a To
// before From is taken as picked. Dates from 1 January 2020 to today.
class DateRangeRows : public QWidget {
    Q_OBJECT
public:
    DateRangeRows(std::optional<QDate> from, std::optional<QDate> to, QWidget* parent = nullptr);
    std::optional<QDate> from() const { return m_from; }
    std::optional<QDate> to() const { return m_to; }
    void setFrom(std::optional<QDate> date);
    void setTo(std::optional<QDate> date);

Q_SIGNALS:
    void changed();

private:
    void pick(bool from);
    void refresh();
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    QLabel* m_fromText;
    QLabel* m_toText;
};

// The date-filter sheet of the Leads and Pipeline tabs: "Filters" with
// "Reset all", the six date chips, From and To while Custom is chosen, the
// status chips when `statuses` is given (the Leads sheet), and "Apply".
// Nothing reaches the controller before Apply or "Reset all".
void showFilterSheet(VendaroV2Controller* controller, bool withStatus);

// A tab's search over `controller` with the filter button: `onChanged` on
// every edit, `onFilter` on a tap of the button; the bar is named `name`.
InlineSearchBar* filterSearchBar(TextEditingController* controller, const QString& hint,
    std::function<void(const QString&)> onChanged, std::function<void()> onFilter, const QString& name,
    QWidget* parent);

// Opens `content` as a bottom sheet; `heightFactor` of the window at most.
void openSheet(QWidget* content, double heightFactor = 0.9);
// Closes the sheet holding `widget`.
void closeSheet(QWidget* widget);
// Pushes `page` as a full-window page over the agent screen.
void pushPage(QWidget* page);
// Closes the pushed page holding `widget`.
void closePage(QWidget* widget);

// A centred spinner.
QWidget* spinner(QWidget* parent);
// A centred grey text.
QWidget* emptyText(const QString& text, QWidget* parent);

// A white card with a grey border and round corners that reports a tap,
// named `name`; `pointing` gives it the hand cursor.
email_ui::Clickable* tapCard(const QString& name, std::function<void()> onTap, QWidget* parent, bool pointing = true);
// A square of `side` in light blue with round corners of `radius` (a
// circle at half the side) and `text` in bold brand blue of `fontSize`.
QLabel* avatar(const QString& text, double radius, int fontSize, QWidget* parent, int side = 40);
// The row of a card's picture and its texts.
QHBoxLayout* cardRow(QWidget* card);
// A card's row with `leading` at its top left and the column of its texts,
// opened by a top line with `name` in bold (what goes at the line's right
// end is the caller's).
struct CardTexts {
    QVBoxLayout* column;
    QHBoxLayout* top;
};
CardTexts cardTexts(QWidget* card, QWidget* leading, const QString& name, int spacing);
// A square of `fill` with `icon` in its middle (the cards' leading tile).
QWidget* iconTile(const QString& icon, int size, int iconSize, QColor fill, QColor iconColour, QWidget* parent);

// A strip of chips 44 high, named `name`, that scrolls sideways when they
// are wider than it and shows the tab's background behind them.
QScrollArea* chipStrip(const QString& name, QWidget* parent);

// A tab's cards under pull to refresh: the spinner while the first ones
// load, the empty text when none came (on a page of its own, or among the
// rows where `emptyPage` is false), else the cards.
class CardList : public QWidget {
public:
    using MakeRefresh = std::function<AppSmartRefresh*(QScrollArea* area, QWidget* holder)>;
    CardList(const QString& scrollName, bool emptyPage, const MakeRefresh& makeRefresh, QWidget* parent);
    // Removes the cards; new ones take the returned widget as their parent.
    QWidget* clear();
    void add(QWidget* card);
    // What the list's answers left out: the records that could not be
    // read, and the failure of the last load with how to load again.
    struct Untold {
        qint64 unreadable = 0;
        QString error;
        std::function<void()> retry;
    };
    // Closes the cards with a stretch and shows them, the spinner or the
    // empty text. Over the cards, `untold`'s failure with Retry and its
    // unreadable records; with no cards, the failure in place of the empty
    // text, and the unreadable records' notice in place of it.
    void finish(int shown, bool loading, const QString& emptyText, const Untold& untold);
    void finish(int shown, bool loading, const QString& emptyText) { finish(shown, loading, emptyText, Untold()); }
    AppSmartRefresh* refresh() const { return m_refresh; }

private:
    QStackedLayout* m_stack;
    QWidget* m_empty = nullptr;
    QVBoxLayout* m_rows;
    AppSmartRefresh* m_refresh;
};

// The pull to refresh of a paged card list of `c`, through its `pull`
// controller: `refresh` on a pull, `loadMore` at the foot.
CardList::MakeRefresh pagedRefresh(VendaroV2Controller* c, RefreshController* pull,
    QCoro::Task<bool> (VendaroV2Controller::*refresh)(), void (VendaroV2Controller::*loadMore)());

// An email card with corners of `radius`, named `name` when one is given,
// and its column: `margins`, its rows `spacing` apart when that is set.
DtCardBox<QVBoxLayout> cardColumn(
    QWidget* parent, double radius, const QString& name, const QMargins& margins, int spacing = -1);

// The chip of a chosen date range, `label`; its close goes back to all time.
QWidget* dateFilterChip(VendaroV2Controller* c, const QString& label, QWidget* parent);

} // namespace vendaro_ui
