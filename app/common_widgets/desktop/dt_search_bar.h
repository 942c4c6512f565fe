#pragma once

// The search box of the desktop toolbars: white, light grey outline, radius
// 6, a grey search icon before a borderless one-line field. Every change of
// the text is reported at once; the screens debounce before they search.

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class TextEditingController;

class DtSearchBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr; // owned by the screen's controller
        std::function<void(const QString&)> onChanged;
        QString hint;
        int height = 40;
        std::optional<int> width; // as wide as the parent allows when absent
    };

    explicit DtSearchBar(Options options, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLineEdit* m_edit = nullptr;
};
