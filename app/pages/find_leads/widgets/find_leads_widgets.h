#pragma once

// The small pieces the find-leads pages share: plain-text labels, a
// replaceable scrolling column, the tinted badge, a figure with its icon
// and label, the thin separator, the white bordered card, the switch row
// and the lead card with its links.

#include "common_widgets/lazy_column/lazy_column.h"
#include "models/find_leads/find_leads_records.h"
#include "utils/design_tokens.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class AppTextField;
class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

namespace find_leads_ui {

QLabel* text(const QString& t, double size = 13, int weight = 400, tokens::Colour colour = tokens::kTextStandard);
QLabel* wrapped(const QString& t, double size = 13, tokens::Colour colour = tokens::kTextBody);
// The kit's text field in the lead-finding pages' look (8 px corners), its
// editor named `editorName`: one line, or `lines` lines where Enter breaks
// the line; `onChanged` hears each edit the user makes.
AppTextField* textBox(const QString& editorName, const QString& hint, const QString& initial,
    std::function<void(const QString&)> onChanged, std::optional<int> lines = std::nullopt, bool password = false);
// Removes and deletes the layout's items.
void clear(QLayout* layout);
// A scrolling column added to `into`, its rows `spacing` apart; the caller
// fills and clears it.
QVBoxLayout* scrollingColumn(QWidget* parent, QVBoxLayout* into, int spacing = 10);
// A scrolling column of cards added to `into`, `spacing` apart, built as
// they scroll into view: a list of many thousands costs what its first
// screen costs.
LazyColumn* scrollingRows(QWidget* parent, QVBoxLayout* into, int spacing = 10);
// Puts in `rows`, in place of what they held, the card `makeCard` makes of
// each of `items` (both kept by the column until it is filled again).
template <class Items, class MakeCard> void fillRows(LazyColumn* rows, Items items, MakeCard makeCard)
{
    const int count = int(items.size());
    rows->reset(count, [items = std::move(items), makeCard = std::move(makeCard)](int i, QVBoxLayout* column) {
        column->addWidget(makeCard(items.at(i)));
    });
}
// A find-leads page's frame: its background, margins and a top bar with
// "Back" and the title, centred unless `centred` is false. The column for
// the page's body is returned; the bar and the title when asked.
QVBoxLayout* pageFrame(QWidget* page, tokens::Colour background, const QString& title, bool centred = true,
    QHBoxLayout** bar = nullptr, QLabel** titleLabel = nullptr);
// A run's five figures (companies, people, leads, e-mails, credits) with
// separators between them.
QHBoxLayout* runFigures(const FindLeadsRunModel& run);
// The white rounded look with the grey border of a tile named `name`.
void styleTile(QWidget* tile);
// A tile named `name` (the tile look, a hand cursor) whose click opens
// `route` with `argument`; its column has the tiles' padding.
class RouteTile : public QFrame {
public:
    RouteTile(const QString& name, QString route, QVariant argument);

protected:
    QVBoxLayout* column() const { return m_column; }
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_route;
    QVariant m_argument;
    QVBoxLayout* m_column;
};
// A centred accent spinner over a grey line ("Loading runs…").
QWidget* loadingView(const QString& what);
// A load that failed: `title` over `description`, with "Retry" running `retry`.
QWidget* loadFailedView(const QString& title, const QString& description, std::function<void()> retry);
// One of several choices: filled in the accent colour while chosen,
// outlined otherwise. Both faces carry `name`, so the shown one is found by it.
class ChoiceButton : public QWidget {
public:
    ChoiceButton(const QString& name, const QString& icon, const QString& label, std::function<void()> tap);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

private:
    QWidget* m_on;
    QWidget* m_off;
    bool m_selected = false;
};
// A rounded pill: the text in `colour` on 12 % of it.
QLabel* badge(const QString& t, tokens::Colour colour);
// An icon, the value in bold and the label under it.
QWidget* figureTile(const QString& icon, const QString& value, const QString& label);
// 1 wide, 36 high.
QFrame* vSep();
// A white rounded panel with a grey border, its column returned.
QFrame* card(QVBoxLayout** column, const QString& objectName = {});
// A title over a small grey description, with an accent switch at the right.
QWidget* switchRow(const QString& title, const QString& description, bool on, std::function<void(bool)> changed,
    QAbstractButton** sw = nullptr);
// One person of a run: name, title, company, source badge, e-mail (a
// mailto link), LinkedIn and website opened through the link launcher.
QWidget* leadCard(const FindLeadsRunLeadModel& lead, bool inContacts = false);
// One company of a run with its number of leads.
QWidget* companyCard(const LeadsCompanyGroup& group);

// A running search as the status answers tell it: a large accent ring, the
// heading "Finding Leads", the current step beside a pulsing dot ("Queued"
// before the first answer; a new step fades in over the old one) and the
// companies, people and leads found so far.
class RunProgressView : public QWidget {
public:
    explicit RunProgressView(QWidget* parent = nullptr);
    void setStatus(const std::optional<FindRunStatusModel>& status);
    QString step() const;
    // The figure shown over "Companies", "People" or "Leads".
    QString figure(const QString& label) const;

private:
    class StepText* m_step;
    QLabel* m_companies;
    QLabel* m_people;
    QLabel* m_leads;
};

} // namespace find_leads_ui
