/*
 * Moves an edit form between waiting, filled and failed, keeping Save in step with the filled
 * flag. The failure line is a sibling placed in the form's parent layout, and both filled() and
 * failed() drop the previous one, so two never stand together. Weak pointers let the calls outlive
 * the widgets.
 */
#include "pages/shared/records/record_form_gate.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/workspace/compact_list_frame.h"

#include <QBoxLayout>

RecordFormGate::RecordFormGate(QWidget* form, QWidget* save)
    : m_form(form)
    , m_save(save)
{
}

void RecordFormGate::waiting()
{
    m_filled = false;
    if (m_save)
        m_save->hide();
}

void RecordFormGate::filled()
{
    m_filled = true;
    dropFailure();
    if (m_form)
        m_form->show();
    if (m_save)
        m_save->show();
}

void RecordFormGate::failed(const QString& reason, std::function<void()> retry)
{
    m_filled = false;
    if (m_save)
        m_save->hide();
    if (!m_form)
        return;
    dropFailure();
    QWidget* host = m_form->parentWidget();
    auto* layout = host ? qobject_cast<QBoxLayout*>(host->layout()) : nullptr;
    // Without a box layout there is no place for the line: the form stays shown and only Save is
    // hidden.
    if (!layout)
        return;
    m_form->hide();
    m_failure = compact_list::FailureLine::page(
        reason.isEmpty() ? QStringLiteral("The record could not be loaded.") : reason, std::move(retry), host);
    // Opaque: a form opened over another screen must not show it through.
    dtFillBackground(m_failure, Qt::white);
    // Directly after the hidden form, so at index 3 when the form is at 2, and stretched to fill
    // the space it left.
    layout->insertWidget(layout->indexOf(m_form) + 1, m_failure, 1);
    m_failure->show();
}

void RecordFormGate::dropFailure()
{
    if (!m_failure)
        return;
    // Hidden at once because the deletion waits for the event loop; the call may come from this
    // line's own Retry click.
    m_failure->hide();
    m_failure->deleteLater();
    m_failure = nullptr;
}
