/*
 * Builds the form that describes the companies to search for and keeps it in step with the
 * find-leads controller, which holds the values. section() makes a folding block and returns its
 * column; chip(), sizes() and revenue() fill that column. User input goes straight to the
 * controller, and a core::watch on the same value then brings the widget up to date, so a change
 * made elsewhere shows up the same way. Inside a watch values are read with value(), outside one
 * with peek().
 */
#include "pages/find_leads/widgets/companies_tab_body.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/find_leads/find_leads_controller.h"
#include "core/lifetime.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace find_leads_ui;

// Zero and negative counts both give an empty string, which ExpandableSection takes as the sign to
// hide its count line. Only a count of exactly 1 drops the plural ending.
QString appliedFiltersText(int count)
{
    if (count <= 0)
        return {};
    return QStringLiteral("%1 filter%2 applied").arg(count).arg(count == 1 ? "" : "s");
}

namespace {

// What chip() needs to build one field. The two texts are plain pointers to string literals and
// are decoded as UTF-8 there.
struct ChipSpec {
    FindLeadsFilter list;
    const char* addWord;
    const char* hint;
    // Changes only the chip colour, red instead of blue. Whether an entry includes or excludes is
    // settled by the list, so the two have to be set to agree.
    bool exclude;
};

// Built on the first call and shared from then on. The strings are both the labels in the sheet
// and the values written to the controller, since pickSizes() maps each one to itself, so
// rewording one changes the stored data as well.
const QStringList& sizeOptions()
{
    static const QStringList sizes { QStringLiteral("1-10"), QStringLiteral("11-50"), QStringLiteral("51-200"),
        QStringLiteral("201-500"), QStringLiteral("501-1000"), QStringLiteral("1001-5000"),
        QStringLiteral("5001-10000"), QStringLiteral("10001+") };
    return sizes;
}

// A header that folds its contents; the count line follows `count`.
class ExpandableSection : public QFrame {
public:
    ExpandableSection(const QString& title, std::function<int()> count, core::Lifetime& lifetime)
    {
        // The name has to be set before styleTile(), which writes it into the selector of the
        // style sheet.
        setObjectName(QStringLiteral("filterSection"));
        setAccessibleName(title);
        styleTile(this);
        auto* col = box::column(this, QMargins(16, 12, 16, 12));
        m_header = new QWidget;
        m_header->setObjectName(QStringLiteral("filterSectionHeader"));
        m_header->setCursor(Qt::PointingHandCursor);
        // A plain QWidget has no click signal, so the section listens to the header's events in
        // eventFilter().
        m_header->installEventFilter(this);
        auto* h = box::row(m_header, QMargins(0, 0, 0, 0));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(text(title, 15, 600, tokens::kTextOnSurface));
        QLabel* applied = text(QString(), 12, 500, tokens::kBrandBlue);
        applied->setObjectName(QStringLiteral("filterSectionCount"));
        texts->addWidget(applied);
        h->addLayout(texts, 1);
        m_arrow = new MaterialIcon(QStringLiteral("keyboard_arrow_up"), 22, tokens::color(tokens::kTextMuted));
        h->addWidget(m_arrow);
        col->addWidget(m_header);
        // Nothing hides the body here, so a section starts open, which is why the arrow above
        // starts as the "up" icon.
        m_body = new QWidget;
        m_column = box::column(m_body, QMargins(0, 8, 0, 0), 12);
        m_column->addWidget(dt::horizontalDivider(m_body));
        col->addWidget(m_body);
        // The lambda runs again after the constructor has returned, so it holds copies of the
        // label pointer and of the count function. At a count of 0 the text is empty and the label
        // is hidden, leaving the title alone in the header.
        core::watch(lifetime, [applied, count] {
            const QString t = appliedFiltersText(count());
            applied->setText(t);
            applied->setVisible(!t.isEmpty());
        });
    }
    QVBoxLayout* column() const { return m_column; }
    // QWidget::isVisible() is also false while a parent is hidden, so this answers false for an
    // open section on a page that is not shown.
    bool isExpanded() const { return m_body->isVisible(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_header && e->type() == QEvent::MouseButtonRelease) {
            // A release can only reach the header while it is on screen, so at this point
            // isVisible() tells the body's own state and not that of a hidden parent.
            const bool open = !m_body->isVisible();
            m_body->setVisible(open);
            m_arrow->setIcon(open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
            return true;
        }
        return QFrame::eventFilter(o, e);
    }

private:
    QWidget* m_header;
    QWidget* m_body;
    QVBoxLayout* m_column;
    MaterialIcon* m_arrow;
};

// A size chip: the text and a close mark, in the accent colour.
QWidget* sizeChip(const QString& size, std::function<void()> remove)
{
    auto* w = new QFrame;
    w->setObjectName(QStringLiteral("sizeChip"));
    const QColor blue = tokens::color(tokens::kBrandBlue);
    // The last number in each rgba() is the opacity out of 255: 26 is about 10% for the fill, 102
    // about 40% for the border. arg() replaces every place that carries the same marker, so three
    // calls fill all six.
    w->setStyleSheet(
        QStringLiteral("QFrame#sizeChip { background: rgba(%1,%2,%3,26); border: 1px solid rgba(%1,%2,%3,102); "
                       "border-radius: 12px; }")
            .arg(blue.red())
            .arg(blue.green())
            .arg(blue.blue()));
    auto* h = box::row(w, QMargins(10, 2, 4, 2), 4);
    h->addWidget(text(size, 12, 500, tokens::kBrandBlue));
    auto* close = new DtSecondaryButton(QStringLiteral("close"), QString(), std::move(remove), 22);
    close->setObjectName(QStringLiteral("sizeChipRemove"));
    close->setAccessibleName(QStringLiteral("Remove ") + size);
    h->addWidget(close);
    return w;
}

// The clickable frame around the chosen sizes. The callback is called without a test for
// emptiness, so it must hold something callable.
class SizeCard : public QFrame {
public:
    explicit SizeCard(std::function<void()> open)
        : m_open(std::move(open))
    {
        setObjectName(QStringLiteral("companySizesCard"));
        setCursor(Qt::PointingHandCursor);
        // The selector names this one frame; a bare border rule would also be applied to the
        // labels and chips inside it.
        setStyleSheet(QStringLiteral("QFrame#companySizesCard { border: 1px solid %1; border-radius: 10px; }")
                          .arg(tokens::color(tokens::kBorderGrey).name()));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_open();
    }

private:
    std::function<void()> m_open;
};

// The controller is held by QPointer so that callbacks running later can notice that it has gone.
// The constructor uses it without a test and needs a live one.
class CompaniesTabBody : public QWidget {
public:
    CompaniesTabBody(FindLeadsController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("companiesTabBody"));
        auto* outer = box::column(this, QMargins(0, 0, 0, 0));
        auto* top = new QHBoxLayout;
        top->addWidget(wrapped(QStringLiteral("No ICP selected: describe the companies here. These filters go with "
                                              "your AI searches."),
                           12, tokens::kTextMuted),
            1);
        // The click handler cannot co_await, so the fetch is handed to m_lifetime, which belongs
        // to this form.
        top->addWidget(new DtSecondaryButton(QStringLiteral("refresh"), QStringLiteral("Reload ICPs"),
            [this] { m_lifetime.start(m_c->fetchAndPrefillDefaultIcp()); }));
        outer->addLayout(top);
        QVBoxLayout* col = scrollingColumn(this, outer);

