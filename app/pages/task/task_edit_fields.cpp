/*
 * Provides two chip-based form fields and a dialog for choosing an assignee, all backed by the
 * TaskController's form and options. In both fields typing leads to a search, whose rows fill a
 * floating Panel placed on a host widget; picking a row changes a list in the controller, and that
 * list's notifier rebuilds the chips. The fields thus keep no copy of the choice themselves. An
 * application-wide event filter closes the panel on a press elsewhere, so each destructor must
 * remove the filter and the panel. The dialog is a coroutine that gives the picked user only after
 * Save.
 */
#include "pages/task/task_edit_fields.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace task_edit_fields {

// The floating list under a field: painted white card, rows as buttons.
class Panel : public QWidget {
public:
    explicit Panel(QWidget* host)
        : QWidget(host)
    {
        // Stops presses on the panel's blank parts from passing up to the host it floats over.
        setAttribute(Qt::WA_NoMousePropagation);
        auto* outer = box::column(this, QMargins(1, 6, 1, 6));
        m_scroll = clearScroll(this);
        auto* body = new QWidget(m_scroll);
        dtFillBackground(body, Qt::white);
        m_rows = box::column(body, QMargins(0, 0, 0, 0), 0);
        m_scroll->setWidget(body);
        outer->addWidget(m_scroll);
    }

    QVBoxLayout* rows() const { return m_rows; }

    void clear()
    {
        while (QLayoutItem* item = m_rows->takeAt(0)) {
            if (QWidget* w = item->widget())
                delete w;
            delete item;
        }
        m_buttons.clear();
    }

    void addNotice(const QString& text)
    {
        QLabel* l = dt::label(text, 13, 500, tokens::kDisabledText);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumHeight(44);
        m_rows->addWidget(l);
    }

    // Adds a button at the end of the list and keeps it in m_buttons, so buttons() returns the
    // rows in display order. A markColor of 0 means no colour square; the tag list passes a
    // colour, the record list doesn't.
    QPushButton* addRow(const QString& text, QRgb color, QRgb markColor = 0)
    {
        auto* b = new QPushButton;
        b->setCursor(Qt::PointingHandCursor);
        b->setFlat(true);
        b->setMinimumHeight(36);
        b->setText(text);
        if (markColor) {
            QPixmap square(12, 12);
            square.fill(QColor::fromRgba(markColor));
            b->setIcon(QIcon(square));
        }
        // arg() fills by number, not by position in the text: the first call supplies %1, the
        // hover fill, and the second %2, the text colour.
        b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:0 12px;border:none;color:%2;"
                                        "font-size:13px;background:transparent;}"
                                        "QPushButton:hover{background:%1;}")
                             .arg(tokens::css(tokens::kQuietFill))
                             .arg(QColor::fromRgba(color).name()));
        m_rows->addWidget(b);
        m_buttons.append(b);
        return b;
    }

    QList<QAbstractButton*> buttons() const { return m_buttons; }

    // Under `anchor`'s lower-left corner, `width` wide, at most `maxHeight` high.
    void place(QWidget* anchor, QWidget* widthOf, int maxHeight)
    {
        // The anchor sets the top and widthOf the left edge and width, all mapped to the host's
        // coordinates, so both must lie inside the host.
        QWidget* host = parentWidget();
        const QPoint at = anchor->mapTo(host, QPoint(0, anchor->height() + 4));
        const QPoint left = widthOf->mapTo(host, QPoint(0, 0));
        m_rows->parentWidget()->adjustSize();
        // The 14 covers the outer margins of 6 above and 6 below, plus 2 spare. Three rows of 36
        // want 108 + 14 = 122; ten want 374 and are cut to maxHeight, where the list scrolls.
        const int wanted = m_rows->sizeHint().height() + 14;
        setGeometry(left.x(), at.y(), widthOf->width(), std::min(wanted, maxHeight));
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, QRectF(rect()), 8, Qt::white, dt::c(tokens::kBorderGrey), 1);
    }

private:
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<QAbstractButton*> m_buttons;
};

// Added by chip() and taken off again by chipLabels(), so both must use this one constant.
const QString kChipCross = QStringLiteral("  \u00d7");

