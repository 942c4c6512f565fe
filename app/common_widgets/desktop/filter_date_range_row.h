#pragma once

// A start and an end date held as yyyy-MM-dd texts in two text controllers
// ("Created On" of the contact and company filters). A box shows its text,
// or "Start date" / "End date" in grey; a tap opens the date picker from
// 1 January 2000 to today, on the box's date when its text reads as an ISO
// date or date-time, else on today. The start is not compared with the end.

#include "common_widgets/desktop/filter_row_base.h"

#include <QDate>
#include <QPointer>

class FilterBox;
class TextEditingController;

class FilterDateRangeRow : public FilterRowBase {
    Q_OBJECT
public:
    FilterDateRangeRow(const QString& label, TextEditingController* startController,
        TextEditingController* endController, QWidget* parent = nullptr);

    FilterBox* startBox() const { return m_startBox; }
    FilterBox* endBox() const { return m_endBox; }
    // The text read as an ISO 8601 date or date-time; invalid otherwise.
    static QDate parseIsoDate(const QString& text);

private:
    FilterBox* box(TextEditingController* controller, const QString& placeholder);
    void pick(TextEditingController* controller);

    QPointer<TextEditingController> m_start;
    QPointer<TextEditingController> m_end;
    FilterBox* m_startBox = nullptr;
    FilterBox* m_endBox = nullptr;
};
