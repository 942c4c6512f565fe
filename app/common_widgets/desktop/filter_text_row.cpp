/*
 * Wraps a frameless line edit in the shared filter decoration and binds it to the controller's
 * text.
 */
#include "common_widgets/desktop/filter_text_row.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_field_style.h"

#include <QLineEdit>

FilterTextRow::FilterTextRow(const QString& label, TextEditingController* controller, QWidget* parent)
    : FilterRowBase(label, parent)
{
    m_edit = new QLineEdit;
    m_edit->setFrame(false);
    m_edit->setFont(dt::font(13));
    // The decorator draws the fill and outline, so the edit must not cover them.
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Text, dt::c(tokens::kTextOnSurface));
    m_edit->setPalette(pal);
    // 38 px, leaving 1 px above and below for the outline.
    m_edit->setFixedHeight(filter_style::kFieldHeight - 2);
    m_decorator = new InputDecorator(m_edit, filterInputDecoration());
    addControl(m_decorator);
    dt::bindText(m_edit, controller);
}
