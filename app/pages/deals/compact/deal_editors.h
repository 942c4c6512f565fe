#pragma once

// The two editors of one deal, each as the desktop edit drawer and as the
// compact bottom sheet (same fields, checks and body): the about editor
// writes the shared deal form of DealsController, the business-record editor
// keeps fourteen fields of its own. Each fills from the deal it edits: from
// the held detail when it is that deal, else from the deal loaded by id now;
// until then it saves nothing. A successful save closes the editor, reloads
// the deal and its activity, runs `onSaved` and shows the toast.

#include "core/lifetime.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AppForm;
class DealsController;
class QAbstractButton;
class QVBoxLayout;

enum class DealEditorFrame { Drawer, Sheet };

class DealEditorBase : public QWidget {
    Q_OBJECT
public:
    DealEditorBase(DealEditorFrame frame, qint64 dealId, std::function<void()> onSaved, QWidget* parent = nullptr);
    ~DealEditorBase() override;

    qint64 dealId() const { return m_dealId; }
    bool isFilled() const { return m_filled; }
    bool isSaving() const { return m_saving; }
    QAbstractButton* saveButton() const { return m_saveButton; }
    QWidget* closeButton() const { return m_closeButton; }
    void closeEditor();

protected:
    void buildFrame(const QString& title);
    void addField(const QString& label, bool required, QWidget* field);
    void setSaving(bool saving);
    // Fills the fields; `filled` false keeps the save refused.
    virtual void fill() = 0;
    virtual void save() = 0;
    void startFill();
    // The close, reloads, callback and toast of a successful save.
    void finishSaved(const QString& toast);
    // Sends `body` as the deal's update: finishSaved with `savedToast`, or
    // the save given up with `failedToast`.
    void sendUpdate(json::Object body, const QString& savedToast, const QString& failedToast);

    DealEditorFrame m_frame;
    qint64 m_dealId;
    std::function<void()> m_onSaved;
    QPointer<DealsController> m_ctrl;
    AppForm* m_form = nullptr;
    bool m_filled = false;
    bool m_saving = false;
    QAbstractButton* m_saveButton = nullptr;
    QWidget* m_closeButton = nullptr;
    QVBoxLayout* m_column = nullptr;
    class EditDrawerForm* m_drawer = nullptr;
    class SheetHeader* m_sheetHeader = nullptr;
    core::Lifetime m_lifetime { this };
};

class DealAboutEditor : public DealEditorBase {
    Q_OBJECT
public:
    DealAboutEditor(DealEditorFrame frame, qint64 dealId, std::function<void()> onSaved, QWidget* parent = nullptr);

protected:
    void fill() override;
    void save() override;

private:
    void refreshPickers();
    // Marks the choices (and the date) a refused save found missing.
    void markRefused();
    struct Choice {
        class SearchableDropdownFieldBase* field = nullptr;
        class QLabel* error = nullptr;
        core::Rx<std::optional<QString>>* value = nullptr;
    };
    std::function<void()> m_refresh;
    std::vector<Choice> m_choices;
    class QLabel* m_dateError = nullptr;
    bool m_refused = false; // a save was refused: the missing fields are marked
};

class DealBusinessRecordEditor : public DealEditorBase {
    Q_OBJECT
public:
    DealBusinessRecordEditor(
        DealEditorFrame frame, qint64 dealId, std::function<void()> onSaved, QWidget* parent = nullptr);

    // The field of a body key (or "name", "email", "contact" for the owner).
    TextEditingController* field(const QString& key);

protected:
    void fill() override;
    void save() override;

private:
    QMap<QString, TextEditingController*> m_fields;
    core::Rx<std::optional<QString>> m_dialCode;
    QMap<QString, QString> m_held; // the record as filled, for the fields the user clears
};

// The openers: the drawer's completes when it closes; the sheet opens at 85 %
// of the window's height.
QCoro::Task<> showDealAboutEditDrawer(QWidget* context, qint64 dealId, std::function<void()> onSaved);
QCoro::Task<> showDealBusinessRecordEditDrawer(QWidget* context, qint64 dealId, std::function<void()> onSaved);
DealEditorBase* showDealAboutBottomSheet(QWidget* context, qint64 dealId, std::function<void()> onSaved);
DealEditorBase* showDealBusinessRecordBottomSheet(QWidget* context, qint64 dealId, std::function<void()> onSaved);