// A chip's remove buttons, in order, and their texts without the cross.
QList<QAbstractButton*> chipButtons(QWidget* chips)
{
    // Only direct children count, in the order they were created, which is the order of the names.
    // The tag field's input shares the box but is no QPushButton, so it's left out.
    QList<QAbstractButton*> out;
    for (QPushButton* b : chips->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        out.append(b);
    return out;
}

QStringList chipLabels(QWidget* chips)
{
    QStringList out;
    for (QAbstractButton* b : chipButtons(chips))
        out.append(b->text().remove(kChipCross));
    return out;
}

// name() writes a colour as #rrggbb without its alpha, so chips are drawn opaque whatever alpha fg
// and bg carry.
QPushButton* chip(const QString& text, QRgb fg, QRgb bg, QWidget* parent)
{
    auto* b = new QPushButton(text + kChipCross, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:11px;"
                                    "padding:3px 10px;font-size:12px;font-weight:600;}")
                         .arg(QColor::fromRgba(fg).name(), QColor::fromRgba(bg).name()));
    return b;
}

// Empties the flow; `keep` stays a child of the box (it is added back).
void clearFlow(QWidget* box, QWidget* keep = nullptr)
{
    // takeAt() hands over the layout item but leaves the widget with its parent, so the two are
    // released separately; for `keep` only the item goes.
    QLayout* flow = box->layout();
    while (QLayoutItem* item = flow->takeAt(0)) {
        QWidget* w = item->widget();
        if (w && w != keep) {
            // Out of the box at once; deleted later, as a chip may be
            // removing itself from its own click.
            w->hide();
            // Without this, a chip waiting for deletion would still be a child of the box, and
            // chipButtons() would list it beside its replacement.
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

// A press outside `keep` (and outside the panel itself) closes the panel.
bool pressOutside(QEvent* event, QWidget* panel, QWidget* keep)
{
    // The type is tested first because the cast below holds only for mouse events, and the filter
    // sees events of all kinds.
    if (event->type() != QEvent::MouseButtonPress || !panel || !panel->isVisible())
        return false;
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    for (QWidget* w : { panel, keep })
        if (w && w->isVisible() && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(global))
            return false;
    return true;
}

struct Kind {
    AssociateWith::Kind kind;
    const char* key;
    const char* label;
};
// Indexed by the enum value in setKind() and the constructor, so the order here must follow the
// numbering of AssociateWith::Kind. `key` is shown on the button, `label` in the menu.
constexpr Kind kKinds[] = { { AssociateWith::Contact, "contacts", "Contacts" },
    { AssociateWith::Lead, "leads", "Leads" }, { AssociateWith::Deal, "deals", "Deals" },
    { AssociateWith::Team, "teams", "Teams" }, { AssociateWith::Partner, "partners", "Partners" } };

} // namespace task_edit_fields

// ---------------------------------------------------------------------------

struct TaskAssociatedField::Private {
    TaskAssociatedField* q = nullptr;
    QPointer<TaskController> ctrl;
    QPointer<QWidget> host;
    AssociateWith::Kind kind = AssociateWith::Contact;
    QPushButton* kindButton = nullptr;
    QLineEdit* input = nullptr;
    QWidget* searchIcon = nullptr;
    CircularProgress* spinner = nullptr;
    QWidget* chips = nullptr;
    // A child of the host, not of this field. The guarded pointer turns null if the host is
    // destroyed first.
    QPointer<task_edit_fields::Panel> panel;
    QTimer* debounce = nullptr;
    QString pendingText;
    QList<json::Object> results;
    bool loading = false;
    // True while clearInput() empties the box, so that textChanged doesn't start a search for the
    // cleared text.
    bool silent = false;
    core::Lifetime lifetime;

    void setLoading(bool on)
    {
        loading = on;
        spinner->setVisible(on);
        searchIcon->setVisible(!on);
    }

    void hidePanel()
    {
        // Deleted later, because the call may come from the click of one of the panel's own rows;
        // the pointer is dropped at once, so the field counts as closed straight away.
        if (panel)
            panel->deleteLater();
        panel = nullptr;
    }

    void clearInput()
    {
        silent = true;
        input->clear();
        silent = false;
    }

    // Switching kind drops whatever belongs to the old one: its results, a search waiting on the
    // timer, one under way, the typed text and the panel. The links already chosen stay in the
    // form and only their chips give way to the new kind's.
    void setKind(AssociateWith::Kind k)
    {
        kind = k;
        results.clear();
        debounce->stop();
        if (ctrl)
            ctrl->form.dropLinkSearch();
        // Needed here because a superseded answer returns from runSearch() without touching the
        // spinner.
        setLoading(false);
        clearInput();
        hidePanel();
        kindButton->setText(QString::fromLatin1(task_edit_fields::kKinds[k].key));
        rebuildChips();
    }

    void openKinds()
    {
        QList<DtMenuItem> items;
        for (const auto& k : task_edit_fields::kKinds) {
            DtMenuItem item;
            item.text = QString::fromLatin1(k.label);
            item.value = int(k.kind);
            items.append(item);
        }
        DtMenu* menu = DtMenu::open(kindButton, items, DtMenuOptions {});
        if (!menu)
            return;
        QObject::connect(
            menu, &DtMenu::picked, q, [this](const QVariant& v) { setKind(AssociateWith::Kind(v.toInt())); });
    }

    // `text` is taken by value, as a reference might not outlast the wait. Failure closes the
    // panel without a notice, while success with no rows opens it with "No results".
    QCoro::Task<> runSearch(QString text)
    {
        QPointer<TaskAssociatedField> guard(q);
        QPointer<TaskController> c(ctrl);
        if (!c)
            co_return;
        setLoading(true);
        const TaskLinkAnswer answer = co_await c->form.searchLinkRecords(kind, text);
        // The field may have been destroyed during the wait, and this struct with it, so the guard
        // is tested before any member is used.
        if (!guard)
            co_return;
        // Returns before setLoading(false): with "an" still unanswered when "ann" is sent, the
        // late answer for "an" must not hide the spinner of "ann".
        if (answer.outcome == TaskLinkAnswer::Superseded)
            co_return; // a later search (or a kind change) owns the field now
        setLoading(false);
        if (answer.outcome == TaskLinkAnswer::Failed) {
            results.clear();
            hidePanel();
            co_return;
        }
        results = answer.rows;
        showPanel();
    }

    void showPanel()
    {
        hidePanel();
        // An answer can arrive after the field was hidden or its host destroyed; no panel opens
        // then.
        if (!host || !q->isVisible())
            return;
        panel = new task_edit_fields::Panel(host);
        panel->setObjectName(QStringLiteral("taskAssociatedResults"));
        if (results.isEmpty())
            panel->addNotice(QStringLiteral("No results"));
        for (const json::Object& record : results) {
            QPushButton* row = panel->addRow(TaskForm::linkDisplayName(kind, record), tokens::kTextOnSurface);
            // Each row keeps its own copy of the record, so replacing `results` later doesn't
            // change what a click picks.
            QObject::connect(row, &QPushButton::clicked, q, [this, record] { pick(record); });
        }
        // Placed last, as the height comes from the rows already added. The panel hangs under the
        // input but spans the whole field.
        panel->place(input, q, 280);
    }

    void pick(const json::Object& record)
    {
        // When the form refuses the record, the text and the panel stay as they are. When it
        // accepts, the chips follow from the form's notifiers, not from here.
        if (!ctrl || !ctrl->form.pickLinkRecord(kind, record))
            return;
        debounce->stop();
        clearInput();
        hidePanel();
    }

    void rebuildChips()
    {
        if (!ctrl)
            return;
        task_edit_fields::clearFlow(chips);
        // Shows the current kind's names only; links of other kinds remain in the form unseen.
        const QList<QString> names = ctrl->form.linkedNames[kind].peek();
        for (int i = 0; i < names.size(); ++i) {
            QPushButton* c = task_edit_fields::chip(names.at(i), tokens::kBrandBlue, tokens::kSelectedRow, chips);
            c->setObjectName(QStringLiteral("taskAssociatedChip"));
            // The index stays valid because a change to the list rebuilds the chips with new
            // indices.
            QObject::connect(c, &QPushButton::clicked, q, [this, i] {
                if (ctrl)
                    ctrl->form.removeLinkAt(kind, i);
            });
            chips->layout()->addWidget(c);
        }
        // Hidden when empty, so the column keeps no 8 pixel gap under the search row.
        chips->setVisible(!names.isEmpty());
    }
};

// ctrl must not be null: its form is read directly below. The form's notifiers are subscribed for
// each kind, and rebuildChips() picks out the one shown.
TaskAssociatedField::TaskAssociatedField(TaskController* ctrl, QWidget* panelHost, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = ctrl;
    d->host = panelHost;
    setObjectName(QStringLiteral("taskEdit_associated"));
    auto* col = box::column(this, QMargins(0, 0, 0, 0), 8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    d->kindButton = new QPushButton(this);
    d->kindButton->setObjectName(QStringLiteral("taskAssociatedKind"));
    d->kindButton->setFixedHeight(36);
    d->kindButton->setCursor(Qt::PointingHandCursor);
    // The two-argument arg() fills %1 and %2 together, then the number goes to %3: the right
    // padding that keeps the text clear of the drop arrow.
    d->kindButton->setStyleSheet(
        QStringLiteral("QPushButton{text-align:left;padding:0 %3px 0 10px;border:1px solid %1;border-radius:6px;"
                       "background:white;color:%2;font-size:13px;font-weight:600;}")
            .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextOnSurface))
            .arg(task_edit_fields::kDropArrowRoom));
    task_edit_fields::addDropArrow(d->kindButton);

    row->addWidget(d->kindButton);
    // Outlined as the page's other boxes: a frameless field and the search mark inside.
    DtCardLook boxLook;
    boxLook.border = dt::c(tokens::kBorderGrey);
    boxLook.radius = 6;
    auto* box = new DtPaintedCard(boxLook, this);
    box->setObjectName(QStringLiteral("taskAssociatedBox"));
    box->setFixedHeight(36);
    auto* boxRow = box::row(box, QMargins(10, 0, 8, 0), 4);
    d->input = new QLineEdit(box);
    d->input->setObjectName(QStringLiteral("taskAssociatedSearch"));
    d->input->setPlaceholderText(QStringLiteral("Type to search..."));
    d->input->setFrame(false);
    d->input->setFont(dt::font(13));
    boxRow->addWidget(d->input, 1);
    d->searchIcon = new MaterialIcon(QStringLiteral("search"), 16, dt::c(tokens::kDisabledText), box);
    boxRow->addWidget(d->searchIcon);
    d->spinner = new CircularProgress(16, dt::c(tokens::kBrandBlue), box);
    d->spinner->setObjectName(QStringLiteral("taskAssociatedSpinner"));
    d->spinner->setFixedSize(16, 16);
    d->spinner->hide();
    boxRow->addWidget(d->spinner);
    row->addWidget(box, 1);
    col->addLayout(row);
    d->chips = new QWidget(this);
    d->chips->setObjectName(QStringLiteral("taskAssociatedChips"));
    new FlowLayout(d->chips, 6);
    col->addWidget(d->chips);

    d->debounce = new QTimer(this);
    // Single shot and restarted by each change of text, so typing "ann" without a pause longer
    // than kSearchDelayMs sends one search, for "ann".
    d->debounce->setSingleShot(true);
    d->debounce->setInterval(kSearchDelayMs);
    connect(d->debounce, &QTimer::timeout, this, [this] { d->lifetime.start(d->runSearch(d->pendingText)); });
    connect(d->input, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (d->silent)
            return;
        d->pendingText = text;
        d->debounce->start();
    });
    connect(d->kindButton, &QPushButton::clicked, this, [this] { d->openKinds(); });

    // Opens on the first kind that holds links, leads before contacts.
    AssociateWith::Kind start = AssociateWith::Contact;
    // The loop stops at the first match: links to a deal and a team open on deals. Contacts aren't
    // tested, being what remains when nothing else is found.
    for (AssociateWith::Kind k :
        { AssociateWith::Lead, AssociateWith::Deal, AssociateWith::Team, AssociateWith::Partner })
        if (!ctrl->form.linkedIds[k].peek().isEmpty()) {
            start = k;
            break;
        }
    d->kind = start;
    d->kindButton->setText(QString::fromLatin1(task_edit_fields::kKinds[start].key));
    for (int k = 0; k < AssociateWith::KindCount; ++k) {
        core::onChange(ctrl->form.linkedNames[k].notifier(), d->lifetime, [this] { d->rebuildChips(); });
        core::onChange(ctrl->form.linkedIds[k].notifier(), d->lifetime, [this] { d->rebuildChips(); });
    }
    d->rebuildChips();
    // Watches the whole application, as a press that should close the panel may land on any
    // widget.
    qApp->installEventFilter(this);
}

