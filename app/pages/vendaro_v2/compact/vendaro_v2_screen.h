#pragma once

// The second-version outreach agent's screen (route "/vendarov2"): the app
// bar "VendaroV2", the row of nine tabs and the selected tab's body, every
// tab over the one VendaroV2Controller of the route's binding. Tab bodies
// are built on first selection.

class QWidget;

QWidget* createVendaroV2Screen();
