#pragma once

// The one overlay host of the main window. Sheets, drawers, dialogs, pickers
// and menus are layers inside it (a barrier, then the layer's content), not
// separate windows; the toast stack always stands above every layer.
//
// Ownership: the host owns its layers; a layer owns its content widget and is
// deleted when it closes. Everything runs on the UI thread.

#include <QPointer>
#include <QWidget>

#include <functional>

class OverlayLayer;

struct OverlayOptions {
    double barrierOpacity = 0.32; // black at this opacity; 0 for none
    bool dismissOnBarrier = true; // a click on the barrier closes the layer
    bool dismissOnEscape = true;
    // Where the content goes; the default centres it at its size hint.
    std::function<QRect(const QRect& area, QWidget* content)> placement;
};

class OverlayHost : public QWidget {
    Q_OBJECT
public:
    // Covers `root` entirely and follows its size.
    explicit OverlayHost(QWidget* root);
    ~OverlayHost() override;

    // The host of the main window, or nullptr before it exists.
    static OverlayHost* instance();

    OverlayLayer* push(QWidget* content, OverlayOptions options = {});
    QList<OverlayLayer*> layers() const;
    OverlayLayer* topLayer() const;
    void closeAll();

    // The layer above all others that holds the toast stack.
    QWidget* toastLayer() const { return m_toastLayer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OverlayLayer;
    void layerClosed(OverlayLayer* layer);
    // The keyboard stays with the top layer, as with a modal dialog: when
    // the focused widget goes (a rebuilt list) or focus lands behind the
    // layer, it returns to the layer's content, so Escape still reaches it.
    bool holdsFocus(QWidget* w) const;
    void keepFocusInTopLayer();
    void relayout();

    QPointer<QWidget> m_root;
    QWidget* m_toastLayer = nullptr;
    QList<QPointer<OverlayLayer>> m_layers;
};

class OverlayLayer : public QWidget {
    Q_OBJECT
public:
    QWidget* content() const { return m_content; }
    const OverlayOptions& options() const { return m_options; }
    // The barrier's opacity as now painted (animations change it).
    void setBarrierOpacity(double opacity);
    double barrierOpacity() const { return m_opacity; }
    bool isClosing() const { return m_closing; }

    // Closes the layer: emits `aboutToClose`, then deletes it (later).
    void close();
    // Places the content again (its placement, else centred at its size
    // hint): a content whose height follows what it shows calls it after a change.
    void place();

Q_SIGNALS:
    void aboutToClose();
    void barrierClicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent*) override;

private:
    friend class OverlayHost;
    OverlayLayer(OverlayHost* host, QWidget* content, OverlayOptions options);

    OverlayHost* m_host;
    QWidget* m_content;
    OverlayOptions m_options;
    double m_opacity;
    bool m_closing = false;
};
