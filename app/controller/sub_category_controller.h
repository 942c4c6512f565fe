#pragma once

// The option-list editor: one list at a time, edited on the local copy at
// once (add, edit, delete, hide, set as default, reorder) and sent whole to
// the server 500 ms after the last edit. One instance serves every editor
// (the customization pages, the add-option sheets of the contact chips and
// the priority dropdown).
//
// The send replaces the server's list, so it only ever carries the list that
// was loaded: nothing is sent (and no edit is taken) while the list has not
// loaded, a pending send goes to its own list before another is loaded, and
// a send the server refuses is reported and the list read again.

#include "common_model/dropdown_option_model.h"
#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/enums/customization_sub_category.h"

#include <QCoroTask>
#include <QTimer>

#include <optional>

class CustomizationService;

class SubCategoryController : public core::Controller {
    Q_OBJECT
public:
    SubCategoryController();
    ~SubCategoryController() override;

    static constexpr int kSyncDelayMs = 500;

    core::RxList<DropdownOptionModel> items; // the whole list: what is sent
    core::RxList<DropdownOptionModel> filteredItems; // `items` narrowed by the search text
    core::Rx<bool> isLoading { false };
    // Why the list held could not be loaded; empty once it loaded.
    core::Rx<QString> loadError;
    TextEditingController searchController;

    std::optional<CustomizationSubCategory> type() const { return m_type; }
    CustomizationCategory section() const { return m_section; }
    // The list held is the server's list of `type()`, loaded and edited since.
    bool isReady() const { return m_loaded && !isLoading.peek(); }
    bool hasPendingSync() const { return m_syncTimer.isActive(); }

    QCoro::Task<> loadData(CustomizationSubCategory list, CustomizationCategory section);
    void onSearchChanged(const QString& text);
    // Why `label` cannot be added now (or, with `editing`, given to that
    // option): the list is not ready, or adding would repeat an option's
    // value, which the server refuses. Empty when it can.
    QString refusal(const QString& label, std::optional<qint64> editing = std::nullopt) const;
    // False (nothing changed) while the list is not ready.
    bool addItem(const QString& colorHex, const QString& label);
    bool editItem(const QString& colorHex, qint64 id, const QString& label);
    void deleteItem(qint64 id);
    void toggleHidden(qint64 id);
    void setDefaultItem(qint64 id);
    // Positions in `filteredItems`, as a drop reports them (`newIndex` past
    // the moved row counts it).
    void reorder(int oldIndex, int newIndex);
    void toggleActions(qint64 id);
    static QString imageSelector(CustomizationSubCategory list);

    // Sends the list now; true when the server took it.
    QCoro::Task<bool> syncImmediate();
    // A pending send goes now, even when this controller closes meanwhile.
    void flushPending();

protected:
    void onClose() override;

private:
    void scheduleSync();
    void refilter();
    QCoro::Task<bool> performSync();
    void clearList();

    std::unique_ptr<CustomizationService> m_service;
    std::optional<CustomizationSubCategory> m_type;
    CustomizationCategory m_section = CustomizationCategory::contacts;
    bool m_loaded = false;
    int m_loadGeneration = 0;
    QTimer m_syncTimer;
};
