// The pickers that allocate the contact to partners and associate a deal with it.

#include "pages/shared/profile/contact_edit_drawers_desktop.h"

#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/contact_profile_writes.h"
#include "controller/deals_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_drawer_form.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using contact_drawers::openDrawer;

namespace {

// Runs a searchable, paged picker in a drawer, in one form that serves both partners and deals. A
// search or a scroll to the end calls load(), which fetches a page in a coroutine, stores the rows
// and has refresh() rebuild the list from the form's fields. Ticks and the chosen deal live in
// those fields, not in the row widgets, so they survive each rebuild. Assign sends the choice, and
// on success calls the saved callback and closes the drawer. Since the form can be deleted during
// a wait, coroutines work on copies and check a guard before touching it again.
constexpr int kPickerDrawerWidth = 420;

// The two record pickers of the profile: a title, a search box, a list
// loaded page by page as it is scrolled, "Assign" and "Cancel". Partners are
// ticked (several, in the order ticked); a deal is chosen (one).
class RecordPickerForm : public QWidget {
public:
    using Item = PartnerPickerRow; // a deal's has no business
    // Chosen at construction and fixed from then on; it decides the texts, the row's button, the
    // source of pages and the call that assigns.
    enum class Kind { partners, deals };

    // For partners the work is done by the callbacks in the options, so the controller and contact
    // id are used only by the deals kind.
    RecordPickerForm(Kind kind, ContactDetailController* controller, qint64 contactId, DrawerSaved onSaved,
        PartnerPickerOptions partners = {})
        : m_kind(kind)
        , m_controller(controller)
        , m_contactId(contactId)
        , m_onSaved(std::move(onSaved))
        , m_partners(std::move(partners))
    {
        setObjectName(
            kind == Kind::partners ? QStringLiteral("partnerPickerDrawer") : QStringLiteral("dealPickerDrawer"));
        auto* v = box::column(this, QMargins(24, 24, 24, 20), 14);
        auto* title = new QLabel(kind == Kind::partners ? m_partners.title : QStringLiteral("Associate Deal"), this);
        title->setTextFormat(Qt::PlainText);
        title->setObjectName(QStringLiteral("pickerTitle"));
        title->setStyleSheet(
            QStringLiteral("font-size:18px;font-weight:700;color:%1;").arg(tokens::css(tokens::kTextOnSurface)));
        v->addWidget(title);

        DtSearchBar::Options search;
        search.controller = new TextEditingController(QString(), this);
        search.hint = kind == Kind::partners ? m_partners.searchHint : QStringLiteral("Search Deals");
        search.height = 42;
        // The trimmed text is compared with the last query, so typing a space after "ann" does not
        // reload. A real change starts again from page 1.
        search.onChanged = [this](const QString& text) {
            const QString query = text.trimmed();
            if (query == m_query)
                return;
            m_query = query;
            load(true);
        };
        m_search = new DtSearchBar(search);
        v->addWidget(m_search);

        m_scroll = new QScrollArea;
        m_scroll->setObjectName(QStringLiteral("pickerList"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:white;}"));
        dt::styleScrollBars(m_scroll);
        m_rows = new QWidget;
        m_rows->setObjectName(QStringLiteral("pickerRows"));
        m_rows->setStyleSheet(QStringLiteral("#pickerRows{background:white;}"));
        m_rowsLayout = box::column(m_rows, QMargins(0, 0, 0, 0), 2);
        m_scroll->setWidget(m_rows);
        // Reaching the end asks for the next page only when no load is running and the last one
        // did not fail. Without the error test, each scroll to the end would repeat a failing
        // request; after a failure the Refresh button or a new search goes on.
        scroll_end::onReached(m_scroll->verticalScrollBar(), this, [this] {
            if (m_hasMore && !m_loading && !m_loadingMore && m_error.isEmpty())
                load(false);
        });
        v->addWidget(m_scroll, 1);

        if (kind == Kind::deals) {
            auto* addDeal = new QPushButton(QStringLiteral("Add && Associate New Deal")); // "&&": a plain ampersand
            addDeal->setObjectName(QStringLiteral("addNewDealLink"));
            addDeal->setFlat(true);
            addDeal->setCursor(Qt::PointingHandCursor);
            addDeal->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;text-align:left;}")
                                       .arg(tokens::css(tokens::kBrandBlue)));
            connect(addDeal, &QPushButton::clicked, this, [this] {
                // Taken before the drawer closes, so that nothing after the close reads the form.
                const qint64 contactId = m_contactId;
                closeDesktopEditDrawer(this);
                // When no navigator is registered, the click only closes the drawer.
                if (auto* nav
                    = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr)
                    // The new deal is made for this contact: the page takes its id.
                    nav->push(desktoppages::freshPage(QStringLiteral("AddDealScreenDesktop"),
                                  QString::number(contactId), QStringLiteral("Create New Deal")),
                        QStringLiteral("Create New Deal"));
            });
            v->addWidget(addDeal, 0, Qt::AlignLeft);
        }