        using F = FindLeadsFilter;
        // The lists named here feed only the count line, while the chip() calls below build the
        // fields. A list added to one has to be added to the other, or the header miscounts. The
        // sizes join the count through the last argument; the revenue bounds are not counted.
        auto* company = section(col, QStringLiteral("Company"),
            { F::IncludeIndustries, F::ExcludeIndustries, F::IncludeKeywords, F::ExcludeKeywords }, true);
        chip(company, { F::IncludeIndustries, "Add industry", "e.g. Technology, Finance...", false });
        chip(company, { F::ExcludeIndustries, "Add industry", "e.g. Retail, Agriculture...", true });
        sizes(company);
        revenue(company);
        chip(company, { F::IncludeKeywords, "Add keyword", "e.g. SaaS, AI, cloud...", false });
        chip(company, { F::ExcludeKeywords, "Add keyword", "e.g. nonprofit, agency...", true });

        auto* location = section(col, QStringLiteral("Location"),
            { F::IncludeCountries, F::ExcludeCountries, F::IncludeRegions, F::ExcludeRegions, F::IncludeCities,
                F::ExcludeCities, F::IncludeStates, F::ExcludeStates },
            false);
        chip(location, { F::IncludeCountries, "Add country", "e.g. United States, India...", false });
        chip(location, { F::ExcludeCountries, "Add country", "e.g. China, Russia...", true });
        chip(location, { F::IncludeRegions, "Add region", "e.g. North America, Europe...", false });
        chip(location, { F::ExcludeRegions, "Add region", "e.g. Middle East, Africa...", true });
        chip(location, { F::IncludeCities, "Add city", "e.g. New York, San Francisco...", false });
        chip(location, { F::ExcludeCities, "Add city", "e.g. Detroit, Newark...", true });
        chip(location, { F::IncludeStates, "Add state", "e.g. California, Texas...", false });
        chip(location, { F::ExcludeStates, "Add state", "e.g. Wyoming, Alaska...", true });

