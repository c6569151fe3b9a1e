#pragma once

class QComboBox;

// Opens the combo box's list and clicks its entry `row`, as a user would;
// false when the list did not show.
bool chooseFromPopup(QComboBox *combo, int row);