TaskAssociatedField::~TaskAssociatedField()
{
    qApp->removeEventFilter(this);
    // The panel belongs to the host, so it would outlive the field if it weren't removed here.
    d->hidePanel();
    d->lifetime.cut();
}

bool TaskAssociatedField::eventFilter(QObject* watched, QEvent* event)
{
    // Presses in the search box leave the results open. The event isn't consumed, so the press
    // that closes the panel still reaches its target.
    if (task_edit_fields::pressOutside(event, d->panel, d->input))
        d->hidePanel();
    return QWidget::eventFilter(watched, event);
}

int TaskAssociatedField::kind() const
{
    return d->kind;
}

QAbstractButton* TaskAssociatedField::kindButton() const
{
    return d->kindButton;
}

QLineEdit* TaskAssociatedField::searchInput() const
{
    return d->input;
}

bool TaskAssociatedField::isLoading() const
{
    return d->loading;
}

QWidget* TaskAssociatedField::resultPanel() const
{
    return d->panel;
}

QList<QAbstractButton*> TaskAssociatedField::resultRows() const
{
    return d->panel ? d->panel->buttons() : QList<QAbstractButton*>();
}

QList<QAbstractButton*> TaskAssociatedField::chipRemoveButtons() const
{
    return task_edit_fields::chipButtons(d->chips);
}