        m_assign = styledButton(QStringLiteral("Assign"), QStringLiteral("pickerAssignButton"),
            QStringLiteral("QPushButton{color:white;font-weight:600;border:none;border-radius:8px;"
                           "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 %1,stop:1 %2);}"
                           "QPushButton:disabled{background:%3;color:%4;}")
                .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBrandBlueDeep),
                    tokens::css(tokens::kBorderGrey), tokens::css(tokens::kDisabledText)));
        m_assign->setFixedHeight(44);
        // assign() checks the choice and the saving flag itself, so a second click during a save
        // has no effect.
        connect(m_assign, &QPushButton::clicked, this, [this] { m_lifetime.start(assign()); });
        v->addWidget(m_assign);
        m_cancel = styledButton(QStringLiteral("Cancel"), QStringLiteral("pickerCancelButton"),
            QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;}")
                .arg(tokens::css(tokens::kTextCaptionSlate)));
        m_cancel->setFlat(true);
        connect(m_cancel, &QPushButton::clicked, this, [this] { closeDesktopEditDrawer(this); });
        v->addWidget(m_cancel);

        // Must come after the buttons are made, because refresh() writes to m_assign and m_cancel,
        // and load() calls refresh() as well.
        refresh();
        load(true);
    }

private:
    // A coroutine that reads no member after its awaits: the form may be gone by then.
    static QCoro::Task<PickerPage<Item>> fetchPage(Kind kind,
        std::function<QCoro::Task<PickerPage<PartnerPickerRow>>(int, QString)> partners, int page, QString query)
    {
        // Starts as an empty page, which is also the answer when there is no partner callback or
        // no deals controller; the list then reads as having no records.
        PickerPage<Item> items;
        if (kind == Kind::partners) {
            // The callback is a by-value parameter, so it and whatever it captured live in this
            // coroutine's frame through the wait, even if the form and its options are deleted.
            if (partners)
                items = co_await partners(page, query);
        } else {
            QPointer<DealsController> deals(core::find<DealsController>());
            if (!deals)
                co_return items;
            const Result<QList<DealModel>> answer = co_await deals->fetchDealsForPicker(page, query);
            // A failure is returned as a page carrying an error, not as an empty one, since load()
            // takes an empty page for the end of the list.
            if (!answer.ok())
                co_return PickerPage<Item>::failed(answer.error);
            // The third field is the business name, which a deal lacks; row() then adds no italic
            // part.
            for (const DealModel& d : *answer.value)
                items.rows.append(Item { d.id, d.dealName, {} });
        }
        co_return items;
    }

    // With reset true, starts the list over at page 1 for the current query; with false, fetches
    // m_page and appends it. A reset is allowed while another load is running and makes that
    // load's answer void. The ticked partners and the chosen deal are left alone, so a choice made
    // under one search is still assigned after another.
    void load(bool reset)
    {
        if (reset) {
            m_loading = true;
            m_page = 1;
            m_hasMore = true;
            m_items.clear();
        } else {
            // Allows one further page at a time; two at once would ask for the same m_page and add
            // its rows twice.
            if (!m_hasMore || m_loadingMore)
                return;
            m_loadingMore = true;
        }
        m_error.clear();
        // Only a reset moves the generation on. If a search raises it from 4 to 5 while a scroll
        // load of generation 4 is waiting, that late answer finds 5 and is dropped, so rows of the
        // old query never mix with the new.
        const quint64 generation = reset ? ++m_generation : m_generation;
        refresh();
        m_lifetime.then(
            fetchPage(m_kind, m_partners.fetch, m_page, m_query), [this, generation](const PickerPage<Item>& page) {
                // A newer search started meanwhile: its own load answers.
                if (generation != m_generation)
                    return;
                m_loading = false;
                m_loadingMore = false;
                // m_page and m_hasMore stay as they were on failure, and rows already loaded are
                // kept.
                if (page.error) {
                    // Refresh asks for the same page again.
                    m_error = *page.error;
                    refresh();
                    return;
                }
                m_items.append(page.rows);
                // The end is known only from an empty page. With records on pages 1 and 2, page 3
                // is requested too; it comes back empty, m_page stays at 3 and scrolling loads no
                // more.
                m_hasMore = !page.rows.isEmpty();
                if (!page.rows.isEmpty())
                    ++m_page;
                refresh();
            });
    }

    // Compares nothing with the visible rows: a choice that the current search hides still counts.
    bool hasChoice() const { return m_kind == Kind::partners ? !m_selected.isEmpty() : m_selectedDeal.has_value(); }

    // Redraws the whole list and the two buttons from the fields. It deletes the row widgets at
    // once, so a handler of a widget inside the list must not call it directly; such handlers
    // defer it with a zero timer.
    void refresh()
    {
        // Takes from the front until the layout is empty. The stretch at the end has no widget,
        // and deleting its null pointer does nothing.
        while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto notice = [this](const QString& text) {
            auto* l = new QLabel(text);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color:%1;").arg(tokens::css(tokens::kDisabledText)));
            m_rowsLayout->addWidget(l);
            return l;
        };
        // A failed load says why with a Refresh, in the rows' place or under
        // the rows kept; it is never "No partners found".
        const auto failure = [this](DtLoadFailure::Kind kind) {
            // Loaded on the next turn: the load rebuilds the rows, this button among them.
            const DtLoadFailure f = DtLoadFailure::make(
                nullptr, kind, [this] { QTimer::singleShot(0, this, [this] { load(m_items.isEmpty()); }); });
            f.setText(m_error);
            m_rowsLayout->addWidget(f.box, kind == DtLoadFailure::Kind::Page ? 1 : 0);
        };
        // These three cases fill an otherwise empty list, and their order matters: loading comes
        // before failure, and "none found" is reached only when a load has ended without an error.
        if (m_loading && m_items.isEmpty())
            notice(QStringLiteral("Loading…"));
        else if (m_items.isEmpty() && !m_error.isEmpty())
            failure(DtLoadFailure::Kind::Page);
        else if (m_items.isEmpty())
            notice(m_kind == Kind::partners ? QStringLiteral("No partners found") : QStringLiteral("No deals found"))
                ->setObjectName(QStringLiteral("pickerEmpty"));
        for (const Item& item : m_items)
            m_rowsLayout->addWidget(row(item));
        // The same notices for a further page go below the rows, so the user keeps the place in
        // the list.
        if (m_loadingMore)
            notice(QStringLiteral("Loading…"));
        else if (!m_items.isEmpty() && !m_error.isEmpty())
            failure(DtLoadFailure::Kind::Band);
        m_rowsLayout->addStretch(1);
        // Assign needs a choice and no save in progress. Cancel is locked during a save too, so it
        // cannot close the drawer halfway.
        m_assign->setEnabled(hasChoice() && !m_saving);
        m_assign->setText(m_saving ? QStringLiteral("Assigning…") : QStringLiteral("Assign"));
        m_cancel->setEnabled(!m_saving);
    }

    // Makes one line with a check box or radio button and a label, with its state taken from the
    // selection fields. The button's handlers capture the id rather than the item, because m_items
    // can be cleared or grow while the row exists.
    QWidget* row(const Item& item)
    {
        const QString name = item.name.trimmed().isEmpty() ? QStringLiteral("—") : item.name;
        QAbstractButton* button = nullptr;
        if (m_kind == Kind::partners) {
            auto* box = new DtCheckBox;
            // Set before the signal is connected. Otherwise restoring a tick during a rebuild
            // would run the handler and move that id to the end of the order.
            box->setChecked(m_selected.contains(item.id));
            connect(box, &QCheckBox::toggled, this, [this, id = item.id](bool on) {
                // Removing first prevents duplicates and makes a new tick count as the latest:
                // tick 5, tick 8, untick 5, tick 5 gives 8, 5.
                m_selected.removeAll(id);
                if (on)
                    m_selected.append(id);
                // Updates just the button; a full refresh() here would delete the check box while
                // it is still emitting this signal.
                m_assign->setEnabled(hasChoice() && !m_saving);
            });
            button = box;
        } else {
            auto* radio = new QRadioButton;
            // The single choice is kept by m_selectedDeal, not by Qt's grouping. Clicking the
            // chosen deal again switches its radio off for a moment, and the refresh that follows
            // draws it chosen again.
            radio->setAutoExclusive(false);
            radio->setChecked(m_selectedDeal == item.id);
            // The clicked signal is not emitted by setChecked(), so drawing a row never changes
            // the choice. The refresh waits for the next turn because it deletes this radio
            // button.
            connect(radio, &QRadioButton::clicked, this, [this, id = item.id] {
                m_selectedDeal = id;
                QTimer::singleShot(0, this, [this] { refresh(); });
            });
            button = radio;
        }
        button->setObjectName(QStringLiteral("pickerRow_%1").arg(item.id));
        const bool bold = m_kind == Kind::deals && m_selectedDeal == item.id;
        // The name is filled in last, since a name holding "%1" would otherwise be taken as a
        // placeholder by a later arg(). It is escaped because the label shows rich text.
        QString text = QStringLiteral("<span style=\"font-weight:%1;color:%2;\">%3</span>")
                           .arg(bold ? 600 : 500)
                           .arg(tokens::css(tokens::kTextOnSurface))
                           .arg(name.toHtmlEscaped());
        // Both arguments go into one arg() call, which replaces them together, so a percent sign
        // in the business name is left as it is.
        if (!item.business.trimmed().isEmpty())
            text += QStringLiteral("&nbsp;&nbsp;<i style=\"color:%1;\">%2</i>")
                        .arg(tokens::css(tokens::kBrandBlue), item.business.toHtmlEscaped());
        auto* line = new QWidget;
        auto* h = box::row(line, QMargins(4, 6, 4, 6));
        h->addWidget(button);
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::RichText);
        label->setObjectName(QStringLiteral("pickerRowLabel"));
        h->addWidget(label, 1);
        line->setCursor(Qt::PointingHandCursor);
        // A click anywhere on the row acts as a click on its box.
        label->installEventFilter(new RowClick(button, label));
        return line;
    }

    // Sends the choice, then reports the result. If a check before the wait fails, it returns
    // without setting the saving flag, so the form stays usable.
    QCoro::Task<> assign()
    {
        if (!hasChoice() || m_saving)
            co_return;
        // The form and the profile's controller may each be gone after the
        // await: both are guarded, and nothing else of the form is read.
        QPointer<RecordPickerForm> self(this);
        QPointer<ContactDetailController> controller(m_controller);
        if (m_kind == Kind::deals && !controller)
            co_return;
        if (m_kind == Kind::partners && !m_partners.assign)
            co_return;
        // Set before refresh(), which reads it to lock both buttons and show "Assigning…".
        m_saving = true;
        refresh();
        const Kind kind = m_kind;
        // A copy, since the check boxes still respond during the save; the success message then
        // counts the partners that were sent, not those ticked since.
        const QList<qint64> partners = m_selected;
        const std::function<QString()> failureText = m_partners.failureText;
        bool done = false;
        QString error;
        if (kind == Kind::partners) {
            // The local copy keeps the callback and its captures alive during the wait, even if
            // the form that held the original is deleted.
            const auto assign = m_partners.assign;
            done = co_await assign(partners);
            if (!self)
                co_return;
            // Asked for only after the call has ended, when the error text can belong to it.
            error = failureText ? failureText() : QString();
        } else {
            done = co_await controller->associateDealToContact(m_contactId, *m_selectedDeal);
            // The controller is tested again because it may have been deleted during the wait; the
            // fallback text below then serves.
            error = controller ? controller->errorMessage.peek() : QString();
        }
        if (!self)
            co_return;
        m_saving = false;
        // On failure the drawer stays open with the choice intact, and refresh() unlocks the
        // buttons for another try.
        if (!done) {
            refresh();
            const QString fallback = kind == Kind::partners ? QStringLiteral("Failed to assign partners")
                                                            : QStringLiteral("Failed to associate deal");
            customSnackBar(error.isEmpty() ? fallback : error, ToastType::failed);
            co_return;
        }
        customSnackBar(m_kind == Kind::partners
                ? QStringLiteral("%1 partner(s) assigned successfully").arg(partners.size())
                : QStringLiteral("Deal associated successfully"),
            ToastType::success);
        // Runs only after a successful save, and before the drawer closes.
        const DrawerSaved saved = m_onSaved;
        if (saved)
            saved();
        closeDesktopEditDrawer(this);
    }

    // Passes a mouse release on the watched label to the row's button, so ticking by label runs
    // the same handlers as ticking the box. Its parent is the label, so it is deleted along with
    // the row.
    class RowClick : public QObject {
    public:
        RowClick(QAbstractButton* target, QObject* parent)
            : QObject(parent)
            , m_target(target)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease && m_target)
                m_target->click();
            // The event is not consumed, and the label still handles it as usual.
            return false;
        }

    private:
        QPointer<QAbstractButton> m_target;
    };

    Kind m_kind;
    // Null for partners, whose callbacks hold their own controller guard.
    QPointer<ContactDetailController> m_controller;
    qint64 m_contactId;
    DrawerSaved m_onSaved;
    PartnerPickerOptions m_partners;
    DtSearchBar* m_search = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPushButton* m_assign = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<Item> m_items;
    QList<qint64> m_selected; // in the order ticked
    // Empty until a deal is clicked; comparing an empty optional with an id gives false, so no row
    // is drawn as chosen.
    std::optional<qint64> m_selectedDeal;
    QString m_query;
    QString m_error; // of the last load, until the next one starts
    // The page to request next, counted from 1; it moves on only after a page that had rows.
    int m_page = 1;
    // True while the first page of a query is loading; m_loadingMore does the same for further
    // pages.
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    bool m_saving = false;
    // Number of the latest reset; an answer that carries an older one is ignored.
    quint64 m_generation = 0;
    // Declared last and so destroyed first, while the fields its callbacks write to still exist.
    core::Lifetime m_lifetime { this };
};

