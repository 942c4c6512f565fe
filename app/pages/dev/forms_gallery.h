#pragma once

class QWidget;

// A developer page with every form field, button and picker of the kit:
// text fields, search bar, dropdowns, phone and time-zone fields, date and
// active-hours fields, chips, option chips, menus, buttons, empty state,
// avatars, node cards and the section cards that frame them.
QWidget* createFormsGallery();
