/*
 * Provides a small confirmation dialog and the two flows that use it, deleting contacts and moving
 * them to leads. Each flow has an open function that pushes the dialog as an overlay route and
 * returns that route, and a show function that waits for the route's result. The buttons close the
 * route with true or false, so the answer travels through the route and not through the dialog.
 * The delete flow just reports the answer, while the move flow also runs the move and shows the
 * outcome.
 */
#include "pages/contacts/contact_dialogs.h"

#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop/dt_button_base.h"
#include "common_widgets/desktop/dt_overlay_route.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/home_controller.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kContactDialogsWidth = 400;

// Paints its own filled box and label; the click action and the state overlay come from the base
// class.
class ConfirmButton : public DtButtonBase {
public:
    ConfirmButton(const QString& label, QRgb fill, std::function<void()> action, QWidget* parent)
        : DtButtonBase(std::move(action), parent)
        , m_fill(fill)
    {
        setText(label);
        setFont(dt::font(13, 600));
        // The size is fixed from the label when the button is built: a text 50 pixels wide gives a
        // button of 82 by 36. The font has to be set first, as the measurement uses it.
        setFixedSize(16 + QFontMetrics(font()).horizontalAdvance(text()) + 16, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, rect(), 6, dt::c(m_fill), Qt::transparent);
        // The overlay for the current state is painted over the fill and under the text, so the
        // label keeps its full colour.
        const QColor overlay = stateOverlay(Qt::white);
        if (overlay.alpha() > 0)
            dt::paintBox(p, rect(), 6, overlay, Qt::transparent);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QRgb m_fill;
};

QString deleteText(qsizetype count)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(count) + QStringLiteral(" contact(s)?");
}

DtOverlayRoute* push(ContactConfirmDialog* dialog)
{
    OverlayOptions o;
    o.barrierOpacity = 0.54;
    return DtOverlayRoute::push(dialog, o);
}

} // namespace

// The destructive flag selects the colour of the confirm button and nothing else. The message
// starts empty, so callers set it before pushing the dialog.
ContactConfirmDialog::ContactConfirmDialog(
    const QString& title, const QString& confirmLabel, bool destructive, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("contactConfirmDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kContactDialogsWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 20, 16);
    column->setSpacing(0);
    m_title = dt::label(title, 18, 700, tokens::kTextOnSurface, this);
    column->addWidget(m_title);
    column->addSpacing(12);
    m_message = dt::label(QString(), 14, 400, tokens::kCellText, this);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    column->addSpacing(20);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    // The button actions hold a guarded pointer, so an action that runs after the dialog is gone
    // does nothing.
    QPointer<ContactConfirmDialog> self(this);
    m_cancel = new CustomTextButton(
        QStringLiteral("Cancel"),
        [self] {
            if (self)
                DtOverlayRoute::closeOf(self, QVariant(false));
        },
        this);
    m_confirm = new ConfirmButton(
        confirmLabel, destructive ? tokens::kDangerRed : tokens::kBrandBlue,
        [self] {
            if (self)
                DtOverlayRoute::closeOf(self, QVariant(true));
        },
        this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    column->addLayout(actions);
}

// The text may wrap to a different number of lines, so the dialog is resized along with it. This
// matters when the message changes while the dialog is open.
void ContactConfirmDialog::setMessage(const QString& text)
{
    m_message->setText(text);
    adjustSize();
}

QString ContactConfirmDialog::title() const
{
    return m_title->text();
}

QString ContactConfirmDialog::message() const
{
    return m_message->text();
}

// Gives null for a null route and also for a route that shows some other content.
ContactConfirmDialog* ContactConfirmDialog::of(DtOverlayRoute* route)
{
    return route ? qobject_cast<ContactConfirmDialog*>(route->content()) : nullptr;
}

// The height of the wrapped message depends on the width, so it is asked for at the fixed width of
// the dialog. If the layout reports no such height, its plain size hint is used.
QSize ContactConfirmDialog::sizeHint() const
{
    const int h = layout()->heightForWidth(kContactDialogsWidth);
    return { kContactDialogsWidth, h > 0 ? h : layout()->sizeHint().height() };
}

// The widget's own background is translucent, so the white rounded box has to be painted here; the
// corners outside it stay clear.
void ContactConfirmDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, rect(), 12, Qt::white, Qt::transparent);
}

// A null selection gives a count of 0 and no listener. With a selection, the message follows it
// while the dialog is open: going from 3 ids to 2 rewrites the count in place.
DtOverlayRoute* ContactDialogs::openDeleteConfirmation(const core::RxList<qint64>* selection)
{
    auto* dialog = new ContactConfirmDialog(QStringLiteral("Delete Contacts"), QStringLiteral("Delete"), true);
    dialog->setMessage(deleteText(selection ? selection->peek().size() : 0));
    if (selection) {
        QPointer<ContactConfirmDialog> guard(dialog);
        selection->changes(core::lifetimeOf(dialog), [guard](const QList<qint64>& ids) {
            if (guard)
                guard->setMessage(deleteText(ids.size()));
        });
    }
    return push(dialog);
}

// Tells three outcomes apart: true for the confirm button, false for "Cancel", and nullopt when
// there was no route or it ended without a result. Deleting the contacts is left to the caller.
QCoro::Task<std::optional<bool>> ContactDialogs::showDeleteConfirmation(const core::RxList<qint64>* selection)
{
    DtOverlayRoute* route = openDeleteConfirmation(selection);
    if (!route)
        co_return std::nullopt;
    const std::optional<QVariant> result = co_await route->result();
    if (!result)
        co_return std::nullopt;
    co_return result->toBool();
}

// The count is taken once when the dialog opens, with 0 for a null controller; it does not follow
// the selection as the delete dialog does.
DtOverlayRoute* ContactDialogs::openMoveToLeads(HomeController* home)
{
    auto* dialog = new ContactConfirmDialog(QStringLiteral("Move to Leads"), QStringLiteral("Move"), false);
    const qsizetype n = home ? home->selectedContactIds.peek().size() : 0;
    dialog->setMessage(QStringLiteral("Are you sure you want to move ") + QString::number(n)
        + QStringLiteral(" contact(s) to leads?"));
    return push(dialog);
}

// The result says whether the user confirmed and the move was attempted, not whether it succeeded:
// a failed move is reported in a message and still returns true.
QCoro::Task<bool> ContactDialogs::showMoveToLeads(HomeController* home)
{
    // The controller may be destroyed during either wait, so it is held by a guarded pointer and
    // tested after the dialog closes and again before its error is read.
    QPointer<HomeController> h(home);
    DtOverlayRoute* route = openMoveToLeads(home);
    if (!route)
        co_return false;
    const std::optional<QVariant> result = co_await route->result();
    if (!result || !result->toBool() || !h)
        co_return false;
    const bool moved = co_await h->moveContactsToLeads();
    if (moved) {
        customSnackBar(QStringLiteral("Contacts moved to leads successfully"));
    } else {
        // The controller's own error text is preferred; the general message is used when that text
        // is empty or the controller is gone.
        const QString error = h ? h->contactActionError.peek() : QString();
        customSnackBar(error.isEmpty() ? QStringLiteral("Failed to move contacts to leads") : error, ToastType::failed);
    }
    co_return true;
}