QStringList TaskAssociatedField::chipTexts() const
{
    return task_edit_fields::chipLabels(d->chips);
}

// ---------------------------------------------------------------------------

struct TaskTagsField::Private {
    TaskTagsField* q = nullptr;
    QPointer<TaskController> ctrl;
    // Not owned and held unguarded, so it must outlive the field.
    TextEditingController* text = nullptr;
    QPointer<QWidget> host;
    QLineEdit* input = nullptr;
    QWidget* chips = nullptr;
    QPointer<task_edit_fields::Panel> panel;
    core::Lifetime lifetime;

    void hidePanel()
    {
        if (panel)
            panel->deleteLater();
        panel = nullptr;
    }

    void showPanel()
    {
        hidePanel();
        if (!host || !ctrl || !q->isVisible())
            return;
        panel = new task_edit_fields::Panel(host);
        panel->setObjectName(QStringLiteral("taskTagSuggestions"));
        fillPanel();
        panel->place(q, q, 260);
    }

    void fillPanel()
    {
        if (!panel || !ctrl)
            return;
        panel->clear();
        const QList<json::Object> tags = ctrl->options.tagSuggestions.peek();
        if (tags.isEmpty())
            panel->addNotice(QStringLiteral("No tags"));
        for (int i = 0; i < tags.size(); ++i) {
            const json::Value* n = tags.at(i).if_contains("tag_name");
            // A tag record without "tag_name" gives a blank row; add() ignores a click on it, as
            // the name is empty.
            const QString name = n ? json::displayText(*n) : QString();
            QPushButton* row = panel->addRow(name, tokens::kTextOnSurface, paletteColor(i));
            QObject::connect(row, &QPushButton::clicked, q, [this, name] { add(name, true); });
        }
    }

