/*
 * Picks a combo box entry with a simulated mouse click, waiting first until the popup is exposed,
 * since the click position comes from the list's geometry.
 */
#include "popupchoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QtTest>

bool chooseFromPopup(QComboBox *combo, int row)
{
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitForWindowExposed(list->window()))
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(row, 0)).center());
    QCoreApplication::processEvents();
    return true;
}
