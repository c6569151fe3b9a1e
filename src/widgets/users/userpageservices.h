#pragma once

#include <QtGlobal>

class QComboBox;
class QWidget;

// What the users and key pages and their dialogs ask of the coordinator,
// answered quietly while there is none (tools and tests without it).
namespace userpages {

// Whether the logged-in user may write and no file is viewed instead of a
// panel: every action that writes needs this.
bool canWrite();
bool writeAccess();
bool isViewingMode();
// The window closes when the panel disconnects.
void registerWindow(QWidget *window);
// Asks the panel to postpone the automatic logout (operation 80).
void keepAlive();
// The multi-select list of the panel's partitions 1 to maxPartitions - 1;
// masks with bit j for item j (partition j + 1).
void setupPartitions(QComboBox *box);
quint32 partitionItems(QComboBox *box);
void setPartitionItems(QComboBox *box, quint32 items);

} // namespace userpages