// A partner of the contact's picker: its name, else its first and last names.
PartnerPickerRow contactPartnerRow(const json::Object& row)
{
    const json::Reader r(row, json::Rule::Convert);
    PartnerPickerRow item { r.integer("id"), r.string("name"), r.string("business_name") };
    // Trimming the joined name covers a missing half: an empty first name with last name "Roy"
    // gives "Roy", not " Roy". With both empty the name stays empty and the row shows a dash.
    if (item.name.isEmpty())
        item.name = QString(r.string("first_name") + QLatin1Char(' ') + r.string("last_name")).trimmed();
    return item;
}

} // namespace

// Wraps the controller's partner calls as picker options for one contact. The form receives only
// these callbacks, so each of them checks for itself that the controller still exists.
void showAllocateContactToPartnersDrawer(
    ContactDetailController* controller, qint64 contactId, QWidget* context, DrawerSaved onSaved)
{
    QPointer<ContactDetailController> detail(controller);
    PartnerPickerOptions o;
    o.title = QStringLiteral("Allocate Contact To\nPartners/Teams");
    o.searchHint = QStringLiteral("Search Partners");
    // With the controller gone this gives an empty page, which ends the paging, rather than an
    // error.
    o.fetch = [detail](int page, QString query) -> QCoro::Task<PickerPage<PartnerPickerRow>> {
        if (!detail)
            co_return {};
        co_return partnerPickerPage(co_await detail->fetchPartners(page, query), contactPartnerRow);
    };
    // A false result makes the form show the failure text and stay open.
    o.assign = [detail, contactId](QList<qint64> partners) -> QCoro::Task<bool> {
        if (!detail)
            co_return false;
        co_return co_await detail->assignPartnersToContact(contactId, partners);
    };
    o.failureText = [detail] { return detail ? detail->errorMessage.peek() : QString(); };
    showPartnerPickerDrawer(std::move(o), context, std::move(onSaved));
}

// Opens the form for any source of partners described by the options. The null controller and zero
// id are placeholders that the partners kind never reads.
void showPartnerPickerDrawer(PartnerPickerOptions options, QWidget* context, DrawerSaved onSaved)
{
    openDrawer(context,
        new RecordPickerForm(RecordPickerForm::Kind::partners, nullptr, 0, std::move(onSaved), std::move(options)),
        kPickerDrawerWidth);
}

// Needs the controller for the assigning call: the form holds it guarded, and Assign does nothing
// once it is gone. The list of deals comes from the registered DealsController instead.
void showAssociateDealDrawer(
    ContactDetailController* controller, qint64 contactId, QWidget* context, DrawerSaved onSaved)
{
    openDrawer(context, new RecordPickerForm(RecordPickerForm::Kind::deals, controller, contactId, std::move(onSaved)),
        kPickerDrawerWidth);
}
