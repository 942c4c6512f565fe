#pragma once

// The header of every edit form: the title, "Close" and the save button.
// While the form saves, the save button shows a white progress ring instead
// of its label and neither button reacts.

#include <QWidget>

#include <functional>

class CustomTextButton;
class QAbstractButton;

class EditDrawerHeader : public QWidget {
    Q_OBJECT
public:
    EditDrawerHeader(const QString& title, const QString& saveLabel, bool isSaving, std::function<void()> onClose,
        std::function<void()> onSave, QWidget* parent = nullptr);

    void setSaving(bool saving);
    bool isSaving() const { return m_saving; }
    CustomTextButton* closeButton() const { return m_close; }
    QAbstractButton* saveButton() const { return m_save; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void()> m_onClose;
    std::function<void()> m_onSave;
    bool m_saving = false;
    CustomTextButton* m_close = nullptr;
    QAbstractButton* m_save = nullptr;
};
