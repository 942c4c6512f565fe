/*
 * Opens the picker for a row and passes the outcome to the typed subclass, which supplies the
 * current choice and the loader beforehand.
 */
#include "common_widgets/desktop/filter_multi_select_row.h"

#include "common_widgets/desktop/filter_box.h"

FilterMultiSelectRowBase::FilterMultiSelectRowBase(const QString& label, QWidget* parent)
    : FilterRowBase(label, parent)
    , m_label(label)
{
    m_box = new FilterBox(QStringLiteral("keyboard_arrow_down"), [this] { openPicker(); });
    addControl(m_box);
}

void FilterMultiSelectRowBase::setShownText(const QString& text)
{
    m_box->setText(text);
}

void FilterMultiSelectRowBase::openPicker()
{
    MultiSelectPickerDialog::Options options;
    options.title = QStringLiteral("Select ") + m_label;
    options.initialSelected = currentChoice();
    options.fetchPage = fetcher();
    m_box->setActive(true);
    QCoro::connect(
        MultiSelectPickerDialog::show(std::move(options)), this, [this](const std::optional<QList<PickItem>>& choice) {
            m_box->setActive(false);
            // "Done" with nothing ticked gives an empty list, not an absent one, so it clears the
            // choice.
            if (choice)
                applyChoice(*choice);
        });
}
