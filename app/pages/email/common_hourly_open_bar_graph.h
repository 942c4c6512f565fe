#pragma once

// At which hours of the day sent e-mails get opened: one stacked bar per
// local hour (opens in blue on the unopened rest in grey), a summary with
// the best hour and the total opens, and a tooltip with both counts.
// (The chart is Qt Charts, loaded with the first graph: utils/lazy_module.h.)

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

struct BarDataPoint {
    QString label; // the hour, "0" to "23"
    int value = 0;
    bool operator==(const BarDataPoint&) const = default;
};

// One e-mail lead as the graph needs it.
struct EmailLeadTiming {
    bool opened = false;
    std::optional<QString> sentAt; // ISO-8601
};

class CommonHourlyOpenBarGraph : public QWidget {
    Q_OBJECT
public:
    CommonHourlyOpenBarGraph(QList<BarDataPoint> sent, QList<BarDataPoint> opens, const QString& title,
        const QString& subtitle, QWidget* parent = nullptr);
    ~CommonHourlyOpenBarGraph() override;

    // (opens per hour, sends per hour), 24 points each; leads without a
    // readable send time count for neither.
    static std::pair<QList<BarDataPoint>, QList<BarDataPoint>> buildFromLeads(const QList<EmailLeadTiming>& leads);
    // "12a", "4a", "12p", "1p", ...
    static QString xLabel(int hour);
    // "9 AM - 10:00 AM", "11 PM - 12:00 AM"
    static QString hourRange(int hour);

    int totalOpens() const;
    std::optional<BarDataPoint> bestOpen() const;
    // "9 AM - 10:00 AM" or "—".
    QString bestTimeText() const;
    // The grey part of each bar: sends less opens, held within 0..99,999.
    QList<int> sentBarValues() const;

    // The tooltip of column `index` (hidden for an index outside the data).
    void showTooltip(int index, const QPoint& at);
    void hideTooltip();
    QWidget* tooltip() const;
    // The tooltip's lines as shown: the hour range, then "Opens" and "Sent" counts.
    QStringList tooltipLines() const;
    // The chart view, for screenshots and checks.
    QWidget* chartView() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
