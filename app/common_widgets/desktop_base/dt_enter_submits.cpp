/*
 * Turns an Enter press that reaches a form's widget into a click on its submit button. An event
 * filter on that widget checks the key, then the focused field, then the button, and queues the
 * click. Any check that fails returns false, so the key goes on as if no filter were there.
 */
#include "common_widgets/desktop_base/dt_enter_submits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

constexpr char kKeepsEnter[] = "keepsEnter";

// Sees the Enter a field below left unhandled (a line edit passes it on
// to its parents, as Qt's dialogs rely on).
class EnterSubmitFilter : public QObject {
public:
    // The scope is also the parent, so the filter is deleted with it and m_scope does not outlive
    // its widget.
    EnterSubmitFilter(QWidget* scope, std::function<QAbstractButton*()> submit)
        : QObject(scope)
        , m_scope(scope)
        , m_submit(std::move(submit))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_scope || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter on the number pad carries KeypadModifier and is let through; with Shift, Ctrl or
        // Alt held the key is left alone.
        if (key->modifiers() & ~(Qt::KeypadModifier))
            return false;
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!field || field->isReadOnly() || !m_scope->isAncestorOf(field) || field->property(kKeepsEnter).toBool())
            return false;
        // While the completion list is open, Enter belongs to the choice in it.
        if (field->completer() && field->completer()->popup() && field->completer()->popup()->isVisible())
            return false;
        // The button is looked up anew at each press, so the finder answers for the form as it is
        // now.
        QAbstractButton* button = m_submit ? m_submit() : nullptr;
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        key->accept();
        // The press runs after this key's delivery: a submit may close the form.
        QPointer<QAbstractButton> guard(button);
        QMetaObject::invokeMethod(
            button,
            [guard] {
                // Checked again because the button may have been deleted, disabled or hidden
                // between the key press and this queued call.
                if (guard && guard->isEnabled() && guard->isVisible())
                    guard->click();
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    QWidget* m_scope;
    std::function<QAbstractButton*()> m_submit;
};

} // namespace

namespace dt {

void enterSubmits(QWidget* scope, std::function<QAbstractButton*()> submit)
{
    if (!scope)
        return;
    scope->installEventFilter(new EnterSubmitFilter(scope, std::move(submit)));
}

void enterSubmits(QWidget* scope, QAbstractButton* submit)
{
    // Held weakly: once the button is deleted the finder returns null and Enter presses nothing.
    QPointer<QAbstractButton> button(submit);
    enterSubmits(scope, [button]() -> QAbstractButton* { return button.data(); });
}

QAbstractButton* onlyPrimaryButton(QWidget* scope)
{
    if (!scope)
        return nullptr;
    QAbstractButton* found = nullptr;
    // By class name: the rule needs no more of the button than that.
    for (QAbstractButton* b : scope->findChildren<QAbstractButton*>()) {
        // isVisible is false as well for a button inside a hidden parent, so those on a page not
        // shown do not count. Subclasses of the named class do.
        if (!b->inherits("DtPrimaryButton") || !b->isVisible() || !b->isEnabled())
            continue;
        if (found)
            return nullptr;
        found = b;
    }
    return found;
}

void keepsEnter(QLineEdit* field)
{
    // The mark is a dynamic property read at each Enter, so it may be set before or after the
    // filter is installed.
    if (field)
        field->setProperty(kKeepsEnter, true);
}

} // namespace dt