    // A known tag (picked or typed in any case) is chosen under its stored
    // name; an unknown typed name is not a tag and stays in the input.
    void add(const QString& typed, bool known)
    {
        if (!ctrl || typed.trimmed().isEmpty())
            return;
        if (known) {
            const QString name = typed.trimmed();
            // Guards against a second chip for the same name, comparing exact case.
            if (!ctrl->options.chosenTagNames.peek().contains(name))
                ctrl->options.chosenTagNames.append(name);
        } else if (!ctrl->options.chooseTagByName(typed)) {
            return;
        }
        text->clear();
        // Searches again with empty text, as the input was just cleared in code, which textEdited
        // doesn't report.
        ctrl->options.searchTaskTags(QString());
        hidePanel();
    }

    void rebuildChips()
    {
        if (!ctrl)
            return;
        // The input lives in the same flow as the chips. It's spared here and added after the last
        // chip, so typing continues at the end of the row.
        task_edit_fields::clearFlow(chips, input);
        const QList<QString> names = ctrl->options.chosenTagNames.peek();
        for (int i = 0; i < names.size(); ++i) {
            QPushButton* c = task_edit_fields::chip(names.at(i), tokens::kTextOnSurface, paletteColor(i), chips);
            c->setObjectName(QStringLiteral("taskTagChip"));
            QObject::connect(c, &QPushButton::clicked, q, [this, i] {
                if (!ctrl || i >= ctrl->options.chosenTagNames.peek().size())
                    return;
                // Removes by position from a copy and assigns the whole list, which makes the
                // notifier rebuild the chips with fresh indices.
                QList<QString> next = ctrl->options.chosenTagNames.peek();
                next.removeAt(i);
                ctrl->options.chosenTagNames.assign(next);
            });
            chips->layout()->addWidget(c);
        }
        chips->layout()->addWidget(input);
    }
};

