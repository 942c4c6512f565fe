#pragma once

// The applied filters of the mobile layouts: the common filter chips,
// wrapped over as many lines as needed, and a "Clear" pill, in a band whose
// height follows the chips over 200 ms. Like the desktop bar it only shows
// the controller's list and reports removals.

#include "common_model/applied_filter.h"

#include "core/lifetime.h"

#include <QWidget>

#include <functional>

class AppFilterChip;
class QAbstractButton;
class QVariantAnimation;

namespace core {
template <class T> class RxList;
}

// "Call Status: Interested"; the key part is left out when the key is empty.
QString appliedFilterMobileText(const AppliedFilter& filter);

class AppliedFiltersList : public QWidget {
    Q_OBJECT
public:
    using OnRemove = std::function<void(const QString& key, const QVariant& value)>;

    AppliedFiltersList(const core::RxList<AppliedFilter>* filters, OnRemove onRemove, std::function<void()> onClear,
        QWidget* parent = nullptr);

    int chipCount() const { return int(m_chips.size()); }
    AppFilterChip* chip(int i) const { return m_chips.value(i); }
    QAbstractButton* clearButton() const { return m_clear; }
    // The height the band is moving to.
    int targetHeight() const { return m_target; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(const QList<AppliedFilter>& filters);
    void animateTo(int height);
    int contentHeight(int width) const;

    OnRemove m_onRemove;
    QWidget* m_content = nullptr;
    QList<AppFilterChip*> m_chips;
    QAbstractButton* m_clear = nullptr;
    QVariantAnimation* m_animation = nullptr;
    int m_target = 0;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
