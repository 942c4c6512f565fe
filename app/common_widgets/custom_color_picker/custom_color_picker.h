#pragma once

// The colour of a user-editable option, chosen in a dialog (a layer of the
// overlay host): an HSV palette with opacity, a six-digit hex box and the
// red, green and blue values. "Save" hands the colour to the callback once;
// "Cancel" or a click outside closes without a result.

#include <QColor>
#include <QWidget>

#include <functional>

class HsvColorPalette;
class QLineEdit;
class AppText;

class CustomColorPicker : public QWidget {
    Q_OBJECT
public:
    // Returns at once; the dialog stays until Save, Cancel or a click outside.
    static void show(const QColor& current, std::function<void(const QColor&)> onSelected);

    CustomColorPicker(const QColor& current, std::function<void(const QColor&)> onSelected, QWidget* parent = nullptr);

    QColor selected() const { return m_selected; }
    HsvColorPalette* palette() const { return m_palette; }
    QLineEdit* hexField() const { return m_hex; }
    // "R 33", "G 150", "B 243" as shown.
    QStringList channelTexts() const;
    QWidget* cancelButton() const { return m_cancel; }
    QWidget* saveButton() const { return m_save; }

    // Six upper-case hex digits RRGGBB of the colour (its alpha left out).
    static QString hexText(const QColor& color);

    QSize sizeHint() const override;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void select(const QColor& color, bool rewriteHex);

    QColor m_selected;
    std::function<void(const QColor&)> m_onSelected;
    HsvColorPalette* m_palette;
    QLineEdit* m_hex;
    AppText* m_channels[3];
    QWidget* m_cancel;
    QWidget* m_save;
    QWidget* m_body = nullptr;
};
