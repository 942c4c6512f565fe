/*
 * Shows a label above a single-line text box and passes what the user types to a callback, while
 * text() and setText() give the owner direct access to the content.
 */
#include "pages/workflow_analysis/desktop/wf_settings_field.h"

#include "common_widgets/layout/box_layouts.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

WfSettingsField::WfSettingsField(const QString& label, const QString& hint, bool numeric,
    std::function<void(const QString&)> onChanged, std::optional<tokens::Colour> labelColour, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfSettingsField"));
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 6);
    column->addWidget(wf_ui::text(label, 12, 600, labelColour.value_or(tokens::kTextStandard), this));
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(hint);
    m_edit->setMinimumHeight(38);
    // This is only a hint to input methods such as on-screen keyboards; it does not filter, so
    // text() can still hold other characters.
    if (numeric)
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;padding:0 10px;"
                                         "background:%2;font-size:13px;}")
                              .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kWhite)));
    // textEdited fires for the user's edits but not for setText(), so filling the field from code
    // does not call back.
    connect(m_edit, &QLineEdit::textEdited, this, [onChanged = std::move(onChanged)](const QString& t) {
        if (onChanged)
            onChanged(t);
    });
    column->addWidget(m_edit);
}

QString WfSettingsField::text() const
{
    return m_edit->text();
}

void WfSettingsField::setText(const QString& text)
{
    m_edit->setText(text);
}
