#pragma once

// "Showing 24 Companies" above a list, or "Loading..." while it loads.
// With `reactive` the line follows every observable that `count` reads;
// otherwise it is computed when built (and again on `rebuild`).

#include "core/lifetime.h"

#include <QWidget>

#include <functional>

class ShowingListCount : public QWidget {
    Q_OBJECT
public:
    using CountFn = std::function<QString()>;

    ShowingListCount(CountFn count, const QString& label, bool reactive, bool isLoading, QWidget* parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // Computes the count again (what a screen's rebuild does).
    void rebuild();
    // The line as shown: "Showing 24 Companies" or "Loading...".
    QString displayText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Run {
        QString text;
        QFont font;
    };
    QList<Run> runs() const;

    CountFn m_count;
    QString m_label;
    QString m_countText;
    bool m_loading = false;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

// The row above a list that holds its count line, spread from the left.
class CommonListCountSortWidget : public QWidget {
    Q_OBJECT
public:
    CommonListCountSortWidget(ShowingListCount::CountFn count, const QString& label, bool reactive, bool isLoading,
        QWidget* parent = nullptr);
    ShowingListCount* countLine() const { return m_line; }

private:
    ShowingListCount* m_line;
};
