#pragma once

// Registers the icons of the common widgets (":/images/..."). The widgets that
// draw them call it; it does its work once.
void initCommonResources();
