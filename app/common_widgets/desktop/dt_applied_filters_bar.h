#pragma once

// The applied filters of a desktop list as removable chips above its table,
// with "Clear All" at the right. It shows nothing (and takes no room) while
// the list is empty; it follows the controller's observable list and only
// reports removals: the controller drops the value, reloads and publishes
// the new list.

#include "common_model/applied_filter.h"

#include "core/lifetime.h"

#include <QMargins>
#include <QWidget>

#include <functional>

class DtHorizontalScrollArea;
class QAbstractButton;
class QHBoxLayout;

namespace core {
template <class T> class RxList;
}

// "CALL STATUS : INTERESTED": key and label with "_" as spaces, upper-cased.
QString dtAppliedFilterText(const AppliedFilter& filter);

class DtAppliedFiltersBar : public QWidget {
    Q_OBJECT
public:
    using OnRemove = std::function<void(const QString& key, const QVariant& value)>;

    DtAppliedFiltersBar(const core::RxList<AppliedFilter>* filters, OnRemove onRemove, std::function<void()> onClearAll,
        QMargins padding = QMargins(16, 10, 16, 10), QWidget* parent = nullptr);

    int chipCount() const;
    QWidget* chip(int i) const;
    // The close mark of chip i.
    QAbstractButton* chipCloseButton(int i) const;
    QString chipText(int i) const;
    QAbstractButton* clearAllButton() const { return m_clearAll; }
    DtHorizontalScrollArea* scrollArea() const { return m_area; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild(const QList<AppliedFilter>& filters);

    OnRemove m_onRemove;
    DtHorizontalScrollArea* m_area = nullptr;
    QAbstractButton* m_clearAll = nullptr;
    QList<QWidget*> m_chips;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
