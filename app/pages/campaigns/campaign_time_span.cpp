#include "pages/campaigns/campaign_time_span.h"

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "utils/toast.h"

namespace campaign_time_span {

std::optional<std::pair<int, int>> readRange(const QString& start, const QString& end)
{
    bool okStart = false;
    bool okEnd = false;
    const int from = start.trimmed().toInt(&okStart);
    const int to = end.trimmed().toInt(&okEnd);
    if (!okStart || !okEnd) {
        customSnackBar(QStringLiteral("Please enter valid numbers"), ToastType::warning);
        return std::nullopt;
    }
    if (from >= to) {
        customSnackBar(QStringLiteral("End range must be greater than start range"), ToastType::warning);
        return std::nullopt;
    }
    return std::pair { from, to };
}

void addDrawerFields(EditDrawerForm* form, QString* unit, TextEditingController* start, TextEditingController* end,
    const FieldNames& names)
{
    static const QStringList labels { QStringLiteral("Seconds"), QStringLiteral("Minutes"), QStringLiteral("Hours") };
    static const QStringList values { QStringLiteral("SECONDS"), QStringLiteral("MINUTES"), QStringLiteral("HOURS") };
    const qsizetype at = values.indexOf(unit->toUpper());
    auto* unitField = new DrawerPickerField<QString>(
        at >= 0 ? std::optional<QString>(labels[at]) : std::nullopt, QStringLiteral("Select unit"), labels,
        [unit](const QString& label) {
            const qsizetype i = labels.indexOf(label);
            if (i >= 0)
                *unit = values[i];
        },
        true, form);
    if (!names.unit.isEmpty())
        unitField->setObjectName(names.unit);
    form->addField(QStringLiteral("Select Unit"), true, unitField);
    const auto range
        = [form](TextEditingController* text, const QString& hint, const QString& name, const Validator& rule) {
              DrawerTextField::Options o { text, hint };
              o.keyboardType = TextInputType::number;
              o.digitsOnly = true;
              o.validator = rule;
              o.keepErrorRoom = bool(rule);
              auto* field = new DrawerTextField(o, form);
              field->setObjectName(name);
              return field;
          };
    form->addField(QStringLiteral("Start Range"), true,
        range(start, QStringLiteral("Enter start range"), names.start, names.startRule));
    form->addField(
        QStringLiteral("End Range"), true, range(end, QStringLiteral("Enter end range"), names.end, names.endRule));
}

} // namespace campaign_time_span