        auto* similar = section(col, QStringLiteral("Similar Companies"), { F::CompanyUrls }, false);
        chip(similar, { F::CompanyUrls, "Add URL", "e.g. https://www.example.com...", false });

        auto* languages = section(col, QStringLiteral("Languages & Education"), { F::Languages, F::Education }, false);
        chip(languages, { F::Languages, "Add language", "e.g. English, Spanish...", false });
        chip(languages, { F::Education, "Add education", "e.g. Bachelor's, MBA, PhD...", false });
        col->addStretch(1);
    }

private:
    QVBoxLayout* section(QVBoxLayout* into, const QString& title, QList<FindLeadsFilter> lists, bool withSizes)
    {
        const QPointer<FindLeadsController> c = m_c;
        // The count is a sum over entries, not over lists: two included industries, one excluded
        // keyword and three sizes give 2 + 1 + 3 = 6, shown as "6 filters applied". With the
        // controller gone it is 0 and the line disappears.
        auto* s = new ExpandableSection(
            title,
            [c, lists, withSizes] {
                if (!c)
                    return 0;
                qsizetype n = withSizes ? c->companySizes.value().size() : 0;
                for (FindLeadsFilter f : lists)
                    n += c->filter(f).value().size();
                return int(n);
            },
            m_lifetime);
        into->addWidget(s);
        return s->column();
    }

    // Builds one chip field tied both ways to one controller list: adding or removing a chip calls
    // the controller, and the watch below passes the resulting list back to the field. If the
    // controller refuses or alters an entry, its list is what the field is given.
    void chip(QVBoxLayout* into, const ChipSpec& spec)
    {
        const QPointer<FindLeadsController> c = m_c;
        const FindLeadsFilter list = spec.list;
        ChipInputField::Options o;
        o.sectionLabel = FindLeadsController::filterLabel(list);
        o.addLabel = QString::fromUtf8(spec.addWord);
        o.hintText = QString::fromUtf8(spec.hint);
        o.chipColor = tokens::color(spec.exclude ? tokens::kDestructiveRed : tokens::kBrandBlue);
        // Only the starting content; later changes arrive through setItems() in the watch.
        o.items = c->filter(list).peek();
        o.onAdd = [c, list](const QString& t) {
            if (c)
                c->addFilter(list, t);
        };
        o.onRemove = [c, list](const QString& t) {
            if (c)
                c->removeFilter(list, t);
        };
        auto* field = new ChipInputField(o);
        // The name comes from the label in lower case with spaces turned into underscores, so a
        // label "Some List" gives "filter_some_list". Changing a label therefore changes the name
        // the field is found by.
        field->setObjectName(QStringLiteral("filter_") + o.sectionLabel->toLower().replace(u' ', u'_'));
        core::watch(m_lifetime, [c, list, field] {
            if (c)
                field->setItems(c->filter(list).value());
        });
        into->addWidget(field);
    }

