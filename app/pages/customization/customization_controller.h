#pragma once

// The customization home's modules: the fourteen option lists in four fixed
// sections, filtered by a search over the section titles and module labels.

#include "core/controller.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "models/enums/customization_sub_category.h"

#include <QList>
#include <QString>

struct CustomizationItem {
    QString label; // the card's text and the option-list page's title
    CustomizationSubCategory subCategory;
    CustomizationCategory category;
    QString icon; // of the icon font
    bool operator==(const CustomizationItem&) const = default;
};

struct CustomizationSectionData {
    QString title;
    QString icon;
    QList<CustomizationItem> items;
    bool operator==(const CustomizationSectionData&) const = default;
};

class CustomizationController : public core::Controller {
    Q_OBJECT
public:
    static const QList<CustomizationSectionData>& allSections();

    core::RxList<CustomizationSectionData> sections;
    core::RxList<QString> expandedSections; // opened in the compact layout
    TextEditingController searchController;

    void onSearchChanged(const QString& text);
    void toggleSection(const QString& title);

    // The cards per row of a section `width` wide (232 each, 1 to 6) and their width.
    static int cardsPerRow(int width);
    static int cardWidth(int width);

protected:
    void onInit() override;
};
