#pragma once

// A form field bound to two observable texts (zone identifier and label).
// It shows the label, and a tap opens a searchable sheet of the time zones
// in database order; a choice sets the identifier, then the label. Closing
// the sheet without a choice changes nothing.

#include "common_widgets/time_zone_picker/time_zones.h"

#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <QColor>
#include <QWidget>

#include <QCoroTask>

#include <optional>

namespace core {
template <class T> class Rx;
}
class QLabel;
class OutlineFrame;

class TimeZonePickerField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title; // of the sheet
        core::Rx<QString>* zoneId = nullptr;
        core::Rx<QString>* zoneLabel = nullptr;
        QColor borderColor = QColor::fromRgba(tokens::kBorderGrey);
        double borderRadius = 0; // unscaled
        std::optional<QColor> backgroundColor;
    };

    explicit TimeZonePickerField(Options options, QWidget* parent = nullptr);

    QString shownText() const;
    // Opens the sheet (what a tap does).
    void openSheet();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh(const QString& label);

    Options m_o;
    OutlineFrame* m_box;
    QLabel* m_text;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

// The same entries in a right-hand drawer, sorted by label: the clicked
// entry, or nothing when the drawer was dismissed.
QCoro::Task<std::optional<TimeZoneEntry>> showTimeZonePickerDrawer();
