#pragma once

class QWidget;

// A developer page that shows the display widgets of the kit side by side:
// formatters, texts, counts and chips, cards, switchers, banners, links,
// HTML, list items, placeholders, the hourly graph, the slider and the
// colour picker.
QWidget* createDisplayGallery();