TaskTagsField::TaskTagsField(TaskController* ctrl, TextEditingController* input, QWidget* panelHost, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = ctrl;
    d->text = input;
    d->host = panelHost;
    setObjectName(QStringLiteral("taskEdit_tagsBox"));
    auto* col = box::column(this, QMargins(8, 6, 8, 6));
    d->chips = new QWidget(this);
    d->chips->setObjectName(QStringLiteral("taskTagChips"));
    new FlowLayout(d->chips, 6);
    d->input = new QLineEdit(d->chips);
    d->input->setObjectName(QStringLiteral("taskEdit_tags"));
    d->input->setFrame(false);
    d->input->setFixedWidth(180);
    d->input->setMinimumHeight(26);
    d->input->setPlaceholderText(QStringLiteral("Select or type to create..."));
    dt::bindText(d->input, input);
    col->addWidget(d->chips);
    d->input->installEventFilter(this);
    // textEdited reports typing but not text set by code, so clearing the input after a pick
    // doesn't open the panel again.
    connect(d->input, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!d->ctrl)
            return;
        d->ctrl->options.searchTaskTags(text);
        d->showPanel();
    });
    connect(d->input, &QLineEdit::returnPressed, this, [this] { d->add(d->text->text(), false); });
    core::onChange(ctrl->options.chosenTagNames.notifier(), d->lifetime, [this] { d->rebuildChips(); });
    // Suggestions may arrive after the panel is open; fillPanel() then swaps the rows, and does
    // nothing while it's closed.
    for (core::RxNotifier* n : { ctrl->options.tagSuggestions.notifier(), ctrl->options.allTaskTags.notifier() })
        core::onChange(n, d->lifetime, [this] { d->fillPanel(); });
    d->rebuildChips();
    qApp->installEventFilter(this);
}

TaskTagsField::~TaskTagsField()
{
    qApp->removeEventFilter(this);
    d->hidePanel();
    d->lifetime.cut();
}

bool TaskTagsField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->input && event->type() == QEvent::MouseButtonPress) {
        // Asks for suggestions only when there are none yet; the panel opens either way and is
        // refilled when they come.
        if (d->ctrl && d->ctrl->options.tagSuggestions.peek().isEmpty())
            d->ctrl->options.searchTaskTags(d->text->text());
        d->showPanel();
    } else if (task_edit_fields::pressOutside(event, d->panel, d->input)) {
        d->hidePanel();
    }
    return QWidget::eventFilter(watched, event);
}

void TaskTagsField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, QRectF(rect()), 6, Qt::white, dt::c(tokens::kBorderGrey), 1);
}

QLineEdit* TaskTagsField::input() const
{
    return d->input;
}

QWidget* TaskTagsField::suggestionPanel() const
{
    return d->panel;
}

QList<QAbstractButton*> TaskTagsField::suggestionRows() const
{
    return d->panel ? d->panel->buttons() : QList<QAbstractButton*>();
}

QList<QAbstractButton*> TaskTagsField::chipRemoveButtons() const
{
    return task_edit_fields::chipButtons(d->chips);
}

QStringList TaskTagsField::chipTexts() const
{
    return task_edit_fields::chipLabels(d->chips);
}

// Colours go by position, not by tag, and repeat after five: position 7 gives 7 % 5 = 2, the red.
// Positions must not be negative.
QRgb TaskTagsField::paletteColor(int position)
{
    static constexpr tokens::Colour colors[]
        = { tokens::kTagBlue, tokens::kTagViolet, tokens::kTagRed, tokens::kChipGreenFill, tokens::kChipAmberFill };
    return colors[position % 5];
}

// ---------------------------------------------------------------------------

namespace task_edit_fields {

QString assigneeLabel(const TaskAssignee& u)
{
    return !u.name.isEmpty() ? u.name : !u.email.isEmpty() ? u.email : QStringLiteral("Unknown");
}

void styleAssigneeSave(QPushButton* save, bool active)
{
    save->setEnabled(active);
    save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;font-weight:700;border:none;"
                                       "border-radius:6px;padding:0 18px;}")
                            .arg(active ? tokens::css(tokens::kBrandBlue) : tokens::css(tokens::kBorderGrey)));
}

