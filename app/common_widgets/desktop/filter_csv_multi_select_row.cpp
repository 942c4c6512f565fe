#include "common_widgets/desktop/filter_csv_multi_select_row.h"

#include "utils/search_rank.h"

FilterCsvMultiSelectRow::FilterCsvMultiSelectRow(
    const QString& label, QStringList options, core::Rx<QString>* value, DisplayOf displayOf, QWidget* parent)
    : FilterMultiSelectRowBase(label, parent)
    , m_options(std::move(options))
    , m_value(value)
    , m_alive(value->notifier())
    , m_displayOf(std::move(displayOf))
{
    value->subscribe(m_lifetime, [this](const QString& v) {
        if (v.isEmpty()) {
            setShownText(QString());
            return;
        }
        QStringList shown;
        for (const QString& entry : currentList(v))
            shown << display(entry);
        setShownText(shown.join(QStringLiteral(", ")));
    });
}

QStringList FilterCsvMultiSelectRow::currentList(const QString& value)
{
    QStringList out;
    for (const QString& part : value.split(u','))
        if (const QString t = part.trimmed(); !t.isEmpty())
            out << t;
    return out;
}

QString FilterCsvMultiSelectRow::display(const QString& option) const
{
    if (m_displayOf) {
        const QString shown = m_displayOf(option);
        if (!shown.isEmpty())
            return shown;
    }
    return option;
}

QList<PickItem> FilterCsvMultiSelectRow::currentChoice() const
{
    QList<PickItem> out;
    if (m_alive)
        for (const QString& entry : currentList(m_value->peek()))
            out.append({ entry, display(entry), entry });
    return out;
}

MultiSelectPickerDialog::FetchPage FilterCsvMultiSelectRow::fetcher() const
{
    QList<PickItem> all;
    for (const QString& option : m_options)
        all.append({ option, display(option), option });
    return [all](int page, QString search) -> QCoro::Task<PickerPage<PickItem>> {
        const QList<PickItem> options = all; // the frame's own copy
        PickerPage<PickItem> out;
        if (page != 1)
            co_return out;
        QStringList labels;
        for (const PickItem& p : options)
            labels << p.label;
        for (const int i : search_rank::ranked(labels, search))
            out.rows << options.at(i);
        co_return out;
    };
}

void FilterCsvMultiSelectRow::applyChoice(const QList<PickItem>& choice)
{
    if (!m_alive)
        return;
    QStringList texts;
    for (const PickItem& p : choice)
        texts << p.id;
    m_value->set(texts.join(u','));
}
