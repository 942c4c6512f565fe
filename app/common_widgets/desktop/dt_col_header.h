#pragma once

// The header cell of a desktop table column: the label and, for a sortable
// column, the sort mark (neutral, up or down). The same drawing serves the
// kit's header view, so a widget header and a model/view header look alike.

#include <QWidget>

#include <functional>

class QPainter;

class DtColHeader : public QWidget {
    Q_OBJECT
public:
    struct Spec {
        QString label;
        bool sortable = false;
        Qt::Alignment align = Qt::AlignLeft;
        bool active = false;
        bool ascending = true;
    };

    DtColHeader(Spec spec, int width, std::function<void()> onTap = {}, QWidget* parent = nullptr);

    const Spec& spec() const { return m_spec; }
    // Taps reach onTap only for a sortable column with an action.
    bool isInteractive() const { return m_spec.sortable && bool(m_onTap); }

    // Draws the label and the sort mark inside `rect`.
    static void paint(QPainter& p, const QRectF& rect, const Spec& spec);
    // The icon shown for a spec, empty for none ("arrow_upward", ...).
    static QString iconName(const Spec& spec);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Spec m_spec;
    std::function<void()> m_onTap;
};