class AssigneeCard : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(path, Qt::white);
    }
};

// The arrow lets mouse events through, so a press on it still clicks the button.
void addDropArrow(QPushButton* box)
{
    auto* row = box::row(box, QMargins(0, 0, 8, 0), 0);
    row->addStretch(1);
    auto* arrow = new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 18, dt::c(tokens::kSecondaryGrey), box);
    arrow->setObjectName(QStringLiteral("dropArrow"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow, 0, Qt::AlignVCenter);
}

} // namespace task_edit_fields

// Returns nothing when cancelled, closed or not shown, and the user when saved. ctrl must not be
// null, since its user list is read at once.
QCoro::Task<std::optional<TaskAssignee>> showTaskAssigneeDialog(TaskController* ctrl, std::optional<qint64> currentId)
{
    QPointer<TaskController> c(ctrl);
    auto* card = new task_edit_fields::AssigneeCard;
    card->setObjectName(QStringLiteral("taskAssigneeDialog"));
    card->setFixedWidth(460);
    auto* col = box::column(card, QMargins(20, 16, 20, 16), 14);
    auto* head = new QHBoxLayout;
    head->addWidget(dt::label(QStringLiteral("Select Assignee"), 16, 700, tokens::kTextOnSurface, card), 1);
    auto* close = new QPushButton(QStringLiteral("\u00d7"), card);
    close->setObjectName(QStringLiteral("taskAssigneeClose"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    head->addWidget(close);
    col->addLayout(head);

    // Shared between this coroutine and the handlers, which write the choice that is read after
    // the wait.
    auto chosen = std::make_shared<std::optional<TaskAssignee>>();
    const QList<TaskAssignee> users = c->options.assignableUsers.peek();
    // An id not in the list leaves `chosen` empty: with users 4 and 7 and currentId 9, Save starts
    // disabled.
    if (currentId)
        for (const TaskAssignee& u : users)
            if (u.id == *currentId) {
                *chosen = u;
                break;
            }
    SearchableDropdownField<TaskAssignee>::Options o;
    o.items = users;
    o.value = *chosen;
    o.itemLabel = &task_edit_fields::assigneeLabel;
    o.hintText = QStringLiteral("Select assignee");
    o.searchHint = QStringLiteral("Search assignee");
    auto* dropdown = new SearchableDropdownField<TaskAssignee>(std::move(o), card);
    dropdown->setObjectName(QStringLiteral("taskAssigneeDropdown"));
    dropdown->setFixedHeight(44);
    col->addWidget(dropdown);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), card);
    cancel->setObjectName(QStringLiteral("taskAssigneeCancel"));
    cancel->setFlat(true);
    cancel->setMinimumHeight(36);
    cancel->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(cancel);
    auto* save = new QPushButton(QStringLiteral("Save"), card);
    save->setObjectName(QStringLiteral("taskAssigneeSave"));
    save->setMinimumHeight(36);
    save->setCursor(Qt::PointingHandCursor);
    task_edit_fields::styleAssigneeSave(save, chosen->has_value());
    buttons->addWidget(save);
    col->addLayout(buttons);

    dropdown->setOnChanged([dropdown, save, chosen](const TaskAssignee& u) {
        *chosen = u;
        dropdown->setValue(u);
        task_edit_fields::styleAssigneeSave(save, true);
    });
    QObject::connect(close, &QPushButton::clicked, card, [card] { DtOverlayRoute::closeOf(card); });
    QObject::connect(cancel, &QPushButton::clicked, card, [card] { DtOverlayRoute::closeOf(card); });
    QObject::connect(save, &QPushButton::clicked, card, [card, chosen] {
        // The value only says that Save was pressed; the user travels in `chosen`. Cancel and
        // close pass none, so a changed choice is dropped with them.
        if (chosen->has_value())
            DtOverlayRoute::closeOf(card, QVariant(true));
    });
    DtOverlayRoute* route = DtOverlayRoute::push(card, OverlayOptions {});
    if (!route)
        co_return std::nullopt;
    const std::optional<QVariant> result = co_await route->result();
    if (!result || !chosen->has_value())
        co_return std::nullopt;
    co_return TaskAssignee(**chosen);
}
