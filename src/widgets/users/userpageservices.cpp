/*
 * Forwards each request to a global object after checking it for null, so a missing coordinator or
 * helper means no access, an empty mask or no action.
 */
#include "userpageservices.h"

#include "dezizave.h"
#include "protocol.h"

namespace userpages {

bool writeAccess()
{
    return pCoordinator && pCoordinator->writeAccess();
}

bool isViewingMode()
{
    return pCoordinator && pCoordinator->isViewingMode();
}

bool canWrite()
{
    // Without a coordinator this is false, because writeAccess() fails even though isViewingMode()
    // is false too.
    return writeAccess() && !isViewingMode();
}

void registerWindow(QWidget *window)
{
    if (pDezizave && window)
        pDezizave->addMessageBox(window);
}

void keepAlive()
{
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->sendToDevice(_SendRequestExtendLogout);
}

void setupPartitions(QComboBox *box)
{
    if (pDezizave)
        pDezizave->setupComboBox(box);
}

quint32 partitionItems(QComboBox *box)
{
    return pDezizave ? pDezizave->comboBoxMask(box) : 0;
}

void setPartitionItems(QComboBox *box, quint32 items)
{
    if (pDezizave)
        pDezizave->setComboBoxMask(box, items);
}

} // namespace userpages