    void sizes(QVBoxLayout* into)
    {
        into->addWidget(text(QStringLiteral("Company Sizes"), 13, 500, tokens::kTextOnSurface));
        const QPointer<FindLeadsController> c = m_c;
        auto* cardW = new SizeCard([this] { m_lifetime.start(pickSizes()); });
        auto* flow = new FlowLayout(cardW, 6);
        flow->setContentsMargins(10, 8, 10, 8);
        into->addWidget(cardW);
        // Rebuilds the whole card on a change. The click that removes a size comes from a button
        // inside one of these chips; clear() uses deleteLater(), so that button survives until its
        // own click handling has returned.
        core::watch(m_lifetime, [c, flow] {
            if (!c)
                return;
            const QStringList chosen = c->companySizes.value();
            clear(flow);
            if (chosen.isEmpty()) {
                flow->addWidget(text(QStringLiteral("Select company sizes..."), 13, 400, tokens::kTextMuted));
                flow->addWidget(
                    new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 18, tokens::color(tokens::kTextMuted)));
            }
            // Each chip keeps its own copy of the size, because the local list is gone by the time
            // the mark is clicked.
            for (const QString& s : chosen)
                flow->addWidget(sizeChip(s, [c, s] {
                    if (c)
                        c->removeCompanySize(s);
                }));
        });
    }

    // Opens the sheet with the current sizes ticked and stores the answer. The QPointer is a local
    // of the coroutine, so it lives on across the wait for the user.
    QCoro::Task<> pickSizes()
    {
        const QPointer<FindLeadsController> c = m_c;
        const auto chosen = co_await CustomBottomSheet::showMulti<QString>(
            [](const QString& s) { return s; }, sizeOptions(), c->companySizes.peek(), QStringLiteral("Company Sizes"));
        // The controller may have gone while the sheet was open, hence the second look at it.
        // Without a result from the sheet the stored sizes stay as they were.
        if (c && chosen)
            c->setCompanySizes(*chosen);
    }

    void revenue(QVBoxLayout* into)
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // Makes one captioned amount field bound to a controller value, used for both ends of the
        // range.
        const auto field = [this](const QString& label, core::Rx<QString>& value, const QString& name) {
            auto* w = new QWidget;
            auto* col = box::column(w, QMargins(0, 0, 0, 0), 4);
            col->addWidget(text(label, 13, 500, tokens::kTextOnSurface));
            auto* edit = new QLineEdit;
            edit->setObjectName(name);
            edit->setPlaceholderText(QStringLiteral("$"));
            // This is a hint to on-screen keyboards and does not restrict what a hardware keyboard
            // or a paste can enter, so the text still has to be judged in the watch below.
            edit->setInputMethodHints(Qt::ImhDigitsOnly);
            edit->setMinimumHeight(38);
            edit->setText(value.peek());
            col->addWidget(edit);
            QLabel* unread
                = text(QStringLiteral("Not an amount: this bound is not sent"), 11, 400, tokens::kDestructiveRed);
            col->addWidget(unread);
            // The lambdas outlive the reference parameter, so they copy the address of the
            // controller's member. That member has to exist for as long as the field is in use.
            core::Rx<QString>* bound = &value;
            // textEdited fires for user edits and not for setText(), so the watch writing into the
            // field does not echo back into the value.
            connect(edit, &QLineEdit::textEdited, edit, [bound](const QString& t) { *bound = t; });
            core::watch(m_lifetime, [bound, edit, unread] {
                const QString t = bound->value();
                // While the user types, the field already holds the new text. Setting it again
                // would throw the cursor to the end, so only a differing value is written.
                if (edit->text() != t)
                    edit->setText(t);
                // An empty or blank bound means no limit was typed and shows no warning; the red
                // line is for text that revenueAmount() does not accept.
                unread->setVisible(!t.trimmed().isEmpty() && !FindLeadsController::revenueAmount(t));
            });
            return w;
        };
        row->addWidget(field(QStringLiteral("Revenue Min"), m_c->revenueMin, QStringLiteral("revenueMin")), 1);
        row->addWidget(field(QStringLiteral("Revenue Max"), m_c->revenueMax, QStringLiteral("revenueMax")), 1);
        into->addLayout(row);
    }

    QPointer<FindLeadsController> m_c;
    // Members are destroyed before QWidget deletes its children, so this goes while the labels and
    // fields captured by the watches still exist.
    core::Lifetime m_lifetime { this };
};

} // namespace

// The controller must not be null, since building the fields reads from it at once. The parent,
// when given, owns the form.
QWidget* createCompaniesTabBody(FindLeadsController* controller, QWidget* parent)
{
    return new CompaniesTabBody(controller, parent);
}
