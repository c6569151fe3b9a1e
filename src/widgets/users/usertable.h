#pragma once

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace usertable {

// The read-only table of a page that fills it: whole-row selection, bold
// header, last column stretched, showing model (which may be null).
QTableView *makeTable(QWidget *page, const char *objectName, QAbstractItemModel *model);

} // namespace usertable
